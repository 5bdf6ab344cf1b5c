/*
 * Window for granting rights to a user. The operator searches the department's staff by code and
 * picks one with a double-click or Enter. The pick ticks that user's saved rights in a checkable
 * list of active rights items. Save writes the ticks as bar-separated text, together with an audit
 * line in one transaction, then closes the window. m_chosenEmployee gates saving: it is set only
 * after a pick whose rights loaded, and editing the code box clears it. F12 swaps this window for
 * the rights-item editor.
 */
#include "app/ActivityLog.h"
#include "app/rights/frmUserRights.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/AuditLine.h"
#include "app/ProgramContext.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"
#include "app/platform/ui/FormRegistry.h"
#include "app/platform/ui/MsgBox.h"
#include "app/platform/ui/RecordSetModel.h"
#include "app/platform/ui/RecordGrid.h"
#include "app/rights/SavedRights.h"
#include "app/rights/frmProgSettings.h"
#include "app/platform/ui/ErrorBox.h"

namespace {

// The role that holds each list line's item number. Saved numbers are matched against it, and save
// reads it back.
constexpr int kItemNumberRole = Qt::UserRole;

}  // namespace

void frmUserRights::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("User Rights"));
    auto* layout = new QVBoxLayout(content);
    auto* heading = new QLabel(QStringLiteral("Add/ Edit User Rights "), content);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* fraSearch = new QGroupBox(QStringLiteral("1. Search User"), content);
    auto* searchRow = new QHBoxLayout(fraSearch);
    m_txtEmployeeID = new QLineEdit(fraSearch);
    m_txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    m_cmdSearch = new QPushButton(QStringLiteral("..."), fraSearch);
    m_cmdSearch->setFixedWidth(32);
    m_txtName = new QLineEdit(fraSearch);
    m_txtName->setReadOnly(true);
    searchRow->addWidget(m_txtEmployeeID, 1);
    searchRow->addWidget(m_cmdSearch);
    searchRow->addWidget(m_txtName, 2);
    layout->addWidget(fraSearch);

    m_fraUsers = new QGroupBox(content);
    auto* usersLayout = new QVBoxLayout(m_fraUsers);
    m_grdUsers = newRecordGrid(m_fraUsers);
    m_grdUsers->verticalHeader()->hide();
    m_grdUsers->horizontalHeader()->setStretchLastSection(true);
    m_users = new RecordSetModel(m_grdUsers);
    m_users->setHeaders({QStringLiteral("Employee Code"), QStringLiteral("Employee Name"),
                         QStringLiteral("Position")});
    m_grdUsers->setModel(m_users);
    usersLayout->addWidget(m_grdUsers);
    // The users grid stays hidden until a search shows it, and a successful pick hides it again.
    m_fraUsers->hide();
    layout->addWidget(m_fraUsers);

    m_fraRights = new QGroupBox(QStringLiteral("2. Select User Rights"), content);
    auto* rightsLayout = new QVBoxLayout(m_fraRights);
    m_chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), m_fraRights);
    m_lstRights = new QListWidget(m_fraRights);
    m_lstRights->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    rightsLayout->addWidget(m_chkSelectAll);
    rightsLayout->addWidget(m_lstRights);
    layout->addWidget(m_fraRights, 1);

    auto* buttons = new QHBoxLayout();
    m_cmdSave = new QPushButton(QStringLiteral("&Save"), content);
    m_cmdClose = new QPushButton(QStringLiteral("&Close"), content);
    buttons->addStretch();
    buttons->addWidget(m_cmdSave);
    buttons->addWidget(m_cmdClose);
    layout->addLayout(buttons);
    resize(600, 660);

    connect(m_cmdSearch, &QPushButton::clicked, this, &frmUserRights::searchUsers);
    connect(m_txtEmployeeID, &QLineEdit::returnPressed, this, &frmUserRights::searchUsers);
    // A typed code is never saved: editing the box after a pick asks for a new pick.
    connect(m_txtEmployeeID, &QLineEdit::textEdited, this, [this] {
        // Only acts when a pick is in force. It clears the name and locks the rights list and
        // Save.
        if (!m_chosenEmployee.isEmpty()) {
            m_txtName->clear();
            setUserChosen(false);
        }
    });
    connect(m_grdUsers, &QTableView::doubleClicked, this, &frmUserRights::chooseUser);
    connect(m_chkSelectAll, &QCheckBox::toggled, this, &frmUserRights::setAllTicks);
    connect(m_cmdSave, &QPushButton::clicked, this, &frmUserRights::save);
    connect(m_cmdClose, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Close; "));
        unload();
    });
    // These filters catch Enter on the users grid and F12 in the code box before the widgets
    // handle those keys.
    m_grdUsers->installEventFilter(this);
    m_txtEmployeeID->installEventFilter(this);
}

// Each load starts with no user chosen. The rights list is refilled and then locked until a pick.
void frmUserRights::onLoad() {
    logRemark(QStringLiteral("Open User Rights Form; "));
    m_chosenEmployee.clear();
    runShowingErrors([this] { fillRightsList(); });
    setUserChosen(false);
}

// Lists only items with status 'A'. Each line is checkable, starts unticked and carries its
// trimmed ItemID under kItemNumberRole.
void frmUserRights::fillRightsList() {
    m_lstRights->clear();
    const db::RecordSet items = MainConnection().open(
        QStringLiteral("SELECT * FROM CLINICAL_AREA.tbPulmoUserSettings WHERE Status = 'A'"));
    for (int row = 0; row < items.recordCount(); ++row) {
        auto* line = new QListWidgetItem(db::textOf(items.at(row, QStringLiteral("Description"))),
                                         m_lstRights);
        // The item's number travels with its line.
        line->setData(kItemNumberRole,
                      db::textOf(items.at(row, QStringLiteral("ItemID"))).trimmed());
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
    }
}

// False clears the chosen employee. True does not set it, so the caller must assign
// m_chosenEmployee beforehand.
void frmUserRights::setUserChosen(bool chosen) {
    if (!chosen) m_chosenEmployee.clear();
    m_fraRights->setEnabled(chosen);
    m_cmdSave->setEnabled(chosen);
}

// Searches with the department code and the typed text, untrimmed. When users are found, the first
// row is selected and the grid gets focus, so pressing Enter picks that row.
void frmUserRights::searchUsers() {
    m_fraUsers->show();
    runShowingErrors([this] {
        const db::RecordSet users =
            MainConnection().call(QStringLiteral("CLINICAL_AREA.spPulmo_SearchPulmoUsers"),
                                  {Program().DeptCode, m_txtEmployeeID->text()});
        if (users.isEmpty()) return;  // the list keeps what it showed
        m_users->setRecordSet(users);
        m_grdUsers->resizeColumnsToContents();
        m_grdUsers->selectRow(0);
    });
    m_grdUsers->setFocus();
}

void frmUserRights::chooseUser() {
    const QModelIndex current = m_grdUsers->currentIndex();
    // Returns early when there is no current cell or the list is empty, so nothing changes.
    if (!current.isValid() || m_users->rowCount() == 0) return;
    const db::RecordSet& users = m_users->recordSet();
    const QString code = db::textOf(users.at(current.row(), 0)).trimmed();
    m_txtEmployeeID->setText(code);
    m_txtName->setText(db::textOf(users.at(current.row(), 1)));
    // Another user's ticks must not carry over to this one.
    m_chkSelectAll->setChecked(false);
    // Clearing the box emits toggled only if it was ticked. This direct call also clears lines
    // that were ticked by hand while the box was unticked.
    setAllTicks(false);
    // The code becomes the chosen user, and the grid hides, only after the saved rights have
    // loaded without error.
    if (!runShowingErrors([this, &code] { loadSavedRights(code); })) return;
    m_chosenEmployee = code;
    m_fraUsers->hide();
    setUserChosen(true);
}

// Ticks the first list line whose number matches each saved number. Example: "|1|5|16" gives 1, 5
// and 16, and a number with no active line is skipped. When the user has no row, the text is empty
// and nothing is ticked.
void frmUserRights::loadSavedRights(const QString& employeeCode) {
    const db::RecordSet saved = MainConnection().open(
        QStringLiteral("SELECT * FROM CLINICAL_AREA.tbPulmoUserRights WHERE EmployeeID = ?"),
        {employeeCode});
    const QString text = saved.isEmpty() ? QString() : saved.text(QStringLiteral("EmployeeRights"));
    for (const QString& number : SavedRights::numbers(text)) {
        for (int i = 0; i < m_lstRights->count(); ++i) {
            QListWidgetItem* line = m_lstRights->item(i);
            if (line->data(kItemNumberRole).toString() == number) {
                line->setCheckState(Qt::Checked);
                break;
            }
        }
    }
}

// Sets every line to the same state without touching the Select All box.
void frmUserRights::setAllTicks(bool ticked) {
    for (int i = 0; i < m_lstRights->count(); ++i)
        m_lstRights->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList frmUserRights::tickedNumbers() const {
    QStringList numbers;
    // The list is checked for null because this const method does not load the form.
    if (!m_lstRights) return numbers;
    for (int i = 0; i < m_lstRights->count(); ++i) {
        const QListWidgetItem* line = m_lstRights->item(i);
        if (line->checkState() == Qt::Checked) numbers << line->data(kItemNumberRole).toString();
    }
    return numbers;
}

// Example: ticks on items 1 and 16 give "|1|16", and no ticks give "". The procedure and the audit
// line run in one transaction; commit is reached only if both calls return.
void frmUserRights::save() {
    if (m_chosenEmployee.isEmpty()) return;
    const QString employee = m_chosenEmployee;
    const QString text = SavedRights::toText(tickedNumbers());
    const bool saved = runShowingErrors([&] {
        db::Connection& c = MainConnection();
        db::Transaction transaction(c);
        c.call(QStringLiteral("CLINICAL_AREA.spPulmo_SaveUserRights"),
               {employee, text, Program().CurrentUser->EmployeeCode()});
        writeAuditLine(c, QStringLiteral("User Rights"),
                       QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:"), employee);
        transaction.commit();
    });
    if (!saved) return;
    MsgBox(QStringLiteral("User Rights Updated"), vbInformation, QStringLiteral("Message"));
    logRemark(QStringLiteral("Click Save; "));
    // After a successful save, the message is shown and the window closes.
    unload();
}

// Hides this window and shows the editor modally. Unload runs once showModal returns.
void frmUserRights::openItemEditor() {
    hide();
    FormRegistry::instance().get<frmProgSettings>().showModal();
    unload();
}

bool frmUserRights::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Consumes the key so the grid does not also act on Enter.
        if (watched == m_grdUsers && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            chooseUser();
            return true;
        }
        if (watched == m_txtEmployeeID && key == Qt::Key_F12) {
            openItemEditor();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// Handles F12 pressed anywhere else in the window, so it works with any widget focused.
void frmUserRights::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F12) {
        openItemEditor();
        return;
    }
    Form::keyPressEvent(event);
}
