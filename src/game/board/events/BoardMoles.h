#pragma once

#include "engine/motion/Routine.h"
#include "game/board/BoardGrid.h"
#include "game/ports/WeeklyEventPort.h"

namespace quorvel {

class ResultDisplay;

/// Where the weekly event's moles stand, and when they move. Their records and their looks are the event's.
class BoardMoles {
public:
    void InitMole();
    /// Counts a swipe, after `delay` seconds. The moles move at a new level, after a hit and every few swipes.
    void GenerateNewMole(bool isNewLevel, float delay, bool isHit);
    /// Puts the saved moles back, or new ones if any record is unusable.
    void LoadMoleSave(float delay);

    /// After a swiped word: whether it uncovered a mole.
    bool CheckCollectMoleToken();
    void CheckUseBoosterMole();
    void CollectToken(int index, const MoleData& moleData);

    int GetTimeSwipeLeft() const;
    const std::vector<LetterInfo>& LastBoxChoosed() const { return lastBoxChoosed; }

    void ActiveMole(bool isActive);
    void SetLayerMoleBulleyes(bool isUseBulleyes);
    void CheckMoleEventEnded();

protected:
    explicit BoardMoles(ResultDisplay& board) : board(board) {}

private:
    Routine DelayGenerateNewMole(bool isNewLevel, float delay, bool isHit);
    void ChooseMoleType();
    void MoveMoles(float delay, bool isHit);
    /// False when the record is inactive or its cell is off the board; the mole is then hidden.
    bool ShowMole(int index, const MoleData& record, float delay, bool isHit);
    bool CollectUncovered(const std::vector<MoleData>& records);
    void SetAllActive(bool isActive) const;

    ResultDisplay& board;
    std::vector<LetterInfo> lastBoxChoosed;
    int TimeSwipe = 1;
    int moleCount = 0;
    bool isInitMole = false;
    RoutineHandle delayGenerateNewMole_Coroutine;
};

} // namespace quorvel
