#pragma once
// Stands in for a named Windows mutex that keeps one instance per name: a lock file (flock) in
// the runtime folder. The lock is released when the object is destroyed or the process ends.
#include <string>

class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock "<folder>/<name>.lock" (folder default: the
    // runtime folder). False when another holder has it or the file cannot be made.
    bool Acquire(const std::string& name, const std::string& folder = std::string());
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
