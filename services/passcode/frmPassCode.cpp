/*
 * Asks for a user id and access code, enciphers the code with the database's cipher setting and
 * asks the station database whether that user holds access for this department. Enter moves from
 * the id box to the password box and then runs validateEntry; Esc in either box or on the window
 * closes it. A database failure is shown and leaves the window open with its entries; a refused
 * entry keeps the window and returns to the password box. An accepted one records ValidUserID,
 * closes this window and only then opens the clear-patient window.
 */
#include "services/passcode/frmPassCode.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/passcode/AccessCodeCipher.h"

namespace {
// The station database's number of the department.
const QString kDepartmentNumber = QStringLiteral("29");
}  // namespace

frmPassCode::frmPassCode() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("PassCode"));
}

void frmPassCode::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    auto* band = new QLabel(QStringLiteral("Access Code Entry"), content);
    band->setStyleSheet(QStringLiteral(
        "background-color: #000080; color: white; font-weight: bold; padding: 4px;"));
    layout->addWidget(band);

    auto* fields = new QFormLayout;
    m_ui.txtUserID = newControl<QLineEdit>(content, QStringLiteral("txtUserID"));
    m_ui.txtPassword = newControl<QLineEdit>(content, QStringLiteral("txtPassword"));
    m_ui.txtPassword->setEchoMode(QLineEdit::Password);
    fields->addRow(QStringLiteral("User ID"), m_ui.txtUserID);
    fields->addRow(QStringLiteral("Password"), m_ui.txtPassword);
    layout->addLayout(fields);

    // Both boxes are filtered by this window so that Enter and Esc are handled here before the
    // line edits receive them.
    m_ui.txtUserID->installEventFilter(this);
    m_ui.txtPassword->installEventFilter(this);
}

void frmPassCode::onLoad() {
    ValidUserID.clear();
    m_ui.txtUserID->setFocus();
}

bool frmPassCode::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == m_ui.txtUserID || watched == m_ui.txtPassword)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            unload();
            // Returning true consumes the key, so neither box sees Esc, Enter or Return.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_ui.txtUserID)
                m_ui.txtPassword->setFocus();
            else
                validateEntry();
            return true;
        }
    }
    return FormWithControls::eventFilter(watched, event);
}

void frmPassCode::keyPressEvent(QKeyEvent* event) {
    // A key that reaches the window itself: Esc closes, any other leads to the user id.
    if (event->key() == Qt::Key_Escape)
        unload();
    else if (m_ui.txtUserID)
        m_ui.txtUserID->setFocus();
}

void frmPassCode::validateEntry() {
    // validateEntry is public and can be called directly, so ensureLoaded runs before the controls
    // are read below.
    ensureLoaded();
    const QString userId = m_ui.txtUserID->text().trimmed();
    // Surrounding blanks are dropped from both the id and the code, so " 123 " and "123" are
    // checked alike.
    const QString code = m_ui.txtPassword->text().trimmed();
    bool valid = false;
    try {
        valid = checkAccess(userId, code);
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
        return;
    }
    if (!valid) {
        MsgBox(QStringLiteral("Invalid Password! (-)"), vbInformation, QStringLiteral("Message"));
        m_ui.txtPassword->setFocus();
        return;
    }
    // Set before unload and before the clear-patient window opens, so that window can read the
    // accepted user.
    ValidUserID = userId;
    unload();
    openClearPatient();
}

bool frmPassCode::checkAccess(const QString& userId, const QString& code) {
    db::Connection& connection = MainConnection();
    // The cipher setting is read afresh on every attempt, and the typed code is compared in its
    // enciphered form, the form the station database holds.
    const QString enciphered = loadAccessCodeCipher(connection).encipher(code);
    const db::RecordSet rs =
        connection.call(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                        {userId, enciphered, kDepartmentNumber});
    // Any returned row counts as access; an empty result refuses.
    return !rs.isEmpty();
}

void frmPassCode::openClearPatient() {
    // When the registry gives nothing that is a Form, nothing is opened.
    if (auto* form = qobject_cast<Form*>(
            FormRegistry::instance().windowOrNotice(QStringLiteral("frmClearPatient"))))
        form->showModal();
}
