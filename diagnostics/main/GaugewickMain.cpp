/*
 * Makes CGaugewickApp wxWidgets' application class and defines the program's entry point.
 */
#include "CGaugewickApp.h"

wxIMPLEMENT_APP(CGaugewickApp);
