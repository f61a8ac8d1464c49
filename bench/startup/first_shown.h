// Both start-up probes report the moment their window is first on screen (its first expose),
// as CLOCK_MONOTONIC nanoseconds on stdout, and then quit.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cstdio>
#include <ctime>

class FirstShown : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!reported_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n",
                            static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
                std::fflush(stdout);
                reported_ = true;
                QCoreApplication::exit(0);
            }
        }
        return false;
    }

private:
    bool reported_ = false;
};
