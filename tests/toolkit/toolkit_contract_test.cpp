// The rules the windows rely on, checked through the toolkit's own types, so that another
// binding keeps the same safety net. Qt only hosts the binding and, for the drag, plays the user.
#include "kerfwise_fixture.h"
#include "toolkit/window.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <initializer_list>
#include <string>
#include <vector>

using namespace kerfwise::testing;
using toolkit::ControlRow;
using toolkit::Kind;

namespace {

// clang-format off
constexpr auto kControls = std::to_array<ControlRow>({
    {.kind = Kind::TextBox, .name = "field", .place = {120, 120, 600, 288}, .text = "2\r\n"},
    {.kind = Kind::Slider, .name = "slider", .place = {120, 600, 1800, 276}, .text = "", .range = {1, 40, 4, 16}},
    {.kind = Kind::TextBox, .name = "other", .place = {120, 1000, 600, 288}, .text = "x"},
    {.kind = Kind::Button, .name = "button", .place = {120, 1400, 900, 348}, .text = "&Go"},
});
// clang-format on
constexpr auto kFocusOrder = std::to_array<std::string_view>({"field", "other", "button"});
// The tests' windows are all of one size.
constexpr toolkit::WindowLayout testWindow(std::string_view name, std::string_view caption,
                                           std::span<const ControlRow> controls,
                                           std::span<const std::string_view> focusOrder) {
    return {.name = name,
            .caption = caption,
            .clientWidth = 3000,
            .clientHeight = 2000,
            .controls = controls,
            .focusOrder = focusOrder};
}
constexpr toolkit::WindowLayout kLayout =
    testWindow("contractWindow", "Contract", kControls, kFocusOrder);

constexpr auto kField = toolkit::handleOf<toolkit::TextBox>(kControls, "field");
constexpr auto kSlider = toolkit::handleOf<toolkit::Slider>(kControls, "slider");
constexpr auto kOther = toolkit::handleOf<toolkit::TextBox>(kControls, "other");

// A window whose controls write each event they raise into one log.
struct LoggedWindow {
    toolkit::Window window{kLayout};
    toolkit::TextBox& field = window[kField];
    toolkit::Slider& slider = window[kSlider];
    toolkit::TextBox& other = window[kOther];
    std::vector<std::string> log;

    LoggedWindow() {
        window.onLoad = [this] { log.push_back("load " + field.text()); };
        field.onChange = [this] { log.push_back("field change " + field.text()); };
        field.onGotFocus = [this] { log.push_back("field got focus"); };
        field.onLostFocus = [this] { log.push_back("field lost focus"); };
        other.onGotFocus = [this] { log.push_back("other got focus"); };
        other.onLostFocus = [this] { log.push_back("other lost focus"); };
        slider.onChange = [this] {
            log.push_back("slider change " + std::to_string(slider.value()));
        };
        slider.onScroll = [this] {
            log.push_back("slider scroll " + std::to_string(slider.value()));
        };
    }
    ~LoggedWindow() { window.unload(); }

    bool showAndWait() {
        window.show();
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("contractWindow") && w->isVisible()) shown = w;
        return shown && QTest::qWaitForWindowActive(shown);
    }
    QWidget* widget(const char* name) const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* child = w->findChild<QWidget*>(QString::fromLatin1(name))) return child;
        return nullptr;
    }
};

using Log = std::vector<std::string>;

// clang-format off
constexpr auto kHiddenControls = std::to_array<ControlRow>({
    {.kind = Kind::TextBox, .name = "shownField", .place = {120, 120, 600, 288}, .text = "1"},
    {.kind = Kind::TextBox, .name = "hiddenField", .place = {120, 500, 600, 288}, .text = "2", .visible = false},
    {.kind = Kind::Slider, .name = "hiddenSlider", .place = {900, 500, 1800, 276}, .text = "", .visible = false, .range = {1, 40, 4, 16}},
    {.kind = Kind::Label, .name = "hiddenLabel", .place = {120, 900, 900, 228}, .text = "Before", .visible = false},
    {.kind = Kind::ListBox, .name = "hiddenList", .place = {120, 1200, 1500, 600}, .text = "", .visible = false, .sorted = true},
});
// clang-format on
constexpr auto kHiddenFocusOrder =
    std::to_array<std::string_view>({"shownField", "hiddenSlider", "hiddenField"});
constexpr toolkit::WindowLayout kHiddenLayout =
    testWindow("hiddenWindow", "Hidden", kHiddenControls, kHiddenFocusOrder);
// The same controls, the focus order starting at hidden ones.
constexpr auto kHiddenFirstFocusOrder =
    std::to_array<std::string_view>({"hiddenField", "hiddenSlider", "shownField"});
constexpr toolkit::WindowLayout kHiddenFirstLayout =
    testWindow("hiddenFirstWindow", "Hidden first", kHiddenControls, kHiddenFirstFocusOrder);

constexpr auto kTableControls = std::to_array<ControlRow>(
    {{.kind = Kind::Table, .name = "table", .place = {120, 120, 2400, 1500}, .text = ""}});
constexpr toolkit::WindowLayout kTableLayout =
    testWindow("tableWindow", "Table", kTableControls, {});

// Overlapping controls, each drawn over the rows before it; frames behind everything. "late"
// is shown only after the window, "hiddenAfter" never.
// clang-format off
constexpr auto kStackedControls = std::to_array<ControlRow>({
    {.kind = Kind::Frame, .name = "frame", .place = {60, 60, 2400, 900}, .text = "Frame"},
    {.kind = Kind::Label, .name = "back", .place = {120, 300, 1800, 300}, .text = "Back"},
    {.kind = Kind::Label, .name = "late", .place = {120, 300, 1200, 300}, .text = "Late", .visible = false},
    {.kind = Kind::Label, .name = "hiddenAfter", .place = {120, 300, 900, 300}, .text = "Hidden", .visible = false},
    {.kind = Kind::Frame, .name = "frameAfter", .place = {60, 60, 2600, 1200}, .text = "Frame after"},
    {.kind = Kind::Label, .name = "front", .place = {120, 300, 600, 300}, .text = "Front"},
});
// clang-format on
constexpr toolkit::WindowLayout kStackedLayout =
    testWindow("stackedWindow", "Stacked", kStackedControls, {});

// Single-line boxes with no limit to their length, with a limit of one character, and read-only.
// clang-format off
constexpr auto kLengthControls = std::to_array<ControlRow>({
    {.kind = Kind::TextBox, .name = "anyLength", .place = {120, 120, 2400, 288}, .text = "", .multiLine = false},
    {.kind = Kind::TextBox, .name = "oneLong", .place = {120, 600, 600, 288}, .text = "", .multiLine = false, .maxLength = 1},
    {.kind = Kind::TextBox, .name = "readOnlyLine", .place = {120, 1080, 600, 288}, .text = "340", .readOnly = true, .multiLine = false},
});
// clang-format on
constexpr auto kLengthFocusOrder = std::to_array<std::string_view>({"anyLength", "oneLong"});
constexpr toolkit::WindowLayout kLengthLayout =
    testWindow("lengthWindow", "Lengths", kLengthControls, kLengthFocusOrder);

// Labels with places far wider than their captions, one centred, one not; and a dividing line.
// clang-format off
constexpr auto kAlignControls = std::to_array<ControlRow>({
    {.kind = Kind::Label, .name = "centredLabel", .place = {120, 120, 2400, 300}, .text = "Mid", .centred = true},
    {.kind = Kind::Label, .name = "leftLabel", .place = {120, 600, 2400, 300}, .text = "Mid"},
    {.kind = Kind::Line, .name = "rule", .place = {120, 1200, 2400, 0}, .text = ""},
    {.kind = Kind::Label, .name = "centredLong", .place = {900, 1500, 300, 300}, .text = "A caption far wider than its place", .centred = true},
});
// clang-format on
constexpr toolkit::WindowLayout kAlignLayout =
    testWindow("alignWindow", "Align", kAlignControls, {});

// Sliders whose positions are tenths and halves of their values, and one in whole units.
// clang-format off
constexpr auto kUnitsControls = std::to_array<ControlRow>({
    {.kind = Kind::Slider, .name = "tenthsSlider", .place = {120, 120, 1800, 276}, .text = "", .accessibleName = "Bark (Inches)", .range = {5, 30, 5, 25, 10}},
    {.kind = Kind::Slider, .name = "halvesSlider", .place = {120, 360, 1800, 276}, .text = "", .accessibleName = "Trim (Inches)", .range = {0, 12, 2, 5, 2}},
    {.kind = Kind::Slider, .name = "wholeSlider", .place = {120, 600, 1800, 276}, .text = "", .accessibleName = "Length (Feet)", .range = {1, 40, 2, 16}},
});
// clang-format on
constexpr toolkit::WindowLayout kUnitsLayout =
    testWindow("unitsWindow", "Units", kUnitsControls, {});

QWidget* childOf(const char* window, const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(window))
            return w->findChild<QWidget*>(QString::fromLatin1(name));
    return nullptr;
}

// The names of a window's controls, bottom of the stack first.
QStringList stackingOf(const char* window) {
    QStringList bottomToTop;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(window))
            for (QObject* child : w->children())
                if (child->isWidgetType() && !child->objectName().isEmpty())
                    bottomToTop.append(child->objectName());
    return bottomToTop;
}

} // namespace

class ToolkitContractTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    // Loading gives the controls their starting values and raises no control event; the
    // window then raises its load, and opens with the focus on the first of its focus order.
    void loadRaisesNoControlEventAndFocusesTheFirstControl() {
        LoggedWindow w;
        QVERIFY(w.showAndWait());
        QTRY_VERIFY(w.field.hasFocus());
        QCOMPARE(w.log, (Log{"load 2\r\n", "field got focus"}));
        QCOMPARE(w.slider.value(), 16);
    }

    // A change is raised inside the set that caused it, a same value raises nothing, and a
    // line break the program writes stays in the text as written.
    void changeIsRaisedInsideTheSetAndNeverForASameValue() {
        LoggedWindow w;
        QVERIFY(w.showAndWait());
        w.log.clear();
        QCOMPARE(w.field.text(), std::string("2\r\n"));
        w.field.setText("7\r\n");
        QCOMPARE(w.log, (Log{"field change 7\r\n"}));
        QCOMPARE(w.field.text(), std::string("7\r\n"));
        w.field.setText("7\r\n");
        QCOMPARE(w.log.size(), std::size_t{1});

        // A handler that moves the slider: both changes happen before the first set returns.
        w.field.onChange = [&w] {
            w.log.push_back("field change " + w.field.text());
            w.slider.setValue(std::stoi(w.field.text()));
            w.log.push_back("field change done");
        };
        w.field.setText("9");
        w.log.push_back("set returned");
        QCOMPARE(w.log, (Log{"field change 7\r\n", "field change 9", "slider change 9",
                             "field change done", "set returned"}));
    }

    // A screen reader hears a slider in tenths in units: position 25 as 2.5, its range 0.5 to 3
    // by 0.1; setting 1.5 through the reader moves it to position 15, raising its Change. One in
    // halves at position 5 is 2.5 too. A slider in whole units is read by its positions, as Qt
    // reads it.
    void aSliderInTenthsIsReadInUnits() {
        toolkit::Window window(kUnitsLayout);
        auto& tenths = window.slider("tenthsSlider");
        Log log;
        tenths.onChange = [&] { log.push_back("change " + std::to_string(tenths.value())); };
        window.show();
        QWidget* bar = childOf("unitsWindow", "tenthsSlider");
        QVERIFY(bar);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(reader && reader->valueInterface());
        QCOMPARE(reader->role(), QAccessible::ScrollBar);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Bark (Inches)"));
        QCOMPARE(reader->text(QAccessible::Value), QStringLiteral("2.5"));
        QAccessibleValueInterface& value = *reader->valueInterface();
        QCOMPARE(value.currentValue().toDouble(), 2.5);
        QCOMPARE(value.minimumValue().toDouble(), 0.5);
        QCOMPARE(value.maximumValue().toDouble(), 3.0);
        QCOMPARE(value.minimumStepSize().toDouble(), 0.1);
        value.setCurrentValue(1.5);
        QCOMPARE(tenths.value(), 15);
        QCOMPARE(log, (Log{"change 15"}));
        QCOMPARE(reader->text(QAccessible::Value), QStringLiteral("1.5"));

        QAccessibleInterface* halves =
            QAccessible::queryAccessibleInterface(childOf("unitsWindow", "halvesSlider"));
        QVERIFY(halves && halves->valueInterface());
        QCOMPARE(halves->text(QAccessible::Value), QStringLiteral("2.5"));
        QCOMPARE(halves->valueInterface()->maximumValue().toDouble(), 6.0);
        QCOMPARE(halves->valueInterface()->minimumStepSize().toDouble(), 0.5);

        QAccessibleInterface* whole =
            QAccessible::queryAccessibleInterface(childOf("unitsWindow", "wholeSlider"));
        QVERIFY(whole && whole->valueInterface());
        // Everything else a reader can do with it is what it can do with any slider.
        QVERIFY(reader->actionInterface() && whole->actionInterface());
        QCOMPARE(reader->actionInterface()->actionNames(), whole->actionInterface()->actionNames());
        QCOMPARE(reader->state().focusable, whole->state().focusable);
        QCOMPARE(whole->text(QAccessible::Value), QStringLiteral("16"));
        QCOMPARE(whole->valueInterface()->currentValue().toDouble(), 16.0);
        QCOMPARE(whole->valueInterface()->maximumValue().toDouble(), 40.0);
        window.unload();
    }

    // A slider refuses a value outside its range, changing nothing and raising nothing.
    void sliderRefusesAValueOutsideItsRange() {
        LoggedWindow w;
        QVERIFY(w.showAndWait());
        w.log.clear();
        QCOMPARE(w.slider.min(), 1);
        QCOMPARE(w.slider.max(), 40);
        QVERIFY(!w.slider.setValue(0));
        QVERIFY(!w.slider.setValue(41));
        QCOMPARE(w.slider.value(), 16);
        QVERIFY(w.log.empty());
        QVERIFY(w.slider.setValue(40));
        QVERIFY(w.slider.setValue(40));
        QCOMPARE(w.log, (Log{"slider change 40"}));
    }

    // While the user drags the thumb the slider raises Scroll; the drop raises one Change.
    void scrollIsRaisedDuringADrag() {
        LoggedWindow w;
        QVERIFY(w.showAndWait());
        w.log.clear();
        std::size_t scrollsWhileDown = 0;
        dragThumb(w.widget("slider"), 40, [&] {
            scrollsWhileDown = static_cast<std::size_t>(
                std::count_if(w.log.begin(), w.log.end(),
                              [](const std::string& e) { return e.starts_with("slider scroll"); }));
        });
        QVERIFY(scrollsWhileDown > 0);
        QVERIFY(w.slider.value() > 16);
        QVERIFY(!w.log.empty());
        QCOMPARE(w.log.back(), "slider change " + std::to_string(w.slider.value()));
        QCOMPARE(std::count_if(w.log.begin(), w.log.end(),
                               [](const std::string& e) { return e.starts_with("slider change"); }),
                 1);
    }

    // A drag there and back raises a Change at each drop, the second back at the first value.
    void aDragThereAndBackRaisesAChangeAtEachDrop() {
        LoggedWindow w;
        QVERIFY(w.showAndWait());
        w.log.clear();
        auto* bar = qobject_cast<QScrollBar*>(w.widget("slider"));
        const int start = pointOf(bar, SliderPart::Thumb).x();
        dragThumb(bar, 40);
        const int there = w.slider.value();
        QVERIFY(there > 16);
        dragThumb(bar, start - pointOf(bar, SliderPart::Thumb).x()); // the thumb where it was
        QCOMPARE(w.slider.value(), 16);
        const auto changes = [&] {
            std::vector<std::string> only;
            for (const std::string& e : w.log)
                if (e.starts_with("slider change")) only.push_back(e);
            return only;
        };
        QCOMPARE(changes(), (std::vector<std::string>{"slider change " + std::to_string(there),
                                                      "slider change 16"}));
    }

    // A control not yet shown keeps the same rules, and what was set on it while hidden is
    // what it shows once shown.
    void aHiddenControlKeepsItsStateUntilShown() {
        toolkit::Window window{kHiddenLayout};
        auto& field = window.textBox("hiddenField");
        auto& slider = window.slider("hiddenSlider");
        auto& label = window.label("hiddenLabel");
        auto& list = window.listBox("hiddenList");
        Log log;
        field.onChange = [&] { log.push_back("field change " + field.text()); };
        slider.onChange = [&] { log.push_back("slider change " + std::to_string(slider.value())); };
        window.show();
        QVERIFY(!field.visible() && !slider.visible());

        field.setText("7\r\n");
        field.setText("7\r\n");
        QVERIFY(slider.setValue(20));
        QVERIFY(slider.setValue(20));
        QVERIFY(!slider.setValue(41));
        QCOMPARE(log, (Log{"field change 7\r\n", "slider change 20"}));
        QCOMPARE(slider.value(), 20);
        label.setCaption("After");
        QCOMPARE(label.caption(), std::string("After"));
        for (const char* row : {"Walnut", "ash", "Birch"})
            list.addItem(row);
        QCOMPARE(list.item(0), std::string("ash"));
        QCOMPARE(list.item(3), std::string()); // past the last row: nothing
        QCOMPARE(list.item(-1), std::string());
        QCOMPARE(list.text(), std::string());

        for (toolkit::Control* control :
             std::initializer_list<toolkit::Control*>{&field, &slider, &label, &list})
            control->setVisible(true);
        QVERIFY(field.visible() && slider.visible() && label.visible() && list.visible());
        QCOMPARE(
            qobject_cast<QPlainTextEdit*>(childOf("hiddenWindow", "hiddenField"))->toPlainText(),
            QStringLiteral("7\n"));
        QCOMPARE(qobject_cast<QScrollBar*>(childOf("hiddenWindow", "hiddenSlider"))->value(), 20);
        QCOMPARE(childOf("hiddenWindow", "hiddenLabel")->property("text").toString(),
                 QStringLiteral("After"));
        auto* rows = qobject_cast<QListWidget*>(childOf("hiddenWindow", "hiddenList"));
        QVERIFY(rows);
        QCOMPARE(rows->count(), 3);
        QCOMPARE(rows->item(2)->text(), QStringLiteral("Walnut"));
        QCOMPARE(log.size(), std::size_t{2}); // showing raised nothing
        // In its place in the focus order.
        window.textBox("shownField").setFocus();
        QTRY_VERIFY(window.textBox("shownField").hasFocus());
        press(Qt::Key_Tab);
        QTRY_VERIFY(slider.hasFocus());
        window.unload();
    }

    // A control first shown after its window is stacked where its row puts it: over the
    // controls of the rows before it, under those of the rows after it, frames behind all.
    void aControlShownLateIsStackedByItsRow() {
        toolkit::Window window{kStackedLayout};
        window.show();
        window.label("late").setVisible(true);
        QCOMPARE(stackingOf("stackedWindow"),
                 (QStringList{"frameAfter", "frame", "back", "late", "front"}));
        window.unload();
        QTRY_VERIFY(stackingOf("stackedWindow").isEmpty());

        // Shown by the window's Load, before the window: made with the others, in row order.
        toolkit::Window loaded{kStackedLayout};
        bool shownInLoad = false;
        loaded.onLoad = [&] {
            loaded.label("late").setVisible(true);
            shownInLoad = loaded.label("late").visible() && loaded.label("back").visible() &&
                          !loaded.label("hiddenAfter").visible();
        };
        loaded.show();
        QVERIFY(shownInLoad);
        QCOMPARE(stackingOf("stackedWindow"),
                 (QStringList{"frameAfter", "frame", "back", "late", "front"}));
        loaded.unload();
    }

    // A window shown for the first time is centred on the screen, or over another window; shown
    // Beside, it stands 8 pixels right of the other, tops level, or left of it where the screen
    // has no room. Shown again, it stays where it was put. (Its frame is known only once shown,
    // so its inside is what is centred.)
    void aWindowIsPlacedWhenFirstShownOnly() {
        const auto centredOn = [](QWidget* w, QPoint centre) {
            QRect inside(QPoint(), w->size());
            inside.moveCenter(centre);
            return inside.topLeft();
        };
        toolkit::Window first{kLayout}, centred{kHiddenLayout}, beside{kStackedLayout};
        first.show();
        QWidget* a = childOf("contractWindow", "field")->window();
        const QRect screen = a->screen()->availableGeometry();
        QCOMPARE(a->pos(), centredOn(a, screen.center()));
        a->move(30, 20);
        first.show();
        QCOMPARE(a->pos(), QPoint(30, 20));

        centred.show(&first);
        QWidget* b = childOf("hiddenWindow", "shownField")->window();
        QCOMPARE(b->pos(), centredOn(b, a->frameGeometry().center()));

        beside.show(&first, toolkit::Placement::Beside);
        QWidget* c = childOf("stackedWindow", "back")->window();
        QCOMPARE(c->pos(), QPoint(a->frameGeometry().right() + 8, 20));
        const int width = c->width();
        beside.unload();
        QTRY_VERIFY(stackingOf("stackedWindow").isEmpty());

        // Just room on the right: its right edge on the screen's.
        const int lastLeft = screen.right() - width + 1;
        a->move(lastLeft - 8 - a->frameGeometry().width() + 1, 60);
        beside.show(&first, toolkit::Placement::Beside);
        c = childOf("stackedWindow", "back")->window();
        QCOMPARE(c->pos(), QPoint(lastLeft, 60));
        beside.unload();
        QTRY_VERIFY(stackingOf("stackedWindow").isEmpty());

        // No room on the right: to the left, 8 pixels from it.
        a->move(screen.right() - a->frameGeometry().width() - 10, 40);
        beside.show(&first, toolkit::Placement::Beside);
        c = childOf("stackedWindow", "back")->window();
        QCOMPARE(c->pos(), QPoint(a->frameGeometry().left() - 8 - c->width(), 40));
        toolkit::unloadAll();
    }

    // A window shown inactive stands where show() would put it, and the window that was active
    // stays active; show() then activates it.
    void aWindowShownInactiveLeavesTheActiveWindowActive() {
        toolkit::Window first{kLayout}, beside{kStackedLayout};
        first.show();
        QWidget* a = childOf("contractWindow", "field")->window();
        a->move(30, 20);
        QVERIFY(QTest::qWaitForWindowActive(a));
        beside.showInactive(&first, toolkit::Placement::Beside);
        QWidget* c = childOf("stackedWindow", "back")->window();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        QCOMPARE(c->pos(), QPoint(a->frameGeometry().right() + 8, 20));
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), a);
        beside.show();
        QVERIFY(QTest::qWaitForWindowActive(c));
        toolkit::unloadAll();
    }

    // The controls of an unloaded window hold nothing and raise nothing; loaded again, they
    // start from their layout's values.
    void anUnloadedWindowsControlsHoldNothing() {
        LoggedWindow w;
        QVERIFY(w.showAndWait());
        w.field.setText("5");
        w.window.unload();
        w.log.clear();
        QCOMPARE(w.field.text(), std::string());
        w.field.setText("6");
        QVERIFY(!w.slider.setValue(20));
        QCOMPARE(w.field.text(), std::string());
        QVERIFY(w.log.empty());
        QCOMPARE(toolkit::Window{kHiddenLayout}.listBox("hiddenList").count(), 0);
        toolkit::Window notLoaded{kTableLayout};
        notLoaded.table("table").setCurrentRow(2);
        QCOMPARE(notLoaded.table("table").currentRow(), -1);
        // Set during the window's Load, before the table has its widget: kept.
        int rowInLoad = -1;
        notLoaded.onLoad = [&] {
            notLoaded.table("table").setCurrentRow(2);
            rowInLoad = notLoaded.table("table").currentRow();
        };
        notLoaded.show();
        QCOMPARE(rowInLoad, 2);
        notLoaded.unload();
        QVERIFY(w.showAndWait());
        QCOMPARE(w.field.text(), std::string("2\r\n"));
        QCOMPARE(w.slider.value(), 16);
    }

    // A label given a caption longer than its place grows to show it whole, and no taller than
    // its line.
    void aLabelGrowsToItsCaption() {
        toolkit::Window window{kStackedLayout};
        window.show();
        auto* front = qobject_cast<QLabel*>(childOf("stackedWindow", "front"));
        QVERIFY(front);
        window.label("front").setCaption("A caption far longer than the place of its label");
        QVERIFY(front->width() >= front->fontMetrics().horizontalAdvance(front->text()));
        QVERIFY(front->height() <= front->sizeHint().height());
        window.unload();
    }

    // A label shows its caption as written, even one that looks like markup (a file's name, say):
    // "<b>A</b>" is eight characters wide, not a bold A.
    void aLabelShowsACaptionThatLooksLikeMarkupAsWritten() {
        toolkit::Window window{kStackedLayout};
        window.show();
        auto* front = qobject_cast<QLabel*>(childOf("stackedWindow", "front"));
        QVERIFY(front);
        window.label("front").setCaption("<b>A</b>");
        QVERIFY(front->sizeHint().width() >=
                front->fontMetrics().horizontalAdvance(QStringLiteral("<b>A</b>")));
        window.unload();
    }

    // A single-line box takes what the user types up to its limit, or all of it where it has
    // none; a read-only one takes nothing.
    void aSingleLineBoxTakesTypingUpToItsLimit() {
        toolkit::Window window{kLengthLayout};
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(childOf("lengthWindow", "anyLength")->window()));
        QTest::keyClicks(childOf("lengthWindow", "anyLength"), QStringLiteral("Red Oak, 41 logs"));
        QTest::keyClicks(childOf("lengthWindow", "oneLong"), QStringLiteral("74"));
        QCOMPARE(window.textBox("anyLength").text(), std::string("Red Oak, 41 logs"));
        QCOMPARE(window.textBox("oneLong").text(), std::string("7"));
        QTest::keyClick(childOf("lengthWindow", "readOnlyLine"), Qt::Key_Backspace);
        QTest::keyClicks(childOf("lengthWindow", "readOnlyLine"), QStringLiteral("5"));
        QCOMPARE(window.textBox("readOnlyLine").text(), std::string("340"));
        window.unload();
    }

    // A centred label shows its caption in the middle of its place, another at its left.
    void aCentredLabelShowsItsCaptionInTheMiddle() {
        toolkit::Window window{kAlignLayout};
        window.show();
        // The first and last columns of the caption's ink.
        const auto inked = [](const char* name) {
            const QImage image = childOf("alignWindow", name)->grab().toImage();
            int first = -1, last = -1;
            for (int x = 0; x < image.width(); ++x)
                for (int y = 0; y < image.height(); ++y)
                    if (qGray(image.pixel(x, y)) < 128) {
                        if (first < 0) first = x;
                        last = x;
                    }
            return std::pair{first, last};
        };
        const int width = childOf("alignWindow", "centredLabel")->width();
        QCOMPARE(width, 160); // 2,400 twips
        const auto [centredFirst, centredLast] = inked("centredLabel");
        QVERIFY(std::abs((centredFirst + centredLast) - width) <= 3);
        const auto [leftFirst, leftLast] = inked("leftLabel");
        QVERIFY(leftFirst >= 0 && leftFirst <= 2);
        QCOMPARE(leftLast - leftFirst, centredLast - centredFirst);
        window.unload();
    }

    // A centred label whose caption is wider than its place grows both ways, and stays centred
    // on its place: 900 + 300 / 2 twips is pixel 70.
    void aCentredLabelGrowsBothWays() {
        toolkit::Window window{kAlignLayout};
        window.show();
        QWidget* label = childOf("alignWindow", "centredLong");
        QVERIFY(label->width() > 20 * 3);
        QVERIFY(std::abs(2 * label->x() + label->width() - 2 * 70) <= 1);
        QCOMPARE(label->y(), 100); // 1,500 twips down, as placed
        window.unload();
    }

    // A dividing line is drawn across its whole place: a dark pixel over a light one (etched),
    // at every point along it.
    void aLineIsDrawnAcrossItsPlace() {
        toolkit::Window window{kAlignLayout};
        window.show();
        QWidget* rule = childOf("alignWindow", "rule");
        QCOMPARE(rule->size(), QSize(160, 2)); // 2,400 twips across, two pixels high
        const QImage image = rule->grab().toImage();
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(qGray(image.pixel(x, 0)) < qGray(image.pixel(x, 1)),
                     qPrintable(QString::number(x)));
        window.unload();
    }

    // A control is found by its name and kind; asking for one the layout lacks is a mistake
    // of the program's, told at once.
    void controlsAreFoundByNameAndKind() {
        toolkit::Window window{kLayout};
        QCOMPARE(window.button("button").name(), std::string_view("button"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, window.button("field"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, window.textBox("nothing"));
        // A list box's place is its row's until the program moves it.
        toolkit::Window hidden{kHiddenLayout};
        QCOMPARE(hidden.listBox("hiddenList").place().top, kHiddenControls[4].place.top);
        hidden.show();
        hidden.listBox("hiddenList").setPlace(300, 1500, 450);
        QCOMPARE(hidden.listBox("hiddenList").place().top, 1500);
        QCOMPARE(hidden.listBox("hiddenList").place().width, kHiddenControls[4].place.width);
        hidden.unload();
    }

    // A window opens with the focus on the first control of its focus order that is shown.
    void aWindowOpensOnTheFirstShownControlOfItsFocusOrder() {
        toolkit::Window window{kHiddenFirstLayout};
        window.show();
        QTRY_VERIFY(window.textBox("shownField").hasFocus());
        window.unload();
    }

    // When a window is unloaded, the window loaded before it becomes the active one again.
    void unloadingAWindowActivatesTheOneBeforeIt() {
        toolkit::Window first{kLayout}, second{kStackedLayout};
        first.show();
        QWidget* a = childOf("contractWindow", "field")->window();
        QTRY_COMPARE(QApplication::activeWindow(), a);
        second.show(&first);
        QWidget* b = childOf("stackedWindow", "back")->window();
        QTRY_COMPARE(QApplication::activeWindow(), b);
        second.unload();
        QTRY_COMPARE(QApplication::activeWindow(), a);
        first.unload();
    }

    // A window is fixed at its layout's size and offers no maximize button.
    void aWindowCannotBeMaximized() {
        toolkit::Window window{kStackedLayout};
        window.show();
        QWidget* shown = childOf("stackedWindow", "back")->window();
        QVERIFY(!(shown->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(shown->minimumSize(), shown->maximumSize());
        window.unload();
    }

    // A window destroyed while loaded takes its widgets with it and leaves the list of loaded
    // windows: unloading the rest afterwards touches only those.
    void aWindowDestroyedWhileLoadedLeavesNothingBehind() {
        toolkit::Window first{kHiddenLayout};
        first.show();
        {
            toolkit::Window second{kStackedLayout};
            second.show();
            QVERIFY(childOf("stackedWindow", "back"));
        }
        QVERIFY(!childOf("stackedWindow", "back"));
        toolkit::unloadAll();
        QVERIFY(!first.loaded());
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Moving the focus raises the loser's LostFocus before the winner's GotFocus; focusing
    // the control that has it raises nothing.
    void focusMovesLostBeforeGot() {
        LoggedWindow w;
        QVERIFY(w.showAndWait());
        QTRY_VERIFY(w.field.hasFocus());
        w.log.clear();
        w.other.setFocus();
        QTRY_VERIFY(w.other.hasFocus());
        QCOMPARE(w.log, (Log{"field lost focus", "other got focus"}));
        w.other.setFocus();
        QCOMPARE(w.log.size(), std::size_t{2});
        QVERIFY(!w.field.hasFocus());
    }

    // Unloading closes the window without asking it whether it may close; closing it from its
    // frame asks, and a refusal keeps it open.
    void unloadingAsksNothingWhereClosingAsks() {
        toolkit::Window window{kLayout};
        int asked = 0;
        bool mayClose = false;
        window.onCloseAsked = [&] {
            ++asked;
            return mayClose;
        };
        window.show();
        QWidget* shown = childOf("contractWindow", "field")->window();
        QVERIFY(!shown->close());
        QCOMPARE(asked, 1);
        QVERIFY(window.loaded());
        window.unload();
        QCOMPARE(asked, 1);
        QVERIFY(!window.loaded());
        QTRY_VERIFY(!childOf("contractWindow", "field")); // the unloaded window's widgets gone
        window.show();
        mayClose = true;
        QVERIFY(childOf("contractWindow", "field")->window()->close());
        QCOMPARE(asked, 2);
        QVERIFY(!window.loaded());
    }
};

QTEST_MAIN(ToolkitContractTest)
#include "toolkit_contract_test.moc"
