#pragma once

#include <QString>

#include "platform/ui/Form.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class RecordSetModel;

struct frmUserLogsControls {
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QPushButton* cmdSearchDate = nullptr;
    QPushButton* cmdCancelSearch = nullptr;
    QPushButton* cmdSearchID = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* grdList = nullptr;
    RecordSetModel* model = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtLoginDate = nullptr;
    QLineEdit* txtLogoutDate = nullptr;
    QPlainTextEdit* txtActivities = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* fraPrintOptions = nullptr;
    QRadioButton* optPrintAll = nullptr;
    QRadioButton* optPrintUser = nullptr;
    QRadioButton* optPrintSelected = nullptr;
    QPushButton* cmdPrintOption = nullptr;
    QPushButton* cmdCancelOption = nullptr;
};

// The user-log viewer: the log-in records with their activity remarks, searched by user id,
// one record's details, and the list report. Reached through the password gate.
class frmUserLogs : public FormWithControls<frmUserLogsControls> {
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
};
