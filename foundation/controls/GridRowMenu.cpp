/*
 * Chooses a row's right-click menu and the item ids to leave out from the list kind and the owner
 * record, then builds that menu's items with the removed ids filtered away.
 */
#include "GridRowMenu.h"

#include <algorithm>

GridRowMenu ChooseGridRowMenu(int listKind, const GridOwnerRecord* owner)
{
    // List kind 3 gets the row menu whatever the owner is; any other non-zero kind, or a null
    // owner, gets no menu.
    if (listKind == 3)
        return {IDR_GRID_ROW_MENU, {}};
    if (listKind != 0 || !owner)
        return {};
    switch (owner->type) {
    case 0:
        return {IDR_GRID_ROW_MENU, {}};
    case 1:
    case 2:
    case 3:
    case 6:
        return {IDR_GRID_COMMAND_MENU, {ID_GRID_ENABLE_ON_UPDATE}};
    default:
        return {};
    }
}

std::vector<GridMenuItem> GridRowMenuItems(const GridRowMenu& choice)
{
    std::vector<GridMenuItem> items;
    // Any other menu id, including 0 for no menu, gives no items.
    if (choice.menu == IDR_GRID_ROW_MENU)
        items = {{ID_GRID_DELETE, "Delete"}};
    else if (choice.menu == IDR_GRID_COMMAND_MENU)
        items = {{ID_GRID_ENABLE_CONTINUOUSLY, "Enable All Commands - Continuously"},
                 {ID_GRID_ENABLE_ON_CHANGE, "Enable All Commands - On Data Change"},
                 {ID_GRID_ENABLE_ON_UPDATE, "Enable All Commands - On Data Update"},
                 {ID_GRID_DISABLE_ALL, "Disable All Commands"},
                 {0, ""},
                 {ID_GRID_DELETE, "Delete"}};
    // Removal matches by id, so a removed id of 0 would drop the separator as well.
    std::erase_if(items, [&](const GridMenuItem& item) {
        return std::find(choice.removedItems.begin(), choice.removedItems.end(), item.id) != choice.removedItems.end();
    });
    return items;
}
