/*
 * Launches child processes with posix_spawn, passing the current environment. Spawn serves both
 * launching without waiting and running to completion. RunAndCapture also reads the child's
 * standard output through a pipe. A wait status becomes one integer: the exit code, 128 plus the
 * signal number when a signal ended the child, and -1 otherwise.
 */
#include "Process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers point into the strings of argv, which must outlive the vector; the final null ends
// the list as exec expects.
std::vector<char*> MakeArgv(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // For example, SIGKILL (9) gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

static bool Spawn(const std::vector<std::string>& argv, int* exitCode,
                  const std::function<void()>& waiter, bool wait)
{
    if (argv.empty() || argv[0].empty())
        return false;
    auto args = MakeArgv(argv);
    pid_t pid = 0;
    // A name that contains '/' is used as a path; otherwise posix_spawnp searches PATH.
    int rc = argv[0].find('/') != std::string::npos
        ? posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ)
        : posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0)
        return false;
    // A detached thread waits for the child, so a call that does not wait still leaves no zombie.
    if (!wait && !waiter) {
        // Reap it in the background so that it leaves no zombie.
        std::thread([pid] { int st = 0; while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {} }).detach();
        return true;
    }
    int status = 0;
    for (;;) {
        // With a waiter, WNOHANG polls so the waiter runs about every 50 ms until the child ends;
        // without one, waitpid blocks.
        pid_t r = waitpid(pid, &status, waiter ? WNOHANG : 0);
        if (r == pid)
            break;
        // With WNOHANG, r is 0 while the child still runs, so the loop goes on.
        if (r < 0 && errno != EINTR)
            return false;
        if (waiter) {
            waiter();
            usleep(50 * 1000);
        }
    }
    if (exitCode)
        *exitCode = ExitCodeOf(status);
    return true;
}

bool StartProcess(const std::vector<std::string>& argv)
{
    return Spawn(argv, nullptr, nullptr, false);
}

bool RunProcessAndWait(const std::vector<std::string>& argv, int* exitCode,
                       const std::function<void()>& pump)
{
    return Spawn(argv, exitCode, pump, true);
}

bool OpenWithDesktop(const std::string& path)
{
    return StartProcess({"xdg-open", path});
}

bool RunAndCapture(const std::vector<std::string>& argv, std::string& output, int* exitCode)
{
    if (argv.empty())
        return false;
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end; both original ends are closed in the child,
    // so only stdout keeps the pipe open there.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    auto args = MakeArgv(argv);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end at once; otherwise read would never see end-of-file when the
    // child exits.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    output.clear();
    char buffer[4096];
    // Output is read to end-of-file before waitpid, so the child never blocks on a full pipe while
    // the parent waits.
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    int code = ExitCodeOf(status);
    if (exitCode)
        *exitCode = code;
    // True only for exit code 0, but output is filled either way.
    return code == 0;
}
