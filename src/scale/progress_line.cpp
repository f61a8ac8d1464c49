/*
 * Draws and erases the progress line through the given writer. The row counter in update() limits
 * how often look() reads the clock, and the times decide whether it draws; shown_ tells clear()
 * whether there is anything to erase.
 */
#include "scale/progress_line.h"

#include <cstdio>

namespace kerfwise::scale {
namespace {

using namespace std::chrono_literals;

constexpr auto kQuietStart = 1s;
constexpr auto kRedrawEvery = 100ms;
// Back to the start of the line, and the rest of the line erased.
constexpr std::string_view kClear = "\r\x1b[K";

} // namespace

// start_ calls clock_, so clock_ must stay declared before it.
ProgressLine::ProgressLine(std::uint64_t size, Write write, Clock clock)
    : size_(size), write_(std::move(write)), clock_(std::move(clock)), start_(clock_()),
      drawn_(start_) {}

void ProgressLine::look(std::size_t rows, std::uint64_t bytesRead) {
    sinceLook_ = 0;
    const auto now = clock_();
    // The first test also keeps `seconds` at 1 or more for the division below.
    if (now - start_ < kQuietStart || now - drawn_ < kRedrawEvery) return;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char text[128];
    int length = 0;
    // 250 of 1000 bytes gives " 25%", padded to three digits so the rest stays in place.
    if (size_ > 0)
        length = std::snprintf(
            text, sizeof text, "%3d%%  ",
            static_cast<int>(100.0 * static_cast<double>(bytesRead) / static_cast<double>(size_)));
    length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                            "%zu rows  %.0f rows/s", rows, static_cast<double>(rows) / seconds);
    std::string line(kClear);
    line.append(text, static_cast<std::size_t>(length));
    write_(line);
    shown_ = true;
    drawn_ = now;
}

void ProgressLine::clear() {
    if (!shown_) return;
    write_(kClear);
    shown_ = false;
}

} // namespace kerfwise::scale
