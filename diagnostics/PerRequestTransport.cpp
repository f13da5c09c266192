#include "PerRequestTransport.h"

#include "CSettings.h"
#include "CTcpSocket.h"
#include "ModulePort.h"

#include <cstring>

PerRequestResult PerRequestTransact(const std::string& address, const std::string& request,
                                    std::string& reply, const std::string& endMarker)
{
    PerRequestResult result;
    long long deadline = MonotonicMs() + kPerRequestLimitMs;
    CTcpSocket socket;
    if (!socket.Connect(address, ModulePort(), GetSettings().TimeOutSeconds() * 1000)) {
        result.connectFailed = true;
        return result;
    }
    const size_t startSize = reply.size();
    if (socket.SendAll(request, kPerRequestLimitMs)) {
        char buffer[8192];
        for (;;) {
            long long left = deadline - MonotonicMs();
            if (left <= 0)
                break;
            int ready = socket.WaitReadable(static_cast<int>(left));
            if (ready < 0)
                break;
            if (ready == 0)
                continue;
            ssize_t n = socket.Receive(buffer, sizeof buffer);
            if (n == 0)
                break;   // the module closed: nothing more will come
            if (n < 0)
                continue;
            // Only the tail can newly hold the marker; the first piece searches the whole text.
            size_t before = reply.size();
            reply.append(buffer, strnlen(buffer, static_cast<size_t>(n)));
            size_t from = before > startSize && before >= endMarker.size()
                              ? before - endMarker.size() + 1
                              : 0;
            if (!endMarker.empty() && reply.find(endMarker, from) != std::string::npos)
                break;
            if (reply.size() - startSize >= kPerRequestReplyCap)
                break;
        }
    }
    socket.Close();
    result.answered = !reply.empty();
    return result;
}
