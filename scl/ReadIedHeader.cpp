/*
 * Streams an SCL file through Expat to collect IED attribute values without building a document. A
 * HeaderState holding the output string and the parser is handed to two callbacks. OnStartElement
 * appends the attributes of each IED element, and OnDoctype flags a DOCTYPE and stops the parser.
 * The file is fed in 64 KiB chunks until end of file or a parse error, and a DOCTYPE empties the
 * header afterwards.
 */
#include "ReadIedHeader.h"

#include "SclXml.h"

#include <expat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct HeaderState {
    // Kept so the DOCTYPE callback can stop the parse from inside.
    XML_Parser parser = nullptr;
    std::string* header = nullptr;
    bool doctype = false;
};

std::string ErrorText(const char* format, unsigned long code)
{
    char text[128];
    std::snprintf(text, sizeof text, format, code);
    return text;
}

void XMLCALL OnStartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    if (std::strcmp(name, "IED") != 0)
        return;
    auto* state = static_cast<HeaderState*>(data);
    // The outer loop fixes the output order whatever order the attributes are written in. For
    // example, name="A" manufacturer="M" type="T" gives "T,A,M,ipaddress,".
    for (const char* wanted : {"type", "name", "desc", "manufacturer"}) {
        // Expat passes the attributes as a null-terminated array of name/value pairs, hence the
        // step of two.
        for (const XML_Char** attribute = attributes; attribute[0]; attribute += 2) {
            if (std::strcmp(attribute[0], wanted) != 0)
                continue;
            *state->header += attribute[1];
            *state->header += ",";
            if (std::strcmp(wanted, "manufacturer") == 0)
                *state->header += "ipaddress,";
            break;
        }
    }
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    auto* state = static_cast<HeaderState*>(data);
    state->doctype = true;
    // With XML_FALSE the stop is not resumable, so XML_Parse returns an error status and the read
    // loop ends.
    XML_StopParser(state->parser, XML_FALSE);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::string ReadIedHeader(std::string& header, const std::string& path)
{
    header.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return ErrorText("Error creating file reader, error is %08.8lx", static_cast<unsigned long>(errno));

    // No namespace processing: element names stay as written.
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return ErrorText("Error creating xml reader, error is %08.8lx", XML_ERROR_NO_MEMORY);

    HeaderState state;
    state.parser = parser.get();
    state.header = &header;
    XML_SetUserData(parser.get(), &state);
    XML_SetStartElementHandler(parser.get(), OnStartElement);
    XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    // Lets Expat decode declared encodings it does not know itself through ExpatUnknownEncoding.
    XML_SetUnknownEncodingHandler(parser.get(), ExpatUnknownEncoding, nullptr);

    char buffer[64 * 1024];
    for (;;) {
        size_t count = std::fread(buffer, 1, sizeof buffer, file.get());
        if (std::ferror(file.get())) {
            int code = errno;
            // A read error discards whatever was collected before it.
            header.clear();
            return ErrorText("Error setting input for reader, error is %08.8lx", static_cast<unsigned long>(code));
        }
        bool last = std::feof(file.get()) != 0;
        // Both a parse error and the final chunk end the loop. A parse error is not reported, and
        // the header keeps what was gathered so far.
        if (XML_Parse(parser.get(), buffer, static_cast<int>(count), last) != XML_STATUS_OK || last)
            break;
    }
    // Checked after the loop, because stopping the parser leaves the header as it was.
    if (state.doctype)
        header.clear();
    return std::string();
}
