/*
 * Puts the clipboard or the primary selection into a chosen state and keeps it there while a test
 * pastes. On the xcb platform a child xclip process serves the contents, and a second, short-lived
 * xclip asks for its targets until they can be read. On other platforms the contents are set
 * through QClipboard inside this process. A change of state first ends the xclip held from the
 * previous one, so an object holds one such process at most.
 */
#include "clipboard_states.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace kerfwise::testing {
namespace {

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QByteArray smallPng() {
    QImage image(4, 4, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; the fill gives the picture defined contents.
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

const char* selectionName(QClipboard::Mode mode) {
    return mode == QClipboard::Selection ? "primary" : "clipboard";
}

constexpr const char* kUrl = "file:///usr/share/doc/kerfwise/README.md";

} // namespace

const char* nameOf(ClipboardState state) {
    switch (state) {
    case ClipboardState::NoOwner:
        return "nothing owns it";
    case ClipboardState::OwnerQuit:
        return "its owner has quit";
    case ClipboardState::ImageOnly:
        return "an image only";
    case ClipboardState::UrlOnly:
        return "a URL only";
    case ClipboardState::Text:
        return "a text";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

ClipboardOwner::~ClipboardOwner() {
    quit();
}

void ClipboardOwner::quit() {
    // With no process held this does nothing, so the destructor and set() can call it without
    // checking.
    if (!xclip_) return;
    xclip_->kill(); // by its process id
    // Waits in steps of 100 ms, 50 at most, so about five seconds, for the process to be gone
    // before its QProcess is destroyed.
    for (int i = 0; i < 50 && xclip_->state() != QProcess::NotRunning; ++i)
        xclip_->waitForFinished(100);
    xclip_.reset();
}

bool ClipboardOwner::own(QClipboard::Mode mode, const char* target, const QByteArray& data) {
    // The probe below would ask this program, which cannot answer while it waits.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only the selection that `mode` names is given up; the other one keeps its contents.
    if (mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard())
        clipboard->clear(mode);
    xclip_ = std::make_unique<QProcess>();
    xclip_->setProgram(QStringLiteral("xclip"));
    // -quiet keeps it in the foreground, serving the selection until it is killed.
    xclip_->setArguments({QStringLiteral("-quiet"), QStringLiteral("-selection"),
                          QLatin1String(selectionName(mode)), QStringLiteral("-t"),
                          QLatin1String(target), QStringLiteral("-i")});
    xclip_->setStandardOutputFile(QProcess::nullDevice());
    xclip_->setStandardErrorFile(QProcess::nullDevice());
    xclip_->start();
    if (!xclip_->waitForStarted(5000)) {
        QTest::qFail("xclip does not start (Debian package xclip)", __FILE__, __LINE__);
        return false;
    }
    xclip_->write(data);
    // xclip reads its input to the end before it serves anything, so the channel must be closed.
    // write() only queues the bytes; they go out while qWaitFor below processes events, and the
    // channel closes after them.
    xclip_->closeWriteChannel();
    // It owns the selection once another client can read its targets.
    const bool owned = QTest::qWaitFor(
        [mode] {
            QProcess probe;
            probe.start(QStringLiteral("xclip"),
                        {QStringLiteral("-o"), QStringLiteral("-selection"),
                         QLatin1String(selectionName(mode)), QStringLiteral("-t"),
                         QStringLiteral("TARGETS")});
            // A probe that hangs is killed and counts as "not yet", so qWaitFor asks again until
            // its own time is up.
            if (!probe.waitForFinished(2000)) {
                probe.kill();
                probe.waitForFinished(2000);
                return false;
            }
            return probe.exitCode() == 0 && !probe.readAllStandardOutput().isEmpty();
        },
        5000);
    if (!owned) QTest::qFail("xclip never owns the selection", __FILE__, __LINE__);
    return owned;
}

bool ClipboardOwner::set(QClipboard::Mode mode, ClipboardState state, const QString& text) {
    quit();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!onX11()) {
        auto* data = new QMimeData;
        switch (state) {
        case ClipboardState::NoOwner:
        case ClipboardState::OwnerQuit:
            clipboard->clear(mode);
            // clear() does not take the object, so it is freed here. The other cases pass it to
            // setMimeData(), which takes ownership.
            delete data;
            return true;
        case ClipboardState::ImageOnly:
            data->setData(QStringLiteral("image/png"), smallPng());
            break;
        case ClipboardState::UrlOnly:
            data->setUrls({QUrl(QLatin1String(kUrl))});
            break;
        case ClipboardState::Text:
            data->setText(text);
            break;
        }
        clipboard->setMimeData(data, mode);
        return true;
    }
    switch (state) {
    case ClipboardState::NoOwner:
        clipboard->clear(mode); // gives the selection up, if this program held it
        return true;
    case ClipboardState::OwnerQuit:
        // The text must really be owned before xclip is killed, otherwise the state would be no
        // different from NoOwner.
        if (!own(mode, "UTF8_STRING", QByteArrayLiteral("1234"))) return false;
        quit();
        // Qt learns from the X server that the owner is gone.
        QTest::qWait(50);
        return true;
    case ClipboardState::ImageOnly:
        return own(mode, "image/png", smallPng());
    case ClipboardState::UrlOnly:
        // Lines of text/uri-list end in CR LF, so the single URL carries its line end.
        return own(mode, "text/uri-list", QByteArray(kUrl) + "\r\n");
    case ClipboardState::Text:
        return own(mode, "UTF8_STRING", text.toUtf8());
    }
    return false;
}

} // namespace kerfwise::testing
