#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QVBoxLayout>

#include "platform/ui/KeyFilters.h"
#include "platform/ui/WindowFit.h"

namespace {
Form::ModalHook& modalHook() {
    static Form::ModalHook h;
    return h;
}
}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
    KeyFilters::disabledMnemonicsTypeNothing();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void Form::load() {
    if (m_loaded) return;
    m_loaded = true;
    if (m_content) m_content->deleteLater();
    m_content = new QWidget(this);
    m_layout->addWidget(m_content);
    buildUi(m_content);
    watchTextBoxes(m_content);
    onLoad();
}

bool Form::unload() {
    if (!m_loaded || m_unloading) return true;
    m_unloading = true;
    if (!onQueryUnload()) {
        m_unloading = false;
        return false;
    }
    onUnload();
    m_loaded = false;
    m_unloading = false;
    hide();
    if (m_content) {
        m_content->hide();
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    forgetControls();
    return true;
}

bool Form::bringForwardIfOpen() {
    if (!m_loaded || !isVisible()) return false;
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    return true;
}

void Form::showModal() {
    // A window already open (modeless, or further down the chain of modal windows) is only
    // brought forward: it keeps its mode, and the opener goes on at once.
    if (bringForwardIfOpen()) return;
    load();
    if (!m_loaded) return;  // the load handler closed the window again
    fitWindowToContent(this);
    focusFirstBox(this);
    if (modalHook()) {
        show();
        modalHook()(*this);
        if (isVisible()) hide();
        return;
    }
    exec();
}

void Form::showModeless() {
    if (bringForwardIfOpen()) return;
    load();
    if (!m_loaded) return;
    fitWindowToContent(this);
    focusFirstBox(this);
    show();
    raise();
    activateWindow();
}

void Form::setModalHook(ModalHook hook) { modalHook() = std::move(hook); }

bool Form::hasModalHook() { return static_cast<bool>(modalHook()); }

void Form::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    keepTitleBarOnScreen(this);
}

void Form::closeEvent(QCloseEvent* event) {
    // Closing the window unloads it, as the title bar's close button does.
    if (m_unloading || unload())
        event->accept();
    else
        event->ignore();
}

void Form::reject() {
    // Esc does nothing by default; windows that close on Esc say so through a key filter.
}
