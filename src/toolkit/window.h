// A top-level window built from its layout. Its controls exist from construction, so a form
// can bind its handlers once; loading gives them their on-screen parts with the starting values
// of the layout, raising no control event, and then raises onLoad.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/handle.h"
#include "toolkit/layout.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

struct NativeWindow;

// Where a window shown for the first time stands: centred over another, or beside it.
enum class Placement { Centred, Beside };

class Window {
public:
    explicit Window(const WindowLayout& layout);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Loads the window unless it is loaded (raising onLoad), shows and activates it, and
    // returns at once. A window shown for the first time is centred over `centreOver`, or on
    // the screen when that is null or not loaded; with the focus on the first control of its
    // focus order that can take it.
    // Shown Beside, it stands to the right of `centreOver`, or to its left where the screen has
    // no room on the right.
    void show(const Window* centreOver = nullptr, Placement placement = Placement::Centred);
    // Shows the window as show() does, but leaves the keyboard where it is: the window that is
    // active stays active, once the window manager has placed the new one too.
    void showInactive(const Window* centreOver = nullptr, Placement placement = Placement::Centred);
    // Destroys the on-screen window; raises no handler. The next show() loads it afresh. The
    // window it was last shown over becomes active again where it is still loaded, else the
    // last loaded window of the program.
    void unload();
    bool loaded() const;
    // The title bar's text, in place of the layout's caption (kept across loads).
    void setCaption(std::string_view caption);

    std::function<void()> onLoad;
    // The user closes the window from its frame: false keeps it open. (Unset: it closes.)
    std::function<bool()> onCloseAsked;

    // The control a handle made from this window's layout names.
    template <typename T> T& operator[](Handle<T> handle) {
        return static_cast<T&>(*controls_[handle.index]);
    }

    // A control by its name, found when called (for tests and tools).
    TextBox& textBox(std::string_view name);
    Label& label(std::string_view name);
    Slider& slider(std::string_view name);
    ListBox& listBox(std::string_view name);
    PictureBox& pictureBox(std::string_view name);
    Button& button(std::string_view name);
    Table& table(std::string_view name);

    NativeWindow* native() const { return native_.get(); }

private:
    void load();
    void present(const Window* centreOver, Placement placement, bool activating);
    template <typename T> T& find(std::string_view name);

    const WindowLayout& layout_;
    std::string caption_;
    const Window* shownOver_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unique_ptr<NativeWindow> native_;
};

// Unloads every loaded window, raising no handler (the program's End).
void unloadAll();

} // namespace toolkit
