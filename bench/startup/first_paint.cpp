// Linked into every start-up probe. From the moment the application object is made it watches
// for the first complete paint of a window: the expose or update that paints the top-level
// widget (and with it every child) into the window and sends it to the display server. Then the
// probe prints the CLOCK_MONOTONIC time in nanoseconds and the number of
// QWidgets that exist, and quits.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace {

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (reported_) return false;
        const auto type = event->type();
        if (type == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            windowPainted_ = true;
        if ((type != QEvent::Expose && type != QEvent::UpdateRequest) || delivering_ ||
            !qobject_cast<QWindow*>(watched))
            return false;
        // Delivered here, so that the paint it causes has ended when this returns.
        delivering_ = true;
        const bool handled = watched->event(event);
        delivering_ = false;
        if (windowPainted_) report();
        return handled || windowPainted_;
    }

private:
    void report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld %lld\n",
                    static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec,
                    static_cast<long long>(QApplication::allWidgets().size()));
        std::fflush(stdout);
        reported_ = true;
        QCoreApplication::exit(0);
    }

    bool windowPainted_ = false;
    bool delivering_ = false;
    bool reported_ = false;
};

void watchForFirstPaint() {
    QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstPaint)
