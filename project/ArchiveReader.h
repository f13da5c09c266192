#pragma once
// Reads the values of a project archive (".prj") from a byte buffer, in the encoding ArchiveWriter
// writes. Every read is bounds-checked: a value that runs past the end, a text length or a record
// count larger than the bytes left, or a malformed prefix puts the reader into a failed state.
// The state is sticky: once failed, every read returns 0, false or "" and the position stays where
// the fault was. Callers read a whole section, then test Ok() before they use what they read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class ArchiveReader {
public:
    explicit ArchiveReader(std::string bytes) : bytes_(std::move(bytes)) {}

    int32_t ReadInt();
    // Any non-zero byte is true.
    bool ReadFlag();
    // A length-prefixed text, returned as UTF-8. Also takes the wide-text marker (0xFF, 0xFFFE)
    // before the prefix; the UTF-16 characters that follow are converted. 8-bit texts that are
    // valid UTF-8 are kept, any other byte string is read as Windows-1252.
    std::string ReadText();
    // A number text: its leading decimal value as atoi takes it (blanks, an optional sign, digits;
    // saturated to the int range), so an empty or non-numeric text reads as 0.
    int32_t ReadNumber();
    // A number text that counts the records that follow, each of at least minRecordBytes bytes.
    // 0 or less gives 0. A count whose records cannot fit in the bytes left fails the reader and
    // gives 0.
    size_t ReadCount(size_t minRecordBytes);

    bool Ok() const { return ok_; }
    // What went wrong and where (empty while Ok()).
    const std::string& Error() const { return error_; }
    // Fails the reader from outside, for a value the caller refuses.
    void Fail(const std::string& reason);

    size_t Position() const { return position_; }
    size_t BytesLeft() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }

    // The bytes as UTF-8: kept when they are valid UTF-8, otherwise converted from Windows-1252.
    static std::string EightBitToUtf8(std::string_view bytes);

private:
    bool Take(size_t count, uint64_t& value);
    bool ReadLength(uint64_t& length);

    std::string bytes_;
    size_t position_ = 0;
    bool ok_ = true;
    std::string error_;
};
