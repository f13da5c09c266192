/*
 * Shows the document's IED and controller records as buttons on a scrolled window and draws the
 * connection lines between them. SyncButtons is the one place where the button vectors are matched
 * to the record lists. It gives each button its record's control id and links the record back to
 * its button. RebuildButtons and RefreshView resize the scroll area and then call SyncButtons.
 * Button events go through the frame's current device id: it is set first, then SelectDevice
 * redraws the bitmaps from it and calls DeviceButtonActions.
 */
#include "CMainView.h"

#include "CBridgeButn.h"
#include "CDevButton.h"
#include "CMainDoc.h"
#include "CMainViewDropTarget.h"
#include "CPLCButton.h"
#include "ControlDrawing.h"
#include "DeviceButtonActions.h"
#include "DeviceDragPayload.h"
#include "NetworkViewHooks.h"
#include "NetworkViewLayout.h"
#include "PlaceDroppedDevice.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>

#include <memory>

namespace {

// Pixels per scroll unit in both directions; Scroll takes units, so RefreshView divides a pixel
// width by this value.
constexpr int kScrollUnit = 10;

}  // namespace

CMainView::CMainView(wxWindow* parent, CMainDoc& document, IFrameServices& frame)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxBORDER_NONE),
      doc_(document), frame_(frame), font_(ArialFont(9))
{
    // A paint-style background is needed for wxAutoBufferedPaintDC in OnPaint, which clears the
    // window itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    SetScrollRate(kScrollUnit, kScrollUnit);
    const CtlSize initial = NetworkViewLayout::kInitialScrollSize;
    SetVirtualSize(initial.width, initial.height);
    // The module button must exist before SyncButtons below, because SyncButtons dereferences it
    // without a check.
    moduleButton_ = new CBridgeButn(this, doc_, ToWxRect(NetworkViewLayout::ModuleButtonRect()), font_);
    Bind(wxEVT_PAINT, &CMainView::OnPaint, this);
    // The window takes over the drop target, which calls FilesDropped and DeviceDropped on this
    // view.
    SetDropTarget(new CMainViewDropTarget(*this));
    SyncButtons();
}

CMainView::~CMainView()
{
    // The buttons are child windows and are destroyed with the view, so the document's records
    // must stop pointing at them.
    if (doc_.m_project.moduleButton == moduleButton_)
        doc_.m_project.moduleButton = nullptr;
    for (auto& slot : doc_.m_iedSlots)
        slot->button = nullptr;
    for (auto& device : doc_.m_plcDevices)
        device->button = nullptr;
}

void CMainView::PlaceButton(wxWindow* button, const wxPoint& viewPosition)
{
    // Layout positions are in virtual coordinates, while child windows are placed in client
    // coordinates. Moving only on a change avoids needless moves.
    const wxPoint shown = CalcScrolledPosition(viewPosition);
    if (button->GetPosition() != shown)
        button->Move(shown);
}

void CMainView::SyncButtons()
{
    doc_.m_project.moduleButton = moduleButton_;
    PlaceButton(moduleButton_, ToWxRect(NetworkViewLayout::ModuleButtonRect()).GetPosition());
    moduleButton_->SetCaptions(std::string(), doc_.GetProjectName());

    // The current id decides which IED gets the selected bitmap.
    const int currentId = frame_.GetCurrentDeviceButtonId();
    auto& slots = doc_.m_iedSlots;
    MatchButtons(iedButtons_, slots.size(), NetworkViewLayout::IedButtonRect);
    for (size_t i = 0; i < slots.size(); ++i) {
        CDevButton* button = iedButtons_[i];
        CMainDoc::_IED_DEVICE& slot = *slots[i];
        slot.button = button;
        // Only configured slots are shown; the others keep a hidden button so that button index i
        // always matches slot i.
        const bool shown = slot.state == SlotState::Configured;
        if (shown) {
            button->m_sclFilePath = slot.sclFilePath;
            button->SetCaptions(slot.ipAddress, slot.deviceName);
            button->SetPicture(NetworkViewLayout::IedBitmap(slot.controlId == currentId));
        }
        // The button takes the record's control id, and clicks and menus read it back with GetId.
        SetUpButton(button, slot.controlId, shown);
    }

    auto& devices = doc_.m_plcDevices;
    MatchButtons(controllerButtons_, devices.size(), NetworkViewLayout::ControllerButtonRect);
    int shownControllers = 0;
    for (size_t j = 0; j < devices.size(); ++j) {
        CPLCButton* button = controllerButtons_[j];
        CMainDoc::CPLC_Device& device = *devices[j];
        device.button = button;
        const bool shown = device.state == SlotState::Configured;
        if (shown) {
            // Captions count only shown controllers: for records Configured, Empty, Configured the
            // captions use indices 0 and 1.
            button->SetCaptions(NetworkViewLayout::ControllerCaption(shownControllers++), device.name);
            button->SetPicture(NetworkViewLayout::ControllerBitmap(device.kind));
        }
        SetUpButton(button, device.id, shown);
    }
}

template <typename Button>
void CMainView::MatchButtons(std::vector<Button*>& buttons, size_t count, CtlRect (*place)(int))
{
    // Surplus buttons are removed from the back, so the remaining ones keep their index-to-record
    // match.
    while (buttons.size() > count) {
        buttons.back()->Destroy();
        buttons.pop_back();
    }
    while (buttons.size() < count) {
        const wxRect rect = ToWxRect(place(static_cast<int>(buttons.size())));
        // A new button starts hidden at its layout slot for its index. For example, with 3 buttons
        // and a count of 5, it is created at place(3) and place(4). SetUpButton decides later
        // whether it shows.
        auto* button = new Button(*this, wxID_ANY, wxRect(CalcScrolledPosition(rect.GetPosition()), rect.GetSize()), font_);
        button->Hide();
        buttons.push_back(button);
    }
    // Every button is placed again, because the scroll position may have changed since it was
    // created.
    for (size_t i = 0; i < count; ++i)
        PlaceButton(buttons[i], ToWxRect(place(static_cast<int>(i))).GetPosition());
}

void CMainView::SetUpButton(wxWindow* button, int controlId, bool shown)
{
    if (button->GetId() != controlId)
        button->SetId(controlId);
    button->Show(shown);
}

void CMainView::OnPaint(wxPaintEvent&)
{
    // The caption is set on each paint so that the module button follows project renames.
    moduleButton_->SetCaptions(std::string(), doc_.GetProjectName());
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    // The background is cleared before DoPrepareDC, so the whole visible area is wiped.
    // DoPrepareDC then shifts the origin, so the lines are drawn in virtual coordinates like the
    // buttons.
    dc.Clear();
    DoPrepareDC(dc);
    const CtlRgb colour = NetworkViewLayout::kLineColour;
    dc.SetPen(wxPen(wxColour(colour.r, colour.g, colour.b), NetworkViewLayout::kLineWidth));
    for (const auto& line : NetworkViewLayout::ConnectionLines(doc_.CountDevices(DeviceKind::Ied), doc_.CountDevices(DeviceKind::Controller)))
        dc.DrawLine(line.from.x, line.from.y, line.to.x, line.to.y);
}

void CMainView::RebuildButtons()
{
    // Scrolling to the origin first lets SyncButtons place the buttons against an unscrolled view
    // after the records were made anew.
    Scroll(0, 0);
    const CtlSize initial = NetworkViewLayout::kInitialScrollSize;
    SetVirtualSize(initial.width, initial.height);
    SyncButtons();
    Refresh();
}

void CMainView::RefreshView()
{
    const CtlSize size = NetworkViewLayout::ScrollSize(doc_);
    SetVirtualSize(size.width, size.height);
    // When the layout is wider than the parent, the view scrolls horizontally toward its right
    // edge and keeps its vertical position.
    if (GetParent() && GetParent()->GetClientSize().GetWidth() < size.width) {
        int x = 0;
        int y = 0;
        GetViewStart(&x, &y);
        Scroll(size.width / kScrollUnit, y);
    }
    SyncButtons();
    Refresh();
}

void CMainView::ShowIedButton(int controlId, bool shown)
{
    for (CDevButton* button : iedButtons_) {
        if (button->GetId() != controlId)
            continue;
        // The bitmap is reset to the unselected one whether the button is shown or hidden.
        button->SetPicture(NetworkViewLayout::IedBitmap(false));
        button->Show(shown);
    }
}

void CMainView::SelectDevice()
{
    const int currentId = frame_.GetCurrentDeviceButtonId();
    for (size_t i = 0; i < iedButtons_.size() && i < doc_.m_iedSlots.size(); ++i) {
        const auto& slot = doc_.m_iedSlots[i];
        if (slot->state == SlotState::Configured || slot->controlId == currentId)
            iedButtons_[i]->SetPicture(NetworkViewLayout::IedBitmap(slot->controlId == currentId));
    }
    for (size_t j = 0; j < controllerButtons_.size() && j < doc_.m_plcDevices.size(); ++j) {
        const auto& device = doc_.m_plcDevices[j];
        if (device->state == SlotState::Configured || device->id != currentId)
            controllerButtons_[j]->SetPicture(NetworkViewLayout::ControllerBitmap(device->kind));
    }
    // Runs after the frame's current id is set; callers set it before calling here.
    DeviceButtonActions::SelectDevice(doc_, currentId);
}

void CMainView::IedButtonClicked(int controlId)
{
    Refresh();
    // The current id must be set before SelectDevice and RefreshTagList, which both read it.
    frame_.SetCurrentDeviceButtonId(controlId);
    SelectDevice();
    frame_.RefreshTagList();
}

void CMainView::ClickDeviceButton(int controlId)
{
    IedButtonClicked(controlId);
}

void CMainView::IedButtonDoubleClicked(int controlId)
{
    Refresh();
    frame_.SetCurrentDeviceButtonId(controlId);
    SelectDevice();
    DeviceButtonActions::OpenMappingTool(doc_, controlId);
}

wxMenu* CMainView::CreateIedMenu() const
{
    auto* menu = new wxMenu;
    const NetworkViewHooks& hooks = GetNetworkViewHooks();
    // Configure and Properties are enabled only when their hook is set; Delete is always enabled.
    menu->Append(kConfigure, "Configure")->Enable(static_cast<bool>(hooks.openMappingTool));
    menu->AppendSeparator();
    menu->Append(kDelete, "&Delete");
    menu->AppendSeparator();
    menu->Append(kProperties, "Properties")->Enable(static_cast<bool>(hooks.openIedProperties));
    return menu;
}

void CMainView::ShowIedButtonMenu(CDevButton& button, const wxContextMenuEvent& event)
{
    const int controlId = button.GetId();
    frame_.SetCurrentDeviceButtonId(controlId);
    // The menu is freed when this method returns.
    std::unique_ptr<wxMenu> menu(CreateIedMenu());
    const int chosen = button.PopUp(*menu, event);
    // Bitmaps are redrawn after the popup because the current id changed before it.
    SelectDevice();
    // wxID_NONE means the menu was dismissed without a choice.
    if (chosen != wxID_NONE)
        RunIedCommand(chosen, controlId);
}

void CMainView::RunIedCommand(int commandId, int controlId)
{
    switch (commandId) {
    case kConfigure:
        // Configure takes the same path as a double click.
        IedButtonDoubleClicked(controlId);
        break;
    case kDelete:
        // DeleteIed is passed no id, so this button's id is made the frame's current id first.
        frame_.SetCurrentDeviceButtonId(controlId);
        DeviceButtonActions::DeleteIed(doc_);
        break;
    case kProperties:
        frame_.SetCurrentDeviceButtonId(controlId);
        RunHook(GetNetworkViewHooks().openIedProperties, doc_, controlId);
        break;
    default:
        break;
    }
}

void CMainView::ControllerButtonDoubleClicked()
{
    // Without the connection-mapping hook, a double click does nothing.
    if (!GetNetworkViewHooks().openConnectionMapping)
        return;
    DeviceButtonActions::OpenConnectionMapping(doc_);
    // Clicks the current device again so that its selection bitmap and tag list are refreshed
    // after the mapping tool.
    IedButtonClicked(frame_.GetCurrentDeviceButtonId());
}

void CMainView::FilesDropped(const std::vector<std::string>& paths)
{
    OpenDroppedFiles(doc_, paths);
}

int CMainView::DeviceDropped(const std::string& payloadText)
{
    const std::optional<DeviceDragPayload> payload = DeviceDragPayload::Decode(payloadText);
    // A payload that cannot be decoded gives -1, and the drop target then reports the drop as
    // refused.
    if (!payload)
        return -1;
    const int placed = DropDeviceOnView(doc_, *payload);
    RefreshView();
    return placed;
}
