/*
 * Starts the wxWidgets application, with CMainApp as its application class.
 */
#include "CMainApp.h"

wxIMPLEMENT_APP(CMainApp);
