#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Record.h"
#include "engine/graphics/Sprite.h"
#include "game/ports/Port.h"

#include <vector>

namespace quorvel {

class SceneObject;

enum class MoleType { Normal, Gold };

struct MoleData {
    bool IsActive = false;
    int IndexWord = 0;
    int IndexChar = 0;
    MoleType Type = MoleType::Normal;
    int NumberCountDown = 0;
};
QUORVEL_RECORD(MoleData, IsActive, IndexWord, IndexChar, Type, NumberCountDown)

/// What the board needs to know of the running event's type.
struct MoleRules {
    int NumberMolePerLevel = 0;
    int NumTokenNormal = 0;
    int NumTokenGold = 0;
    int NumCoutdownNormal = 0;
    int NumCoutdownGold = 0;
    int NumSwipeToSpawnNewMole = 0;
    int NumSwipeToSpawnNewMoleGold = 0;
};

/// The weekly event, in its two kinds: blocks that cover tiles, and moles that pop up on them.
struct WeeklyEventPort {
    virtual ~WeeklyEventPort() = default;

    /// Whether a block or a mole event starts on the calendar day of `date`, for the notification plan.
    virtual bool CanPushNotif(DateTime date) const { return false; }
    virtual bool CanPushNotifMole(DateTime date) const { return false; }

    virtual bool IsAvailableForBlockGameplay() const { return false; }
    virtual void AddBlockProgress(int blockProgress) {}
    virtual Sprite GetSpriteIconIngame() const { return {}; }
    virtual void StartBlockEffect(SceneObject& tile) {}

    virtual bool IsAvailableForMoleGameplay() const { return false; }
    virtual MoleRules PlayingEventType() const { return {}; }
    virtual std::vector<MoleData> MoleDataIns() const { return {}; }
    virtual bool IsShowedMoleGold() const { return false; }
    virtual void InitMoleDataNewLevel() {}
    virtual void SetupMoleType(MoleType type) {}
    virtual void SetupMoleData(int index, const MoleData& data) {}
    virtual int GetCountdownCurrentMole(int index) const { return 0; }
    virtual void MinusMoleCountdown() {}
    virtual void CollectToken(MoleType type) {}
    virtual void ResetNumberTokenCollectedInLevel() {}
    virtual void TrackEventV2ItemAndReset() {}

    // The moles on the board. Each slot has a mole and a token; positions are in the world.
    virtual void CreateMoles(SceneObject& parent, int slots) {}
    virtual void DropMoles() {}
    virtual void SetMoleActive(int slot, bool isActive) {}
    virtual void SetPositionMole(int slot, Vec2 position, float scale, const MoleData& data, float delay, bool isHit) {}
    /// Every mole shows the board's GetTimeSwipeLeft anew.
    virtual void SetupTimeSwipeCountdown() {}
    /// Lifts every mole over the bullseye's veil, or puts it back.
    virtual void SetupLayer(bool isUseBulleyes) {}
    virtual void ShowMoleToken(int slot, Vec2 position, float scale, MoleType type) {}
};

} // namespace quorvel
