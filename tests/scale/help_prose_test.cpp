// The help texts' paragraphs are wrapped at spaces, greedily, to a width: a line as wide as the
// width stands, one character more breaks, a word wider than the width stands alone.
#include "scale/help_prose.h"

#include <gtest/gtest.h>

namespace kerfwise::scale {
namespace {

struct WrapCase {
    const char* name;
    std::string_view first, indent, text;
    std::size_t width;
    std::string_view wrapped;
};

TEST(HelpProse, WrapsGreedilyAtTheWidth) {
    static const WrapCase cases[] = {
        {"exactly the width", "", "", "aaa bbb", 7, "aaa bbb\n"},
        {"one over the width", "", "", "aaa bbbb", 7, "aaa\nbbbb\n"},
        {"after a first part", "  -x ", "     ", "one two three", 12, "  -x one two\n     three\n"},
        {"a later line exactly the width", "", " ", "aaaa b cc", 5, "aaaa\n b cc\n"},
        {"a later line one over", "", " ", "aaaa b ccc", 5, "aaaa\n b\n ccc\n"},
        {"a word wider than the width", "", "", "a bbbbbbbbbb c", 5, "a\nbbbbbbbbbb\nc\n"},
        {"no text", "ab", "", "", 10, "ab\n"},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(Wrapped(c.first, c.indent, c.text, c.width), c.wrapped) << c.name;
}

TEST(HelpProse, ListsWithTheirLastJoinerBeforeTheLast) {
    const auto same = [](std::string_view name) { return std::string(name); };
    static constexpr std::string_view three[] = {"a", "b", "c"};
    static constexpr std::string_view one[] = {"a"};
    EXPECT_EQ(Listed(three, same, ", ", " or "), "a, b or c");
    EXPECT_EQ(Listed(one, same, ", ", " or "), "a");
}

} // namespace
} // namespace kerfwise::scale
