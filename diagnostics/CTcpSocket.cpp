/*
 * Wraps one POSIX descriptor opened non-blocking. Connect waits for completion with poll against a
 * monotonic deadline, and SendAll loops over partial sends until all bytes are out or the time
 * runs out. Each failure path closes the descriptor it opened, so fd_ is -1 or a connected socket.
 */
#include "CTcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

long long MonotonicMs()
{
    using namespace std::chrono;
    // The steady clock keeps deadlines from moving when the wall clock is changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CTcpSocket::Close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool CTcpSocket::Connect(const std::string& address, int port, int timeoutMs)
{
    Close();
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    // Only dotted IPv4 text passes inet_pton; host names and ports outside 1 to 65535 fail before
    // a socket is made.
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1)
        return false;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    // EINPROGRESS is the normal answer of a non-blocking connect; any other error fails at once.
    if (rc != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return false;
    }
    if (rc != 0) {
        long long deadline = MonotonicMs() + timeoutMs;
        for (;;) {
            // Recomputed on each pass so an interrupt does not extend the wait: with 3000 ms and
            // an interrupt after 1200, poll waits 1800 more.
            long long left = deadline - MonotonicMs();
            if (left <= 0) {
                ::close(fd);
                return false;
            }
            pollfd p{fd, POLLOUT, 0};
            int r = poll(&p, 1, static_cast<int>(left));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                ::close(fd);
                return false;
            }
            break;
        }
        // Writability only means the attempt ended; SO_ERROR tells whether it succeeded.
        int error = 0;
        socklen_t len = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
            ::close(fd);
            return false;
        }
    }
    fd_ = fd;
    return true;
}

bool CTcpSocket::SendAll(const void* data, size_t size, int timeoutMs)
{
    if (fd_ < 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    size_t sent = 0;
    long long deadline = MonotonicMs() + timeoutMs;
    while (sent < size) {
        // MSG_NOSIGNAL turns a closed peer into EPIPE and a false return in place of SIGPIPE.
        ssize_t n = ::send(fd_, bytes + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            long long left = deadline - MonotonicMs();
            if (left <= 0)
                return false;
            pollfd p{fd_, POLLOUT, 0};
            // The poll result is not checked; the loop retries the send and rechecks the deadline.
            poll(&p, 1, static_cast<int>(left));
            continue;
        }
        return false;
    }
    return true;
}

int CTcpSocket::WaitReadable(int timeoutMs)
{
    if (fd_ < 0)
        return -1;
    pollfd p{fd_, POLLIN, 0};
    // A negative time-out polls without waiting; an interrupt is reported as a time-out.
    int r = poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if (r < 0)
        return errno == EINTR ? 0 : -1;
    return r > 0 ? 1 : 0;
}

ssize_t CTcpSocket::Receive(void* buffer, size_t size)
{
    if (fd_ < 0)
        return -1;
    for (;;) {
        ssize_t n = ::recv(fd_, buffer, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

bool CTcpSocket::DrainAndCheckAlive()
{
    if (fd_ < 0)
        return false;
    char buffer[4096];
    for (;;) {
        // Reads until the queue is empty: EAGAIN means empty and still open, and 0 means the peer
        // closed.
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            continue;
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void CTcpSocket::SetKeepAlive()
{
    int one = 1;
    if (fd_ >= 0)
        setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
}
