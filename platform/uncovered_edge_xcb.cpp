// SPDX-License-Identifier: MIT
// Painting the uncovered edge of a window straight on the X server.
#include "uncovered_edge.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <bit>
#include <cstdlib>

namespace galton {
namespace {

xcb_connection_t* X11Connection() {
    // Only on the X server itself: other platforms (the offscreen one too) may offer the same
    // native interface without a connection behind it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr) {
        return nullptr;
    }
    return x11->connection();
}

// The visual's type for the window, from the set-up the server sent: no round trip for it.
const xcb_visualtype_t* VisualOf(xcb_connection_t* c, xcb_visualid_t visual) {
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(c)); roots.rem > 0;
         xcb_screen_next(&roots)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(roots.data); depths.rem > 0;
             xcb_depth_next(&depths)) {
            for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem > 0;
                 xcb_visualtype_next(&v)) {
                if (v.data->visual_id == visual) {
                    return v.data;
                }
            }
        }
    }
    return nullptr;
}

// An 8-bit channel value spread over the bits of its mask.
uint32_t Channel(int value, uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t scaled = bits >= 8 ? static_cast<uint32_t>(value) << (bits - 8)
                                      : static_cast<uint32_t>(value) >> (8 - bits);
    return (scaled << shift) & mask;
}

}  // namespace

// The X connection, the window, a graphics context made once, and the visual's channels.
struct UncoveredEdge::Server {
    xcb_connection_t* connection;
    xcb_window_t id;
    xcb_gcontext_t gc = 0;
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue; all 0 where pixels are no direct RGB

    uint32_t PixelOf(QColor colour) const {
        return Channel(colour.red(), masks[0]) | Channel(colour.green(), masks[1]) |
               Channel(colour.blue(), masks[2]);
    }

    void FillBox(uint32_t pixel, int x, int y, int w, int h) const {
        if (w <= 0 || h <= 0) {
            return;
        }
        xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &pixel);
        const xcb_rectangle_t box{static_cast<int16_t>(x), static_cast<int16_t>(y),
                                  static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
        xcb_poly_fill_rectangle(connection, id, gc, 1, &box);
    }
};

UncoveredEdge::UncoveredEdge(QWidget* window, const QWidget* area, QColor areaColour,
                             QColor menuColour)
    : QObject(window),
      window_(window),
      area_(area),
      areaColour_(areaColour),
      menuColour_(menuColour) {
    xcb_connection_t* c = X11Connection();
    QWindow* handle = window->windowHandle();
    if (c == nullptr || handle == nullptr) {
        return;
    }
    server_ = std::make_unique<Server>(Server{c, static_cast<xcb_window_t>(window->winId())});
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, server_->id), nullptr);
    if (attributes != nullptr) {
        const xcb_visualtype_t* visual = VisualOf(c, attributes->visual);
        std::free(attributes);
        if (visual != nullptr && (visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                                  visual->_class == XCB_VISUAL_CLASS_DIRECT_COLOR)) {
            server_->masks[0] = visual->red_mask;
            server_->masks[1] = visual->green_mask;
            server_->masks[2] = visual->blue_mask;
        }
    }
    server_->gc = xcb_generate_id(c);
    xcb_create_gc(c, server_->gc, server_->id, 0, nullptr);
    handle->installEventFilter(this);
}

UncoveredEdge::~UncoveredEdge() {
    if (server_ && X11Connection() == server_->connection) {
        xcb_free_gc(server_->connection, server_->gc);
    }
}

bool UncoveredEdge::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose && event->type() != QEvent::Resize) {
        return false;
    }
    // Qt answers first: it lays the widgets out for the new size and flushes its backing store;
    // the edge then lies beside what it covers.
    watched->event(event);
    Fill();
    return true;
}

void UncoveredEdge::Fill() {
    if (!server_ || server_->masks[0] == 0 || !window_->isVisible()) {
        return;
    }
    xcb_connection_t* c = server_->connection;
    // The X window's own size, which the window manager or a resize by hand may have set to
    // one no logical size scales to.
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, server_->id), nullptr);
    if (geometry == nullptr) {
        return;
    }
    const int nativeW = geometry->width;
    const int nativeH = geometry->height;
    std::free(geometry);

    // What the backing store covers: the logical size scaled and rounded as Qt does, and the
    // device row where the picture area begins, rounded as Qt places the widget's pixels.
    const qreal ratio = window_->devicePixelRatioF();
    const int coveredW = qRound(window_->width() * ratio);
    const int coveredH = qRound(window_->height() * ratio);
    const int areaTop = qRound(area_->mapTo(window_, QPoint(0, 0)).y() * ratio);
    if (coveredW >= nativeW && coveredH >= nativeH) {
        return;
    }
    const uint32_t areaPixel = server_->PixelOf(areaColour_);
    server_->FillBox(server_->PixelOf(menuColour_), coveredW, 0, nativeW - coveredW, areaTop);
    server_->FillBox(areaPixel, coveredW, areaTop, nativeW - coveredW, nativeH - areaTop);
    server_->FillBox(areaPixel, 0, coveredH, coveredW, nativeH - coveredH);
    xcb_flush(c);
}

}  // namespace galton
