#pragma once
// Lets a test fail one step of writing files at a time, to show that whatever step fails leaves
// whole files behind. Without a hook no step fails.
#include <functional>

enum class FileStep {
    Write,         // writing a file's bytes
    Rename,        // putting a finished file in place
    DatabaseCopy,  // copying a database with the backup API
    FolderCopy,    // copying one file of a folder tree
};

// True when the installed hook fails this step.
bool FileStepFails(FileStep step);
// Installs a hook (empty: none) and returns the previous one.
std::function<bool(FileStep)> SetFileStepHook(std::function<bool(FileStep)> hook);
