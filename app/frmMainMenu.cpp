/*
 * The main window builds its UI lazily on the first load. m_loaded is the single flag that keeps
 * load and unload from running twice. unload writes the run's log-out on LogConnection and hides
 * the window, and the close button reaches it through closeEvent.
 */
#include "app/frmMainMenu.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>

#include "app/LoginRecord.h"
#include "app/ProgramContext.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/ui/MsgBox.h"

frmMainMenu::frmMainMenu(QWidget* parent) : QMainWindow(parent) {}

void frmMainMenu::buildUi() {
    setWindowTitle(programTitle());
    auto* welcome = new QLabel(this);
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setText(Program().HospCompany);
    setCentralWidget(welcome);
    resize(1024, 700);
}

void frmMainMenu::load() {
    // Because of this guard, showModeless can be called repeatedly without rebuilding the central
    // widget.
    if (m_loaded) return;
    m_loaded = true;
    buildUi();
}

void frmMainMenu::showModeless() {
    load();
    show();
}

bool frmMainMenu::unload() {
    // When the window is not loaded, unload returns at once, so a second unload or a close after
    // unload writes no second log-out.
    if (!m_loaded) return true;
    m_loaded = false;
    ProgramContext& p = Program();
    if (p.LogConnection) {
        try {
            // A failed log-out is only logged; the window still hides, and unload still returns
            // true.
            writeLogout(*p.LogConnection, p.CurrentEmployeeCode);
        } catch (const db::DbError& e) {
            qWarning().noquote() << "Log-out not recorded:" << e.message();
        }
    }
    hide();
    return true;
}

void frmMainMenu::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}
