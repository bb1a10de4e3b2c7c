// SPDX-License-Identifier: MIT
// The device pixels of a window that no widget covers, painted on an X server.
#pragma once

#include <QColor>
#include <QObject>
#include <memory>

class QWidget;

namespace galton {

// At a fractional device pixel ratio the X window can be a device column wider or a row taller
// than Qt's backing store, which is the widgets' logical size scaled and rounded, and Qt never
// paints that edge: it keeps whatever the screen showed there before (a larger frame, another
// window, black after a map). Watches the top-level window's resizes and exposes, the moments
// the edge can go stale, and after Qt has answered each paints the right strip beside `area` and
// the bottom strip under it in `areaColour`, and the right strip beside the menu bar in
// `menuColour`. Never paints a pixel the backing store covers. Does nothing on other window
// systems. Make it once the window's native window exists (from its first show on).
class UncoveredEdge : public QObject {
  public:
    UncoveredEdge(QWidget* window, const QWidget* area, QColor areaColour, QColor menuColour);
    ~UncoveredEdge() override;
    UncoveredEdge(const UncoveredEdge&) = delete;
    UncoveredEdge& operator=(const UncoveredEdge&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the window system's own source needs to paint there (uncovered_edge_xcb.cpp); none
    // where the edge is not painted.
    struct Server;

    void Fill();

    QWidget* window_;
    const QWidget* area_;
    QColor areaColour_;
    QColor menuColour_;
    std::unique_ptr<Server> server_;
};

}  // namespace galton
