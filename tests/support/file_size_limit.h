#pragma once
// A step run as on a disk that fills: a file size limit cuts every write to a regular file short
// beyond it ("File too large"), as a full disk does ("No space left on device"). Any user may set
// one, where a full file system needs root to make. What the step writes on stderr meanwhile
// goes into a pipe, which the limit does not reach (a capture file would be cut short too), and
// comes back; it must stay under the pipe's 64 KiB.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

inline std::string stderrUnderFileSizeLimit(rlim_t bytes, const std::function<void()>& step) {
    rlimit before;
    if (getrlimit(RLIMIT_FSIZE, &before) != 0) {
        ADD_FAILURE() << "getrlimit failed";
        return "";
    }
    rlimit limited = before;
    limited.rlim_cur = bytes;
    // Without it the first write beyond the limit ends the process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return "";
    }
    std::fflush(stderr);
    const int keptStderr = dup(2);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    dup2(pipeFds[1], 2);
    step();
    std::fflush(stderr);
    dup2(keptStderr, 2);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    close(keptStderr);
    close(pipeFds[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(n));
    close(pipeFds[0]);
    std::signal(SIGXFSZ, previous);
    return said;
}

}  // namespace testsupport
