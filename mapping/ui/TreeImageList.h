#pragma once
// The IED data tree's images, drawn at run time: one per image index (kind or functional
// constraint), a small coloured tag with a short text.
class wxImageList;

// A new image list of ImageCount images; the caller owns it.
wxImageList* CreateTreeImageList();
