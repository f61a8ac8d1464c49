// Carrying out an action of a random user on the real windows.
#include "user.h"

#include "paste_actions.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QKeySequence>
#include <QListWidget>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace kerfwise::testing::random_user {

// Turns one drawn action into real input on the shown widgets and gives back a sentence telling
// what was done. perform first unloads a leftover tally window, then hands the action to the
// helper for its kind, which finds its widget, activates that window and sends a click, wheel turn
// or key. Keys go to whatever has the focus at that moment, so the reports read the focus name
// before the key that might move it. BoxCloser works beside this as an event filter, queueing the
// answer to each modal box; settle runs what is queued between steps.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Deferred deletions are asked for by type because processEvents, called outside a running
    // event loop, leaves them queued. Without this, widgets given to deleteLater would live on
    // into the next step and still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool BoxCloser::eventFilter(QObject* watched, QEvent* event) {
    // Every path returns false, so the box still gets its Show event and opens as usual; the
    // filter only notes it and queues its closing.
    if (event->type() != QEvent::Show) return false;
    // A QMessageBox is a QDialog as well, so this test has to come first, or boxes would be
    // rejected instead of answered by OK and their text would go unrecorded.
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        seen << box->windowTitle();
        // Only message boxes add to texts, while cancelled dialogs add to seen alone, so the same
        // index in the two lists need not mean the same box.
        texts << box->text();
        // Queued, because the box is still in the middle of being shown here; the call runs once
        // events are next processed, in the box's own loop if it was opened with exec. With the
        // box as context, the call is dropped if the box is destroyed first.
        QMetaObject::invokeMethod(
            box,
            [box] {
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    QTest::mouseClick(ok, Qt::LeftButton);
                else
                    box->done(0);
            },
            Qt::QueuedConnection);
    } else if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal()) {
        // A file or print dialog of the tally window: the user thinks better of it.
        seen << dialog->windowTitle();
        // Modeless dialogs are left open, since only a modal one would block the actions that
        // follow.
        QMetaObject::invokeMethod(
            dialog, [dialog] { dialog->reject(); }, Qt::QueuedConnection);
    }
    return false;
}

namespace {

// The buttons of a click of ClickField and ClickSlider (their d), and its names.
constexpr std::array<Qt::MouseButton, 4> kButtons{Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
// Runs parallel to kButtons. Places 0 and 1 share the left button, so click() tells the
// double-click by its index, not by its button.
constexpr std::array<const char*, 4> kClickNames{"click", "double-click", "right click",
                                                 "middle click"};

// A window manager gives the activation to the window the user clicks in.
void activate(QWidget* window) {
    if (QApplication::activeWindow() == window) return;
    // activateWindow only asks for the activation; the settle after it delivers the resulting
    // focus changes, so that keys sent next reach a control of this window.
    window->activateWindow();
    settle();
}

// A click (press and release) at `at` in `target`, delivered by the window under the
// pointer as the platform would; false when the target is no longer shown.
bool clickAt(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    // Activating the window runs event handlers, which may hide or delete the target, so it is
    // looked at again through the guard before its position is used.
    QPointer<QWidget> guard(target);
    activate(target->window());
    if (!guard || !guard->isVisible()) return false;
    QWindow* handle = guard->window()->windowHandle();
    // The click goes to the window and not to the widget, so Qt itself finds the receiver under
    // the pointer. The point must therefore be mapped to window coordinates.
    QTest::mouseClick(handle, button, Qt::NoModifier, guard->mapTo(guard->window(), at));
    return true;
}

// A click of kind `how` of kClickNames.
void click(QWidget* target, QPoint at, int how) {
    const auto button = kButtons[static_cast<std::size_t>(how)];
    QPointer<QWidget> guard(target);
    // Only kind 1 goes on to the double-click, and only if the first click's handlers have left
    // the target alive and shown. `how` must be 0 to 3, as it indexes kButtons unchecked.
    if (!clickAt(target, at, button) || how != 1 || !guard || !guard->isVisible()) return;
    QWidget* window = guard->window();
    QTest::mouseDClick(window->windowHandle(), button, Qt::NoModifier, guard->mapTo(window, at));
}

// The position is given in thousandths of the widget less a 2 pixel border, so one drawn action
// fits widgets of different sizes. In a widget 104 wide, r starts at 2 and is 100 wide: 500 gives
// 2 + 50 = 52, and 1000 gives 102, still inside the widget.
QPoint inside(QWidget* w, int xThousandths, int yThousandths) {
    const QRect r = w->rect().adjusted(2, 2, -2, -2);
    return {r.left() + r.width() * xThousandths / 1000, r.top() + r.height() * yThousandths / 1000};
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("nothing");
}

// A key to the focused control; false when nothing has the focus.
bool key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus is looked up afresh for each key, so a key follows the focus wherever the previous
    // one moved it.
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    QTest::keyClick(focus, key, modifiers);
    return true;
}

// Sends the text one key at a time to whatever has the focus by then. With "12\t8", the 1 and 2 go
// to the current control, Tab moves on and the 8 goes to the next one. When nothing has the focus,
// the rest of the text is dropped.
void typeKeys(const QString& text) {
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
            // toLatin1 can carry only Latin-1 characters, so the texts to type must keep to those.
            QTest::keyClick(focus, c.toLatin1());
            sent = true;
        }
        if (!sent) return;
        settle();
    }
}

// Tab until `target` has the focus, as far as a round of the window's controls goes.
bool tabTo(QWidget* target) {
    activate(target->window());
    // The focus is tested before each press, so a target that already has it gets no Tab. The
    // limit of 32 ends the round for a target that Tab does not reach; the test after the loop
    // covers the last press.
    for (int presses = 0; presses < 32; ++presses) {
        if (QApplication::focusWidget() == target) return true;
        if (!key(Qt::Key_Tab)) return false;
        settle();
    }
    return QApplication::focusWidget() == target;
}

// Bit 1 stands for Shift and bit 2 for Ctrl, so 0 gives neither and 3 gives both.
Qt::KeyboardModifiers shiftAndCtrl(int bits) {
    Qt::KeyboardModifiers modifiers;
    if (bits & 1) modifiers |= Qt::ShiftModifier;
    if (bits & 2) modifiers |= Qt::ControlModifier;
    return modifiers;
}

// Must stay in the order of SliderPart, since clickSlider uses the same action.b as the enumerator
// and as the index here.
constexpr std::array<const char*, 5> kPartNames{"left arrow", "right arrow", "trough left",
                                                "trough right", "thumb"};

} // namespace

// Gives null for a hidden widget as well as for a missing one, so callers need a single test
// before they use it.
QWidget* User::shownMain(const char* name) const {
    QWidget* w = program_.widget(name);
    return w && w->isVisible() ? w : nullptr;
}

// Keeps the order of kInputs but skips what is hidden, so a place in this list is not an index
// into kInputs. Callers take action.a modulo the size: with 3 shown, 7 picks place 1. They must
// return early on an empty list, as the modulo would divide by zero.
std::vector<QWidget*> User::shownPairs(bool sliders) const {
    std::vector<QWidget*> out;
    for (const reference::Input& input : kInputs)
        if (QWidget* w = shownMain((sliders ? sliderOf(input) : fieldOf(input)).constData()))
            out.push_back(w);
    return out;
}

void User::tabToField(int pair) const {
    if (pair < 0) return;
    // A hidden field leaves the focus where it was, and what follows goes there. Callers therefore
    // report focusName() and not the field they asked for.
    if (QWidget* field = shownMain(fieldOf(kInputs[static_cast<std::size_t>(pair)]).constData()))
        tabTo(field);
}

QString User::clickField(const Action& action) {
    const auto fields = shownPairs(false);
    if (fields.empty()) return QStringLiteral("(no field shown)");
    QWidget* field = fields[static_cast<std::size_t>(action.a) % fields.size()];
    // A scroll area takes its mouse events on the viewport, so both the size used for the point
    // and the click belong to the viewport.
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
    // An action.b of 0 turns the wheel over a slider, any other value over a field.
    const auto controls = shownPairs(action.b == 0);
    if (controls.empty()) return QStringLiteral("(no pair shown)");
    QWidget* control = controls[static_cast<std::size_t>(action.a) % controls.size()];
    activate(control->window());
    QWidget* window = control->window();
    const QPoint at = control->mapTo(window, control->rect().center());
    // The event is sent straight to a widget, without the window's own search for the receiver, so
    // the innermost child at that point is found here; for a field that may be its viewport.
    QWidget* under = window->childAt(at);
    if (!under) return QStringLiteral("(nothing under the pointer)");
    const QPoint local = under->mapFrom(window, at);
    // Qt counts 120 for one notch of a common wheel, so an action.c of -2 gives -240, a turn
    // towards the user.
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
    // Handlers run during the drag may destroy the window, so its handle is guarded and tested
    // before each move and before the release.
    QPointer<QWindow> handle = bar->window()->windowHandle();
    QPoint at = bar->mapTo(bar->window(), pointOf(bar, SliderPart::Thumb));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
    // About one move for every 3 pixels sideways, and at least one: -30 gives 10 steps, 2 gives 1.
    // A mostly vertical drag thus takes few, long steps.
    const int steps = std::max(1, std::abs(action.b) / 3);
    const QSize size = bar->window()->size();
    const QPoint from = at;
    QString during;
    for (int i = 1; i <= steps; ++i) {
        // Each point is reckoned from the start and not from the last point, so rounding does not
        // add up and the last step makes the whole distance. Clamping keeps the pointer inside the
        // window.
        at = {std::clamp(from.x() + action.b * i / steps, 0, size.width() - 1),
              std::clamp(from.y() + action.c * i / steps, 0, size.height() - 1)};
        if (!handle) break;
        QTest::mouseMove(handle, at);
        // True for one step only, the middle one: step 5 of 10, or step 1 of 1. action.d counts
        // the keys from 1, with 0 for no key.
        if (action.d > 0 && i == (steps + 1) / 2) {
            const Qt::Key k = kKeysWhileDragging[static_cast<std::size_t>(action.d - 1)];
            during = QStringLiteral(", %1 to %2 on the way")
                         .arg(QKeySequence(k).toString(), focusName());
            key(k);
        }
    }
    // The button has to come up again, or the slider would still be held when the next action
    // starts.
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
    // The text stays on the clipboard after this action, so a later paste key in the same run can
    // insert it again.
    QGuiApplication::clipboard()->setText(action.text);
    if (action.b && !key(Qt::Key_A, Qt::ControlModifier)) return QStringLiteral("(no focus)");
    settle();
    key(Qt::Key_V, Qt::ControlModifier);
    return QStringLiteral("paste %1 %2 %3")
        .arg(readable(action.text),
             action.b ? QStringLiteral("over all of") : QStringLiteral("into"), target);
}

QString User::dialogType(const Action& action) {
    QWidget* entry = program_.dialogWidget("valueField");
    if (!entry) return QStringLiteral("(no dialog)");
    QString how = QStringLiteral("as it stands");
    // 0 clicks in the entry, 1 also selects all of it so that the typing replaces it, and anything
    // higher only activates the dialog and types wherever its focus stands.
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
    QWidget* ok = program_.dialogWidget("okButton");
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
        // Space is sent only once OK has the focus; in another control it would type a blank or
        // press something else.
        if (tabTo(ok)) key(Qt::Key_Space);
        return QStringLiteral("dialog: Tab to OK, Space");
    }
}

QString User::focus(const Action& action) {
    // The copy gives a terminated string and must outlive `name`, which points into it.
    const std::string nameText(focusable()[static_cast<std::size_t>(action.a)]);
    const char* name = nameText.c_str();
    QWidget* target = shownMain(name);
    if (!target) return QStringLiteral("(%1 not shown)").arg(QLatin1String(name));
    // Exit is reached by Tab whatever action.b says, because a click would press it instead of
    // only giving it the focus.
    if (action.b == 0 || target->objectName() == QLatin1String("exitButton")) {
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
    QWidget* weight = shownMain("weightSlider");
    if (!weight) return QStringLiteral("(no weight slider)");
    tabTo(weight);
    const auto modifiers = shiftAndCtrl(action.c);
    // The report is begun before the key goes out, since F1 may bring up the list and move the
    // focus.
    QString done = QStringLiteral("%1 to %2")
                       .arg(QKeySequence(Qt::Key_F1 | modifiers).toString(), focusName());
    key(Qt::Key_F1, modifiers);
    settle();
    auto* list = qobject_cast<QListWidget*>(shownMain("speciesList"));
    if (!list || list->count() == 0) return done + QStringLiteral(", no list");
    if (action.b == 0) {
        // The row wraps round the list's length: 13 in a list of 5 picks row 3.
        QListWidgetItem* item = list->item(action.a % list->count());
        const QString row = item->text();
        list->scrollToItem(item); // as the user scrolls the list to the row
        settle();
        // Asked for only after scrolling and settling, because the rectangle is in viewport
        // coordinates and moves with the scrolling. The item is fetched again, as the old pointer
        // may not have outlived the events just delivered.
        QRect r = list->visualItemRect(list->item(action.a % list->count()));
        clickAt(list->viewport(), r.center());
        return done + QStringLiteral(", click row %1").arg(readable(row));
    }
    constexpr std::array<Qt::Key, 4> kListKeys{Qt::Key_Down, Qt::Key_Up, Qt::Key_End,
                                               Qt::Key_PageDown};
    // Wraps round the four keys, so 6 picks End.
    const Qt::Key listKey = kListKeys[static_cast<std::size_t>(action.a) % kListKeys.size()];
    const QString target = focusName();
    key(listKey);
    return done + QStringLiteral(", key %1 to %2").arg(QKeySequence(listKey).toString(), target);
}

QString User::calculate(const Action& action) {
    QWidget* button = shownMain("calculateButton");
    if (!button) return QStringLiteral("(no main window)");
    // Tabbing takes the focus through the controls in between before Enter is sent, while Alt+C
    // goes out from wherever the focus stands, which is why only that report names a target.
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
    // Unlike the picks among fields and sliders, action.a is not wrapped here: it must be a valid
    // place in kBoardFootBoxes, and action.b must be 0 to 2.
    QWidget* box = shownMain(kBoardFootBoxes[static_cast<std::size_t>(action.a)]);
    if (!box) return QStringLiteral("(board-foot box not shown)");
    // Hides the file's kButtons within this method. There is no double-click entry here, so 1
    // means the right button, where in the outer table it is the left.
    constexpr std::array<Qt::MouseButton, 3> kButtons{Qt::LeftButton, Qt::RightButton,
                                                      Qt::MiddleButton};
    constexpr std::array<const char*, 3> kButtonNames{"left", "right", "middle"};
    QWidget* area = box; // a scroll area's viewport takes its mouse
    if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(box)) area = scrollArea->viewport();
    clickAt(area, inside(area, 500, 500), kButtons[static_cast<std::size_t>(action.b)]);
    return QStringLiteral("%1 click on %2")
        .arg(QLatin1String(kButtonNames[static_cast<std::size_t>(action.b)]), box->objectName());
}

QString User::exit(const Action& action) {
    QWidget* button = shownMain("exitButton");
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
    // This user works at the main window: a tally window that an action opened is closed
    // before the next (its own tests drive it).
    if (program_.tally().window().loaded()) {
        program_.tally().window().unload();
        // Lets the unloading finish before the action looks up its widgets and the focus.
        settle();
    }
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
        // Shift is added to the modifiers the entry already has, so a Ctrl key becomes Ctrl+Shift
        // and does not lose its Ctrl.
        if (action.b) k = QKeyCombination(k.keyboardModifiers() | Qt::ShiftModifier, k.key());
        const QString target = focusName();
        key(k.key(), k.keyboardModifiers());
        return QStringLiteral("%1 to %2").arg(QKeySequence(k).toString(), target);
    }
    case Kind::Wheel:
        return wheel(action);
    case Kind::Paste:
        return paste(action);
    case Kind::PasteKey:
        return pasteKey(program_, action);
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
        // Modes are counted from 1 in the action, so 1 picks kModes[0] and 0 is not allowed.
        const auto& mode = reference::kModes[static_cast<std::size_t>(action.a - 1)];
        QWidget* option = shownMain(std::string(mode.option).c_str());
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
        // Qt reports Shift+Tab as Key_Backtab with Shift held. A key made by the test is not
        // translated that way, so both parts are given here.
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
    // Reached only by a kind that no case names; each case above returns its own words.
    return {};
}

} // namespace kerfwise::testing::random_user
