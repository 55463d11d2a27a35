/*
 * Brings a crossword on and takes it off again. SetWords fetches the grid for the controller's
 * mode, and Init checks it against the words, clears the old level, lays out tiles in the area
 * between the two corner objects and then adds stars and blocks. Every failure goes through
 * Refuse, which logs the reason and leaves the board empty. Whatever must end with a level hangs
 * on levelLife or runs as a routine, and ClearWordDisplay ends both.
 */
#include "game/board/ResultDisplay.h"

#include "engine/core/BuildFlags.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/WorldLayout.h"
#include "game/board/effects/FirecrackerEffect.h"
#include "game/board/effects/FlyingLetters.h"
#include "game/board/effects/HintEffect.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"

namespace quorvel {

// The bases are built before parts and files, so their constructors may keep the reference to the
// board but not use those members. The parameter has been moved from by the time files is built,
// hence this->parts, which must stay declared before files.
ResultDisplay::ResultDisplay(BoardParts parts)
    : BoardReveal(*this),
      BoardBoosters(*this),
      BoardButterflies(*this),
      BoardMoles(*this),
      BoardTokens(*this),
      parts(std::move(parts)),
      files(this->parts.loadData)
{}

void ResultDisplay::OnRegistered()
{
    // Without both corners there is no area to lay a crossword in, so the component switches
    // itself off before making tiles or butterflies.
    if (!parts.topLeftGO || !parts.bottomRightGO)
        return SetEnabled(false);
    MakePool(*parts.ParentTrans);
    MakeButterflies(Object());
}

void ResultDisplay::OnEnabled()
{
    GameE().OnChangeBlockMilestone.Add(*this, &ResultDisplay::CheckMoleEventEnded);
    GameE().OnTournamentStateChanged.Add(*this, &ResultDisplay::InitTournament);
}

void ResultDisplay::OnDisabled()
{
    GameE().OnChangeBlockMilestone.Remove(*this);
    GameE().OnTournamentStateChanged.Remove(*this);
}

void ResultDisplay::OnUpdate()
{
    if (IsCheatBuild && Keyboard::WentDown(Key::Q))
        ShowAnimationFadeOut();
}

bool ResultDisplay::SetWords(std::vector<std::string> levelWords, int level)
{
    const Result<Level> found = files.CheckLoadLevels(GameCore::Instance()->Mode(), level);
    return found ? Init(std::move(levelWords), *found) : Refuse(found.Message());
}

bool ResultDisplay::SetWords(std::vector<std::string> levelWords, const std::vector<std::string>& /*oneStar*/,
                             const std::vector<std::string>& /*fiveStar*/, int level)
{
    return SetWords(std::move(levelWords), level);
}

bool ResultDisplay::Init(std::vector<std::string> levelWords, const Level& level)
{
    if (levelWords.empty())
        return Refuse("it has no words");
    Result<BoardGrid> read = BoardGrid::Read(level, levelWords);
    if (!read)
        return Refuse(read.Message());

    // The old level goes before any new tile is placed, so its routines and delayed callbacks
    // cannot reach the new one.
    ClearWordDisplay();
    const Rect area = AreaFor(*read);
    parts.ParentTrans->SetPosition(area.Center());
    LayOut(*std::move(read), std::move(levelWords), area.Size());
    ShowAnimationInitBoard();

    // A replayed level is laid out without stars or blocks.
    if (GameCore::Instance()->IsReplayLevel())
        return true;
    SetupStandAloneWord();
    const UserProfile& profile = *UserProfile::Instance();
    // Blocks appear only when the player is at the highest level reached, not on an earlier one.
    if (profile.CurrentLevel() >= profile.HighestLevel() && Port<WeeklyEventPort>().IsAvailableForBlockGameplay())
        SetupBlock();
    return true;
}

Rect ResultDisplay::AreaFor(const BoardGrid& crossword) const
{
    const Vec2 topLeft = parts.topLeftGO->Position();
    Vec2 bottomRight = parts.bottomRightGO->Position();
    // y points upwards, so the larger value is the higher foot. With a screen foot of 1.0, a
    // crossword of 3 rows gets 2.3 and one of 4 rows keeps 1.0.
    if (crossword.Rows <= WorldLayout::LowBoardRows)
        bottomRight.y = std::max(bottomRight.y, WorldLayout::LowBoardFoot);
    return {{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}};
}

bool ResultDisplay::Refuse(const std::string& reason)
{
    Log::Error("The level cannot be laid out: " + reason);
    ClearWordDisplay();
    return false;
}

void ResultDisplay::ClearWordDisplay()
{
    // Replacing the object ends the old lifetime, and with it the callbacks tied to it.
    levelLife = std::make_unique<Lifetime>();
    StopAllRoutines();
    SendBeesAway();
    ParkButterflies();
    parts.flyingLetters->Clear();
    parts.firecracker->Clear();
    parts.EffectBoosterHint->Hide();
    // The tiles go last, after the routines and effects that work on them have been stopped.
    ClearTiles();
}

void ResultDisplay::ShowAnimationInitBoard()
{
    StartRoutine(AnimationBoardInit());
}

void ResultDisplay::ShowAnimationFadeOut()
{
    StartRoutine(AnimationBoardClear());
}

Routine ResultDisplay::AnimationBoardInit()
{
    const float pause = WordCount() > 5 ? 0.00001f : 0.01f;
    // Goes from the last cell to the first. The tiles are looked up anew after each wait, which
    // relies on ClearWordDisplay stopping routines before it clears tiles.
    for (int index = GetTotalCell() - 1; index >= 0; --index) {
        co_await WaitSeconds{pause};
        AllTiles()[index]->AnimationInitBox();
    }
}

Routine ResultDisplay::AnimationBoardClear()
{
    for (int index = GetTotalCell() - 1; index >= 0; --index) {
        co_await WaitSeconds{0.01f};
        BoxComponent& tile = *AllTiles()[index];
        // The tiles only drop and fade here. They are not cleared until ClearWordDisplay runs.
        Tweens::MoveY(tile.Object(), -30, 1).SetEase(Ease::InQuad).SetId(tile);
        tile.AnimationFadeOutBox();
    }
}

} // namespace quorvel
