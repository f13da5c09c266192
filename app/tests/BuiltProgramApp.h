#pragma once
// An application state whose program folder is the build's and which records the documents it
// opens instead of starting the desktop's viewer.
#include "CMainAppCore.h"

#include <string>
#include <vector>

struct BuiltProgramApp {
    BuiltProgramApp()
    {
        app.m_programFolder = ORVANTA_BIN_DIR;
        app.m_openDocument = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
    }
    CMainAppCore app;
    std::vector<std::string> opened;
};
