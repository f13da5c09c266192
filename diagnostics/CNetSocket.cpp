/*
 * Wraps CTcpSocket with a connected flag that every failure path clears through Close. Connect
 * always starts from a closed socket. Receive closes when the peer closes, and DrainAndCheckAlive
 * closes when the peer has gone. WaitForCompletion polls for readable bytes in short slices and
 * hands each arrival to the caller's reader until the caller's done test holds.
 */
#include "CNetSocket.h"

#include "ProgramQuitting.h"

#include <algorithm>

bool CNetSocket::Connect(const std::string& host, int port, int timeoutMs)
{
    Close();
    if (!socket_.Connect(host, port, timeoutMs))
        return false;
    socket_.SetKeepAlive();
    connected_ = true;
    return true;
}

void CNetSocket::Close()
{
    socket_.Close();
    connected_ = false;
}

bool CNetSocket::DrainAndCheckAlive()
{
    // Bytes are drained only while connected; a dead peer or a closed socket both end in Close.
    if (connected_ && socket_.DrainAndCheckAlive())
        return true;
    Close();
    return false;
}

bool CNetSocket::Send(const std::string& bytes)
{
    return connected_ && socket_.SendAll(bytes, kPieceWaitMs);
}

ssize_t CNetSocket::Receive(void* buffer, size_t size)
{
    ssize_t n = socket_.Receive(buffer, size);
    if (n == 0)
        Close();
    return n;
}

CNetSocket::WaitResult CNetSocket::WaitForCompletion(int firstWaitMs, long long deadlineMs,
                                                     const std::function<ReadResult()>& onReadable,
                                                     const std::function<bool()>& done)
{
    long long remaining = firstWaitMs;
    long long last = MonotonicMs();
    for (;;) {
        // done is tested first, so a completed reply wins even at the deadline or while the
        // program quits.
        if (done())
            return WaitResult::Completed;
        if (IsProgramQuitting())
            return WaitResult::Quit;
        long long now = MonotonicMs();
        // remaining counts down the real time elapsed between passes.
        remaining -= now - last;
        last = now;
        if (remaining <= 0 || now >= deadlineMs)
            return WaitResult::TimedOut;
        if (!connected_)
            return WaitResult::Failed;
        // Short slices, so that a quitting program is noticed at once.
        int slice = static_cast<int>(std::min({remaining, deadlineMs - now, 50LL}));
        int ready = socket_.WaitReadable(slice);
        if (ready < 0)
            return WaitResult::Failed;
        if (ready == 0)
            continue;
        ReadResult r = onReadable();
        if (r == ReadResult::Failed)
            return WaitResult::Failed;
        // When the peer closes, the wait succeeds only if what was read already completes the
        // reply.
        if (r == ReadResult::Closed)
            return done() ? WaitResult::Completed : WaitResult::Failed;
        // For example, with firstWaitMs 3000 and a piece after 2000 ms, the count-down restarts at
        // 10000 ms; the deadline still caps it.
        remaining = kPieceWaitMs;
        last = MonotonicMs();
    }
}
