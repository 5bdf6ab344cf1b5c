#pragma once

#include <QEvent>
#include <QLineEdit>

#include "platform/ui/Form.h"

class QComboBox;
class QGridLayout;
class QLabel;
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

// The windows built on these controls open at the top left of the screen, and their search
// box takes the focus whenever the window is shown or becomes active again.
template <class Controls>
class PatientSearchListWindow : public FormWithControls<Controls> {
protected:
    void focusTextBox() {
        QLineEdit* box = this->m_ui.txtTextSearch;
        if (box && box->isVisible()) box->setFocus();
    }
    void showEvent(QShowEvent* event) override {
        Form::showEvent(event);
        this->move(0, 0);
        focusTextBox();
    }
    void changeEvent(QEvent* event) override {
        Form::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && this->isActiveWindow()) focusTextBox();
    }
};
