#pragma once
// Where the network view puts its buttons and lines, and what the buttons show: plain rules the
// wx view follows. View coordinates in pixels; every button is 100 x 90.
#include "ControlGeometry.h"
#include "ProjectCodes.h"

#include <string>
#include <vector>

class CMainDoc;

class NetworkViewLayout {
public:
    static constexpr int kButtonWidth = 100;
    static constexpr int kButtonHeight = 90;
    static constexpr CtlSize kInitialScrollSize{300, 300};
    // Line colour (blue) and width of the connection lines.
    static constexpr CtlRgb kLineColour{0, 0, 255};
    static constexpr int kLineWidth = 2;

    // One straight piece of a connection line.
    struct Segment {
        CtlPoint from;
        CtlPoint to;
        bool operator==(const Segment&) const = default;
    };

    static CtlRect ModuleButtonRect();
    // IED button i: left 160 + 60 i, top 260 (even i) or 350 (odd i).
    static CtlRect IedButtonRect(int index);
    // Controller button j: left 160 + 60 j, top 10 (even j) or 100 (odd j).
    static CtlRect ControllerButtonRect(int index);

    static int IedControlId(int index);
    static int ControllerControlId(int maxNoIec, int index);

    // The lines from the module button to iedCount IED buttons (down) and controllerCount
    // controller buttons (up); none for a count of 0.
    static std::vector<Segment> ConnectionLines(int iedCount, int controllerCount);

    // Scroll size after an update: (N x 62 + 180, the document's view height), N the larger of
    // the configured IED count and the controller count.
    static CtlSize ScrollSize(const CMainDoc& document);

    // Bitmap resource ids.
    static int IedBitmap(bool selected);
    // ControlLogix and CompactLogix their own, any other kind (1756-L85E, none yet) the plain one.
    static int ControllerBitmap(DeviceKind kind);

    // Window text of the configured controller shown as the k-th (0-based).
    static std::string ControllerCaption(int shownIndex);
};
