/*
 * Turns a file or a byte string into a pugixml document. XmlBuffer owns a block taken from
 * pugixml's own allocator, which lets LoadXmlBuffer hand the block to load_buffer_inplace_own
 * without a copy; ReadFile fills such a block from a file. Before parsing, LoadXmlBuffer picks the
 * encoding: a declared Windows-1252 text is converted to UTF-8, text judged to be UTF-8 is checked
 * for invalid sequences, and anything else is left to pugixml's detection. ExpatUnknownEncoding
 * gives Expat the same Windows-1252 support.
 */
#include "XmlTextLoad.h"

#include "TextEncoding.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Text pugixml reads as UTF-8 without converting it: no UTF-16/32 form, no Latin-1 declaration.
bool ReadAsUtf8(std::string_view text)
{
    // A zero among the first two bytes or a UTF-16 byte order mark marks UTF-16 or UTF-32 text,
    // and a Latin-1 declaration is left to pugixml's encoding detection, so these cases skip the
    // UTF-8 check.
    if (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0' || StartsWith(text, "\xFE\xFF")
                             || StartsWith(text, "\xFF\xFE")))
        return false;
    const std::string encoding = DeclaredXmlEncoding(text);
    return strcasecmp(encoding.c_str(), "ISO-8859-1") != 0 && strcasecmp(encoding.c_str(), "latin1") != 0;
}

bool Fail(XmlLoadError* error, unsigned code, std::string reason)
{
    if (error) {
        error->code = code;
        error->reason = std::move(reason);
    }
    return false;
}

}  // namespace

XmlBuffer::~XmlBuffer()
{
    Reset();
}

XmlBuffer::XmlBuffer(XmlBuffer&& other) noexcept : data_(other.data_), size_(other.size_)
{
    other.data_ = nullptr;
    other.size_ = 0;
}

XmlBuffer& XmlBuffer::operator=(XmlBuffer&& other) noexcept
{
    if (this != &other) {
        Reset();
        data_ = other.data_;
        size_ = other.size_;
        other.data_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

void XmlBuffer::Reset()
{
    // The block comes from pugixml's allocation function, so it goes back through the matching
    // deallocation function.
    if (data_)
        pugi::get_memory_deallocation_function()(data_);
    data_ = nullptr;
    size_ = 0;
}

// The caller takes the block and must free it the same way or give it to pugixml; the buffer is
// empty afterwards.
char* XmlBuffer::Release()
{
    char* data = data_;
    data_ = nullptr;
    size_ = 0;
    return data;
}

bool XmlBuffer::Assign(std::string_view bytes)
{
    Reset();
    // An empty input still asks for one byte, so a null result can only mean out of memory.
    data_ = static_cast<char*>(pugi::get_memory_allocation_function()(bytes.size() ? bytes.size() : 1));
    if (!data_)
        return false;
    std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
    return true;
}

bool XmlBuffer::ReadFile(const std::string& path, bool* opened)
{
    Reset();
    if (opened)
        *opened = false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        // When fstat fails, info stays zeroed and errno is kept; a directory reports EISDIR
        // instead.
        const int code = S_ISDIR(info.st_mode) ? EISDIR : errno;
        close(fd);
        errno = code;
        return false;
    }
    if (opened)
        *opened = true;
    // The size is a hint: a file that grows or shrinks meanwhile is read to its end all the same.
    size_t capacity = info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 4096;
    auto allocate = pugi::get_memory_allocation_function();
    auto release = pugi::get_memory_deallocation_function();
    char* data = static_cast<char*>(allocate(capacity));
    size_t size = 0;
    bool ok = data != nullptr;
    // Because capacity is the size plus one, a 100-byte file fills 100 of 101 bytes, and the next
    // read returns 0 into the spare byte, so no doubling is needed. An empty or size-less file
    // starts at 4096 bytes.
    while (ok) {
        if (size == capacity) {
            char* larger = static_cast<char*>(allocate(capacity * 2));
            if (!larger) {
                ok = false;
                errno = ENOMEM;
                break;
            }
            std::memcpy(larger, data, size);
            release(data);
            data = larger;
            capacity *= 2;
        }
        const ssize_t count = read(fd, data + size, capacity - size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            ok = false;
        else if (count == 0)
            break;
        else
            size += static_cast<size_t>(count);
    }
    const int code = errno;
    close(fd);
    if (!ok) {
        if (data)
            release(data);
        errno = code;
        return false;
    }
    data_ = data;
    size_ = size;
    return true;
}

bool LoadXmlBuffer(pugi::xml_document& doc, XmlBuffer buffer, unsigned options, XmlLoadError* error)
{
    doc.reset();
    const std::string_view text = buffer.View();
    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (IsWindows1252Name(DeclaredXmlEncoding(text))) {
        XmlBuffer decoded;
        // pugixml has no Windows-1252 decoder, so the text is converted to UTF-8 and parsed as
        // such. Error offsets then count bytes of the converted text.
        if (!decoded.Assign(Windows1252ToUtf8(text)))
            return Fail(error, pugi::status_out_of_memory, "Out of memory");
        buffer = std::move(decoded);
        encoding = pugi::encoding_utf8;
    } else if (ReadAsUtf8(text)) {
        const size_t invalid = FindInvalidUtf8(text);
        if (invalid != std::string_view::npos)
            return Fail(error, kXmlInvalidUtf8, "Invalid UTF-8 text at offset " + std::to_string(invalid));
        encoding = pugi::encoding_utf8;
    }
    // The size is read before Release, which resets it to zero. From here the block belongs to the
    // document, whether parsing succeeds or not.
    const size_t size = buffer.Size();
    const pugi::xml_parse_result result = doc.load_buffer_inplace_own(buffer.Release(), size, options, encoding);
    if (result)
        return true;
    doc.reset();
    return Fail(error, static_cast<unsigned>(result.status),
                std::string(result.description()) + " at offset " + std::to_string(result.offset));
}

bool LoadXmlFile(pugi::xml_document& doc, const std::string& path, unsigned options, XmlLoadError* error)
{
    XmlBuffer buffer;
    bool opened = false;
    if (!buffer.ReadFile(path, &opened)) {
        doc.reset();
        return Fail(error, opened ? pugi::status_io_error : pugi::status_file_not_found,
                    opened ? "Error reading from file/stream" : "File was not found");
    }
    return LoadXmlBuffer(doc, std::move(buffer), options, error);
}

std::string DeclaredXmlEncoding(std::string_view text)
{
    // Only a declaration at the very first byte counts, so text behind a byte order mark or
    // whitespace reports no encoding.
    if (!StartsWith(text, "<?xml"))
        return std::string();
    const std::string_view declaration = text.substr(0, text.find("?>"));
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return std::string();
    // The 8 skips the word "encoding". Spaces may surround the equals sign, and the value ends at
    // the next quote of the same kind: encoding = 'cp1252' gives "cp1252".
    at = declaration.find_first_not_of(" \t\r\n", at + 8);
    if (at == std::string_view::npos || declaration[at] != '=')
        return std::string();
    at = declaration.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\''))
        return std::string();
    const size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos)
        return std::string();
    return std::string(declaration.substr(at + 1, end - at - 1));
}

bool IsWindows1252Name(const std::string& encoding)
{
    return strcasecmp(encoding.c_str(), "windows-1252") == 0 || strcasecmp(encoding.c_str(), "cp1252") == 0;
}

int XMLCALL ExpatUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    if (!IsWindows1252Name(name))
        return XML_STATUS_ERROR;
    // Windows-1252 has one byte per character, so the map alone describes it and no convert
    // function is needed.
    for (int byte = 0; byte < 256; ++byte)
        info->map[byte] = static_cast<int>(Windows1252CodePoint(static_cast<unsigned char>(byte)));
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}
