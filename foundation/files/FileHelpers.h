#pragma once
// File, folder and path-text helpers. Path texts may be Windows paths (from files, databases and
// the module) or native ones: names are split on both "\" and "/". Extension changes act on the
// file name only, never on a dot in a folder name.
#include <string>

bool FileExists(const std::string& path);
bool PathExists(const std::string& path);
// Deletes one file (not a folder); true when it was deleted.
bool RemoveFile(const std::string& path);

// Copy and rename take the destination first. A file or a whole folder is copied; an existing
// destination is replaced only when overwrite is true (the originals let the shell ask).
bool CopyFileTo(const std::string& destination, const std::string& source, bool overwrite);
bool RenameFileTo(const std::string& destination, const std::string& source, bool overwrite);
// Copies without any question, replacing an existing destination.
bool CopyFileSilent(const std::string& destination, const std::string& source);

// The text after the last separator; the whole text when it has none.
std::string GetFileNameFromPath(const std::string& path);
// The text before the last separator when that separator stands before the last "."; otherwise
// the whole path.
std::string GetFolderFromPath(const std::string& path);
// The path without the extension of its file name; unchanged when the file name has no ".".
std::string RemoveExtension(const std::string& path);
// RemoveExtension followed by the new ending as given (callers pass it with its dot).
std::string ReplaceExtension(const std::string& path, const std::string& ending);
// True when the lower-cased path ends with the ending (which callers pass in lower case).
bool HasExtension(const std::string& path, const std::string& ending);
// Cuts the file name's extension (a "." in its first position is none), then appends "." unless
// the extension begins with one, then the extension.
std::string SetExtension(const std::string& path, const std::string& extension);

// Creates one folder; true when created or already there.
bool CreateFolder(const std::string& path);
// Creates the folder and every missing level above it; true when created or already there.
bool CreateFolderTree(const std::string& path);
// Deletes everything below the folder and the folder itself; never follows a symbolic link out
// of it. Failures of single deletions are ignored.
void DeleteFolderTree(const std::string& folder);

// A name taken from a file, a database or a peer, usable as a bare file name: not empty, not "."
// or "..", no separator, no control character.
bool IsSafeFileName(const std::string& name);
// folder + "/" + name when name is a safe bare file name and the result stays inside the folder;
// "" otherwise.
std::string JoinInside(const std::string& folder, const std::string& name);
