// Starts a program and watches its first top-level window from the moment
// the X server maps it: the pixels of its top eighth, all face but for the
// tops of the first controls, are taken straight from the server, over and
// over, for the given time (a band, not the whole window, so that even a
// loaded machine takes a picture every few milliseconds). Each picture is
// told as one line, "MS R,G,B LIGHT": milliseconds since the map, the
// colour most of the picture has (its face) and how many of its pixels in
// a thousand are light (every channel 200 or more). The program is then
// ended.
//
// Usage: firstframes MILLISECONDS PROGRAM [ARGUMENT...]

#include "x11watch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

using Clock = std::chrono::steady_clock;

// The first window created on the root that is mapped at a size larger
// than a few pixels (not one of the toolkit's hidden helpers).
Window waitForMap(Display *display)
{
    std::set<Window> created;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display)) {
            created.insert(event.xcreatewindow.window);
            XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
            XSync(display, False);
        } else if (event.type == MapNotify && created.count(event.xmap.window)) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width > 16
                && attributes.height > 16)
                return event.xmap.window;
        }
    }
}

bool isLight(unsigned long pixel)
{
    return ((pixel >> 16) & 0xff) >= 200 && ((pixel >> 8) & 0xff) >= 200 && (pixel & 0xff) >= 200;
}

// The colours of a picture counted in a small table of their own: a
// window has few colours, and the counting must keep up with the server.
class ColourCount
{
public:
    void add(unsigned long colour)
    {
        std::size_t slot = (colour * 2654435761u) % slots.size();
        while (slots[slot].count && slots[slot].colour != colour)
            slot = (slot + 1) % slots.size();
        if (!slots[slot].count && ++used > slots.size() / 2)
            return; // a picture of thousands of colours: no face to tell
        slots[slot].colour = colour;
        ++slots[slot].count;
    }

    unsigned long most() const
    {
        const Slot *best = &slots[0];
        for (const Slot &slot : slots)
            best = slot.count > best->count ? &slot : best;
        return best->colour;
    }

private:
    struct Slot
    {
        unsigned long colour = 0;
        int count = 0;
    };
    std::array<Slot, 4096> slots{};
    std::size_t used = 0;
};

void tellPicture(XImage *image, long milliseconds)
{
    auto counts = std::make_unique<ColourCount>();
    long light = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            counts->add(pixel);
            light += isLight(pixel);
        }
    }
    const unsigned long face = counts->most();
    std::printf("%ld %lu,%lu,%lu %ld\n", milliseconds, (face >> 16) & 0xff, (face >> 8) & 0xff, face & 0xff,
                1000L * light / (long(image->width) * image->height));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        fail("usage: firstframes MILLISECONDS PROGRAM [ARGUMENT...]");
    const auto watched = std::chrono::milliseconds(std::atol(argv[1]));
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    watchTopLevelWindows(display);

    const pid_t child = launch(argv + 2);
    const Window window = waitForMap(display);
    const Clock::time_point mapped = Clock::now();
    for (Clock::time_point now = mapped; now - mapped < watched; now = Clock::now()) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes))
            break;
        const int band = std::max(attributes.height / 8, 1);
        XImage *image = XGetImage(display, window, 0, 0, attributes.width, band, AllPlanes, ZPixmap);
        if (!image)
            continue;
        tellPicture(image, std::chrono::duration_cast<std::chrono::milliseconds>(now - mapped).count());
        XDestroyImage(image);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return 0;
}
