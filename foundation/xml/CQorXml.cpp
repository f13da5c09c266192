/*
 * Writes XML documents into a string buffer and reads them with expat. Whole files are embedded as
 * "File" elements holding a ZIP archive in base64. In write mode, each Write method runs through
 * Guarded. Guarded turns a CQorXmlException from StartTag, Attribute, Text or EndTag into ok_
 * false plus a message, then may hand finished output to a sink. Close ends all open elements and
 * writes out_ to fileName_. In read mode, Open creates a Reader holding the FILE and the expat
 * parser. ExtractFileElements or ReadFileElements then run ParseToEnd, whose callbacks collect
 * each File element and either unpack it into a folder or pass it to a callback.
 */
#include "CQorXml.h"

#include "TextEncoding.h"

#include "CMemoryZip.h"
#include "CQorXmlException.h"
#include "FileHelpers.h"
#include "Paths.h"
#include "UiServices.h"

extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}
#include <expat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Dravken::Formats {

namespace {

// This warning is shown when extraction fails during ExtractFileElements. During ReadFileElements
// it is stored in lastError_ instead.
const char kExtractWarning[] = "Error: Extracting file. Please try to upload again.";
// Chunk size for both base64 coders; the coder state carries partial groups from one chunk to the
// next.
const std::size_t kCodePiece = 2048;
// The base64 text of the largest archive, with its line feeds and some slack.
const std::size_t kMaxEmbeddedText = CQorXml::kMaxEmbeddedFileSize / 2 * 3 + (1 << 20);

// Length of the valid UTF-8 sequence at text[i], 0 when the bytes there are none.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i)
{
    // Past the end this yields 0, which no continuation check accepts, so a truncated sequence
    // gives length 0.
    auto at = [&](std::size_t k) -> unsigned {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    // The default range is 80 to BF. The narrower ranges below exclude overlong forms, surrogates
    // and code points above U+10FFFF. For example, "C3 A9" gives 2, but "E0 80 80" gives 0 because
    // E0 needs a second byte of A0 or more.
    auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        unsigned b = at(k);
        return b >= lo && b <= hi;
    };
    unsigned b = at(0);
    // C0 and C1 are excluded because they could only start overlong two-byte forms.
    if (b >= 0xC2 && b <= 0xDF)
        return cont(1) ? 2 : 0;
    if (b == 0xE0)
        return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
        return cont(1) && cont(2) ? 3 : 0;
    if (b == 0xED)
        return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (b == 0xF0)
        return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3)
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (b == 0xF4)
        return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

// Escapes a text for content or an attribute value. Valid UTF-8 passes; any other byte is taken
// as Windows-1252. Control characters that XML cannot hold are a failure.
std::string Escape(const std::string& text, bool attribute)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // Quotes only need escaping inside attribute values, which Attribute always delimits
            // with double quotes.
            case '"': out += attribute ? "&quot;" : "\""; break;
            // A carriage return is always written as a reference, because a parser would turn a
            // literal one into a line feed.
            case '\r': out += "&#xD;"; break;
            // In attributes, line feeds and tabs are written as references because parsers turn
            // literal ones into spaces. In content they stay literal.
            case '\n': out += attribute ? "&#xA;" : "\n"; break;
            case '\t': out += attribute ? "&#x9;" : "\t"; break;
            default:
                // Other bytes below 0x20, and 0x7F, throw; the Write methods catch this through
                // Guarded and mark the document failed.
                if (c < 0x20 || c == 0x7F)
                    throw CQorXmlException(Format("Invalid character 0x%02X in the text.", c));
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        std::size_t n = Utf8SequenceLength(text, i);
        // The sequences EF BF BE and EF BF BF encode U+FFFE and U+FFFF.
        if (n == 3 && c == 0xEF && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            static_cast<unsigned char>(text[i + 2]) >= 0xBE)
            throw CQorXmlException("Invalid character U+FFFE/U+FFFF in the text.");
        if (n > 0) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // A byte that does not start valid UTF-8 is converted by Windows1252CodePoint and appended
        // as UTF-8. If IsUnassignedWindows1252 reports it, U+FFFD is appended instead. Either way
        // one byte is consumed, so a lone high byte is never copied raw.
        AppendUtf8(out, IsUnassignedWindows1252(c) ? 0xFFFD : Windows1252CodePoint(c));
        ++i;
    }
    return out;
}

// An element or attribute name: letters, digits, "_", ":", "-", "." and non-ASCII letters,
// not beginning with a digit, "-" or ".".
void CheckName(const std::string& name)
{
    // An empty name fails without entering the loop.
    bool ok = !name.empty();
    for (std::size_t i = 0; ok && i < name.size();) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // Any valid multibyte UTF-8 sequence is accepted, even as the first character; an invalid
        // one ends the loop with ok false.
        if (c >= 0x80) {
            std::size_t n = Utf8SequenceLength(name, i);
            ok = n > 0;
            i += n;
            continue;
        }
        bool letter = std::isalpha(c) || c == '_' || c == ':';
        bool other = std::isdigit(c) || c == '-' || c == '.';
        // The first character must be a letter, "_" or ":". For example, "2x" and "-a" are
        // refused, and "a-2" passes.
        ok = i == 0 ? letter : (letter || other);
        ++i;
    }
    if (!ok)
        throw CQorXmlException("Invalid XML name '" + name + "'.");
}

// Filter and default extension of the dialog that offers another file for fileName.
void DialogFilterFor(const std::string& fileName, FileDialogRequest& request)
{
    std::string name = GetFileNameFromPath(fileName);
    std::size_t dot = name.rfind('.');
    // A leading dot, as in ".cfg", counts as no extension.
    std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot + 1);
    const std::string all = "All Files (*.*)|*.*";
    if (ext.empty()) {
        request.filter = all;
        return;
    }
    std::string lower;
    // The lowercase copy is only for matching; the filter keeps the extension in its original
    // case.
    for (char c : ext)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string label;
    if (lower == "prx" || lower == "prj")
        label = "Project Files";
    else if (lower == "cfg")
        label = "Configuration Files";
    else if (lower == "xml")
        label = "XML Files";
    else {
        // Unknown extensions get an uppercase label. For example, "dat" gives "DAT Files
        // (*.dat)|*.dat|All Files (*.*)|*.*".
        for (char c : ext)
            label += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        label += " Files";
    }
    request.filter = label + " (*." + ext + ")|*." + ext + "|" + all;
    // A default extension is set only when the name has one.
    request.defaultExtension = ext;
}

// True when a new file can be created at path (tried with a unique file beside it).
bool CanCreate(const std::string& path)
{
    std::error_code ec;
    // An existing directory cannot be replaced by a file.
    if (fs::is_directory(path, ec))
        return false;
    // An existing file must be writable by this process.
    if (fs::exists(path, ec) && access(path.c_str(), W_OK) != 0)
        return false;
    fs::path target(path);
    // A bare file name is probed in the current directory.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string probe = dir + "/.qorxml-XXXXXX";
    // mkstemp replaces the XXXXXX in place, which needs the writable buffer of probe. Creating and
    // removing a real file shows that the folder accepts new files.
    int fd = mkstemp(probe.data());
    if (fd < 0)
        return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

// The bare file name of an embedded file's Name; "" when Name holds a ".." segment or its last
// segment is no safe file name.
std::string BareEmbeddedName(const std::string& name)
{
    std::size_t start = 0;
    std::string segment;
    // The loop runs up to i == size so the last segment is taken too; both "\" and "/" separate
    // segments. For example, "a\b/c.txt" yields "c.txt", while "a/../b" yields "" even though "b"
    // alone would pass.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            segment = name.substr(start, i - start);
            if (segment == "..")
                return std::string();
            start = i + 1;
        }
    }
    // An empty last segment, as in "dir/", is handed to IsSafeFileName as it is.
    return IsSafeFileName(segment) ? segment : std::string();
}

std::string DecodeBase64(const std::string& text)
{
    std::string bytes;
    // Reserves three bytes per four characters, plus slack for a partial group.
    bytes.reserve(text.size() / 4 * 3 + 3);
    base64_decodestate state;
    base64_init_decodestate(&state);
    char buffer[kCodePiece];
    for (std::size_t done = 0; done < text.size(); done += kCodePiece) {
        int n = static_cast<int>(std::min(kCodePiece, text.size() - done));
        int out = base64_decode_block(text.data() + done, n, buffer, &state);
        bytes.append(buffer, static_cast<std::size_t>(out));
    }
    return bytes;
}

} // namespace

// One entry for each element still open in the writer, innermost last.
struct CQorXml::OpenElement {
    std::string name;
    // Set when a child start tag is written, so that EndTag puts the end tag on its own line.
    bool hasChildren = false;
    // Set by non-empty text; it suppresses indentation so that added whitespace does not change
    // mixed content.
    bool hasText = false;
    // Names already written on this element, so duplicates can be refused.
    std::vector<std::string> attributes;
    // Namespace prefixes declared on this element: prefix, URI.
    std::vector<std::pair<std::string, std::string>> namespaces;
};

// State of one read pass. reader_ owns it, and its destructor frees the parser and closes the
// file.
struct CQorXml::Reader {
    CQorXml* owner = nullptr;
    FILE* file = nullptr;
    XML_Parser parser = nullptr;
    // The folder that ExtractFileElement unpacks into when no callback is set.
    std::string target;
    // Set by ReadFileElements: takes each element in place of unpacking it.
    std::function<bool(_FILE_ELEMENT&)> each;
    // True from a File start tag until the next tag of any kind, while its text builds up in
    // pending.
    bool collecting = false;
    // Set by Stop and OnDoctype, so ParseToEnd fails and keeps the message already stored.
    bool failed = false;
    _FILE_ELEMENT pending;

    ~Reader()
    {
        if (parser)
            XML_ParserFree(parser);
        if (file)
            std::fclose(file);
    }

    void Stop(const char* warning)
    {
        // While a callback runs, the warning only goes to lastError_; otherwise it is shown in a
        // message box. A null warning, used when the callback declines, just stops parsing.
        if (warning && each)
            owner->lastError_ = warning;
        else if (warning)
            ShowMessage(warning, MsgButtons::Ok, MsgIcon::Warning);
        failed = true;
        // A non-resumable stop makes the running XML_Parse return an error, which ParseToEnd reads
        // as a failure through failed.
        XML_StopParser(parser, XML_FALSE);
    }

    // The text of a "File" element ends at the next tag.
    void FinishPending()
    {
        if (!collecting)
            return;
        collecting = false;
        // pending is moved out and reset before use, so the next File element starts with empty
        // fields.
        _FILE_ELEMENT element = std::move(pending);
        pending = _FILE_ELEMENT();
        if (each) {
            if (!each(element))
                Stop(nullptr);
        } else if (!owner->ExtractFileElement(std::move(element), target)) {
            Stop(kExtractWarning);
        }
    }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        auto* self = static_cast<Reader*>(data);
        // Any start tag ends a pending File's text. A File with child elements therefore keeps
        // only the text before its first child.
        self->FinishPending();
        // After a failure, further elements are ignored. Only elements named exactly "File" are
        // collected, at any depth.
        if (self->failed || std::strcmp(name, "File") != 0)
            return;
        // Maps each required attribute to the _FILE_ELEMENT member it fills and to the warning
        // shown when it is missing.
        struct Wanted {
            const char* name;
            std::string _FILE_ELEMENT::*field;
            const char* missing;
        };
        const Wanted wanted[] = {
            {"Type", &_FILE_ELEMENT::Type,
             "Error: Extracting file - Get Attribute Type. Please try to upload again."},
            {"Name", &_FILE_ELEMENT::Name,
             "Error: Extracting file - Get Attribute Name. Please try to upload again."},
            {"Encoding", &_FILE_ELEMENT::Encoding,
             "Error: Extracting file - Get Attribute Encoding. Please try to upload again."},
        };
        for (const Wanted& w : wanted) {
            const XML_Char* value = nullptr;
            // expat passes attributes as name, value pairs ending with a null name.
            for (const XML_Char** a = attributes; *a; a += 2)
                if (std::strcmp(a[0], w.name) == 0) {
                    value = a[1];
                    break;
                }
            if (!value) {
                // The first missing attribute stops the whole parse, and collecting stays false,
                // so pending is never handed on.
                self->Stop(w.missing);
                return;
            }
            self->pending.*w.field = value;
        }
        self->collecting = true;
    }

    static void XMLCALL OnEnd(void* data, const XML_Char*)
    {
        // Any end tag ends collection; for a File with no children that is its own end tag.
        static_cast<Reader*>(data)->FinishPending();
    }

    static void XMLCALL OnText(void* data, const XML_Char* text, int length)
    {
        auto* self = static_cast<Reader*>(data);
        // expat may split one text run across several calls, so the pieces are appended.
        if (!self->collecting)
            return;
        if (self->pending.Text.size() + static_cast<std::size_t>(length) > kMaxEmbeddedText) {
            // collecting is cleared first, so the oversized text is never handed to extraction or
            // the callback.
            self->collecting = false;
            self->Stop(kExtractWarning);
            return;
        }
        self->pending.Text.append(text, static_cast<std::size_t>(length));
    }

    static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        auto* self = static_cast<Reader*>(data);
        // Any document type declaration rejects the whole document, so no entity declared there is
        // ever used. This always goes to lastError_ and shows no message.
        self->owner->lastError_ = "The document has a document type declaration.";
        self->failed = true;
        XML_StopParser(self->parser, XML_FALSE);
    }
};

CQorXml::CQorXml() = default;

CQorXml::~CQorXml()
{
    // A writer still open when destroyed is closed, and its document is written out if nothing
    // failed.
    Close();
}

bool CQorXml::Open(const std::string& fileName, bool forRead)
{
    // Closing first writes out a pending written document.
    if (mode_ != Mode::Closed)
        Close();
    fileName_ = fileName;
    return OpenFile(forRead);
}

bool CQorXml::OpenStream(bool forRead)
{
    // An empty name fails here, which sends OpenFile to the dialog.
    if (fileName_.empty())
        return false;
    if (forRead) {
        std::error_code ec;
        if (fs::is_directory(fileName_, ec))
            return false;
        FILE* file = std::fopen(fileName_.c_str(), "rb");
        if (!file)
            return false;
        reader_ = std::make_unique<Reader>();
        reader_->owner = this;
        reader_->file = file;
        return true;
    }
    // For writing nothing is opened yet; only the chance to create the file is checked, and Close
    // writes it later.
    return CanCreate(fileName_);
}

bool CQorXml::OpenFile(bool forRead)
{
    // The state is reset first, so a failed open leaves the object closed.
    mode_ = Mode::Closed;
    ok_ = false;
    closed_ = false;
    reader_.reset();
    // Each failed attempt offers a file dialog, and the loop tries again with the chosen name
    // until it opens or the user cancels.
    for (;;) {
        if (OpenStream(forRead))
            return forRead ? OpenReader() : OpenWriter();
        FileDialogRequest request;
        request.save = true;
        request.initialFolder = fs::path(fileName_).parent_path().string();
        request.initialName = fs::path(fileName_).filename().string();
        // An overwrite prompt is only wanted when the file will be written.
        request.overwritePrompt = !forRead;
        DialogFilterFor(fileName_, request);
        std::vector<std::string> chosen;
        if (!Ui().FileDialog(request, chosen) || chosen.empty()) {
            lastError_ = Format("Error: Opening XML File\n%s", fileName_.c_str());
            ShowMessage(lastError_);
            return false;
        }
        fileName_ = chosen.front();
    }
}

bool CQorXml::OpenWriter()
{
    // The declaration starts the buffer, and handed_ is set to 0 so a sink also receives it.
    out_ = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    handed_ = 0;
    open_.clear();
    rootWritten_ = false;
    startTagOpen_ = false;
    lastError_.clear();
    mode_ = Mode::Write;
    ok_ = true;
    return true;
}

bool CQorXml::OpenReader()
{
    if (!reader_)
        return false;
    // A null encoding lets expat take the encoding from the document itself.
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        lastError_ = "Error: CreateReader - XML";
        ShowMessage(lastError_);
        reader_.reset();
        return false;
    }
    reader_->parser = parser;
    XML_SetUserData(parser, reader_.get());
    XML_SetElementHandler(parser, Reader::OnStart, Reader::OnEnd);
    XML_SetCharacterDataHandler(parser, Reader::OnText);
    XML_SetStartDoctypeDeclHandler(parser, Reader::OnDoctype);
    // Parameter entities are never parsed.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    lastError_.clear();
    mode_ = Mode::Read;
    ok_ = true;
    return true;
}

bool CQorXml::Close()
{
    // A second Close returns the earlier result without writing again.
    if (closed_ || mode_ == Mode::Closed)
        return ok_;
    closed_ = true;
    if (mode_ == Mode::Read) {
        reader_.reset();
        mode_ = Mode::Closed;
        return ok_;
    }
    // Open elements are ended with WriteEndElement, so one without content becomes "<x />".
    while (!open_.empty())
        WriteEndElement();
    // A minimum of 1 passes any remaining bytes to the sink.
    HandOn(1);
    mode_ = Mode::Closed;
    // The file is written only when every write succeeded, whether or not a sink received the
    // output.
    if (ok_ && !WriteFileAtomically(fileName_, out_))
        ok_ = false;
    if (!ok_) {
        ShowMessage(Format("Error: Writing XML File\n%s", fileName_.c_str()));
        if (lastError_.empty())
            lastError_ = "The file could not be written.";
    }
    out_.clear();
    out_.shrink_to_fit();
    return ok_;
}

void CQorXml::Discard()
{
    if (mode_ != Mode::Write || closed_)
        return;
    // Setting closed_ and ok_ false means a later Close writes nothing and returns false.
    closed_ = true;
    mode_ = Mode::Closed;
    ok_ = false;
    open_.clear();
    out_.clear();
    out_.shrink_to_fit();
}

void CQorXml::SetOutputSink(OutputSink sink, std::size_t blockSize)
{
    sink_ = std::move(sink);
    // A block size of 0 is raised to 1.
    sinkBlock_ = std::max<std::size_t>(blockSize, 1);
}

void CQorXml::HandOn(std::size_t minimum)
{
    // The tail is handed on only once at least minimum bytes are waiting. For example, with a
    // block of 4096 and 3000 bytes waiting, nothing happens until a later write reaches 4096. out_
    // keeps every byte anyway, because Close writes it whole.
    if (!sink_ || !ok_ || !Writing() || out_.size() - handed_ < minimum)
        return;
    sink_(std::string_view(out_).substr(handed_));
    handed_ = out_.size();
}

void CQorXml::Fail(const std::string& boxText, const std::string& reason, bool reasonInBox)
{
    ok_ = false;
    // lastError_ always holds both texts; reasonInBox only decides what the message box shows.
    lastError_ = reason.empty() ? boxText : boxText + "\n" + reason;
    ShowMessage(reasonInBox ? lastError_ : boxText);
}

void CQorXml::NewLine(std::size_t depth)
{
    if (!indent_)
        return;
    // Each level of depth indents by two spaces.
    out_ += '\n';
    out_.append(depth * 2, ' ');
}

void CQorXml::CloseStartTag()
{
    if (startTagOpen_) {
        out_ += '>';
        startTagOpen_ = false;
    }
}

void CQorXml::StartTag(const std::string& name)
{
    // The name is checked before any output, so a bad name leaves out_ unchanged.
    CheckName(name);
    // Only one root element is allowed.
    if (open_.empty() && rootWritten_)
        throw CQorXmlException("The document already has a root element.");
    CloseStartTag();
    // No line break is added inside an element that already has text.
    if (open_.empty() || !open_.back().hasText)
        NewLine(open_.size());
    if (!open_.empty())
        open_.back().hasChildren = true;
    out_ += '<';
    out_ += name;
    open_.emplace_back();
    open_.back().name = name;
    rootWritten_ = true;
    // The ">" is held back so that attributes can follow and EndTag can still write "/>".
    startTagOpen_ = true;
}

void CQorXml::Attribute(const std::string& name, const std::string& value)
{
    if (!startTagOpen_)
        throw CQorXmlException("No start tag is open for the attribute '" + name + "'.");
    CheckName(name);
    std::vector<std::string>& names = open_.back().attributes;
    for (const std::string& n : names)
        if (n == name)
            throw CQorXmlException("The attribute '" + name + "' is already written.");
    // Escaping comes before any output, so a throwing value leaves no half-written attribute.
    std::string escaped = Escape(value, true);
    names.push_back(name);
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += escaped;
    out_ += '"';
}

void CQorXml::Text(const std::string& text)
{
    if (open_.empty())
        throw CQorXmlException("No element is open for the text.");
    std::string escaped = Escape(text, false);
    CloseStartTag();
    out_ += escaped;
    // Empty text still closes the start tag, so a later EndTag(false) writes a full end tag.
    if (!text.empty())
        open_.back().hasText = true;
}

void CQorXml::EndTag(bool full)
{
    if (open_.empty())
        throw CQorXmlException("No element is open.");
    OpenElement& element = open_.back();
    // An element with nothing after its start tag becomes self-closing, unless full is asked for.
    if (startTagOpen_ && !full) {
        out_ += " />";
        startTagOpen_ = false;
    } else {
        CloseStartTag();
        // The end tag gets its own line only for an element with children and no text.
        if (element.hasChildren && !element.hasText)
            NewLine(open_.size() - 1);
        out_ += "</";
        out_ += element.name;
        out_ += '>';
    }
    open_.pop_back();
}

void CQorXml::Guarded(const char* box, bool reasonInBox, const std::function<void()>& body)
{
    if (!Writing())
        return;
    // Output appended before a throw stays in out_. For example, if Attribute throws after
    // StartTag, the start tag stays open, and ok_ is false.
    try {
        body();
    } catch (const CQorXmlException& e) {
        Fail(box, e.what(), reasonInBox);
    }
    // Once ok_ is false, HandOn hands nothing more to the sink.
    HandOn(sinkBlock_);
}

void CQorXml::WriteStartElement(const std::string& name)
{
    Guarded("Error writing start tag.", false, [&] { StartTag(name); });
}

void CQorXml::WriteStartElementWithAttribute(const std::string& name, const std::string& attribute,
                                             const std::string& value)
{
    Guarded("Error writing start tag with attribute.", true, [&] {
        StartTag(name);
        Attribute(attribute, value);
    });
}

void CQorXml::WriteAttributeList(const char* const* list, std::size_t count, bool empty)
{
    Guarded("Error writing multi-no-end-element tag.", false, [&] {
        // The list holds the element name, then name and value pairs, ending with kListEnd or at
        // count.
        if (!list || count == 0 || !list[0])
            throw CQorXmlException("The attribute list names no element.");
        StartTag(list[0]);
        for (std::size_t i = 1; i < count; i += 2) {
            if (!list[i])
                throw CQorXmlException("The attribute list holds a null name.");
            if (std::strcmp(list[i], kListEnd) == 0)
                break;
            // A trailing name without a value gets an empty value.
            const char* value = i + 1 < count ? list[i + 1] : nullptr;
            Attribute(list[i], value ? value : "");
        }
        if (empty)
            EndTag(false);
    });
}

void CQorXml::WriteAttributeList(const std::vector<std::string>& list, bool empty)
{
    // The pointers refer into the strings of list, which stay alive for the whole call.
    std::vector<const char*> pointers;
    for (const std::string& s : list)
        pointers.push_back(s.c_str());
    WriteAttributeList(pointers.data(), pointers.size(), empty);
}

void CQorXml::WriteStartElementAttributes(const char* const* list)
{
    // With an unlimited count, only kListEnd ends the list.
    WriteAttributeList(list, static_cast<std::size_t>(-1), false);
}

void CQorXml::WriteEmptyElementAttributes(const char* const* list)
{
    WriteAttributeList(list, static_cast<std::size_t>(-1), true);
}

void CQorXml::WriteStartElementAttributes(const std::vector<std::string>& list)
{
    WriteAttributeList(list, false);
}

void CQorXml::WriteEmptyElementAttributes(const std::vector<std::string>& list)
{
    WriteAttributeList(list, true);
}

void CQorXml::WriteAttributeElement(const std::string& name, const std::string& attribute,
                                    const std::string& value)
{
    Guarded("Error writing element with attribute.", true, [&] {
        StartTag(name);
        Attribute(attribute, value);
        EndTag(true);
    });
}

void CQorXml::WriteValueElement(const std::string& name, const std::string& value)
{
    Guarded("Error writing value element.", true, [&] {
        StartTag(name);
        Attribute("value", value);
        EndTag(true);
    });
}

void CQorXml::WriteTextElement(const std::string& name, const std::string& text)
{
    Guarded("Error writing text element.", true, [&] {
        StartTag(name);
        Text(text);
        EndTag(true);
    });
}

void CQorXml::WriteNsAttribute(const std::string& prefix, const std::string& localName,
                               const std::string& namespaceUri, const std::string& value)
{
    Guarded("Error writing Attribute with Namespace.", false, [&] {
        // A declaration of the default namespace is written as a plain "xmlns" attribute.
        if (prefix.empty() && localName == "xmlns") {
            Attribute("xmlns", value);
            return;
        }
        if (prefix == "xmlns") {
            // A prefix declaration is recorded on the current element, so nested attributes can
            // reuse it.
            Attribute("xmlns:" + localName, value);
            open_.back().namespaces.emplace_back(localName, value);
            return;
        }
        Attribute(prefix.empty() ? localName : prefix + ":" + localName, value);
        // Without a prefix or a URI, nothing more than the attribute is written.
        if (prefix.empty() || namespaceUri.empty())
            return;
        // The search runs from the innermost element outward. For example, with "p" bound to URI A
        // on an ancestor, a "p" attribute in A adds nothing. One in URI B throws after the
        // attribute itself was written.
        for (auto e = open_.rbegin(); e != open_.rend(); ++e)
            for (const auto& ns : e->namespaces)
                if (ns.first == prefix) {
                    if (ns.second != namespaceUri)
                        throw CQorXmlException("The prefix '" + prefix +
                                               "' is bound to another namespace.");
                    return;
                }
        // A prefix not yet bound is declared on the current element.
        Attribute("xmlns:" + prefix, namespaceUri);
        open_.back().namespaces.emplace_back(prefix, namespaceUri);
    });
}

void CQorXml::WriteFullEndElement()
{
    Guarded("Error writing full end tag.", true, [&] { EndTag(true); });
}

void CQorXml::WriteEndElement()
{
    Guarded("Error writing end tag.", true, [&] { EndTag(false); });
}

void CQorXml::WriteString(const std::string& text)
{
    Guarded("Error writing string.", true, [&] { Text(text); });
}

bool CQorXml::AddFileElement(const std::string& sourcePath)
{
    // The source path is also stored as the element's Name.
    return AddFileElement(sourcePath, sourcePath);
}

bool CQorXml::AddFileElement(const std::string& sourcePath, const std::string& storedName)
{
    if (!Writing())
        return false;
    const std::string box = Format("Error: Adding file '%s' to the XML file.", sourcePath.c_str());
    std::error_code ec;
    auto size = fs::file_size(sourcePath, ec);
    // Size and type are checked before reading, so a directory or an oversized file is refused
    // without loading it.
    if (ec || !fs::is_regular_file(sourcePath, ec)) {
        Fail(box, "The file cannot be read.");
        return false;
    }
    if (size > kMaxEmbeddedFileSize) {
        Fail(box, "The file is larger than 256 MiB.");
        return false;
    }
    std::string bytes;
    std::string archive;
    if (!ReadWholeFile(sourcePath, bytes)) {
        Fail(box, "The file cannot be read.");
        return false;
    }
    // The entry is always named "testFile"; UnpackFirstEntry takes the first entry whatever its
    // name.
    if (!CMemoryZip::PackSingleEntry("testFile", bytes, archive)) {
        Fail(box, "The archive cannot be built.");
        return false;
    }
    // The raw bytes are freed before the base64 text is built.
    bytes.clear();
    bytes.shrink_to_fit();

    std::size_t dot = sourcePath.find('.');
    // Type is everything after the first dot of the whole path. For example, "/a.b/c.txt" gives
    // "b/c.txt", and a path without a dot gives the whole path.
    std::string type = dot == std::string::npos ? sourcePath : sourcePath.substr(dot + 1);
    WriteStartElementAttributes(
        {"File", "Type", type, "Name", storedName, "Encoding", "BASE64_ZIP", kListEnd});
    // The line feed puts the base64 text on its own line and marks the element as having text, so
    // no indentation follows.
    WriteString("\n");
    base64_encodestate state;
    base64_init_encodestate(&state);
    char buffer[2 * kCodePiece];
    std::string text;
    // Reserves four characters per three bytes plus one line feed per 54 input bytes.
    text.reserve(archive.size() / 3 * 4 + archive.size() / 54 + 8);
    for (std::size_t done = 0; done < archive.size(); done += kCodePiece) {
        int n = static_cast<int>(std::min(kCodePiece, archive.size() - done));
        int out = base64_encode_block(archive.data() + done, n, buffer, &state);
        text.append(buffer, static_cast<std::size_t>(out));
    }
    // blockend flushes the last partial group.
    text.append(buffer, static_cast<std::size_t>(base64_encode_blockend(buffer, &state)));
    WriteString(text);
    WriteFullEndElement();
    // Returning ok_ means an earlier failure of this document also yields false.
    return ok_;
}

bool CQorXml::ParseToEnd()
{
    if (mode_ != Mode::Read || !reader_ || !reader_->parser)
        return false;
    Reader& r = *reader_;
    char buffer[65536];
    bool done = false;
    while (!done) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, r.file);
        // A short read with the error flag set is a read failure; without it, it marks the end of
        // the file.
        if (n < sizeof buffer && std::ferror(r.file)) {
            lastError_ = "The file could not be read.";
            return false;
        }
        // The last call passes isFinal, so expat checks that the document is complete.
        done = n < sizeof buffer;
        const bool parsed = XML_Parse(r.parser, buffer, static_cast<int>(n), done ? XML_TRUE : XML_FALSE) ==
                            XML_STATUS_OK;
        // failed is checked before the parse status, so the message set by Stop or OnDoctype is
        // kept.
        if (r.failed)
            return false;
        if (!parsed) {
            lastError_ = XML_ErrorString(XML_GetErrorCode(r.parser));
            return false;
        }
    }
    return true;
}

bool CQorXml::ExtractFileElements(const std::string& targetFolder)
{
    // Without a reader, ParseToEnd fails because mode_ is not Read.
    if (reader_)
        reader_->target = targetFolder;
    return ParseToEnd();
}

bool CQorXml::ReadFileElements(const std::function<bool(_FILE_ELEMENT&)>& each)
{
    if (!reader_)
        return false;
    reader_->each = each;
    const bool ok = ParseToEnd();
    // The callback is cleared afterwards, so a later ExtractFileElements unpacks again.
    reader_->each = nullptr;
    return ok;
}

std::string CQorXml::EmbeddedFileName(const std::string& name)
{
    return BareEmbeddedName(name);
}

std::string CQorXml::DecodeEmbeddedText(const std::string& text)
{
    return DecodeBase64(text);
}

bool CQorXml::ExtractFileElement(_FILE_ELEMENT element, const std::string& targetFolder)
{
    const std::string bare = BareEmbeddedName(element.Name);
    if (bare.empty()) {
        ShowMessage(Format("The embedded file name '%s' is not allowed.", element.Name.c_str()));
        return false;
    }
    // An empty target folder, or one that cannot be created, refuses the element without a
    // message.
    if (targetFolder.empty() || !CreateFolder(targetFolder))
        return false;
    // JoinInside returns an empty path when it refuses the join, and the element is then refused.
    const std::string path = JoinInside(targetFolder, bare);
    if (path.empty())
        return false;
    std::string bytes;
    const std::string archive = DecodeBase64(element.Text);
    // The base64 text is freed once decoded.
    element.Text.clear();
    // The cap applies to the inflated size, and the file is written only after the whole entry
    // passed the ZIP checks.
    if (!CMemoryZip::UnpackFirstEntry(archive, kMaxEmbeddedFileSize, bytes) ||
        !WriteFileAtomically(path, bytes)) {
        ShowMessage(Format("File '...\\SCLFiles\\%s' could not be created!", bare.c_str()));
        return false;
    }
    return true;
}

} // namespace Dravken::Formats
