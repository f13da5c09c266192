#pragma once
// When a text reply that arrives in pieces is worth a parse: when it could be complete in a cheap
// sense (it ends with the end tag of its root element, or the root element closes itself and only
// white space follows it), or when it has grown by half since the last failed try. The search for
// the root element resumes where it stopped, so each piece costs work in its own size only.
#include <cstddef>
#include <string>

class XmlReplyGate {
public:
    void Reset() { *this = XmlReplyGate(); }
    // After each piece, with the whole text so far: true when a parse should be tried now. Every
    // true answer counts as a try; a try that does not parse is reported with Failed().
    bool ShouldTry(const std::string& text);
    void Failed(size_t size) { failedAt_ = size; }
    int Tries() const { return tries_; }

private:
    enum class Phase { Prolog, RootTag, Located };

    bool LocateRoot(const std::string& text);
    bool EndsWithRootEnd(const std::string& text) const;

    Phase phase_ = Phase::Prolog;
    size_t scan_ = 0;             // where the search goes on
    std::string terminator_;      // end of the declaration, comment or other markup being skipped
    size_t nameStart_ = 0;
    std::string rootName_;
    bool rootSelfClosed_ = false;
    size_t rootTagEnd_ = 0;       // just past the root's start tag
    char quote_ = 0;
    size_t failedAt_ = 0;
    bool tried_ = false;
    int tries_ = 0;
};
