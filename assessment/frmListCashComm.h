#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTableView;
class RecordSetModel;

struct frmListCashCommControls {
    QLineEdit* txtTextSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableView* grdPatient = nullptr;
    RecordSetModel* model = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// "List of Cash Patients": the cashier payments of department items not linked yet.
// Choosing one opens the cash patient listing for its patient and reference; the list is
// read again when the listing (and the request entry it opened) has closed.
class frmListCashComm : public FormWithControls<frmListCashCommControls> {
    Q_OBJECT
public:
    void refresh();
    void choose();
    int rowCount();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
};
