#pragma once

#include <QString>
#include <QStringList>

#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordSetModel;

// The list a search dialog runs: a catalogue procedure and its arguments. "##" in an
// argument stands for the search text; the text is bound, never pasted into SQL.
struct SearchQuery {
    QString procedure;
    QStringList arguments;
};

struct frmSearchControls {
    QLabel* lblTitle = nullptr;
    QLabel* lblSTitle = nullptr;
    QLabel* lblHospital = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* fraDispWinFrame = nullptr;
    QTableView* grdDispWindow = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QLabel* lblHelpTip = nullptr;
    RecordSetModel* model = nullptr;
};

// A generic pick list: the list's first column shows a name, its second the code handed
// back. Set SearchCaption, Criteria and Query, show it modally, then read Valid and, when
// it is true, ResultCode. The values stay in the one instance between showings.
class frmSearch : public FormWithControls<frmSearchControls> {
    Q_OBJECT
public:
    QString SearchCaption;
    SearchQuery Query;
    QString Criteria;  // the search text; what the user types replaces it
    bool DisableSearch = false;

    QString ResultCode() const { return m_resultCode; }
    bool Valid() const { return m_valid; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildTitleBand(QWidget* content);
    void RunQuery();
    bool hasRows() const;
    void makeTopRowCurrent();
    void setCurrentRowQuietly(int row);
    void onCurrentCellChanged();
    void onSearchTextChanged(const QString& text);
    bool searchBoxKey(QEvent* event);
    void choose();
    void cancel();

    QString m_resultCode;
    bool m_valid = false;
    bool m_typedKey = false;   // a key other than Down and Enter was pressed in the search box
    bool m_quietMove = false;  // the dialog itself is moving the list's current row
};
