#pragma once
// The network view: the module's button with the IED buttons in two rows below it and the
// controller buttons above it, joined by blue lines, on a scrolled window. The buttons belong to
// the view; the document's device records point at them.
#include "ControlGeometry.h"
#include "FramePanes.h"

#include <wx/font.h>
#include <wx/scrolwin.h>

#include <string>
#include <vector>

class CBridgeButn;
class CDevButton;
class CPLCButton;

class CMainView : public wxScrolledWindow {
public:
    CMainView(wxWindow* parent, CMainDoc& document, IFrameServices& frame);
    // The document's records stop pointing at the buttons.
    ~CMainView() override;

    // What INetworkView asks of the view.
    void ClickDeviceButton(int controlId);
    void ShowIedButton(int controlId, bool shown);
    void RebuildButtons();
    void RefreshView();

    // What the buttons ask of the view.
    void IedButtonClicked(int controlId);
    void IedButtonDoubleClicked(int controlId);
    // Right button on an IED button: it becomes the current device, then its menu.
    void ShowIedButtonMenu(CDevButton& button, const wxContextMenuEvent& event);
    void ControllerButtonDoubleClicked();
    // The IED button's menu (Configure, Delete, Properties) as shown, and its commands.
    wxMenu* CreateIedMenu() const;
    void RunIedCommand(int commandId, int controlId);
    // The selection bitmaps for the frame's current device.
    void SelectDevice();

    // Files and devices dropped on the view (the drop target calls these).
    void FilesDropped(const std::vector<std::string>& paths);
    int DeviceDropped(const std::string& payloadText);

    CMainDoc& Document() { return doc_; }
    CBridgeButn* ModuleButton() { return moduleButton_; }
    const std::vector<CDevButton*>& IedButtons() const { return iedButtons_; }
    const std::vector<CPLCButton*>& ControllerButtons() const { return controllerButtons_; }

    enum CommandId { kConfigure = wxID_HIGHEST + 820, kDelete, kProperties };

private:
    void OnPaint(wxPaintEvent& event);
    // Buttons, captions and bitmaps as the document's records say; adds or removes buttons
    // when the record counts changed.
    void SyncButtons();
    void PlaceButton(wxWindow* button, const wxPoint& viewPosition);
    // As many buttons as records, each at its place.
    template <typename Button>
    void MatchButtons(std::vector<Button*>& buttons, size_t count, CtlRect (*place)(int));
    void SetUpButton(wxWindow* button, int controlId, bool shown);

    CMainDoc& doc_;
    IFrameServices& frame_;
    wxFont font_;
    CBridgeButn* moduleButton_ = nullptr;
    std::vector<CDevButton*> iedButtons_;
    std::vector<CPLCButton*> controllerButtons_;
};
