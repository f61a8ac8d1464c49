#include "toolkit/qt/picture_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit::qt {
namespace {

// The content of a file, read only when it is a regular file: a FIFO would block its reader
// until some program wrote to it, and a device might never end. The file is opened without
// waiting and judged by what was opened, so nothing swapped in meanwhile slips through.
std::optional<QByteArray> readRegularFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<QByteArray> content;
    struct stat status {};
    QFile file;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        content = file.readAll();
    ::close(fd);
    return content;
}

} // namespace

QPixmap readPicture(const QString& path) {
    QPixmap picture;
    const auto content = readRegularFile(path);
    // Read as a bitmap by Qt's own reader: with its format named, no image plugin is looked for.
    if (!content || !picture.loadFromData(*content, "BMP")) return {};
    return picture;
}

QPixmap sharpestFor(const QPixmap& picture, const QString& path, qreal devicePixelRatio) {
    if (devicePixelRatio <= 1 || picture.isNull()) return picture;
    const QFileInfo file(path);
    const QString twinPath =
        file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.") + file.suffix());
    QPixmap twin = readPicture(twinPath);
    if (twin.isNull() || twin.size() != picture.size() * 2) return picture;
    twin.setDevicePixelRatio(2);
    return twin;
}

} // namespace toolkit::qt
