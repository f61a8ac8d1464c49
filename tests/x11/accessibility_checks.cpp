/*
 * Holds the expected object name, role and accessible name of the controls in two windows, and
 * compares a live window with them through QAccessible. Fixed rows are kept as tables, while rows
 * that depend on the mode are built from the reference data on request. The checker first tests
 * every widget in the window, then walks the window's children by index, then looks up the
 * expected rows by name. The later passes rely on the interfaces the first has already proved
 * valid.
 */
#include "accessibility_checks.h"

#include <QTest>
#include <array>
#include <vector>

namespace kerfwise::testing {
namespace {

using R = QAccessible::Role;

// clang-format off
// The controls that are neither an input's nor a mode's option, in the order they are created.
const auto kMainWindowOwn = std::to_array<AccessibleControl>({
    {"costPerPoundBox", R::EditableText, "Cost/Lb."},
    {"speciesList", R::List, "Weights of species"},
    {"totalCostBox", R::EditableText, "Total Cost"},
    {"scribnerBox", R::EditableText, "Scribner"},
    {"internationalBox", R::EditableText, "International"},
    {"woodPicture", R::Graphic, "Picture of the wood type"},
    {"boardFeetBox", R::EditableText, "Doyle"},
    {"totalWeightBox", R::EditableText, "Total Weight"},
    {"woodTypeFrame", R::Grouping, "Type of Wood"},
    {"calculateButton", R::Button, "Calculate"},
    {"exitButton", R::Button, "Exit"},
    {"costPerPoundCaption", R::StaticText, "Cost/Lb."},
    {"totalCostCaption", R::StaticText, "Total Cost"},
    {"scribnerCaption", R::StaticText, "Scribner"},
    {"internationalCaption", R::StaticText, "International"},
    {"dividerLine", R::Border, ""},
    {"doyleCaption", R::StaticText, "Doyle"},
    {"actualCaption", R::StaticText, "Actual"},
    {"boardFeetCaption", R::StaticText, "Board Feet"},
    {"totalWeightCaption", R::StaticText, "Total Weight"},
});

// The limits 4 and 48 are the texts shown when the dialog is opened from the diameter. Rows are
// looked up by object name, so their order does not affect the check.
const auto kChangeDialog = std::to_array<AccessibleControl>({
    {"promptCaption", R::StaticText, "Please enter a valid number"},
    {"dividerLine", R::Border, ""},
    {"minimumCaption", R::StaticText, "Minimum"},
    {"maximumCaption", R::StaticText, "Maximum"},
    {"minimumValue", R::StaticText, "4"},
    {"maximumValue", R::StaticText, "48"},
    {"valueField", R::EditableText, "Value"},
    {"okButton", R::Button, "OK"},
});
// clang-format on

QString describe(QWidget* w) {
    // The class name still identifies a widget that has no object name. Passing both to one arg()
    // call keeps a % in the first from being taken as a placeholder for the second.
    return QStringLiteral("%1 (%2)").arg(w->objectName(),
                                         QLatin1String(w->metaObject()->className()));
}

} // namespace

// The result has the 20 fixed rows, one per mode and three per input. It is returned by value, so
// a caller must keep it alive as long as a span over it is in use.
std::vector<AccessibleControl> mainWindowControls(reference::Mode mode) {
    std::vector<AccessibleControl> controls(kMainWindowOwn.begin(), kMainWindowOwn.end());
    // Each mode's option bears the mode's caption.
    for (const reference::ModeStatement& option : reference::kModes)
        controls.push_back({QByteArray(option.option.data(), option.option.size()), R::RadioButton,
                            QByteArray(option.caption.data(), option.caption.size())});
    // Each input's field, slider and caption bear its caption in the mode shown.
    for (const reference::Input& input : reference::kInputs) {
        // The caption can differ between modes, so it is looked up for the mode asked for, and
        // encoded once as UTF-8, as accessibleName requires.
        const QByteArray caption = shownCaption(input, mode).toUtf8();
        controls.push_back({fieldOf(input), R::EditableText, caption});
        controls.push_back({sliderOf(input), R::ScrollBar, caption});
        controls.push_back({captionOf(input), R::StaticText, caption});
    }
    return controls;
}
std::span<const AccessibleControl> changeDialogControls() {
    // The span views a constant with static lifetime, so it stays valid after the return.
    return kChangeDialog;
}

// A failing QVERIFY2 returns from this function only, so the calling test goes on unless it checks
// for the failure itself.
void checkAccessible(QWidget* window, std::span<const AccessibleControl> controls,
                     const QString& when, bool everyControlShown) {
    QVERIFY2(window, qPrintable(when + QStringLiteral(": no window")));
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren searches all levels below the window but leaves out the window itself.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString what = when + QStringLiteral(": ") + describe(w);
        QVERIFY2(iface && iface->isValid(),
                 qPrintable(what + QStringLiteral(" has no valid interface")));
        QVERIFY2(iface->object() == w,
                 qPrintable(what + QStringLiteral(" has the interface of another object")));
    }
    // Not null here: the window was the first widget tested above.
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < top->childCount(); ++i) {
        QAccessibleInterface* child = top->child(i);
        const QString what = when + QStringLiteral(": child %1 of the window").arg(i);
        QVERIFY2(child && child->isValid(), qPrintable(what + QStringLiteral(" is missing")));
        auto* widget = qobject_cast<QWidget*>(child->object());
        // Only direct children pass; a child with no widget behind it gives a null cast and fails.
        QVERIFY2(widget && widget->parentWidget() == window,
                 qPrintable(what + QStringLiteral(" is not one of its controls")));
    }
    for (const AccessibleControl& control : controls) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(control.name));
        const QString what = when + QStringLiteral(": ") + QString::fromLatin1(control.name);
        // A control that has never been shown has no widget yet; it is made when first shown.
        if (!w && !everyControlShown) continue;
        QVERIFY2(w, qPrintable(what + QStringLiteral(" is missing")));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        // The interface needs no null test, since this widget was among those tested in the first
        // loop. The message gives the role as its enum number, such as 43 for a button.
        QVERIFY2(iface->role() == control.role,
                 qPrintable(what + QStringLiteral(" has role %1").arg(iface->role())));
        QVERIFY2(
            iface->text(QAccessible::Name) == QString::fromUtf8(control.accessibleName),
            qPrintable(what +
                       QStringLiteral(" is named \"%1\"").arg(iface->text(QAccessible::Name))));
    }
}

} // namespace kerfwise::testing
