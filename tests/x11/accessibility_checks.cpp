#include "accessibility_checks.h"

#include <QTest>
#include <array>

namespace kerfwise::testing {
namespace {

using R = QAccessible::Role;

// clang-format off
constexpr std::array<AccessibleControl, 46> kMainWindow{{
    {"txtCostLb", R::EditableText, "Cost/Lb."},
    {"lstWeights", R::List, "Weights of species"},
    {"txtCost", R::EditableText, "Total Cost"},
    {"HScroll8PriceBF", R::ScrollBar, "Price/MBF ($)"},
    {"txtPriceBF", R::EditableText, "Price/MBF ($)"},
    {"txtScribner", R::EditableText, "Scribner"},
    {"txtInternational", R::EditableText, "International"},
    {"txtQuantity", R::EditableText, "Quantity (Ea.)"},
    {"txtClass", R::EditableText, "Form Class"},
    {"HScroll7Quantity", R::ScrollBar, "Quantity (Ea.)"},
    {"HScroll6Class", R::ScrollBar, "Form Class"},
    {"Picture1", R::Graphic, "Picture of the wood type"},
    {"txtLength", R::EditableText, "Length (Feet)"},
    {"txtWidth", R::EditableText, "Width (Inches)"},
    {"txtDiameter", R::EditableText, "Diameter (Inches)"},
    {"txtHeight", R::EditableText, "Thickness (Inches)"},
    {"txtCuFt", R::EditableText, "Weight/C.F. (Lbs.)"},
    {"HScroll5Length", R::ScrollBar, "Length (Feet)"},
    {"HScroll4Width", R::ScrollBar, "Width (Inches)"},
    {"HScroll3Diameter", R::ScrollBar, "Diameter (Inches)"},
    {"HScroll2Height", R::ScrollBar, "Thickness (Inches)"},
    {"HScroll1CuFt", R::ScrollBar, "Weight/C.F. (Lbs.)"},
    {"txtDoyle", R::EditableText, "Doyle"},
    {"txtTotalWeight", R::EditableText, "Total Weight"},
    {"Option2", R::RadioButton, "Lumber"},
    {"Option1", R::RadioButton, "Sawlog"},
    {"frmFrame1", R::Grouping, "Type of Wood"},
    {"cmdCalculate", R::Button, "Calculate"},
    {"cmdExit", R::Button, "Exit"},
    {"lblCostLb", R::StaticText, "Cost/Lb."},
    {"lblCost", R::StaticText, "Total Cost"},
    {"lblPriceBF", R::StaticText, "Price/MBF ($)"},
    {"lblScribner", R::StaticText, "Scribner"},
    {"lblInternational", R::StaticText, "International"},
    {"lblQuantity", R::StaticText, "Quantity (Ea.)"},
    {"lblClass", R::StaticText, "Form Class"},
    {"Line1", R::Border, ""},
    {"lblDoyle", R::StaticText, "Doyle"},
    {"lblActual", R::StaticText, "Actual"},
    {"lblHeight", R::StaticText, "Thickness (Inches)"},
    {"lblWidth", R::StaticText, "Width (Inches)"},
    {"lblBoardFt", R::StaticText, "Board Feet"},
    {"lblTotalWeight", R::StaticText, "Total Weight"},
    {"lblCuFt", R::StaticText, "Weight/C.F. (Lbs.)"},
    {"lblLength", R::StaticText, "Length (Feet)"},
    {"lblDiameter", R::StaticText, "Diameter (Inches)"},
}};

constexpr std::array<AccessibleControl, 8> kChangeDialog{{
    {"lblValidNumber", R::StaticText, "Please enter a valid number"},
    {"Line1", R::Border, ""},
    {"lblMin", R::StaticText, "Minimum"},
    {"lblMax", R::StaticText, "Maximum"},
    {"lblMinValue", R::StaticText, "4"},
    {"lblMaxValue", R::StaticText, "48"},
    {"txtText1", R::EditableText, "Value"},
    {"cmdOK", R::Button, "OK"},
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
                     const QString& when) {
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
