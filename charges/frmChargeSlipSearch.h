#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QTableView;
class RecordSetModel;

struct frmChargeSlipSearchControls {
    QLineEdit* txtTextSearch = nullptr;
    QTableView* grdList = nullptr;
    RecordSetModel* model = nullptr;
};

// Lists the department's request transactions matching a text; lines paid at the
// cashier (an "OR" reference) are coloured apart from the others. Shows only.
class frmChargeSlipSearch : public FormWithControls<frmChargeSlipSearchControls> {
    Q_OBJECT
public:
    // Searches with the box's text; no match leaves the list as it was.
    void ShowList();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
};
