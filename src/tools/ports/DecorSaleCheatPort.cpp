/*
 * Holds the bound port, which starts as the do-nothing default; binding null puts a fresh default
 * back, so callers need no null check.
 */
#include "tools/ports/DecorSaleCheatPort.h"

#include "engine/core/PerRun.h"

namespace quorvel {

namespace {

struct Bound {
    std::shared_ptr<DecorSaleCheatPort> port = std::make_shared<DecorSaleCheatPort>();
};

} // namespace

DecorSaleCheatPort& DecorSaleCheat()
{
    return *PerRun<Bound>().port;
}

void BindDecorSaleCheat(std::shared_ptr<DecorSaleCheatPort> port)
{
    PerRun<Bound>().port = port ? std::move(port) : std::make_shared<DecorSaleCheatPort>();
}

} // namespace quorvel
