#pragma once

#include <charconv>
#include <string>

// Reading the whole numbers of the command line.
enum class TNumberCheck { Ok, NotPositive, TooLarge };

// Digits only, nothing after them, at least `minimum` and at most `maximum`.
// A number too long for T is too large, not malformed.
template <typename T>
TNumberCheck ParseWhole(const std::string& text, T minimum, T maximum, T& value)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return TNumberCheck::NotPositive;
    T parsed{};
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, parsed);
    if (stop != end)
        return TNumberCheck::NotPositive;
    if (status == std::errc::result_out_of_range)
        return TNumberCheck::TooLarge;
    if (status != std::errc() || parsed < minimum)
        return TNumberCheck::NotPositive;
    if (parsed > maximum)
        return TNumberCheck::TooLarge;
    value = parsed;
    return TNumberCheck::Ok;
}
