#pragma once
// A window's placement as the profile keeps it: the restored (normal) rectangle and whether the
// window was maximised, as plain keys of a section (the main frame's: "Workspace\WindowPlacement").
#include <optional>

class Profile;

struct WindowPlacement {
    static constexpr const char* kSection = "Workspace\\WindowPlacement";
    static constexpr int kMinWidth = 200;
    static constexpr int kMinHeight = 150;

    // A rectangle on the screen (also the usable area of a display).
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };

    Rect rect;
    bool maximised = false;

    bool operator==(const WindowPlacement&) const = default;

    // Nothing when the profile holds no complete placement or a size that is not positive.
    static std::optional<WindowPlacement> Load(const Profile& profile, const char* section = kSection);
    void Store(Profile& profile, const char* section = kSection) const;

    // The same placement moved and shrunk so that the whole rectangle lies in area, never
    // smaller than the minimum size (nor larger than the area).
    WindowPlacement FittedInto(const Rect& area) const;
};
