// The layout of a window as data: one row per control, in the order the controls are created.
// Places and sizes are in units of 1/1440 inch from the top-left corner of the client area.
#pragma once

#include <span>
#include <string_view>

namespace toolkit {

using Twips = int;

struct Rect {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
};

// What a font is for: the window's own (Default), the sans face of the controls and the figures
// (Ui), or the serif face of a list to read through (Display).
enum class FontRole { Default, Ui, Display };

// The Default role means the window's default font, whatever the size and weight say.
struct Font {
    FontRole role = FontRole::Default;
    double points = 0;
    bool bold = false;
};

inline constexpr Font kDefaultFont{};
inline constexpr Font kBold{FontRole::Ui, 7.8, true};

enum class Kind {
    TextBox,
    Label,
    Slider,
    ListBox,
    PictureBox,
    OptionButton,
    Frame,
    Button,
    Line,
    Table
};

// A key that presses a button from anywhere in its window, as its access key does but without
// moving the focus: a standard key keeps the platform's binding (Save is Ctrl+S here).
enum class Shortcut { None, Insert, Delete, Save, Open, Undo };

struct SliderRange {
    int min = 0;
    int max = 100;
    int largeChange = 1;
    int value = 0;
    // Positions to one unit of what the slider stands for (10: tenths); a screen reader hears
    // the value in units, position 25 as 2.5.
    int perUnit = 1;
};

// One control of a window. Settings that do not apply to a kind are left at their defaults.
struct ControlRow {
    Kind kind;
    std::string_view name;
    Rect place;
    std::string_view text; // caption or starting text
    Font font = kDefaultFont;
    std::string_view toolTip = {};
    bool visible = true;
    std::string_view accessibleName = {}; // what a screen reader announces; defaults to none
    std::string_view widestText = {};     // text boxes: the widest text they must show whole
    SliderRange range = {};               // sliders
    bool readOnly = false;                // text boxes
    bool multiLine = true;                // text boxes: multi-line, right-aligned, one line high
    int maxLength = 0;                    // text boxes: 0 for no limit
    bool sorted = false;                  // list boxes
    bool selected = false;                // option buttons
    bool centred = false;                 // labels
    Shortcut shortcut = Shortcut::None;   // buttons
};

struct WindowLayout {
    std::string_view name;
    std::string_view caption;
    Twips clientWidth;
    Twips clientHeight;
    std::span<const ControlRow> controls;
    std::span<const std::string_view> focusOrder; // Tab order; the window opens on the first
};

} // namespace toolkit
