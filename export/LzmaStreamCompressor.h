#pragma once
// "current.tlz" compressed from the bytes of a file while the file is being written, on a thread
// of its own. The encoder gives the same bytes whatever the pieces, so the result is byte for byte
// what CompressFileLzma gives for the finished file. The pieces wait in a bounded queue; the header
// gets the size when the stream ends. The thread ends with Abort, and at the latest with the object.
#include <lzma.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class LzmaStreamCompressor {
public:
    // Bytes waiting in the queue at the most before Feed waits for the encoder.
    static constexpr std::size_t kQueueLimit = std::size_t(32) << 20;

    // Starts the encoder thread. The encoder's memory comes from allocator, or when it is null
    // from the thread's own allocator, which sets the memory up while no bytes have come.
    explicit LzmaStreamCompressor(std::size_t queueLimit = kQueueLimit, const lzma_allocator* allocator = nullptr);
    ~LzmaStreamCompressor();
    LzmaStreamCompressor(const LzmaStreamCompressor&) = delete;
    LzmaStreamCompressor& operator=(const LzmaStreamCompressor&) = delete;

    // Queues a copy of the bytes, waiting while the queue is full. Does nothing once the encoder
    // failed or the stream ended.
    void Feed(std::string_view bytes);
    // Ends the stream, waits for the encoded bytes and writes target (replaced whole, or left as
    // it was on failure); an LzmaResult. The thread may still be freeing the encoder.
    int Finish(const std::string& target);
    // Stops the encoder and waits for it; target stays as it was and Finish reports a failure.
    void Abort();

private:
    void Run();
    // Compresses one piece into output_; false when the encoder failed or was stopped.
    bool Encode(lzma_stream& stream, std::string_view piece, lzma_action action);
    static void* Allocate(void* self, std::size_t count, std::size_t size);
    static void Free(void* self, void* memory);
    // Faults the pages of new memory in, until the first bytes come or the stream ends.
    void SetUp(void* memory, std::size_t size) const;

    const std::size_t queueLimit_;
    const lzma_allocator* const allocator_;
    const lzma_allocator ownAllocator_;

    std::mutex mutex_;
    std::condition_variable ready_;  // a piece, the end or a stop for the encoder
    std::condition_variable room_;   // room in the queue, or no more use for it
    std::deque<std::string> queue_;
    std::size_t queued_ = 0;
    bool ended_ = false;     // no more pieces come
    bool finished_ = false;  // the encoder thread is done
    int result_ = 0;
    std::atomic<bool> stopped_{false};
    std::atomic<bool> started_{false};  // bytes came, or the stream ended

    uint64_t size_ = 0;
    std::string output_;  // the header, then the stream; the encoder thread's own until it is done
    bool written_ = false;
    std::thread thread_;
};
