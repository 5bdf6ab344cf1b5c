#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

#include "platform/ui/DesignScale.h"

class QVBoxLayout;

// Base of every window. A window is one object for the whole run (see FormRegistry):
// load() builds its controls and runs its load handler once until unload(); unload()
// runs the unload handler and throws the controls away, while the members of the
// subclass (public properties, result flags) keep their values for the next opening.
// Reading or setting a control from outside goes through an accessor that calls
// ensureLoaded(), so touching a control loads the window without showing it.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    void load();
    void ensureLoaded() {
        if (!m_loaded) load();
    }
    // Runs the unload handler; returns false when the handler cancelled the unload.
    bool unload();

    // Shows the window modally and returns when it is hidden or unloaded.
    void showModal();
    // Shows the window and returns at once.
    void showModeless();
    // Opening a window that is already open only brings it forward, whichever way it is
    // opened: it keeps its mode and its controls as they are.
    bool bringForwardIfOpen();

    // Tests act inside a modal window through this hook instead of a blocking loop:
    // the window is loaded and shown, the hook runs, and the "modal loop" ends.
    using ModalHook = std::function<void(Form&)>;
    static void setModalHook(ModalHook hook);
    static bool hasModalHook();

protected:
    // Throws away the window's pointers to its controls once they are deleted (unload).
    virtual void forgetControls() {}
    // Creates the controls into `content` (fresh on every load).
    virtual void buildUi(QWidget* content) = 0;
    virtual void onLoad() {}
    // Return false to keep the window open.
    virtual bool onQueryUnload() { return true; }
    virtual void onUnload() {}

    void closeEvent(QCloseEvent* event) override;
    // The window manager's placement never leaves the title bar above the screen.
    void moveEvent(QMoveEvent* event) override;
    void reject() override;

private:
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
    bool m_loaded = false;
    bool m_unloading = false;
};

// A window keeps its controls in one struct `Controls` reached through ui(): reading
// or setting a control from outside loads the window first, as touching a control does.
// Inside the window the controls are m_ui; after an unload they are null again.
template <class Controls>
class FormWithControls : public Form {
public:
    using Form::Form;
    Controls& ui() {
        ensureLoaded();
        return m_ui;
    }

protected:
    void forgetControls() override { m_ui = Controls{}; }
    Controls m_ui;
};

// Creates a control under `parent` and gives it the name the window calls it by:
// newControl<QLineEdit>(parent, "txtLastName"), newControl<QPushButton>(parent, "cmdSave",
// "&Save"). Control arrays are named "name_index" (controlName("optSex", 1) is "optSex_1").
template <class Widget, class... Args>
Widget* newControl(QWidget* parent, const QString& name, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}
inline QString controlName(const QString& name, int index) {
    return name + QLatin1Char('_') + QString::number(index);
}
