// Checks of a calculation's failure, shared by the calculation tests.
#pragma once

#include "engine/engine.h"
#include "long_texts.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::engine {

template <typename T>
void ExpectNotANumber(const Result<T>& result, Input input, const std::string& text) {
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Failure::Kind::NotANumber);
    EXPECT_EQ(result.error().input, input);
    EXPECT_EQ(result.error().text, text);
}

template <typename T> void ExpectTooLarge(const Result<T>& result, const std::string& step) {
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Failure::Kind::TooLarge);
    EXPECT_EQ(result.error().input, std::nullopt);
    EXPECT_EQ(result.error().step, step);
}

// Texts that are not numbers, as a user might leave them in a field.
inline const char* const kNotNumbers[] = {"24a", "", "   "};

// A number far beyond anything a field holds.
inline const std::string kHuge = Digits("1", 300, '0');

} // namespace kerfwise::engine
