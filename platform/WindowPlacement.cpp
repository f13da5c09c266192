/*
 * Saves a window's rectangle and maximised flag as integer keys of a profile section and reads
 * them back. Load refuses partial or sizeless data. FittedInto clamps each axis separately so a
 * saved window lands inside a display's usable area.
 */
#include "WindowPlacement.h"

#include "Profile.h"

#include <algorithm>

namespace {
constexpr const char* kX = "x";
constexpr const char* kY = "y";
constexpr const char* kWidth = "width";
constexpr const char* kHeight = "height";
constexpr const char* kMaximised = "maximised";

// Length and start of one axis kept inside [areaStart, areaStart + areaLength).
void FitAxis(int& start, int& length, int areaStart, int areaLength, int minimum)
{
    // Length is capped at the area and raised to the minimum unless the area is smaller. With an
    // area of 1000 and a minimum of 200, 50 becomes 200 and 1500 becomes 1000.
    length = std::max(std::min(length, areaLength), std::min(minimum, areaLength));
    // The upper bound keeps the far edge inside the area: start 900 with length 200 in an area
    // from 0 to 1000 moves to 800.
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
}
} // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const Profile& profile, const char* section)
{
    // Only the four geometry keys are required; a missing "maximised" reads as not maximised.
    for (const char* key : {kX, kY, kWidth, kHeight})
        if (!profile.Has(section, key))
            return std::nullopt;
    WindowPlacement placement;
    placement.rect.x = profile.GetInt(section, kX, 0);
    placement.rect.y = profile.GetInt(section, kY, 0);
    placement.rect.width = profile.GetInt(section, kWidth, 0);
    placement.rect.height = profile.GetInt(section, kHeight, 0);
    placement.maximised = profile.GetInt(section, kMaximised, 0) != 0;
    // Sizes of zero or below, including unparsable text read as 0, give no placement.
    if (placement.rect.width <= 0 || placement.rect.height <= 0)
        return std::nullopt;
    return placement;
}

void WindowPlacement::Store(Profile& profile, const char* section) const
{
    profile.WriteInt(section, kX, rect.x);
    profile.WriteInt(section, kY, rect.y);
    profile.WriteInt(section, kWidth, rect.width);
    profile.WriteInt(section, kHeight, rect.height);
    profile.WriteInt(section, kMaximised, maximised ? 1 : 0);
}

WindowPlacement WindowPlacement::FittedInto(const Rect& area) const
{
    // An empty area leaves the placement unchanged, because clamping against it would have no
    // valid range.
    if (area.width <= 0 || area.height <= 0)
        return *this;
    WindowPlacement fitted = *this;
    FitAxis(fitted.rect.x, fitted.rect.width, area.x, area.width, kMinWidth);
    FitAxis(fitted.rect.y, fitted.rect.height, area.y, area.height, kMinHeight);
    return fitted;
}
