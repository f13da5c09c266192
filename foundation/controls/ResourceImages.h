#pragma once
// Bitmaps of the programs, embedded at build time from the PNG files of foundation/controls/res
// (named "<id>-<name>.png"), found by their resource id.
#include <cstddef>

struct ResourceImage {
    int id;
    const unsigned char* data;   // PNG bytes
    std::size_t size;
};

// Null when no bitmap has that id.
const ResourceImage* FindResourceImage(int id);

// Resource ids of the bitmaps in use.
enum ResourceBitmapId {
    IDB_MODULE = 316,
    IDB_IED = 318,
    IDB_IED_SELECTED = 2004,
    IDB_COMPACTLOGIX = 384,
    IDB_CONTROLLOGIX = 386,
    IDB_CONTROLLER = 388,        // 1756-L85E and the initial controller picture
    IDB_PAGE_UP = 403,
    IDB_PAGE_DOWN = 404,
};
