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

namespace toolkit {

using qt::toQString;

namespace {

QMessageBox::Icon iconFor(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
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

} // namespace

void showMessage(std::string_view prompt, MessageIcon icon, std::string_view title) {
    QWidget* parent = QApplication::activeWindow();
    LineForLineBox box(iconFor(icon), toQString(title.empty() ? kAppTitle : title),
                       toQString(promptLines(prompt)), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setFont(qt::fontFor(qt::kWindowFont, box.font()));
    const QPointer<QWidget> owner(parent);
    box.exec();
    // Without a window manager nobody gives the activation back to the window under the box.
    if (owner && owner->isVisible()) owner->activateWindow();
}

std::string programFolder() {
    // Qt reads the program's own path from the system, with links resolved.
    return QCoreApplication::applicationDirPath().toStdString();
}

void quit() {
    unloadAll();
    QCoreApplication::quit();
}

} // namespace toolkit
