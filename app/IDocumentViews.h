#pragma once
// What the project document needs of the main frame and its views. The GUI implements it; tests
// use a fake. A document without views behaves as if no device button had been clicked.
#include <string>

class IDocumentViews {
public:
    virtual ~IDocumentViews() = default;
    // Control id of the device button clicked or opened last; 0 when none.
    virtual int CurrentDeviceButtonId() const = 0;
    // Redraws every view of the document.
    virtual void UpdateAllViews() = 0;
    // Performs the click action of the device button with this control id.
    virtual void ClickDeviceButton(int controlId) = 0;
    // Rebuilds the project tree from the document's IED files.
    virtual void RefreshProjectTree() {}
    // Sets the main frame's title.
    virtual void SetMainTitle(const std::string& /*title*/) {}
};
