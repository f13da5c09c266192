/*
 * Gives the tag grid its columns if it has none yet, then opens the grid window with a freshly
 * drawn set of tree images.
 */
#include "CMySuperGridWindow.h"

#include "TreeImageList.h"

#include <wx/imaglist.h>

#include <memory>

CMySuperGrid& CMySuperGridWindow::WithColumns(CMySuperGrid& grid)
{
    if (grid.GetColumns().empty())
        grid.SetupColumns();
    return grid;
}

// The window copies the images of the drawn strip.
CMySuperGridWindow::CMySuperGridWindow(wxWindow* parent, CMySuperGrid& grid, wxWindowID id)
    : CSuperGridWindow(parent, WithColumns(grid), std::unique_ptr<wxImageList>(CreateTreeImageList()).get(), id)
{
}
