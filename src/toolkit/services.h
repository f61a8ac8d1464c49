// The services of the window toolkit besides windows and controls.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// The application's title, borne by a message box given none.
inline constexpr std::string_view kAppTitle = "Kerfwise";

// The icon beside a message box's text.
enum class MessageIcon { None, Warning, Information };

// A modal box with an OK button; a carriage return in the prompt starts a new line. Returns
// when the user has closed it.
void showMessage(std::string_view prompt, MessageIcon icon = MessageIcon::None,
                 std::string_view title = {});

// The folder that holds the program's file (links resolved), without a trailing separator.
std::string programFolder();
inline constexpr char kPathSeparator = '/';

// Closes every window, raising no handler, and stops the program.
void quit();

} // namespace toolkit
