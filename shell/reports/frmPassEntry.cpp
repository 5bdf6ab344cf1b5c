/*
 * A password dialog that guards the user-log viewer. ok, reached from the Ok button and from Enter
 * in the password box, passes the typed text to checkOpdPassword on the main connection. A
 * database error or NoSettings gives the text back to the box. Admitted unloads this dialog and
 * opens frmUserLogs modally from the registry. Any other outcome shows an invalid-password
 * message.
 */
#include "shell/reports/frmPassEntry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/components/Secrets.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/reports/OpdPassword.h"
#include "shell/reports/frmUserLogs.h"

frmPassEntry::frmPassEntry(QWidget* parent) : FormWithControls(parent) {
    setWindowTitle(QStringLiteral("Password Entry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
}

void frmPassEntry::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    m_ui.txtPassword = newControl<QLineEdit>(content, QStringLiteral("txtPassword"));
    m_ui.txtPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_ui.txtPassword);
    auto* buttons = new QHBoxLayout;
    m_ui.cmdOk = newControl<QPushButton>(content, QStringLiteral("cmdOk"), QStringLiteral("Ok"));
    m_ui.cmdCancel =
        newControl<QPushButton>(content, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    for (QPushButton* b : {m_ui.cmdOk, m_ui.cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_ui.cmdOk, &QPushButton::clicked, this, &frmPassEntry::ok);
    connect(m_ui.txtPassword, &QLineEdit::returnPressed, this, &frmPassEntry::ok);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    setFixedSize(layout->sizeHint().expandedTo(QSize(280, 90)));
}

void frmPassEntry::ok() {
    ensureLoaded();
    OpdPasswordCheck check;
    {
        // The box is emptied as the text is taken, and the text wiped once checked; without a
        // verdict the box gets it back as it was.
        const TypedSecret typed(m_ui.txtPassword);
        try {
            check = checkOpdPassword(MainConnection(), typed.text());
        } catch (const db::DbError& e) {
            m_ui.txtPassword->setText(typed.text());
            MsgBox(e.message(), vbCritical);
            return;
        }
        // Restored inside the block, while typed still holds the text it took from the box.
        if (check == OpdPasswordCheck::NoSettings) m_ui.txtPassword->setText(typed.text());
    }
    // NoSettings returns with no message from this form and leaves the dialog open.
    if (check == OpdPasswordCheck::NoSettings) return;
    if (check == OpdPasswordCheck::Admitted) {
        // The dialog is unloaded before the viewer is shown modally, so it does not stay open
        // behind the viewer.
        unload();
        FormRegistry::instance().get<frmUserLogs>().showModal();
        return;
    }
    MsgBox(QStringLiteral("Invalid Password!"), vbInformation | vbQuestion,
           QStringLiteral("Critical Error"));
    // After a wrong password the box stays empty, because the typed text is not put back, and
    // focus returns to it for another try.
    m_ui.txtPassword->setFocus();
}
