#pragma once
// "current.tlz": a file compressed in the LZMA-alone layout the module reads — a 13-byte header
// (properties, dictionary size, the real uncompressed size) and a raw LZMA1 stream without end marker.
#include <lzma.h>

#include <cstdint>
#include <string>

namespace LzmaResult {
constexpr int Ok = 0;
constexpr int SourceUnreadable = -1;
constexpr int TargetUnwritable = -2;
constexpr int CompressionFailed = -3;
}

// Compresses source into target (replaced whole, or left as it was on failure).
int CompressFileLzma(const std::string& source, const std::string& target);

namespace LzmaAlone {
constexpr std::size_t kHeaderSize = 13;
// The header for a stream of uncompressedSize bytes.
std::string Header(uint64_t uncompressedSize);
// Starts the raw encoder with the module's settings on a stream made with LZMA_STREAM_INIT.
lzma_ret StartEncoder(lzma_stream& stream);
}  // namespace LzmaAlone
