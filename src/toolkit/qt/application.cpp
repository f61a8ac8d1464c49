#include "toolkit/qt/application.h"

#include <QApplication>
#include <QEvent>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

namespace toolkit::qt {
namespace {

// Keeps Qt from looking for plugins until a window has first been painted, then gives it back
// the folders it looks in. Everything that first paint needs (the platform, already loaded with
// the application; the Fusion style; the PNG and BMP readers) is built into Qt, while a search
// would read every image plugin and load some of them to ask what they can read. Later windows
// (a message box's icon from the desktop's theme, say) find their plugins as before.
class PluginsAfterFirstPaint : public QObject {
public:
    explicit PluginsAfterFirstPaint(QApplication& app)
        : QObject(&app), paths_(QCoreApplication::libraryPaths()) {
        QCoreApplication::setLibraryPaths({});
        app.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !restoring_) {
            restoring_ = true;
            // Once the paint under way, and the event that caused it, have ended.
            QTimer::singleShot(0, this, [this] {
                QCoreApplication::setLibraryPaths(paths_);
                deleteLater();
            });
        }
        return false;
    }

private:
    QStringList paths_;
    bool restoring_ = false;
};

} // namespace

void configureApplication(QApplication& app) {
    new PluginsAfterFirstPaint(app);
    if (auto* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    app.setApplicationName(QStringLiteral("Kerfwise"));
    app.setQuitOnLastWindowClosed(true);
}

} // namespace toolkit::qt
