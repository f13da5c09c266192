/*
 * Builds the rows and column widths of the explicit-message table and writes its window layout to
 * the profile. The three functions share no state.
 */
#include "ExplicitDataRows.h"

#include "Profile.h"
#include "UiServices.h"

std::vector<ExplicitDataRow> ExplicitDataRows(const std::vector<std::string>& names)
{
    std::vector<ExplicitDataRow> rows;
    int attribute = 10;
    for (const std::string& name : names)
        rows.push_back({name, "Ox0E", "Ox04", "1024", Format("Ox%X", attribute++)});
    return rows;
}

std::array<int, 5> ExplicitColumnWidths(int windowWidth)
{
    const double fractions[] = {0.43, 0.158, 0.11, 0.122, 0.134};
    std::array<int, 5> widths{};
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] = static_cast<int>(fractions[i] * windowWidth);
    return widths;
}

void StoreExplicitLayout(Profile& profile, int left, int top, int right, int bottom, const std::array<int, 5>& widths)
{
    profile.WriteInt("Layout", "ExplicitLeft", left);
    profile.WriteInt("Layout", "ExplicitTop", top);
    profile.WriteInt("Layout", "ExplicitBottom", bottom);
    profile.WriteInt("Layout", "ExplicitRight", right);
    for (size_t i = 0; i < widths.size(); ++i) {
        // A zero width writes no key, so this call leaves any value stored under that key as it
        // was.
        if (widths[i] != 0)
            profile.WriteInt("Layout", "ExplicitColumnWidth" + std::to_string(i), widths[i]);
    }
}
