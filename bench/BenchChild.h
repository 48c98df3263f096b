#pragma once
// Whole runs in a child process of their own, so each run's peak memory is its own and the
// parent's is not counted; the child hands its figures back through a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// Runs `work` (returning a trivially copyable Figures) in a forked child; false when the child
// failed or its figures did not arrive whole.
template <class Figures, class Work>
bool RunInChild(Work&& work, Figures& figures)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const Figures f = work(); // what work made is gone before the figures are sent
        const bool written = write(fds[1], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    const bool read = child > 0 && ::read(fds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(fds[0]);
    int status = 0;
    const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return read && ended;
}

// "a,b,,c" -> a, b, c
inline std::vector<std::string> SplitCommas(const char* text)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == '\0') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
            if (*p == '\0')
                return parts;
        } else {
            part += *p;
        }
    }
}

} // namespace bench
