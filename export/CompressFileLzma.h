#pragma once
// "current.tlz": a file compressed in the LZMA-alone layout the module reads — a 13-byte header
// (properties, dictionary size, the real uncompressed size) and a raw LZMA1 stream without end marker.
#include <string>

namespace LzmaResult {
constexpr int Ok = 0;
constexpr int SourceUnreadable = -1;
constexpr int TargetUnwritable = -2;
constexpr int CompressionFailed = -3;
}

// Compresses source into target (replaced whole, or left as it was on failure).
int CompressFileLzma(const std::string& source, const std::string& target);
