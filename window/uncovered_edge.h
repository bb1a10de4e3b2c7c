// SPDX-License-Identifier: MIT
// The device pixels of a window that no widget covers, painted on an X server.
#pragma once

#include <QColor>
#include <QWidget>

namespace galton {

// At a fractional device pixel ratio the X window can be a pixel wider or taller than its
// widgets' logical size covers, and nothing would ever paint that last column or row: it would
// keep whatever the window showed before, such as a frame of a larger size. Fills the right
// strip beside `area` (and the bottom strip under it) with `areaColour`, and the rest of the
// right strip with `otherColour`. Does nothing on other window systems or where all is covered.
void FillUncoveredEdge(QWidget* window, const QWidget* area, QColor areaColour, QColor otherColour);

}  // namespace galton
