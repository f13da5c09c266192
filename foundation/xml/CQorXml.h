#pragma once
// Streaming XML writer (UTF-8, two-space indentation, LF line ends) and reader of embedded
// "File" elements. Failures never leave an operation: each shows its box and returns; the writer
// then keeps a sticky error (Ok() is false) and does not replace the target file on Close().
//
// Writing: Open(path, false); element operations in document order; Close() or the destructor
// closes every element still open and writes the file (atomically: the old file stays on failure).
// Reading: Open(path, true); ExtractFileElements(folder).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravken::Formats {

// One embedded file as the reader collects it.
struct _FILE_ELEMENT {
    std::string Type;
    std::string Name;
    std::string Encoding;
    std::string Text;
};

class CQorXml {
public:
    // Largest file packed by AddFileElement and largest file unpacked from an element.
    static constexpr std::size_t kMaxEmbeddedFileSize = std::size_t(256) << 20;
    // Closes the attribute lists of WriteStartElementAttributes / WriteEmptyElementAttributes.
    static constexpr const char* kListEnd = "XXX";

    CQorXml();
    // Ends and writes a document still open for writing (see Close).
    virtual ~CQorXml();
    CQorXml(const CQorXml&) = delete;
    CQorXml& operator=(const CQorXml&) = delete;

    // Stores the file name and opens it (OpenFile); on failure asks for another file.
    virtual bool Open(const std::string& fileName, bool forRead);
    // Opens the stored file name for reading or writing; a failure offers a save dialog for another
    // file (Cancel: box "Error: Opening XML File\n<name>", result false).
    virtual bool OpenFile(bool forRead);
    // Starts the output document with the XML declaration (no standalone).
    virtual bool OpenWriter();
    // Creates the reader (Expat) on the opened file.
    virtual bool OpenReader();

    // Closes every element still open, then writes the file when no write failed; true when it was
    // written. Reading: closes the file. Later calls do nothing and return the same result.
    bool Close();
    // Drops the document being written: nothing is written, now or on destruction, and an
    // existing file stays as it was. Close() then returns false.
    void Discard();
    // False after a failed Open, a failed write operation or a failed AddFileElement.
    bool Ok() const { return ok_; }
    // Text of the last failure ("" when none).
    const std::string& LastError() const { return lastError_; }
    const std::string& FileName() const { return fileName_; }
    // Indentation (two spaces a level, LF); on by default.
    void SetIndent(bool indent) { indent_ = indent; }

    // Receives the document's bytes in order besides the file, while it is written: in pieces of
    // at least blockSize, the last piece when Close() writes the file. After a failed write
    // operation or Discard() it receives nothing more.
    using OutputSink = std::function<void(std::string_view bytes)>;
    void SetOutputSink(OutputSink sink, std::size_t blockSize = std::size_t(64) << 10);

    // Opens an element and leaves it open.
    virtual void WriteStartElement(const std::string& name);
    // Opens an element with one attribute and leaves it open.
    void WriteStartElementWithAttribute(const std::string& name, const std::string& attribute,
                                        const std::string& value);
    // Opens the element of a list {name, attr, value, ..., "XXX"} and leaves it open; a null value
    // is an empty value.
    void WriteStartElementAttributes(const char* const* list);
    // The same for a list of texts; the end of the vector also ends the list.
    void WriteStartElementAttributes(const std::vector<std::string>& list);
    // The element of a list, closed at once in short form ("<name ... />").
    void WriteEmptyElementAttributes(const char* const* list);
    void WriteEmptyElementAttributes(const std::vector<std::string>& list);
    // A complete element with one attribute and a separate end tag.
    virtual void WriteAttributeElement(const std::string& name, const std::string& attribute,
                                       const std::string& value);
    // A complete element with the one attribute "value" and a separate end tag.
    virtual void WriteValueElement(const std::string& name, const std::string& value);
    // A complete element holding the text (escaped) and a separate end tag.
    virtual void WriteTextElement(const std::string& name, const std::string& text);
    // One attribute prefix:localName on the open start tag, declaring the namespace when needed;
    // prefix "xmlns" (or local name "xmlns" without prefix) writes a declaration.
    virtual void WriteNsAttribute(const std::string& prefix, const std::string& localName,
                                  const std::string& namespaceUri, const std::string& value);
    // Closes the innermost element with a separate end tag, also when it is empty.
    virtual void WriteFullEndElement();
    // Closes the innermost element, in short form when it has no content.
    virtual void WriteEndElement();
    // Writes the text (escaped) into the open element.
    virtual void WriteString(const std::string& text);

    // Packs the file as a "File" element (Type, Name = the source path, Encoding "BASE64_ZIP",
    // base64 of a one-entry ZIP); false (with a box) when it cannot be read or exceeds the cap.
    bool AddFileElement(const std::string& sourcePath);
    // The same with Name = storedName.
    bool AddFileElement(const std::string& sourcePath, const std::string& storedName);

    // Reads the document opened for reading to its end and unpacks every "File" element into
    // targetFolder; stops with a warning box at the first failing element. False on such a failure,
    // and (without a box) for a document that is not well-formed or has a DOCTYPE.
    bool ExtractFileElements(const std::string& targetFolder);
    // Unpacks one element as targetFolder/<bare file name of Name>, replacing an existing file
    // atomically; false when the name is refused, the folder cannot be created or the archive is
    // damaged (CRC, size cap).
    bool ExtractFileElement(_FILE_ELEMENT element, const std::string& targetFolder);
    // Reads the document opened for reading to its end and hands every "File" element to each,
    // which returns false to stop. Writes nothing and shows no box: false (reason in LastError())
    // for a document that is not well-formed or has a DOCTYPE, an element without its attributes,
    // or when each stopped.
    bool ReadFileElements(const std::function<bool(_FILE_ELEMENT&)>& each);

    // The bare file name that an element's Name gives; "" when it is refused.
    static std::string EmbeddedFileName(const std::string& name);
    // The bytes of the ZIP archive that an element's text carries.
    static std::string DecodeEmbeddedText(const std::string& text);

private:
    struct OpenElement;
    struct Reader;
    enum class Mode { Closed, Write, Read };

    bool OpenStream(bool forRead);
    // Feeds the whole file to the reader; false when it stopped or the document is refused.
    bool ParseToEnd();
    bool Writing() const { return mode_ == Mode::Write; }
    void Fail(const std::string& boxText, const std::string& reason, bool reasonInBox = true);
    // Runs a write step; a failure inside shows box (with the reason when reasonInBox).
    void Guarded(const char* box, bool reasonInBox, const std::function<void()>& body);
    void WriteAttributeList(const char* const* list, std::size_t count, bool empty);
    void WriteAttributeList(const std::vector<std::string>& list, bool empty);

    void StartTag(const std::string& name);
    void Attribute(const std::string& name, const std::string& value);
    void Text(const std::string& text);
    void EndTag(bool full);
    void CloseStartTag();
    void NewLine(std::size_t depth);
    // Hands the bytes not yet handed to the sink on, when there are at least minimum of them.
    void HandOn(std::size_t minimum);

    Mode mode_ = Mode::Closed;
    bool indent_ = true;
    bool ok_ = false;
    bool closed_ = false;
    bool rootWritten_ = false;
    bool startTagOpen_ = false;
    std::string fileName_;
    std::string lastError_;
    std::string out_;
    OutputSink sink_;
    std::size_t sinkBlock_ = 0;
    std::size_t handed_ = 0;  // bytes of out_ the sink has
    std::vector<OpenElement> open_;
    std::unique_ptr<Reader> reader_;
};

} // namespace Dravken::Formats
