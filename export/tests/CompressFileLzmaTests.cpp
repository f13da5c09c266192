/*
 * Tests LZMA compression of exports along two paths. CompressFileLzma compresses a whole file in
 * one call. LzmaStreamCompressor takes pieces through Feed, runs an encoder thread behind a
 * bounded queue, and writes the target on Finish. The output is checked with the xz tool and with
 * DecodeRaw, and the two paths must give identical bytes. The failure cases check that the target
 * and the folder's file list stay as they were and that no thread is left running.
 */
#include "CompressFileLzma.h"
#include "LzmaStreamCompressor.h"
#include "LzmaTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string_view>

namespace {

// Bytes 13 onwards decoded with the raw decoder that refuses an end marker.
std::string DecodeRaw(const std::string& file)
{
    // The header is 13 bytes, and the compressed data starts right after it.
    const std::string bytes = ReadFileText(file);
    if (bytes.size() < 13)
        return "<short>";
    // Bytes 5 to 12 hold the uncompressed size, low byte first. Reading from index 7 down shifts
    // byte 12 in first, so byte 5 ends up lowest.
    uint64_t size = 0;
    for (int i = 7; i >= 0; --i)
        size = (size << 8) | static_cast<unsigned char>(bytes[5 + static_cast<size_t>(i)]);
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, 6);
    // A raw decoder never reads the header, so the preset and the dictionary size must match how
    // the file was written.
    options.dict_size = 1u << 24;
    // With ext_flags 0 and the known size set, the stream must stop exactly at that size without
    // an end marker.
    options.ext_flags = 0;
    lzma_set_ext_size(options, size);
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&stream, filters) != LZMA_OK)
        return "<decoder>";
    // The output buffer is sized from the header, so a file that decodes to more or fewer bytes
    // fails below.
    std::string out(size, '\0');
    stream.next_in = reinterpret_cast<const uint8_t*>(bytes.data()) + 13;
    stream.avail_in = bytes.size() - 13;
    stream.next_out = reinterpret_cast<uint8_t*>(out.data());
    stream.avail_out = out.size();
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    // Success also needs a full output buffer, so a stream that ends early counts as an error.
    const bool whole = stream.avail_out == 0;
    lzma_end(&stream);
    // Failures return marker strings that differ from any content, so a mismatch shows the reason
    // in the test output.
    return result == LZMA_STREAM_END && whole ? out : "<error " + std::to_string(result) + ">";
}

// A configuration-like text of about 0.5 MB.
std::string CfgLikeText()
{
    // The fixed seed makes the text the same on every run; 20000 lines of about 27 bytes each give
    // roughly half a megabyte.
    std::mt19937 random(7);
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "<Map o=\"" + std::to_string(random() % 500) + "\" n=\"Tag" + std::to_string(i % 97) + "\" />\r\n";
    return text;
}

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(CompressFileLzma, HeaderHoldsTheSizeAndXzAndTheRawDecoderGiveTheFileBack)
{
    if (!HaveTool("xz") || !HaveTool("xxd"))
        ORVANTA_SKIP() << "xz or xxd missing";
    TempDir dir;
    const std::string text = CfgLikeText();
    // The cases cover a large text, an empty file and a single byte.
    for (const std::string& content : {text, std::string(), std::string("x")}) {
        SCOPED_TRACE(content.size());
        const std::string source = dir.Write("P.cfg", content);
        const std::string target = dir / "current.tlz";
        ASSERT_EQ(CompressFileLzma(source, target), LzmaResult::Ok);
        std::string header;
        ASSERT_EQ(RunTool({"xxd", "-p", "-l", "13", target}, &header), 0);
        char expected[32];
        const uint64_t size = content.size();
        // The expected size bytes are built low byte first; the upper four bytes are zero because
        // these contents stay far below 4 GiB.
        std::snprintf(expected, sizeof expected, "%02x%02x%02x%02x%02x%02x%02x%02x", unsigned(size & 0xFF),
                      unsigned((size >> 8) & 0xFF), unsigned((size >> 16) & 0xFF), unsigned((size >> 24) & 0xFF), 0u,
                      0u, 0u, 0u);
        EXPECT_EQ(header, "5d00000001" + std::string(expected) + "\n");
        std::string decoded;
        EXPECT_EQ(RunTool({"sh", "-c", "xz --format=lzma -dc '" + target + "' | cmp - '" + source + "'"}), 0);
        EXPECT_EQ(DecodeRaw(target), content) << "no end marker, the file byte for byte";
    }
    // The last pass of the loop wrote the one-byte file: the 13-byte header plus fewer than ten
    // bytes of data.
    EXPECT_LT(ReadFileText(dir / "current.tlz").size(), 10u + 13u);
}

TEST(CompressFileLzma, FailuresLeaveTheTargetAsItWas)
{
    TempDir dir;
    const std::string target = dir.Write("current.tlz", "earlier export");
    // A missing source fails before the target is opened, so the earlier export stays.
    EXPECT_EQ(CompressFileLzma(dir / "missing.cfg", target), LzmaResult::SourceUnreadable);
    const std::string source = dir.Write("P.cfg", "<cfg/>");
    dir.Write("blocked/x", "");  // a folder in the target's place
    EXPECT_EQ(CompressFileLzma(source, dir / "blocked"), LzmaResult::TargetUnwritable);
    EXPECT_EQ(ReadFileText(target), "earlier export");
}

// Fed in pieces while the file is written, the stream gives the bytes of the finished file.
TEST(LzmaStreamCompressor, GivesTheBytesOfTheWholeFileWhateverThePieces)
{
    if (!HaveTool("xz") || !HaveTool("cmp"))
        ORVANTA_SKIP() << "xz or cmp missing";
    const std::string text = CfgLikeText();
    struct Case {
        const char* what;
        std::string content;
        std::size_t piece;       // 0: no piece at all
        std::size_t queueLimit;  // small ones make Feed wait for the encoder
    };
    const Case cases[] = {
        {"pieces of 64 KiB", text, std::size_t(64) << 10, LzmaStreamCompressor::kQueueLimit},
        {"odd pieces through a queue of two", text, 4093, 2 * 4093},
        {"pieces larger than the queue", text, 100000, 1000},
        {"one piece", text, text.size(), LzmaStreamCompressor::kQueueLimit},
        {"single bytes", text.substr(0, 5000), 1, 16},
        {"one byte", "x", 1, LzmaStreamCompressor::kQueueLimit},
        {"nothing", "", 0, LzmaStreamCompressor::kQueueLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string source = dir.Write("P.cfg", c.content);
        // The whole-file function gives the reference bytes for the streamed result.
        ASSERT_EQ(CompressFileLzma(source, dir / "whole.tlz"), LzmaResult::Ok);
        const std::string target = dir / "current.tlz";
        {
            LzmaStreamCompressor stream(c.queueLimit);
            // A piece size of 0 skips the loop, so Finish runs on a stream that was never fed.
            for (std::size_t at = 0; c.piece > 0 && at < c.content.size(); at += c.piece)
                stream.Feed(std::string_view(c.content).substr(at, c.piece));
            ASSERT_EQ(stream.Finish(target), LzmaResult::Ok);
        }
        // Both paths must produce the same bytes, header included.
        EXPECT_EQ(RunTool({"cmp", dir / "whole.tlz", target}), 0);
        EXPECT_EQ(RunTool({"sh", "-c", "xz --format=lzma -dc '" + target + "' | cmp - '" + source + "'"}), 0);
        EXPECT_EQ(DecodeRaw(target), c.content) << "no end marker, the file byte for byte";
        // Only these three names may remain, so neither path may leave temporary files in the
        // folder.
        EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"P.cfg", "whole.tlz", "current.tlz"}));
    }
}

// A failure or a stop writes nothing, never blocks the feeding side, and ends the thread.
TEST(LzmaStreamCompressor, FailuresAndStopsLeaveTheTargetAsItWas)
{
    const std::string text = CfgLikeText();
    struct Case {
        const char* what;
        const lzma_allocator* allocator;
        bool targetIsFolder;
        enum { Finish, Abort, Destroy } end;
        int result;  // of Finish, also after Abort
    };
    const Case cases[] = {
        {"target is a folder", nullptr, true, Case::Finish, LzmaResult::TargetUnwritable},
        {"encoder gets no memory", &kNoMemory, false, Case::Finish, LzmaResult::CompressionFailed},
        {"stopped halfway", nullptr, false, Case::Abort, LzmaResult::CompressionFailed},
        {"destroyed halfway", nullptr, false, Case::Destroy, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string target = dir / "current.tlz";
        // In the folder case the target path is a directory holding x, so it cannot be opened as a
        // file.
        dir.Write(c.targetIsFolder ? "current.tlz/x" : "current.tlz", "earlier export");
        const std::set<std::string> before = Names(dir.Path());
        // The thread count taken before the stream exists is the baseline for checking that the
        // encoder thread has ended.
        const std::size_t threads = ThreadCount();
        {
            LzmaStreamCompressor stream(1000, c.allocator);
            for (std::size_t at = 0; at < text.size(); at += 4096)
                stream.Feed(std::string_view(text).substr(at, 4096));
            if (c.end == Case::Finish) {
                EXPECT_EQ(stream.Finish(target), c.result);
            } else if (c.end == Case::Abort) {
                stream.Abort();
                // Abort ends the encoder thread at once, before Finish or destruction.
                EXPECT_EQ(ThreadCount(), threads);
                EXPECT_EQ(stream.Finish(target), c.result);
            }
        }
        // In the Destroy case only the destructor ran, and it must also end the thread.
        EXPECT_EQ(ThreadCount(), threads);
        EXPECT_EQ(Names(dir.Path()), before);
        EXPECT_EQ(ReadFileText(c.targetIsFolder ? target + "/x" : target), "earlier export");
    }
}
