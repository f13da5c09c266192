/*
 * Implements the frame's window-less rules. The normal rectangle is seeded from the stored
 * placement, tracked while the window moves, and written back on close. Closing asks the document
 * about saving before deleting temporary files, and destruction stores the column widths before
 * clearing the project.
 */
#include "CMainFrameCore.h"

#include "CMainDoc.h"
#include "IMainFrameWindow.h"
#include "Paths.h"
#include "Profile.h"

CMainFrameCore::CMainFrameCore(CMainDoc& document, IMainFrameWindow& window)
    : document_(document), window_(window)
{
}

std::optional<WindowPlacement> CMainFrameCore::InitialPlacement(const Profile& profile,
                                                                const WindowPlacement::Rect& area)
{
    std::optional<WindowPlacement> placement = WindowPlacement::Load(profile);
    // With nothing stored, normal_ keeps its 1024 by 720 default.
    if (!placement)
        return std::nullopt;
    *placement = placement->FittedInto(area);
    normal_ = placement->rect;
    return placement;
}

void CMainFrameCore::NormalRectChanged(const WindowPlacement::Rect& rect)
{
    // A zero or negative size is ignored, so a collapsed rectangle is never stored.
    if (rect.width > 0 && rect.height > 0)
        normal_ = rect;
}

bool CMainFrameCore::Close(Profile& profile)
{
    // Stored before the save question, so it is kept even when the user cancels.
    WindowPlacement{normal_, false}.Store(profile);
    if (!document_.PromptSaveChanges(kSaveQuestion, true))
        return false;
    document_.DeleteTemporaryFiles();
    return true;
}

void CMainFrameCore::Destroying()
{
    window_.StoreColumnWidths();
    ClearProject();
}

void CMainFrameCore::ClearProject()
{
    document_.ClearDeviceRecords();
    window_.SetMainTitle(kTitle);
}

std::string CMainFrameCore::GetUserProfileDir()
{
    return HomeFolder();
}

std::string CMainFrameCore::GetProgramFolder()
{
    return ProgramFolder();
}
