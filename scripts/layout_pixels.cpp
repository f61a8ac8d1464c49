// Prints every window's layout as the program reads it: each row of each window with all its
// settings, its place in pixels (as the Qt binding rounds it), the focus orders, the handles the
// windows reach their controls by, and which inputs each mode shows. Two trees that print the
// same make the same windows. scripts/same-layout builds it to tell a mutant of a layout table
// that changes nothing from one that moves a control.
//
// The Change Value dialog keeps its rows to itself, so its source is read in whole; nothing here
// calls what it defines.
#include "dialog/change_value_dialog.cpp"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/result_boxes.h"
#include "tallywindow/tally_window_layout.h"
#include "toolkit/qt/units.h"

#include <cstdio>
#include <string>

// A setting added to a row must be printed too, or a mutant of it would pass for one that
// changes nothing: these sizes change with the rows' settings, and then so must print() below.
static_assert(sizeof(toolkit::ControlRow) == 176 && sizeof(toolkit::SliderRange) == 20 &&
                  sizeof(toolkit::WindowLayout) == 72,
              "a setting was added to the layout rows: print it in print(), then state the sizes");

namespace {

using kerfwise::engine::kInputRows;
using kerfwise::engine::kModeRows;

std::string text(std::string_view view) {
    return "\"" + std::string(view) + "\"";
}

void print(const toolkit::ControlRow& row) {
    const QRect place = toolkit::qt::pixelRect(row.place);
    std::printf("  %d %s at %d,%d %dx%d text %s font %d %.17g %d tip %s visible %d name %s "
                "widest %s range %d %d %d %d %d readOnly %d multiLine %d maxLength %d sorted %d "
                "selected %d centred %d shortcut %d\n",
                static_cast<int>(row.kind), text(row.name).c_str(), place.left(), place.top(),
                place.width(), place.height(), text(row.text).c_str(),
                static_cast<int>(row.font.role), row.font.points, row.font.bold,
                text(row.toolTip).c_str(), row.visible, text(row.accessibleName).c_str(),
                text(row.widestText).c_str(), row.range.min, row.range.max, row.range.largeChange,
                row.range.value, row.range.perUnit, row.readOnly, row.multiLine, row.maxLength,
                row.sorted, row.selected, row.centred, static_cast<int>(row.shortcut));
}

void print(const toolkit::WindowLayout& layout) {
    std::printf("window %s caption %s client %dx%d\n", text(layout.name).c_str(),
                text(layout.caption).c_str(), toolkit::qt::pixels(layout.clientWidth),
                toolkit::qt::pixels(layout.clientHeight));
    for (const toolkit::ControlRow& row : layout.controls)
        print(row);
    std::printf(" focus");
    for (const std::string_view name : layout.focusOrder)
        std::printf(" %s", text(name).c_str());
    std::printf("\n");
}

template <typename T> void print(const char* what, toolkit::Handle<T> handle) {
    std::printf(" %s %zu %s\n", what, handle.index, text(handle.name).c_str());
}

} // namespace

int main() {
    print(kerfwise::kLayout);
    print(kerfwise::mainWindowLayout());
    for (std::size_t mode = 0; mode < kModeRows.size(); ++mode) {
        print("option", kerfwise::modeOption(mode));
        for (const kerfwise::engine::InputRow& input : kInputRows)
            std::printf(" shows %d\n", kerfwise::modeShows(kModeRows[mode], input.id));
    }
    for (std::size_t row = 0; row < kInputRows.size(); ++row)
        for (const auto part :
             {kerfwise::main_window_layout::CaptionPart, kerfwise::main_window_layout::FieldPart,
              kerfwise::main_window_layout::SliderPart})
            print("input", kerfwise::inputControl<toolkit::Control>(row, part));
    for (const kerfwise::ResultPlace& place : kerfwise::kResultPlaces) {
        print("result box", place.box);
        print("result caption", place.caption);
    }
    print(kerfwise::tally_window_layout::kLayout);
    for (std::size_t mode = 0; mode < kModeRows.size(); ++mode)
        print("table", kerfwise::modeTable(mode));
}
