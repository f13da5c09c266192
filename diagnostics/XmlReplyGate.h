#pragma once
// Decides when a text reply that arrives in pieces is a whole XML document, without building one:
// an Expat parser, kept between pieces, is fed only the new bytes of each. The reply is complete
// once its root element has closed and what follows it is white space, comments or processing
// instructions; it is bad at the first well-formedness error, at a DOCTYPE, at elements nested
// deeper than kMaxDepth and at a single piece of markup longer than kMaxMarkup.
#include <cstddef>
#include <memory>

struct XML_ParserStruct;

class XmlReplyGate {
public:
    static constexpr size_t kMaxDepth = 256;
    // One tag, comment or processing instruction. Expat scans markup cut by a piece boundary
    // again with every piece, so a longer one would cost time in the square of its size.
    static constexpr size_t kMaxMarkup = 64u << 10;

    enum class State { Open, Complete, Bad };
    enum class Refusal { None, Malformed, Doctype, TooDeep, MarkupTooLong };

    XmlReplyGate() = default;
    XmlReplyGate(const XmlReplyGate&) = delete;
    XmlReplyGate& operator=(const XmlReplyGate&) = delete;

    // Forgets the reply so far, for the next request.
    void Reset();
    // The next bytes of the reply. Complete and Bad are final: later bytes are not looked at.
    State Feed(const char* bytes, size_t size);
    State GetState() const { return state_; }
    Refusal GetRefusal() const { return refusal_; }

private:
    static void OnStart(void* data, const char* name, const char** attributes);
    static void OnEnd(void* data, const char* name);
    static void OnDoctype(void* data, const char* name, const char* systemId, const char* publicId,
                          int hasInternalSubset);
    bool CreateParser();
    void Stop(Refusal why);
    State Refuse(Refusal why);

    struct ParserFree {
        void operator()(XML_ParserStruct* parser) const;
    };
    std::unique_ptr<XML_ParserStruct, ParserFree> parser_;
    State state_ = State::Open;
    Refusal refusal_ = Refusal::None;
    size_t depth_ = 0;
    bool rootClosed_ = false;
    long long fed_ = 0;
};
