/*
 * Looks texts up through one replaceable function pointer, handing back the source text while it
 * is null, and fills numbered markers in a pattern.
 */
#include "platform/texts.h"

#include <vector>

namespace {

TextTranslator CurrentTranslator = nullptr;

} // namespace

void SetTextTranslator(TextTranslator translator) { CurrentTranslator = translator; }

std::string TranslateText(const char* context, const char* source)
{
    return CurrentTranslator ? CurrentTranslator(context, source) : std::string(source);
}

std::string TranslateName(const std::string& name) { return TranslateText("Roster", name.c_str()); }

std::string FillText(const std::string& pattern, std::initializer_list<std::string> args)
{
    const std::vector<std::string> values(args);
    std::string text;
    text.reserve(pattern.size());
    // A marker without an argument stays as written, as do %0 and a trailing "%": "%1-%2%" with
    // the single argument "x" gives "x-%2%".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                text += values[index];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}
