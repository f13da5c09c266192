#pragma once
// The About box: the program's name, maker and version and a link to the release notes.
#include "CAboutModel.h"

#include <wx/dialog.h>

class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxStaticText;

class CAboutDlg : public wxDialog {
public:
    CAboutDlg(wxWindow* parent, const CAboutModel& model);

    wxStaticText* NameText() const { return name_; }
    wxStaticText* VersionText() const { return version_; }
    wxHyperlinkCtrl* ReleaseNotesLink() const { return link_; }

private:
    void OnLink(wxHyperlinkEvent& event);

    const CAboutModel& model_;
    wxStaticText* name_ = nullptr;
    wxStaticText* version_ = nullptr;
    wxHyperlinkCtrl* link_ = nullptr;
};
