// SPDX-License-Identifier: MIT
// Starts a program and measures, from outside, the time until its first frame is on the screen:
// until a viewable top-level window with the given title shows yellow at the bottom left of its
// picture area. Then asks the window to close, as a window manager would, and waits for the
// program to end.
//
//   first_frame TITLE PROGRAM [ARGS...]   -> milliseconds from start to first frame
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string NetName(Display* dpy, Window win) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(dpy, win, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// The viewable top-level named title, or 0.
Window Find(Display* dpy, const std::string& title, int* height) {
    Window root = 0, parent = 0, found = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attrs;
        if (XGetWindowAttributes(dpy, children[i], &attrs) != 0 && attrs.map_state == IsViewable &&
            NetName(dpy, children[i]) == title) {
            found = children[i];
            *height = attrs.height;
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool YellowAt(Display* dpy, Window win, int x, int y) {
    XImage* image = XGetImage(dpy, win, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const unsigned long p = XGetPixel(image, 0, 0);
    const bool yellow = (p & image->red_mask) == image->red_mask &&
                        (p & image->green_mask) == image->green_mask && (p & image->blue_mask) == 0;
    XDestroyImage(image);
    return yellow;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_frame TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    // Errors from a window that goes away between two requests are expected; ignore them.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("first_frame: exec");
        _exit(127);
    }

    Window win = 0;
    int height = 0;
    double ms = -1;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        if (win == 0) {
            win = Find(dpy, argv[1], &height);
        }
        if (win != 0 && YellowAt(dpy, win, 1, height - 2)) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    if (win != 0) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = win;
        event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
        XSendEvent(dpy, win, False, NoEventMask, &event);
        XFlush(dpy);
    }
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(dpy);
    if (ms < 0) {
        std::fprintf(stderr, "first_frame: no first frame within 30 s\n");
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
