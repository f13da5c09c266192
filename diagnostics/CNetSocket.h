#pragma once
// The persistent client's socket: one non-blocking TCP connection to the module, with the wait
// for a reply (first the given time, then 10 s after each piece, never past the overall deadline,
// and not at all once the program is quitting).
#include "CTcpSocket.h"

#include <functional>
#include <string>

class CNetSocket {
public:
    static constexpr int kPieceWaitMs = 10000;

    enum class ReadResult { Progress, Closed, Failed };
    enum class WaitResult { Completed, TimedOut, Failed, Quit };

    bool Connect(const std::string& host, int port, int timeoutMs);
    bool IsConnected() const { return connected_; }
    void Close();
    // Discards bytes left over from an earlier reply; closes and returns false when the peer has
    // gone.
    bool DrainAndCheckAlive();
    bool Send(const std::string& bytes);
    // Bytes read, 0 when the peer closed (the connection is then closed), -1 when nothing is
    // there yet or on an error.
    ssize_t Receive(void* buffer, size_t size);

    // Waits until done() holds. onReadable runs whenever bytes (or the peer's close) arrived and
    // reads them; each call restarts the count-down at 10 s.
    WaitResult WaitForCompletion(int firstWaitMs, long long deadlineMs,
                                 const std::function<ReadResult()>& onReadable,
                                 const std::function<bool()>& done);

private:
    CTcpSocket socket_;
    bool connected_ = false;
};
