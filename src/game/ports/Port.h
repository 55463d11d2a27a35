#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/PerRun.h"

namespace quorvel {

// A port is how a floor calls a feature that lives above it: a struct of virtual functions, under the feature's own
// names, whose default bodies say what happens while the feature is off. A default that is handed a callback or a
// queued flow must finish it.
//
//     Port<TournamentPort>().AddTournamentScore(score, animate);   // the caller
//     Bind<TournamentPort>(manager);                                // the feature, as it is installed

template <class P>
struct PortBinding {
    P off;
    P* bound = nullptr;
    Ref<const Lifetime> owner;
};

/// The bound implementation while it lives, else the defaults.
template <class P>
P& Port()
{
    auto& binding = PerRun<PortBinding<P>>();
    return binding.owner ? *binding.bound : binding.off;
}

template <class P, std::derived_from<Lifetime> Implementation>
void Bind(Implementation& implementation)
{
    auto& binding = PerRun<PortBinding<P>>();
    binding.bound = &implementation;
    binding.owner = static_cast<const Lifetime*>(&implementation);
}

template <class P>
bool IsBound()
{
    return bool(PerRun<PortBinding<P>>().owner);
}

} // namespace quorvel
