/*
 * Builds and serializes module frames in one fixed buffer. The constructor writes the magic and an
 * empty header. Make copies a clamped payload and sets total, type and flag. WireBytes emits only
 * the bytes the header's length covers.
 */
#include "CDiagMsg.h"

#include <algorithm>
#include <cstring>

CDiagMsg::CDiagMsg()
{
    std::memset(bytes_, 0, sizeof bytes_);
    SetField(0, kMagic);
    SetTotal(kHeaderSize);
}

std::string CDiagMsg::PayloadText() const
{
    const char* text = reinterpret_cast<const char*>(Payload());
    return std::string(text, strnlen(text, PayloadSize()));
}

CDiagMsg CDiagMsg::Make(uint16_t type, uint16_t flag, const char* payload, size_t size)
{
    CDiagMsg msg;
    // Longer payloads are cut to 4096 bytes, so the total always fits in uint16_t.
    size = std::min(size, kMaxPayload);
    if (size)
        std::memcpy(msg.bytes_ + kHeaderSize, payload, size);
    msg.SetTotal(static_cast<uint16_t>(kHeaderSize + size));
    msg.SetType(type);
    msg.SetFlag(flag);
    return msg;
}

std::string CDiagMsg::WireBytes() const
{
    // When the total is out of range, only the header is sent.
    size_t total = TotalIsValid() ? Total() : kHeaderSize;
    return std::string(reinterpret_cast<const char*>(bytes_), total);
}
