#pragma once
// One frame of a file transfer with the module: an 8-byte little-endian header (magic 0xDAFE,
// total length, type, flag) followed by at most 4096 payload bytes.
#include <cstddef>
#include <cstdint>
#include <string>

class CDiagMsg {
public:
    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kMaxPayload = 4096;
    static constexpr size_t kMaxTotal = kHeaderSize + kMaxPayload;
    static constexpr uint16_t kMagic = 0xDAFE;
    enum Type : uint16_t { Start = 1, Data = 2 };

    CDiagMsg();
    virtual ~CDiagMsg() = default;

    uint16_t Magic() const { return Field(0); }
    uint16_t Total() const { return Field(2); }
    uint16_t Type() const { return Field(4); }
    uint16_t Flag() const { return Field(6); }
    void SetTotal(uint16_t v) { SetField(2, v); }
    void SetType(uint16_t v) { SetField(4, v); }
    void SetFlag(uint16_t v) { SetField(6, v); }

    // The header says the frame fits: 8..4104 bytes.
    bool TotalIsValid() const { return Total() >= kHeaderSize && Total() <= kMaxTotal; }
    size_t PayloadSize() const { return TotalIsValid() ? Total() - kHeaderSize : 0; }
    unsigned char* Bytes() { return bytes_; }
    const unsigned char* Payload() const { return bytes_ + kHeaderSize; }
    std::string PayloadText() const;

    // A data frame of the given payload (at most 4096 bytes); the wire bytes of a frame.
    static CDiagMsg Make(uint16_t type, uint16_t flag, const char* payload, size_t size);
    std::string WireBytes() const;

private:
    uint16_t Field(size_t at) const { return static_cast<uint16_t>(bytes_[at] | (bytes_[at + 1] << 8)); }
    void SetField(size_t at, uint16_t v)
    {
        bytes_[at] = static_cast<unsigned char>(v & 0xFF);
        bytes_[at + 1] = static_cast<unsigned char>(v >> 8);
    }
    unsigned char bytes_[kMaxTotal];
};
