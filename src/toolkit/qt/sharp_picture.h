// Pictures on scaled screens: a file "name@2x.bmp" beside "name.bmp" holds the same picture at
// twice the pixels.
#pragma once

#include <QPixmap>
#include <QString>

namespace toolkit::qt {

// The twin of `picture` (loaded from `path`) at twice its pixels, drawn at the same size,
// where the screen's ratio is above 1 and the twin can be read at that size; otherwise
// `picture` itself.
QPixmap sharpestFor(const QPixmap& picture, const QString& path, qreal devicePixelRatio);

} // namespace toolkit::qt
