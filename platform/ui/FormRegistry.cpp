/*
 * Keeps one window per name. window() returns the cached instance, or builds it once from its
 * factory and caches it. get<T>() shares the same class-name key.
 */
#include "platform/ui/FormRegistry.h"

#include <QWidget>

#include "platform/ui/MsgBox.h"

FormRegistry& FormRegistry::instance() {
    static FormRegistry registry;
    return registry;
}

void FormRegistry::registerWindow(const QString& name, Factory factory) {
    m_factories.insert(name, std::move(factory));
}

bool FormRegistry::isRegistered(const QString& name) const { return m_factories.contains(name); }

QStringList FormRegistry::registeredNames() const {
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

QWidget* FormRegistry::window(const QString& name) {
    // A window made through get<T>() is found here before any factory runs.
    if (QWidget* w = m_windows.value(name)) return w;
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd()) return nullptr;
    QWidget* created = it.value()();
    m_windows.insert(name, created);
    return created;
}

void FormRegistry::clear() {
    // The map is emptied before any window is deleted; the factories stay registered.
    const auto windows = m_windows;
    m_windows.clear();
    for (QWidget* w : windows) delete w;
}

QWidget* FormRegistry::windowOrNotice(const QString& name) {
    if (QWidget* w = window(name)) return w;
    MsgBox(QStringLiteral("This window is not available yet."), vbInformation);
    return nullptr;
}
