#pragma once
// The network view's "Properties" of an IED button: the "61850 Properties" dialog with the IED's
// Security page.
class wxWindow;
struct NetworkViewHooks;

void InstallIedPropertiesHook(NetworkViewHooks& hooks, wxWindow* parent);
