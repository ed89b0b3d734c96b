// Start-up: from the start of the process to its first window mapped on the X
// server, for the program (its splash window) against a bare Qt Widgets program
// showing one window of the same size with the same picture. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1400x1000x24" bench_startup
// Each run starts a fresh process and ends it once its window is mapped; the two
// programs take turns (program, bare, program, bare, ...).

#include <X11/Xlib.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 11;
constexpr double kTimeoutMs = 20000;

// Milliseconds from the spawn of `argv` to the first top-level window mapped, or
// a negative value when none was mapped in time.
double timeToMapped(Display* x, std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Nothing left over from the previous run may count for this one.
    XSync(x, True);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    double ms = -1;
    const int fd = ConnectionNumber(x);
    for (;;) {
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type == MapNotify && ms < 0)
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        if (ms >= 0)
            break;
        const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (waited > kTimeoutMs)
            break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{0, 20000};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 1;
    }
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    const std::vector<std::string> program{HALVORAN_BIN};
    const std::vector<std::string> bare{BARE_WINDOW_BIN, SPLASH_PICTURE};
    std::vector<double> programMs, bareMs;
    // One round unmeasured: the first start fills the file and font caches.
    for (int i = 0; i <= kRuns; ++i) {
        const double p = timeToMapped(x, program);
        const double b = timeToMapped(x, bare);
        if (p < 0 || b < 0) {
            std::fprintf(stderr, "a window was not mapped within %.0f ms\n", kTimeoutMs);
            return 1;
        }
        if (i > 0) {
            programMs.push_back(p);
            bareMs.push_back(b);
        }
    }
    const double p = median(programMs);
    const double b = median(bareMs);
    std::printf("process start to first window mapped; medians of %d interleaved runs\n\n", kRuns);
    std::printf("%-40s %10.1f ms\n", "the program (splash window)", p);
    std::printf("%-40s %10.1f ms\n", "bare Qt Widgets window, same picture", b);
    std::printf("%-40s %10.2fx (goal: at most 1.50)\n", "ratio", p / b);
    XCloseDisplay(x);
    return 0;
}
