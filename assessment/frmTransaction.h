#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class RecordSetModel;

struct frmTransactionControls {
    QLineEdit* txtTextSearch = nullptr;
    QToolButton* tlbbtnSearch = nullptr;
    QToolButton* ToolbarButton2 = nullptr;
    QTableView* grdList = nullptr;
    RecordSetModel* model = nullptr;
    QLabel* Label2 = nullptr;
};

// The department's request transactions: cash rows (paid at the cashier) and out-patient
// rows told apart by colour, printed ones by their mark; the request form of the selected
// row is printed and the row marked printed.
class frmTransaction : public FormWithControls<frmTransactionControls> {
    Q_OBJECT
public:
    void ShowList();
    void printRequestForm();
    bool lastSearchFoundNothing() const { return m_lastSearchEmpty; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString selected(int column) const;
    bool m_lastSearchEmpty = false;
};
