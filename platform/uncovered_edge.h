// SPDX-License-Identifier: MIT
// The device pixels of a window that no widget covers, painted on an X server.
#pragma once

#include <QColor>
#include <QObject>
#include <cstdint>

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
    void Fill();
    void FillBox(uint32_t pixel, int x, int y, int w, int h);
    uint32_t PixelOf(QColor colour) const;

    QWidget* window_;
    const QWidget* area_;
    QColor areaColour_;
    QColor menuColour_;
    // The X connection, the window, a graphics context made once, and the visual's channels.
    void* connection_ = nullptr;
    uint32_t id_ = 0;
    uint32_t gc_ = 0;
    uint32_t masks_[3] = {0, 0, 0};  // red, green, blue; all 0 where pixels are no direct RGB
};

}  // namespace galton
