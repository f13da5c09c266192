/*
 * Feeds each piece of a reply to an Expat parser that is created on the first piece and kept until
 * the reply ends. Its callbacks count element depth, note when the root closes, and stop the parse
 * at a DOCTYPE or at too deep a nesting. Feed turns any failed parse into Bad through Refuse,
 * which keeps the first reason given. Once the root has closed, Feed finishes the parse and drops
 * the parser. Reset must run before the gate is used for another reply.
 */
#include "XmlReplyGate.h"

#include "XmlTextLoad.h"

#include <expat.h>

#include <algorithm>
#include <climits>

void XmlReplyGate::ParserFree::operator()(XML_ParserStruct* parser) const
{
    XML_ParserFree(parser);
}

void XmlReplyGate::Reset()
{
    parser_.reset();
    state_ = State::Open;
    refusal_ = Refusal::None;
    depth_ = 0;
    rootClosed_ = false;
    fed_ = 0;
}

bool XmlReplyGate::CreateParser()
{
    parser_.reset(XML_ParserCreate(nullptr));
    if (!parser_)
        return false;
    XML_Parser parser = parser_.get();
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
    // Encodings Expat does not know are passed to ExpatUnknownEncoding.
    XML_SetUnknownEncodingHandler(parser, ExpatUnknownEncoding, nullptr);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    return true;
}

void XmlReplyGate::Stop(Refusal why)
{
    refusal_ = why;
    // XML_FALSE aborts the parse, so the running XML_Parse fails and Feed calls Refuse, which
    // keeps this reason instead of Malformed.
    XML_StopParser(parser_.get(), XML_FALSE);
}

void XmlReplyGate::OnStart(void* data, const char*, const char**)
{
    auto* self = static_cast<XmlReplyGate*>(data);
    // depth_ counts the elements that are open, so the 257th nested start tag stops the parse.
    if (++self->depth_ > kMaxDepth)
        self->Stop(Refusal::TooDeep);
}

void XmlReplyGate::OnEnd(void* data, const char*)
{
    auto* self = static_cast<XmlReplyGate*>(data);
    // Back at depth 0 means the root has closed; a second element after it is an error in Expat.
    if (--self->depth_ == 0)
        self->rootClosed_ = true;
}

void XmlReplyGate::OnDoctype(void* data, const char*, const char*, const char*, int)
{
    static_cast<XmlReplyGate*>(data)->Stop(Refusal::Doctype);
}

XmlReplyGate::State XmlReplyGate::Refuse(Refusal why)
{
    // A reason already set by Stop during the parse wins over the one Feed passes in.
    if (refusal_ == Refusal::None)
        refusal_ = why;
    state_ = State::Bad;
    parser_.reset();
    return state_;
}

XmlReplyGate::State XmlReplyGate::Feed(const char* bytes, size_t size)
{
    if (state_ != State::Open)
        return state_;
    if (!parser_ && !CreateParser())
        return Refuse(Refusal::Malformed);
    XML_Parser parser = parser_.get();
    while (size > 0) {
        // XML_Parse takes an int length, so very large pieces are fed in slices of at most INT_MAX
        // bytes.
        int n = static_cast<int>(std::min<size_t>(size, INT_MAX));
        if (XML_Parse(parser, bytes, n, XML_FALSE) != XML_STATUS_OK)
            return Refuse(Refusal::Malformed);
        bytes += n;
        size -= static_cast<size_t>(n);
        fed_ += n;
    }
    // This is checked only after the whole piece has been fed, so bytes after the root in the same
    // piece have already been parsed.
    if (rootClosed_) {
        // The reply ends here: markup left open after the root is an error.
        if (XML_Parse(parser, nullptr, 0, XML_TRUE) != XML_STATUS_OK)
            return Refuse(Refusal::Malformed);
        state_ = State::Complete;
        parser_.reset();
        return state_;
    }
    // Expat holds the bytes from the start of the markup it has not finished back to here.
    long long held = fed_ - std::max<long long>(XML_GetCurrentByteIndex(parser), 0);
    if (held > static_cast<long long>(kMaxMarkup))
        return Refuse(Refusal::MarkupTooLong);
    return state_;
}
