#include "toolkit/services.h"

#include "toolkit/qt/qstring.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/text_lines.h"
#include "toolkit/window.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <array>

namespace toolkit {

using qt::toQString;

namespace {

QMessageBox::Icon iconFor(int flags) {
    switch (flags & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case kExclamation:
        return QMessageBox::Warning;
    case kInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Qt breaks a box's lines wider than 500 pixels; these boxes show their lines as written, one
// screen line each, as far as the screen is wide. They are set in the windows' own font.
class LineForLineBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // Qt sets the box's size, and wraps its text, whenever it is shown or laid out again.
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        showLinesWhole();
        return handled;
    }

private:
    void showLinesWhole() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!isVisible() || !label || !label->wordWrap() || unwrapping_ || tooWide_) return;
        unwrapping_ = true;
        label->setWordWrap(false);
        layout()->activate();
        const QSize wanted = layout()->totalMinimumSize();
        tooWide_ = wanted.width() > screen()->availableGeometry().width();
        if (tooWide_)
            label->setWordWrap(true); // wider than the screen: Qt's own wrapping is the better
        else
            setFixedSize(std::max(width(), wanted.width()), wanted.height());
        unwrapping_ = false;
    }
    bool unwrapping_ = false;
    bool tooWide_ = false;
};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

void MsgBox(std::string_view prompt, int flags, std::string_view title) {
    QWidget* parent = QApplication::activeWindow();
    LineForLineBox box(iconFor(flags), toQString(title.empty() ? kAppTitle : title),
                       toQString(promptLines(prompt)), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setFont(qt::fontFor(qt::kWindowFont, box.font()));
    const QPointer<QWidget> owner(parent);
    box.exec();
    // Without a window manager nobody gives the activation back to the window under the box.
    if (owner && owner->isVisible()) owner->activateWindow();
}

std::string AppPath() {
    // Qt reads the program's own path from the system, with links resolved.
    return QCoreApplication::applicationDirPath().toStdString();
}

std::string Chr(int code) {
    // Code page 1252 differs from Latin-1 only in 128 to 159.
    static constexpr std::array<char32_t, 32> kHigh{
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    if (code < 0 || code > 255) return out;
    appendUtf8(out, code >= 128 && code < 160 ? kHigh[static_cast<std::size_t>(code - 128)]
                                              : static_cast<char32_t>(code));
    return out;
}

void End() {
    unloadAll();
    QCoreApplication::quit();
}

} // namespace toolkit
