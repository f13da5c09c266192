#pragma once
// Text of an SCL file in the CID layout: one element per line, one tab per nesting level, CR LF
// line ends. Attribute values and texts are escaped.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class CidLineWriter {
public:
    using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

    // The declaration and the empty line after it.
    CidLineWriter();

    // A start tag left open; the following lines are indented one more level.
    void Open(const char* name, Attributes attributes = {});
    // The start tag of the root over three lines: the namespace, then the other attributes and
    // the closing bracket each on its own line indented by two tabs.
    void OpenRoot(const char* name, const std::string& xmlns, Attributes attributes);
    // Closes the innermost open element.
    void Close();
    // An element without content, in the short form.
    void Empty(const char* name, Attributes attributes = {});
    // An element holding one text.
    void Text(const char* name, Attributes attributes, const std::string& text);

    // The document so far (every element closed when Close was called for each Open).
    const std::string& Result() const { return text_; }

    static std::string Escape(const std::string& value, bool attribute);

private:
    void StartLine();
    void StartTag(const char* name, Attributes attributes);
    void AppendAttribute(const char* name, const std::string& value);

    std::string text_;
    std::vector<std::string> open_;
};
