/*
 * Computes button rectangles, control ids, connection lines, scroll size, bitmaps and captions for
 * the network view from indices and device counts. IED buttons form a zigzag row below the module
 * button, controllers a zigzag row above it, and the lines meet each button.
 */
#include "NetworkViewLayout.h"

#include "CMainDoc.h"
#include "ResourceImages.h"

#include <algorithm>

namespace {

CtlRect ButtonAt(int left, int top)
{
    return {left, top, left + NetworkViewLayout::kButtonWidth, top + NetworkViewLayout::kButtonHeight};
}

// The walk to the right from the module button: a first drop at x 210, then one more every 60
// pixels, each ending at the y its parity gives.
void AddBranch(std::vector<NetworkViewLayout::Segment>& lines, int count, int evenEndY, int oddEndY, int firstEndY)
{
    // Example, count 3 with the IED ends: (140,200)-(210,200), down to y 280, then to x 270 and
    // down to 360, then to x 330 and down to 280. Each x is a button's left plus 50, its
    // horizontal centre.
    if (count <= 0)
        return;
    const int y = 200;
    int x = 210;
    lines.push_back({{140, y}, {x, y}});
    lines.push_back({{x, y}, {x, firstEndY}});
    for (int k = 1; k < count; ++k) {
        lines.push_back({{x, y}, {x + 60, y}});
        x += 60;
        lines.push_back({{x, y}, {x, k % 2 == 0 ? evenEndY : oddEndY}});
    }
}

}  // namespace

CtlRect NetworkViewLayout::ModuleButtonRect()
{
    return ButtonAt(60, 160);
}

CtlRect NetworkViewLayout::IedButtonRect(int index)
{
    return ButtonAt(160 + 60 * index, index % 2 == 0 ? 260 : 350);
}

CtlRect NetworkViewLayout::ControllerButtonRect(int index)
{
    return ButtonAt(160 + 60 * index, index % 2 == 0 ? 10 : 100);
}

int NetworkViewLayout::IedControlId(int index)
{
    return CMainDoc::kFirstDeviceId + index;
}

int NetworkViewLayout::ControllerControlId(int maxNoIec, int index)
{
    // Controller ids follow all maxNoIec IED ids: with maxNoIec 8, controller 0 gets
    // kFirstDeviceId + 8.
    return CMainDoc::kFirstDeviceId + maxNoIec + index;
}

std::vector<NetworkViewLayout::Segment> NetworkViewLayout::ConnectionLines(int iedCount, int controllerCount)
{
    std::vector<Segment> lines;
    // Each end y lies inside its button: even IED buttons start at 260, odd ones at 350;
    // controller buttons end at 100 (even) and 190 (odd).
    AddBranch(lines, iedCount, 280, 360, 280);
    AddBranch(lines, controllerCount, 100, 188, 100);
    return lines;
}

CtlSize NetworkViewLayout::ScrollSize(const CMainDoc& document)
{
    const int shown = std::max(document.CountDevices(DeviceKind::Ied), document.CountDevices(DeviceKind::Controller));
    // Example: 3 IEDs and 1 controller give a width of 3 x 62 + 180 = 366.
    return {shown * 62 + 180, document.GetViewSize().cy};
}

int NetworkViewLayout::IedBitmap(bool selected)
{
    return selected ? IDB_IED_SELECTED : IDB_IED;
}

int NetworkViewLayout::ControllerBitmap(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::ControlLogix:
        return IDB_CONTROLLOGIX;
    case DeviceKind::CompactLogix:
        return IDB_COMPACTLOGIX;
    default:
        return IDB_CONTROLLER;
    }
}

std::string NetworkViewLayout::ControllerCaption(int shownIndex)
{
    return shownIndex == 0 ? "5580 Controller" : "Class 3";
}
