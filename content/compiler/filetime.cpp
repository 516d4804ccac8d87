// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/compiler/filetime.h"

#include <charconv>
#include <cstdio>

namespace kestrava::content {
namespace {

// Ticks are 100 ns each, so ten million make a second; a day is taken as exactly 86,400 seconds.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Days from 1601-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysSince1601(std::int64_t y, unsigned m, unsigned d) {
    // Counting the year from March puts February and its leap day at the year's end, so the month
    // formula below needs no leap test. Tracing 1601-01-01: y becomes 1600, era 4, yoe 0, doy 306,
    // doe 306, which gives -134,774 days since 1970 and so 0 here.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysSince1970 + 134774;  // 1601-01-01 lies 134,774 days before 1970-01-01
}

// Inverse of daysSince1601, using the same March-based year. Tracing day 0: z is 584,694, era 4,
// doe 306, yoe 0, mp 10, so d is 1, m is 1 and y is 1601.
void civilFromDays(std::int64_t daysSince1601, std::int64_t& y, unsigned& m, unsigned& d) {
    const std::int64_t z = daysSince1601 - 134774 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// Takes exactly width decimal digits from position at. A sign, a space or a text that ends too
// soon fails before from_chars runs, so its result needs no check.
bool number(std::string_view text, std::size_t at, std::size_t width, unsigned& out) {
    if (at + width > text.size()) return false;
    for (std::size_t i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + width, out);
    return true;
}

}  // namespace

std::optional<std::uint64_t> parseFiletime(std::string_view text) {
    unsigned year, month, day, hour, minute, second;
    // The fields sit at fixed positions. Any text shorter than 20 characters is refused here,
    // which keeps text[19] below inside the text.
    if (!number(text, 0, 4, year) || text.size() < 20 || text[4] != '-' || !number(text, 5, 2, month) ||
        text[7] != '-' || !number(text, 8, 2, day) || text[10] != 'T' || !number(text, 11, 2, hour) ||
        text[13] != ':' || !number(text, 14, 2, minute) || text[16] != ':' || !number(text, 17, 2, second))
        return std::nullopt;
    std::size_t at = 19;
    std::uint64_t fraction = 0;
    // Up to seven fraction digits are scaled to ticks: ".65" reads as 65 and is padded to
    // 6,500,000 ticks, which is 0.65 s. An eighth digit or a dot with no digits is refused.
    if (text[at] == '.') {
        ++at;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + static_cast<unsigned>(text[at] - '0');
            ++at;
        }
        if (digits == 0) return std::nullopt;
        for (; digits < 7; ++digits) fraction *= 10;
    }
    // The Z must be the last character, so a missing Z or anything after it is refused.
    if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
    // February is allowed 29 days in this table. The leap test below refuses the 29th in other
    // years: 1900-02-29 fails because 1900 divides by 100 but not by 400. Years before 1601 fall
    // before tick zero and are refused.
    static constexpr unsigned kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1601 || month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1] || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return std::nullopt;
    const std::int64_t days = daysSince1601(year, month, day);
    const auto seconds = static_cast<std::uint64_t>(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
    return seconds * kTicksPerSecond + fraction;
}

// Example: 6,500,000 leftover ticks print as "6500000" and lose their trailing zeros, giving
// ".65". A whole second prints no fraction at all.
std::string formatFiletime(std::uint64_t ticks) {
    const std::uint64_t seconds = ticks / kTicksPerSecond;
    std::uint64_t fraction = ticks % kTicksPerSecond;
    std::int64_t y;
    unsigned m, d;
    civilFromDays(static_cast<std::int64_t>(seconds / kSecondsPerDay), y, m, d);
    const auto inDay = static_cast<unsigned>(seconds % kSecondsPerDay);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02u:%02u:%02u", static_cast<long long>(y), m, d,
                  inDay / 3600, inDay / 60 % 60, inDay % 60);
    std::string out = text;
    if (fraction != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%07llu", static_cast<unsigned long long>(fraction));
        std::string f = digits;
        while (f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return out + "Z";
}

}  // namespace kestrava::content
