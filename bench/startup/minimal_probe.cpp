// The baseline: the least a Qt Widgets program does to show a window of Kerfwise's size.
#include "first_shown.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstShown probe;
    app.installEventFilter(&probe);
    QWidget window;
    window.setFixedSize(478, 306);
    window.show();
    return QApplication::exec();
}
