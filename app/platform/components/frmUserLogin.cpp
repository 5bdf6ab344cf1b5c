/*
 * Builds the log-in dialog and passes the typed user ID and password to the attached user object.
 * A success closes the dialog; a refusal shows the returned message and leaves the dialog open for
 * another try.
 */
#include "app/platform/components/frmUserLogin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/ui/KeyFilters.h"
#include "app/platform/ui/MsgBox.h"

void frmUserLogin::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Log In"));
    auto* form = new QFormLayout(content);
    m_txtUserID = new QLineEdit(content);
    m_txtUserID->setObjectName(QStringLiteral("txtUserID"));
    m_txtPassword = new QLineEdit(content);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("User ID"), m_txtUserID);
    form->addRow(QStringLiteral("Password"), m_txtPassword);
    auto* buttons = new QHBoxLayout();
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), content);
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), content);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    form->addRow(buttons);
    KeyFilters::enterMovesOn(m_txtUserID);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmUserLogin::logIn);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmUserLogin::logIn() {
    // With no user object attached, OK does nothing.
    if (!User) return;
    QString message;
    if (User->tryLogin(m_txtUserID->text(), m_txtPassword->text(), &message)) {
        // The password is cleared on both paths, so it doesn't stay in the field after an attempt.
        m_txtPassword->clear();
        unload();
        return;
    }
    MsgBox(message, vbExclamation, QStringLiteral("Log In"));
    // Focus returns to the password box, and the user ID is kept for the retry.
    m_txtPassword->clear();
    m_txtPassword->setFocus();
}
