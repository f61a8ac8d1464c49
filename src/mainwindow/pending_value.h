// A value waiting to be put into an input field: the Change Value dialog's accepted number or a
// species' weight. The next input field to get the focus takes it, once.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace kerfwise {

class PendingValue {
public:
    void offer(std::string value) { value_ = std::move(value); }
    // The waiting value, now no longer waiting; nothing when none waits.
    std::optional<std::string> take() {
        if (value_.empty()) return std::nullopt;
        return std::exchange(value_, {});
    }
    bool empty() const { return value_.empty(); }
    const std::string& text() const { return value_; }

private:
    std::string value_; // empty: nothing waits
};

} // namespace kerfwise
