#pragma once
// The network view's hand-over points that the mapping tool serves.
#include <functional>

class wxWindow;
struct NetworkViewHooks;

// parent: the window the mapping tool opens over.
void InstallMappingHooks(NetworkViewHooks& hooks, std::function<wxWindow*()> parent);
