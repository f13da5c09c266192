#pragma once
// The moment that files written now record as theirs (the package header, the entries of an
// embedded ZIP archive): the current time, unless a fixed moment was set so that the same input
// gives the same bytes.
#include <ctime>
#include <optional>

class FileClock {
public:
    static std::time_t Now();
    // Every later Now() answers moment; nullopt goes back to the current time.
    static void Fix(std::optional<std::time_t> moment);
};
