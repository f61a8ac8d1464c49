// The honest floor: a plain Qt program, written without the toolkit binding, that shows one
// window with the controls Kerfwise's window shows at start-up, of the same Qt classes (Qt's
// own, not the binding's subclasses), with the same texts, fonts, places and size, and no
// pictures. The table of controls is written at build time from Kerfwise's own window.
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTextDocument>
#include <QTextOption>
#include <string_view>

namespace {

struct Window {
    const char* title;
    int width;
    int height;
    const char* family;
    double points;
};

struct Shown {
    std::string_view kind; // the Qt class
    int x, y, width, height;
    const char* text;
    const char* family;
    double points;
    bool bold;
    int min, max;        // scroll bars: range
    int pageStepOrFrame; // scroll bars: page step; frames and labels: frame style
    int valueOrOn;       // scroll bars: value; buttons: checked; text boxes: read-only
    bool focused;
};

#include "shown_controls.inc"

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QWidget* make(const Shown& c, QWidget& window) {
    if (c.kind == "QPlainTextEdit") {
        auto* edit = new QPlainTextEdit(&window);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->document()->setDocumentMargin(1);
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(Qt::AlignRight);
        edit->document()->setDefaultTextOption(option);
        edit->setPlainText(text(c.text));
        edit->setReadOnly(c.valueOrOn != 0);
        return edit;
    }
    if (c.kind == "QLineEdit") {
        auto* edit = new QLineEdit(text(c.text), &window);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setReadOnly(c.valueOrOn != 0);
        return edit;
    }
    if (c.kind == "QScrollBar") {
        auto* bar = new QScrollBar(Qt::Horizontal, &window);
        bar->setRange(c.min, c.max);
        bar->setPageStep(c.pageStepOrFrame);
        bar->setValue(c.valueOrOn);
        return bar;
    }
    if (c.kind == "QRadioButton") {
        auto* option = new QRadioButton(text(c.text), &window);
        option->setChecked(c.valueOrOn != 0);
        return option;
    }
    if (c.kind == "QPushButton") return new QPushButton(text(c.text), &window);
    if (c.kind == "QGroupBox") return new QGroupBox(text(c.text), &window);
    if (c.kind == "QLabel") {
        auto* label = new QLabel(text(c.text), &window);
        label->setFrameStyle(c.pageStepOrFrame);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    auto* frame = new QFrame(&window);
    frame->setFrameStyle(c.pageStepOrFrame);
    return frame;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setWindowTitle(text(kWindow.title));
    QFont windowFont(text(kWindow.family));
    windowFont.setPointSizeF(kWindow.points);
    window.setFont(windowFont);
    window.setFixedSize(kWindow.width, kWindow.height);
    QWidget* focused = nullptr;
    for (const Shown& c : kShown) {
        QWidget* widget = make(c, window);
        QFont font(text(c.family));
        font.setPointSizeF(c.points);
        font.setBold(c.bold);
        widget->setFont(font);
        widget->setGeometry(c.x, c.y, c.width, c.height);
        if (c.focused) focused = widget;
    }
    window.show();
    // The focus is marked from the start, as Kerfwise marks it.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    if (focused) focused->setFocus();
    return QApplication::exec();
}
