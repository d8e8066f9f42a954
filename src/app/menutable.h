// The menu bar as one table: one row per item, in menu order, each item
// running its handler on the main window. A row without a name is a
// separator.
#pragma once

#include <QKeyCombination>
#include <span>

class MainWin;
class QMenuBar;

struct MenuRow {
    const char* menu;    // the caption of the menu the item belongs to
    const char* name;    // the item's object name, e.g. "mnuSave"
    const char* caption; // with its access key
    QKeyCombination shortcut;
    void (MainWin::*handler)();
};

std::span<const MenuRow> menuRows();

// Fills the menu bar from the table and connects each item to its handler on
// the window, followed by the window's showCursorNow.
void buildMenuBar(QMenuBar* bar, MainWin* window);
