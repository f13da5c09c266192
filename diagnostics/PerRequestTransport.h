#pragma once
// The short transport of the module transactions: one fresh TCP connection per request to the
// module's port, the request sent as bare text, the reply gathered until the end marker is in it,
// 10 s have passed since the start, the module closed the connection or the reply reached its cap.
#include <string>

// Why the gathering of a reply ended.
enum class PerRequestEnd { NotSent, Marker, Closed, TimedOut, Cap, Failed };

struct PerRequestResult {
    bool connectFailed = false;   // the connection could not be opened; nothing was sent
    bool answered = false;        // reply text is not empty
    PerRequestEnd end = PerRequestEnd::NotSent;
};

inline constexpr int kPerRequestLimitMs = 10000;
inline constexpr size_t kPerRequestReplyCap = 16u << 20;

// The overall limit of one transaction: kPerRequestLimitMs unless set (0 sets it back).
void SetPerRequestLimitMs(int ms);
int PerRequestLimitMs();
// How the latest transaction of the process ended.
PerRequestEnd LastPerRequestEnd();

// The connect time-out is the settings' time-out (1..30 s, else 5 s). Each received piece is
// appended up to its first zero byte. The reply is appended to `reply`.
PerRequestResult PerRequestTransact(const std::string& address, const std::string& request,
                                    std::string& reply, const std::string& endMarker);
