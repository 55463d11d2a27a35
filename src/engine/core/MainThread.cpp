#include "engine/core/MainThread.h"

#include "engine/core/Faults.h"
#include "engine/core/PerRun.h"

#include <vector>

namespace quorvel {
namespace {

struct Posted {
    std::vector<std::pair<Ref<const Lifetime>, Action>> actions;
};

} // namespace

void PostToNextFrame(const Lifetime& owner, Action action)
{
    PerRun<Posted>().actions.emplace_back(owner, std::move(action));
}

void RunPostedActions()
{
    for (const auto& [owner, action] : std::exchange(PerRun<Posted>().actions, {})) {
        if (owner && action)
            Faults::Contain(action);
    }
}

} // namespace quorvel
