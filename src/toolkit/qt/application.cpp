#include "toolkit/qt/application.h"

#include <QApplication>
#include <QStyleFactory>

namespace toolkit::qt {

void configureApplication(QApplication& app) {
    if (auto* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    app.setApplicationName(QStringLiteral("Kerfwise"));
    app.setQuitOnLastWindowClosed(true);
}

} // namespace toolkit::qt
