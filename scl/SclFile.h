#pragma once
// An SCL file read from disk once: its CRC and its document, for every step of adding it to a
// project. While a SclFile::Sharing lives, readers asked for the same path use this document.
#include "SclXml.h"

#include <cstdint>
#include <string>
#include <vector>

class SclFile {
public:
    SclFile() = default;
    SclFile(const SclFile&) = delete;
    SclFile& operator=(const SclFile&) = delete;

    // Reads the file with one sized read and parses it. "" when the file was read (whether or not
    // it parsed), otherwise the reader's error text:
    //   "Error creating file reader, error is %08.8lx"      the file does not open (errno)
    //   "Error setting input for reader, error is %08.8lx"  reading it failed (errno)
    std::string Load(const std::string& path);

    const std::string& Path() const { return path_; }
    const pugi::xml_document& Document() const { return doc_; }
    // CRC-32 of the bytes read, as CFileCrc32 writes it.
    const std::string& CrcText() const { return crcText_; }
    // The names of the /SCL/IED elements that have one, in document order.
    const std::vector<std::string>& IedNames() const { return iedNames_; }
    // Parsed, its root is "SCL" and it names at least one IED.
    bool IsScl() const { return parsed_ && !iedNames_.empty(); }

    // Makes the document the answer for its path while the scope lives.
    class Sharing {
    public:
        explicit Sharing(const SclFile& file);
        ~Sharing();
        Sharing(const Sharing&) = delete;
        Sharing& operator=(const Sharing&) = delete;

    private:
        const SclFile* previous_;
    };
    // The shared, parsed file of this path; null when there is none.
    static const SclFile* Shared(const std::string& path);

private:
    std::string path_;
    pugi::xml_document doc_;
    bool parsed_ = false;
    std::string crcText_;
    std::vector<std::string> iedNames_;
};
