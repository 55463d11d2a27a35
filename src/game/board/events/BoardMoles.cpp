/*
 * Counts swipes, moves the weekly event's moles to hidden letters, and collects a token once a
 * mole's letter is shown. GenerateNewMole starts a delayed routine, which counts the swipe and,
 * when a move is due, picks the type and then the cells. The records belong to the event:
 * MoveMoles changes a copy and hands each record back. Kept here are the swipe count, the number
 * of moles and the last cells. On a replay no moles are created, moved or collected.
 */
#include "game/board/events/BoardMoles.h"

#include "engine/core/Log.h"
#include "game/board/ResultDisplay.h"
#include "game/board/events/MoleCells.h"
#include "game/play/GameCore.h"
#include "utils/logging/LogStrings.h"

namespace quorvel {
namespace {

WeeklyEventPort& WeeklyEvent()
{
    return Port<WeeklyEventPort>();
}

bool IsReplay()
{
    return GameCore::Instance()->IsReplayLevel();
}

void Note(std::string_view line)
{
    Log::Info(LogStrings::Mole(line));
}

MoleCandidates CandidatesOn(const BoardTiles& board)
{
    MoleCandidates candidates;
    // Only hidden letters can take a mole. They are gathered from the last word to the first, with
    // the starred ones apart.
    for (int w = board.WordCount() - 1; w >= 0; --w) {
        for (int c = 0; const auto& tile : board.TilesOf(w)) {
            if (!tile->CharacterIsShown())
                (tile->IsStarred() ? candidates.starred : candidates.plain).push_back({w, c});
            ++c;
        }
    }
    return candidates;
}

} // namespace

void BoardMoles::InitMole()
{
    Note("InitMole() check..");
    // `isInitMole` stays false here, which also keeps later calls from collecting.
    if (IsReplay())
        return Note("InitMole(), IsReplayLevel(), return.");
    moleCount = WeeklyEvent().PlayingEventType().NumberMolePerLevel;
    WeeklyEvent().CreateMoles(*board.Parts().ParentTrans, moleCount);
    isInitMole = true;
    Note("InitMole(), isInitMole = true");
}

void BoardMoles::GenerateNewMole(bool isNewLevel, float delay, bool isHit)
{
    Note("GenerateNewMole...");
    if (IsReplay() || WeeklyEvent().MoleDataIns().empty())
        return Note("GenerateNewMole, return.");
    delayGenerateNewMole_Coroutine = board.StartRoutine(DelayGenerateNewMole(isNewLevel, delay, isHit));
}

Routine BoardMoles::DelayGenerateNewMole(bool isNewLevel, float delay, bool isHit)
{
    Note("DelayGenerateNewMole");
    co_await WaitSeconds{delay};

    const int swipesPerMove = WeeklyEvent().PlayingEventType().NumSwipeToSpawnNewMole;
    // Raising the count to the limit makes the test below fail, so the moles move at once.
    if (isNewLevel || isHit)
        TimeSwipe = swipesPerMove;
    // The old count is compared, then raised. With a limit of 3, counts 1 and 2 leave the moles in
    // place and the third swipe moves them.
    const bool areStaying = TimeSwipe++ < swipesPerMove;
    if (isInitMole)
        WeeklyEvent().SetupTimeSwipeCountdown();
    if (areStaying)
        co_return;

    // Restarted before ChooseMoleType, which may set another count for a gold mole.
    TimeSwipe = 1;
    if (!isInitMole)
        InitMole();
    if (isNewLevel) {
        WeeklyEvent().InitMoleDataNewLevel();
        WeeklyEvent().ResetNumberTokenCollectedInLevel();
        // These cells belong to the previous level's board.
        lastBoxChoosed.clear();
    }
    ChooseMoleType();
    MoveMoles(delay, isHit);
}

void BoardMoles::ChooseMoleType()
{
    WeeklyEventPort& event = WeeklyEvent();
    // The first mole's countdown decides for all: from 2 up, the type stays and only the countdown
    // drops.
    if (event.GetCountdownCurrentMole(0) >= 2)
        return event.MinusMoleCountdown();
    const bool isGold = !event.IsShowedMoleGold() &&
                        IsGoldMoleDue(GameCore::Instance()->GetNumberWordFoundClassic(), board.WordCount());
    if (isGold) {
        const MoleRules rules = event.PlayingEventType();
        // Starts the count further on, so that a gold mole moves sooner. With 5 swipes normally
        // and 3 for gold the count starts at 3, and the third swipe moves it.
        TimeSwipe = 1 + rules.NumSwipeToSpawnNewMole - rules.NumSwipeToSpawnNewMoleGold;
    }
    event.SetupMoleType(isGold ? MoleType::Gold : MoleType::Normal);
}

void BoardMoles::MoveMoles(float delay, bool isHit)
{
    std::vector<MoleData> records = WeeklyEvent().MoleDataIns();
    // Neither the moles created nor the records may be overrun.
    const int slots = std::min(moleCount, static_cast<int>(records.size()));
    lastBoxChoosed = ChooseMoleCells(CandidatesOn(board), lastBoxChoosed, slots);
    for (int slot = 0; slot < slots; ++slot) {
        MoleData& record = records[slot];
        // There may be fewer cells than moles. The moles left over are hidden, and their records
        // keep the old indices.
        record.IsActive = slot < std::ssize(lastBoxChoosed);
        if (record.IsActive) {
            record.IndexWord = lastBoxChoosed[slot].WordIndex;
            record.IndexChar = lastBoxChoosed[slot].CharIndex;
        }
        WeeklyEvent().SetupMoleData(slot, record);
        ShowMole(slot, record, delay, isHit);
    }
}

bool BoardMoles::ShowMole(int index, const MoleData& record, float delay, bool isHit)
{
    const auto tile = record.IsActive ? board.GetBoxComponent(record.IndexWord, record.IndexChar) : nullptr;
    // Covers both outcomes, so a mole without a usable cell does not stay visible at its old
    // place.
    WeeklyEvent().SetMoleActive(index, bool(tile));
    if (tile)
        WeeklyEvent().SetPositionMole(index, tile->Object().Position(), tile->ScaleItem, record, delay, isHit);
    return bool(tile);
}

void BoardMoles::LoadMoleSave(float delay)
{
    Note("LoadMoleSave()...");
    if (!isInitMole)
        InitMole();
    if (GameCore::Instance()->IsFinishedLastedLv)
        return SetAllActive(false);

    std::vector<MoleData> records = WeeklyEvent().MoleDataIns();
    // Padded so that each mole has a record to read, even when fewer were saved.
    records.resize(std::max(moleCount, 0));
    bool isComplete = true;
    // `&=` does not stop at the first failure, so the remaining moles are still shown or hidden.
    for (int slot = 0; slot < moleCount; ++slot)
        isComplete &= ShowMole(slot, records[slot], delay, false);
    // Treated as a new level, so the event's mole data is set up afresh before the moles move.
    if (!isComplete)
        GenerateNewMole(true, 1, false);
}

bool BoardMoles::CheckCollectMoleToken()
{
    std::vector<MoleData> records = WeeklyEvent().MoleDataIns();
    // Cuts the list at the first inactive record. MoveMoles fills the slots from the front, so the
    // active ones it sets come first.
    records.erase(std::ranges::find_if_not(records, &MoleData::IsActive), records.end());
    return CollectUncovered(records);
}

void BoardMoles::CheckUseBoosterMole()
{
    // Counts as a hit, so the moles move without waiting for the swipe limit.
    if (CollectUncovered(WeeklyEvent().MoleDataIns()))
        GenerateNewMole(false, 0, true);
}

bool BoardMoles::CollectUncovered(const std::vector<MoleData>& records)
{
    if (!isInitMole || IsReplay())
        return false;
    bool isHit = false;
    // Goes through all the records, as one word or booster can uncover several moles.
    for (int slot = 0; slot < std::ssize(records); ++slot) {
        const MoleData& record = records[slot];
        if (record.IsActive && board.IsCharacterIsShow(record.IndexWord, record.IndexChar)) {
            CollectToken(slot, record);
            isHit = true;
        }
    }
    return isHit;
}

void BoardMoles::CollectToken(int index, const MoleData& moleData)
{
    WeeklyEvent().CollectToken(moleData.Type);
    // The token is already counted; only its picture needs a tile and a created mole.
    if (const auto tile = board.GetBoxComponent(moleData.IndexWord, moleData.IndexChar); tile && index < moleCount)
        WeeklyEvent().ShowMoleToken(index, tile->Object().Position(), tile->ScaleItem, moleData.Type);
}

int BoardMoles::GetTimeSwipeLeft() const
{
    // With a limit of 3, a fresh count of 1 gives 3 swipes left, and a count of 3 gives 1.
    return WeeklyEvent().PlayingEventType().NumSwipeToSpawnNewMole - TimeSwipe + 1;
}

void BoardMoles::ActiveMole(bool isActive)
{
    Note(isActive ? "ActiveMole(): True" : "ActiveMole(): False");
    // A move still waiting out its delay would otherwise bring the moles back after they are
    // hidden.
    if (isInitMole && !isActive)
        delayGenerateNewMole_Coroutine.Stop();
    SetAllActive(isActive);
}

void BoardMoles::SetAllActive(bool isActive) const
{
    for (int slot = 0; slot < moleCount; ++slot)
        WeeklyEvent().SetMoleActive(slot, isActive);
}

void BoardMoles::SetLayerMoleBulleyes(bool isUseBulleyes)
{
    Note("SetLayerMoleBulleyes()...");
    if (isInitMole)
        WeeklyEvent().SetupLayer(isUseBulleyes);
}

void BoardMoles::CheckMoleEventEnded()
{
    if (!isInitMole || GameCore::Instance()->IsMoleMode())
        return;
    // Has to come before the two resets: hiding loops over `moleCount`, and the waiting move is
    // stopped only while `isInitMole` is true.
    ActiveMole(false);
    WeeklyEvent().DropMoles();
    moleCount = 0;
    isInitMole = false;
}

} // namespace quorvel
