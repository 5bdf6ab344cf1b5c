#pragma once

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;
class RecordSetModel;

// The top of the results' patient lists (the worklist and the result inquiry): "Search By"
// and "Text Search" over their boxes and the search button, the patient grid with its
// model, and the instruction shown under it.
struct PatientSearchListControls {
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    QTableView* mfgrdPatient = nullptr;
    RecordSetModel* model = nullptr;
    QLabel* lblInstruction = nullptr;
};

// Creates the controls in `content`: the search row in rows 0 and 1 of `layout`, the grid in
// row 2 across `columns` columns. The instruction is created but placed by the window.
void buildPatientSearchList(QWidget* content, QGridLayout* layout, int columns,
                            PatientSearchListControls& controls);
