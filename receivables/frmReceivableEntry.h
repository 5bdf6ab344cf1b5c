#pragma once

#include <QDateTime>
#include <QVariant>

#include "platform/database/Money.h"
#include "platform/ui/Form.h"
#include "receivables/BilledPatients.h"
#include "receivables/LateChargePosting.h"

class ItemGrid;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

struct frmReceivableEntryControls {
    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtOrNo = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QCheckBox* chkPortable = nullptr;
    QLineEdit* txtGross = nullptr;
    ItemGrid* grdInput = nullptr;
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* fmSenior = nullptr;
};

// "Receivable Entry": late charges to a billed patient — department exams, doctors' fees and
// the heart station's items — entered in the item grid, priced and totalled, then posted
// under a new charge-slip number and printed on the late-charge slip. Opened only by the
// billed-patient search, for the patient chosen there.
class frmReceivableEntry : public FormWithControls<frmReceivableEntryControls> {
    Q_OBJECT
public:
    // Opens the window afresh for the chosen patient and shows it modally.
    void openFor(const BilledPatient& patient);

    void Initialize_TableInput();
    // True when every line was posted and committed; false when the save was refused or
    // failed, the window then keeping its lines.
    bool Save_Data();

    // Kept for openers; nothing reads it.
    QVariant ChargeSlip() const { return m_chargeSlip; }
    void setChargeSlip(const QVariant& value) { m_chargeSlip = value.toString(); }

    // Written by the save, kept after it.
    QString ChargeSlipNumber;
    QString DoctorCode;
    QDateTime PostingDateTime;
    bool IsSaving = false;
    bool HasChanges = false;
    bool IsSaved = false;

    // The buttons' actions.
    void saveClicked(bool print);
    void exitClicked();
    void doctorClicked();
    void doctorCodeEntered();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool onQueryUnload() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Grid events.
    void connectGridEvents();
    void onCursorMoved();
    void onCellCommitted();
    void onCellChanged();
    void onGridKey();
    void dispatchCode();
    void LookupExamCode(const QString& code);
    void LookupOtherRevenue(const QString& code);
    void LookupReaderDoctor();
    void writeDoctorLine(bool unlockPrices);
    void writeItemLine(const QString& code, const QString& name, Money rateA,
                       const QString& revenueTag);
    void computeLineAmount();
    void refreshGross();

    // One line of the grid.
    int row() const;
    int column() const;
    QString cell(int column) const;
    void setCell(int column, const QVariant& value);
    void moveTo(int column);

    LateCharge gatheredCharge() const;
    void PrintChargeSlip();
    void enableSaveButtons();

    BilledPatient m_patient;
    QString m_chargeSlip;
    bool m_linesChanged = false;
};
