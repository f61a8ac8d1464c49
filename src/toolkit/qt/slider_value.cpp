/*
 * Gives a scroll bar an accessibility interface that reports its positions divided by a number
 * kept as a property on the bar. speakValueInUnits() installs the factory and sets that property;
 * when Qt later asks for the bar's interface, the factory reads the property and builds a
 * ValueInUnits from it.
 */
#include "toolkit/qt/slider_value.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <cmath>

namespace toolkit::qt {
namespace {

// The bar's positions to one unit, kept on the bar itself so that the interface made for it,
// whenever a reader first asks, finds it.
constexpr char kPerUnit[] = "kerfwisePositionsPerUnit";

class ValueInUnits : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    ValueInUnits(QScrollBar& bar, int perUnit)
        : QAccessibleWidget(&bar, QAccessible::ScrollBar), perUnit_(perUnit) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return QString::number(inUnits(bar().value()));
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return inUnits(bar().value()); }
    QVariant maximumValue() const override { return inUnits(bar().maximum()); }
    QVariant minimumValue() const override { return inUnits(bar().minimum()); }
    QVariant minimumStepSize() const override { return inUnits(bar().singleStep()); }
    void setCurrentValue(const QVariant& value) override {
        // Rounded, because the product may fall just short of a position: 0.29 at 100 per unit
        // gives 28.999..., which a plain cast would cut to 28 instead of 29.
        bar().setValue(static_cast<int>(std::lround(value.toDouble() * perUnit_)));
    }

private:
    QScrollBar& bar() const { return *static_cast<QScrollBar*>(widget()); }
    double inUnits(int position) const { return static_cast<double>(position) / perUnit_; }

    int perUnit_;
};

QAccessibleInterface* valueInUnitsFor(const QString&, QObject* object) {
    auto* bar = qobject_cast<QScrollBar*>(object);
    const int perUnit = bar ? bar->property(kPerUnit).toInt() : 0;
    // A bar without the property reads as 0, and the null answer lets Qt look further for an
    // interface.
    return perUnit > 1 ? new ValueInUnits(*bar, perUnit) : nullptr;
}

} // namespace

void speakValueInUnits(QScrollBar& bar, int perUnit) {
    if (perUnit <= 1) return;
    // The initializer of a static runs once, so the factory is installed once however many bars
    // are set up.
    static const bool installed = [] {
        QAccessible::installFactory(&valueInUnitsFor);
        return true;
    }();
    (void)installed;
    bar.setProperty(kPerUnit, perUnit);
}

} // namespace toolkit::qt
