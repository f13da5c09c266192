/*
 * Turns a whole file into the LZMA-alone layout. The source is read into memory, Header builds the
 * 13 bytes from its known size, and StartEncoder sets up a raw LZMA1 encoder. The encoded bytes
 * are appended after the header, and the result is written to the target in one call. Header and
 * StartEncoder read the same kLc, kLp, kPb and kDictionarySize, so the header describes the
 * settings the stream was encoded with.
 */
#include "CompressFileLzma.h"

#include "Paths.h"

#include <fstream>
#include <iterator>

namespace {

// A 16 MiB dictionary, written into the header and given to the encoder.
constexpr uint32_t kDictionarySize = 1u << 24;
constexpr uint32_t kLc = 3, kLp = 0, kPb = 2;

bool ReadWhole(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // An empty source gives an empty string and still counts as read.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

std::string LzmaAlone::Header(uint64_t uncompressedSize)
{
    std::string header(kHeaderSize, '\0');
    // The properties byte packs the three settings: with pb 2, lp 0 and lc 3 it is (2*5+0)*9+3 =
    // 93.
    header[0] = static_cast<char>((kPb * 5 + kLp) * 9 + kLc);
    for (int i = 0; i < 4; ++i)
        header[1 + i] = static_cast<char>((kDictionarySize >> (8 * i)) & 0xFF);
    for (int i = 0; i < 8; ++i)
        header[5 + i] = static_cast<char>((uncompressedSize >> (8 * i)) & 0xFF);
    return header;
}

lzma_ret LzmaAlone::StartEncoder(lzma_stream& stream)
{
    lzma_options_lzma options{};
    // The preset fills the options first. The fields below then replace the ones the header
    // depends on, so the preset level cannot change lc, lp, pb or the dictionary.
    if (lzma_lzma_preset(&options, 6))
        return LZMA_OPTIONS_ERROR;
    options.dict_size = kDictionarySize;
    options.lc = kLc;
    options.lp = kLp;
    options.pb = kPb;
    options.mode = LZMA_MODE_NORMAL;
    options.nice_len = 32;
    options.mf = LZMA_MF_BT4;
    options.depth = 32;
    options.ext_flags = 0;  // no end marker: the header carries the size
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    return lzma_raw_encoder(&stream, filters);
}

int CompressFileLzma(const std::string& source, const std::string& target)
{
    std::string input;
    if (!ReadWhole(source, input))
        return LzmaResult::SourceUnreadable;

    std::string output = LzmaAlone::Header(input.size());
    lzma_stream stream = LZMA_STREAM_INIT;
    if (LzmaAlone::StartEncoder(stream) != LZMA_OK)
        return LzmaResult::CompressionFailed;
    stream.next_in = reinterpret_cast<const uint8_t*>(input.data());
    stream.avail_in = input.size();
    uint8_t buffer[1 << 16];
    lzma_ret result = LZMA_OK;
    // With LZMA_FINISH the encoder returns LZMA_OK while it still has output to give. The 64 KiB
    // buffer is therefore drained and appended until LZMA_STREAM_END or an error ends the loop.
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = lzma_code(&stream, LZMA_FINISH);
        output.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
    } while (result == LZMA_OK);
    // The encoder is ended before the result is checked, so its memory is released on failure too.
    lzma_end(&stream);
    if (result != LZMA_STREAM_END)
        return LzmaResult::CompressionFailed;
    return WriteFileAtomically(target, output) ? LzmaResult::Ok : LzmaResult::TargetUnwritable;
}
