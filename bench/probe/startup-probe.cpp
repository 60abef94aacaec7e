// Starts a program on the current X display and reports, for that one
// process, the wall time from just before fork() to the first paint of its
// first top-level window, and its peak resident memory. The window is then
// closed as a window manager would (WM_DELETE_WINDOW) and the exit status
// checked. Runs without a window manager, so top-level windows are children
// of the root window.
//
// Output, one line: startup_ms=<float> maxrss_kb=<int> exit=<int>

#include "x11watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

using Clock = std::chrono::steady_clock;

bool isInputOutput(Display *display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.c_class == InputOutput;
}

bool isOverrideRedirect(Display *display, Window window)
{
    XWindowAttributes attributes;
    return !XGetWindowAttributes(display, window, &attributes) || attributes.override_redirect;
}

void askToClose(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Waits for the first damage on a mapped, managed top-level window.
Window waitForFirstPaint(Display *display, int damageEventBase, pid_t child)
{
    std::set<Window> mapped;
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            fail("program exited before painting a window");
        if (!XPending(display)) {
            usleep(200);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect
            && isInputOutput(display, event.xcreatewindow.window)) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && !isOverrideRedirect(display, event.xmap.window)) {
            mapped.insert(event.xmap.window);
        } else if (event.type == damageEventBase + XDamageNotify) {
            const auto *damage = reinterpret_cast<XDamageNotifyEvent *>(&event);
            if (mapped.count(damage->drawable))
                return damage->drawable;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        fail("usage: startup-probe PROGRAM [ARGUMENTS...]");
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the X display");
    int damageEventBase = 0;
    int damageErrorBase = 0;
    if (!XDamageQueryExtension(display, &damageEventBase, &damageErrorBase))
        fail("the X server has no DAMAGE extension");
    watchTopLevelWindows(display);

    const auto start = Clock::now();
    const pid_t child = launch(argv + 1);
    const Window window = waitForFirstPaint(display, damageEventBase, child);
    const auto painted = Clock::now();

    askToClose(display, window);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        fail("wait4 failed");
    const double milliseconds = std::chrono::duration<double, std::milli>(painted - start).count();
    std::printf("startup_ms=%.2f maxrss_kb=%ld exit=%d\n", milliseconds, usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    XCloseDisplay(display);
    return 0;
}
