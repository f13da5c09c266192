#pragma once
// A whole XML document in memory (pugixml) for writers that build it and save it once. No
// operation shows a message: each reports by its result. Documents with a DOCTYPE are refused on
// load; external entities are never loaded.
#include "CXmlElement.h"
#include "XmlTextLoad.h"

#include <memory>
#include <string>

// How Save lays out the text: no line breaks of its own (the default), or indented with the given
// text a level; crlf turns every line end into CR LF.
struct XmlSaveOptions {
    std::string indent;
    bool crlf = false;

    // Tabs and CR LF (the Logix import file).
    static XmlSaveOptions TabsCrLf() { return XmlSaveOptions{"\t", true}; }
};

class CXmlDocument {
public:
    CXmlDocument() = default;
    virtual ~CXmlDocument() = default;
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Drops the document held, then creates a new empty one.
    virtual bool Create();
    // Drops the document; elements handed out keep theirs alive.
    virtual void Release();
    // A new document: declaration, then a deep copy of element as the document element.
    virtual bool SetRoot(const CXmlElement& element);
    // A new document: declaration, then the document element name (in namespaceUri unless empty).
    virtual bool CreateRoot(const std::string& name, const std::string& namespaceUri);
    // A new document holding the declaration version="1.0" encoding="utf-8" standalone="yes".
    virtual bool AddDeclaration();
    // A new document parsed from text; false (no document) when it is not well-formed.
    virtual bool LoadXml(const std::string& text);
    // A new document loaded from a file; on success a non-empty path becomes the document's path.
    virtual bool Load(const std::string& path);
    // Saves to path, or to the loaded path when it is empty; the old file stays on failure.
    virtual bool Save(const std::string& path, const XmlSaveOptions& options = XmlSaveOptions());

    // The document element; empty when there is none.
    CXmlElement GetDocumentElement() const;
    // Appends a CDATA section holding text as the last child of parent.
    void AddCData(const std::string& text, const CXmlElement& parent);

    bool HasDocument() const { return static_cast<bool>(document_); }
    // The path of the last successful Load.
    const std::string& Path() const { return path_; }
    // Why the last Load or LoadXml failed.
    const std::string& LastError() const { return lastError_; }

private:
    bool Parsed(bool loaded, const XmlLoadError& error);

    std::shared_ptr<pugi::xml_document> document_;
    std::string path_;
    std::string lastError_;
};
