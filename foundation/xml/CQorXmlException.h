#pragma once
// A failure inside one CQorXml operation; the operation catches it, shows its box and returns.
#include <stdexcept>
#include <string>

namespace Dravken::Formats {

class CQorXmlException : public std::runtime_error {
public:
    // Codes: 2 = the file name is empty.
    static constexpr int kEmptyFileName = 2;

    explicit CQorXmlException(const std::string& text, int code = 0)
        : std::runtime_error(text), code_(code) {}

    void SetCode(int code) { code_ = code; }
    // The failing errno (0 when none).
    void SetResult(int result) { result_ = result; }
    int Code() const { return code_; }
    int Result() const { return result_; }

private:
    int code_ = 0;
    int result_ = 0;
};

} // namespace Dravken::Formats
