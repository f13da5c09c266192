/*
 * Drives one streaming Expat parse of a file and turns its callbacks into the OnStartElement and
 * OnEndElement hooks. The static handlers reach the object through Expat's user data, keep path_
 * in step with the open elements and collect the text between tags in characterData_. parser_ is
 * set only for the run of Parse, which lets AbortParse and the handlers stop it. abortFlag_,
 * doctypeRefused_ and tooDeep_ record why a stop happened, so Parse can choose its result and
 * message afterwards.
 */
#include "XMLParserHelper.h"

#include "XmlTextLoad.h"

#include <expat.h>

#include <cstdio>
#include <cstring>

XMLParserHelper::~XMLParserHelper()
{
    // parser_ is set only while Parse runs, so a parser is freed here only when the object is
    // destroyed during a parse.
    if (parser_)
        XML_ParserFree(parser_);
}

void XMLParserHelper::SetNodeIdentifierAttr(const char* attributeName)
{
    nodeIdentifierAttr_ = attributeName;
}

const char* XMLParserHelper::FindAttribute(const char** attributes, const char* name)
{
    // Expat passes attributes as name, value pairs ended by a null name, hence the step of two.
    for (const char** a = attributes; *a; a += 2)
        if (std::strcmp(a[0], name) == 0)
            return a[1];
    return nullptr;
}

void XMLParserHelper::OnStartElement(XMLPath, const char**)
{
}

void XMLParserHelper::OnEndElement(XMLPath, std::string)
{
}

void XMLParserHelper::StartHandler(void* data, const char* name, const char** attributes)
{
    auto* self = static_cast<XMLParserHelper*>(data);
    // Once the depth limit has tripped, later callbacks are ignored, so no hook sees an element
    // past it.
    if (self->tooDeep_)
        return;
    // With 256 elements already open, the 257th stops the parse; clearing abortFlag_ makes Parse
    // count the stop as a failure.
    if (self->path_.Size() >= kMaxDepth) {
        self->tooDeep_ = true;
        self->abortFlag_ = false;
        XML_StopParser(self->parser_, XML_FALSE);
        return;
    }
    // Clearing here means a parent's end hook gets only the text after its last child, e.g.
    // "after" for <Mixed>before<Child/>after</Mixed>.
    self->characterData_.clear();
    std::string segment = name;
    if (!self->nodeIdentifierAttr_.empty())
        if (const char* value = FindAttribute(attributes, self->nodeIdentifierAttr_.c_str()))
            segment += "@" + self->nodeIdentifierAttr_ + "=\"" + value + "\"";
    self->path_.Push(segment);
    self->OnStartElement(self->path_, attributes);
}

void XMLParserHelper::EndHandler(void* data, const char*)
{
    auto* self = static_cast<XMLParserHelper*>(data);
    if (self->tooDeep_)
        return;
    // The hook runs before Pop, so its path still ends with the closing element.
    self->OnEndElement(self->path_, self->characterData_);
    self->path_.Pop();
    self->characterData_.clear();
}

void XMLParserHelper::TextHandler(void* data, const char* text, int length)
{
    // Expat may deliver one run of text in several calls, for instance across the 511-byte reads
    // or around an entity, so the pieces are appended.
    static_cast<XMLParserHelper*>(data)->characterData_.append(text, static_cast<std::size_t>(length));
}

void XMLParserHelper::DoctypeHandler(void* data, const char*, const char*, const char*, int)
{
    auto* self = static_cast<XMLParserHelper*>(data);
    // Any DOCTYPE stops the parse before its declarations are used.
    self->doctypeRefused_ = true;
    self->abortFlag_ = false;
    XML_StopParser(self->parser_, XML_FALSE);
}

int XMLParserHelper::Parse(const char* path)
{
    // A hook that calls Parse again finds parser_ set and is refused.
    if (parser_) {
        std::fputs("Already parsing!\n", stderr);
        return -1;
    }
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        std::fputs("Couldn't allocate memory for parser\n", stderr);
        return -1;
    }
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, StartHandler, EndHandler);
    XML_SetCharacterDataHandler(parser, TextHandler);
    XML_SetStartDoctypeDeclHandler(parser, DoctypeHandler);
    XML_SetUnknownEncodingHandler(parser, ExpatUnknownEncoding, nullptr);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    FILE* file = std::fopen(path, "r");
    if (!file) {
        std::fputs("Open error\n", stderr);
        XML_ParserFree(parser);
        return -1;
    }
    parser_ = parser;
    abortFlag_ = false;
    doctypeRefused_ = false;
    tooDeep_ = false;
    path_.Clear();
    characterData_.clear();

    int result = 0;
    bool parsed = true;
    char line[512];
    for (;;) {
        // Reads at most 511 bytes; a shorter read marks the last chunk, so a file whose size is a
        // multiple of 511 ends with an empty final call.
        std::size_t n = std::fread(line, 1, sizeof line - 1, file);
        if (n < sizeof line - 1 && std::ferror(file)) {
            std::fputs("Read error\n", stderr);
            result = -1;
            break;
        }
        bool final = n < sizeof line - 1;
        if (XML_Parse(parser, line, static_cast<int>(n), final ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK) {
            parsed = false;
            break;
        }
        if (final)
            break;
    }
    if (result == 0) {
        if (parsed) {
            std::fputs("\n", stdout);
        } else if (XML_GetErrorCode(parser) == XML_ERROR_ABORTED && abortFlag_) {
            std::fputs("\n", stdout);
        } else {
            const char* reason = doctypeRefused_ ? "document type declaration not allowed"
                                 : tooDeep_      ? "elements nested too deeply"
                                                 : XML_ErrorString(XML_GetErrorCode(parser));
            std::fprintf(stderr, "Parse error at line %lu:\n%s\n",
                         static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)), reason);
            result = -1;
        }
    }
    std::fclose(file);
    // Cleared before freeing, so a later AbortParse does nothing and a new Parse is allowed.
    parser_ = nullptr;
    XML_ParserFree(parser);
    return result;
}

void XMLParserHelper::AbortParse(bool success)
{
    if (!parser_)
        return;
    abortFlag_ = success;
    // If Expat refuses the stop, the flag is cleared so the refused request cannot make Parse
    // report success.
    if (XML_StopParser(parser_, XML_FALSE) != XML_STATUS_OK) {
        std::fprintf(stderr, "AbortParse error at line %lu:\n%s\n",
                     static_cast<unsigned long>(XML_GetCurrentLineNumber(parser_)),
                     XML_ErrorString(XML_GetErrorCode(parser_)));
        abortFlag_ = false;
    }
}
