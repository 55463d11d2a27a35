#pragma once

#include "engine/core/Lifetime.h"

namespace quorvel::UIWrapper {

/// The quests of variant A, only while they run; `callBack` runs in any case, at once when nothing opens.
void OpenUIMissionPanelVarA(bool isShowReward, Action callBack);
/// The quests of variant B, reporting their start once after each new day's quests.
void OpenUIMissionFullVarB();

} // namespace quorvel::UIWrapper
