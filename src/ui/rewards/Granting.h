#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "ui/rewards/Reward.h"

namespace quorvel {

/// The grants. Each asks for the checkpoint that saves it, in the frame that makes it, so that no caller has to.

/// Adds a booster, or minutes of free bees, to the profile and tells nobody. It answers the item's name in analytics,
/// or null for another kind, which it leaves alone.
const char* AddBooster(const Reward& reward);

/// `from` is the source in analytics.
void AddCoins(int number, const std::string& from);
/// They are owed while a few coins fly from that world point to the counter, and added as the first arrives; the
/// counter shows them once the checkpoint that holds them is written.
void AddFlyingCoins(int number, const std::string& from, Vec2 start, Action onPaid);

/// For a payment, or the mark that a reward is claimed, that waits for an animation. The action returned runs `settle`
/// the first time it is called, and asks for a checkpoint. Until then no requested checkpoint is made, and should the
/// app pause or quit, `settle` runs first, so that no save holds half a claim. What is still owed after 5 s is settled
/// then, since an animation that is cut short never calls.
Action Owe(Action settle);
/// Runs whatever is still owed, in the order it was promised.
void SettleAllOwed();

} // namespace quorvel
