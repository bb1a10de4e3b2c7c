// SPDX-License-Identifier: MIT
// Looks at a program's window in an X server from outside: finds it, reads its pixels, locates
// its menu bar items and asks it to close as a window manager would.
//
//   x11_probe find-window TITLE TIMEOUT_MS   -> window id
//   x11_probe geometry WIN                   -> x y width height (root coordinates)
//   x11_probe picture-area WIN               -> x y width height of the yellow picture area
//   x11_probe pixel WIN X Y                  -> RRGGBB at picture-area coordinates
//   x11_probe count-colour WIN RRGGBB [Y0 Y1] -> pixels of that colour in the picture area
//                                               (or in its rows Y0 .. Y1 - 1)
//   x11_probe runs WIN RRGGBB Y              -> separate runs of that colour along the picture
//                                               area's row Y (the cup walls, for the grey)
//   x11_probe checksum WIN                   -> a checksum of the picture area's pixels
//   x11_probe save-picture WIN FILE          -> the picture area's pixels as a PPM file
//   x11_probe menu-item WIN INDEX            -> x y (root) of the INDEX-th menu bar item's middle
//   x11_probe open-menu WIN                  -> the id of the drop-down menu WIN shows; exits 1
//                                               when none is shown
//   x11_probe close WIN                      -> sends WM_DELETE_WINDOW
//   x11_probe ppm WIN                        -> the whole window as a binary PPM image (P6)
//   x11_probe edges WIN                      -> "ok" when the window's last column and last row
//                                               show what the ones beside them show, in every
//                                               row and column; else the first that differs
//   x11_probe cover X Y W H MS               -> lays a magenta window over that box of the root
//                                               for MS milliseconds, then takes it away
//
// Exits 1 with a message on stderr when it cannot answer.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "x11_probe: %s\n", message.c_str());
    std::exit(1);
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window's pixels as 0xRRGGBB, row by row.
struct Snapshot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

int MaskShift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

Snapshot Take(Display* dpy, Window win) {
    XWindowAttributes attrs;
    if (XGetWindowAttributes(dpy, win, &attrs) == 0) {
        Fail("no such window");
    }
    XImage* image = XGetImage(dpy, win, 0, 0, static_cast<unsigned>(attrs.width),
                              static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        Fail("cannot read the window's pixels");
    }
    Snapshot s;
    s.width = attrs.width;
    s.height = attrs.height;
    s.pixels.resize(static_cast<size_t>(s.width * s.height));
    const int rs = MaskShift(image->red_mask), gs = MaskShift(image->green_mask),
              bs = MaskShift(image->blue_mask);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const uint32_t r = static_cast<uint32_t>((p & image->red_mask) >> rs) & 0xFF;
            const uint32_t g = static_cast<uint32_t>((p & image->green_mask) >> gs) & 0xFF;
            const uint32_t b = static_cast<uint32_t>((p & image->blue_mask) >> bs) & 0xFF;
            s.pixels[static_cast<size_t>(y * s.width + x)] = (r << 16) | (g << 8) | b;
        }
    }
    XDestroyImage(image);
    return s;
}

// A window property's items as the server holds them: chars for 8-bit properties, longs (as
// Xlib hands them out) for 32-bit ones; none where the window lacks it or it has another type.
template <typename Item>
std::vector<Item> Property(Display* dpy, Window win, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Item> items;
    if (XGetWindowProperty(dpy, win, XInternAtom(dpy, name, False), 0, 1024, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        const Item* first = reinterpret_cast<const Item*>(data);
        items.assign(first, first + count);
        XFree(data);
    }
    return items;
}

std::string WindowName(Display* dpy, Window win) {
    const std::vector<char> name =
        Property<char>(dpy, win, "_NET_WM_NAME", XInternAtom(dpy, "UTF8_STRING", False));
    return std::string(name.begin(), name.end());
}

// The parent's children, bottom of the stacking order first.
std::vector<Window> Children(Display* dpy, Window parent) {
    Window rootReturn = 0, parentReturn = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(dpy, parent, &rootReturn, &parentReturn, &children, &count) != 0 &&
        children != nullptr) {
        found.assign(children, children + count);
        XFree(children);
    }
    return found;
}

bool IsMapped(Display* dpy, Window win, bool overrideRedirect = false) {
    XWindowAttributes attrs;
    return XGetWindowAttributes(dpy, win, &attrs) != 0 && attrs.map_state == IsViewable &&
           (!overrideRedirect || attrs.override_redirect);
}

// A viewable window of that name among the parent's children, or deeper: a window manager puts
// each client window into a frame window of its own.
Window FindIn(Display* dpy, Window parent, const std::string& title, int depth) {
    const std::vector<Window> children = Children(dpy, parent);
    for (const Window child : children) {
        if (IsMapped(dpy, child) && WindowName(dpy, child) == title) {
            return child;
        }
    }
    for (const Window child : children) {
        if (const Window found = depth > 0 ? FindIn(dpy, child, title, depth - 1) : 0; found != 0) {
            return found;
        }
    }
    return 0;
}

Window FindWindow(Display* dpy, const std::string& title, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        if (const Window found = FindIn(dpy, DefaultRootWindow(dpy), title, 2); found != 0) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    Fail("no window named " + title);
}

constexpr uint32_t kYellow = 0xFFFF00;

// The picture area fills the window below the menu bar; its corners are yellow board.
Rect PictureArea(const Snapshot& s) {
    int top = s.height;
    while (top > 0 && s.At(1, top - 1) == kYellow) {
        --top;
    }
    int width = 0;
    while (width < s.width && s.At(width, s.height - 1) == kYellow) {
        ++width;
    }
    if (top == s.height || width == 0) {
        Fail("no yellow picture area at the window's bottom left");
    }
    return Rect{0, top, width, s.height - top};
}

bool IsText(uint32_t p) {
    const uint32_t sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return sum < 3 * 110;
}

// Menu bar items are runs of text columns above the picture area, apart by wider gaps.
Rect MenuItem(const Snapshot& s, int index) {
    const Rect area = PictureArea(s);
    std::vector<Rect> items;
    int gap = 1000;
    for (int x = 0; x < s.width; ++x) {
        bool text = false;
        for (int y = 0; y < area.y && !text; ++y) {
            text = IsText(s.At(x, y));
        }
        if (text) {
            if (gap > 5) {
                items.push_back(Rect{x, 0, 1, area.y});
            } else {
                items.back().width = x - items.back().x + 1;
            }
            gap = 0;
        } else {
            ++gap;
        }
    }
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
        Fail("the menu bar has " + std::to_string(items.size()) + " items");
    }
    return items[static_cast<size_t>(index)];
}

Rect Geometry(Display* dpy, Window win) {
    XWindowAttributes attrs;
    if (XGetWindowAttributes(dpy, win, &attrs) == 0) {
        Fail("no such window");
    }
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    return Rect{x, y, attrs.width, attrs.height};
}

// A menu a window opens is a top-level override-redirect window of its own, transient for that
// window and typed as a drop-down or pop-up menu; it is unmapped, not destroyed, once it closes.
bool IsMenuType(Display* dpy, Window win) {
    const Atom dropDown = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False);
    const Atom popUp = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
    const std::vector<Atom> types = Property<Atom>(dpy, win, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    return std::any_of(types.begin(), types.end(),
                       [&](Atom t) { return t == dropDown || t == popUp; });
}

Window OpenMenu(Display* dpy, Window owner) {
    for (const Window child : Children(dpy, DefaultRootWindow(dpy))) {
        Window transientFor = 0;
        if (IsMapped(dpy, child, true) && XGetTransientForHint(dpy, child, &transientFor) != 0 &&
            transientFor == owner && IsMenuType(dpy, child)) {
            return child;
        }
    }
    return 0;
}

void SendDelete(Display* dpy, Window win) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = win;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, win, False, NoEventMask, &event);
    XFlush(dpy);
}

// The window's last column against the one before it, and its last row against the one above:
// each pixel shows what its neighbour shows, or the plain colour of where it lies (the menu bar's
// background beside the bar, the board's yellow below it), since the bar's bottom line and the
// labels' text may stop a device pixel short of the edge. Never another window's pixels, black,
// or an older frame.
bool EdgesMatch(const Snapshot& s) {
    if (s.width < 2 || s.height < 2) {
        return false;
    }
    const int areaTop = PictureArea(s).y;
    const uint32_t menu = s.At(s.width - 2, 0);
    for (int y = 0; y < s.height; ++y) {
        const uint32_t last = s.At(s.width - 1, y);
        if (last != s.At(s.width - 2, y) && last != (y < areaTop ? menu : kYellow)) {
            std::printf("column %d, row %d shows %06X, column %d %06X\n", s.width - 1, y, last,
                        s.width - 2, s.At(s.width - 2, y));
            return false;
        }
    }
    for (int x = 0; x < s.width; ++x) {
        const uint32_t last = s.At(x, s.height - 1);
        if (last != s.At(x, s.height - 2) && last != kYellow) {
            std::printf("row %d, column %d shows %06X, row %d %06X\n", s.height - 1, x, last,
                        s.height - 2, s.At(x, s.height - 2));
            return false;
        }
    }
    std::printf("ok\n");
    return true;
}

// Another client's window over the box, as a window dragged over ours would lie, then gone.
void Cover(Display* dpy, int x, int y, int width, int height, int ms) {
    XColor magenta;
    magenta.red = 0xFFFF;
    magenta.green = 0;
    magenta.blue = 0xFFFF;
    magenta.flags = DoRed | DoGreen | DoBlue;
    XAllocColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &magenta);
    XSetWindowAttributes attrs;
    attrs.override_redirect = True;
    attrs.background_pixel = magenta.pixel;
    const Window cover =
        XCreateWindow(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &attrs);
    XMapRaised(dpy, cover);
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    XDestroyWindow(dpy, cover);
    XSync(dpy, False);
}

Window ParseWindow(const char* text) {
    return static_cast<Window>(std::strtoul(text, nullptr, 0));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        Fail("usage: see the top of x11_probe.cpp");
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        Fail("cannot open the display");
    }
    // A window may go away while it is looked at (Wine makes and drops some at start-up); the
    // calls' results say so, instead of Xlib's default handler ending the probe.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const std::string command = argv[1];
    if (command == "find-window" && argc == 4) {
        std::printf("%lu\n", FindWindow(dpy, argv[2], std::atoi(argv[3])));
    } else if (command == "geometry") {
        const Rect r = Geometry(dpy, ParseWindow(argv[2]));
        std::printf("%d %d %d %d\n", r.x, r.y, r.width, r.height);
    } else if (command == "picture-area") {
        const Rect r = PictureArea(Take(dpy, ParseWindow(argv[2])));
        std::printf("%d %d %d %d\n", r.x, r.y, r.width, r.height);
    } else if (command == "pixel" && argc == 5) {
        const Snapshot s = Take(dpy, ParseWindow(argv[2]));
        const Rect area = PictureArea(s);
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        if (x < 0 || y < 0 || x >= area.width || y >= area.height) {
            Fail("pixel outside the picture area");
        }
        std::printf("%06X\n", s.At(area.x + x, area.y + y));
    } else if (command == "count-colour" && (argc == 4 || argc == 6)) {
        const Snapshot s = Take(dpy, ParseWindow(argv[2]));
        const Rect area = PictureArea(s);
        const auto colour = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16));
        const int y0 = argc == 6 ? std::max(0, std::atoi(argv[4])) : 0;
        const int y1 = argc == 6 ? std::min(area.height, std::atoi(argv[5])) : area.height;
        long count = 0;
        for (int y = area.y + y0; y < area.y + y1; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                count += s.At(x, y) == colour ? 1 : 0;
            }
        }
        std::printf("%ld\n", count);
    } else if (command == "runs" && argc == 5) {
        const Snapshot s = Take(dpy, ParseWindow(argv[2]));
        const Rect area = PictureArea(s);
        const auto colour = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16));
        const int y = std::atoi(argv[4]);
        if (y < 0 || y >= area.height) {
            Fail("row outside the picture area");
        }
        int runs = 0;
        bool inside = false;
        for (int x = area.x; x < area.x + area.width; ++x) {
            const bool match = s.At(x, area.y + y) == colour;
            runs += match && !inside ? 1 : 0;
            inside = match;
        }
        std::printf("%d\n", runs);
    } else if (command == "checksum") {
        const Snapshot s = Take(dpy, ParseWindow(argv[2]));
        const Rect area = PictureArea(s);
        uint64_t sum = 1469598103934665603ull;  // FNV-1a
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                sum = (sum ^ s.At(x, y)) * 1099511628211ull;
            }
        }
        std::printf("%016llx\n", static_cast<unsigned long long>(sum));
    } else if (command == "save-picture" && argc == 4) {
        const Snapshot s = Take(dpy, ParseWindow(argv[2]));
        const Rect area = PictureArea(s);
        FILE* out = std::fopen(argv[3], "wb");
        if (out == nullptr) {
            Fail(std::string("cannot write ") + argv[3]);
        }
        std::fprintf(out, "P6\n%d %d\n255\n", area.width, area.height);
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                const uint32_t p = s.At(x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                              static_cast<unsigned char>(p >> 8),
                                              static_cast<unsigned char>(p)};
                std::fwrite(rgb, 1, 3, out);
            }
        }
        if (std::fclose(out) != 0) {
            Fail(std::string("cannot write ") + argv[3]);
        }
    } else if (command == "menu-item" && argc == 4) {
        const Window win = ParseWindow(argv[2]);
        const Rect item = MenuItem(Take(dpy, win), std::atoi(argv[3]));
        const Rect at = Geometry(dpy, win);
        std::printf("%d %d\n", at.x + item.x + item.width / 2, at.y + item.y + item.height / 2);
    } else if (command == "open-menu") {
        const Window menu = OpenMenu(dpy, ParseWindow(argv[2]));
        if (menu == 0) {
            Fail("no menu open");
        }
        std::printf("%lu\n", menu);
    } else if (command == "close") {
        SendDelete(dpy, ParseWindow(argv[2]));
    } else if (command == "ppm") {
        const Snapshot s = Take(dpy, ParseWindow(argv[2]));
        std::printf("P6\n%d %d\n255\n", s.width, s.height);
        for (const uint32_t p : s.pixels) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                          static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, sizeof rgb, stdout);
        }
    } else if (command == "edges") {
        if (!EdgesMatch(Take(dpy, ParseWindow(argv[2])))) {
            XCloseDisplay(dpy);
            return 1;
        }
    } else if (command == "cover" && argc == 7) {
        Cover(dpy, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
              std::atoi(argv[6]));
    } else {
        Fail("unknown command " + command);
    }
    XCloseDisplay(dpy);
    return 0;
}
