#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Component.h"
#include "game/ports/WeeklyEventPort.h"
#include "utils/pools/PoolObject.h"
#include "utils/singletons/Singleton.h"

#include <array>
#include <optional>
#include <vector>

namespace quorvel {

class Animator;
class Clip;
class Image;
class SceneObject;
class TextLabel;
class WEManager;

/// The pictures of the current weekly-event type by role, with the event's own art where the type brings none and the
/// board needs one.
/// The event type's own picture, or the built-in art while the type has none.
Sprite Themed(Sprite themed, Sprite builtIn);

class ThemeManager {
public:
    static Sprite GetSpriteStageBig(int milestone);
    static Sprite GetSpriteStageSmall(int milestone);
    static Sprite GetSpriteBigStage4();
    static Sprite GetSpriteIconButton();
    static Sprite GetSpriteIconSmall();
    static Sprite GetSpriteIconIngame();
    static Sprite GetSpriteTutorialStep1();
    static Sprite GetSpriteTutorialStep2();
    static Sprite GetThemeBackground();
    static Sprite GetTopDecor();
    /// Body, hat, head, hand 1, hand 2.
    static std::vector<Sprite> GetSpriteNormalMole();
    /// The same and the broom.
    static std::vector<Sprite> GetSpriteGoldMole();
    static Sprite GetSpriteMainScreenIcon();
    static Sprite GetSpriteWheelInner();
    static Sprite GetSpriteWheelCircle();
    static Sprite GetSpriteWheelDecor();
    static Sprite GetSpriteWheelMole();
    static Sprite GetSpriteWheelLowerBody();
    static Sprite GetSpriteEventCompleted();
    static Sprite GetSpriteTutWam1();
    static Sprite GetSpriteTutWam2();
    static Sprite GetSpriteTutWam3();
};

/// The block that flies up from each revealed block cell. Its picture is the block event's in-game icon, taken at the
/// first block of the run.
class BlockEffect : public Singleton<BlockEffect> {
public:
    void Init();
    /// `target` is the revealed cell.
    void StartBlockEffect(const SceneObject& target);

    std::optional<PoolObject> poolBlock;
    /// The hidden object that every flying block is copied from, and its picture.
    Ref<SceneObject> TemplateBlockObj;
    Ref<Image> ImgBlock;
    bool isInited = false;

private:
    void OnRegistered() override;
};

/// One mole figure on the board: six parts (body, hat, head, two hands, broom) and the count of swipes until it moves.
class Mole : public Component {
public:
    static Mole& Build(SceneObject& parent);

    Ref<SceneObject> canvasNumberTrans;
    Ref<SceneObject> transformMole;
    Ref<SceneObject> transformMoleParent;
    std::array<Ref<Image>, 6> spriteRenderer;
    Ref<TextLabel> TxtCountDown;
    /// "Mole_show" raises the body out of its hole, "Mole_hide" lowers it back.
    Ref<Animator> anim;
    Ref<SceneObject> effectGo;
    /// Keeps the figure within its cell, except over the bullseye's veil.
    Ref<Clip> boardMask;
    Vec2 position;
    float scale = 1;
    MoleData data;

    /// The first placement after the board's IsDelayGenerateMole was cleared comes after a tenth of a second, whatever
    /// `delay` says; a hit hides the figure at once.
    void SetPositionMole(Vec2 position, float scale, const MoleData& data, float delay, bool isHit);
    void SetPos();
    void SetupMole(MoleType type);
    void SetupNumCountDown(int num, bool forceActive);
    void SetupTimeSwipeCountdown();
    void SetupLayer(bool isUseBulleyes);
    void ShowEffect();
    void HideEffect();

private:
    void Show();
    void Hide();
    Tween waiting;
};

/// The floating "+n" over a collected mole, or over a word that earned a tournament item.
class Token : public Component {
public:
    /// A tournament's wreath token shows the tournament's item beside its number, and stands over the flying letters.
    static Token& Build(SceneObject& parent, bool isTournamentWreath = false);

    bool isTournamentWreath = false;
    Ref<Image> itemSpriteRenderer;
    Ref<SceneObject> transformToken;
    Ref<TextLabel> TxtNumberToken;

    void CollectToken(Vec2 position, float scale, MoleType type);
    void CollectToken(Vec2 position, float scale, int amount, float delayTime);
    /// Its number is on its way up.
    bool IsCollecting() const;

private:
    Tween motion;
};

/// What the weekly event puts on the board: the flying blocks, and the moles with their tokens.
class BoardPieces {
public:
    explicit BoardPieces(WEManager& manager) : manager(manager) {}

    void StartBlockEffect(SceneObject& tile);
    void CreateMoles(SceneObject& parent, int slots);
    void DropMoles();
    void SetMoleActive(int slot, bool isActive);
    void SetPositionMole(int slot, Vec2 position, float scale, const MoleData& data, float delay, bool isHit);
    void SetupTimeSwipeCountdown();
    void SetupLayer(bool isUseBulleyes);
    void ShowMoleToken(int slot, Vec2 position, float scale, MoleType type);

    int MoleCount() const { return int(moles.size()); }

private:
    WEManager& manager;
    std::vector<Ref<Mole>> moles;
    std::vector<Ref<Token>> tokens;
};

} // namespace quorvel
