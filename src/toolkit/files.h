// Files the user chooses and the program writes: the file dialogs, a question with three
// answers, and writing a file whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The platform's file dialogs, over the active window; nothing when the user cancels. `kind`
// names the files offered, such as "Tally files (*.csv)".
std::optional<std::string> chooseFileToOpen(std::string_view title, std::string_view kind);
std::optional<std::string> chooseFileToSave(std::string_view title, std::string_view kind,
                                            std::string_view suggested);

enum class Answer { Yes, No, Cancel };
// A modal box with Yes, No and Cancel; Esc answers Cancel.
Answer askYesNoCancel(std::string_view prompt, std::string_view title = {});

// Writes `bytes` to `path` through a file beside it that then takes its place, so the file is
// either the new one whole or the one that was there before. Gives why it failed ("Permission
// denied"), or nothing.
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view bytes);

// The folder where the program keeps its own state (the XDG state folder), made if missing;
// empty when there is none to be had.
std::string stateFolder();

} // namespace toolkit
