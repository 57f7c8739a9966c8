// A row of the main window's menu table: a menu, an item or a separator.
// The menus are built, connected and enabled from the rows in one pass; the
// captions and hints come from the texts under the same names.
#pragma once

class QAction;

namespace morvane {

class TMorvaneMain;

enum class TMenuRowKind { Menu, Item, Separator };

struct TMenuRow {
    TMenuRowKind Kind;
    // The object name; none for a separator.
    const char* Name = nullptr;
    // The menu that holds the row, above it in the table; none for a menu
    // of the menu bar.
    const char* Menu = nullptr;
    // What an item does when chosen, or what a menu does as it opens.
    void (TMorvaneMain::*Handler)() = nullptr;
    bool EnabledAtStart = true;
    bool Checkable = false;
    // The menu's default (bold) item.
    bool Default = false;
    // The member by which the commands reach the item later, if they do.
    QAction* TMorvaneMain::*Member = nullptr;
};

} // namespace morvane
