// The text of a text box keeps carriage return and line feed pairs, while an editor widget
// keeps paragraphs separated by a lone line feed. These two conversions pass between them.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// "200\r\n" -> "200\n"; a lone carriage return also starts a line.
std::string toEditorLines(std::string_view text);

// "200\n" -> "200\r\n".
std::string fromEditorLines(std::string_view text);

// Message box prompts start a new line at each carriage return: "a\r\rb" -> "a\n\nb".
std::string promptLines(std::string_view prompt);

} // namespace toolkit
