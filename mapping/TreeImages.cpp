/*
 * Maps functional constraints and tree images in both directions by a linear scan of one table.
 * FcImage matches any entry; ImageFc matches only entries whose constraint can appear in a data
 * path.
 */
#include "TreeImages.h"

namespace {
struct FcImageEntry {
    const char* fc;
    int image;
    bool namesConstraint; // in a data path
};
const FcImageEntry kFcImages[] = {
    {"ST", 5, true},   {"MX", 6, true},   {"CO", 7, true},   {"SP", 8, true},   {"SV", 9, true},
    {"CF", 10, true},  {"DC", 11, true},  {"SG", 12, true},  {"SE", 13, true},  {"EX", 14, true},
    {"BR", 15, true},  {"RP", 16, true},  {"LG", 17, false}, {"GO", 18, false}, {"GS", 19, false},
    {"MS", 20, false}, {"US", 21, false}, {"XX", 22, false}, {"BL", 30, true},  {"OR", 31, true},
    {"SR", 32, true},
};
} // namespace

int FcImage(const std::string& fc)
{
    for (const FcImageEntry& entry : kFcImages) {
        if (fc == entry.fc)
            return entry.image;
    }
    // Zero is also ImageIed, so an unknown constraint cannot be told apart from the IED root's
    // image.
    return 0;
}

std::string ImageFc(int image)
{
    for (const FcImageEntry& entry : kFcImages) {
        if (entry.image == image && entry.namesConstraint)
            return entry.fc;
    }
    return std::string();
}
