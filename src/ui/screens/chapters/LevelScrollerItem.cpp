/*
 * Each item is a disc with a level's letters, its number and a lock or tick. Build separates the
 * part that takes the pointer from the part that is seen, and SetData then switches both for the
 * level it is given. The same item is filled again for other levels, so SetData sets every state
 * both ways. A press passes the stored level to ChapterScroller.
 */
#include "ui/screens/chapters/LevelScrollerItem.h"

#include "game/wheel/BoxGeneratorChapter.h"
#include "ui/kit/Kit.h"
#include "ui/screens/chapters/ChapterScroller.h"

#include <fmt/format.h>

namespace quorvel {

using namespace kit;

LevelScrollerItem& LevelScrollerItem::Build(SceneObject& object)
{
    auto& item = object.Add<LevelScrollerItem>();
    object.SetSizeDelta({204, 214});

    // The button stays for its look while the level is locked; only what takes the pointer goes.
    auto& button = object.AddChild<quorvel::Button>("Level");
    SceneObject& look = MakePressable(button, {.onClick = [&item] { item.PressButtonWrapper(); }});
    item.PlayButton = button.Object().Fill();
    // Moved out from under the button's object, because SetData deactivates that object for a
    // locked level and would hide the look with it.
    look.SetParent(object);

    const Modifier lettered{[&item](SceneObject& letters) {
        item.BoxGeneratorChapterInstance = letters.Add<BoxGeneratorChapter>(theme::OnPaper(44));
    }};
    Ref<TagView> number;
    Compose(look, Screen{}, Raised{.shape = theme::Disc(), .finish = Rewarding, .depth = 10} | Into(&item.bgActive),
            item.inactiveLook.Piece(theme::Disc()) | Into(&item.bgInactive),
            Stack() | At(Anchor::Center, {0, 7}) | lettered,
            Picture{.into = &item.LockText,
                    .sprite = theme::Icon::Lock(),
                    .size = {96, 96},
                    .tint = theme::White.WithAlpha(0.6f)} |
                At(Anchor::Center, {0, 10}),
            Tag{.into = &number, .text = "0"} | At(Anchor::Bottom, {0, -14}),
            MapPieces::Tick(66) | At(Anchor::TopRight, {-16, -16}) | Into(&item.LevelClearTick));
    // Compose fills number while it builds the tag, so the label can be taken only after it.
    item.LevelText = number->Label;
    return item;
}

void LevelScrollerItem::SetData(const LevelOnMap& data)
{
    level = data.Level;
    LevelText->SetText(fmt::format("{0}", level));
    // The name follows the level that the item currently shows, since Build gave the object a
    // fixed one.
    PlayButton->SetName(fmt::format("Level {}", level)).SetActive(!data.Locked);
    LevelClearTick->SetActive(data.Cleared);

    if (data.Locked)
        BoxGeneratorChapterInstance->DisableWordsShow();
    else
        BoxGeneratorChapterInstance->CreateTextLevel(data.Letters);
    LockText->SetActive(data.Locked);
    inactiveLook.SetLocked(data.Locked);

    // A cleared level shows the rewarding disc. Any other shows the secondary one, which the call
    // to SetLocked above has darkened if the level is locked.
    bgActive->SetActive(data.Cleared);
    bgInactive->SetActive(!data.Cleared);
}

void LevelScrollerItem::PressButtonWrapper() const
{
    ChapterScroller::Instance()->ClickLevel(level);
}

} // namespace quorvel
