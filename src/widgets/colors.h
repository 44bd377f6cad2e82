#pragma once
#include <QColor>

// The classic window colours that texts, cells and gauges of several windows share.
namespace colors {
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kNavy(0, 0, 128);
inline const QColor kMaroon(128, 0, 0);
inline const QColor kPink(255, 221, 221);
inline const QColor kLightRed(255, 170, 170);
} // namespace colors
