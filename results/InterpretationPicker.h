#pragma once

#include <QString>

#include "platform/ui/Form.h"

class QPushButton;
class QTableView;
class RecordSetModel;

struct frmListInterpretationsControls {
    QTableView* mshflxgrdInterpretation = nullptr;
    RecordSetModel* model = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// "List of Interpretations": the department's stock interpretation texts. OK (or a double
// click) looks the current row's key up again and keeps its text for the opener; Cancel and
// the close box keep nothing.
class frmListInterpretations : public FormWithControls<frmListInterpretationsControls> {
    Q_OBJECT
public:
    void ok();
    // The text chosen at the last opening; empty when nothing was chosen.
    bool chosen() const { return m_chosen; }
    QString interpretation() const { return m_interpretation; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;

private:
    bool m_chosen = false;
    QString m_interpretation;
};

// Shows the picker modally; true, with the chosen text, when an interpretation was chosen.
// The opener replaces its interpretation box's whole text with it.
bool pickInterpretation(QString* text);
