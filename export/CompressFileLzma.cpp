#include "CompressFileLzma.h"

#include "Paths.h"

#include <lzma.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

constexpr uint32_t kDictionarySize = 1u << 24;

bool ReadWhole(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int CompressFileLzma(const std::string& source, const std::string& target)
{
    std::string input;
    if (!ReadWhole(source, input))
        return LzmaResult::SourceUnreadable;

    lzma_options_lzma options{};
    if (lzma_lzma_preset(&options, 6))
        return LzmaResult::CompressionFailed;
    options.dict_size = kDictionarySize;
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    options.mode = LZMA_MODE_NORMAL;
    options.nice_len = 32;
    options.mf = LZMA_MF_BT4;
    options.depth = 32;
    options.ext_flags = 0;  // no end marker: the header carries the size
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    std::string output(13, '\0');
    output[0] = static_cast<char>((options.pb * 5 + options.lp) * 9 + options.lc);
    for (int i = 0; i < 4; ++i)
        output[1 + i] = static_cast<char>((kDictionarySize >> (8 * i)) & 0xFF);
    const uint64_t size = input.size();
    for (int i = 0; i < 8; ++i)
        output[5 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK)
        return LzmaResult::CompressionFailed;
    stream.next_in = reinterpret_cast<const uint8_t*>(input.data());
    stream.avail_in = input.size();
    uint8_t buffer[1 << 16];
    lzma_ret result = LZMA_OK;
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = lzma_code(&stream, LZMA_FINISH);
        output.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
    } while (result == LZMA_OK);
    lzma_end(&stream);
    if (result != LZMA_STREAM_END)
        return LzmaResult::CompressionFailed;
    return WriteFileAtomically(target, output) ? LzmaResult::Ok : LzmaResult::TargetUnwritable;
}
