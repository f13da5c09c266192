#pragma once
// The main frame's state and rules without a window: the current device button, the window
// placement kept for the profile, the close sequence and the clearing of the project.
#include "WindowPlacement.h"

#include <optional>
#include <string>

class CMainDoc;
class IMainFrameWindow;
class Profile;

class CMainFrameCore {
public:
    static constexpr const char* kTitle = "Dravken KVX38D-61850Z Configuration Manager";
    static constexpr const char* kSaveQuestion = "Do you want to save changes?";
    static constexpr const char* kDeviceViewTitle = "Device View";
    static constexpr const char* kToolbarTitle = "Standard";
    static constexpr int kDefaultWidth = 1024;
    static constexpr int kDefaultHeight = 720;

    CMainFrameCore(CMainDoc& document, IMainFrameWindow& window);

    CMainDoc& Document() const { return document_; }

    // The control id of the device button last clicked or opened; 0 when none.
    int GetCurrentDeviceButtonId() const { return currentDeviceButtonId_; }
    void SetCurrentDeviceButtonId(int controlId) { currentDeviceButtonId_ = controlId; }

    // The placement the window opens with: the stored one fitted into the display's area, or
    // nothing (default size) when none is stored. Its rectangle becomes the normal rectangle.
    std::optional<WindowPlacement> InitialPlacement(const Profile& profile, const WindowPlacement::Rect& area);
    // The window moved or was resized while neither maximised nor minimised.
    void NormalRectChanged(const WindowPlacement::Rect& rect);
    const WindowPlacement::Rect& NormalRect() const { return normal_; }

    // Asked to close: stores the placement in its restored state, then asks the save question.
    // Cancel: false, nothing else happens. Otherwise the temporary files are deleted and the
    // window may be destroyed (true).
    bool Close(Profile& profile);
    // The window is being destroyed: the panes store their column widths, the project is cleared.
    void Destroying();
    // Frees the project's device records and sets the title.
    void ClearProject();

    // The current user's profile folder: $HOME (the password database when it is unset).
    static std::string GetUserProfileDir();
    // The running program's folder, without a trailing separator.
    static std::string GetProgramFolder();

private:
    CMainDoc& document_;
    IMainFrameWindow& window_;
    int currentDeviceButtonId_ = 0;
    WindowPlacement::Rect normal_{0, 0, kDefaultWidth, kDefaultHeight};
};
