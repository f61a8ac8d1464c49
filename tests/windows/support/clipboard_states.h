// The states a desktop's clipboard (or its primary selection) can be in when the user pastes,
// made for real: on X11 another program (xclip) owns the selection, or owned it and has quit;
// on Qt's offscreen platform, whose clipboard lives in the process, the same contents are set
// in it.
#pragma once

#include <QClipboard>
#include <QProcess>
#include <QString>
#include <array>
#include <memory>

namespace kerfwise::testing {

enum class ClipboardState {
    NoOwner,   // nothing owns it, as in a fresh session
    OwnerQuit, // a program copied a text and has quit since
    ImageOnly, // a picture, no text
    UrlOnly,   // a link (text/uri-list), no text
    Text,      // a text
};

inline constexpr std::array<ClipboardState, 5> kClipboardStates{
    ClipboardState::NoOwner, ClipboardState::OwnerQuit, ClipboardState::ImageOnly,
    ClipboardState::UrlOnly, ClipboardState::Text};

const char* nameOf(ClipboardState state);

// Puts the clipboard (mode Clipboard) or the primary selection (mode Selection) into a state.
// Holds the owning program, if any, until it is destroyed or given another state.
class ClipboardOwner {
public:
    ClipboardOwner() = default;
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // False (with a test failure) when the state could not be made.
    bool set(QClipboard::Mode mode, ClipboardState state, const QString& text = {});

private:
    void quit();
    // Starts xclip owning `data` as `target`; true once the selection is its.
    bool own(QClipboard::Mode mode, const char* target, const QByteArray& data);

    std::unique_ptr<QProcess> xclip_;
};

} // namespace kerfwise::testing
