#pragma once
// Image indexes of the IED data tree. An entry's image is the only kind information it carries.
#include <string>

enum TreeImage {
    ImageIed = 0,          // the IED root; also members of structured attributes
    ImageLogicalDevice = 2,
    ImageLogicalNode = 3,
    ImageDataObject = 4,
    ImageSubDataObject = 23,
    ImageReports = 24,     // the "Reports" branch and each report instance
    ImageGoose = 25,       // the "Goose" branch and each GOOSE control block
    ImageControl = 29,     // a control leaf
    ImageCount = 33
};

// The image of a functional constraint: ST 5 ... XX 22, BL 30, OR 31, SR 32; any other text 0.
int FcImage(const std::string& fc);
// The functional constraint an image stands for in a data path (ST ... RP, BL, OR, SR); "" for
// every other image, 17 to 22 included.
std::string ImageFc(int image);
