#pragma once

#include <QList>
#include <QString>

#include "platform/ui/Form.h"
#include "ward/SupplyRequestControls.h"
#include "ward/SupplyRequestLines.h"

// The patient the window sends requests for, fixed when the look-up accepted it.
struct AcceptedSupplyPatient {
    bool accepted = false;
    bool outPatient = false;
    QString HospNum;
    QString IdNum;
    QString DoctorCode;  // attending doctor (in-patient) or registration doctor (out-patient)
};

// The ward supply request window: one component with two modes, frmPHEntry (pharmacy)
// and frmCSEntry (central supply). The user picks the patient kind, looks the patient up,
// enters items in the grid and saves them as requested lines.
class SupplyRequestForm : public FormWithControls<SupplyRequestControls> {
    Q_OBJECT
public:
    SupplyRequestMode mode() const { return m_mode; }
    bool isPharmacy() const { return m_mode == SupplyRequestMode::Pharmacy; }
    const AcceptedSupplyPatient& patient() const { return m_patient; }

    // The patient look-up of the Patient Name box (Enter).
    void lookUpPatient();
    // The buttons: 0 Save, 1 Cancel, 2 Delete; any other index does nothing.
    void clickButton(int index);

    // Grid operations.
    bool ExcemptCol(int intCol) const;
    bool CompleteRow(int intRow) const;
    bool QualifiedRow(int intRow) const;
    void AddRow(int intRow);
    void DeleteRow(int intRow);
    bool Check_Code(const QString& strCode) const;
    int lineCounter() const { return m_lineCounter; }
    SupplyLine line(int row) const;

protected:
    explicit SupplyRequestForm(SupplyRequestMode mode);

    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Selection { NotFound, Refused, Accepted };

    // Patient (SupplyRequestPatient.cpp)
    Selection SelectConfinedPatient(const QString& text);
    Selection SelectOutPatient(const QString& text);
    void acceptPatient(const AcceptedSupplyPatient& accepted);
    void refusePatient(const QString& message, int style, const QString& title);

    // Grid (SupplyRequestGrid.cpp)
    void setUpGrid();
    void resetGrid();
    void connectGridEvents();
    void onCursorMoved();
    void onEnter();
    void enterCode(const QString& typed);
    bool takeGenericItem(const QString& code, bool picked);
    bool takeBrandItem(const QString& code, bool typedCode);
    void enterFrequency(const QString& typed);
    void enterQuantity(const QString& typed);
    void commonStep(int column);
    void stayOnCell();
    void restoreCell();
    void reprice();
    QString cell(int column) const;
    void setCell(int column, const QString& text);
    QList<SupplyLine> lines() const;

    // Buttons (SupplyRequestButtons.cpp)
    void save();
    void deleteWithConfirmation();
    void cancel();

    SupplyRequestMode m_mode;
    AcceptedSupplyPatient m_patient;
    int m_lineCounter = 1;
    int m_previousRow = 1;
    QString m_cellBeforeEdit;  // the current cell's text when the cursor came to it
};
