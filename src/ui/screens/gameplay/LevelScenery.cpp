/*
 * Draws the landscape with two stacked backdrops: the lower one holds the current picture, the
 * upper one takes the outgoing picture and fades away. FollowLevel and FollowChapter choose a
 * picture and a duration and leave the swap to FadeTo. A win in classic mode prepares the
 * landscape of the following level before it is needed.
 */
#include "ui/screens/gameplay/LevelScenery.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/DecorationPort.h"
#include "theme/Landscapes.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/ThemeChange.h"

namespace quorvel {

namespace {

Sprite LandscapeOfLevel(int level)
{
    // A chapter number below 1 counts as chapter 1, so a landscape is always asked for by a valid
    // number.
    return theme::ChapterLandscape(std::max(GameCore::Instance()->GetCurrentChapter(level), 1));
}

} // namespace

kit::Piece LevelScenery::Piece(kit::Out<LevelScenery> into)
{
    const auto build = [into](SceneObject& object) {
        auto& scenery = object.Add<LevelScenery>();
        kit::Backdrop{.into = &scenery.picture}.Build(object).Add<ThemeChange>().OwnPicture = [] {
            const GameCore& core = *GameCore::Instance();
            return core.Mode() == GameMode::DailyChallenge ? theme::DailyLandscape()
                                                           : LandscapeOfLevel(core.PlayingLevel());
        };
        kit::Backdrop{.into = &scenery.previous}.Build(object).SetActive(false);
        object.Add<Canvas>(theme::Order::Landscape).HitTest = false;
        into(scenery);
    };
    return kit::Custom{"Scenery", build};
}

void LevelScenery::OnCreated()
{
    GameE().OnGameWin.Add(*this, PrepareNextLevel);
}

void LevelScenery::PrepareNextLevel()
{
    const GameCore& core = *GameCore::Instance();
    // The daily landscape does not depend on the level, so only classic mode has a next one to
    // prepare.
    if (core.Mode() == GameMode::Classic)
        kit::PrepareBackdrop(LandscapeOfLevel(core.PlayingLevel() + 1));
}

void LevelScenery::FollowLevel()
{
    const GameCore& core = *GameCore::Instance();
    const Sprite next =
        core.Mode() == GameMode::DailyChallenge ? theme::DailyLandscape() : LandscapeOfLevel(core.PlayingLevel());
    // On the way in from home, the player was not looking at the old one.
    FadeTo(next, UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper) ? 0 : 0.6f);
}

void LevelScenery::FollowChapter(int chapter)
{
    FadeTo(theme::ChapterLandscape(std::max(chapter, 1)), 1);
}

void LevelScenery::FadeTo(const Sprite& next, float seconds)
{
    // Levels of one chapter share a landscape, so going from one to the next usually ends here
    // without a fade.
    if (Port<DecorationPort>().CurrentBG() != 0 || next == picture->Picture)
        return;

    // The new picture is in place at once, and the fade only uncovers it. A fade still running on
    // the upper image is killed first, because its completion would hide the image in the middle
    // of the new fade.
    previous->Picture = std::exchange(picture->Picture, next);
    Tweens::Kill(*previous);
    if (seconds <= 0) {
        previous->Object().SetActive(false);
        return;
    }
    // The last fade left this image transparent, so it has to be opaque again before it is shown.
    previous->Tint = theme::White;
    previous->Object().SetActive(true);
    Tweens::Fade(*previous, 0, seconds).OnComplete([this] { previous->Object().SetActive(false); });
}

} // namespace quorvel
