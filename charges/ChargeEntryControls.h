/*
 * Holds pointers to the widgets that both charge-entry windows use, grouped by the window's areas.
 * Every pointer starts null. Forward declarations stand in for the widget headers.
 */
#pragma once

class ItemGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class QWidget;

// The controls of both charge-entry windows, named as the windows call them.
struct ChargeEntryControls {
    // Patient's information
    QLineEdit* txtLname = nullptr;
    QLineEdit* txtFname = nullptr;
    QLineEdit* txtMname = nullptr;
    QLineEdit* txtBdate = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtBloodType = nullptr;
    // Hospital information
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIdNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtOrNo = nullptr;
    // The receipt-number and amount boxes, with their labels, are enabled only for a cash-basis
    // opening.
    QLabel* lblOrNum_0 = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLabel* lblAmount_0 = nullptr;
    QLineEdit* txtCompany = nullptr;
    // An out-patient opening that is not on a cash basis puts focus here.
    QLineEdit* txtDoctorID = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtDoctor = nullptr;
    // Exams requested
    ItemGrid* grdInput = nullptr;
    QCheckBox* chkStat = nullptr;
    QCheckBox* chkHoliday = nullptr;
    // Shown only for out-patients, and only when ComputePatientFund reports a fund for the numbers
    // on display.
    QPushButton* cmdCDF = nullptr;
    QLabel* lblKestova = nullptr;
    QLabel* lblHelp = nullptr;
    QLineEdit* txtGross = nullptr;
    QLabel* lblAmount_1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblCS = nullptr;
    QLabel* lblPH = nullptr;
    QLabel* lblToday = nullptr;
    QTimer* Timer1 = nullptr;  // the surcharge pass every second
    // The markup pick list, hidden over the grid
    QWidget* pctMarkup = nullptr;
    QTableView* grdMarkup = nullptr;
    QToolButton* ToolbarButton1 = nullptr;
    // Footer
    QPushButton* cmdSavePrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
};
