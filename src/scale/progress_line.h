// The line a long run keeps redrawn on a terminal: how far it is (when the size of the input is
// known), the rows so far and the rows a second. It appears after the first second, is redrawn
// at most ten times a second and is cleared at the end and before any message.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kerfwise::scale {

class ProgressLine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Write = std::function<void(std::string_view bytes)>;

    // `size`: the bytes of the input, 0 when not known.
    ProgressLine(std::uint64_t size, Write write, Clock clock = std::chrono::steady_clock::now);

    // After each row (or `taken` rows at once), with the bytes of the input read so far.
    void update(std::size_t rows, std::uint64_t bytesRead, std::size_t taken = 1) {
        sinceLook_ += taken;
        if (sinceLook_ >= kRowsBetweenLooks) look(rows, bytesRead);
    }
    void clear();

    static constexpr std::size_t kRowsBetweenLooks = 1024;

private:
    void look(std::size_t rows, std::uint64_t bytesRead);

    std::uint64_t size_;
    Write write_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_, drawn_;
    std::size_t sinceLook_ = 0;
    bool shown_ = false;
};

} // namespace kerfwise::scale
