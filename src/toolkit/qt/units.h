// Places and sizes: 15 units of 1/1440 inch to a logical pixel (96 dpi); Qt scales logical
// pixels on high-dpi screens.
#pragma once

#include "toolkit/layout.h"

#include <QRect>
#include <cmath>

namespace toolkit::qt {

inline constexpr int kTwipsPerPixel = 15;

inline int pixels(Twips twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline QRect pixelRect(const Rect& r) {
    return {pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height)};
}

} // namespace toolkit::qt
