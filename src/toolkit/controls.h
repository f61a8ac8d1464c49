// The standard controls the windows are written against. Each control belongs to a Window and
// is reached by its name; it keeps its handlers across loads, while its on-screen part exists
// only while the window is loaded (every call on an unloaded control does nothing).
//
// Events follow two rules the windows rely on: a Change is raised inside the set that caused
// it, before the set returns; and setting a control to what it already holds raises nothing.
#pragma once

#include "toolkit/keys.h"
#include "toolkit/layout.h"

#include <functional>
#include <memory>
#include <string>

namespace toolkit {

class TableModel;
struct Native; // the control's on-screen part, defined by the binding

class Control {
public:
    explicit Control(const ControlRow& row);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlRow& row() const { return row_; }
    std::string_view name() const { return row_.name; }

    void setVisible(bool visible);
    bool visible() const;
    void setFocus();
    bool hasFocus() const;
    void setAccessibleName(std::string_view name);

    // Events common to the controls that take the focus.
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(Key key)> onKeyDown;
    std::function<void()> onMouseUp; // any button released over the control
    std::function<void()> onClick;

    // Binding only.
    Native* native() const { return native_.get(); }
    void attach(std::unique_ptr<Native> native);
    void detach();

private:
    const ControlRow& row_;
    std::unique_ptr<Native> native_;
};

class TextBox : public Control {
public:
    using Control::Control;
    static constexpr Kind kKind = Kind::TextBox;
    std::string text() const;
    void setText(std::string_view text); // raises onChange when the text differs
    void setToolTip(std::string_view tip);
    std::function<void()> onChange;
};

class Label : public Control {
public:
    using Control::Control;
    static constexpr Kind kKind = Kind::Label;
    std::string caption() const;
    void setCaption(std::string_view caption);
};

class Slider : public Control {
public:
    using Control::Control;
    static constexpr Kind kKind = Kind::Slider;
    int value() const;
    int min() const { return row().range.min; }
    int max() const { return row().range.max; }
    // Refuses (returns false, changes nothing) a value outside min to max. Raises onChange only
    // when the value really changes.
    bool setValue(int value);
    std::function<void()> onChange; // arrow, trough, key, end of a thumb drag, a different set
    std::function<void()> onScroll; // repeatedly while the thumb is dragged
};

class ListBox : public Control {
public:
    using Control::Control;
    static constexpr Kind kKind = Kind::ListBox;
    void addItem(std::string_view row); // a sorted list puts it in its place
    void clear();
    int count() const;
    std::string item(int index) const;
    std::string text() const; // the selected row, empty when none
    void setPlace(Twips left, Twips top, Twips height);
    Rect place() const;
    // onClick: the user selected a row, by mouse or arrow key.
};

class PictureBox : public Control {
public:
    using Control::Control;
    static constexpr Kind kKind = Kind::PictureBox;
    // Loads a bitmap file; a missing or unreadable file, or one that is not a regular file (a
    // FIFO, a device, a folder: never opened to wait on), leaves the box empty and gives false.
    bool loadPicture(const std::string& path);
    bool hasPicture() const;
};

// onClick: the user selected it.
class OptionButton : public Control {
public:
    using Control::Control;
    static constexpr Kind kKind = Kind::OptionButton;
    // Selects it, and so clears the others of its window; raises no Click.
    void select();
};

// Rows and columns of texts over a model that the window keeps, which outlives the control.
// Every key moves through it as through a spreadsheet; a click on a column's header sorts by
// that column.
class Table : public Control {
public:
    using Control::Control;
    static constexpr Kind kKind = Kind::Table;
    void setModel(TableModel* model);
    int currentRow() const; // the row of the cursor, -1 when none
    void setCurrentRow(int row);
    // onClick: the user moved the cursor to another row. onActivate: Enter or a double click.
    std::function<void()> onActivate;
};

// The controls with nothing of their own: their kind and the events every control has.
template <Kind K> class PlainControl : public Control {
public:
    using Control::Control;
    static constexpr Kind kKind = K;
};
// onClick: mouse, Enter or space while focused, or its access key.
using Button = PlainControl<Kind::Button>;
using Frame = PlainControl<Kind::Frame>;
using Line = PlainControl<Kind::Line>;

} // namespace toolkit
