// The least a Qt Widgets program does to show a window of Kerfwise's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(478, 306);
    window.show();
    return QApplication::exec();
}
