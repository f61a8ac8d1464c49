// The rules checked after every action of a random user.
#include "rules.h"

#include "actions.h"
#include "common/module1.h"
#include "engine/engine.h"

#include <array>

namespace kerfwise::testing::random_user {

namespace {

constexpr std::array<const char*, 6> kResultBoxes{"txtTotalWeight", "txtDoyle", "txtInternational",
                                                  "txtScribner",    "txtCost",  "txtCostLb"};

} // namespace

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
        if (!text.empty() && !engine::TextToNumber(text))
            return Fault{std::string("result ") + name,
                         std::string(name) + " shows " +
                             readable(QString::fromStdString(text)).toStdString()};
    }
    return std::nullopt;
}

} // namespace kerfwise::testing::random_user
