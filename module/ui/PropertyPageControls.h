#pragma once
// Small helpers shared by the pages of the module Properties dialog.
#include <functional>
#include <string>

class CRetEdit;
class wxSizer;
class wxTextCtrl;
class wxWindow;

// An edit that accepts digits only.
CRetEdit* DigitsEdit(wxWindow* parent, int widthInCharacters);
// Hands every change of the edit's text to keep, which returns the text the edit is to hold (the
// page model's typing filter); the edit is corrected without a further change event.
void ForwardText(wxTextCtrl* edit, std::function<std::string(const std::string&)> keep);
// Adds a label, centred vertically, to a row or grid sizer.
void AddLabel(wxSizer* sizer, wxWindow* parent, const char* text);

class wxStaticBitmap;
// The red error marker beside a field, hidden until its rule shows it.
wxStaticBitmap* ErrorMarker(wxWindow* parent);
// Keeps a multi-line edit (which has no length limit of its own on GTK) to at most length characters.
void LimitLength(wxTextCtrl* edit, std::size_t length);
