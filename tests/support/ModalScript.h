#pragma once

#include <QHash>
#include <QStringList>
#include <functional>

#include "platform/ui/Form.h"

// Acts inside the program's modal windows while it lives. A handler is registered per
// window class; it runs while the window is "modal" (loaded and shown) and the modal
// opening returns when it ends. Windows without a handler are closed as they are.
class ModalScript {
public:
    ModalScript();
    ~ModalScript();

    template <typename T>
    void on(std::function<void(T&)> handler) {
        m_handlers.insert(QString::fromLatin1(T::staticMetaObject.className()),
                          [handler](Form& f) { handler(static_cast<T&>(f)); });
    }
    void on(const QString& windowClass, std::function<void(Form&)> handler) {
        m_handlers.insert(windowClass, std::move(handler));
    }

    // Class names of the windows opened modally, in order.
    const QStringList& opened() const { return m_opened; }

private:
    QHash<QString, std::function<void(Form&)>> m_handlers;
    QStringList m_opened;
};
