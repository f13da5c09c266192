#pragma once
// The IED names of the files of a project, read once for each version of a file: a file is read
// again only when its size, change time or identity differ from the time it was read.
#include <map>
#include <string>
#include <vector>

class SclFile;

class SclIedNameCache {
public:
    // The names of the file's /SCL/IED elements; none when it does not load.
    const std::vector<std::string>& Names(const std::string& path);
    // Takes the names of a file that was just read.
    void Remember(const SclFile& file);
    // How often a file was read here (for tests).
    int Reads() const { return reads_; }

private:
    struct Stamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        std::string crcText;
        std::vector<std::string> names;
    };
    static bool StampOf(const std::string& path, Stamp& stamp);
    const Entry& Store(const SclFile& file, const Stamp& stamp);

    std::map<std::string, Entry> entries_;
    int reads_ = 0;
};
