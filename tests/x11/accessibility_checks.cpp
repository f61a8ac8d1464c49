#include "accessibility_checks.h"

#include <QTest>
#include <array>

namespace kerfwise::testing {
namespace {

using R = QAccessible::Role;

// clang-format off
constexpr std::array<AccessibleControl, 46> kMainWindow{{
    {"costPerPoundBox", R::EditableText, "Cost/Lb."},
    {"speciesList", R::List, "Weights of species"},
    {"totalCostBox", R::EditableText, "Total Cost"},
    {"priceSlider", R::ScrollBar, "Price/MBF ($)"},
    {"priceField", R::EditableText, "Price/MBF ($)"},
    {"scribnerBox", R::EditableText, "Scribner"},
    {"internationalBox", R::EditableText, "International"},
    {"quantityField", R::EditableText, "Quantity (Ea.)"},
    {"formClassField", R::EditableText, "Form Class"},
    {"quantitySlider", R::ScrollBar, "Quantity (Ea.)"},
    {"formClassSlider", R::ScrollBar, "Form Class"},
    {"woodPicture", R::Graphic, "Picture of the wood type"},
    {"lengthField", R::EditableText, "Length (Feet)"},
    {"widthField", R::EditableText, "Width (Inches)"},
    {"diameterField", R::EditableText, "Diameter (Inches)"},
    {"thicknessField", R::EditableText, "Thickness (Inches)"},
    {"weightField", R::EditableText, "Weight/C.F. (Lbs.)"},
    {"lengthSlider", R::ScrollBar, "Length (Feet)"},
    {"widthSlider", R::ScrollBar, "Width (Inches)"},
    {"diameterSlider", R::ScrollBar, "Diameter (Inches)"},
    {"thicknessSlider", R::ScrollBar, "Thickness (Inches)"},
    {"weightSlider", R::ScrollBar, "Weight/C.F. (Lbs.)"},
    {"doyleBox", R::EditableText, "Doyle"},
    {"totalWeightBox", R::EditableText, "Total Weight"},
    {"lumberOption", R::RadioButton, "Lumber"},
    {"sawlogOption", R::RadioButton, "Sawlog"},
    {"woodTypeFrame", R::Grouping, "Type of Wood"},
    {"calculateButton", R::Button, "Calculate"},
    {"exitButton", R::Button, "Exit"},
    {"costPerPoundCaption", R::StaticText, "Cost/Lb."},
    {"totalCostCaption", R::StaticText, "Total Cost"},
    {"priceCaption", R::StaticText, "Price/MBF ($)"},
    {"scribnerCaption", R::StaticText, "Scribner"},
    {"internationalCaption", R::StaticText, "International"},
    {"quantityCaption", R::StaticText, "Quantity (Ea.)"},
    {"formClassCaption", R::StaticText, "Form Class"},
    {"dividerLine", R::Border, ""},
    {"doyleCaption", R::StaticText, "Doyle"},
    {"actualCaption", R::StaticText, "Actual"},
    {"thicknessCaption", R::StaticText, "Thickness (Inches)"},
    {"widthCaption", R::StaticText, "Width (Inches)"},
    {"boardFeetCaption", R::StaticText, "Board Feet"},
    {"totalWeightCaption", R::StaticText, "Total Weight"},
    {"weightCaption", R::StaticText, "Weight/C.F. (Lbs.)"},
    {"lengthCaption", R::StaticText, "Length (Feet)"},
    {"diameterCaption", R::StaticText, "Diameter (Inches)"},
}};

constexpr std::array<AccessibleControl, 8> kChangeDialog{{
    {"promptCaption", R::StaticText, "Please enter a valid number"},
    {"dividerLine", R::Border, ""},
    {"minimumCaption", R::StaticText, "Minimum"},
    {"maximumCaption", R::StaticText, "Maximum"},
    {"minimumValue", R::StaticText, "4"},
    {"maximumValue", R::StaticText, "48"},
    {"valueField", R::EditableText, "Value"},
    {"okButton", R::Button, "OK"},
}};
// clang-format on

QString describe(QWidget* w) {
    return QStringLiteral("%1 (%2)").arg(w->objectName(),
                                         QLatin1String(w->metaObject()->className()));
}

} // namespace

std::span<const AccessibleControl> mainWindowControls() {
    return kMainWindow;
}
std::span<const AccessibleControl> changeDialogControls() {
    return kChangeDialog;
}

void checkAccessible(QWidget* window, std::span<const AccessibleControl> controls,
                     const QString& when, bool everyControlShown) {
    QVERIFY2(window, qPrintable(when + QStringLiteral(": no window")));
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString what = when + QStringLiteral(": ") + describe(w);
        QVERIFY2(iface && iface->isValid(),
                 qPrintable(what + QStringLiteral(" has no valid interface")));
        QVERIFY2(iface->object() == w,
                 qPrintable(what + QStringLiteral(" has the interface of another object")));
    }
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; i < top->childCount(); ++i) {
        QAccessibleInterface* child = top->child(i);
        const QString what = when + QStringLiteral(": child %1 of the window").arg(i);
        QVERIFY2(child && child->isValid(), qPrintable(what + QStringLiteral(" is missing")));
        auto* widget = qobject_cast<QWidget*>(child->object());
        QVERIFY2(widget && widget->parentWidget() == window,
                 qPrintable(what + QStringLiteral(" is not one of its controls")));
    }
    for (const AccessibleControl& control : controls) {
        auto* w = window->findChild<QWidget*>(QLatin1String(control.name));
        const QString what = when + QStringLiteral(": ") + QLatin1String(control.name);
        // A control that has never been shown has no widget yet; it is made when first shown.
        if (!w && !everyControlShown) continue;
        QVERIFY2(w, qPrintable(what + QStringLiteral(" is missing")));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(iface->role() == control.role,
                 qPrintable(what + QStringLiteral(" has role %1").arg(iface->role())));
        QVERIFY2(
            iface->text(QAccessible::Name) == QString::fromUtf8(control.accessibleName),
            qPrintable(what +
                       QStringLiteral(" is named \"%1\"").arg(iface->text(QAccessible::Name))));
    }
}

} // namespace kerfwise::testing
