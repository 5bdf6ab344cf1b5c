#pragma once

class ItemGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The controls of both ward supply request windows.
struct SupplyRequestControls {
    // Patient Type
    QRadioButton* optPatientType_1 = nullptr;  // "&OPD Patients"
    QRadioButton* optPatientType_2 = nullptr;  // "&Confined Patients"
    // Patient's Info
    QLineEdit* txtPatientName = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtAdmNum = nullptr;
    QLineEdit* txtAgeSex = nullptr;
    QLineEdit* txtRoomNo = nullptr;
    // Item List
    QGroupBox* fraItemList = nullptr;
    ItemGrid* mshflexEntry = nullptr;
    // Bottom row
    QLabel* lblMessage = nullptr;
    QPushButton* cmdButton_0 = nullptr;  // "&Save"
    QPushButton* cmdButton_1 = nullptr;  // "&Cancel"
    QPushButton* cmdButton_2 = nullptr;  // "&Delete"
};
