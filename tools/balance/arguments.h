#pragma once

#include <charconv>
#include <optional>
#include <span>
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

// One argument of the command line: "--name", "--name value" or "--name=value".
struct TArgument {
    std::string Name;
    std::optional<std::string> Value;
};

inline TArgument SplitArgument(const std::string& text)
{
    TArgument argument{text, std::nullopt};
    if (const auto equals = text.find('='); text.starts_with("--") && equals != std::string::npos) {
        argument.Value = text.substr(equals + 1);
        argument.Name.resize(equals);
    }
    return argument;
}

// The argument's value, given with it or as the next argument (`i` then
// moves on to it); false, with `error` saying so, when there is none.
inline bool TakeValue(std::span<const std::string> args, std::size_t& i, TArgument& argument, std::string& error)
{
    if (argument.Value)
        return true;
    if (i + 1 == args.size()) {
        error = argument.Name + " needs a value";
        return false;
    }
    argument.Value = args[++i];
    return true;
}
