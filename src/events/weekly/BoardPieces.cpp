/*
 * Supplies the weekly events' pictures and runs the pieces they add to the board: the flying
 * block, the moles and the rising token numbers. ThemeManager reads sprites from WEManager and,
 * for what stands on the board, falls back to built-in art. BoardPieces keeps one mole and one
 * token per slot and passes the board's calls on to them. A mole stores its next place at once but
 * moves there after timed waits, so a newer placement has to cancel the older one. Drawing order
 * is set explicitly for the normal board and for the bullseye.
 */
#include "events/weekly/BoardPieces.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/motion/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "events/tournament/TournamentManager.h"
#include "events/weekly/WEManager.h"
#include "game/GameSettings.h"
#include "game/board/BoardGrid.h"
#include "game/board/ResultDisplay.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "theme/Order.h"
#include "theme/Palette.h"
#include "theme/Sprites.h"

namespace quorvel {
namespace {

Ref<WEManager> Manager()
{
    return WEManager::Instance();
}

Sprite Block(BlockAsset asset)
{
    // An empty Sprite stands for a missing manager; Themed turns it into the built-in art where
    // there is some.
    const Ref<WEManager> manager = Manager();
    return manager ? manager->GetSprite(asset) : Sprite{};
}

Sprite OfMole(MoleAsset asset)
{
    const Ref<WEManager> manager = Manager();
    return manager ? manager->GetSprite(asset) : Sprite{};
}

bool IsMoleMode()
{
    const Ref<WEManager> manager = Manager();
    return manager && manager->IsEventMole();
}

BlockAsset Stage(BlockAsset first, int milestone)
{
    // Relies on the four stages following one another in the enumeration. Milestones outside 0 to
    // 3 take the nearest stage: 7 gives the fourth, -1 the first.
    return static_cast<BlockAsset>(static_cast<int>(first) + std::clamp(milestone, 0, 3));
}

/// The figure's parts are drawn at this size, then the whole figure is shrunk to stand within its cell.
constexpr float MoleSize = 1.7f;
// A part of 1.7 is drawn at 1.7 × 0.56 = 0.952 units before the mole's own scale.
constexpr float FigureScale = 0.56f;
/// How far the figure sinks to be out of sight below its cell's edge.
constexpr float Sunk = -BoardGrid::TileSize;
/// The countdown is laid out in these units, so that at the scale SetPos gives it the number keeps one size.
constexpr float CountdownUnit = 0.007f;
/// A mole's tint by kind, on the white parts of its own art.
constexpr Color NormalFur = Color::FromRgb(0x9A6A4A);
constexpr Color GoldFur = Color::FromRgb(0xF2B632);
/// Where the parts lie in the figure's frame: body, hat, head, hand 1, hand 2, broom.
constexpr std::array<Vec2, 6> PartOffsets{Vec2{0, -0.2f},     Vec2{0, 0.62f},    Vec2{0, 0.28f},
                                          Vec2{-0.5f, -0.2f}, Vec2{0.5f, -0.2f}, Vec2{0.1f, -0.1f}};

} // namespace

// The theme.

Sprite Themed(Sprite themed, Sprite builtIn)
{
    // A Sprite without a picture tests as false.
    return themed ? themed : builtIn;
}

Sprite ThemeManager::GetSpriteStageBig(int milestone)
{
    return Block(Stage(BlockAsset::big_stage1, milestone));
}
Sprite ThemeManager::GetSpriteStageSmall(int milestone)
{
    return Block(Stage(BlockAsset::small_stage1, milestone));
}
Sprite ThemeManager::GetSpriteBigStage4()
{
    return Block(BlockAsset::big_stage4);
}
Sprite ThemeManager::GetSpriteIconButton()
{
    return Block(BlockAsset::icon_button);
}
Sprite ThemeManager::GetSpriteIconSmall()
{
    return Block(BlockAsset::icon_small);
}
Sprite ThemeManager::GetSpriteIconIngame()
{
    return Themed(Block(BlockAsset::icon_ingame), theme::Weekly::Block());
}
Sprite ThemeManager::GetSpriteTutorialStep1()
{
    return Block(BlockAsset::tutorial1);
}
Sprite ThemeManager::GetSpriteTutorialStep2()
{
    return Block(BlockAsset::tutorial2);
}
Sprite ThemeManager::GetThemeBackground()
{
    // The choice by aspect ratio comes as a BlockAsset and is cast by number for the moles, so the
    // backgrounds must have the same numbers in both enumerations.
    const BlockAsset background = WEManager::BackgroundFor(Camera::Aspect());
    return IsMoleMode() ? OfMole(static_cast<MoleAsset>(static_cast<int>(background))) : Block(background);
}
Sprite ThemeManager::GetTopDecor()
{
    return IsMoleMode() ? OfMole(MoleAsset::top_decor) : Block(BlockAsset::top_decor);
}
std::vector<Sprite> ThemeManager::GetSpriteNormalMole()
{
    using enum MoleAsset;
    // The order is that of the mole's renderers: body, hat, head, hand 1, hand 2. The fallback
    // works part by part, and both hands share one built-in picture.
    return {Themed(OfMole(mole_normal_body), theme::Weekly::MoleBody()),
            Themed(OfMole(mole_normal_hat), theme::Weekly::MoleHat()),
            Themed(OfMole(mole_normal_head), theme::Weekly::MoleHead()),
            Themed(OfMole(mole_normal_hand_1), theme::Weekly::MoleHand()),
            Themed(OfMole(mole_normal_hand_2), theme::Weekly::MoleHand())};
}
std::vector<Sprite> ThemeManager::GetSpriteGoldMole()
{
    using enum MoleAsset;
    // The same order as the normal mole's, with the broom as a sixth part.
    return {Themed(OfMole(mole_gold_body), theme::Weekly::MoleBody()),
            Themed(OfMole(mole_gold_hat), theme::Weekly::MoleHat()),
            Themed(OfMole(mole_gold_head), theme::Weekly::MoleHead()),
            Themed(OfMole(mole_gold_hand_1), theme::Weekly::MoleHand()),
            Themed(OfMole(mole_gold_hand_2), theme::Weekly::MoleHand()),
            Themed(OfMole(mole_gold_broom), theme::Weekly::MoleBroom())};
}
Sprite ThemeManager::GetSpriteMainScreenIcon()
{
    return OfMole(MoleAsset::mainscreen_icon);
}
Sprite ThemeManager::GetSpriteWheelInner()
{
    return OfMole(MoleAsset::wheel_inner);
}
Sprite ThemeManager::GetSpriteWheelCircle()
{
    return OfMole(MoleAsset::wheel_circle);
}
Sprite ThemeManager::GetSpriteWheelDecor()
{
    return OfMole(MoleAsset::wheel_circle_decor);
}
Sprite ThemeManager::GetSpriteWheelMole()
{
    return OfMole(MoleAsset::wheel_mole);
}
Sprite ThemeManager::GetSpriteWheelLowerBody()
{
    return OfMole(MoleAsset::wheel_lower_body);
}
Sprite ThemeManager::GetSpriteEventCompleted()
{
    return OfMole(MoleAsset::event_completed);
}
Sprite ThemeManager::GetSpriteTutWam1()
{
    return OfMole(MoleAsset::tutorial_wam_1);
}
Sprite ThemeManager::GetSpriteTutWam2()
{
    return OfMole(MoleAsset::tutorial_wam_2);
}
Sprite ThemeManager::GetSpriteTutWam3()
{
    return OfMole(MoleAsset::tutorial_wam_3);
}

// The flying block.

void BlockEffect::OnRegistered()
{
    SceneObject& model = Object().AddChild("TemplateBlock");
    // The template stays inactive; it just holds the size, picture and sorting order that the
    // copies take.
    model.SetSizeDelta({1.1f, 1.1f}).SetActive(false);
    ImgBlock = model.Add<Image>();
    ImgBlock->Type = ImageType::Contain;
    ImgBlock->SortingOrder = theme::Order::BoosterEffect;
    TemplateBlockObj = model;
}

void BlockEffect::Init()
{
    ImgBlock->Picture = ThemeManager::GetSpriteIconIngame();
    // Each copy is the template as it stands now, its picture included.
    poolBlock.emplace([this](SceneObject& copy) {
        copy.SetSizeDelta(TemplateBlockObj->SizeDelta());
        Image& image = copy.Add<Image>(ImgBlock->Picture);
        image.Type = ImgBlock->Type;
        image.SortingOrder = ImgBlock->SortingOrder;
    });
    isInited = true;
}

void BlockEffect::StartBlockEffect(const SceneObject& target)
{
    // The pool is made at the first block, when the picture is read from the theme, and not at
    // registration.
    if (!isInited)
        Init();
    const Ref<SceneObject> flying = poolBlock->CreateObject(target.Position(), {1, 1}, Object());
    if (!flying)
        return;
    // The effect's own object stands unscaled at the top of the scene, so the cell's scale is taken as drawn.
    flying->SetLocalScale(target.WorldScale() * 1.25f).SetPosition(target.Position());
    // A pooled object may still carry the tween of its last flight, whose end would hide it
    // halfway through this one.
    Tweens::Kill(*flying);
    // Rises 1 unit in 1 second and is then switched off. The object may be destroyed on the way,
    // hence the test.
    Tweens::Move(*flying, target.Position() + Vec2{0, 1}, 1).OnComplete([flying] {
        if (flying)
            flying->SetActive(false);
    });
}

// A mole.

Mole& Mole::Build(SceneObject& parent)
{
    // The root carries place and scale, and the figure inside the hole carries the up and down
    // movement, so the animation does not disturb the placing. The countdown and the puff hang on
    // the root, outside the hole, and are not clipped.
    SceneObject& root = parent.AddChild("Mole");
    Mole& mole = root.Add<Mole>();
    mole.transformMoleParent = root;
    // The cell is the figure's hole: what sinks below its edge is out of sight.
    SceneObject& hole = root.AddChild("Hole");
    hole.SetSizeDelta({BoardGrid::TileSize, BoardGrid::TileSize});
    mole.boardMask = hole.Add<Clip>();
    SceneObject& body = hole.AddChild("Figure");
    body.SetLocalScale(FigureScale);
    mole.transformMole = body;
    // The index is shared: names, PartOffsets, spriteRenderer and the theme's sprite lists must
    // keep one order.
    const char* names[] = {"Body", "Hat", "Head", "Hand1", "Hand2", "Broom"};
    for (int part = 0; part < 6; ++part) {
        Image& image = body.AddChild<Image>(names[part]);
        image.Object().SetSizeDelta({MoleSize, MoleSize}).SetLocalPosition(PartOffsets[part]);
        image.Type = ImageType::Contain;
        mole.spriteRenderer[part] = image;
    }
    // Laid out in countdown units: SetPos undoes the cell's scale on it.
    constexpr float disc = 0.62f / CountdownUnit;
    // 0.62 / 0.007 is about 88.6 layout units, which at a scale of 0.007 draw as 0.62 again.
    SceneObject& number = root.AddChild("Countdown");
    number.SetLocalPosition({0.5f, 0.5f}).SetSizeDelta({disc, disc}).SetLocalScale(CountdownUnit);
    number.AddChild<Image>("Disc", theme::Art::Coin(), theme::Night).Object().SetSizeDelta({disc, disc});
    mole.TxtCountDown = number.AddChild<TextLabel>(
        "Number", "", TextStyle{.size = 0.4f / CountdownUnit, .color = theme::White, .wrap = false});
    mole.TxtCountDown->Object().SetSizeDelta({disc, disc});
    mole.canvasNumberTrans = number;
    number.SetActive(false);
    mole.effectGo = root.AddChild<Image>("Appear", theme::Art::Cloud(), theme::White.WithAlpha(0.8f)).Object();
    mole.effectGo->SetSizeDelta({BoardGrid::TileSize, BoardGrid::TileSize * 0.5f})
        .SetLocalPosition({0, -0.45f})
        .SetActive(false);
    // The figure rises out of its hole with a puff, and sinks back into it.
    mole.anim = root.Add<Animator>();
    // Showing first puts the figure at the bottom, so it rises from there wherever it was before.
    // Hiding has no such step and sinks from where the figure stands.
    mole.anim->Define("Mole_show", {.build =
                                        [&mole](const Sequence& timeline) {
                                            mole.transformMole->SetLocalPosition({0, Sunk});
                                            timeline.Append(Tweens::MoveLocal(*mole.transformMole, {0, 0}, 0.3f));
                                        },
                                    .onStart = [&mole] { mole.ShowEffect(); }});
    mole.anim->Define("Mole_hide", {.build =
                                        [&mole](const Sequence& timeline) {
                                            timeline.Append(Tweens::MoveLocal(*mole.transformMole, {0, Sunk}, 0.25f));
                                        },
                                    .onEnd = [&mole] { mole.HideEffect(); }});
    // Comes last because it goes through the parts, the number and the clip made above.
    mole.SetupLayer(false);
    return mole;
}

void Mole::SetPositionMole(Vec2 newPosition, float newScale, const MoleData& newData, float delay, bool isHit)
{
    // The board raises its flag when it starts a level, so only the first placement of a resumed level comes early.
    if (const Ref<GameCore> core = GameCore::Instance(); core && !core->IsDelayGenerateMole) {
        // Set at the first placement that finds it unset, so the later ones keep the delay they
        // were given.
        core->IsDelayGenerateMole = true;
        delay = 0.1f;
    }
    // Stored at once and read by SetPos after the wait, so what appears is the latest request.
    // Killing the old wait keeps an earlier placement from showing the mole a second time.
    position = newPosition;
    scale = newScale;
    data = newData;
    waiting.Kill();
    // An inactive mole has nothing to sink, so it is placed without a wait.
    if (!Object().IsActive()) {
        transformMole->SetActive(true);
        SetPos();
        Show();
        return;
    }
    if (isHit) {
        // A hit mole vanishes at once instead of sinking in view, and comes up in its new cell 0.6
        // seconds later.
        transformMole->SetActive(false);
        Hide();
        waiting = Tweens::After(*this, 0.6f, [this] {
            SetPos();
            Show();
        });
    } else if (delay != 0) {
        // The figure is put below its hole for the wait. The delay's size does not matter here,
        // just that it is not 0: the wait is 0.1 seconds either way.
        transformMole->SetLocalPosition({0, -2});
        transformMole->SetActive(true);
        waiting = Tweens::After(*this, 0.1f, [this] {
            SetPos();
            Show();
        });
    } else {
        // An unhit mole stays for 0.3 seconds, sinks within 0.25, and moves 0.6 after the sinking
        // began, about 0.9 in all. The move must not come sooner than the sinking ends, or the
        // figure would jump while still in sight.
        waiting = Tweens::After(*this, 0.3f, [this] {
            Hide();
            // The second wait goes into the same handle, so a new placement can cancel this stage
            // too.
            waiting = Tweens::After(*this, 0.6f, [this] {
                SetPos();
                Show();
            });
        });
    }
}

void Mole::SetPos()
{
    transformMoleParent->SetPosition(position + Vec2{0, -0.12f});
    transformMoleParent->SetLocalScale(scale);
    // Hidden first; SetupTimeSwipeCountdown brings it back if there is time left to show.
    canvasNumberTrans->SetActive(false);
    // Cancels the root's scale: at 0.5 the number gets 0.014, and 0.014 × 0.5 is 0.007 again. A
    // scale of 0 is kept out of the division.
    canvasNumberTrans->SetLocalScale(scale != 0 ? CountdownUnit / scale : CountdownUnit);
    SetupTimeSwipeCountdown();
    SetupMole(data.Type);
}

void Mole::SetupMole(MoleType type)
{
    const bool isGold = type == MoleType::Gold;
    // Any other type leaves the figure as it is.
    if (type != MoleType::Gold && type != MoleType::Normal)
        return;
    const std::vector<Sprite> sprites =
        isGold ? ThemeManager::GetSpriteGoldMole() : ThemeManager::GetSpriteNormalMole();
    // The normal list has five sprites and does not reach the sixth renderer, so the broom has to
    // be switched off here.
    spriteRenderer[5]->Object().SetActive(isGold);
    // The type's own parts come in their colours; the built-in ones are white, tinted by kind.
    const bool isThemed = bool(OfMole(MoleAsset::mole_normal_body));
    // Bounded by both sizes, since the two kinds bring lists of different length.
    for (std::size_t part = 0; part < sprites.size() && part < spriteRenderer.size(); ++part) {
        spriteRenderer[part]->Picture = sprites[part];
        // The hat and the broom keep their own colours.
        const bool keepsColour = isThemed || part == 1 || part == 5;
        spriteRenderer[part]->Tint = keepsColour ? theme::White : (isGold ? GoldFur : NormalFur);
    }
}

void Mole::SetupNumCountDown(int num, bool forceActive)
{
    TxtCountDown->SetText(std::to_string(num));
    // 3 shows, and 0 hides the number unless the caller forces it.
    canvasNumberTrans->SetActive(num > 0 || forceActive);
}

void Mole::SetupTimeSwipeCountdown()
{
    const Ref<ResultDisplay> board = ResultDisplay::Instance();
    // Without a board the count is 0, which hides the number.
    SetupNumCountDown(board ? board->GetTimeSwipeLeft() : 0, false);
}

void Mole::SetupLayer(bool isUseBulleyes)
{
    // With six parts, the bullseye layers run from base + 1 to base + 6 and the number lies at
    // base + 11; normally the parts run from + 0 to + 5. Later parts are drawn over earlier ones,
    // and in the bullseye case the number lies over them all.
    const int count = int(spriteRenderer.size());
    for (int part = 0; part < count; ++part)
        spriteRenderer[part]->SortingOrder =
            isUseBulleyes ? GameSettings::LAYER_BOX_USE_BULLEYES + part + 1 : GameSettings::LAYER_MOLE_NORMAL + part;
    const int numberOrder = isUseBulleyes ? GameSettings::LAYER_BOX_USE_BULLEYES + count + 5
                                          : GameSettings::LAYER_MOLE_TEXT_COUNTDOWN + count;
    for (const Ref<Graphic>& graphic : canvasNumberTrans->GetAllInChildren<Graphic>())
        graphic->SortingOrder = numberOrder;
    // Over the bullseye's veil the figure stands whole; otherwise only what is in its cell shows.
    boardMask->SetEnabled(!isUseBulleyes);
}

void Mole::Show()
{
    // A hit switches the figure off, so it has to be switched on before it can rise.
    transformMole->SetActive(true);
    anim->Play("Mole_show");
}

void Mole::Hide()
{
    anim->Play("Mole_hide");
}

void Mole::ShowEffect()
{
    effectGo->SetActive(true);
    // The puff ends by itself after 0.4 seconds, or sooner if a hide animation finishes first. The
    // effect may be destroyed before then, hence the test.
    Tweens::After(*effectGo, 0.4f, [effect = effectGo] {
        if (effect)
            effect->SetActive(false);
    });
    Sound().PlaySfxMoleAppear();
}

void Mole::HideEffect()
{
    effectGo->SetActive(false);
}

// A token.

Token& Token::Build(SceneObject& parent, bool isTournamentWreath)
{
    SceneObject& root = parent.AddChild("Token");
    Token& token = root.Add<Token>();
    token.isTournamentWreath = isTournamentWreath;
    // The child moves and is switched on and off while the root stays as it is; its active state
    // is what IsCollecting reports.
    SceneObject& moving = root.AddChild("Moving");
    token.transformToken = moving;
    token.TxtNumberToken = moving.AddChild<TextLabel>(
        "Number", "",
        TextStyle{
            .size = 0.7f, .color = theme::Honey, .wrap = false, .outlineWidth = 0.08f, .outlineColor = theme::Night});
    token.TxtNumberToken->Object().SetSizeDelta({2.4f, 1});
    // Puts the number above a mole's countdown, which lies at the same base + 6 on the normal
    // board.
    token.TxtNumberToken->SortingOrder = GameSettings::LAYER_MOLE_TEXT_COUNTDOWN + 10;
    if (isTournamentWreath) {
        // Over a found word's middle: the number, then the item, above the letters that have flown into place.
        token.TxtNumberToken->Object().SetLocalPosition({-0.35f, 0});
        token.TxtNumberToken->SortingOrder = theme::Order::FlyingLetter + 1;
        token.itemSpriteRenderer = moving.AddChild<Image>("Item");
        token.itemSpriteRenderer->Object().SetSizeDelta({0.8f, 0.8f}).SetLocalPosition({0.55f, 0});
        token.itemSpriteRenderer->Type = ImageType::Contain;
        token.itemSpriteRenderer->SortingOrder = theme::Order::FlyingLetter + 1;
    }
    moving.SetActive(false);
    return token;
}

bool Token::IsCollecting() const
{
    return transformToken->IsActiveSelf();
}

void Token::CollectToken(Vec2 position, float scale, MoleType type)
{
    const Ref<WEManager> manager = Manager();
    const MoleRules rules = manager ? manager->PlayingEventType() : MoleRules{};
    // Any type but Normal counts as gold. Without a manager the amounts are those of a default
    // MoleRules.
    CollectToken(position, scale, type != MoleType::Normal ? rules.NumTokenGold : rules.NumTokenNormal, 0.3f);
}

void Token::CollectToken(Vec2 position, float scale, int amount, float delayTime)
{
    // A token still rising is taken over: its old motion must go first, or its end would hide the
    // new number early.
    motion.Kill();
    TxtNumberToken->SetText(" +" + std::to_string(amount));
    transformToken->SetPosition(position).SetLocalScale(scale);
    transformToken->SetActive(true);
    if (isTournamentWreath)
        if (const Ref<TournamentManager> tournament = TournamentManager::Instance())
            itemSpriteRenderer->Picture = tournament->GetSprite(TournamentAsset::item);
    const Vec2 to = transformToken->Position() + Vec2{0, 1};
    // The number is visible during the delay as well, so with 0.3 it shows for 1.3 seconds: it
    // stands, then rises 1 unit.
    motion = Tweens::Move(*transformToken, to, 1).SetDelay(delayTime).OnComplete([this] {
        transformToken->SetActive(false);
    });
}

// The pieces on the board.

void BoardPieces::StartBlockEffect(SceneObject& tile)
{
    if (const Ref<BlockEffect> effect = BlockEffect::Instance())
        effect->StartBlockEffect(tile);
}

void BoardPieces::CreateMoles(SceneObject& parent, int slots)
{
    // The old pieces go first, so a second call does not leave them on the board. A slot's mole
    // and token share one index.
    DropMoles();
    for (int slot = 0; slot < slots; ++slot) {
        moles.push_back(Mole::Build(parent));
        tokens.push_back(Token::Build(parent));
    }
}

void BoardPieces::DropMoles()
{
    // An entry can be empty by now, as when its object was destroyed along with its parent.
    for (const Ref<Mole>& mole : moles) {
        if (mole)
            mole->Object().Destroy();
    }
    for (const Ref<Token>& token : tokens) {
        if (token)
            token->Object().Destroy();
    }
    moles.clear();
    tokens.clear();
}

void BoardPieces::SetMoleActive(int slot, bool isActive)
{
    // A slot out of range or without a mole is ignored, so callers need not know how many were
    // made.
    if (slot >= 0 && slot < int(moles.size()) && moles[slot])
        moles[slot]->Object().SetActive(isActive);
}

void BoardPieces::SetPositionMole(int slot, Vec2 position, float scale, const MoleData& data, float delay, bool isHit)
{
    if (slot >= 0 && slot < int(moles.size()) && moles[slot])
        moles[slot]->SetPositionMole(position, scale, data, delay, isHit);
}

void BoardPieces::SetupTimeSwipeCountdown()
{
    for (const Ref<Mole>& mole : moles) {
        // Inactive moles are passed over; SetPos reads the count afresh when they are next placed.
        if (mole && mole->Object().IsActive())
            mole->SetupTimeSwipeCountdown();
    }
}

void BoardPieces::SetupLayer(bool isUseBulleyes)
{
    // Inactive moles are included, so that one shown later already lies in the right layer.
    for (const Ref<Mole>& mole : moles) {
        if (mole)
            mole->SetupLayer(isUseBulleyes);
    }
}

void BoardPieces::ShowMoleToken(int slot, Vec2 position, float scale, MoleType type)
{
    // The token is the mole's sibling and not its child, so the number keeps rising while the hit
    // mole hides and moves on.
    if (slot >= 0 && slot < int(tokens.size()) && tokens[slot])
        tokens[slot]->CollectToken(position, scale, type);
}

} // namespace quorvel
