// SPDX-License-Identifier: MIT
// Painting the uncovered edge of a window straight on the X server.
#include "uncovered_edge.h"

#include <QGuiApplication>
#include <cmath>

#ifdef GALTON_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace galton {

#ifdef GALTON_HAVE_XCB
namespace {

void Fill(xcb_connection_t* c, xcb_window_t window, QColor colour, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) {
        return;
    }
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t pixel = colour.rgb() & 0xFFFFFFU;  // a TrueColor visual: 0xRRGGBB
    xcb_create_gc(c, gc, window, XCB_GC_FOREGROUND, &pixel);
    const xcb_rectangle_t box{static_cast<int16_t>(x), static_cast<int16_t>(y),
                              static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
    xcb_poly_fill_rectangle(c, window, gc, 1, &box);
    xcb_free_gc(c, gc);
}

}  // namespace
#endif

void FillUncoveredEdge(QWidget* window, const QWidget* area, QColor areaColour,
                       QColor otherColour) {
#ifdef GALTON_HAVE_XCB
    // Only on the X server itself: other platforms (the offscreen one too) may offer the same
    // native interface without a connection behind it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr || window->windowHandle() == nullptr) {
        return;
    }
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (geometry == nullptr) {
        return;
    }
    const int nativeW = geometry->width;
    const int nativeH = geometry->height;
    std::free(geometry);

    // What the widgets cover, rounded down: at worst a covered pixel is painted over again
    // with what the picture's edge shows anyway.
    const qreal ratio = window->devicePixelRatioF();
    const int coveredW = static_cast<int>(std::floor(window->width() * ratio));
    const int coveredH = static_cast<int>(std::floor(window->height() * ratio));
    const int areaTop = static_cast<int>(std::floor(area->mapTo(window, QPoint(0, 0)).y() * ratio));
    if (coveredW >= nativeW && coveredH >= nativeH) {
        return;
    }
    Fill(c, id, otherColour, coveredW, 0, nativeW - coveredW, areaTop);
    Fill(c, id, areaColour, coveredW, areaTop, nativeW - coveredW, nativeH - areaTop);
    Fill(c, id, areaColour, 0, coveredH, coveredW, nativeH - coveredH);
    xcb_flush(c);
#else
    (void)window;
    (void)area;
    (void)areaColour;
    (void)otherColour;
#endif
}

}  // namespace galton
