#pragma once
// The path of element names from the root to the current element; a segment may carry the node
// identifier attribute: Name@attr="value".
#include <string>
#include <vector>

class XMLPath {
public:
    XMLPath() = default;
    XMLPath(const XMLPath&) = default;
    XMLPath& operator=(const XMLPath&) = default;
    virtual ~XMLPath() = default;

    // Splits text at "/" and appends the pieces in order, leaving out empty pieces.
    void AddPath(const char* text);
    // AddPath of base, then of relative.
    void AddPaths(const char* base, const char* relative);
    // Same number of segments and every segment equal (case-sensitive).
    bool Equals(const XMLPath& other) const;

    // Appends one segment as it is.
    void Push(const std::string& segment) { segments_.push_back(segment); }
    // Removes the last segment (none when empty).
    void Pop();
    void Clear() { segments_.clear(); }
    const std::vector<std::string>& Segments() const { return segments_; }
    std::size_t Size() const { return segments_.size(); }
    bool Empty() const { return segments_.empty(); }
    // The segments joined with "/" (for messages and tests).
    std::string ToString() const;

    bool operator==(const XMLPath& other) const { return Equals(other); }

private:
    std::vector<std::string> segments_;
};
