// The services of the window toolkit besides windows and controls.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// The application's title, borne by a message box given none.
inline constexpr std::string_view kAppTitle = "Kerfwise";

// Message box flags.
inline constexpr int kOkOnly = 0;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;

// A modal box with an OK button; a carriage return in the prompt starts a new line. Returns
// when the user has closed it.
void MsgBox(std::string_view prompt, int flags = kOkOnly, std::string_view title = {});

// The directory that holds the program's file (links resolved), without a trailing separator.
std::string AppPath();
inline constexpr char kPathSeparator = '/';

// The one-character text of a Windows code page 1252 character code, as UTF-8.
std::string Chr(int code);

// Closes every window, raising no handler, and stops the program.
void End();

} // namespace toolkit
