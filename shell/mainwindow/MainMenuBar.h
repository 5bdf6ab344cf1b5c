#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu tree, by control name. It holds the report menus the
// navigation bar shows as pop-ups ("AuditReport", "Monthly Report", "Daily Income
// Report") with the client-site rules of the main window's load. An item runs the
// command given to it with setCommand; until then it tells the user that its window is
// not available yet. Further menus are added with addMenu / addItem.
//
// An item runs its command only while it is shown: a shortcut key of an item that is
// hidden, or that sits in a hidden menu, does nothing. The pop-up menus count as shown,
// the navigation bar offers them. A menu hidden with hideKeepingShortcuts is the
// exception: no site shows it, and the shortcuts of its items are their only road.
class MainMenuBar : public QObject {
    Q_OBJECT
public:
    explicit MainMenuBar(QMenuBar* bar);

    // A top-level menu; `inBar` false keeps it out of the bar (pop-up only).
    QMenu* addMenu(const QString& name, const QString& caption, bool inBar = true);
    QMenu* addSubMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* addItem(QMenu* parent, const QString& name, const QString& caption,
                     const QString& shortcut = {});
    QAction* addSeparator(QMenu* parent, const QString& name);
    // An item of the bar itself that runs a command (no menu drops down).
    QAction* addBarItem(const QString& name, const QString& caption);

    QMenu* menu(const QString& name) const { return m_menus.value(name.toLower()); }
    // The item (or the item of a menu) of a control name; nullptr when there is none.
    QAction* item(const QString& name) const;
    // The command an item runs; replaces the one it had.
    void setCommand(const QString& name, std::function<void()> command);

    // True when the item and every menu above it are visible (a pop-up menu counts).
    bool isShown(const QString& name) const;
    // Hides a menu whose items stay reachable by their shortcut keys.
    void hideKeepingShortcuts(const QString& name);
    // True when the item's command runs: the item is visible and so is every menu above
    // it, except menus hidden with hideKeepingShortcuts.
    bool runsCommand(const QString& name) const;
    // True when the user reaches the item through the menu bar: shown, under a menu of the bar.
    bool isInBar(const QString& name) const;

    // Hides and shows the items that differ between the client sites.
    void applySiteRules(const QString& clientName);

private:
    void buildReportMenus();
    void remember(const QString& name, QAction* action, const QString& parent);
    QString topMenuOf(const QString& name) const;

    QMenuBar* m_bar;
    QHash<QString, QMenu*> m_menus;     // by lower-case control name
    QHash<QString, QAction*> m_items;   // by lower-case control name, menus included
    QHash<QString, QString> m_parents;  // lower-case name -> its menu's lower-case name
    QHash<QString, bool> m_inBar;       // top-level menus and bar items
    QHash<QString, QMetaObject::Connection> m_commands;
    QSet<QString> m_shortcutsOnly;  // hidden menus whose items' shortcuts still work
};
