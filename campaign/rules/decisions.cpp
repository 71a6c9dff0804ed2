/*
 * Passes requests for a decision to the driver, if one is set, and reports each decision taken to
 * the observers in the order they registered.
 */
#include "campaign/rules/decisions.h"

#include <algorithm>

int TDecisionPath::Observe(Observer observer)
{
    Observers.emplace_back(NextHandle, std::move(observer));
    // Handles are not reused, so an old one cannot remove a newer observer.
    return NextHandle++;
}

void TDecisionPath::StopObserving(int handle)
{
    std::erase_if(Observers, [handle](const auto& entry) { return entry.first == handle; });
}

std::optional<TDecision> TDecisionPath::Ask(TDecisionKind kind) const
{
    if (!Driver)
        return std::nullopt;
    return Driver->Next(kind);
}

void TDecisionPath::Take(const TDecision& decision)
{
    // An observer may stop observing while it is told.
    const auto observers = Observers;
    for (const auto& [handle, observer] : observers)
        observer(decision);
}
