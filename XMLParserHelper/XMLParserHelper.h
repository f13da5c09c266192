#pragma once
// Base of readers that walk an XML file once with Expat (no document is built): derived classes
// override the start and end hooks, which get the path of element names down to the current one.
// Failures go to the standard error stream and make Parse return -1. Documents with a DOCTYPE are
// refused; external entities are never loaded.
#include "XMLPath.h"

#include <string>

struct XML_ParserStruct;

class XMLParserHelper {
public:
    // Documents nested deeper are refused: Parse returns -1 and no hook sees a deeper element.
    static constexpr std::size_t kMaxDepth = 256;

    XMLParserHelper() = default;
    virtual ~XMLParserHelper();
    XMLParserHelper(const XMLParserHelper&) = delete;
    XMLParserHelper& operator=(const XMLParserHelper&) = delete;

    // Segments of elements carrying this attribute become Name@attr="value".
    void SetNodeIdentifierAttr(const char* attributeName);
    // The value of the first attribute named name in a null-terminated name/value array, or null.
    static const char* FindAttribute(const char** attributes, const char* name);
    // Parses the whole file, calling the hooks; 0 on success (or a stop by AbortParse(true)), -1
    // on any failure.
    int Parse(const char* path);
    // From a hook: stops the running parse; Parse returns 0 when success is true, else -1.
    void AbortParse(bool success);

protected:
    // Called at every start tag with the path including the element and its attributes.
    virtual void OnStartElement(XMLPath path, const char** attributes);
    // Called at every end tag with the path including the element and the character data read
    // since the last start or end tag.
    virtual void OnEndElement(XMLPath path, std::string characterData);

private:
    static void StartHandler(void* data, const char* name, const char** attributes);
    static void EndHandler(void* data, const char* name);
    static void TextHandler(void* data, const char* text, int length);
    static void DoctypeHandler(void* data, const char* name, const char* systemId,
                               const char* publicId, int hasInternalSubset);

    XMLPath path_;
    std::string characterData_;
    std::string nodeIdentifierAttr_;
    XML_ParserStruct* parser_ = nullptr;
    bool abortFlag_ = false;
    bool doctypeRefused_ = false;
    bool tooDeep_ = false;
};
