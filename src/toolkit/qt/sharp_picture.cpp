/*
 * Chooses between a picture and its double-resolution file, falling back to the picture.
 */
#include "toolkit/qt/sharp_picture.h"

#include <QDir>
#include <QFileInfo>

namespace toolkit::qt {

QPixmap sharpestFor(const QPixmap& picture, const QString& path, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1 || picture.isNull()) return picture;
    const QFileInfo file(path);
    const QString twinPath =
        file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.") + file.suffix());
    QPixmap twin;
    if (!twin.load(twinPath) || twin.size() != picture.size() * 2) return picture;
    // Makes 32 pixels cover 16 logical ones.
    twin.setDevicePixelRatio(2);
    return twin;
}

} // namespace toolkit::qt
