/*
 * Builds the log-in dialog and handles its OK button. OK runs logIn, which passes the typed user
 * ID and password to User->tryLogin. On success the dialog closes. On failure it shows the message
 * tryLogin wrote, keeps the user ID and returns focus to the password.
 */
#include "platform/components/frmUserLogin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/components/Secrets.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"

void frmUserLogin::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Log In"));
    auto* form = new QFormLayout(content);
    m_ui.txtUserID = newControl<QLineEdit>(content, QStringLiteral("txtUserID"));
    m_ui.txtPassword = newControl<QLineEdit>(content, QStringLiteral("txtPassword"));
    m_ui.txtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("User ID"), m_ui.txtUserID);
    form->addRow(QStringLiteral("Password"), m_ui.txtPassword);
    auto* buttons = new QHBoxLayout();
    m_ui.cmdOK = newControl<QPushButton>(content, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    m_ui.cmdOK->setDefault(true);
    m_ui.cmdCancel =
        newControl<QPushButton>(content, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    buttons->addStretch();
    buttons->addWidget(m_ui.cmdOK);
    buttons->addWidget(m_ui.cmdCancel);
    form->addRow(buttons);
    KeyFilters::enterMovesOn(m_ui.txtUserID);
    connect(m_ui.cmdOK, &QPushButton::clicked, this, &frmUserLogin::logIn);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmUserLogin::logIn() {
    // With no User set, OK does nothing and the dialog stays open.
    if (!User) return;
    QString message;
    const TypedSecret password(m_ui.txtPassword);
    if (User->tryLogin(m_ui.txtUserID->text(), password.text(), &message)) {
        unload();
        return;
    }
    // message holds whatever tryLogin wrote into it on refusal.
    MsgBox(message, vbExclamation, QStringLiteral("Log In"));
    // The user ID stays as typed; only the password needs typing again.
    m_ui.txtPassword->setFocus();
}
