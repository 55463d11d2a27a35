/*
 * Each cell shows a chapter as a pressable bar with a landscape window, a title and a lock or
 * tick. The list fills a cell through SetData, and may fill it again for a different chapter, so
 * curChapter is what a press refers to. A press goes to the shared ChapterScroller, which decides
 * what opens. The single sheet of levels is then parented under this cell by OpenChapter and
 * hidden again by ResetCell.
 */
#include "ui/screens/chapters/ChapterScrollerItem.h"

#include "theme/Landscapes.h"
#include "ui/kit/Kit.h"
#include "ui/screens/chapters/ChapterScroller.h"
#include "ui/screens/chapters/ChapterScrollerExpandedItem.h"

#include <fmt/format.h>

namespace quorvel {

using namespace kit;
using MapPieces::cellHeight;

namespace {

constexpr float BarWidth = 1098;
constexpr Vec2 WindowSize{168, 114};
constexpr Vec2 WindowPlace{102, 5};
constexpr Vec2 MarkPlace{-84, 5};

/// A glimpse of a landscape. The rim hides its square corners.
Piece Window(Ref<Image>* landscape)
{
    // Sets the image to cover its frame, whatever the proportions of the landscape given to it
    // later in SetData.
    const Modifier covering{[](SceneObject& picture) { picture.Get<Image>()->Type = ImageType::Cover; }};
    return Stack(Surface{.into = landscape, .margin = Insets::All(7)} | covering,
                 Surface{.shape = theme::RoundedRim(22, 8), .color = theme::Paper}) |
           Size(WindowSize);
}

} // namespace

ChapterScrollerItem& ChapterScrollerItem::Build(SceneObject& object)
{
    auto& item = object.Add<ChapterScrollerItem>();
    const Text title{.into = &item.ChapterText,
                     .style = theme::OneLine(theme::Aligned(theme::OnScenery(theme::TextSize::Heading), Align::Start))};
    const Picture lock{.sprite = theme::Icon::Lock(), .size = {78, 78}, .tint = theme::White.WithAlpha(0.6f)};
    // The window and the lock share one place on the left, and SetData shows one or the other.
    const auto bar = Stack(item.bg.Piece(theme::RoundedBox(3 * Step)),
                           Window(&item.landscape) | At(Anchor::Left, WindowPlace) | Into(&item.HideWhenLock),
                           lock | At(Anchor::Left, WindowPlace) | Into(&item.Lock), title | Fill({222, 10, 156, 0}),
                           MapPieces::Tick(90) | At(Anchor::Right, MarkPlace) | Into(&item.ChapterClearTick));

    // LevelParent and the bar share this centre, 78 below the cell's top. LevelParent is composed
    // first so that the sheet lies beneath the bar and appears to come out from behind it.
    const Vec2 barCenter{0, -cellHeight / 2};
    Compose(object, Screen{}, Stack() | At(Anchor::Top, barCenter) | Into(&item.LevelParent),
            Pressable{.name = "Chapter", .look = bar, .onClick = [&item] { item.OpenChapterWrapper(); }} |
                Size({BarWidth, cellHeight}) | At(Anchor::Top, barCenter));
    return item;
}

void ChapterScrollerItem::SetData(int chapter, bool cleared, bool unlocked)
{
    curChapter = chapter;
    ChapterText->SetText(fmt::format("Chapter {0}", chapter));
    ChapterText->Tint = MapPieces::Shaded(theme::White, !unlocked);
    bg.SetLocked(!unlocked);
    landscape->Picture = theme::ChapterLandscape(chapter);
    HideWhenLock->SetActive(unlocked);
    Lock->SetActive(!unlocked);
    ChapterClearTick->SetActive(cleared);
}

void ChapterScrollerItem::OpenChapter(ChapterScrollerExpandedItem& menu)
{
    // Reparenting takes the sheet away from the cell that held it before. The zero local position
    // puts it at the middle of this bar, whatever offset it had there.
    menu.Object().SetParent(LevelParent).SetLocalPosition({}).SetActive(true);
}

void ChapterScrollerItem::ResetCell()
{
    // The sheet stays a child while hidden, until another OpenChapter moves it. With no sheet here
    // the loop does nothing.
    for (const auto& sheet : LevelParent->Children())
        sheet->SetActive(false);
}

void ChapterScrollerItem::OpenChapterWrapper() const
{
    ChapterScroller& map = *ChapterScroller::Instance();
    // Opening may hand this cell to another chapter.
    const int chapter = curChapter;
    // Read before CloseChapter, which would change the answer. With chapter 3 open, a press on 3
    // just closes it, while a press on 5 closes 3 and opens 5.
    const bool wasOpen = map.CurrentOpenChapter() == chapter;
    map.CloseChapter();
    if (!wasOpen)
        map.OpenChapter(chapter);
}

} // namespace quorvel
