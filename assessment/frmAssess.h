#pragma once

#include <QString>

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

struct frmAssessControls {
    QLineEdit* txtSname = nullptr;
    QTableWidget* grdTable = nullptr;
    QLineEdit* txtEntry = nullptr;  // the floating cell editor
    QLineEdit* txtGross = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
};

// The older, smaller assessment entry: a patient name, eight item lines of other-revenue
// items priced at their first rate, and their total. Cells are edited through a floating
// editor laid over the current cell; nothing is saved or printed from it.
class frmAssess : public FormWithControls<frmAssessControls> {
    Q_OBJECT
public:
    QString cellText(int row, int column) const;

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildItemsFrame(QWidget* parent);
    void InitAssessmentGrid();

    int row() const;
    int column() const;
    void setCell(int row, int column, const QString& text);
    void enterCell();
    void leaveCell();
    // Leaves the cell and enters the next editable one; at the end of the last line the
    // editor stays closed and the focus goes to "&Save".
    void moveOn();
    bool MoveToNextCell();

    bool editorKeyDown(int key);
    bool editorKeyPress(int key, const QString& text);
    void confirmCell();
    void ComputeRowAmount();
    void ComputeGrossTotal();
    bool IsExamAlreadySelected(int row, const QString& code) const;
    void CommitCodeCell(const QString& code);
    bool LookupOtherRevenueItem(const QString& code);
    bool lookupOnce(const QString& code);

    bool m_leaving = false;
};
