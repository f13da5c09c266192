#pragma once
// Writes a group of files into one folder so that the whole group can be taken back: a file that
// is replaced is first renamed aside under a unique name in the same folder. RollBack removes the
// files that were added and puts the replaced ones back; Commit deletes the ones kept aside. An
// object destroyed without Commit rolls back.
#include <string>
#include <vector>

class FileReplacement {
public:
    explicit FileReplacement(std::string folder);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes folder/<name> (name a bare file name); false, with nothing of this write left, when
    // the name is refused or the file cannot be written.
    bool Write(const std::string& name, const std::string& bytes);
    // The path that Write gives the name ("" when refused).
    std::string PathOf(const std::string& name) const;

    void Commit();
    void RollBack();

private:
    struct Written {
        std::string path;
        std::string aside; // "" when the file was new
    };
    std::string folder_;
    std::vector<Written> written_;
};
