#pragma once

#include <QString>

#include "assessment/AssessmentLine.h"
#include "assessment/AssessmentPosting.h"
#include "platform/ui/Form.h"

class ItemGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct frmAssessmentControls {
    QLabel* lblBanner = nullptr;
    QRadioButton* optType[3] = {};  // 0 walk-in, 1 out-patient, 2 in-patient
    QLineEdit* txtSname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtHospNum = nullptr;  // hidden: the patient's data
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtRoomClassID = nullptr;
    QLineEdit* txtRoomID = nullptr;
    QGroupBox* fraExams = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QLineEdit* txtGross = nullptr;
    ItemGrid* grdTable = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblToday = nullptr;
};

// Cash assessment entry ("Cash Assessment Entry"): a priced list of exams, doctors' fees,
// supplies and medicines that the patient pays at the cashier. The user chooses the
// patient kind, finds the patient, names the requesting doctor, fills the grid line by
// line and saves, with or without printing the slip.
class frmAssessment : public FormWithControls<frmAssessmentControls> {
    Q_OBJECT
public:
    // The nursing station of a room.
    QString Get_StationID(const QString& room) const;
    // The station of the in-patient found; empty for any other patient.
    QString station() const { return m_station; }
    AssessPatientKind patientKind() const;

    // Enter in the last-name box: the search of the selected patient kind.
    void findPatient();
    // Enter in the doctor-code box, and the doctor pick list button.
    void enterDoctorCode();
    void pickDoctor();
    // "&Save" and "Save/&Print".
    void save(bool print);

    AssessmentLines gridLines() const;
    CashAssessment gatheredAssessment() const;

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool onQueryUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPatientFrames(QWidget* parent);
    QWidget* buildExamsFrame(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);

    void InitAssessmentGrid();
    void ClearAssessmentEntry();
    void takePatient(const QString& hospNum, const QString& idNum, const QString& lastName,
                     const QString& firstName, const QString& middleName, const QString& roomClass);
    void FindWalkInPatient(const QString& name);
    void FindOutPatient(const QString& name);
    void FindInPatient(const QString& name);

    // The grid (AssessmentGridEvents.cpp)
    void connectGridEvents();
    void onCursorMoved();
    void onCellChanged();
    void onEnter();
    void enterDepartment();
    void ProcessCodeEntry();
    enum class Lookup { Found, NotFound, Refused };
    Lookup LookupExamCode(const QString& code);
    bool LookupReaderDoctor(const QString& code);
    bool LookupInventoryItem(const QString& code, const QString& location);
    void CheckDailyCharges(const QString& itemCode);
    void repriceCurrentLine();
    void ComputeGrossTotal();

    int row() const;
    int column() const;
    QString cell(int column) const;
    void setCell(int column, const QString& text);
    void moveTo(int column);
    AssessmentLine currentLine() const;

    // The priced-for check of the save: the first line whose Department or Code no longer
    // holds what its look-up priced; refused with the cursor put in that cell.
    bool linesStillAsPriced();
    void markLinePriced();

    QString m_station;
    QString m_doctorCodePlaced;  // the code the look-up or the pick list put in the code box
};
