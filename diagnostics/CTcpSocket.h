#pragma once
// A non-blocking TCP client socket on POSIX: connect with a time-out, sends that never raise
// SIGPIPE, reads with poll(). Owns its descriptor.
#include <cstddef>
#include <string>
#include <sys/types.h>

class CTcpSocket {
public:
    CTcpSocket() = default;
    ~CTcpSocket() { Close(); }
    CTcpSocket(const CTcpSocket&) = delete;
    CTcpSocket& operator=(const CTcpSocket&) = delete;

    // Connects to a dotted IPv4 address; false when refused, unreachable or not done in time.
    bool Connect(const std::string& address, int port, int timeoutMs);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Sends all bytes within the time; false on error (never SIGPIPE) or time-out.
    bool SendAll(const void* data, size_t size, int timeoutMs);
    bool SendAll(const std::string& bytes, int timeoutMs) { return SendAll(bytes.data(), bytes.size(), timeoutMs); }
    // 1 when bytes (or the peer's close) can be read, 0 on time-out, -1 on error.
    int WaitReadable(int timeoutMs);
    // Reads what is there (up to size): bytes read, 0 when the peer closed, -1 when nothing is
    // there yet or on error (errno tells).
    ssize_t Receive(void* buffer, size_t size);
    // Discards bytes already queued; false when the peer has closed the connection or it failed.
    bool DrainAndCheckAlive();
    void SetKeepAlive();

private:
    int fd_ = -1;
};

// Milliseconds of a monotonic clock.
long long MonotonicMs();
