#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class frmMainMenu;

using NavigationAction = std::function<void(frmMainMenu&)>;

// A query that must return a row before a command's window opens.
struct NavigationGate {
    QString procedure;  // catalogue name; "" = no gate
    QVariantList args;
    QString refusal;       // shown when the query returns no row
    QString refusalTitle;  // "" = the program's title
};

// One command of the navigation bar.
struct NavigationCommand {
    int group = 0;
    int position = 0;
    QString button;              // the sub-button's caption ("" for the position without a button)
    QString right;               // the right number asked first; "" = none
    QString noRightAtSite;       // the client site at which the right is not asked
    bool silentRefusal = false;  // a refused right shows nothing
    NavigationGate gate;
    NavigationAction action;
};

// Every command of the bar, by group and position.
const QList<NavigationCommand>& navigationCommands();
const NavigationCommand* findNavigationCommand(int group, int position);

// Runs the command of the group and position: the right, the gate, then the action.
// Positions without a command do nothing; a database failure ends it with an error box.
void dispatchNavigationCommand(frmMainMenu& window, int group, int position);
