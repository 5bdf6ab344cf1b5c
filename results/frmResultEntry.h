#pragma once

#include <QList>
#include <optional>

#include "results/PatientSearchList.h"
#include "results/WorklistQueries.h"

class QPushButton;

struct frmResultEntryControls : PatientSearchListControls {
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;
};

// The list of request lines waiting for work, in the mode the main window set
// (IsCancelMode): lines waiting for a result lead to the site's result window, lines
// that can be cancelled to the request cancellation window.
class frmResultEntry : public PatientSearchListWindow<frmResultEntryControls> {
    Q_OBJECT
public:
    // The list of the current mode, "Search By" back at "Last Name".
    void LoadWorklist();
    // The search of the "Search By" choice for the text box's text.
    void search();
    // Opens the window of the grid's current line.
    void process();
    void refresh();
    void closeWindow();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    results::WorklistMode mode() const;
    // Shows the rows `list` gave with the given column widths (twips); Process is enabled
    // while a row is shown.
    void showRows(const db::RecordSet& rows, const QList<int>& widths, const ProcedureCall& list);
    // Reads again, without a word, the list the grid shows (the load or the last search): a
    // line resulted or cancelled at another workstation leaves it.
    void readListAgain();
    // After the window opened for a line closes: a line it saved or cancelled (no longer
    // waiting) leaves the list, which is read again.
    void readListAgainWhenGone(const QString& requestNum);

    std::optional<ProcedureCall> m_shownList;  // what filled the grid
    QList<int> m_shownWidths;
};
