#pragma once
// The right-click menu of a grid list's row, chosen by the list kind and its owner record.
#include <vector>

struct GridOwnerRecord {
    int type = 0;
};

enum : int {
    IDR_GRID_ROW_MENU = 340,
    IDR_GRID_COMMAND_MENU = 341,
    ID_GRID_DELETE = 32800,
    ID_GRID_ENABLE_CONTINUOUSLY = 32810,
    ID_GRID_DISABLE_ALL = 32811,
    ID_GRID_ENABLE_ON_CHANGE = 32878,
    ID_GRID_ENABLE_ON_UPDATE = 32879,
};

struct GridRowMenu {
    int menu = 0;                 // 0 = no menu
    std::vector<int> removedItems;
};

GridRowMenu ChooseGridRowMenu(int listKind, const GridOwnerRecord* owner);

struct GridMenuItem {
    int id;            // 0 = separator
    const char* text;
};
// The items of menu 340 or 341, in order, without the removed ones.
std::vector<GridMenuItem> GridRowMenuItems(const GridRowMenu& choice);
