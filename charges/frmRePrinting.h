#pragma once

#include "patients/DisplayWindowOpeners.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordSetModel;

struct frmRePrintingControls {
    QComboBox* cboPatientType = nullptr;
    QLineEdit* txtRequestEntry_0 = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblRequestEntry_0 = nullptr;  // hospital number
    QLabel* lblRequestEntry_4 = nullptr;  // room
    QLabel* lblRequestEntry_5 = nullptr;  // name
    QLabel* lblRequestEntry_6 = nullptr;  // account and company
    QTableView* grdInput = nullptr;
    RecordSetModel* model = nullptr;
    QPushButton* cmdRePrint = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// Re-printing of a charge slip: the user picks the patient kind (locked once chosen),
// finds the patient, selects one of the patient's slips and prints it again.
class frmRePrinting : public FormWithControls<frmRePrintingControls>, public RePrintingPickTarget {
    Q_OBJECT
public:
    // The out-patient picked in the display window: registration, hospital number, room
    // "OPD", name, and the account with its charge-to company.
    void takeHandOver(const PickedOutPatient& picked) override;

    // Finds the patient and lists the patient's slips; `text` is the admission to
    // validate (in-patient kind).
    void LoadPatientCharges(const QString& text);
    // Lets the user choose a registered out-patient matching the number box; True when
    // the display window was shown.
    bool Search_RegisteredOPD();
    // Locks the patient kind and opens the number box.
    void EnableRequestEntry();
    // Prints the slip of the list's current row again.
    void rePrint();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;

private:
    bool isInPatientKind() const;
    void showSlips(const QString& patientNumber);
    void clearPatient();

    bool m_loading = false;
};
