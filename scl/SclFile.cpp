/*
 * Reads an SCL file into memory once, keeping its CRC, parsed document and IED names. It publishes
 * the file per thread through Sharing, so readers of the same path reuse the document. Sharing
 * scopes nest, and each one restores the file that was shared before it.
 */
#include "SclFile.h"

#include "CFileCrc32.h"

#include <cerrno>
#include <cstdio>

namespace {

// Being thread_local, a file shared on one thread is not visible to other threads.
thread_local const SclFile* g_shared = nullptr;

std::string ErrorText(const char* format, int code)
{
    char text[128];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(code));
    return text;
}

}  // namespace

std::string SclFile::Load(const std::string& path)
{
    // All state is reset first, so a failed load keeps no data from an earlier file.
    path_ = path;
    doc_.reset();
    parsed_ = false;
    crcText_.clear();
    iedNames_.clear();

    XmlBuffer buffer;
    bool opened = false;
    if (!buffer.ReadFile(path, &opened)) {
        // errno is captured before the formatting calls can change it.
        const int code = errno;
        return ErrorText(opened ? "Error setting input for reader, error is %08.8lx"
                                : "Error creating file reader, error is %08.8lx",
                         code);
    }
    // The CRC covers the raw bytes, even when they do not parse.
    crcText_ = CFileCrc32::Text(CFileCrc32::Of(buffer.View()));
    parsed_ = LoadSclBuffer(doc_, std::move(buffer));
    if (parsed_) {
        for (pugi::xml_node ied : doc_.child("SCL").children("IED")) {
            const std::string name = GetXmlAttribute(ied, "name");
            if (!name.empty())
                iedNames_.push_back(name);
        }
    }
    return std::string();
}

SclFile::Sharing::Sharing(const SclFile& file) : previous_(g_shared)
{
    g_shared = &file;
}

SclFile::Sharing::~Sharing()
{
    g_shared = previous_;
}

const SclFile* SclFile::Shared(const std::string& path)
{
    // A file that did not parse, or that has another path, is not offered.
    return g_shared && g_shared->parsed_ && g_shared->path_ == path ? g_shared : nullptr;
}
