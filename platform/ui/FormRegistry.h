#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The one instance of every window for the whole run, created on first use.
class FormRegistry {
public:
    static FormRegistry& instance();

    template <typename T>
    T& get() {
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        if (QWidget* w = m_windows.value(name)) return *static_cast<T*>(w);
        T* created = new T();
        m_windows.insert(name, created);
        return *created;
    }

    // Windows reached by name (the navigation commands): a factory per window name.
    using Factory = std::function<QWidget*()>;
    void registerWindow(const QString& name, Factory factory);
    // Registers a window class under its own name; its one instance is the get<T>() one.
    template <typename T>
    void registerWindow() {
        registerWindow(QString::fromLatin1(T::staticMetaObject.className()),
                       [this] { return &get<T>(); });
    }
    bool isRegistered(const QString& name) const;
    // The names of the registered windows, sorted.
    QStringList registeredNames() const;
    // The window's instance, created on first use; nullptr when no such window is registered.
    QWidget* window(const QString& name);
    bool exists(const QString& name) const { return m_windows.contains(name); }

    // The window registered under `name`; when the window is not part of the program
    // yet, the user is told so ("This window is not available yet.") and nullptr returned.
    QWidget* windowOrNotice(const QString& name);

    // Tests: forget every window (each is deleted).
    void clear();

private:
    QHash<QString, QWidget*> m_windows;
    QHash<QString, Factory> m_factories;
};
