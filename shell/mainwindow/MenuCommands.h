#pragma once

#include <QList>
#include <QString>
#include <functional>

class frmMainMenu;

// The menu bar's window commands (the report items are ReportCommands).
struct MenuWindowCommand {
    QString item;  // the item's control name
    std::function<void(frmMainMenu&)> action;
};

const QList<MenuWindowCommand>& menuWindowCommands();

// Adds the menus of the window commands ("User Log", "Others", "File Maintenance") to the
// window's menu bar and gives every item of the bar its command.
void installMenuCommands(frmMainMenu& window);
