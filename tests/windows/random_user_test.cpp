// A random user: long seeded runs of everything a user can do in the two windows, with the
// program's standing rules checked after every action.
//
// The actions are clicks with every button on the shown input fields (a left one opens the
// Change Value dialog), on the sliders' arrows, troughs and thumbs, thumb drags (with a key on
// the way), the wheel, typed and pasted texts of every kind, keys (F1, F12, Esc with Shift and
// Ctrl, Enter, Tab, arrows, editing keys such as Ctrl+Z) to whatever has the focus after Tab-ing
// or clicking to a control, the dialog's entry, OK and frame close, species picks, mode
// switches, Calculate by click, Enter and Alt+C, mouse-ups with every button on the board-foot
// boxes, now and then Exit or a frame close of the main window (the program is then started
// again). A window manager's part is played too: a click activates the window it lands in.
// Message boxes are closed by their OK button as they appear. After every action:
//   - nothing is left blocking (no modal window stays open) and Qt warned of nothing;
//   - every slider stands within its range;
//   - with no value waiting and the dialog closed, each slider equals the rounded leading value
//     of its field whenever that value lies within the slider's range;
//   - every result box is empty or shows a number the program itself reads back ("." is the
//     pattern ###,###.## writing a zero).
//
// Each seed runs in a child process, so a crash or a sanitizer report is caught like a failed
// check. A failure is shrunk by replaying the recorded actions without chunks of them (bounded
// effort) and the shortest list found is printed.
//
// KERFWISE_RANDOM_SEEDS (a comma list) runs those seeds instead of the table below,
// KERFWISE_RANDOM_ACTIONS sets the actions of each seed, and KERFWISE_RANDOM_TRACE=1 prints
// every action as it is made.
#include "common/module1.h"
#include "engine/engine.h"
#include "kerfwise_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kerfwise;
using namespace kerfwise::testing;

namespace {

// Seeds run by default. A seed that once found a fault keeps its row, with the actions it needed.
struct SeedRow {
    unsigned seed;
    int actions; // 0: the default count
};
constexpr std::array<SeedRow, 6> kSeedTable{{
    {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {210, 5500}, // Ctrl+Z in a field whose slider then
                                                         // moved: Qt warned of a lost cursor
}};
constexpr int kDefaultActions = 4000;

// Shrinking stops after this many replays or replayed actions, whichever comes first.
constexpr int kShrinkReplays = 250;
constexpr long kShrinkActions = 400000;

struct Pair {
    const char* field;
    const char* slider;
};
constexpr std::array<Pair, 8> kPairs{{
    {"txtCuFt", "HScroll1CuFt"},
    {"txtHeight", "HScroll2Height"},
    {"txtDiameter", "HScroll3Diameter"},
    {"txtWidth", "HScroll4Width"},
    {"txtLength", "HScroll5Length"},
    {"txtClass", "HScroll6Class"},
    {"txtQuantity", "HScroll7Quantity"},
    {"txtPriceBF", "HScroll8PriceBF"},
}};
constexpr std::array<const char*, 6> kResultBoxes{"txtTotalWeight", "txtDoyle", "txtInternational",
                                                  "txtScribner",    "txtCost",  "txtCostLb"};
constexpr std::array<const char*, 3> kBoardFootBoxes{"txtDoyle", "txtInternational", "txtScribner"};
// The main window's controls that take the focus, in its Tab order.
constexpr std::array<const char*, 28> kFocusable{
    "Option1",       "Option2",          "HScroll2Height", "HScroll4Width",   "HScroll7Quantity",
    "HScroll6Class", "HScroll3Diameter", "HScroll1CuFt",   "HScroll8PriceBF", "HScroll5Length",
    "txtDoyle",      "txtInternational", "txtScribner",    "txtTotalWeight",  "txtCost",
    "cmdCalculate",  "cmdExit",          "Picture1",       "txtHeight",       "txtWidth",
    "txtQuantity",   "txtClass",         "txtDiameter",    "txtCuFt",         "txtPriceBF",
    "txtLength",     "lstWeights",       "txtCostLb",
};

// ---------------------------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------------------------

enum class Kind {
    ClickField,  // a: which shown field, b, c: where in it (thousandths of its width, height),
                 // d: 0 a click, 1 a double click, 2 the right button, 3 the middle one
    ClickSlider, // a: which shown slider, b: the part, d: the button as for ClickField
    DragThumb,   // a: which shown slider, b: pixels to the right (negative: left), c: pixels
                 // down at the end, d: a key of kKeysWhileDragging pressed half way, or 0
    Type,        // text, key by key to the focus; a: Tab first to that field of kPairs, or -1,
                 // c: select all first
    Key,         // a: which key of kKeys, b: with Shift
    Wheel,       // a: which shown pair, b: its field rather than its slider, c: notches
    Paste,       // text through the clipboard, as Type; b: select all first
    DialogType,  // text into the dialog's entry; b: 0 click in it, 1 click and select all, 2 as is
    DialogOk,    // b: 0 click, 1 Alt+O, 2 Tab to OK and Space
    DialogClose, // the dialog's frame close
    Focus,       // a: which shown control, b: 0 Tab to it, 1 click it
    HelpKey,     // a: F1, F12 or Esc, b: Shift and Ctrl bits
    SpeciesPick, // F1 (c: Shift and Ctrl bits) on the weight slider, then a: which row or key,
                 // b: 0 click, 1 arrow key
    Mode,        // a: 1 Sawlog, 2 Lumber
    Calculate,   // a: 0 click, 1 Tab to it and Enter, 2 Alt+C
    MouseUp,     // a: which board-foot box, b: which button
    Tab,         // b: with Shift
    Exit,        // a: 0 click, 1 Alt+X
    CloseMain,   // the main window's frame close
};

struct Action {
    Kind kind;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    QString text;
};

// Keys besides the typed text, editing shortcuts included (never Alt+X).
constexpr std::array<QKeyCombination, 20> kKeys{
    Qt::Key_Return,
    Qt::Key_Enter,
    Qt::Key_Backspace,
    Qt::Key_Delete,
    Qt::Key_Left,
    Qt::Key_Right,
    Qt::Key_Up,
    Qt::Key_Down,
    Qt::Key_Home,
    Qt::Key_End,
    Qt::Key_PageUp,
    Qt::Key_PageDown,
    Qt::Key_Space,
    Qt::Key_Insert,
    Qt::ControlModifier | Qt::Key_Z,
    Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z,
    Qt::ControlModifier | Qt::Key_X,
    Qt::ControlModifier | Qt::Key_C,
    Qt::ControlModifier | Qt::Key_Backspace,
    Qt::ControlModifier | Qt::Key_Delete,
};

// Keys a user may press while holding a slider's thumb.
constexpr std::array<Qt::Key, 6> kKeysWhileDragging{Qt::Key_Tab, Qt::Key_Left,   Qt::Key_PageUp,
                                                    Qt::Key_F1,  Qt::Key_Escape, Qt::Key_Return};

constexpr std::array<Qt::MouseButton, 4> kButtons{Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
constexpr std::array<const char*, 4> kClickNames{"click", "double-click", "right click",
                                                 "middle click"};

// mt19937's output is the same everywhere; the standard distributions are not, so draws are
// made from it directly.
class Draw {
public:
    explicit Draw(unsigned seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 engine_;
};

QString digits(Draw& draw, int count) {
    QString out;
    out.reserve(count);
    out += QChar(u'1' + draw.below(9));
    while (out.size() < count)
        out += QChar(u'0' + draw.below(10));
    return out;
}

// Text typed key by key: numbers, letters, signs, blanks, control keys, now and then a long run
// of digits.
QString typedText(Draw& draw) {
    static const QString kSigns = QStringLiteral(".,-+ e");
    QString out;
    for (int pieces = draw.between(1, 8); pieces > 0; --pieces) {
        const int r = draw.below(100);
        if (r < 50)
            out += QChar(u'0' + draw.below(10));
        else if (r < 58)
            out += QChar((draw.chance(50) ? u'a' : u'A') + draw.below(26));
        else if (r < 76)
            out += kSigns[draw.below(static_cast<int>(kSigns.size()))];
        else if (r < 80)
            out += QChar(u'\t');
        else if (r < 86)
            out += QChar(u'\r');
        else if (r < 90)
            out += QChar(u'\n');
        else if (r < 93)
            out += QChar(u'\b');
        else if (r < 96)
            out += digits(draw, draw.between(2, 8));
        else
            out += digits(draw, draw.between(20, 200));
    }
    return out;
}

// Text pasted whole: anything, 1000-digit numbers and characters no keyboard types included.
QString pastedText(Draw& draw) {
    static const QString kOdd = QStringLiteral("\u00a2\u00e9\u20ac\u00bd\u0663\uff11\u00a0");
    static const QString kControl = QStringLiteral("\t\r\n\x01\x1b\x7f");
    QString out;
    for (int pieces = draw.between(1, 6); pieces > 0; --pieces) {
        const int r = draw.below(100);
        if (r < 35)
            out += digits(draw, draw.between(1, 4));
        else if (r < 45)
            out += QChar(u'.');
        else if (r < 55)
            out += kControl[draw.below(static_cast<int>(kControl.size()))];
        else if (r < 62)
            out += QChar((draw.chance(50) ? u'a' : u'A') + draw.below(26));
        else if (r < 70)
            out += QStringLiteral("-+ ,e")[draw.below(5)];
        else if (r < 76)
            out += kOdd[draw.below(static_cast<int>(kOdd.size()))];
        else if (r < 80)
            out += QChar(u'\0');
        else if (r < 88)
            out += digits(draw, 1000);
        else if (r < 94)
            out += digits(draw, draw.between(5, 400));
        else
            out += QStringLiteral("1e5");
    }
    return out;
}

QString entryText(Draw& draw) {
    static const QString kChars = QStringLiteral("0123456789012345678901234567.-+ ae,");
    QString out;
    for (int n = draw.below(7); n > 0; --n)
        out += kChars[draw.below(static_cast<int>(kChars.size()))];
    return out;
}

// One action, or a short run of them where a user would make one after the other.
void drawActions(Draw& draw, std::vector<Action>& out) {
    const int r = draw.below(1000);
    auto add = [&](Kind kind, int a = 0, int b = 0, int c = 0, QString text = {}, int d = 0) {
        out.push_back({kind, a, b, c, d, std::move(text)});
    };
    if (r < 100)
        add(Kind::ClickField, draw.below(8), draw.below(1000), draw.below(1000), {},
            draw.chance(80) ? 0 : draw.between(1, 3));
    else if (r < 200)
        add(Kind::ClickSlider, draw.below(8), draw.below(5), 0, {},
            draw.chance(85) ? 0 : draw.between(2, 3));
    else if (r < 240)
        add(Kind::DragThumb, draw.below(8), draw.between(-60, 60),
            draw.chance(70) ? 0 : draw.between(-80, 80), {},
            draw.chance(75) ? 0 : draw.between(1, static_cast<int>(kKeysWhileDragging.size())));
    else if (r < 340)
        add(Kind::Type, draw.chance(50) ? draw.below(8) : -1, 0, draw.chance(30), typedText(draw));
    else if (r < 400)
        add(Kind::Key, draw.below(static_cast<int>(kKeys.size())), draw.chance(15));
    else if (r < 450)
        add(Kind::Paste, draw.chance(50) ? draw.below(8) : -1, draw.chance(70), 0,
            pastedText(draw));
    else if (r < 540)
        add(Kind::DialogType, 0, draw.below(3), 0, entryText(draw));
    else if (r < 610)
        add(Kind::DialogOk, 0, draw.below(3));
    else if (r < 630)
        add(Kind::DialogClose);
    else if (r < 700) {
        add(Kind::Focus, draw.below(static_cast<int>(kFocusable.size())), draw.below(2));
        if (draw.chance(75)) add(Kind::HelpKey, draw.below(3), draw.below(4));
    } else if (r < 730)
        add(Kind::HelpKey, draw.below(3), draw.below(4));
    else if (r < 770)
        add(Kind::SpeciesPick, draw.below(200), draw.below(2), draw.below(4));
    else if (r < 805)
        add(Kind::Mode, draw.between(1, 2));
    else if (r < 865)
        add(Kind::Calculate, draw.below(3));
    else if (r < 920)
        add(Kind::MouseUp, draw.below(3), draw.below(3));
    else if (r < 980)
        add(Kind::Tab, 0, draw.chance(30));
    else if (r < 996)
        add(Kind::Wheel, draw.below(8), draw.chance(30),
            draw.chance(50) ? draw.between(1, 3) : -draw.between(1, 3));
    else if (r < 998)
        add(Kind::Exit, draw.below(2));
    else
        add(Kind::CloseMain);
}

std::vector<Action> drawRun(unsigned seed, int count) {
    Draw draw(seed);
    std::vector<Action> actions;
    while (static_cast<int>(actions.size()) < count)
        drawActions(draw, actions);
    actions.resize(static_cast<std::size_t>(count));
    return actions;
}

// A text as it can be read in one line: control characters escaped, long runs of digits
// counted.
QString readable(const QString& text) {
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size();) {
        qsizetype digitRun = 0;
        while (i + digitRun < text.size() && text[i + digitRun].isDigit())
            ++digitRun;
        if (digitRun > 12) {
            out += text.mid(i, 3) + QStringLiteral("...(%1 digits)").arg(digitRun);
            i += digitRun;
            continue;
        }
        const QChar c = text[i];
        if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\b')
            out += QStringLiteral("\\b");
        else if (c == u'"' || c == u'\\')
            out += QStringLiteral("\\") + c;
        else if (c.unicode() < 32 || c.unicode() == 127 || c.unicode() > 126)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
        ++i;
    }
    return out + QChar(u'"');
}

// ---------------------------------------------------------------------------------------------
// Carrying out an action as a user would
// ---------------------------------------------------------------------------------------------

// Lets Qt deliver what the last step caused: activations, focus changes, deferred deletions.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes every message box as soon as it shows, by its OK button, and notes its title.
class BoxCloser : public QObject {
public:
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                seen << box->windowTitle();
                QMetaObject::invokeMethod(
                    box,
                    [box] {
                        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                            QTest::mouseClick(ok, Qt::LeftButton);
                        else
                            box->done(0);
                    },
                    Qt::QueuedConnection);
            }
        return false;
    }
};

class User {
public:
    explicit User(Program& program) : program_(program) {}
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Carries out `action`; gives what the user did, in words.
    QString perform(const Action& action);

private:
    QWidget* mainWindow() const { return program_.mainWindow(); }
    QWidget* shownMain(const char* name) const {
        QWidget* w = program_.widget(name);
        return w && w->isVisible() ? w : nullptr;
    }
    std::vector<QWidget*> shownPairs(bool sliders) const {
        std::vector<QWidget*> out;
        for (const Pair& pair : kPairs)
            if (QWidget* w = shownMain(sliders ? pair.slider : pair.field)) out.push_back(w);
        return out;
    }

    // A window manager gives the activation to the window the user clicks in.
    static void activate(QWidget* window) {
        if (QApplication::activeWindow() == window) return;
        window->activateWindow();
        settle();
    }
    // A click (press and release) at `at` in `target`, delivered by the window under the
    // pointer as the platform would; false when the target is no longer shown.
    static bool clickAt(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QPointer<QWidget> guard(target);
        activate(target->window());
        if (!guard || !guard->isVisible()) return false;
        QWindow* handle = guard->window()->windowHandle();
        QTest::mouseClick(handle, button, Qt::NoModifier, guard->mapTo(guard->window(), at));
        return true;
    }
    // A click of kind `how` of kClickNames.
    static void click(QWidget* target, QPoint at, int how) {
        const auto button = kButtons[static_cast<std::size_t>(how)];
        QPointer<QWidget> guard(target);
        if (!clickAt(target, at, button) || how != 1 || !guard || !guard->isVisible()) return;
        QWidget* window = guard->window();
        QTest::mouseDClick(window->windowHandle(), button, Qt::NoModifier,
                           guard->mapTo(window, at));
    }
    static QPoint inside(QWidget* w, int xThousandths, int yThousandths) {
        const QRect r = w->rect().adjusted(2, 2, -2, -2);
        return {r.left() + r.width() * xThousandths / 1000,
                r.top() + r.height() * yThousandths / 1000};
    }
    static QString focusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("nothing");
    }
    // A key to the focused control; false when nothing has the focus.
    static bool key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return false;
        QTest::keyClick(focus, key, modifiers);
        return true;
    }
    static void typeKeys(const QString& text) {
        for (QChar c : text) {
            bool sent = false;
            if (c == u'\t')
                sent = key(Qt::Key_Tab);
            else if (c == u'\r')
                sent = key(Qt::Key_Return);
            else if (c == u'\n')
                sent = key(Qt::Key_Enter);
            else if (c == u'\b')
                sent = key(Qt::Key_Backspace);
            else if (QWidget* focus = QApplication::focusWidget()) {
                QTest::keyClick(focus, c.toLatin1());
                sent = true;
            }
            if (!sent) return;
            settle();
        }
    }
    // Tab until `target` has the focus, as far as a round of the window's controls goes.
    static bool tabTo(QWidget* target) {
        activate(target->window());
        for (int presses = 0; presses < 32; ++presses) {
            if (QApplication::focusWidget() == target) return true;
            if (!key(Qt::Key_Tab)) return false;
            settle();
        }
        return QApplication::focusWidget() == target;
    }

    // Tab to field `pair` of kPairs when it is shown; nothing for -1.
    void tabToField(int pair) const {
        if (pair < 0) return;
        if (QWidget* field = shownMain(kPairs[static_cast<std::size_t>(pair)].field)) tabTo(field);
    }

    QString clickField(const Action& action);
    QString clickSlider(const Action& action);
    QString wheel(const Action& action);
    QString dragThumb(const Action& action);
    QString paste(const Action& action);
    QString dialogType(const Action& action);
    QString dialogOk(const Action& action);
    QString focus(const Action& action);
    QString speciesPick(const Action& action);
    QString calculate(const Action& action);
    QString mouseUp(const Action& action);
    QString exit(const Action& action);

    Program& program_;
};

Qt::KeyboardModifiers shiftAndCtrl(int bits) {
    Qt::KeyboardModifiers modifiers;
    if (bits & 1) modifiers |= Qt::ShiftModifier;
    if (bits & 2) modifiers |= Qt::ControlModifier;
    return modifiers;
}

constexpr std::array<const char*, 5> kPartNames{"left arrow", "right arrow", "trough left",
                                                "trough right", "thumb"};

QString User::clickField(const Action& action) {
    const auto fields = shownPairs(false);
    if (fields.empty()) return QStringLiteral("(no field shown)");
    QWidget* field = fields[static_cast<std::size_t>(action.a) % fields.size()];
    QWidget* area = static_cast<QAbstractScrollArea*>(field)->viewport();
    const QPoint at = inside(area, action.b, action.c);
    click(area, at, action.d);
    return QStringLiteral("%1 %2 at (%3,%4)")
        .arg(QLatin1String(kClickNames[static_cast<std::size_t>(action.d)]), field->objectName())
        .arg(at.x())
        .arg(at.y());
}

QString User::clickSlider(const Action& action) {
    const auto sliders = shownPairs(true);
    if (sliders.empty()) return QStringLiteral("(no slider shown)");
    auto* bar =
        static_cast<QScrollBar*>(sliders[static_cast<std::size_t>(action.a) % sliders.size()]);
    const auto part = static_cast<SliderPart>(action.b);
    QPoint at = pointOf(bar, part);
    at.setX(std::clamp(at.x(), 0, bar->width() - 1)); // a thumb at the end leaves no trough
    click(bar, at, action.d);
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(kClickNames[static_cast<std::size_t>(action.d)]), bar->objectName(),
             QLatin1String(kPartNames[static_cast<std::size_t>(action.b)]));
}

// The wheel turned over a field or a slider.
QString User::wheel(const Action& action) {
    const auto controls = shownPairs(action.b == 0);
    if (controls.empty()) return QStringLiteral("(no pair shown)");
    QWidget* control = controls[static_cast<std::size_t>(action.a) % controls.size()];
    activate(control->window());
    QWidget* window = control->window();
    const QPoint at = control->mapTo(window, control->rect().center());
    QWidget* under = window->childAt(at);
    if (!under) return QStringLiteral("(nothing under the pointer)");
    const QPoint local = under->mapFrom(window, at);
    QWheelEvent turn(local, under->mapToGlobal(local), QPoint(), QPoint(0, 120 * action.c),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &turn);
    return QStringLiteral("wheel %1 notches over %2").arg(action.c).arg(control->objectName());
}

QString User::dragThumb(const Action& action) {
    const auto sliders = shownPairs(true);
    if (sliders.empty()) return QStringLiteral("(no slider shown)");
    auto* bar =
        static_cast<QScrollBar*>(sliders[static_cast<std::size_t>(action.a) % sliders.size()]);
    const QString name = bar->objectName();
    activate(bar->window());
    QPointer<QWindow> handle = bar->window()->windowHandle();
    QPoint at = bar->mapTo(bar->window(), pointOf(bar, SliderPart::Thumb));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
    const int steps = std::max(1, std::abs(action.b) / 3);
    const QSize size = bar->window()->size();
    const QPoint from = at;
    QString during;
    for (int i = 1; i <= steps; ++i) {
        at = {std::clamp(from.x() + action.b * i / steps, 0, size.width() - 1),
              std::clamp(from.y() + action.c * i / steps, 0, size.height() - 1)};
        if (!handle) break;
        QTest::mouseMove(handle, at);
        if (action.d > 0 && i == (steps + 1) / 2) {
            const Qt::Key k = kKeysWhileDragging[static_cast<std::size_t>(action.d - 1)];
            during = QStringLiteral(", %1 to %2 on the way")
                         .arg(QKeySequence(k).toString(), focusName());
            key(k);
        }
    }
    if (handle) QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
    return QStringLiteral("drag %1 thumb by (%2,%3) px%4")
        .arg(name)
        .arg(action.b)
        .arg(action.c)
        .arg(during);
}

QString User::paste(const Action& action) {
    tabToField(action.a);
    const QString target = focusName();
    QGuiApplication::clipboard()->setText(action.text);
    if (action.b && !key(Qt::Key_A, Qt::ControlModifier)) return QStringLiteral("(no focus)");
    settle();
    key(Qt::Key_V, Qt::ControlModifier);
    return QStringLiteral("paste %1 %2 %3")
        .arg(readable(action.text),
             action.b ? QStringLiteral("over all of") : QStringLiteral("into"), target);
}

QString User::dialogType(const Action& action) {
    QWidget* entry = program_.dialogWidget("txtText1");
    if (!entry) return QStringLiteral("(no dialog)");
    QString how = QStringLiteral("as it stands");
    if (action.b < 2) {
        clickAt(entry, inside(entry, 500, 500));
        how = QStringLiteral("after a click in the entry");
        if (action.b == 1) {
            key(Qt::Key_A, Qt::ControlModifier);
            how = QStringLiteral("over the whole entry");
        }
    } else {
        activate(entry->window());
    }
    const QString target = focusName();
    typeKeys(action.text);
    return QStringLiteral("dialog: type %1 into %2 %3").arg(readable(action.text), target, how);
}

QString User::dialogOk(const Action& action) {
    QWidget* ok = program_.dialogWidget("cmdOK");
    if (!ok) return QStringLiteral("(no dialog)");
    switch (action.b) {
    case 0:
        clickAt(ok, inside(ok, 500, 500));
        return QStringLiteral("dialog: click OK");
    case 1:
        activate(ok->window());
        key(Qt::Key_O, Qt::AltModifier);
        return QStringLiteral("dialog: Alt+O");
    default:
        if (tabTo(ok)) key(Qt::Key_Space);
        return QStringLiteral("dialog: Tab to OK, Space");
    }
}

QString User::focus(const Action& action) {
    const char* name = kFocusable[static_cast<std::size_t>(action.a)];
    QWidget* target = shownMain(name);
    if (!target) return QStringLiteral("(%1 not shown)").arg(QLatin1String(name));
    if (action.b == 0 || target->objectName() == QLatin1String("cmdExit")) {
        const bool reached = tabTo(target);
        return QStringLiteral("Tab to %1%2")
            .arg(QLatin1String(name), reached ? QString() : QStringLiteral(" (not reached)"));
    }
    QWidget* area = target;
    if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(target))
        area = scrollArea->viewport();
    clickAt(area, inside(area, 500, 500));
    return QStringLiteral("click %1").arg(QLatin1String(name));
}

QString User::speciesPick(const Action& action) {
    QWidget* weight = shownMain("HScroll1CuFt");
    if (!weight) return QStringLiteral("(no weight slider)");
    tabTo(weight);
    const auto modifiers = shiftAndCtrl(action.c);
    QString done = QStringLiteral("%1 to %2")
                       .arg(QKeySequence(Qt::Key_F1 | modifiers).toString(), focusName());
    key(Qt::Key_F1, modifiers);
    settle();
    auto* list = qobject_cast<QListWidget*>(shownMain("lstWeights"));
    if (!list || list->count() == 0) return done + QStringLiteral(", no list");
    if (action.b == 0) {
        QListWidgetItem* item = list->item(action.a % list->count());
        const QString row = item->text();
        list->scrollToItem(item); // as the user scrolls the list to the row
        settle();
        QRect r = list->visualItemRect(list->item(action.a % list->count()));
        clickAt(list->viewport(), r.center());
        return done + QStringLiteral(", click row %1").arg(readable(row));
    }
    constexpr std::array<Qt::Key, 4> kListKeys{Qt::Key_Down, Qt::Key_Up, Qt::Key_End,
                                               Qt::Key_PageDown};
    const Qt::Key listKey = kListKeys[static_cast<std::size_t>(action.a) % kListKeys.size()];
    const QString target = focusName();
    key(listKey);
    return done + QStringLiteral(", key %1 to %2").arg(QKeySequence(listKey).toString(), target);
}

QString User::calculate(const Action& action) {
    QWidget* button = shownMain("cmdCalculate");
    if (!button) return QStringLiteral("(no main window)");
    switch (action.a) {
    case 0:
        clickAt(button, inside(button, 500, 500));
        return QStringLiteral("click Calculate");
    case 1:
        if (tabTo(button)) key(Qt::Key_Return);
        return QStringLiteral("Tab to Calculate, Enter");
    default: {
        const QString target = focusName();
        key(Qt::Key_C, Qt::AltModifier);
        return QStringLiteral("Alt+C to %1").arg(target);
    }
    }
}

QString User::mouseUp(const Action& action) {
    QWidget* box = shownMain(kBoardFootBoxes[static_cast<std::size_t>(action.a)]);
    if (!box) return QStringLiteral("(board-foot box not shown)");
    constexpr std::array<Qt::MouseButton, 3> kButtons{Qt::LeftButton, Qt::RightButton,
                                                      Qt::MiddleButton};
    constexpr std::array<const char*, 3> kButtonNames{"left", "right", "middle"};
    QWidget* area = static_cast<QAbstractScrollArea*>(box)->viewport();
    clickAt(area, inside(area, 500, 500), kButtons[static_cast<std::size_t>(action.b)]);
    return QStringLiteral("%1 click on %2")
        .arg(QLatin1String(kButtonNames[static_cast<std::size_t>(action.b)]), box->objectName());
}

QString User::exit(const Action& action) {
    QWidget* button = shownMain("cmdExit");
    if (!button) return QStringLiteral("(no main window)");
    if (action.a == 0) {
        clickAt(button, inside(button, 500, 500));
        return QStringLiteral("click Exit");
    }
    activate(button->window());
    const QString target = focusName();
    key(Qt::Key_X, Qt::AltModifier);
    return QStringLiteral("Alt+X to %1").arg(target);
}

QString User::perform(const Action& action) {
    switch (action.kind) {
    case Kind::ClickField:
        return clickField(action);
    case Kind::ClickSlider:
        return clickSlider(action);
    case Kind::DragThumb:
        return dragThumb(action);
    case Kind::Type: {
        tabToField(action.a);
        if (action.c) key(Qt::Key_A, Qt::ControlModifier);
        const QString target = focusName();
        typeKeys(action.text);
        return QStringLiteral("type %1 into %2%3")
            .arg(readable(action.text), target,
                 action.c ? QStringLiteral(" over Ctrl+A") : QString());
    }
    case Kind::Key: {
        QKeyCombination k = kKeys[static_cast<std::size_t>(action.a)];
        if (action.b) k = QKeyCombination(k.keyboardModifiers() | Qt::ShiftModifier, k.key());
        const QString target = focusName();
        key(k.key(), k.keyboardModifiers());
        return QStringLiteral("%1 to %2").arg(QKeySequence(k).toString(), target);
    }
    case Kind::Wheel:
        return wheel(action);
    case Kind::Paste:
        return paste(action);
    case Kind::DialogType:
        return dialogType(action);
    case Kind::DialogOk:
        return dialogOk(action);
    case Kind::DialogClose:
        if (QWidget* dialog = program_.dialog()) {
            dialog->close();
            return QStringLiteral("dialog: close from its frame");
        }
        return QStringLiteral("(no dialog)");
    case Kind::Focus:
        return focus(action);
    case Kind::HelpKey: {
        constexpr std::array<Qt::Key, 3> kHelpKeys{Qt::Key_F1, Qt::Key_F12, Qt::Key_Escape};
        const Qt::Key k = kHelpKeys[static_cast<std::size_t>(action.a)];
        const auto modifiers = shiftAndCtrl(action.b);
        const QString target = focusName();
        key(k, modifiers);
        return QStringLiteral("%1 to %2").arg(QKeySequence(k | modifiers).toString(), target);
    }
    case Kind::SpeciesPick:
        return speciesPick(action);
    case Kind::Mode: {
        QWidget* option = shownMain(action.a == 1 ? "Option1" : "Option2");
        if (!option) return QStringLiteral("(no main window)");
        clickAt(option, inside(option, 100, 500));
        return QStringLiteral("click %1").arg(option->objectName());
    }
    case Kind::Calculate:
        return calculate(action);
    case Kind::MouseUp:
        return mouseUp(action);
    case Kind::Tab: {
        const QString target = focusName();
        key(action.b ? Qt::Key_Backtab : Qt::Key_Tab,
            action.b ? Qt::ShiftModifier : Qt::NoModifier);
        return QStringLiteral("%1 from %2")
            .arg(action.b ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"), target);
    }
    case Kind::Exit:
        return exit(action);
    case Kind::CloseMain:
        if (QWidget* main = mainWindow()) {
            main->close();
            return QStringLiteral("close the main window from its frame");
        }
        return QStringLiteral("(no main window)");
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// The rules checked after every action
// ---------------------------------------------------------------------------------------------

struct Fault {
    std::string category; // what broke, compared while shrinking
    std::string message;
};

std::optional<Fault> checkRules(Program& program) {
    if (QWidget* modal = QApplication::activeModalWidget())
        return Fault{"blocked", "a modal window stays open: " + modal->objectName().toStdString()};
    if (QTest::currentTestFailed()) return Fault{"Qt warning", "Qt warned or a step failed"};
    toolkit::Window& window = program.input().window();
    if (!window.loaded()) return std::nullopt;
    const bool settled = Module1::strNewValue.empty() && !program.change().window().loaded();
    for (const Pair& pair : kPairs) {
        const toolkit::Slider& slider = window.slider(pair.slider);
        const int value = slider.value();
        if (value < slider.min() || value > slider.max())
            return Fault{std::string("range of ") + pair.slider,
                         std::string(pair.slider) + " stands at " + std::to_string(value)};
        if (!settled) continue;
        const std::string text = window.textBox(pair.field).text();
        const auto rounded = engine::RoundToInt16(engine::LeadingValue(text));
        if (rounded && *rounded >= slider.min() && *rounded <= slider.max() && *rounded != value)
            return Fault{std::string("pair ") + pair.field,
                         std::string(pair.field) + " holds " +
                             readable(QString::fromStdString(text)).toStdString() + " but " +
                             pair.slider + " stands at " + std::to_string(value)};
    }
    for (const char* name : kResultBoxes) {
        const std::string text = window.textBox(name).text();
        if (!text.empty() && text != "." && !engine::TextToNumber(text))
            return Fault{std::string("result ") + name,
                         std::string(name) + " shows " +
                             readable(QString::fromStdString(text)).toStdString()};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Runs in a child process
// ---------------------------------------------------------------------------------------------

struct Outcome {
    bool failed = false;
    int index = -1; // the action after which the failure showed
    Fault fault;
    std::vector<std::string> steps; // what each action did, when asked for
};

void writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\t') c = ' ';
    return text;
}

// Plays `actions` from a fresh program; reports steps and the first fault on `fd`. Gives the
// child's exit status: 0 when every check held, 3 at a fault.
QtMessageHandler qtHandler = nullptr;

// Qt's offscreen platform warns that it cannot pass a message box's size limits to its window,
// once for every box; the warning says nothing of the program and is dropped.
void dropSizeHintWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    qtHandler(type, context, text);
}

int play(const std::vector<Action>& actions, bool describe, int fd, volatile int* progress) {
    qtHandler = qInstallMessageHandler(dropSizeHintWarning);
    BoxCloser closer;
    qApp->installEventFilter(&closer);
    std::optional<Program> program;
    program.emplace();
    settle();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        *progress = static_cast<int>(i);
        closer.seen.clear();
        QString step = User(*program).perform(actions[i]);
        settle();
        if (!closer.seen.isEmpty())
            step += QStringLiteral(" -> box \"%1\" closed").arg(closer.seen.join("\", \""));
        if (!program->mainWindow() && !program->dialog()) {
            program.reset(); // the program has ended; the user starts it again
            settle();
            program.emplace();
            settle();
            step += QStringLiteral(" -> the program ended; started again");
        }
        if (describe) writeAll(fd, "step\t" + oneLine(step.toStdString()) + "\n");
        if (auto fault = checkRules(*program)) {
            writeAll(fd, "fault\t" + std::to_string(i) + "\t" + oneLine(fault->category) + "\t" +
                             oneLine(fault->message) + "\n");
            return 3;
        }
    }
    return 0;
}

class Isolated {
public:
    Isolated() {
        void* shared =
            mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        progress_ = shared == MAP_FAILED ? nullptr : static_cast<volatile int*>(shared);
    }
    ~Isolated() {
        if (progress_) munmap(const_cast<int*>(progress_), sizeof(int));
    }
    Isolated(const Isolated&) = delete;
    Isolated& operator=(const Isolated&) = delete;

    bool ready() const { return progress_ != nullptr; }

    // Plays the actions in a child process. `quiet` silences the child's own output (Qt's and
    // the sanitizers'), as while shrinking.
    Outcome run(const std::vector<Action>& actions, bool describe, bool quiet) {
        Outcome outcome;
        int fds[2];
        if (pipe(fds) != 0) return failure("pipe failed");
        *progress_ = -1;
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) return failure("fork failed");
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive the test
            ::close(fds[0]);
            if (quiet) {
                const int null = ::open("/dev/null", O_WRONLY);
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
                // A crash ends the replay at once, without Qt Test's stack dump.
                for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
                    std::signal(signal, SIG_DFL);
            }
            const int status = play(actions, describe, fds[1], progress_);
            std::fflush(nullptr);
            _exit(status);
        }
        ::close(fds[1]);
        std::string report;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            report.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::size_t start = 0;
        while (start < report.size()) {
            std::size_t end = report.find('\n', start);
            if (end == std::string::npos) end = report.size();
            const std::string line = report.substr(start, end - start);
            start = end + 1;
            std::vector<std::string> fields;
            for (std::size_t from = 0;;) {
                const std::size_t tab = line.find('\t', from);
                fields.push_back(line.substr(from, tab - from));
                if (tab == std::string::npos) break;
                from = tab + 1;
            }
            if (fields[0] == "step" && fields.size() == 2) outcome.steps.push_back(fields[1]);
            if (fields[0] == "fault" && fields.size() == 4) {
                outcome.failed = true;
                outcome.index = std::atoi(fields[1].c_str());
                outcome.fault = {fields[2], fields[3]};
            }
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return outcome;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3 && outcome.failed) return outcome;
        outcome.failed = true;
        outcome.index = *progress_;
        outcome.fault =
            WIFSIGNALED(status)
                ? Fault{"crash", "killed by signal " + std::to_string(WTERMSIG(status))}
                : Fault{"crash", "ended with status " + std::to_string(WEXITSTATUS(status)) +
                                     " (a sanitizer report, when built with one)"};
        return outcome;
    }

private:
    static Outcome failure(const char* what) {
        Outcome outcome;
        outcome.failed = true;
        outcome.fault = {"harness", what};
        return outcome;
    }

    volatile int* progress_ = nullptr;
};

std::vector<Action> upTo(const std::vector<Action>& actions, int index) {
    return {actions.begin(),
            actions.begin() +
                std::min<std::size_t>(actions.size(), static_cast<std::size_t>(index) + 1)};
}

// Removes chunks of actions, halving their size down to single actions, as long as the same
// kind of fault still shows.
std::vector<Action> shrink(Isolated& isolated, std::vector<Action> actions, const Outcome& first) {
    actions = upTo(actions, first.index);
    int replays = 0;
    long replayed = 0;
    for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < actions.size();) {
            if (replays >= kShrinkReplays || replayed >= kShrinkActions) return actions;
            std::vector<Action> candidate = actions;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                            candidate.begin() + static_cast<std::ptrdiff_t>(
                                                    std::min(start + chunk, actions.size())));
            ++replays;
            replayed += static_cast<long>(candidate.size());
            const Outcome outcome = isolated.run(candidate, false, true);
            if (outcome.failed && outcome.fault.category == first.fault.category)
                actions = upTo(candidate, outcome.index);
            else
                start += chunk;
        }
        if (chunk == 1) break;
    }
    return actions;
}

struct SeedRun {
    unsigned seed;
    int actions;
};

int envActions() {
    const char* text = std::getenv("KERFWISE_RANDOM_ACTIONS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 0;
}

std::vector<SeedRun> seedRuns() {
    const int actions = envActions();
    std::vector<SeedRun> runs;
    if (const char* list = std::getenv("KERFWISE_RANDOM_SEEDS"); list && *list) {
        for (const QString& seed : QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts))
            runs.push_back({seed.trimmed().toUInt(), actions ? actions : kDefaultActions});
        return runs;
    }
    for (const SeedRow& row : kSeedTable)
        runs.push_back(
            {row.seed, actions ? actions : (row.actions ? row.actions : kDefaultActions)});
    return runs;
}

} // namespace

class RandomUserTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    void everyRuleHoldsAfterEveryAction() {
        Isolated isolated;
        QVERIFY(isolated.ready());
        QStringList failures;
        const bool trace = qEnvironmentVariableIntValue("KERFWISE_RANDOM_TRACE") != 0;
        for (const SeedRun& run : seedRuns()) {
            std::printf("random user: seed %u, %d actions\n", run.seed, run.actions);
            std::fflush(stdout);
            const std::vector<Action> actions = drawRun(run.seed, run.actions);
            const Outcome outcome = isolated.run(actions, trace, false);
            for (std::size_t i = 0; i < outcome.steps.size(); ++i)
                std::printf("  %5zu. %s\n", i + 1, outcome.steps[i].c_str());
            if (!outcome.failed) continue;
            std::printf("seed %u: %s after action %d: %s; shrinking\n", run.seed,
                        outcome.fault.category.c_str(), outcome.index + 1,
                        outcome.fault.message.c_str());
            std::fflush(stdout);
            const std::vector<Action> shortest = shrink(isolated, actions, outcome);
            const Outcome replay = isolated.run(shortest, true, false);
            std::printf("seed %u: %zu actions still give it (%s: %s):\n", run.seed, shortest.size(),
                        replay.fault.category.c_str(), replay.fault.message.c_str());
            for (std::size_t i = 0; i < replay.steps.size(); ++i)
                std::printf("  %3zu. %s\n", i + 1, replay.steps[i].c_str());
            std::fflush(stdout);
            failures << QStringLiteral("seed %1, action %2: %3")
                            .arg(run.seed)
                            .arg(outcome.index + 1)
                            .arg(QString::fromStdString(outcome.fault.message));
        }
        if (!failures.isEmpty()) QFAIL(qPrintable(failures.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(RandomUserTest)
#include "random_user_test.moc"
