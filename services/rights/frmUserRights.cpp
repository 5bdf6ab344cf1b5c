/*
 * Lets an administrator find a department user, tick the active rights items that user should
 * hold, and save them. buildUi lays out a search row, a users grid that stays hidden until a
 * search, the rights checklist and the buttons. onLoad fills the checklist once, and each line
 * carries its item number. A pick by double-click or Return clears all ticks, ticks the user's
 * saved numbers and only then stores the user in m_chosenEmployee, which unlocks the rights box
 * and Save. Save writes the ticked numbers for that user and closes the form; F12 swaps this form
 * for the rights-item editor.
 */
#include "services/rights/frmUserRights.h"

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

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"
#include "services/rights/SavedRights.h"
#include "services/rights/frmProgSettings.h"

namespace {

// Data role that holds each checklist line's rights item number. fillRightsList writes it, and
// tickSavedRights and tickedNumbers read it back as a string, so saved numbers are matched as
// text.
constexpr int kItemNumberRole = Qt::UserRole;

}  // namespace

// Builds and wires every control. The users frame starts hidden: searchUsers shows it and a
// successful pick hides it again. The event filters installed at the end send Return in the grid
// and F12 in the code box to eventFilter before those controls handle the keys.
void frmUserRights::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("User Rights"));
    auto* layout = new QVBoxLayout(content);
    auto* heading = new QLabel(QStringLiteral("Add/ Edit User Rights "), content);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is 1.4 times the default point size, e.g. 9 pt becomes 12.6 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* fraSearch = new QGroupBox(QStringLiteral("1. Search User"), content);
    auto* searchRow = new QHBoxLayout(fraSearch);
    m_ui.txtEmployeeID = newControl<QLineEdit>(fraSearch, QStringLiteral("txtEmployeeID"));
    m_ui.cmdSearch =
        newControl<QPushButton>(fraSearch, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    m_ui.cmdSearch->setFixedWidth(32);
    m_ui.txtName = newControl<QLineEdit>(fraSearch, QStringLiteral("txtName"));
    m_ui.txtName->setReadOnly(true);
    searchRow->addWidget(m_ui.txtEmployeeID, 1);
    searchRow->addWidget(m_ui.cmdSearch);
    searchRow->addWidget(m_ui.txtName, 2);
    layout->addWidget(fraSearch);

    m_ui.fraUsers = newControl<QGroupBox>(content, QStringLiteral("fraUsers"));
    auto* usersLayout = new QVBoxLayout(m_ui.fraUsers);
    m_ui.grdUsers = newRecordGrid(m_ui.fraUsers);
    m_ui.grdUsers->verticalHeader()->hide();
    m_ui.grdUsers->horizontalHeader()->setStretchLastSection(true);
    m_ui.users = new RecordSetModel(m_ui.grdUsers);
    m_ui.users->setHeaders({QStringLiteral("Employee Code"), QStringLiteral("Employee Name"),
                            QStringLiteral("Position")});
    m_ui.grdUsers->setModel(m_ui.users);
    usersLayout->addWidget(m_ui.grdUsers);
    m_ui.fraUsers->hide();
    layout->addWidget(m_ui.fraUsers);

    m_ui.fraRights = newControl<QGroupBox>(content, QStringLiteral("fraRights"),
                                           QStringLiteral("2. Select User Rights"));
    auto* rightsLayout = new QVBoxLayout(m_ui.fraRights);
    m_ui.chkSelectAll = newControl<QCheckBox>(m_ui.fraRights, QStringLiteral("chkSelectAll"),
                                              QStringLiteral("Select &All"));
    m_ui.lstRights = newControl<QListWidget>(m_ui.fraRights, QStringLiteral("lstRights"));
    m_ui.lstRights->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    rightsLayout->addWidget(m_ui.chkSelectAll);
    rightsLayout->addWidget(m_ui.lstRights);
    layout->addWidget(m_ui.fraRights, 1);

    auto* buttons = new QHBoxLayout();
    m_ui.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addStretch();
    buttons->addWidget(m_ui.cmdSave);
    buttons->addWidget(m_ui.cmdClose);
    layout->addLayout(buttons);
    resize(600, 660);

    connect(m_ui.cmdSearch, &QPushButton::clicked, this, &frmUserRights::searchUsers);
    connect(m_ui.txtEmployeeID, &QLineEdit::returnPressed, this, &frmUserRights::searchUsers);
    // A typed code is never saved: editing the box after a pick asks for a new pick.
    connect(m_ui.txtEmployeeID, &QLineEdit::textEdited, this, [this] {
        // This acts only after a pick. While no user is chosen, typing leaves the name and the
        // disabled state alone.
        if (!m_chosenEmployee.isEmpty()) {
            m_ui.txtName->clear();
            setUserChosen(false);
        }
    });
    connect(m_ui.grdUsers, &QTableView::doubleClicked, this, &frmUserRights::chooseUser);
    // Toggling Select All sets every line to match, so unticking it also clears ticks loaded from
    // the saved rights.
    connect(m_ui.chkSelectAll, &QCheckBox::toggled, this, &frmUserRights::setAllTicks);
    connect(m_ui.cmdSave, &QPushButton::clicked, this, &frmUserRights::save);
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] {
        logRemark(QStringLiteral("Click Close; "));
        unload();
    });
    m_ui.grdUsers->installEventFilter(this);
    m_ui.txtEmployeeID->installEventFilter(this);
}

// Clears any earlier pick, then fills the checklist. activeItems is read before any line is added,
// so if that read fails the list stays empty. The form still opens, with the rights box and Save
// disabled.
void frmUserRights::onLoad() {
    logRemark(QStringLiteral("Open User Rights Form; "));
    m_chosenEmployee.clear();
    runShowingErrors([this] { fillRightsList(); });
    // Stays disabled until a pick succeeds, because save needs m_chosenEmployee.
    setUserChosen(false);
}

// Adds one checkable, unticked line per active item, in the order activeItems returns them;
// tickedNumbers later follows that order top to bottom.
void frmUserRights::fillRightsList() {
    m_ui.lstRights->clear();
    for (const SavedRights::RightsItem& item : SavedRights::activeItems(MainConnection())) {
        auto* line = new QListWidgetItem(item.description, m_ui.lstRights);
        line->setData(kItemNumberRole, item.number);  // the item's number travels with its line
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
    }
}

// Clearing the chosen user goes together with disabling the rights box and Save, so Save is never
// enabled without a user. Passing true does not set m_chosenEmployee, so the caller assigns it
// first.
void frmUserRights::setUserChosen(bool chosen) {
    if (!chosen) m_chosenEmployee.clear();
    m_ui.fraRights->setEnabled(chosen);
    m_ui.cmdSave->setEnabled(chosen);
}

// Shows the users grid and asks the database for department users matching the typed code; the
// text is passed as typed, even when empty. An empty result leaves the grid's earlier rows in
// place. Focus moves to the grid either way, so Return can pick the selected row at once.
void frmUserRights::searchUsers() {
    m_ui.fraUsers->show();
    runShowingErrors([this] {
        const db::RecordSet users =
            MainConnection().call(QStringLiteral("CLINICAL_AREA.spPulmo_SearchPulmoUsers"),
                                  {Program().DeptCode, m_ui.txtEmployeeID->text()});
        if (users.isEmpty()) return;  // the list keeps what it showed
        m_ui.users->setRecordSet(users);
        m_ui.grdUsers->resizeColumnsToContents();
        m_ui.grdUsers->selectRow(0);
    });
    m_ui.grdUsers->setFocus();
}

// Reads the code from column 0 and the name from column 1 of the current row. The code is trimmed
// because it is later compared and saved as text.
void frmUserRights::chooseUser() {
    const QModelIndex current = m_ui.grdUsers->currentIndex();
    // With no current row, or an empty grid (e.g. Return before any search), nothing is picked and
    // the current state is kept.
    if (!current.isValid() || m_ui.users->rowCount() == 0) return;
    const db::RecordSet& users = m_ui.users->recordSet();
    const QString code = db::textOf(users.at(current.row(), 0)).trimmed();
    // The previous user is forgotten before anything of the next one is shown: a load
    // that fails below must not leave Save writing to someone other than the user shown.
    setUserChosen(false);
    m_ui.txtEmployeeID->setText(code);
    m_ui.txtName->setText(db::textOf(users.at(current.row(), 1)));
    // Select All is unticked first. Its toggled handler would clear the ticks, but it emits
    // nothing when the box is already unticked, so setAllTicks(false) below covers that case.
    m_ui.chkSelectAll->setChecked(false);
    setAllTicks(false);
    // If loading the saved rights fails, the code and name stay shown but no user is chosen, so
    // the rights box and Save stay disabled until another pick succeeds.
    if (!runShowingErrors([this, &code] { tickSavedRights(code); })) return;
    m_chosenEmployee = code;
    m_ui.fraUsers->hide();
    setUserChosen(true);
}

// For each saved number, ticks the first line carrying that number. A saved number with no line
// among the active items ticks nothing. The work is saved numbers times lines, e.g. 20 saved
// against 150 lines is at most 3000 comparisons.
void frmUserRights::tickSavedRights(const QString& employeeCode) {
    for (const QString& number : SavedRights::savedNumbers(MainConnection(), employeeCode)) {
        for (int i = 0; i < m_ui.lstRights->count(); ++i) {
            QListWidgetItem* line = m_ui.lstRights->item(i);
            if (line->data(kItemNumberRole).toString() == number) {
                line->setCheckState(Qt::Checked);
                break;
            }
        }
    }
}

void frmUserRights::setAllTicks(bool ticked) {
    for (int i = 0; i < m_ui.lstRights->count(); ++i)
        m_ui.lstRights->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList frmUserRights::tickedNumbers() const {
    QStringList numbers;
    if (!m_ui.lstRights) return numbers;
    for (int i = 0; i < m_ui.lstRights->count(); ++i) {
        const QListWidgetItem* line = m_ui.lstRights->item(i);
        if (line->checkState() == Qt::Checked) numbers << line->data(kItemNumberRole).toString();
    }
    return numbers;
}

// The user and the ticks are copied before the call, so the lambda works on fixed values; the
// signed-in user's code is passed along with them. On failure the form stays open with its ticks
// unchanged. Only success confirms, logs and closes.
void frmUserRights::save() {
    if (m_chosenEmployee.isEmpty()) return;
    const QString employee = m_chosenEmployee;
    const QStringList ticked = tickedNumbers();
    const bool saved = runShowingErrors([&] {
        SavedRights::save(MainConnection(), employee, ticked,
                          Program().CurrentUser->EmployeeCode());
    });
    if (!saved) return;
    MsgBox(QStringLiteral("User Rights Updated"), vbInformation, QStringLiteral("Message"));
    logRemark(QStringLiteral("Click Save; "));
    unload();
}

// Hides this form while the item editor runs modally, then unloads it, so user rights does not
// come back when the editor closes.
void frmUserRights::openItemEditor() {
    hide();
    FormRegistry::instance().get<frmProgSettings>().showModal();
    unload();
}

// Return or Enter in the grid picks the current row, and F12 in the code box opens the item
// editor; both events are consumed. All other events, and keys on other watched objects, go to the
// base filter.
bool frmUserRights::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_ui.grdUsers && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            chooseUser();
            return true;
        }
        if (watched == m_ui.txtEmployeeID && key == Qt::Key_F12) {
            openItemEditor();
            return true;
        }
    }
    return FormWithControls::eventFilter(watched, event);
}

// F12 that reaches the form itself opens the item editor, as it does from the code box.
void frmUserRights::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F12) {
        openItemEditor();
        return;
    }
    FormWithControls::keyPressEvent(event);
}
