// Field texts that start as the window's fields do.
#include "engine.h"
#include "inputs.h"

namespace kerfwise::engine {

InputTexts::InputTexts() {
    for (const InputRow& row : kInputRows)
        (*this)[row.id] = row.startText;
}

InputTexts::InputTexts(std::initializer_list<std::pair<Input, std::string_view>> entries)
    : InputTexts() {
    for (const auto& [id, text] : entries)
        (*this)[id] = text;
}

} // namespace kerfwise::engine
