// The words of reference.h's failures, written out plainly.
#include "reference/reference.h"

#include <algorithm>

namespace kerfwise::reference {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kQuoteEnd = "\" is not a number.";

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    // Blank text has to leave here, since substr throws when its start is npos.
    if (first == std::string_view::npos) return {};
    // Both ends are inclusive, hence the + 1: " 4x\r\n" has first 1 and last 2, giving the 2
    // characters "4x".
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

// Empty text counts as plain, so the "is empty" message must match exactly in tellsFailure.
bool plain(const std::string& text) {
    return text.size() <= 20 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
}

std::string quoteStart(const Failure& failure, Mode mode) {
    return std::string(captionOf(failure.field, mode)) + ": \"";
}

} // namespace

std::string failureMessage(const Failure& failure, Mode mode) {
    if (failure.kind == Failure::Kind::TooLarge)
        return "Too large to calculate: " + failure.step + ".";
    const std::string text = trimmed(failure.text);
    if (text.empty())
        return std::string(captionOf(failure.field, mode)) + " is empty. Please enter a number.";
    return quoteStart(failure, mode) + text + std::string(kQuoteEnd);
}

bool tellsFailure(std::string_view message, const Failure& failure, Mode mode) {
    if (message == failureMessage(failure, mode)) return true;
    // Only a refused text that is over 20 characters or holds a character outside printable ASCII
    // gets the looser comparison below.
    if (failure.kind == Failure::Kind::TooLarge || plain(trimmed(failure.text))) return false;
    // What stands between the quotes is not compared, only the caption before it and the ending.
    return message.starts_with(quoteStart(failure, mode)) && message.ends_with(kQuoteEnd);
}

} // namespace kerfwise::reference
