// Runs one case of a window test program for ctest:
//
//     case_runner [--timeout=SECONDS] PROGRAM [gtest arguments]
//
// through a copy of the program that stays up between cases (a start-up, with GTK and the
// sanitizers, costs more than most cases take), or on an Xvfb of its own when there is no
// display. A listing (--gtest_list_tests) runs the program itself: it needs no display. The
// serving copy is the same build of the program, started on the same display, in the same folder,
// with the same environment (see test_main.cpp); it ends after a while without a case, and when
// a case fails, crashes or outlasts its time, so the next case starts a fresh one. Built without
// the sanitizers: it runs once per case.
//
// The copy runs gtest's RUN_ALL_TESTS() once for each case it is asked for, in one process: a
// start costs more than most cases take, and ctest still counts, times and reports each case on
// its own. What the copy keeps from case to case, and so what a case must not leave behind, is
// said at ServeCases in tests/gui/test_main.cpp.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// What the serving copy writes after a case's output, before the case's exit code.
const std::string kResultMark("\n\0vr-case-result ", 17);
constexpr int kStartSeconds = 120;

// One name per build of the program, display, folder and environment (FNV-1a).
std::string ServerName(const char* program)
{
    struct stat info{};
    char real[PATH_MAX] = {};
    char folder[PATH_MAX] = {};
    if (stat(program, &info) != 0 || !realpath(program, real) || !getcwd(folder, sizeof folder))
        return std::string();
    const std::string built = std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
    std::vector<std::string> key = {real, built, std::to_string(info.st_ino), folder};
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::sort(variables.begin(), variables.end());
    key.insert(key.end(), variables.begin(), variables.end());
    uint64_t hash = 14695981039346656037ull;
    for (const std::string& part : key)
        for (const char c : part + '\n') {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    char name[64];
    std::snprintf(name, sizeof name, "vr-window-cases-%u-%016llx", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(hash));
    return name;
}

int Connect(const std::string& name)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), std::min(name.size(), sizeof address.sun_path - 1));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0)
        return fd;
    close(fd);
    return -1;
}

// Starts the serving copy, its output going to the log, and waits until it takes cases.
int StartServer(const char* program, const std::string& name, const std::string& log)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        setsid();
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in >= 0)
            dup2(in, STDIN_FILENO);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        const std::string serve = "--vr-serve=" + name;
        execl(program, program, serve.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (std::chrono::steady_clock::now() < end) {
        const int fd = Connect(name);
        if (fd >= 0)
            return fd;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            // another runner's copy may have taken the name first
            return Connect(name);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

void WriteOut(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t wrote = write(STDOUT_FILENO, data, size);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
}

std::string LogTail(const std::string& log)
{
    FILE* file = std::fopen(log.c_str(), "rb");
    if (!file)
        return std::string();
    std::string text;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, got);
    std::fclose(file);
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

int RunCase(const char* program, const std::vector<std::string>& args, int timeout)
{
    const std::string name = ServerName(program);
    const char* base = std::strrchr(program, '/');
    const std::string log = std::string(base ? base + 1 : program) + ".cases.log";
    int fd = name.empty() ? -1 : Connect(name);
    if (fd < 0 && !name.empty())
        fd = StartServer(program, name, log);
    if (fd < 0) {
        std::printf("case_runner: %s did not come up to run cases\n%s\n", program, LogTail(log).c_str());
        return 1;
    }
    std::string request = std::to_string(timeout) + "\n";
    for (const std::string& arg : args)
        request += arg + "\n";
    request += "\n";
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        close(fd);
        std::printf("case_runner: the case could not be asked for\n");
        return 1;
    }
    // the output as it comes, but for what could be the start of the mark
    std::string held;
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        held.append(chunk, static_cast<size_t>(got));
        if (held.find(kResultMark) == std::string::npos && held.size() > kResultMark.size()) {
            const size_t keep = held.size() - kResultMark.size();
            WriteOut(held.data(), keep);
            held.erase(0, keep);
        }
    }
    close(fd);
    const size_t mark = held.find(kResultMark);
    if (mark == std::string::npos) {
        WriteOut(held.data(), held.size());
        std::printf("\ncase_runner: the program ended during the case (crashed, or outlasted its %d s)\n%s\n",
                    timeout, LogTail(log).c_str());
        return 1;
    }
    WriteOut(held.data(), mark);
    return std::atoi(held.c_str() + mark + kResultMark.size());
}

} // namespace

int main(int argc, char** argv)
{
    int timeout = 300;
    int first = 1;
    if (first < argc && std::strncmp(argv[first], "--timeout=", 10) == 0)
        timeout = std::atoi(argv[first++] + 10);
    if (first >= argc) {
        std::fprintf(stderr, "usage: case_runner [--timeout=SECONDS] PROGRAM [gtest arguments]\n");
        return 2;
    }
    const char* program = argv[first];
    std::vector<std::string> args(argv + first + 1, argv + argc);
    for (const std::string& arg : args)
        if (arg.rfind("--gtest_list_tests", 0) == 0) {
            execv(program, argv + first);
            std::perror(program);
            return 127;
        }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::vector<char*> command = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                      const_cast<char*>("-screen 0 1280x1024x24")};
        command.insert(command.end(), argv + first, argv + argc);
        command.push_back(nullptr);
        execvp(command[0], command.data());
        std::perror("xvfb-run");
        return 127;
    }
    return RunCase(program, args, timeout);
}
