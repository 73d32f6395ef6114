// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "childprocess.h"

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// A pipe carries the child's output back; the parent reads to end of file, then reaps the child so
// that a nonzero exit or a signal shows in the result.
std::string RunInChild(const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("cannot create a pipe");
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0) {
        ::close(fds[0]);
        std::string out;
        try {
            out = body();
        } catch (const std::exception& e) {
            out = std::string("exception: ") + e.what();
        }
        std::size_t done = 0;
        // write may take only part of the text, so it loops; a failed write stops it and the
        // parent gets what has arrived.
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        // No destructors or exit handlers: they belong to the parent's test run.
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent must close its write end first, or read would never see end of file.
    std::string out;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        // A read interrupted by a signal is retried rather than taken as the end.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    // waitpid is retried on EINTR so that status is always filled.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child died: " + std::to_string(status) + "; " + out;
    return out;
}
