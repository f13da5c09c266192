#include "CompressFileLzma.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <cstdint>
#include <random>

namespace {

// Bytes 13 onwards decoded with the raw decoder that refuses an end marker.
std::string DecodeRaw(const std::string& file)
{
    const std::string bytes = ReadFileText(file);
    if (bytes.size() < 13)
        return "<short>";
    uint64_t size = 0;
    for (int i = 7; i >= 0; --i)
        size = (size << 8) | static_cast<unsigned char>(bytes[5 + static_cast<size_t>(i)]);
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, 6);
    options.dict_size = 1u << 24;
    options.ext_flags = 0;
    lzma_set_ext_size(options, size);
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&stream, filters) != LZMA_OK)
        return "<decoder>";
    std::string out(size, '\0');
    stream.next_in = reinterpret_cast<const uint8_t*>(bytes.data()) + 13;
    stream.avail_in = bytes.size() - 13;
    stream.next_out = reinterpret_cast<uint8_t*>(out.data());
    stream.avail_out = out.size();
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    const bool whole = stream.avail_out == 0;
    lzma_end(&stream);
    return result == LZMA_STREAM_END && whole ? out : "<error " + std::to_string(result) + ">";
}

} // namespace

TEST(CompressFileLzma, HeaderHoldsTheSizeAndXzAndTheRawDecoderGiveTheFileBack)
{
    if (!HaveTool("xz") || !HaveTool("xxd"))
        ORVANTA_SKIP() << "xz or xxd missing";
    TempDir dir;
    std::mt19937 random(7);
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "<Map o=\"" + std::to_string(random() % 500) + "\" n=\"Tag" + std::to_string(i % 97) + "\" />\r\n";
    for (const std::string& content : {text, std::string(), std::string("x")}) {
        SCOPED_TRACE(content.size());
        const std::string source = dir.Write("P.cfg", content);
        const std::string target = dir / "current.tlz";
        ASSERT_EQ(CompressFileLzma(source, target), LzmaResult::Ok);
        std::string header;
        ASSERT_EQ(RunTool({"xxd", "-p", "-l", "13", target}, &header), 0);
        char expected[32];
        const uint64_t size = content.size();
        std::snprintf(expected, sizeof expected, "%02x%02x%02x%02x%02x%02x%02x%02x", unsigned(size & 0xFF),
                      unsigned((size >> 8) & 0xFF), unsigned((size >> 16) & 0xFF), unsigned((size >> 24) & 0xFF), 0u,
                      0u, 0u, 0u);
        EXPECT_EQ(header, "5d00000001" + std::string(expected) + "\n");
        std::string decoded;
        EXPECT_EQ(RunTool({"sh", "-c", "xz --format=lzma -dc '" + target + "' | cmp - '" + source + "'"}), 0);
        EXPECT_EQ(DecodeRaw(target), content) << "no end marker, the file byte for byte";
    }
    EXPECT_LT(ReadFileText(dir / "current.tlz").size(), 10u + 13u);
}

TEST(CompressFileLzma, FailuresLeaveTheTargetAsItWas)
{
    TempDir dir;
    const std::string target = dir.Write("current.tlz", "earlier export");
    EXPECT_EQ(CompressFileLzma(dir / "missing.cfg", target), LzmaResult::SourceUnreadable);
    const std::string source = dir.Write("P.cfg", "<cfg/>");
    dir.Write("blocked/x", "");  // a folder in the target's place
    EXPECT_EQ(CompressFileLzma(source, dir / "blocked"), LzmaResult::TargetUnwritable);
    EXPECT_EQ(ReadFileText(target), "earlier export");
}
