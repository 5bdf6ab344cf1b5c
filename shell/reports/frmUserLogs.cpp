/*
 * Shows user log records (login and logout times with remarks) and lets a user search, inspect and
 * print them. Every list comes from one stored procedure, called with a mode, a key and an empty
 * third value. Mode "3" with no key runs on each show and for print-all, mode "1" takes the typed
 * user id, and mode "2" takes a row's first-column key for one record's details. Clicking a row
 * fills the read-only detail boxes and stores that key in m_shownKey, which Clear_Fields resets
 * and print-selected requires. Opening, cancelling and printing are written to the activity log
 * through remark.
 */
#include "shell/reports/frmUserLogs.h"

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

#include "platform/Clock.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ReadOnlyBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "shell/reports/DateEntryFields.h"
#include "shell/reports/KeyFilterProcedures.h"

namespace {

// Used both for the list searches and for the single-record lookup; only the mode argument
// differs.
const QString kSearchProcedure = QStringLiteral("Clinical_Area.sp_ZOR_Search_User");
const QString kSearchFocusColour = QStringLiteral("background-color: #FFFFC0;");  // light yellow

// The character code a key press delivers, as the search box's filters read it; 0 for a
// key that types nothing (arrows, shift).
int keyCodeOf(const QKeyEvent* event) {
    // Backspace, Tab, Enter and Escape map to the control codes 8, 9, 13 and 27; every other key
    // falls through to its text.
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
    const QString text = event->text();
    // Only the first UTF-16 unit of the text counts; Shift+a, for instance, delivers "A" and so
    // 65.
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& name) {
    auto* b = newControl<QPushButton>(parent, name, caption);
    // Off so that focusing the button does not make it the default button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmUserLogs::frmUserLogs(QWidget* parent) : FormWithControls(parent) {
    setWindowTitle(QStringLiteral("User Logs Viewer"));
}

void frmUserLogs::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(buildSearchPart(content));

    auto* hint = new QLabel(
        QStringLiteral("To view details of the user logs, click on the item below."), content);
    layout->addWidget(hint);
    m_ui.grdList = newRecordGrid(content, QStringLiteral("grdList"));
    m_ui.grdList->verticalHeader()->hide();
    // Parented to the grid, so Qt deletes the model along with the grid.
    m_ui.model = new RecordSetModel(m_ui.grdList);
    // Six headers for the six columns listRecords lays out. The first has no caption because
    // listRecords hides that column.
    m_ui.model->setHeaders({QString(), QStringLiteral("User ID"), QStringLiteral("Name"),
                            QStringLiteral("LoginDate"), QStringLiteral("LogoutDate"),
                            QStringLiteral("Remarks")});
    m_ui.grdList->setModel(m_ui.model);
    layout->addWidget(m_ui.grdList, 1);
    // Only a click loads a record into the details; moving the selection by key or through
    // selectRow does not.
    connect(m_ui.grdList, &QTableView::clicked, this,
            [this](const QModelIndex& index) { showRecordOfRow(index.row()); });

    layout->addWidget(buildDetailsPart(content));
    layout->addWidget(buildPrintOptions(content));

    auto* bottom = new QHBoxLayout;
    m_ui.cmdClear = button(content, QStringLiteral("CLEAR"), QStringLiteral("cmdClear"));
    m_ui.cmdPrint = button(content, QStringLiteral("PRINT"), QStringLiteral("cmdPrint"));
    m_ui.cmdCancel = button(content, QStringLiteral("CANCEL"), QStringLiteral("cmdCancel"));
    bottom->addStretch();
    for (QPushButton* b : {m_ui.cmdClear, m_ui.cmdPrint, m_ui.cmdCancel}) bottom->addWidget(b);
    layout->addLayout(bottom);
    connect(m_ui.cmdClear, &QPushButton::clicked, this, &frmUserLogs::Clear_Fields);
    // This PRINT only reveals the options frame; printing starts from the frame's own PRINT
    // button.
    connect(m_ui.cmdPrint, &QPushButton::clicked, this, [this] { m_ui.fraPrintOptions->show(); });
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] {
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
    m_ui.dtFrom = makeReportDatePicker(part, QStringLiteral("dtFrom"));
    grid->addWidget(m_ui.dtFrom, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("TO:"), part), 0, 3);
    m_ui.dtTo = makeReportDatePicker(part, QStringLiteral("dtTo"));
    grid->addWidget(m_ui.dtTo, 0, 4);

    auto* strip = new QHBoxLayout;
    m_ui.cmdSearchDate =
        button(part, QStringLiteral("SEARCH DATE"), QStringLiteral("cmdSearchDate"));
    m_ui.cmdCancelSearch =
        button(part, QStringLiteral("CANCEL"), QStringLiteral("cmdCancelSearch"));
    m_ui.cmdSearchID = button(part, QStringLiteral("SEARCH ID"), QStringLiteral("cmdSearchID"));
    for (QPushButton* b : {m_ui.cmdSearchDate, m_ui.cmdCancelSearch, m_ui.cmdSearchID})
        strip->addWidget(b);
    grid->addLayout(strip, 1, 0, 1, 5);

    grid->addWidget(new QLabel(QStringLiteral("Search by User ID:"), part), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("USER ID"), part), 2, 1);
    m_ui.txtSearch = newControl<QLineEdit>(part, QStringLiteral("txtSearch"));
    // The form filters this box's events itself; eventFilter handles the focus highlight and the
    // per-key search.
    m_ui.txtSearch->installEventFilter(this);
    grid->addWidget(m_ui.txtSearch, 2, 2, 1, 3);

    connect(m_ui.cmdSearchID, &QPushButton::clicked, this, &frmUserLogs::Search_Log);
    // Undoes the focus highlight and re-enables the box and SEARCH ID. The list and SEARCH DATE
    // are left as they are.
    connect(m_ui.cmdCancelSearch, &QPushButton::clicked, this, [this] {
        m_ui.txtSearch->clear();
        m_ui.txtSearch->setStyleSheet(QStringLiteral("background-color: white;"));
        m_ui.txtSearch->setEnabled(true);
        m_ui.cmdSearchID->setEnabled(true);
    });
    return part;
}

QWidget* frmUserLogs::buildDetailsPart(QWidget* content) {
    auto* frame = newControl<QGroupBox>(content, QStringLiteral("fraDetails"));
    auto* form = new QFormLayout(frame);
    m_ui.txtUserID = newReadOnlyBox(frame, QStringLiteral("txtUserID"));
    m_ui.txtUserName = newReadOnlyBox(frame, QStringLiteral("txtUserName"));
    m_ui.txtLoginDate = newReadOnlyBox(frame, QStringLiteral("txtLoginDate"));
    m_ui.txtLogoutDate = newReadOnlyBox(frame, QStringLiteral("txtLogoutDate"));
    m_ui.txtActivities = newControl<QPlainTextEdit>(frame, QStringLiteral("txtActivities"));
    m_ui.txtActivities->setReadOnly(true);
    form->addRow(QStringLiteral("User ID"), m_ui.txtUserID);
    form->addRow(QStringLiteral("User Name"), m_ui.txtUserName);
    form->addRow(QStringLiteral("Login Date"), m_ui.txtLoginDate);
    form->addRow(QStringLiteral("Logout Date"), m_ui.txtLogoutDate);
    form->addRow(QStringLiteral("Activities"), m_ui.txtActivities);
    return frame;
}

QWidget* frmUserLogs::buildPrintOptions(QWidget* content) {
    m_ui.fraPrintOptions = newControl<QGroupBox>(content, QStringLiteral("fraPrintOptions"),
                                                 QStringLiteral("PRINTING OPTIONS"));
    auto* layout = new QHBoxLayout(m_ui.fraPrintOptions);
    // The three radio buttons share the frame as parent, so Qt makes them mutually exclusive. None
    // is checked at first.
    m_ui.optPrintAll = newControl<QRadioButton>(m_ui.fraPrintOptions, QStringLiteral("optPrintAll"),
                                                QStringLiteral("Print All User Logs"));
    m_ui.optPrintUser = newControl<QRadioButton>(
        m_ui.fraPrintOptions, QStringLiteral("optPrintUser"), QStringLiteral("Print User Logs"));
    m_ui.optPrintSelected =
        new QRadioButton(QStringLiteral("Print Selected User Log"), m_ui.fraPrintOptions);
    m_ui.optPrintSelected->setObjectName(QStringLiteral("optPrintSelected"));
    m_ui.cmdPrintOption =
        button(m_ui.fraPrintOptions, QStringLiteral("PRINT"), QStringLiteral("cmdPrintOption"));
    m_ui.cmdCancelOption =
        button(m_ui.fraPrintOptions, QStringLiteral("CANCEL"), QStringLiteral("cmdCancelOption"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_ui.optPrintAll, m_ui.optPrintUser, m_ui.optPrintSelected,
                                         m_ui.cmdPrintOption, m_ui.cmdCancelOption})
        layout->addWidget(w);
    connect(m_ui.cmdPrintOption, &QPushButton::clicked, this, &frmUserLogs::printChosen);
    // This CANCEL only hides the frame; the chosen radio button stays checked for next time.
    connect(m_ui.cmdCancelOption, &QPushButton::clicked, m_ui.fraPrintOptions, &QWidget::hide);
    m_ui.fraPrintOptions->hide();
    return m_ui.fraPrintOptions;
}

void frmUserLogs::onLoad() {
    // A fresh load starts with no record shown, so print-selected needs a new click on a row.
    m_shownKey.clear();
    remark(QStringLiteral("Open User Logs;"));
}

void frmUserLogs::showEvent(QShowEvent* event) {
    FormWithControls::showEvent(event);
    // The list is refreshed on every show, not only on the first load, so each showing brings a
    // full list and today's dates.
    refreshAll();
}

void frmUserLogs::remark(const QString& text) { logRemark(text); }

// Binds the list to the records of a search; a search without rows leaves the list as it was.
bool frmUserLogs::listRecords(const QString& mode, const QString& key) {
    db::RecordSet rs;
    try {
        rs = MainConnection().call(kSearchProcedure, {mode, key, QString()});
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
        return false;
    }
    // Search_Log and refreshAll ignore the result, so a search that finds nothing keeps the
    // previous list without a message.
    if (rs.isEmpty()) return false;
    // The record selected before stays selected when the new list holds it.
    const QModelIndex current = m_ui.grdList->currentIndex();
    // The key is read from column 0 of the old record set before setRecordSet replaces it.
    const QVariant selectedKey =
        current.isValid() ? m_ui.model->recordSet().at(current.row(), 0) : QVariant();
    m_ui.model->setRecordSet(rs);
    // A width of zero hides a column. Columns 0, 4 and 5 stay in the record set but are hidden,
    // and columns 1 to 3 get the given widths. The loop also stops at the model's column count, so
    // a result with fewer columns leaves the extra entries unused.
    const int widths[] = {0, 1500, 4000, 4500, 0, 0};
    for (int c = 0; c < 6 && c < m_ui.model->columnCount(); ++c) {
        m_ui.grdList->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0) m_ui.grdList->setColumnWidth(c, twips(widths[c]));
    }
    // Worked case: the selected key was in row 3 and the new list holds it at row 0, so row 0 is
    // selected. When the key is missing, this step selects nothing.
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
    // Mode "3" with an empty key, the same call that print-all reports on.
    listRecords(QStringLiteral("3"), QString());
    const QDate today = Clock::workstationToday();
    m_ui.dtFrom->setDate(today);
    m_ui.dtTo->setDate(today);
}

void frmUserLogs::Search_Log() {
    ensureLoaded();
    // The text is trimmed, so "  17 " searches for "17". An empty box still calls mode "1" with an
    // empty key.
    listRecords(QStringLiteral("1"), m_ui.txtSearch->text().trimmed());
}

void frmUserLogs::Clear_Fields() {
    ensureLoaded();
    for (QLineEdit* box : {m_ui.txtUserID, m_ui.txtUserName, m_ui.txtLoginDate, m_ui.txtLogoutDate})
        box->clear();
    m_ui.txtActivities->clear();
    // Once the key is cleared, print-selected refuses until another row is clicked.
    m_shownKey.clear();
}

void frmUserLogs::Ini_Grid() {
    ensureLoaded();
    // Replaces the list with an empty three-column layout and, unlike listRecords, unhides each
    // column it sets.
    m_ui.model->clear();
    m_ui.model->setHeaders(
        {QStringLiteral("User ID"), QStringLiteral("Name"), QStringLiteral("LoginDate")});
    const int widths[] = {1500, 5000, 5000};
    for (int c = 0; c < 3; ++c) {
        m_ui.grdList->setColumnHidden(c, false);
        m_ui.grdList->setColumnWidth(c, twips(widths[c]));
    }
}

void frmUserLogs::showRecordOfRow(int row) {
    ensureLoaded();
    // Cleared first, so a bad row, an empty lookup or a database error all leave the details blank
    // and m_shownKey empty.
    Clear_Fields();
    if (row < 0 || row >= m_ui.model->rowCount()) return;
    // The key comes from column 0, which listRecords hides, and is trimmed before the lookup.
    const QString key = db::textOf(m_ui.model->recordSet().at(row, 0)).trimmed();
    try {
        const db::RecordSet rs =
            MainConnection().call(kSearchProcedure, {QStringLiteral("2"), key, QString()});
        if (rs.isEmpty()) return;
        m_ui.txtUserID->setText(rs.text(QStringLiteral("EmployeeID")));
        m_ui.txtUserName->setText(rs.text(QStringLiteral("Name")));
        m_ui.txtLoginDate->setText(shownStoredDateTime(rs.value(QStringLiteral("LoginDate"))));
        m_ui.txtLogoutDate->setText(shownStoredDateTime(rs.value(QStringLiteral("LogoutDate"))));
        m_ui.txtActivities->setPlainText(rs.text(QStringLiteral("Remarks")));
        // Set only after every box is filled, so a non-empty m_shownKey goes with filled details.
        m_shownKey = key;
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
    }
}

bool frmUserLogs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.txtSearch) {
        if (event->type() == QEvent::FocusIn) {
            // Focus on the box highlights it and switches the strip to ID search, with SEARCH DATE
            // off and SEARCH ID on.
            m_ui.txtSearch->setStyleSheet(kSearchFocusColour);
            m_ui.cmdSearchDate->setEnabled(false);
            m_ui.cmdSearchID->setEnabled(true);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Every key first searches with the text as it is before the key.
            Search_Log();
            const int code = keyCodeOf(key);
            // Keys that type nothing, such as arrows, go to the box unfiltered.
            if (code == 0) return false;
            bool dropped = false;
            int typed = 0;
            searchKeyPressed(code, &dropped, &typed);
            // Returning true swallows the key, so a dropped character never reaches the box.
            if (dropped) return true;
            if (typed != 0) {
                // The filtered character, which may differ from the one pressed, is inserted here.
                // The original key is swallowed, so the box never gets both.
                m_ui.txtSearch->insert(QString(QChar(typed)));
                return true;
            }
            // Enter, Backspace, Tab, Escape and any other code below 32 pass on to the box for its
            // normal handling.
            return false;
        }
    }
    return FormWithControls::eventFilter(watched, event);
}

// The search box's key press: the key is filtered (letters upper-cased, characters outside
// digits, letters and ",.-/ " dropped, no leading separator, one comma), then the first row
// whose user id starts with the text so far is selected.
void frmUserLogs::searchKeyPressed(int keyCode, bool* dropped, int* keyToInsert) {
    // Static, so the allowed set is built once, on the first call, and kept for every later call.
    static const QString allowed = DigitChars() + LetterChars() + QStringLiteral(",.-/ ");
    const QString current = m_ui.txtSearch->text();
    int code = keyCode;
    // Each filter returns 0 to reject the key, and a rejection by either one marks the key
    // dropped.
    code = FilterAllowedKey(allowed, code);
    code = FilterNameSeparator(current, code);
    if (code == 0) {
        *dropped = true;
        return;
    }
    // Enter neither moves the selection nor types anything.
    if (code == 13) return;
    selectMatchingRow(current, code);
    // Control codes such as Backspace (8) still move the selection above but are never inserted.
    if (code >= 32) *keyToInsert = code;
}

void frmUserLogs::selectMatchingRow(const QString& currentText, int keyCode) {
    const QChar c(keyCode);
    QString first(c);
    // A key that types a character extends the pattern; Backspace and other control codes take the
    // else branch.
    const bool typesCharacter = c == QLatin1Char('-') || c == QLatin1Char(' ') ||
                                c == QLatin1Char('.') || c == QLatin1Char(',') || c.isDigit() ||
                                StartsWithLetter(first);
    QString pattern;
    if (typesCharacter) {
        pattern = currentText + c;
    } else {
        // With at most one non-blank character left, such as "A" before a Backspace, the first row
        // is selected.
        if (currentText.trimmed().size() <= 1) {
            selectRow(0);
            return;
        }
        // The pattern is the text before the key, so after a Backspace on "AB" rows are still
        // matched on "AB".
        pattern = currentText;
    }
    const db::RecordSet& rs = m_ui.model->recordSet();
    for (int r = 0; r < rs.recordCount(); ++r)
        if (TrimUpper(db::textOf(rs.at(r, 1))).startsWith(pattern)) {
            selectRow(r);
            return;
        }
}

void frmUserLogs::selectRow(int row) {
    // Out-of-range rows, including row 0 of an empty list, are ignored.
    if (row < 0 || row >= m_ui.model->rowCount()) return;
    // Column 1 becomes current because column 0 is hidden.
    const QModelIndex index = m_ui.model->index(row, 1);
    m_ui.grdList->setCurrentIndex(index);
    m_ui.grdList->selectRow(row);
    m_ui.grdList->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void frmUserLogs::printChosen() {
    ensureLoaded();
    // This remark is logged even when no option is checked and nothing prints.
    remark(QStringLiteral(" Print User Logs;"));
    if (m_ui.optPrintAll->isChecked()) {
        remark(QStringLiteral("Click print User Logs;"));
        m_ui.fraPrintOptions->hide();
        printUserLogs(QStringLiteral("3"), QString());
    } else if (m_ui.optPrintUser->isChecked()) {
        m_ui.fraPrintOptions->hide();
        const QString userId = m_ui.txtSearch->text().trimmed();
        // Print-user reads the search box, not the list or the details.
        if (userId.isEmpty()) {
            MsgBox(QStringLiteral("Cannot Print Your Request because the User ID is blank."),
                   vbOKOnly, QStringLiteral("Message"));
            m_ui.txtSearch->setFocus();
            return;
        }
        remark(QStringLiteral("Click print User Logs;"));
        printUserLogs(QStringLiteral("1"), userId);
    } else if (m_ui.optPrintSelected->isChecked()) {
        m_ui.fraPrintOptions->hide();
        // The record shown in the details is the one printed.
        if (m_ui.txtUserID->text().isEmpty() || m_shownKey.isEmpty()) {
            MsgBox(QStringLiteral("Cannot Print Your Request because you did not choose any user."),
                   vbOKOnly, QStringLiteral("Message"));
            return;
        }
        remark(QStringLiteral("Click print User Logs;"));
        printUserLogs(QStringLiteral("2"), m_shownKey);
    }
}

void frmUserLogs::printUserLogs(const QString& mode, const QString& key) {
    const ProgramContext& p = Program();
    // The parameters are the mode, the key, an empty third value as in the searches, then the
    // hospital company and first address line from the program context. The viewer is shown only
    // when the report opened, but the refresh below runs either way.
    if (OpenReportAt(ReportPath(QStringLiteral("listuserlogs.rpt")),
                     QStringLiteral("Clinical_Area"),
                     {mode, key, QString(), p.HospCompany, p.HospAddress1}))
        ShowReport(false, QStringLiteral("User Logs"), false);
    // Coming back from the report viewer the window is activated again.
    if (isLoaded()) refreshAll();
}
