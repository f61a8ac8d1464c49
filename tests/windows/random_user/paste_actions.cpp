/*
 * Makes one paste into a text box and tells in words what was done. The box is found and given the
 * focus first, then the clipboard or the primary selection gets its state, and last the keys or
 * the click are sent. Events run between these steps and may destroy the box, so it is held in a
 * QPointer and tested again before use; a step that cannot go on returns a bracketed reason
 * instead.
 */
#include "paste_actions.h"

#include "clipboard_states.h"
#include "user.h"

#include <QPointer>
#include <array>

namespace kerfwise::testing::random_user {
namespace {

constexpr std::array<const char*, 3> kWays{"Ctrl+V", "Shift+Insert", "middle click"};

// The text box the paste goes to: the dialog's entry, a field reached by Tab, or whatever has
// the focus.
QWidget* target(Program& program, int a) {
    if (a == -2) {
        QWidget* entry = program.dialogWidget("valueField");
        if (entry) entry->activateWindow();
        settle();
        if (entry) entry->setFocus(Qt::MouseFocusReason);
        return entry;
    }
    if (a >= 0 && program.mainWindow()) {
        QWidget* field = program.widget(fieldOf(kInputs[static_cast<std::size_t>(a)]).constData());
        if (!field || !field->isVisible()) return nullptr;
        program.mainWindow()->activateWindow();
        settle();
        // The focus is read anew for each Tab, since the last one moved it. The limit of 32 ends
        // the loop when the field is never reached.
        for (int presses = 0; presses < 32 && QApplication::focusWidget() != field; ++presses) {
            if (!QApplication::focusWidget()) break;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
        }
        return QApplication::focusWidget() == field ? field : nullptr;
    }
    return QApplication::focusWidget();
}

} // namespace

QString pasteKey(Program& program, const Action& action) {
    QPointer<QWidget> into = target(program, action.a);
    if (!into) return QStringLiteral("(no text box to paste into)");
    const auto state = kClipboardStates[static_cast<std::size_t>(action.c)];
    const bool middle = action.b == 2;
    ClipboardOwner owner;
    if (!owner.set(middle ? QClipboard::Selection : QClipboard::Clipboard, state, action.text))
        return QStringLiteral("(the clipboard could not be set)");
    settle();
    if (!into) return QStringLiteral("(the text box is gone)");
    // Copied before the paste, so that the report does not need the box to outlive it.
    const QString name = into->objectName();
    // Left out for a middle click: on X11, selecting the box's text would itself take over the
    // primary selection just set.
    if (action.d && !middle) QTest::keyClick(into, Qt::Key_A, Qt::ControlModifier);
    settle();
    if (!into) return QStringLiteral("(the text box is gone)");
    switch (action.b) {
    case 0:
        QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
        break;
    case 1:
        QTest::keyClick(into, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    default: {
        QWidget* area = into;
        // A scroll area receives its mouse events through its viewport, so the click goes there.
        if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(into.data()))
            area = scrollArea->viewport();
        QTest::mouseClick(area, Qt::MiddleButton, Qt::NoModifier, area->rect().center());
    }
    }
    settle();
    QString what = QLatin1String(nameOf(state));
    if (state == ClipboardState::Text) what += QStringLiteral(" ") + readable(action.text);
    // One arg() call fills all the places at once, so a percent sign in an inserted text is not
    // taken for a place marker.
    return QStringLiteral("%1 into %2%3, the %4 holding %5")
        .arg(QLatin1String(kWays[static_cast<std::size_t>(action.b)]), name,
             action.d && !middle ? QStringLiteral(" over Ctrl+A") : QString(),
             middle ? QStringLiteral("primary selection") : QStringLiteral("clipboard"), what);
}

} // namespace kerfwise::testing::random_user
