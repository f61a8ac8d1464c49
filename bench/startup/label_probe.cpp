// The minimal window with one line of text, so that the font system starts as it must for any
// window that shows text.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(478, 306);
    QLabel label(QStringLiteral("Diameter (Inches)"), &window);
    label.adjustSize();
    window.show();
    return QApplication::exec();
}
