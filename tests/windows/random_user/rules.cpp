// The rules checked after every action of a random user, judged by the reference model.
#include "rules.h"

#include "actions.h"
#include "reference/reference.h"
#include "stated_controls.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

namespace kerfwise::testing::random_user {

namespace {

namespace reference = kerfwise::reference;

using reference::kInputs;
using reference::kResultBoxes;
using reference::Mode;

std::size_t boxIndex(std::string_view box) {
    for (std::size_t i = 0; i < kResultBoxes.size(); ++i)
        if (kResultBoxes[i] == box) return i;
    return kResultBoxes.size(); // not a result box
}
// The board-foot boxes a mouse-up prices, by their place in kResultBoxes.
constexpr std::array<std::string_view, 3> kPricedBoxes{"boardFeetBox", "internationalBox",
                                                       "scribnerBox"};

const QString kNothingCalculated =
    QStringLiteral("Nothing times Something is Nothing.\n\n      Have you pressed Calculate?");

// The input field a failure names, or an empty name for the board feet, which no field holds.
QByteArray fieldNamed(reference::Field field) {
    return field == reference::Field::BoardFeet ? QByteArray() : fieldOf(reference::inputOf(field));
}

Mode modeShown(Program& program) {
    for (const reference::ModeStatement& mode : reference::kModes)
        if (auto* option =
                qobject_cast<QAbstractButton*>(program.widget(std::string(mode.option).c_str())))
            if (option->isChecked()) return mode.mode;
    return reference::kModes.front().mode;
}

// A message as the user reads it: lines split at carriage returns and line feeds alike.
QString lines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// Whether `shown` is the message the reference's failure names.
bool namesFailure(const QString& shown, const reference::Failure& failure, Mode mode) {
    return reference::tellsFailure(shown.toStdString(), failure, mode);
}

std::string readableText(const std::string& text) {
    return readable(QString::fromStdString(text)).toStdString();
}

} // namespace

ResultTexts resultTexts(Program& program) {
    ResultTexts texts;
    toolkit::Window& window = program.input().window();
    for (std::size_t i = 0; i < kResultBoxes.size(); ++i)
        texts[i] = window.textBox(kResultBoxes[i]).text();
    return texts;
}

Witness::Witness(Program& program) : program_(program) {
    if (auto* calculate = qobject_cast<QAbstractButton*>(program.widget("calculateButton"))) {
        // However the button is clicked, Qt emits released right before clicked, and the program
        // handles clicked alone (connected before this): released sees what its Calculate finds.
        connect(calculate, &QAbstractButton::released, this, [this] { noteFields(); });
        connect(calculate, &QAbstractButton::clicked, this, [this] { calculated(); });
    }
    for (const reference::ModeStatement& mode : reference::kModes)
        if (auto* button =
                qobject_cast<QAbstractButton*>(program.widget(std::string(mode.option).c_str())))
            connect(button, &QAbstractButton::toggled, this, [this, mode = mode.mode](bool on) {
                if (on) switched(mode);
            });
    qApp->installEventFilter(this);
    begin();
}

void Witness::begin() {
    expected_ = resultTexts(program_);
    expectedMessages_.clear();
    focusAfterward_.clear();
    fault_.reset();
}

// Just before the program's own Calculate.
void Witness::noteFields() {
    for (const reference::Input& input : kInputs)
        atCalculate_.texts[reference::at(input.field)] =
            program_.text(fieldOf(input)).toStdString();
    atCalculate_.mode = modeShown(program_);
    atCalculate_.valueWaits = !program_.input().pendingValue().empty();
}

// After the program's own Calculate, which may have changed a field (one that takes the focus
// takes a waiting value): it is judged by the fields it found.
void Witness::calculated() {
    reference::FieldTexts fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = atCalculate_.texts[i];
    const reference::ModeStatement& mode = reference::modeOf(atCalculate_.mode);
    const reference::ResultTexts shown = mode.calculate(fields);
    expected_[boxIndex(reference::kTotalCostBox)].clear();
    for (std::size_t i = 0; i < mode.results.size(); ++i)
        expected_[boxIndex(mode.results[i].box)] = shown.failure ? "" : shown.texts.at(i);
    if (!shown.failure) return;
    const reference::Failure& failure = *shown.failure;
    expectedMessages_.push_back({{}, failure, mode.mode});
    const QByteArray name = fieldNamed(failure.field);
    if (failure.kind != reference::Failure::Kind::NotANumber || name.isEmpty() || fault_) return;
    // Where a value waited, the named field took it and handed the focus on to Calculate, when it
    // got the focus at once: in the active window (offscreen, no window manager activates the
    // main window again once the message box is closed).
    QWidget* main = program_.mainWindow();
    const bool tookValue = atCalculate_.valueWaits && main && main->isActiveWindow();
    const QByteArray focusWanted = tookValue ? QByteArray("calculateButton") : name;
    QWidget* focus = main ? main->focusWidget() : nullptr;
    if (!focus || focus->objectName() != QLatin1String(focusWanted))
        fault_ = Fault{"failure focus",
                       "after a failure naming " + name.toStdString() + ", the focus is on " +
                           (focus ? focus->objectName().toStdString() : std::string("nothing"))};
}

void Witness::switched(Mode mode) {
    for (std::string_view box : reference::modeOf(mode).emptiedOnChoice)
        expected_[boxIndex(box)].clear();
}

// Before the program's own mouse-up: the box and the price as the user prices them.
void Witness::released(int which) {
    const std::string_view box = kPricedBoxes[static_cast<std::size_t>(which)];
    const Mode mode = modeShown(program_);
    // A mode that does not price board feet shows other figures there.
    if (!reference::modeOf(mode).pricesBoardFeet) return;
    const std::string shown = program_.text(std::string(box).c_str()).toStdString();
    expected_[boxIndex(reference::kTotalCostBox)].clear();
    if (shown.empty()) {
        expectedMessages_.push_back({kNothingCalculated, {}, mode});
        return;
    }
    const auto priced = reference::costOfScale(
        shown, program_.text(fieldOf(reference::inputOf(reference::Field::Price))).toStdString());
    if (priced.failure) {
        expectedMessages_.push_back({{}, *priced.failure, mode});
        // The named field takes the focus; where a value from the dialog still waits, that field
        // takes the value too and hands the focus on to Calculate.
        if (priced.failure->kind == reference::Failure::Kind::NotANumber)
            focusAfterward_ = program_.input().pendingValue().empty()
                                  ? fieldNamed(priced.failure->field)
                                  : QByteArray("calculateButton");
    } else
        expected_[boxIndex(reference::kTotalCostBox)] = priced.cost;
}

bool Witness::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || !program_.mainWindow()) return false;
    for (std::size_t i = 0; i < kPricedBoxes.size(); ++i) {
        // The mouse reaches a scroll area's viewport, or the box itself.
        QWidget* box = program_.widget(std::string(kPricedBoxes[i]).c_str());
        if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) box = area->viewport();
        if (box && watched == box) released(static_cast<int>(i));
    }
    return false;
}

std::optional<Fault> Witness::check(const QStringList& boxesShown) {
    if (fault_) return fault_;
    const ResultTexts actual = resultTexts(program_);
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected_[i])
            return Fault{"result " + std::string(kResultBoxes[i]),
                         std::string(kResultBoxes[i]) + " shows " + readableText(actual[i]) +
                             ", the reference " + readableText(expected_[i])};
    // Every message expected, in order, among the boxes shown.
    qsizetype next = 0;
    auto find = [&](auto matches) {
        while (next < boxesShown.size())
            if (matches(lines(boxesShown[next++]))) return true;
        return false;
    };
    for (const ExpectedMessage& message : expectedMessages_) {
        const bool seen = find([&message](const QString& shown) {
            return message.failure ? namesFailure(shown, *message.failure, message.mode)
                                   : shown == message.exact;
        });
        if (!seen)
            return Fault{"message",
                         "no box showed " + (message.failure
                                                 ? message.failure->text + message.failure->step
                                                 : readable(message.exact).toStdString())};
    }
    if (!focusAfterward_.isEmpty()) {
        QWidget* main = program_.mainWindow();
        QWidget* focus = main ? main->focusWidget() : nullptr;
        if (!focus || focus->objectName() != QLatin1String(focusAfterward_))
            return Fault{"failure focus", "after a pricing failure naming " +
                                              focusAfterward_.toStdString() +
                                              ", the focus is elsewhere"};
    }
    return std::nullopt;
}

std::optional<Fault> checkRules(Program& program, Witness* witness, const QStringList& boxesShown) {
    if (QWidget* modal = QApplication::activeModalWidget())
        return Fault{"blocked", "a modal window stays open: " + modal->objectName().toStdString()};
    if (QTest::currentTestFailed()) return Fault{"Qt warning", "Qt warned or a step failed"};
    toolkit::Window& window = program.input().window();
    if (!window.loaded()) return std::nullopt;
    const bool settled =
        program.input().pendingValue().empty() && !program.change().window().loaded();
    for (const reference::Input& input : kInputs) {
        const std::string slider = sliderOf(input).toStdString();
        const std::string field = fieldOf(input).toStdString();
        // A slider not shown yet has no widget; its range is then the toolkit's alone.
        const toolkit::Slider& control = window.slider(slider);
        auto* bar = qobject_cast<QScrollBar*>(program.widget(slider.c_str()));
        const int value = program.value(slider.c_str());
        const int minimum = bar ? bar->minimum() : control.min();
        const int maximum = bar ? bar->maximum() : control.max();
        if (minimum != input.min || maximum != input.max)
            return Fault{"range of " + slider, slider + " runs from " + std::to_string(minimum) +
                                                   " to " + std::to_string(maximum)};
        if (value < input.min || value > input.max)
            return Fault{"range of " + slider, slider + " stands at " + std::to_string(value)};
        if (!settled) continue;
        const std::string text = program.text(field.c_str()).toStdString();
        const auto where = reference::sliderValue(input, text);
        if (where && *where >= input.min && *where <= input.max && *where != value)
            return Fault{"pair " + field, field + " holds " + readableText(text) + " but " +
                                              slider + " stands at " + std::to_string(value)};
    }
    if (witness) return witness->check(boxesShown);
    // A program started again shows no result.
    const ResultTexts texts = resultTexts(program);
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].empty())
            return Fault{"result " + std::string(kResultBoxes[i]),
                         std::string(kResultBoxes[i]) + " shows " + readableText(texts[i]) +
                             " right after start-up"};
    return std::nullopt;
}

} // namespace kerfwise::testing::random_user
