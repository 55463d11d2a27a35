/*
 * Shows the chapters as a list in which one at a time can unfold to its levels. The list asks this
 * class for the count, heights and cells, so a change of height is made by updating the state and
 * having the list reload its sizes. A single sheet of levels is handed to whichever cell is open.
 * Opening and closing each keep a running resize, which GetCellViewSize reports until it ends.
 * Picking a level loads it and then hides the screen.
 */
#include "ui/screens/chapters/ChapterScroller.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/profile/UserProfile.h"
#include "theme/Landscapes.h"
#include "ui/framework/CanvasValidator.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Afterimage.h"
#include "ui/kit/Kit.h"
#include "ui/screens/chapters/ChapterScrollerExpandedItem.h"
#include "ui/screens/chapters/ChapterScrollerItem.h"
#include "ui/widgets/CloseButtonHelper.h"

#include <algorithm>

namespace quorvel {

using namespace kit;
using namespace MapPieces;

namespace {

constexpr float ListTop = 216;
constexpr float FadeSeconds = 0.2f;
constexpr float ResizeSeconds = 0.2f;

const LevelReader& Levels()
{
    return GameCore::Instance()->Levels();
}

} // namespace

Ref<ChapterScroller> ChapterScroller::Instance()
{
    return UIWrapper::GetUI<ChapterScroller>(UIType::ChapterScroller);
}

void ChapterScroller::Build()
{
    const auto list = [this](SceneObject& object) {
        CurScroller =
            object.Add<ListView>(ListOptions{.spacing = 2 * Step, .padding = {.bottom = 5 * Step, .top = 2 * Step}});
    };
    const IconButton back{.name = "Close", .drawing = theme::Icon::Back(), .sound = Silent};
    Compose(Screen{}, Backdrop{.into = &backdrop},
            Custom{"List", list} | Fill({.bottom = BannerHeight, .top = ListTop}),
            Text{.text = "CHAPTERS", .style = theme::OnScenery(theme::TextSize::Title)} | At(Anchor::Top, {0, TopBarY}),
            back | At(Anchor::TopLeft, {CornerX, TopBarY}) | Swapping(&CloseBtn) | OnBackKey());

    LevelMenu = Object().Instantiate("LevelMenu", ChapterScrollerExpandedItem::Build);
    Object().Add<PauseGameWhenActive>();
    Object().Add<CanvasValidator>(CanvasOpenMask::CHAPTER);
}

void ChapterScroller::AddListener()
{
    CurScroller->SetSource(*this);
    CurScroller->OnCellRecycled.Add(*this, [](ListCell& cell) { static_cast<ChapterScrollerItem&>(cell).ResetCell(); });
}

void ChapterScroller::OnStart()
{
    // The close button brings back those of these views that exist; a view that is not found is
    // left out.
    for (const UIType type : {UIType::CoinDisplayState, UIType::MainMenuBtnHelper}) {
        if (const auto view = UIWrapper::GetUI(type, false))
            CloseBtn->ObjectsToOpen.emplace_back(view->Object());
    }
    CloseBtn->ObjectsToClose.emplace_back(Object());
}

void ChapterScroller::OnEnabled()
{
    GameE().ScreenView("scr_chapters");
    // ComeIn waits two frames before it fills the list, so the chapter set on the next line is
    // known by then.
    StartRoutine(ComeIn());
    currentOpenChapter = GameCore::Instance()->GetCurrentChapter();
    // Drops a landscape change still pending from ShowLandscapeSoon, which would otherwise replace
    // the picture set here.
    Tweens::Kill(*backdrop);
    backdrop->Picture = theme::ChapterLandscape(currentOpenChapter);
    UIWrapper::CloseUI(UIType::CoinDisplayState, false);
}

void ChapterScroller::OnDisabled()
{
    // The resizes are stopped midway, so their records are cleared too; GetCellViewSize would
    // otherwise keep reporting a halfway height.
    Tweens::Kill(*this);
    opening = {};
    closing = {};
}

Routine ChapterScroller::ComeIn()
{
    auto& group = CurScroller->Object().GetOrAdd<CanvasGroup>();
    Tweens::Kill(group);
    // The list stays invisible until it has been filled and has jumped to its place.
    group.Alpha = 0;
    co_await NextFrame{};
    co_await NextFrame{};
    ExpandCurrentChapter();
    Tweens::Fade(group, 1, FadeSeconds);
}

void ChapterScroller::ExpandCurrentChapter()
{
    CurScroller->ReloadData();
    // Cell indexes count from 0, so chapter 5 is index 4 and the jump to 3 leaves the chapter
    // before it in view. Chapter 1 would give -1 and is held at 0.
    CurScroller->JumpToDataIndex(std::max(currentOpenChapter - 2, 0));
}

int ChapterScroller::GetNumberOfCells() const
{
    return Levels().GetMaxChapter();
}

// A chapter being resized reports its momentary height, unless atRest asks for final ones. An idle
// record has chapter 0, which no cell matches.
float ChapterScroller::GetCellViewSize(int dataIndex) const
{
    const int chapter = dataIndex + 1;
    for (const ChapterResize* resize : {&opening, &closing}) {
        if (chapter == resize->chapter && !atRest)
            return resize->height;
    }
    return chapter == currentOpenChapter ? GetExpandedChapterSize(chapter) : cellHeight;
}

float ChapterScroller::GetExpandedChapterSize(int chapter)
{
    // A row that is only begun counts too, or the next chapter's bar would lie over it.
    const int rows = (Levels().GetNumberOfLevelInChapter(chapter) + numberItemPerRow - 1) / numberItemPerRow;
    // The division rounds up: with n levels to a row, 2n + 1 levels make 3 rows. The extra 0.2 of
    // a row is room below the last one.
    return cellHeight + cellHeightExpaned * (static_cast<float>(rows) + 0.2f);
}

ListCell& ChapterScroller::GetCellView(ListView& list, int dataIndex)
{
    const GameCore& core = *GameCore::Instance();
    const int chapter = dataIndex + 1;
    const auto [first, last] = Levels().GetStartEndLevelOfChapter(chapter);
    const int highest = core.Profile().HighestLevel();

    auto& cell = list.TakeCell("ChapterTemplate", ChapterScrollerItem::Build);
    // For levels 11 to 20, a highest level of 20 makes the chapter reached but not finished; 21
    // makes it finished.
    cell.SetData(chapter, last < highest, first <= highest);
    if (chapter == currentOpenChapter) {
        // The one sheet moves into this cell, so a refill after currentOpenChapter changes is what
        // carries it to another chapter.
        cell.OpenChapter(*LevelMenu);
        LevelMenu->SetData(first, last, core);
    }
    return cell;
}

void ChapterScroller::OpenChapter(int chapter)
{
    currentOpenChapter = chapter;
    // A chapter reopened while it is closing grows from the height it has now instead of snapping
    // to its bar first.
    const float from = TakeOver(closing, chapter, cellHeight);
    // Asked before the sizes and the jump below move the list, as it is about what the player sees
    // at this moment.
    const bool inSight = bool(CurScroller->CellAt(chapter - 1));
    // The jump aims at where the chapter comes to rest, once the chapters have their new heights: one above it that
    // is still closing pushes it down for a moment, and then lets it rise into that place.
    atRest = true;
    CurScroller->ReloadCellSizes();
    CurScroller->JumpToDataIndex(chapter - 1, {.inViewport = 0.4f, .inCell = 0.5f});
    atRest = false;
    if (inSight)
        Resize(opening, chapter, from, GetExpandedChapterSize(chapter));
    // The sheet must sit in its new cell with the new levels before it unrolls.
    JumpComplete();
    LevelMenu->Unroll();
    ShowLandscapeSoon(chapter);
}

void ChapterScroller::CloseChapter()
{
    // Cleared first, so that the chapter already counts as closed when sizes are asked for. A call
    // with nothing open ends here.
    const int closed = std::exchange(currentOpenChapter, 0);
    if (closed == 0)
        return;
    LevelMenu->Object().SetActive(false);
    const float from = TakeOver(opening, closed, GetExpandedChapterSize(closed));
    if (CurScroller->CellAt(closed - 1))
        Resize(closing, closed, from, cellHeight);
    // Needed also when the chapter is out of sight, where no tween runs to reload the sizes.
    CurScroller->ReloadCellSizes();
}

float ChapterScroller::TakeOver(ChapterResize& other, int chapter, float height)
{
    if (other.chapter != chapter)
        return height;
    // Stopped without completing, so the height stays where it was. If closing had come down from
    // 900 to 500, opening starts at 500; the emptied record no longer answers for the chapter.
    other.tween.Kill();
    return std::exchange(other, {}).height;
}

void ChapterScroller::Resize(ChapterResize& resize, int chapter, float from, float to)
{
    // One opens and one closes at a time: one that is still on its way takes its height now.
    resize.tween.Kill(Complete::Yes);
    // The record is rewritten after the old tween has ended, because that tween's callbacks write
    // to the same record.
    resize = {.chapter = chapter, .height = from};
    resize.tween = Tweens::Value(*this, from, to, ResizeSeconds,
                                 [this, &resize](float height) {
                                     resize.height = height;
                                     CurScroller->ReloadCellSizes();
                                 })
                       .SetEase(Ease::Linear)
                       .OnComplete([this, &resize] {
                           // Cleared before the reload, so that GetCellViewSize returns the
                           // chapter's settled height.
                           resize.chapter = 0;
                           CurScroller->ReloadCellSizes();
                       });
}

void ChapterScroller::ShowLandscapeSoon(int chapter)
{
    const Sprite landscape = theme::ChapterLandscape(chapter);
    PrepareBackdrop(landscape);
    // Cancels an earlier change still waiting, so when two chapters are opened quickly only the
    // later landscape appears.
    Tweens::Kill(*backdrop);
    Tweens::After(*backdrop, FadeSeconds, [this, landscape] { backdrop->Picture = landscape; });
}

void ChapterScroller::ClickLevel(int level)
{
    GameCore& core = *GameCore::Instance();
    UserProfile& profile = core.Profile();
    core.SetEnabled(true);
    profile.SetCurrentLevel(level);
    core.SetMode(GameMode::Classic);
    // On a replay after quitting in game over, the highest level is stored under this key. With a
    // highest level of 40, picking 12 stores 40, while picking 40 leaves the entry alone.
    if (profile.IsQuitInGameOver() && level < profile.HighestLevel())
        Preferences::SetInt(UserProfile::CLASSIC_SAVE_LEVEL, profile.HighestLevel());

    // Runs on the core and not on this view, which the callback deactivates. The map stays up
    // until the level data has loaded.
    core.StartRoutine(core.LoadLevelData(level, [this, &core] {
        UIWrapper::OpenUI(UIType::CoinDisplayState);
        GameE().SetupGameplayBG();
        Object().SetActive(false);
        LeaveAfterimage(Object());
        UIWrapper::CloseUI(UIType::MainMenuBtnHelper);
        core.StartOrResumeLevel();
    }));
}

bool ChapterScroller::HasBonusWordChapter(int min, int max)
{
    // Both ends are included. Without a GameCore, or with min above max, the loop does not run and
    // the answer is false.
    for (int level = min; GameCore::Instance() && level <= max; ++level) {
        if (Levels().HasBonusWorld(level))
            return true;
    }
    return false;
}

} // namespace quorvel
