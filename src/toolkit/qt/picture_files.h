// Pictures read from files: only from regular files, and at twice the pixels on scaled screens,
// where a file "name@2x.bmp" beside "name.bmp" holds the same picture.
#pragma once

#include <QPixmap>
#include <QString>

namespace toolkit::qt {

// The picture in the file at `path`, or a null pixmap when the file is missing, is not a regular
// file or holds no picture.
QPixmap readPicture(const QString& path);

// The twin of `picture` (read from `path`) at twice its pixels, drawn at the same size, where the
// screen's ratio is above 1 and the twin can be read at that size; otherwise `picture` itself.
QPixmap sharpestFor(const QPixmap& picture, const QString& path, qreal devicePixelRatio);

} // namespace toolkit::qt
