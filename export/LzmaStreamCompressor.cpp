/*
 * Runs an LZMA encoder on its own thread, fed through a bounded queue of copied pieces guarded by
 * mutex_. Feed pushes pieces and blocks on room_, and Run pops them on ready_ and encodes them
 * into output_ in 64 KiB slices. At the end Run puts the total size into the header. Finish marks
 * the end, waits for finished_ and writes output_ to the target once. Abort sets stopped_ and
 * joins the thread.
 */
#include "LzmaStreamCompressor.h"

#include "CompressFileLzma.h"
#include "Paths.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <utility>

LzmaStreamCompressor::LzmaStreamCompressor(std::size_t queueLimit, const lzma_allocator* allocator)
    : queueLimit_(queueLimit),
      allocator_(allocator),
      ownAllocator_{&LzmaStreamCompressor::Allocate, &LzmaStreamCompressor::Free, this}
{
    // If the thread cannot start, the object is marked finished and failed, so Finish returns
    // CompressionFailed at once instead of waiting for a thread that never runs.
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        finished_ = true;
        result_ = LzmaResult::CompressionFailed;
    }
}

LzmaStreamCompressor::~LzmaStreamCompressor()
{
    Abort();
}

void LzmaStreamCompressor::Feed(std::string_view bytes)
{
    if (bytes.empty())
        return;
    // This is set before taking the lock, so SetUp stops pre-faulting as soon as bytes are
    // offered.
    started_ = true;
    std::string piece(bytes);
    {
        std::unique_lock lock(mutex_);
        // An empty queue always takes the piece, so a piece larger than queueLimit_ still gets in.
        // With a 32 MiB limit, a 40 MiB piece waits only until the queue drains.
        room_.wait(lock, [&] {
            return finished_ || ended_ || queued_ == 0 || queued_ + piece.size() <= queueLimit_;
        });
        if (finished_ || ended_)
            return;
        queued_ += piece.size();
        queue_.push_back(std::move(piece));
    }
    ready_.notify_one();
}

int LzmaStreamCompressor::Finish(const std::string& target)
{
    started_ = true;
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    ready_.notify_all();
    room_.notify_all();
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return finished_; });
    }
    // written_ keeps the written result when Finish is called again or the destructor calls Abort,
    // so the file is not written twice and the result does not turn into a failure.
    if (result_ == LzmaResult::Ok && !written_) {
        written_ = true;
        if (!WriteFileAtomically(target, output_))
            result_ = LzmaResult::TargetUnwritable;
        output_.clear();
        output_.shrink_to_fit();
    }
    return result_;
}

void LzmaStreamCompressor::Abort()
{
    started_ = true;
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        stopped_ = true;
    }
    ready_.notify_all();
    room_.notify_all();
    if (thread_.joinable())
        thread_.join();
    if (!written_) {
        result_ = LzmaResult::CompressionFailed;
        output_.clear();
        output_.shrink_to_fit();
    }
}

void* LzmaStreamCompressor::Allocate(void* self, std::size_t count, std::size_t size)
{
    // This guards count * size against overflow, so the encoder gets null instead of a short
    // block.
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    void* memory = std::malloc(count * size);
    if (memory)
        static_cast<const LzmaStreamCompressor*>(self)->SetUp(memory, count * size);
    return memory;
}

void LzmaStreamCompressor::Free(void*, void* memory)
{
    std::free(memory);
}

void LzmaStreamCompressor::SetUp(void* memory, std::size_t size) const
{
    // The match finder's tables are large and touched from their start; faulting them in now
    // keeps that work off the compression. Steps keep the arrival of bytes noticed.
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    constexpr std::uintptr_t kStep = std::uintptr_t(4) << 20;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(memory);
    // Only whole pages inside the block are touched. With 4096-byte pages, start 5000 and size
    // 20000 give begin 8192 and end 24576.
    const std::uintptr_t begin = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    // Working in 4 MiB steps lets started_ be checked between steps. When madvise fails, one byte
    // per page is written instead.
    for (std::uintptr_t at = begin; at < end && !started_; at += kStep) {
        const std::uintptr_t next = std::min(end, at + kStep);
        if (madvise(reinterpret_cast<void*>(at), next - at, MADV_POPULATE_WRITE) != 0)
            for (std::uintptr_t p = at; p < next; p += page)
                *reinterpret_cast<volatile char*>(p) = 0;
    }
}

void LzmaStreamCompressor::Run()
{
    lzma_stream stream = LZMA_STREAM_INIT;
    stream.allocator = allocator_ ? allocator_ : &ownAllocator_;
    bool ok = LzmaAlone::StartEncoder(stream) == LZMA_OK;
    try {
        if (ok)
            output_ = LzmaAlone::Header(0);
        while (ok) {
            std::string piece;
            bool end = false;
            {
                std::unique_lock lock(mutex_);
                // ended_ wakes the thread even when the queue is empty. Queued pieces are drained
                // before the end is seen, except after a stop, which is checked first and discards
                // them.
                ready_.wait(lock, [&] { return !queue_.empty() || ended_; });
                if (stopped_) {
                    ok = false;
                    break;
                }
                end = queue_.empty();
                if (!end) {
                    piece = std::move(queue_.front());
                    queue_.pop_front();
                    queued_ -= piece.size();
                }
            }
            room_.notify_all();
            ok = Encode(stream, piece, end ? LZMA_FINISH : LZMA_RUN);
            size_ += piece.size();
            if (end)
                break;
        }
        if (ok)
            output_.replace(0, LzmaAlone::kHeaderSize, LzmaAlone::Header(size_));
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        output_.clear();
        output_.shrink_to_fit();
    }
    std::deque<std::string> left;
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
        result_ = ok ? LzmaResult::Ok : LzmaResult::CompressionFailed;
        // Leftover pieces are swapped into a local deque so they are freed after the lock is
        // released.
        left.swap(queue_);
        queued_ = 0;
    }
    room_.notify_all();
    // The encoder is freed only after finished_ is published, which is why Finish can return while
    // this call still runs.
    lzma_end(&stream);
}

bool LzmaStreamCompressor::Encode(lzma_stream& stream, std::string_view piece, lzma_action action)
{
    // Slices keep a stop waiting no longer than one of them takes.
    constexpr std::size_t kSlice = std::size_t(64) << 10;
    uint8_t buffer[kSlice];
    do {
        const std::size_t take = std::min(kSlice, piece.size());
        // Only the last slice carries the caller's action. Earlier slices use LZMA_RUN, so
        // LZMA_FINISH is given once, together with the final bytes.
        const lzma_action now = take == piece.size() ? action : LZMA_RUN;
        stream.next_in = reinterpret_cast<const uint8_t*>(piece.data());
        stream.avail_in = take;
        // Under LZMA_RUN the loop ends when the slice's input is used up. Under LZMA_FINISH it
        // repeats until LZMA_STREAM_END. Each round appends the filled part of the buffer to
        // output_.
        for (;;) {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            const lzma_ret result = lzma_code(&stream, now);
            output_.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
            if (result == LZMA_STREAM_END && now == LZMA_FINISH)
                return true;
            if (result != LZMA_OK)
                return false;
            if (now == LZMA_RUN && stream.avail_in == 0)
                break;
        }
        piece.remove_prefix(take);
        if (stopped_)
            return false;
    } while (!piece.empty());
    return true;
}
