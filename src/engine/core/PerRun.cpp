#include "engine/core/PerRun.h"

#include <vector>

namespace quorvel {
namespace {

std::vector<Action>& Resets()
{
    static std::vector<Action> resets;
    return resets;
}

} // namespace

void AtTeardown(Action reset)
{
    Resets().push_back(std::move(reset));
}

void RunTeardown()
{
    // A destructor may touch per-run state, and so add to the list.
    while (!Resets().empty()) {
        const Action reset = std::move(Resets().back());
        Resets().pop_back();
        reset();
    }
}

} // namespace quorvel
