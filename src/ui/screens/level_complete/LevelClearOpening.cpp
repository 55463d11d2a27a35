/*
 * Prepares the popup for a finished level and plays its opening. SetupPreGameOverShow resets the
 * widgets, takes the starting values and then pays the rewards, so the animations only show
 * amounts that are already settled. ShowAnimationGameClear pops the pieces in from scale zero and,
 * for a level that is not a replay, counts the brilliance up from brilliancePointFrom to
 * brilliancePointTo. Tweens are tied to the popup, which lets the next SetObjectsInit stop those
 * left from an earlier showing.
 */
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/play/GameCore.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/screens/level_complete/ChapterProgress.h"
#include "ui/screens/level_complete/ChapterTransition.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"
#include "ui/screens/level_complete/LevelPayout.h"
#include "ui/screens/level_complete/SideButtons.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

// True when an older level is being played again. Such a level earns no bonus word coins and gets
// the short opening without the progress bar.
bool IsBehindHighestLevel()
{
    return UserProfile::Instance()->CurrentLevel() < UserProfile::Instance()->HighestLevel();
}

/// The tween goes by the fraction, since a float cannot hold every large total.
Tween Count(const Lifetime& target, int from, int to, float seconds, std::function<void(int)> show)
{
    // The sum is done in double and rounded to the nearest integer: from 100 to 250, a fraction of
    // 0.5 shows 175. At fraction 1 std::lerp gives exactly the end value, so the count lands on
    // the right total.
    return Tweens::Value(target, 0, 1, seconds, [from, to, show = std::move(show)](float fraction) {
        show(static_cast<int>(std::lround(std::lerp(double(from), double(to), double(fraction)))));
    });
}

// Grows from whatever scale the object has, so it must be at zero beforehand, as SetObjectsInit
// leaves it. Takes growSeconds plus 0.1.
Tween PopIn(SceneObject& object, float growSeconds)
{
    return Tweens::NewSequence(object)
        .Append(Tweens::Scale(object, 1.1f, growSeconds))
        .Append(Tweens::Scale(object, 1, 0.1f));
}

} // namespace

void ClassicLevelClearPopupHelperNew::SetupPreGameOverShow()
{
    // The order matters: AddUserReward pays the sumHiddenWord computed by SetObjectsInit and adds
    // to the brilliancePointFrom read by SetInitValue. SetInitValue also clears the chapter gift,
    // so running it last would wipe what was just granted.
    SetObjectsInit();
    SetInitValue();
    AddUserReward();
}

void ClassicLevelClearPopupHelperNew::SetObjectsInit()
{
    // Comes before the scales are set, or a tween still running could overwrite them.
    Tweens::Kill(*this);
    sumHiddenWord = BonusWordCoins(Preferences::GetInt(PlayerPrefKey::SumHiddenWords), IsBehindHighestLevel());
    TxtHiddenWords->SetText(std::to_string(sumHiddenWord));
    HiddenWordsObj->SetActive(sumHiddenWord > 0);

    transition->Hide();
    confetti->SetActive(false);
    GameProcess->SetActive(true);
    ButtonsNext->Object().SetActive(true);
    ButtonsNext->SetEnabled(true);
    BtnShare->Object().SetActive(false);
    shareNotice->SetActive(true);
    EffectNextButton->SetActive(false);
    // ShowAnimationGameClear later grows either the old-level text or the progress bar, never
    // both; the other stays at zero scale and so out of sight.
    for (SceneObject* object : {&*LevelCompletedObj, &TxtOldLevelCompleted->Object(), &*BrillianceObj,
                                &ProcessBarObj->Object(), &ButtonsNext->Object()})
        object->SetLocalScale(0);

    sideButtons->Reset();
    SetupDisableClickGO(true);
}

void ClassicLevelClearPopupHelperNew::SetInitValue()
{
    const auto core = GameCore::Instance();
    chapterRewardsDictionary.clear();
    // Both ends start out equal, so if AddUserReward pays nothing the count-up has no distance to
    // cover.
    brilliancePointFrom = brilliancePointTo = core->Profile().BrilliancePoint();
    ShowBrilliance(brilliancePointFrom);

    const bool isReplaceLastedLv = core->IsFinishedLastedLv;
    // The bar starts one level back and SetupRewardsChapter fills it up: winning level 7 of 20
    // starts it at 6. Once the last level has been finished before, it starts at 7 and has nothing
    // to gain.
    ProcessBarObj->Reset(won.CurrentLevel - (isReplaceLastedLv ? 0 : 1), won.LevelInChapter);
    ProcessBarObj->SetPlace(core->GetCurrentChapter(core->PlayingLevel()), won.CurrentLevel, won.LevelInChapter);

    TxtLevelCompleted->SetText(fmt::format("LEVEL {0} COMPLETE", core->PlayingLevel()));
    if (const auto& decoration = Port<DecorationPort>(); decoration.CurrentBG() != 0)
        TxtLevelCompleted->Tint = ProcessBarObj->TxtLevelPerChapter->Tint =
            decoration.GetColorTextCurrentBackground(-1);
    else
        TxtLevelCompleted->Tint = decoration.GetColorDefaultBGAndTile();

    // AppendNextButtonEntrance clears the first flag when the next level number appears;
    // SetupRewardsChapter raises the second when it starts showing a gift.
    isWaitingForAnimButtonNextText = true;
    isReceivingRewardChapter = false;
}

void ClassicLevelClearPopupHelperNew::ShowBrilliance(int points)
{
    TxtBrilliance->SetText(fmt::format("<sprite index=0>{}", points));
}

Routine ClassicLevelClearPopupHelperNew::ShowAnimationGameClear()
{
    const auto core = GameCore::Instance();
    Sound().PlaySfxLevelCompleted();
    veil->Tint.a = 0;
    // The id ties the fade to the popup, so that Tweens::Kill(*this) reaches it too.
    Tweens::Fade(*veil, 0.55f, 0.3f).SetId(*this);
    confetti->SetActive(true);
    const Sequence opening =
        Tweens::NewSequence(*this).Append(PopIn(*LevelCompletedObj, 0.3f)).Append(PopIn(*BrillianceObj, 0.3f));

    // A replay ends here: no count-up, no bar and no score animations. The routine returns after
    // half a second while the opening sequence plays on.
    if (IsBehindHighestLevel() || core->IsReplayLevel()) {
        TxtOldLevelCompleted->SetText(fmt::format("Level {0} complete", core->PlayingLevel()));
        opening.Append(PopIn(TxtOldLevelCompleted->Object(), 0.4f));
        co_await WaitSeconds{0.5f};
        co_return;
    }

    // On its own, so that a refresh from the cloud can stop the bar and leave the count running.
    PopIn(ProcessBarObj->Object(), 0.3f).SetDelay(0.7f).SetId(*this);
    // Two pops of 0.4 seconds and this pause put the count at 1.1 seconds, just when the bar has
    // finished its own pop (0.7 + 0.4). Count copies both totals here, so AddUserReward must have
    // run already.
    opening.AppendInterval(0.3f)
        .AppendCallback([this] { StartRoutine(PlaySoundBrillianceCount(brilliancePointTo - brilliancePointFrom)); })
        .Append(Tweens::Scale(*BrillianceObj, 1.2f, 0.5f))
        .Join(Count(*this, brilliancePointFrom, brilliancePointTo, 0.5f, [this](int shown) { ShowBrilliance(shown); }))
        .Append(Tweens::Scale(*BrillianceObj, 1, 0.1f))
        .OnComplete([this] { ProcessBarObj->ParticleGifBox->SetActive(true); });
    // The sequence above lasts 1.7 seconds, so the score animations are started after the count
    // has ended.
    co_await WaitSeconds{2};
    StartRoutine(scoreAnims());
}

Routine ClassicLevelClearPopupHelperNew::PlaySoundBrillianceCount(int total)
{
    // A total of zero or less gives no waits, and so no sound.
    for (const float wait : BrillianceTickWaits(total)) {
        Sound().PlaySfxBrillianceCount();
        co_await WaitSeconds{wait};
    }
}

Routine ClassicLevelClearPopupHelperNew::scoreAnims()
{
    co_await WaitSeconds{1.5f};
    sideButtons->RunScoreAnims();
}

void ClassicLevelClearPopupHelperNew::TweenCountText(TextLabel& textShow, int numberFrom, int numberTo)
{
    // Nothing to count to: a dash is shown and no tween is started.
    if (numberTo <= 0)
        return textShow.SetText("-");
    textShow.SetText(std::to_string(numberFrom));
    Count(textShow, numberFrom, numberTo, 1, [&textShow](int shown) { textShow.SetText(std::to_string(shown)); });
    Tweens::NewSequence(textShow)
        .Append(Tweens::Scale(textShow.Object(), 1.5f, 0.5f))
        .Append(Tweens::Scale(textShow.Object(), 1, 0.3f));
}

} // namespace quorvel
