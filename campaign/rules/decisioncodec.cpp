/*
 * Turns lists of decisions into bytes and back. The reader passes each decision through
 * PlausibleDecision before accepting it, which checks shape and range but not whether the
 * campaign's position allows the choice.
 */
#include "campaign/rules/decisioncodec.h"

#include "campaign/rules/kokka.h"

namespace {

// No list of generals is longer than the three rosters together.
constexpr std::size_t MaxRows = 3 * MeiboSize;
// Lets ReadDecisions bound the count before it reserves memory.
constexpr std::size_t SmallestDecision = 2; // kind and value count

} // namespace

bool PlausibleDecision(const TDecision& decision)
{
    const auto& values = decision.Values;
    const auto all = [&](int high) {
        for (const int v : values)
            if (v < 0 || v > high)
                return false;
        return true;
    };
    switch (decision.Kind) {
    case TDecisionKind::Nation:
    case TDecisionKind::Target:
        return values.size() == 1 && all(KokkaCount - 1);
    case TDecisionKind::Deploy:
    case TDecisionKind::Answer:
        return values.size() == 1 && all(1);
    case TDecisionKind::Sortie:
        return values.size() == 1 && all(static_cast<int>(MaxRows) - 1);
    // An empty list passes, and so do repeated rows; the replay player checks for repeats.
    case TDecisionKind::Generals:
        return values.size() <= MaxRows && all(static_cast<int>(MaxRows) - 1);
    }
    // Reached only by a value outside the enumeration.
    return false;
}

void WriteDecisions(TByteWriter& out, const std::vector<TDecision>& decisions)
{
    out.Unsigned(decisions.size(), 4);
    for (const TDecision& d : decisions) {
        out.Byte(static_cast<std::uint8_t>(d.Kind));
        // Counts and values are cut to one byte, so callers must keep them between 0 and 255.
        out.Byte(static_cast<std::uint8_t>(d.Values.size()));
        for (const int v : d.Values)
            out.Byte(static_cast<std::uint8_t>(v));
    }
}

bool ReadDecisions(TByteReader& in, std::vector<TDecision>& decisions)
{
    std::uint32_t count = 0;
    // With 10 bytes left, a count above 5 cannot be true and is refused.
    if (!in.Unsigned32(count) || count > in.Left() / SmallestDecision)
        return false;
    // From here on a failure leaves the list empty or partly filled, so it is of use only when
    // true is returned.
    decisions.clear();
    decisions.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t kind = 0;
        std::uint8_t size = 0;
        // The kind is checked as a plain number before it is cast to the enumeration.
        if (!in.Byte(kind) || kind > static_cast<std::uint8_t>(TDecisionKind::Answer) || !in.Byte(size))
            return false;
        TDecision d{static_cast<TDecisionKind>(kind), {}};
        d.Values.resize(size);
        for (int& v : d.Values) {
            std::uint8_t b = 0;
            if (!in.Byte(b))
                return false;
            v = b;
        }
        if (!PlausibleDecision(d))
            return false;
        decisions.push_back(std::move(d));
    }
    return true;
}
