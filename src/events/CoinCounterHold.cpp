/*
 * Hides the coin counter and notes in `hid` that it did, so Restore does not show a counter that
 * was already hidden.
 */
#include "events/CoinCounterHold.h"

#include "ui/coins/CoinDisplayState.h"

#include <utility>

namespace quorvel {

void CoinCounterHold::Hide()
{
    const Ref<CoinDisplayState> coins = UIWrapper::GetCoinDisplayState();
    if (!coins || !coins->Object().IsActiveSelf())
        return;
    hid = true;
    coins->Object().SetActive(false);
}

void CoinCounterHold::Restore()
{
    const Ref<CoinDisplayState> coins = UIWrapper::GetCoinDisplayState();
    // The note is cleared even if the counter is gone.
    if (std::exchange(hid, false) && coins)
        coins->Object().SetActive(true);
}

} // namespace quorvel
