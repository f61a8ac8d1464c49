// What an interrupted run (Ctrl-C, SIGTERM, SIGHUP) must still undo before it dies of the
// signal: the temporary files it was writing, and a progress line left on the terminal.
#pragma once

#include <string>

namespace kerfwise::scale {

// From now on those signals remove the files noted and clear the progress line, then end the
// program as the signal would have.
void CleanUpOnInterrupt();

// A file the signals remove, while it is noted; a few at a time.
void NoteTemporaryFile(const std::string& path);
void ForgetTemporaryFile(const std::string& path);

// Whether a progress line may stand on the standard error, to be cleared.
void NoteProgressLine(bool shown);

} // namespace kerfwise::scale
