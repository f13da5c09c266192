#pragma once
// Plays a person at the keyboard for modal dialogs: every 50 ms it looks for the next expected
// dialog (by title) among the shown top-level windows and runs its step on it once.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <deque>
#include <functional>
#include <string>

class ModalDriver : public wxTimer {
public:
    using Action = std::function<void(wxDialog&)>;

    ModalDriver() { Start(50); }
    ~ModalDriver() override { Stop(); }
    void Then(const std::string& title, Action action) { steps_.push_back({title, std::move(action)}); }
    bool Done() const { return steps_.empty(); }

    void Notify() override
    {
        if (steps_.empty())
            return;
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(w);
            if (dialog && dialog->IsShown() && dialog->GetTitle() == wxString::FromUTF8(steps_.front().title)) {
                // Run outside the timer's callback: a step may open a nested modal loop, and the
                // timer does not fire again while its own callback runs.
                Action action = std::move(steps_.front().action);
                steps_.pop_front();
                dialog->CallAfter([dialog, action] { action(*dialog); });
                return;
            }
        }
    }

    // Steps.
    static void Press(wxDialog& dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    static void Type(wxDialog& dialog, int id, const std::string& text)
    {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id)))
            edit->SetValue(wxString::FromUTF8(text));
    }

private:
    struct Step {
        std::string title;
        Action action;
    };
    std::deque<Step> steps_;
};
