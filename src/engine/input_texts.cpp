// Field texts, and their numbers, that start as the window's fields do.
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

namespace {

// The numbers of the starting texts, read once; each is a number, as the input tests check.
const TextsById<Input, kFieldCount, double>& StartingNumbers() {
    static const TextsById<Input, kFieldCount, double> numbers = [] {
        TextsById<Input, kFieldCount, double> read;
        for (const InputRow& row : kInputRows)
            read[row.id] = TextToNumber(row.startText).value_or(0.0);
        return read;
    }();
    return numbers;
}

} // namespace

InputNumbers::InputNumbers() : TextsById(StartingNumbers()) {}

InputNumbers::InputNumbers(std::initializer_list<std::pair<Input, double>> entries)
    : InputNumbers() {
    for (const auto& [id, number] : entries)
        (*this)[id] = number;
}

} // namespace kerfwise::engine
