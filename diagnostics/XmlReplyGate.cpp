#include "XmlReplyGate.h"

#include <algorithm>

namespace {

// White space before the end is looked at this far back only.
constexpr size_t kTailScan = 4096;
// A longer root name never counts as complete in the cheap sense.
constexpr size_t kMaxRootName = 1024;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool XmlReplyGate::LocateRoot(const std::string& text)
{
    while (phase_ == Phase::Prolog) {
        if (!terminator_.empty()) {
            size_t end = text.find(terminator_, scan_);
            if (end == std::string::npos) {
                // The terminator may begin in the last bytes.
                if (text.size() >= terminator_.size())
                    scan_ = std::max(scan_, text.size() - terminator_.size() + 1);
                return false;
            }
            scan_ = end + terminator_.size();
            terminator_.clear();
            continue;
        }
        size_t lt = text.find('<', scan_);
        if (lt == std::string::npos) {
            scan_ = text.size();
            return false;
        }
        scan_ = lt;
        if (text.size() - lt < 4)
            return false;
        if (text[lt + 1] == '?') {
            terminator_ = "?>";
            scan_ = lt + 2;
        } else if (text.compare(lt, 4, "<!--") == 0) {
            terminator_ = "-->";
            scan_ = lt + 4;
        } else if (text[lt + 1] == '!') {
            terminator_ = ">";
            scan_ = lt + 2;
        } else {
            phase_ = Phase::RootTag;
            nameStart_ = lt + 1;
            scan_ = nameStart_;
        }
    }
    if (phase_ == Phase::RootTag) {
        for (; scan_ < text.size(); ++scan_) {
            char c = text[scan_];
            if (quote_) {
                if (c == quote_)
                    quote_ = 0;
            } else if (c == '"' || c == '\'') {
                quote_ = c;
            } else if (c == '>') {
                size_t nameEnd = nameStart_;
                while (nameEnd < scan_ && !IsSpace(text[nameEnd]) && text[nameEnd] != '/')
                    ++nameEnd;
                rootName_ = text.substr(nameStart_, nameEnd - nameStart_);
                rootSelfClosed_ = text[scan_ - 1] == '/';
                rootTagEnd_ = scan_ + 1;
                phase_ = Phase::Located;
                break;
            }
        }
    }
    return phase_ == Phase::Located;
}

bool XmlReplyGate::EndsWithRootEnd(const std::string& text) const
{
    size_t floor = std::max(rootTagEnd_, text.size() > kTailScan ? text.size() - kTailScan : 0);
    size_t end = text.size();
    while (end > floor && IsSpace(text[end - 1]))
        --end;
    if (rootSelfClosed_)
        return end == rootTagEnd_;
    if (end <= floor || text[end - 1] != '>' || rootName_.empty() || rootName_.size() > kMaxRootName)
        return false;
    size_t p = end - 1;
    while (p > floor && IsSpace(text[p - 1]))
        --p;
    if (p < floor + rootName_.size() + 2)
        return false;
    size_t start = p - rootName_.size();
    return text.compare(start, rootName_.size(), rootName_) == 0 && text[start - 1] == '/' &&
           text[start - 2] == '<';
}

bool XmlReplyGate::ShouldTry(const std::string& text)
{
    bool grown = !tried_ || text.size() >= failedAt_ + failedAt_ / 2 + 1;
    if (!grown && !(LocateRoot(text) && EndsWithRootEnd(text)))
        return false;
    tried_ = true;
    ++tries_;
    return true;
}
