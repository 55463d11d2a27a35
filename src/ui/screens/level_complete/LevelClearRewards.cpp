/*
 * Pays for a won level and then shows the payment. AddUserReward changes the profile before
 * anything is animated, and leaves the gift in chapterRewardsDictionary and the new total in
 * brilliancePointTo. SetupRewardsChapter and SetupBonusWords run later and only present those
 * amounts, so cutting them short loses no reward. All three pay or show no reward once
 * IsFinishedLastedLv is set.
 */
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/CloudSavePort.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/LeaderboardPort.h"
#include "game/profile/UserProfile.h"
#include "ui/rewards/Granting.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/gameplay/bonus/BonusWordEffect.h"
#include "ui/screens/level_complete/ChapterProgress.h"
#include "ui/screens/level_complete/ChapterRewardManager.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"
#include "ui/screens/level_complete/LevelPayout.h"
#include "utils/text/NumberText.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {

namespace {

// Zero stands for a kind that is not in the gift. The first match is enough, since ChapterGift
// lists each kind at most once.
int CountOf(const std::vector<Reward>& gift, RewardType type)
{
    const auto found = std::ranges::find(gift, type, &Reward::Type);
    return found == gift.end() ? 0 : found->Number;
}

void GrantChapterBoosters(const std::vector<Reward>& gift, int chapter)
{
    // Bees have no entry for a button to update, so they are granted and tracked only. Coins are
    // left out because AddUserReward pays them by another route.
    constexpr std::array<std::pair<RewardType, std::optional<ItemType>>, 4> BoostersAndButtons{{
        {RewardType::HINT, ItemType::HINT},
        {RewardType::FIRECRACK, ItemType::FIRECRACK},
        {RewardType::BULLEYES, ItemType::BULLEYES},
        {RewardType::BEES, std::nullopt},
    }};
    for (const auto& [type, button] : BoostersAndButtons) {
        const int count = CountOf(gift, type);
        if (count == 0)
            continue;
        // AddBooster also returns the name under which the gain is tracked below.
        const char* item = AddBooster({type, count});
        if (button)
            Port<GameplayScreenPort>().UpdateBoosterInfo(*button);
        GameE().VirtualCurrencyEarn(GameSettingsTracking::ChapterReward, item, count, -1, chapter);
    }
}

} // namespace

void ClassicLevelClearPopupHelperNew::AddUserReward()
{
    const auto core = GameCore::Instance();
    // Leaves brilliancePointTo equal to brilliancePointFrom and the gift empty, as SetInitValue
    // set them.
    if (core->IsFinishedLastedLv)
        return;

    UserProfile& profile = core->Profile();
    // Stays 0 unless the level ends a chapter. Without a chapter end the gift is empty, so the
    // coin payment below that passes this number on is skipped as well.
    int currentChapter = 0;
    if (EndsChapter()) {
        CustomUtils::StringUtils::TryParseInt(won.Chapter, currentChapter);
        const ChapterReward configured = ChapterRewardManager::Instance()->GetChapterReward(currentChapter);
        chapterRewardsDictionary = ChapterGift(currentChapter, configured, core->IsNewUserVersion1_8_0);
        GrantChapterBoosters(chapterRewardsDictionary, currentChapter);
    }

    // The total is read back from the profile, so the count-up ends on the number the profile
    // really holds. It is set before the scores are posted.
    profile.SetBrilliancePoint(brilliancePointFrom + core->GetTotalBrilliantScoreInLevel());
    brilliancePointTo = profile.BrilliancePoint();
    Port<LeaderboardPort>().PostScoreToLeaderboard(true, true);
    Port<LeaderboardPort>().PostScoreToLeaderboard(true, false);

    if (sumHiddenWord > 0)
        profile.AddPreCoinGameOver(sumHiddenWord, GameSettingsTracking::BonusWord, "", -1, -1);
    // Bonus word coins and chapter coins are added separately, so that each is recorded under its
    // own source.
    if (const int coins = CountOf(chapterRewardsDictionary, RewardType::COIN); coins > 0)
        profile.AddPreCoinGameOver(coins, GameSettingsTracking::ChapterReward, "", -1, currentChapter);
    // Comes last, when the profile already holds everything this level paid.
    Port<CloudSavePort>().SetIsClassicDataChanged(true);
}

Routine ClassicLevelClearPopupHelperNew::SetupRewardsChapter()
{
    const auto core = GameCore::Instance();
    // The bar moves for every level, but only the end of a chapter goes on to open the gift box.
    ProcessBarObj->SetPlace(core->GetCurrentChapter(), won.CurrentLevel, won.LevelInChapter);
    ProcessBarObj->FillTo(won.CurrentLevel, won.LevelInChapter);
    co_await WaitSeconds{0.5f};
    if (core->IsFinishedLastedLv || !EndsChapter())
        co_return;

    isReceivingRewardChapter = true;
    co_await WaitSeconds{0.5f};
    // Awaited in full, so the rewards appear after the box animation has run. They were granted in
    // AddUserReward already.
    co_await ProcessBarObj->TimeLineBoxGifAnim();
    ProcessBarObj->SetupBoosterReward(chapterRewardsDictionary);
    co_await WaitSeconds{0.5f};
}

Routine ClassicLevelClearPopupHelperNew::SetupBonusWords()
{
    if (GameCore::Instance()->IsFinishedLastedLv || sumHiddenWord <= 0)
        co_return;
    // The callbacks hold the objects and the amount instead of the popup itself, and so do not
    // depend on sumHiddenWord, which the next level's reset overwrites.
    const auto onSent = [box = HiddenWordsObj, coins = sumHiddenWord] {
        box->SetActive(false);
        UserProfile::Instance()->ShowCoinAnimGameOver(coins);
    };
    const auto onCount = [label = TxtHiddenWords](int left) { label->SetText(std::to_string(left)); };
    UIWrapper::GetGameplayUI()->BWEffect->ShowAnimationBonusWords(sumHiddenWord, onSent, HiddenWordsObj, onCount);
    // A fixed pause for whoever awaits this routine; it does not wait for onSent.
    co_await WaitSeconds{1};
}

} // namespace quorvel
