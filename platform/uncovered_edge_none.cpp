// SPDX-License-Identifier: MIT
// The uncovered edge where the program is built without X11: Qt covers every window there, so
// nothing is painted and no event is watched.
#include "uncovered_edge.h"

#include <QWidget>

namespace galton {

struct UncoveredEdge::Server {};

UncoveredEdge::UncoveredEdge(QWidget* window, const QWidget* area, QColor areaColour,
                             QColor menuColour)
    : QObject(window),
      window_(window),
      area_(area),
      areaColour_(areaColour),
      menuColour_(menuColour) {}

UncoveredEdge::~UncoveredEdge() = default;

bool UncoveredEdge::eventFilter(QObject* watched, QEvent* event) {
    return QObject::eventFilter(watched, event);
}

void UncoveredEdge::Fill() {}

}  // namespace galton
