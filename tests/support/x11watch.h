#pragma once

// What the programs that start a program and watch its windows straight
// from the X server share (the first frames' test, the start-up probe).
// Plain Xlib: they link nothing else.

#include <X11/Xlib.h>

#include <errno.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Told under the watcher's own name.
[[noreturn]] inline void fail(const char *message)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message);
    std::exit(2);
}

// Windows may vanish between an event and a request about them.
inline int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// From here on the server tells of every window made on the root: the
// top-level windows, where no window manager reparents them.
inline void watchTopLevelWindows(Display *display)
{
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
}

inline pid_t launch(char **argv)
{
    const pid_t child = fork();
    if (child < 0)
        fail("fork failed");
    if (child == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    return child;
}
