/*
 * Runs one request and reply over a fresh TCP connection, and stores how it ended in an atomic
 * that LastPerRequestEnd reads. A limit set through SetPerRequestLimitMs applies to every later
 * call in the process.
 */
#include "PerRequestTransport.h"

#include "CSettings.h"
#include "CTcpSocket.h"
#include "ModulePort.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<int> limitMs{0};
std::atomic<PerRequestEnd> lastEnd{PerRequestEnd::NotSent};
}

void SetPerRequestLimitMs(int ms)
{
    limitMs = ms;
}

int PerRequestLimitMs()
{
    int ms = limitMs;
    // Zero or a negative value means the default, so SetPerRequestLimitMs(0) gives back 10000.
    return ms > 0 ? ms : kPerRequestLimitMs;
}

PerRequestEnd LastPerRequestEnd()
{
    return lastEnd;
}

PerRequestResult PerRequestTransact(const std::string& address, const std::string& request,
                                    std::string& reply, const std::string& endMarker)
{
    PerRequestResult result;
    const int limit = PerRequestLimitMs();
    // The deadline is taken before connecting, so time spent in Connect shortens the time left for
    // the reply.
    long long deadline = MonotonicMs() + limit;
    CTcpSocket socket;
    if (!socket.Connect(address, ModulePort(), GetSettings().TimeOutSeconds() * 1000)) {
        result.connectFailed = true;
        // result.end is still NotSent here, and that is what LastPerRequestEnd reports for a
        // failed connect.
        lastEnd = result.end;
        return result;
    }
    const size_t startSize = reply.size();
    result.end = PerRequestEnd::Failed;
    if (socket.SendAll(request, limit)) {
        char buffer[8192];
        for (;;) {
            long long left = deadline - MonotonicMs();
            if (left <= 0) {
                result.end = PerRequestEnd::TimedOut;
                break;
            }
            int ready = socket.WaitReadable(static_cast<int>(left));
            // A wait error ends the loop with end still Failed; a wait that returns 0 loops back
            // so the deadline is checked again.
            if (ready < 0)
                break;
            if (ready == 0)
                continue;
            ssize_t n = socket.Receive(buffer, sizeof buffer);
            if (n == 0) {
                result.end = PerRequestEnd::Closed;   // nothing more will come
                break;
            }
            if (n < 0)
                continue;
            // Only the tail can newly hold the marker; the first piece searches the whole text.
            size_t before = reply.size();
            // strnlen stops at the piece's first zero byte: "ab\0cd" appends only "ab".
            reply.append(buffer, strnlen(buffer, static_cast<size_t>(n)));
            // Starting marker.size()-1 bytes before the new piece finds a marker split across
            // pieces. Example: the reply "<a>one</" (8 bytes) gets "end>" added; from = 8 - 6 + 1
            // = 3, and "</end>" is found at 6.
            size_t from = before > startSize && before >= endMarker.size()
                              ? before - endMarker.size() + 1
                              : 0;
            if (!endMarker.empty() && reply.find(endMarker, from) != std::string::npos) {
                result.end = PerRequestEnd::Marker;
                break;
            }
            if (reply.size() - startSize >= kPerRequestReplyCap) {
                result.end = PerRequestEnd::Cap;
                break;
            }
        }
    }
    socket.Close();
    lastEnd = result.end;
    // answered looks at the whole string, including any text that reply held before the call.
    result.answered = !reply.empty();
    return result;
}
