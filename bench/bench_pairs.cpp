// bench_pairs: whole-process wall time of two commands, measured in one
// alternating run (A B A B ...), so that a change in the machine's load
// falls on both alike. Each command's standard output goes into a pipe that
// this program drains, as a consumer of the output would; standard error
// is passed through.
//
//   bench_pairs PAIRS WARMUP TARGET NAME_A CMD_A... -- NAME_B CMD_B...
//
// Prints the fastest and the median wall time (and the median processor
// time of the child) of both, and the ratio of the medians A / B against
// TARGET (TARGET 0: the ratio alone, no target). Exits 1 when a command fails.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Command {
    std::string name;
    std::vector<char *> argv; // null-terminated
    std::vector<double> wallMs, cpuMs;
};

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double toMs(const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

// Runs the command once; false when it could not start or did not exit 0.
bool runOnce(Command &cmd, bool record)
{
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    const double start = nowMs();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, cmd.argv[0], &actions, nullptr, cmd.argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        std::fprintf(stderr, "bench_pairs: cannot start %s: %s\n", cmd.argv[0], std::strerror(spawned));
        return false;
    }
    static char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const double wall = nowMs() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_pairs: %s failed (status %d)\n", cmd.name.c_str(), status);
        return false;
    }
    if (record) {
        cmd.wallMs.push_back(wall);
        cmd.cpuMs.push_back(toMs(usage.ru_utime) + toMs(usage.ru_stime));
    }
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 8) {
        std::fprintf(stderr, "usage: bench_pairs PAIRS WARMUP TARGET NAME_A CMD_A... -- NAME_B CMD_B...\n");
        return 2;
    }
    const int pairs = std::max(1, std::atoi(argv[1]));
    const int warmup = std::max(0, std::atoi(argv[2]));
    const double target = std::atof(argv[3]);

    Command cmds[2];
    int k = 0;
    cmds[0].name = argv[4];
    for (int i = 5; i < argc; ++i) {
        if (k == 0 && std::strcmp(argv[i], "--") == 0) {
            if (++i >= argc)
                break;
            k = 1;
            cmds[1].name = argv[i];
            continue;
        }
        cmds[k].argv.push_back(argv[i]);
    }
    if (k != 1 || cmds[0].argv.empty() || cmds[1].argv.empty()) {
        std::fprintf(stderr, "bench_pairs: two commands needed, separated by --\n");
        return 2;
    }
    for (Command &c : cmds)
        c.argv.push_back(nullptr);

    for (int i = 0; i < warmup; ++i)
        for (Command &c : cmds)
            if (!runOnce(c, false))
                return 1;
    for (int i = 0; i < pairs; ++i)
        for (Command &c : cmds)
            if (!runOnce(c, true))
                return 1;

    for (const Command &c : cmds)
        std::printf("  %-6s min %7.3f ms  median %7.3f ms  (processor time median %7.3f ms)\n", c.name.c_str(),
                    *std::min_element(c.wallMs.begin(), c.wallMs.end()), median(c.wallMs), median(c.cpuMs));
    const double ratio = median(cmds[0].wallMs) / median(cmds[1].wallMs);
    if (target > 0)
        std::printf("  ratio %s / %s of the medians: %.2f (target at most %.1f) %s, %d pairs\n", cmds[0].name.c_str(),
                    cmds[1].name.c_str(), ratio, target, ratio <= target ? "met" : "NOT met", pairs);
    else
        std::printf("  ratio %s / %s of the medians: %.2f, %d pairs\n", cmds[0].name.c_str(), cmds[1].name.c_str(),
                    ratio, pairs);
    return 0;
}
