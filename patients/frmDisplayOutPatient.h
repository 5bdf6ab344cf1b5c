#pragma once

#include <QString>

#include "platform/ui/Form.h"

class DisplayGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class RecordSet;
}

struct frmDisplayOutPatientControls {
    QLabel* lblTitle = nullptr;
    QLabel* lblSTitle = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QPushButton* cmdSearch = nullptr;
    DisplayGrid* grdDispWindow = nullptr;
    QLabel* lblTotalCap = nullptr;
    QLabel* lblTotal = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QLabel* lblHelpTip = nullptr;
};

// The display window: a search-as-you-type picker of registered out-patients (Mode 1)
// or walk-in cash patients (Mode 3). The opener sets Mode and Proc, writes its search
// text into txtSearchStr (which runs the first search) and shows the window modally.
// A pick sets the program's IsDisplaySelected and IDNum; in Mode 1 the window, as it
// closes, writes the picked out-patient's record into its opener: the patient ledger
// when Proc is True, the charge-slip re-printing window when it is False (see
// DisplayWindowOpeners.h).
class frmDisplayOutPatient : public FormWithControls<frmDisplayOutPatientControls> {
    Q_OBJECT
public:
    frmDisplayOutPatient();

    // 1 registered out-patients, 3 walk-in cash patients; any other mode lists nothing.
    void setMode(int SearchMode) { m_mode = SearchMode; }
    int Mode() const { return m_mode; }
    // The opener to fill after a pick: True the patient ledger, False the re-printing window.
    void setProc(bool bProc) { m_proc = bProc; }
    bool Proc() const { return m_proc; }
    // The registration number of the picked row (a walk-in's number in Mode 3); kept
    // after the window closes, until the next pick.
    QString IDNum() const { return m_IDNum; }
    void setIDNum(const QString& value) { m_IDNum = value; }

    // Runs the search of the mode for the search box's text.
    void Data_Displayer();
    // Copies the current row's patient name into the search box and selects the row,
    // without searching again.
    void WriteToBox();
    // Enter in the search box: with AutoSearch ticked picks the current row, else searches.
    void HitSelect();
    // Paints grid row intRow cyan (IsHighlight) or white.
    void HighLight_DisplayRow(int intRow, bool IsHighlight);
    // Selects the whole current row.
    void Highlight_SelectedRow();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool searchBoxKey(QKeyEvent* key);
    bool gridKey(QKeyEvent* key);
    void searchTextChanged();
    void resetGrid();
    void bindResult(const db::RecordSet& result);
    // The current row's record value of a result column; "" when the row has no record.
    QString currentValue(const QString& column) const;
    // Double click, Enter in the list, Enter in the search box: needs a data row.
    void pickCurrentRow();
    void fillOpener();

    int m_mode = 0;
    bool m_proc = false;
    QString m_IDNum;
    // True while the search box and the list follow each other; WriteToBox turns it off
    // while it writes into the search box.
    bool m_IsDisplaySyncOn = true;
};

// Configures the display window without showing it (loading it when it is not loaded):
// caption and titles, the grid's columns, rows, fixed columns and rows, header format,
// help text, column widths and row heights (comma-separated twips; an empty item leaves
// its column or row as it is). The two leading values are not used.
void SetupDisplayWindow(int unused1, int unused2, int columnCount, int rowCount, int fixedColumns,
                        int fixedRows, const QString& headerFormat, const QString& helpText,
                        const QString& widthList, const QString& heightList,
                        const QString& caption);

// Lays the display window out as the "Registered OPD List" (four columns, one fixed row).
void setUpRegisteredOpdList();
// Shows the "Registered OPD List" of the out-patients the search text finds, for the
// windows whose pick the patient ledger's fields take (Proc True).
void showRegisteredOpdList(const QString& searchText);
