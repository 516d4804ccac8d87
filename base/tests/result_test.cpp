// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>

#include "base/result.h"

namespace kestrava {
namespace {

// The value is move-only, so the macro's success path has to move it out rather than copy it.
Result<std::unique_ptr<int>> parseDigit(char c, std::size_t at) {
    if (c < '0' || c > '9') return reject("digit", at, "not a digit");
    return std::make_unique<int>(c - '0');
}

Result<void> checkEven(int n, std::size_t at) {
    if (n % 2 != 0) return reject("even", at);
    return {};
}

// Two digits, the second even; each rejection passes up unchanged.
Result<int> parsePair(const char* text) {
    // On a rejection the macro returns it from parsePair at once, so later characters are never
    // looked at.
    KESTRAVA_TRY(const auto first, parseDigit(text[0], 0));
    KESTRAVA_TRY(std::unique_ptr<int> second, parseDigit(text[1], 1));
    // For a Result<void> only the rejection is passed up; there is no value to take.
    KESTRAVA_CHECK(checkEven(*second, 1));
    return *first * 10 + *second;
}

TEST(Result, TryPassesTheFirstRejectionUpAndMovesValuesOut) {
    EXPECT_EQ(*parsePair("42"), 42);
    const struct {
        const char* text;
        const char* rule;
        std::size_t offset;
    } cases[] = {{"x2", "digit", 0}, {"4x", "digit", 1}, {"43", "even", 1}};
    for (const auto& c : cases) {
        const auto result = parsePair(c.text);
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.rejection().rule, c.rule) << c.text;
        EXPECT_EQ(result.rejection().offset, c.offset) << c.text;
    }
    // describe joins the rule, the offset and the message as "rule at byte N: message".
    EXPECT_EQ(parsePair("x2").rejection().describe(), "digit at byte 0: not a digit");
}

}  // namespace
}  // namespace kestrava
