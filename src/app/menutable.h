// The menu bar as one table: one row per item, in menu order. A row whose
// handler is empty names a command that is not built yet; its item is shown
// disabled. A row without a name is a separator.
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

// Fills the menu bar from the table and connects each built item to its
// handler on the window, followed by the window's showCursorNow.
void buildMenuBar(QMenuBar* bar, MainWin* window);
