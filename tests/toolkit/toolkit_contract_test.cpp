// The rules the windows rely on, checked through the toolkit's own types, so that another
// binding keeps the same safety net. Qt only hosts the binding and, for the drag, plays the user.
#include "kerfwise_fixture.h"
#include "toolkit/window.h"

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
constexpr toolkit::WindowLayout kLayout{
    .name = "contractWindow",
    .caption = "Contract",
    .clientWidth = 3000,
    .clientHeight = 2000,
    .controls = kControls,
    .focusOrder = kFocusOrder,
};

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
};

QTEST_MAIN(ToolkitContractTest)
#include "toolkit_contract_test.moc"
