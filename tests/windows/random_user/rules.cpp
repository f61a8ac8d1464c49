// The rules checked after every action of a random user, judged by the reference model.
#include "rules.h"

#include "actions.h"
#include "reference/reference.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QMouseEvent>

namespace kerfwise::testing::random_user {

namespace {

namespace reference = kerfwise::reference;

enum Box { TotalWeight, Doyle, International, Scribner, Cost, CostLb };
constexpr std::array<const char*, 6> kResultBoxes{"totalWeightBox",   "doyleBox",
                                                  "internationalBox", "scribnerBox",
                                                  "totalCostBox",     "costPerPoundBox"};
constexpr std::array<Box, 3> kPricedBoxes{Doyle, International, Scribner};

// The caption of each field as the failure messages name it, and the field itself.
struct Named {
    reference::Field field;
    const char* caption;
    const char* name; // null: no field takes the focus
};
constexpr std::array<Named, 9> kNamed{{
    {reference::Field::Diameter, "Diameter (Inches)", "diameterField"},
    {reference::Field::Length, "Length (Feet)", "lengthField"},
    {reference::Field::FormClass, "Form Class", "formClassField"},
    {reference::Field::CuFt, "Weight/C.F. (Lbs.)", "weightField"},
    {reference::Field::Quantity, "Quantity (Ea.)", "quantityField"},
    {reference::Field::Thickness, "Thickness (Inches)", "thicknessField"},
    {reference::Field::Width, "Width (Inches)", "widthField"},
    {reference::Field::Price, nullptr, "priceField"}, // the caption of the mode
    {reference::Field::BoardFeet, "Board Feet", nullptr},
}};

// The sliders' ranges, stated here rather than read from the sliders themselves.
struct Range {
    const char* slider;
    int min, max;
};
constexpr std::array<Range, 8> kRanges{{
    {"weightSlider", 10, 75},
    {"thicknessSlider", 1, 36},
    {"diameterSlider", 4, 48},
    {"widthSlider", 2, 36},
    {"lengthSlider", 1, 40},
    {"formClassSlider", 66, 100},
    {"quantitySlider", 1, 25},
    {"priceSlider", 25, 2000},
}};

Range rangeOf(std::string_view slider) {
    for (const Range& range : kRanges)
        if (slider == range.slider) return range;
    return {"", 0, 0};
}

const QString kNothingCalculated =
    QStringLiteral("Nothing times Something is Nothing.\n\n      Have you pressed Calculate?");

const Named& named(reference::Field field) {
    for (const Named& n : kNamed)
        if (n.field == field) return n;
    return kNamed.back();
}

// A message as the user reads it: lines split at carriage returns and line feeds alike.
QString lines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// Whether `shown` is the message the reference's failure names. A field's text is quoted in
// full when it is short and printable; a longer one only by the message's frame.
bool namesFailure(const QString& shown, const reference::Failure& failure, bool sawlog) {
    if (failure.kind == reference::Failure::Kind::TooLarge)
        return shown == QStringLiteral("Too large to calculate: %1.")
                            .arg(QString::fromStdString(failure.step));
    const Named& n = named(failure.field);
    const QString caption = n.caption ? QString::fromUtf8(n.caption)
                            : sawlog  ? QStringLiteral("Price/MBF ($)")
                                      : QStringLiteral("Price/B.F. (\u00a2)");
    const QString text = QString::fromStdString(failure.text).trimmed();
    if (text.isEmpty())
        return shown == caption + QStringLiteral(" is empty. Please enter a number.");
    const bool plain = text.size() <= 20 && std::all_of(text.begin(), text.end(), [](QChar c) {
                           return c.unicode() >= 32 && c.unicode() < 127;
                       });
    const QString frameStart = caption + QStringLiteral(": \"");
    const QString frameEnd = QStringLiteral("\" is not a number.");
    if (plain) return shown == frameStart + text + frameEnd;
    return shown.startsWith(frameStart) && shown.endsWith(frameEnd);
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
    for (const auto& [option, sawlog] :
         {std::pair{"sawlogOption", true}, std::pair{"lumberOption", false}})
        if (auto* button = qobject_cast<QAbstractButton*>(program.widget(option)))
            connect(button, &QAbstractButton::toggled, this, [this, sawlog = sawlog](bool on) {
                if (on) switched(sawlog);
            });
    qApp->installEventFilter(this);
    begin();
}

void Witness::begin() {
    expected_ = resultTexts(program_);
    expectedMessages_.clear();
    focusAfterward_ = nullptr;
    fault_.reset();
}

// Just before the program's own Calculate.
void Witness::noteFields() {
    toolkit::Window& window = program_.input().window();
    atCalculate_.texts.clear();
    for (const InputRow& input : kInputs)
        atCalculate_.texts.push_back(window[input.field].text());
    atCalculate_.sawlog = program_.input().mode() == kerfwise::Mode::Sawlog;
    atCalculate_.valueWaits = !program_.input().pendingValue().empty();
}

// After the program's own Calculate, which may have changed a field (one that takes the focus
// takes a waiting value): it is judged by the fields it found.
void Witness::calculated() {
    auto field = [this](std::string_view name) {
        for (std::size_t i = 0; i < kInputs.size(); ++i)
            if (name == kInputs[i].field.name) return atCalculate_.texts.at(i);
        return std::string();
    };
    const bool sawlog = atCalculate_.sawlog;
    std::optional<reference::Failure> failure;
    expected_[Cost].clear();
    if (sawlog) {
        const std::string d = field("diameterField"), l = field("lengthField"),
                          f = field("formClassField"), u = field("weightField"),
                          q = field("quantityField");
        const auto scale = reference::sawlogScale({d, l, f, u, q});
        failure = scale.failure;
        expected_[TotalWeight] = scale.totalWeight;
        expected_[Scribner] = scale.scribner;
        expected_[International] = scale.international;
        expected_[Doyle] = scale.doyle;
    } else {
        const std::string h = field("thicknessField"), w = field("widthField"),
                          l = field("lengthField"), u = field("weightField"),
                          q = field("quantityField"), p = field("priceField");
        const auto tally = reference::lumberTally({h, w, l, u, q, p});
        failure = tally.failure;
        expected_[TotalWeight] = tally.totalWeight;
        expected_[Doyle] = tally.boardFeet;
        expected_[Cost] = tally.cost;
        expected_[CostLb] = tally.costPerLb;
    }
    if (!failure) return;
    expectedMessages_.push_back({{}, *failure, sawlog});
    const Named& n = named(failure->field);
    if (failure->kind != reference::Failure::Kind::NotANumber || !n.name || fault_) return;
    // Where a value waited, the named field took it and handed the focus on to Calculate, when it
    // got the focus at once: in the active window (offscreen, no window manager activates the
    // main window again once the message box is closed).
    QWidget* main = program_.mainWindow();
    const bool tookValue = atCalculate_.valueWaits && main && main->isActiveWindow();
    const char* focusWanted = tookValue ? "calculateButton" : n.name;
    QWidget* focus = main ? main->focusWidget() : nullptr;
    if (!focus || focus->objectName() != QLatin1String(focusWanted))
        fault_ = Fault{"failure focus",
                       std::string("after a failure naming ") + n.name + ", the focus is on " +
                           (focus ? focus->objectName().toStdString() : std::string("nothing"))};
}

void Witness::switched(bool sawlog) {
    const std::array<Box, 5> sawlogEmpties{TotalWeight, Cost, Doyle, International, Scribner};
    const std::array<Box, 3> lumberEmpties{TotalWeight, Doyle, Cost};
    if (sawlog)
        for (Box box : sawlogEmpties)
            expected_[box].clear();
    else
        for (Box box : lumberEmpties)
            expected_[box].clear();
}

// Before the program's own mouse-up: the box and the price as the user prices them.
void Witness::released(int which) {
    const Box box = kPricedBoxes[static_cast<std::size_t>(which)];
    const bool sawlog = program_.input().mode() == kerfwise::Mode::Sawlog;
    if (box == Doyle && !sawlog) return; // it shows actual board feet there
    toolkit::Window& window = program_.input().window();
    const std::string shown = window.textBox(kResultBoxes[box]).text();
    expected_[Cost].clear();
    if (shown.empty()) {
        expectedMessages_.push_back({kNothingCalculated, {}, sawlog});
        return;
    }
    const auto priced = reference::costOfScale(shown, window.textBox("priceField").text());
    if (priced.failure) {
        expectedMessages_.push_back({{}, *priced.failure, sawlog});
        // The named field takes the focus; where a value from the dialog still waits, that field
        // takes the value too and hands the focus on to Calculate.
        if (priced.failure->kind == reference::Failure::Kind::NotANumber)
            focusAfterward_ = program_.input().pendingValue().empty()
                                  ? named(priced.failure->field).name
                                  : "calculateButton";
    } else
        expected_[Cost] = priced.cost;
}

bool Witness::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || !program_.mainWindow()) return false;
    for (std::size_t i = 0; i < kPricedBoxes.size(); ++i) {
        // The mouse reaches a scroll area's viewport, or the box itself.
        QWidget* box = program_.widget(kResultBoxes[kPricedBoxes[i]]);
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
            return Fault{std::string("result ") + kResultBoxes[i],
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
            return message.failure ? namesFailure(shown, *message.failure, message.sawlog)
                                   : shown == message.exact;
        });
        if (!seen)
            return Fault{"message",
                         "no box showed " + (message.failure
                                                 ? message.failure->text + message.failure->step
                                                 : readable(message.exact).toStdString())};
    }
    if (focusAfterward_) {
        QWidget* main = program_.mainWindow();
        QWidget* focus = main ? main->focusWidget() : nullptr;
        if (!focus || focus->objectName() != QLatin1String(focusAfterward_))
            return Fault{"failure focus", std::string("after a pricing failure naming ") +
                                              focusAfterward_ + ", the focus is elsewhere"};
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
    for (const InputRow& pair : kInputs) {
        const toolkit::Slider& slider = window[pair.slider];
        const int value = slider.value();
        const Range range = rangeOf(pair.slider.name);
        if (slider.min() != range.min || slider.max() != range.max)
            return Fault{"range of " + std::string(pair.slider.name),
                         std::string(pair.slider.name) + " runs from " +
                             std::to_string(slider.min()) + " to " + std::to_string(slider.max())};
        if (value < range.min || value > range.max)
            return Fault{"range of " + std::string(pair.slider.name),
                         std::string(pair.slider.name) + " stands at " + std::to_string(value)};
        if (!settled) continue;
        const std::string text = window[pair.field].text();
        const auto where = reference::sliderValue(text);
        if (where && *where >= range.min && *where <= range.max && *where != value)
            return Fault{"pair " + std::string(pair.field.name),
                         std::string(pair.field.name) + " holds " + readableText(text) + " but " +
                             std::string(pair.slider.name) + " stands at " + std::to_string(value)};
    }
    if (witness) return witness->check(boxesShown);
    // A program started again shows no result.
    const ResultTexts texts = resultTexts(program);
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].empty())
            return Fault{std::string("result ") + kResultBoxes[i],
                         std::string(kResultBoxes[i]) + " shows " + readableText(texts[i]) +
                             " right after start-up"};
    return std::nullopt;
}

} // namespace kerfwise::testing::random_user
