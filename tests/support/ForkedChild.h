#pragma once
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace testsupport {

struct ChildResult {
    pid_t pid;
    int status;
};

// Runs `body` in a forked child and waits for it. The child never returns into the test
// runner: whatever happens, it ends in _exit (99 when the body returns).
template <class Body>
ChildResult RunInChild(Body body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            body();
        } catch (...) {
        }
        ::_exit(99);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {pid, status};
}

}  // namespace testsupport
