#pragma once
// The module's transaction port (8000). Tests point the program at a simulator on another port.

int ModulePort();
void SetModulePort(int port);
