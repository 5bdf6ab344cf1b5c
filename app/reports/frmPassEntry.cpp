/*
 * Asks for a password and, when checkOpdPassword admits it, closes itself and opens the user-log
 * viewer modally. Ok and Enter in the box both run ok(), while Cancel only closes. A database
 * error is shown and the typed text is kept; a wrong password clears the box and puts the focus
 * back for another try.
 */
#include "app/reports/frmPassEntry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ProgramContext.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/FormRegistry.h"
#include "app/platform/ui/MsgBox.h"
#include "app/reports/OpdPassword.h"
#include "app/reports/frmUserLogs.h"

frmPassEntry::frmPassEntry(QWidget* parent) : Form(parent) {
    setWindowTitle(QStringLiteral("Password Entry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
}

void frmPassEntry::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    m_txtPassword = new QLineEdit(content);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    // The typed characters are masked on screen; text() still returns them as typed.
    m_txtPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_txtPassword);
    auto* buttons = new QHBoxLayout;
    m_cmdOk = new QPushButton(QStringLiteral("Ok"), content);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), content);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {m_cmdOk, m_cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmPassEntry::ok);
    connect(m_txtPassword, &QLineEdit::returnPressed, this, &frmPassEntry::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    setFixedSize(layout->sizeHint().expandedTo(QSize(280, 90)));
}

void frmPassEntry::ok() {
    ensureLoaded();
    OpdPasswordCheck check;
    try {
        check = checkOpdPassword(MainConnection(), m_txtPassword->text());
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
        return;
    }
    // With no settings to check against, ok() returns quietly here, leaving the window open and
    // the text as typed.
    if (check == OpdPasswordCheck::NoSettings) return;
    if (check == OpdPasswordCheck::Admitted) {
        // The box is emptied before closing so the password is not there when the window opens
        // again, and this window is unloaded before the viewer's modal show begins.
        m_txtPassword->clear();
        unload();
        FormRegistry::instance().get<frmUserLogs>().showModal();
        return;
    }
    MsgBox(QStringLiteral("Invalid Password!"), vbInformation | vbQuestion,
           QStringLiteral("Critical Error"));
    m_txtPassword->clear();
    m_txtPassword->setFocus();
}
