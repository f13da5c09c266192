#pragma once
// Stands in for CreateProcess / ShellExecute: programs are started from an argv array, never
// through a shell string.
#include <functional>
#include <string>
#include <vector>

// Starts argv[0] (a path, or a name looked up on PATH) with the given arguments and does not
// wait for it. Returns false when it could not be started.
bool StartProcess(const std::vector<std::string>& argv);

// Starts argv and waits for it to end. While waiting, calls pump about every 50 ms (the GUI
// repaints there). Stores the exit code; false when it could not be started.
bool RunProcessAndWait(const std::vector<std::string>& argv, int* exitCode = nullptr,
                       const std::function<void()>& pump = nullptr);

// Opens a document with the desktop's default application (xdg-open); does not wait.
bool OpenWithDesktop(const std::string& path);

// Runs argv and collects its standard output; false when it could not run or exited non-zero.
bool RunAndCapture(const std::vector<std::string>& argv, std::string& output, int* exitCode = nullptr);
