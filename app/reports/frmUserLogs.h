#pragma once

#include <QString>

#include "app/platform/ui/Form.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class RecordSetModel;

// The user-log viewer: the log-in records with their activity remarks, searched by user id,
// one record's details, and the list report. Reached through the password gate.
class frmUserLogs : public Form {
    Q_OBJECT
public:
    explicit frmUserLogs(QWidget* parent = nullptr);

    // Lists the records of the user id typed in the search box.
    void Search_Log();
    // Empties the five detail boxes.
    void Clear_Fields();
    // Sets the list up empty with its three headed columns.
    void Ini_Grid();
    // What every activation of the window does: all records listed, today in the date boxes.
    void refreshAll();
    // A click on a list row (from 0): that record's details.
    void showRecordOfRow(int row);
    // The print options' "PRINT".
    void printChosen();

    QLineEdit* txtSearch() { ensureLoaded(); return m_txtSearch; }
    QTableView* grdList() { ensureLoaded(); return m_grdList; }
    QDateEdit* dtFrom() { ensureLoaded(); return m_dtFrom; }
    QDateEdit* dtTo() { ensureLoaded(); return m_dtTo; }
    QPushButton* cmdSearchDate() { ensureLoaded(); return m_cmdSearchDate; }
    QPushButton* cmdCancelSearch() { ensureLoaded(); return m_cmdCancelSearch; }
    QPushButton* cmdSearchID() { ensureLoaded(); return m_cmdSearchID; }
    QLineEdit* txtUserID() { ensureLoaded(); return m_txtUserID; }
    QLineEdit* txtUserName() { ensureLoaded(); return m_txtUserName; }
    QLineEdit* txtLoginDate() { ensureLoaded(); return m_txtLoginDate; }
    QLineEdit* txtLogoutDate() { ensureLoaded(); return m_txtLogoutDate; }
    QPlainTextEdit* txtActivities() { ensureLoaded(); return m_txtActivities; }
    QPushButton* cmdClear() { ensureLoaded(); return m_cmdClear; }
    QPushButton* cmdPrint() { ensureLoaded(); return m_cmdPrint; }
    QPushButton* cmdCancel() { ensureLoaded(); return m_cmdCancel; }
    QGroupBox* fraPrintOptions() { ensureLoaded(); return m_fraPrintOptions; }
    QRadioButton* optPrintAll() { ensureLoaded(); return m_optPrintAll; }
    QRadioButton* optPrintUser() { ensureLoaded(); return m_optPrintUser; }
    QRadioButton* optPrintSelected() { ensureLoaded(); return m_optPrintSelected; }
    QPushButton* cmdPrintOption() { ensureLoaded(); return m_cmdPrintOption; }
    QPushButton* cmdCancelOption() { ensureLoaded(); return m_cmdCancelOption; }

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchPart(QWidget* content);
    QWidget* buildDetailsPart(QWidget* content);
    QWidget* buildPrintOptions(QWidget* content);
    bool listRecords(const QString& mode, const QString& key);
    void searchKeyPressed(int keyCode, bool* dropped, int* keyToInsert);
    void selectMatchingRow(const QString& currentText, int keyCode);
    void selectRow(int row);
    void printUserLogs(const QString& mode, const QString& key);
    static void remark(const QString& text);

    QString m_shownKey;  // the record shown in the details (its log-in record number)

    QDateEdit* m_dtFrom = nullptr;
    QDateEdit* m_dtTo = nullptr;
    QPushButton* m_cmdSearchDate = nullptr;
    QPushButton* m_cmdCancelSearch = nullptr;
    QPushButton* m_cmdSearchID = nullptr;
    QLineEdit* m_txtSearch = nullptr;
    QTableView* m_grdList = nullptr;
    RecordSetModel* m_model = nullptr;
    QLineEdit* m_txtUserID = nullptr;
    QLineEdit* m_txtUserName = nullptr;
    QLineEdit* m_txtLoginDate = nullptr;
    QLineEdit* m_txtLogoutDate = nullptr;
    QPlainTextEdit* m_txtActivities = nullptr;
    QPushButton* m_cmdClear = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QGroupBox* m_fraPrintOptions = nullptr;
    QRadioButton* m_optPrintAll = nullptr;
    QRadioButton* m_optPrintUser = nullptr;
    QRadioButton* m_optPrintSelected = nullptr;
    QPushButton* m_cmdPrintOption = nullptr;
    QPushButton* m_cmdCancelOption = nullptr;
};
