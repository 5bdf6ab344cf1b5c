/*
 * Lets a user browse login records: a list filled by one search procedure, a details panel for the
 * clicked record, a user-id search box that selects rows as keys are typed, and printing of all
 * logs, one user's logs or the shown record. The procedure's first argument is a mode string: "3"
 * with no key gives the full list, "1" lists by user id, and "2" fetches one record by the key in
 * the list's hidden first column. Every show of the window reloads the full list. showRecordOfRow
 * remembers the key it displayed in m_shownKey, so "Print Selected User Log" prints exactly what
 * the details panel shows. Opening, cancelling and printing each add a remark to the activity log.
 */
#include "app/reports/frmUserLogs.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ActivityLog.h"
#include "app/ProgramContext.h"
#include "app/platform/Clock.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/MsgBox.h"
#include "app/platform/ui/RecordSetModel.h"
#include "app/platform/ui/RecordGrid.h"
#include "app/reports/DateEntryFields.h"
#include "app/reports/KeyFilterProcedures.h"
#include "app/reports/ReportService.h"

namespace {

// Both the list and the details queries go through this one procedure, told apart by the mode
// string passed as their first argument.
const QString kSearchProcedure = QStringLiteral("Clinical_Area.sp_ZOR_Search_User");
// Set when the search box takes focus; the search CANCEL button puts the white background back.
const QString kSearchFocusColour = QStringLiteral("background-color: #FFFFC0;");  // light yellow

// The character code a key press delivers, as the search box's filters read it; 0 for a
// key that types nothing (arrows, shift).
int keyCodeOf(const QKeyEvent* event) {
    // Control keys are mapped to fixed character codes (Backspace 8, Tab 9, Return 13, Esc 27)
    // because their event text is not a dependable source for the filters.
    switch (event->key()) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    // For other keys the first UTF-16 unit of the typed text is the code: Shift+A delivers "A", so
    // 65, and an arrow key delivers no text, so 0.
    const QString text = event->text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

QLineEdit* readOnlyBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// With auto-default off, the button does not become a dialog's default button when it takes focus.
QPushButton* button(QWidget* parent, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmUserLogs::frmUserLogs(QWidget* parent) : Form(parent) {
    setWindowTitle(QStringLiteral("User Logs Viewer"));
}

void frmUserLogs::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(buildSearchPart(content));

    auto* hint = new QLabel(
        QStringLiteral("To view details of the user logs, click on the item below."), content);
    layout->addWidget(hint);
    // The first header is blank because column 0 carries the record key that listRecords hides;
    // the remaining five headers name columns 1 to 5.
    m_grdList = newRecordGrid(content, QStringLiteral("grdList"));
    m_grdList->verticalHeader()->hide();
    m_model = new RecordSetModel(m_grdList);
    m_model->setHeaders({QString(), QStringLiteral("User ID"), QStringLiteral("Name"),
                         QStringLiteral("LoginDate"), QStringLiteral("LogoutDate"),
                         QStringLiteral("Remarks")});
    m_grdList->setModel(m_model);
    layout->addWidget(m_grdList, 1);
    // A click on any cell loads the details of that whole row.
    connect(m_grdList, &QTableView::clicked, this,
            [this](const QModelIndex& index) { showRecordOfRow(index.row()); });

    layout->addWidget(buildDetailsPart(content));
    layout->addWidget(buildPrintOptions(content));

    auto* bottom = new QHBoxLayout;
    m_cmdClear = button(content, QStringLiteral("CLEAR"), QStringLiteral("cmdClear"));
    m_cmdPrint = button(content, QStringLiteral("PRINT"), QStringLiteral("cmdPrint"));
    m_cmdCancel = button(content, QStringLiteral("CANCEL"), QStringLiteral("cmdCancel"));
    bottom->addStretch();
    for (QPushButton* b : {m_cmdClear, m_cmdPrint, m_cmdCancel}) bottom->addWidget(b);
    layout->addLayout(bottom);
    connect(m_cmdClear, &QPushButton::clicked, this, &frmUserLogs::Clear_Fields);
    // PRINT only reveals the print options; the actual printing starts from the PRINT button
    // inside that frame.
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { m_fraPrintOptions->show(); });
    // The remark is written before unload so the cancel is logged while the window is still
    // loaded.
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        remark(QStringLiteral(" Cancel;"));
        unload();
    });
    resize(760, 680);
}

QWidget* frmUserLogs::buildSearchPart(QWidget* content) {
    auto* part = new QWidget(content);
    auto* grid = new QGridLayout(part);
    grid->setContentsMargins(0, 0, 0, 0);

    // The date strip shows today's date; the program searches by user id only.
    grid->addWidget(new QLabel(QStringLiteral("Search by Log Date:"), part), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("FROM:"), part), 0, 1);
    m_dtFrom = makeReportDatePicker(part, QStringLiteral("dtFrom"));
    grid->addWidget(m_dtFrom, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("TO:"), part), 0, 3);
    m_dtTo = makeReportDatePicker(part, QStringLiteral("dtTo"));
    grid->addWidget(m_dtTo, 0, 4);

    auto* strip = new QHBoxLayout;
    m_cmdSearchDate = button(part, QStringLiteral("SEARCH DATE"), QStringLiteral("cmdSearchDate"));
    m_cmdCancelSearch = button(part, QStringLiteral("CANCEL"), QStringLiteral("cmdCancelSearch"));
    m_cmdSearchID = button(part, QStringLiteral("SEARCH ID"), QStringLiteral("cmdSearchID"));
    for (QPushButton* b : {m_cmdSearchDate, m_cmdCancelSearch, m_cmdSearchID}) strip->addWidget(b);
    grid->addLayout(strip, 1, 0, 1, 5);

    grid->addWidget(new QLabel(QStringLiteral("Search by User ID:"), part), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("USER ID"), part), 2, 1);
    m_txtSearch = new QLineEdit(part);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // The window filters the box's events so eventFilter sees its focus-in and every key press
    // before the box does.
    m_txtSearch->installEventFilter(this);
    grid->addWidget(m_txtSearch, 2, 2, 1, 3);

    connect(m_cmdSearchID, &QPushButton::clicked, this, &frmUserLogs::Search_Log);
    // Undoes the search box's focused state: clears its text, restores the white background and
    // enables the box and the SEARCH ID button again.
    connect(m_cmdCancelSearch, &QPushButton::clicked, this, [this] {
        m_txtSearch->clear();
        m_txtSearch->setStyleSheet(QStringLiteral("background-color: white;"));
        m_txtSearch->setEnabled(true);
        m_cmdSearchID->setEnabled(true);
    });
    return part;
}

QWidget* frmUserLogs::buildDetailsPart(QWidget* content) {
    auto* frame = new QGroupBox(content);
    frame->setObjectName(QStringLiteral("fraDetails"));
    auto* form = new QFormLayout(frame);
    m_txtUserID = readOnlyBox(frame, QStringLiteral("txtUserID"));
    m_txtUserName = readOnlyBox(frame, QStringLiteral("txtUserName"));
    m_txtLoginDate = readOnlyBox(frame, QStringLiteral("txtLoginDate"));
    m_txtLogoutDate = readOnlyBox(frame, QStringLiteral("txtLogoutDate"));
    m_txtActivities = new QPlainTextEdit(frame);
    m_txtActivities->setObjectName(QStringLiteral("txtActivities"));
    m_txtActivities->setReadOnly(true);
    form->addRow(QStringLiteral("User ID"), m_txtUserID);
    form->addRow(QStringLiteral("User Name"), m_txtUserName);
    form->addRow(QStringLiteral("Login Date"), m_txtLoginDate);
    form->addRow(QStringLiteral("Logout Date"), m_txtLogoutDate);
    form->addRow(QStringLiteral("Activities"), m_txtActivities);
    return frame;
}

// The three radio buttons share a parent and are auto-exclusive, and none starts checked, so PRINT
// with no choice made does nothing.
QWidget* frmUserLogs::buildPrintOptions(QWidget* content) {
    m_fraPrintOptions = new QGroupBox(QStringLiteral("PRINTING OPTIONS"), content);
    m_fraPrintOptions->setObjectName(QStringLiteral("fraPrintOptions"));
    auto* layout = new QHBoxLayout(m_fraPrintOptions);
    m_optPrintAll = new QRadioButton(QStringLiteral("Print All User Logs"), m_fraPrintOptions);
    m_optPrintAll->setObjectName(QStringLiteral("optPrintAll"));
    m_optPrintUser = new QRadioButton(QStringLiteral("Print User Logs"), m_fraPrintOptions);
    m_optPrintUser->setObjectName(QStringLiteral("optPrintUser"));
    m_optPrintSelected =
        new QRadioButton(QStringLiteral("Print Selected User Log"), m_fraPrintOptions);
    m_optPrintSelected->setObjectName(QStringLiteral("optPrintSelected"));
    m_cmdPrintOption =
        button(m_fraPrintOptions, QStringLiteral("PRINT"), QStringLiteral("cmdPrintOption"));
    m_cmdCancelOption =
        button(m_fraPrintOptions, QStringLiteral("CANCEL"), QStringLiteral("cmdCancelOption"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_optPrintAll, m_optPrintUser, m_optPrintSelected,
                                         m_cmdPrintOption, m_cmdCancelOption})
        layout->addWidget(w);
    connect(m_cmdPrintOption, &QPushButton::clicked, this, &frmUserLogs::printChosen);
    connect(m_cmdCancelOption, &QPushButton::clicked, m_fraPrintOptions, &QWidget::hide);
    m_fraPrintOptions->hide();
    return m_fraPrintOptions;
}

void frmUserLogs::onLoad() {
    // Cleared on each load, so "Print Selected" needs a fresh click on a row before it will print.
    m_shownKey.clear();
    remark(QStringLiteral("Open User Logs;"));
}

void frmUserLogs::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Runs on every show, not only on the first load, so the list and both dates are refreshed
    // each time the window appears.
    refreshAll();
}

void frmUserLogs::remark(const QString& text) {
    logRemark(text);
}

// Binds the list to the records of a search; a search without rows leaves the list as it was.
bool frmUserLogs::listRecords(const QString& mode, const QString& key) {
    // The procedure is called with the mode, the key and an empty third argument.
    db::RecordSet rs;
    try {
        rs = MainConnection().call(kSearchProcedure, {mode, key, QString()});
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
        return false;
    }
    // An empty result keeps the old rows; for example, searching for an unknown id leaves the
    // previous list on screen.
    if (rs.isEmpty()) return false;
    // The record selected before stays selected when the new list holds it.
    const QModelIndex current = m_grdList->currentIndex();
    const QVariant selectedKey =
        current.isValid() ? m_model->recordSet().at(current.row(), 0) : QVariant();
    m_model->setRecordSet(rs);
    // Widths are in twips, and 0 hides the column: columns 0, 4 and 5 are hidden, while user id
    // (1500), name (4000) and login date (4500) are shown. The loop also stops at the model's
    // column count.
    const int widths[] = {0, 1500, 4000, 4500, 0, 0};
    for (int c = 0; c < 6 && c < m_model->columnCount(); ++c) {
        m_grdList->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0) m_grdList->setColumnWidth(c, twips(widths[c]));
    }
    // Rows are matched on column 0 by QVariant equality, and the first matching row is selected.
    if (selectedKey.isValid())
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.at(r, 0) == selectedKey) {
                selectRow(r);
                break;
            }
    return true;
}

void frmUserLogs::refreshAll() {
    ensureLoaded();
    // Mode "3" with an empty key loads every log. The dates are reset afterwards, even when the
    // list query fails.
    listRecords(QStringLiteral("3"), QString());
    const QDate today = Clock::workstationToday();
    m_dtFrom->setDate(today);
    m_dtTo->setDate(today);
}

void frmUserLogs::Search_Log() {
    ensureLoaded();
    // The search key is the trimmed text of the box. When called from a key press, it is the text
    // before that key.
    listRecords(QStringLiteral("1"), m_txtSearch->text().trimmed());
}

void frmUserLogs::Clear_Fields() {
    ensureLoaded();
    for (QLineEdit* box : {m_txtUserID, m_txtUserName, m_txtLoginDate, m_txtLogoutDate})
        box->clear();
    m_txtActivities->clear();
    // Clearing m_shownKey as well keeps "Print Selected" from printing a record that is no longer
    // shown.
    m_shownKey.clear();
}

void frmUserLogs::Ini_Grid() {
    ensureLoaded();
    m_model->clear();
    m_model->setHeaders(
        {QStringLiteral("User ID"), QStringLiteral("Name"), QStringLiteral("LoginDate")});
    // Three visible columns with widths in twips (1500, 5000 and 5000) replace the six-column
    // layout that listRecords sets.
    const int widths[] = {1500, 5000, 5000};
    for (int c = 0; c < 3; ++c) {
        m_grdList->setColumnHidden(c, false);
        m_grdList->setColumnWidth(c, twips(widths[c]));
    }
}

void frmUserLogs::showRecordOfRow(int row) {
    ensureLoaded();
    // The fields are cleared first, so a bad row, an empty result or a database error leaves the
    // details blank and no shown key.
    Clear_Fields();
    if (row < 0 || row >= m_model->rowCount()) return;
    // The key comes from the hidden column 0 and is trimmed before it is sent with mode "2".
    const QString key = db::textOf(m_model->recordSet().at(row, 0)).trimmed();
    try {
        const db::RecordSet rs =
            MainConnection().call(kSearchProcedure, {QStringLiteral("2"), key, QString()});
        if (rs.isEmpty()) return;
        m_txtUserID->setText(rs.text(QStringLiteral("EmployeeID")));
        m_txtUserName->setText(rs.text(QStringLiteral("Name")));
        m_txtLoginDate->setText(rs.text(QStringLiteral("LoginDate")));
        m_txtLogoutDate->setText(rs.text(QStringLiteral("LogoutDate")));
        m_txtActivities->setPlainText(rs.text(QStringLiteral("Remarks")));
        // Recorded only after every field is filled, so m_shownKey always names the record on
        // display.
        m_shownKey = key;
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
    }
}

bool frmUserLogs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtSearch) {
        // Focus in the search box highlights it, disables SEARCH DATE and enables SEARCH ID.
        if (event->type() == QEvent::FocusIn) {
            m_txtSearch->setStyleSheet(kSearchFocusColour);
            m_cmdSearchDate->setEnabled(false);
            m_cmdSearchID->setEnabled(true);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Every key first searches with the text as it is before the key.
            Search_Log();
            const int code = keyCodeOf(key);
            // A key that types nothing, such as an arrow, goes on to the box untouched after the
            // search.
            if (code == 0) return false;
            bool dropped = false;
            int typed = 0;
            searchKeyPressed(code, &dropped, &typed);
            // Returning true swallows the key, so a filtered-out character never reaches the box.
            if (dropped) return true;
            if (typed != 0) {
                // The box receives the filtered code, not the original key, and true stops the box
                // from also inserting what was pressed.
                m_txtSearch->insert(QString(QChar(typed)));
                return true;
            }
            // A key that is neither dropped nor given a character to insert reaches the box as it
            // was pressed.
            return false;
        }
    }
    return Form::eventFilter(watched, event);
}

// The search box's key press: the key is filtered (letters upper-cased, characters outside
// digits, letters and ",.-/ " dropped, no leading separator, one comma), then the first row
// whose user id starts with the text so far is selected.
void frmUserLogs::searchKeyPressed(int keyCode, bool* dropped, int* keyToInsert) {
    // Built once, on the first key press, from the digit and letter sets plus the five separators.
    static const QString allowed = DigitChars() + LetterChars() + QStringLiteral(",.-/ ");
    const QString current = m_txtSearch->text();
    int code = keyCode;
    // The allowed-key filter runs before the separator rule, which judges the key against the text
    // already in the box; a 0 from either means the key is dropped.
    code = FilterAllowedKey(allowed, code);
    code = FilterNameSeparator(current, code);
    if (code == 0) {
        *dropped = true;
        return;
    }
    // Enter stops here: no row is matched and nothing is inserted.
    if (code == 13) return;
    selectMatchingRow(current, code);
    // Only printable codes (32 and above) are handed back for insertion; control codes are left
    // for the box to handle.
    if (code >= 32) *keyToInsert = code;
}

void frmUserLogs::selectMatchingRow(const QString& currentText, int keyCode) {
    const QChar c(keyCode);
    QString first(c);
    // A separator, digit or letter extends the pattern with the new character. Any other key, such
    // as Backspace, matches on the current text, and when that text has at most one non-blank
    // character it jumps to the first row instead.
    const bool typesCharacter = c == QLatin1Char('-') || c == QLatin1Char(' ') ||
                                c == QLatin1Char('.') || c == QLatin1Char(',') || c.isDigit() ||
                                StartsWithLetter(first);
    QString pattern;
    if (typesCharacter) {
        pattern = currentText + c;
    } else {
        if (currentText.trimmed().size() <= 1) {
            selectRow(0);
            return;
        }
        pattern = currentText;
    }
    const db::RecordSet& rs = m_model->recordSet();
    for (int r = 0; r < rs.recordCount(); ++r)
        if (TrimUpper(db::textOf(rs.at(r, 1))).startsWith(pattern)) {
            selectRow(r);
            return;
        }
}

void frmUserLogs::selectRow(int row) {
    if (row < 0 || row >= m_model->rowCount()) return;
    // The current index is put in column 1 because column 0 is hidden; the row is then selected
    // and scrolled to the top of the view.
    const QModelIndex index = m_model->index(row, 1);
    m_grdList->setCurrentIndex(index);
    m_grdList->selectRow(row);
    m_grdList->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void frmUserLogs::printChosen() {
    ensureLoaded();
    // This remark is written for every PRINT click, even when no option is chosen or the request
    // is refused.
    remark(QStringLiteral(" Print User Logs;"));
    if (m_optPrintAll->isChecked()) {
        remark(QStringLiteral("Click print User Logs;"));
        m_fraPrintOptions->hide();
        printUserLogs(QStringLiteral("3"), QString());
    } else if (m_optPrintUser->isChecked()) {
        m_fraPrintOptions->hide();
        // The user id comes from the search box text, not from the selected row.
        const QString userId = m_txtSearch->text().trimmed();
        if (userId.isEmpty()) {
            MsgBox(QStringLiteral("Cannot Print Your Request because the User ID is blank."),
                   vbOKOnly, QStringLiteral("Message"));
            m_txtSearch->setFocus();
            return;
        }
        remark(QStringLiteral("Click print User Logs;"));
        printUserLogs(QStringLiteral("1"), userId);
    } else if (m_optPrintSelected->isChecked()) {
        m_fraPrintOptions->hide();
        // The record shown in the details is the one printed.
        if (m_txtUserID->text().isEmpty() || m_shownKey.isEmpty()) {
            // A blank details panel, or a key that was cleared, refuses the print with a message.
            MsgBox(QStringLiteral("Cannot Print Your Request because you did not choose any user."),
                   vbOKOnly, QStringLiteral("Message"));
            return;
        }
        remark(QStringLiteral("Click print User Logs;"));
        // Mode "2" with the remembered key prints the single record shown in the details panel.
        printUserLogs(QStringLiteral("2"), m_shownKey);
    }
}

void frmUserLogs::printUserLogs(const QString& mode, const QString& key) {
    const ProgramContext& p = Program();
    // The report receives the mode, the key, an empty third value and the hospital's company name
    // and first address line, and it is shown only if it opened.
    if (OpenReportAt(ReportPath(QStringLiteral("listuserlogs.rpt")),
                     QStringLiteral("Clinical_Area"),
                     {mode, key, QString(), p.HospCompany, p.HospAddress1}))
        ShowReport(false, QStringLiteral("User Logs"), false);
    // Coming back from the report viewer the window is activated again.
    if (isLoaded()) refreshAll();
}
