#pragma once
// How the bytes of an XML file reach a parser, the same for every reader: one sized read into a
// buffer pugixml parses in place, "windows-1252" decoded, and text that claims UTF-8 (or claims
// nothing) checked to be UTF-8.
#include <expat.h>
#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// Why a document did not load: pugixml's status or one of the codes below, and a readable reason.
struct XmlLoadError {
    unsigned code = 0;
    std::string reason;
};

constexpr unsigned kXmlInvalidUtf8 = 0x101;
constexpr unsigned kXmlUnreadableFile = 0x102;

// A buffer from pugixml's allocator, as load_buffer_inplace_own takes it.
class XmlBuffer {
public:
    XmlBuffer() = default;
    ~XmlBuffer();
    XmlBuffer(XmlBuffer&& other) noexcept;
    XmlBuffer& operator=(XmlBuffer&& other) noexcept;
    XmlBuffer(const XmlBuffer&) = delete;
    XmlBuffer& operator=(const XmlBuffer&) = delete;

    // Reads the whole file; false with errno kept when it cannot be opened (opened false) or read.
    bool ReadFile(const std::string& path, bool* opened = nullptr);
    bool Assign(std::string_view bytes);
    const char* Data() const { return data_; }
    size_t Size() const { return size_; }
    std::string_view View() const { return std::string_view(data_ ? data_ : "", size_); }
    // Hands the buffer over; this one is empty afterwards.
    char* Release();

private:
    void Reset();
    char* data_ = nullptr;
    size_t size_ = 0;
};

// Parses the buffer in place into doc (the buffer is used up). DOCTYPE handling is the caller's.
bool LoadXmlBuffer(pugi::xml_document& doc, XmlBuffer buffer, unsigned options, XmlLoadError* error);
// Reads and parses a file the same way.
bool LoadXmlFile(pugi::xml_document& doc, const std::string& path, unsigned options, XmlLoadError* error);

// The encoding named by the text's XML declaration; "" when there is none.
std::string DeclaredXmlEncoding(std::string_view text);
// True for "windows-1252" and "cp1252" in any case.
bool IsWindows1252Name(const std::string& encoding);
// Expat's unknown-encoding handler: fills info for windows-1252, refuses any other name.
int XMLCALL ExpatUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info);
