// Starts a program and reports, from outside, when its first window appears: the
// milliseconds from the start to the first top-level window mapped on the display (the
// window manager's frame around it), then waits for the program to end.
//
//   map_watch <program> [arguments...]
//
// Prints "pid <pid>" at once and "first-map-ms <ms>" when the window is mapped.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_watch <program> [arguments...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_watch: no display\n");
        return 2;
    }
    // Every window mapped as a child of the root (a frame, or a window without a manager).
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execv(argv[1], argv + 1);
        _exit(127);
    }
    std::printf("pid %d\n", static_cast<int>(pid));
    std::fflush(stdout);

    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // Menus and tooltips bypass the manager (override-redirect); the main window does not.
        if (event.type == MapNotify && !event.xmap.override_redirect)
            break;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("first-map-ms %.1f\n", ms);
    std::fflush(stdout);
    XCloseDisplay(display);
    int status = 0;
    waitpid(pid, &status, 0);
    return 0;
}
