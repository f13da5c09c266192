/*
 * Appends values to the buffer in ArchiveWriter's encoding; after a text too long to store, every
 * later write is skipped.
 */
#include "ArchiveWriter.h"

void ArchiveWriter::Put(uint64_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void ArchiveWriter::WriteInt(int32_t value)
{
    if (ok_)
        Put(static_cast<uint32_t>(value), 4);
}

void ArchiveWriter::WriteFlag(bool value)
{
    if (ok_)
        Put(value ? 1 : 0, 1);
}

void ArchiveWriter::WriteText(std::string_view text)
{
    if (!ok_)
        return;
    const uint64_t length = text.size();
    if (length < 0xFF) {
        // For example, a 300-byte text gets 0xFF, then 0x2C 0x01, then its bytes.
        Put(length, 1);
    } else if (length < 0xFFFE) {
        Put(0xFF, 1);
        Put(length, 2);
    } else if (length < 0xFFFFFFFF) {
        Put(0xFF, 1);
        Put(0xFFFF, 2);
        Put(length, 4);
    } else {
        ok_ = false;
        return;
    }
    bytes_.append(text);
}

void ArchiveWriter::WriteNumber(int64_t value)
{
    WriteText(std::to_string(value));
}
