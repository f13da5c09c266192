#pragma once
// What the main frame's shutdown and project clearing need of the frame window.
#include <string>

class IMainFrameWindow {
public:
    virtual ~IMainFrameWindow() = default;
    // Lets the tag list pane store its column widths in the profile.
    virtual void StoreColumnWidths() = 0;
    virtual void SetMainTitle(const std::string& title) = 0;
};
