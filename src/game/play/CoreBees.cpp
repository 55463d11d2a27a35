/*
 * Sends the free bees into a level that has just started. SetupBeesBooster asks IsUseBee, and
 * UseBees then chooses the words, marks their letters and takes the bees from the profile at once,
 * while a tween sequence plays the flights afterwards. The level's state is therefore complete
 * before the first bee is seen, and the callbacks only show it.
 */
#include "game/play/CoreBees.h"

#include "game/board/ResultDisplay.h"
#include "game/board/effects/Bee.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {

namespace {

// The levels that introduce the bees. They come by themselves from the next one on.
constexpr int BeeLevel = 49;
constexpr int BeeLevelOfOlderPlayers = 81;

} // namespace

bool CoreBees::IsUseBee() const
{
    const UserProfile& profile = core.Profile();
    const int level = core.levelData.Level;
    // The introducing level itself does not count: a new user is still locked at 49 and unlocked
    // at 50.
    const bool isUnlocked = level > (core.IsNewUserVersion1_8_0 ? BeeLevel : BeeLevelOfOlderPlayers);
    // A running free period works even before the bees are unlocked, but a stock of bees does not.
    return level == profile.HighestLevel() &&
           (profile.BeesFreeTimeLeft() > 0 || (isUnlocked && profile.NumberBeesFree() > 0));
}

void CoreBees::SetupBeesBooster()
{
    if (IsUseBee())
        UseBees();
}

void CoreBees::UseBees()
{
    // Clicks stay off until the last callback of the flight turns them on again.
    Port<GameplayScreenPort>().SetupDisableClickGO(true);
    UserProfile& profile = core.Profile();
    const bool isFreePeriod = profile.BeesFreeTimeLeft() > 0;
    int beesLeft = profile.NumberBeesFree();
    const auto targets = ChooseBeeTargets(FindBeeTargets(), isFreePeriod ? core.level.WordCount() : beesLeft);

    Port<GameplayScreenPort>().ShowBeeButton();
    Sound().PlaySfxFirstBeeIn();
    core.Field().BeesParent->SetActive(true);

    const Sequence flight = Tweens::NewSequence(core).AppendInterval(0.5f);
    for (const TempWordInfo& target : targets) {
        MarkBeeWord(target);
        // Each callback keeps its own count. With 5 bees and 3 targets the button shows 4, 3 and
        // 2, and 2 is what the profile stores below.
        const auto depart = [this, w = target.W_Index, left = --beesLeft, isFreePeriod] {
            SendBee(w);
            if (isFreePeriod)
                Port<GameplayScreenPort>().UpdateBoosterInfo(ItemType::BEES);
            else
                Port<GameplayScreenPort>().UpdateNumberBooster(ItemType::BEES, left);
        };
        // A bee is dropped if its level is gone by then. The closing callbacks have no such guard,
        // so the clicks come back even after a change of level.
        flight.AppendInterval(0.3f).AppendCallback(WhileAlive(core.Board().LevelLife(), depart));
    }
    flight.AppendCallback([] { Port<GameplayScreenPort>().DismissBeeButton(); })
        .AppendInterval(0.5f + 3)
        .AppendCallback([] {
            Sound().PlaySfxFirstBeeOu();
            Port<GameplayScreenPort>().SetupDisableClickGO(false);
        });

    // In a free period the stock is left alone, though beesLeft was counted down above.
    if (isFreePeriod)
        return;
    const int count = static_cast<int>(targets.size());
    profile.SetNumberBeesFree(beesLeft);
    GameE().ConsumeItem(ItemType::BEES, count);
    GameE().VirtualCurrencySpend(GameSettingsTracking::Bee, count, GameSettingsTracking::TriggerBooster,
                                 core.GetLevelTracking());
}

std::vector<TempWordInfo> CoreBees::FindBeeTargets() const
{
    std::vector<TempWordInfo> words;
    for (int w = 0; w < core.level.WordCount(); ++w) {
        // A word whose first letter has a mole on it is passed over, but only in the level that
        // introduces the bees.
        if (!core.Board().IsStandAloneWord(w) && !(core.PlayingLevel() == BeeLevel && IsMoleStanding(w)))
            words.push_back({w, core.level.Word(w)});
    }
    return words;
}

void CoreBees::MarkBeeWord(const TempWordInfo& target)
{
    // Letters already shown keep their state, as only hidden ones become marked. The states are
    // looked up by the word's text, not by its index.
    for (int& state : core.level.revealedCharacter.at(target.Word)) {
        if (state == LetterState::Hidden)
            state = LetterState::Marked;
    }
    core.RecordLetterShown({target.W_Index, 0});
}

void CoreBees::SendBee(int w)
{
    SceneObject& bee = core.Field().BeesParent->Instantiate("Bee", BuildBee);
    bee.SetLocalScale(bee.LocalScale() * core.Board().ScaleFacter());
    core.Board().BoosterBees(bee, w);
}

void CoreBees::HideBeesAnim()
{
    core.Field().BeesParent->SetActive(false);
}

bool CoreBees::IsMoleStanding(int w_index) const
{
    // A mole on a crossing may be recorded under the other word, so both names of the tile are
    // compared.
    const auto otherEnd = core.Board().GetOtherCrossLetterInfo(w_index, 0);
    return std::ranges::any_of(core.Board().LastBoxChoosed(), [&](LetterInfo mole) {
        return mole == LetterInfo{w_index, 0} || mole == otherEnd;
    });
}

} // namespace quorvel
