/*
 * A popup with two tabs: the bonus words of this level, placed by hand in two columns from a pool,
 * and the log of all levels, which is a recycling list of its own. Opening activates the panel,
 * fills the first tab, selects it and scales the card up. Closing scales the card down first and
 * deactivates the panel only at the end, which gives the entries back to the pool and starts the
 * ad break timer.
 */
#include "ui/screens/gameplay/bonus/UIBonusWordsPanel.h"

#include "engine/canvas/Canvas.h"
#include "game/hubs/GameEvents.h"
#include "game/meanings/DictionaryMgr.h"
#include "game/play/GameCore.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/screens/gameplay/bonus/BonusWordLists.h"

namespace quorvel {

using namespace kit;

namespace {

constexpr float ScaleSeconds = 0.2f;

// The entries stand in two columns.
constexpr Vec2 EntrySize{465, 120};
constexpr float EntryGap = 2 * Step;
constexpr std::size_t WordsInSight = 10;

// The gap after the last row is taken off again: 10 words make 5 rows, so 5 × 120 plus four gaps.
// Zero words would give a negative height, so the callers ask for at least one.
constexpr float HeightOf(std::size_t words)
{
    // Two words to a row.
    const std::size_t rows = (words + 1) / 2;
    return float(rows) * (EntrySize.y + EntryGap) - EntryGap;
}

// The middle of an entry, measured from the top centre of the list, with y negative downwards.
// Index 2 is in the left column of the second row: HeightOf(3) is 240 plus a gap, so y is 60 - 240
// - gap, or -180 - gap.
constexpr Vec2 PlaceOf(std::size_t index)
{
    return {(index % 2 ? 0.5f : -0.5f) * (EntrySize.x + EntryGap), EntrySize.y / 2 - HeightOf(index + 1)};
}

} // namespace

void ItemBonusWord::Build(SceneObject& object)
{
    auto& item = object.SetSizeDelta(EntrySize).Add<ItemBonusWord>();
    const auto look = ListRow(Body{.into = &item.TxtBonusWord, .align = Align::Start} | Grow(),
                              Picture{.into = &item.CoinObj, .sprite = theme::Emoji::Coin(), .size = {60, 60}});
    (Pressable{.name = "BonusWord", .look = look, .onClick = [&item] { item.OnBtnItemBonusWordClick(); }} | Fill())
        .Build(object);
}

void ItemBonusWord::SetTextValue(const std::string& word, bool isShowCoin)
{
    // The label gets an escaped copy, so the plain word is kept for the dictionary lookup.
    valueBonusWord = word;
    TxtBonusWord->SetText(EscapeMarkup(word));
    CoinObj->SetActive(isShowCoin);
}

void ItemBonusWord::OnBtnItemBonusWordClick() const
{
    DictionaryMgr::Instance()->OpenDictionaryUI({valueBonusWord}, true, true);
    GameE().ButtonTap("btn_ap_bonus_list_dic");
}

UIBonusWordsPanel& UIBonusWordsPanel::Build(SceneObject& object)
{
    object.Fill().SetActive(false).Add<Canvas>(theme::Order::Popup);
    object.Add<PauseGameWhenActive>();
    auto& panel = object.Add<UIBonusWordsPanel>();

    const Custom words{"Words", [&](SceneObject& list) { panel.scrollView = list.Add<ScrollView>(); }};
    const Body note{.into = &panel.emptyNote, .text = "No bonus words yet.\nFind words that are\nnot on the board!"};
    Compose(
        object,
        Dialog{.heading = "Bonus Words",
               .onClose = [&panel] { panel.HandleBtnXClick(); },
               .closeButton = &panel.BtnX,
               .closeSound = Silent,
               .card = &panel.TransformBox},
        Tabs{.into = &panel.tabs, .titles = {"This level", "All levels"}},
        Stack(words | Fill(), Stack() | Fill() | With<BonusWordLogController>(&panel.log) | Hidden(), note | Fill()) |
            Height(HeightOf(WordsInSight)));

    panel.tabs->OnSelected.Add(panel, &UIBonusWordsPanel::ShowTab);
    panel.ParentItemBonusWord = panel.scrollView->Content();
    return panel;
}

void UIBonusWordsPanel::OnEnabled()
{
    GameE().ScreenView("scr_bonusword");
}

void UIBonusWordsPanel::OnOpenBonusWordPanel()
{
    Object().SetActive(true);
    ListWords();
    tabs->Select(0);
    // Called directly too, so the lists and the note are right for this opening even if the first
    // tab was already selected and the tab bar has no change to report.
    ShowTab(0);

    // This also stops a closing that is still under way, whose end would deactivate the panel that
    // has just been opened.
    Tweens::Kill(*TransformBox);
    Tweens::Scale(TransformBox->SetLocalScale(0), 1, ScaleSeconds).SetEase(Ease::OutBack);
}

void UIBonusWordsPanel::ListWords()
{
    const UserProfile& profile = *UserProfile::Instance();
    // The coins are left out when the player is on a level below the highest one reached.
    const bool isShowCoin = profile.CurrentLevel() >= profile.HighestLevel();
    const std::vector<std::string> words = GameCore::Instance()->GetRevealedBonusWords();

    // The pool is made when the component is created, before it can be enabled.
    PoolObject& pool = *PoolItemTextBonusWord; // NOLINT(bugprone-unchecked-optional-access)
    // Entries from the last listing go back first, so that the same objects are filled again and
    // none of the old words stays behind.
    pool.ResetPool();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto entry = pool.CreateObject({}, {1, 1}, ParentItemBonusWord);
        entry->Place(Anchor::Top, PlaceOf(i)).Get<ItemBonusWord>()->SetTextValue(words[i], isShowCoin);
    }
    // The content is never shorter than the view of 10 words. With 13 words it is 7 rows high and
    // can be scrolled; with 10 or fewer, scrolling is off and the list stays at its top.
    ParentItemBonusWord->SetSizeDelta({0, HeightOf(std::max(words.size(), WordsInSight))});
    scrollView->SetOffset(0);
    scrollView->SetEnabled(words.size() > WordsInSight);
}

void UIBonusWordsPanel::ShowTab(int index)
{
    const bool isLog = index == 1;
    scrollView->Object().SetActive(!isLog);
    // Activating the log is also what refreshes it, as the list reloads its words whenever it is
    // enabled.
    log->SetActive(isLog);
    emptyNote->SetActive(isLog ? UserProfile::Instance()->FoundBonusWordsLog().empty()
                               : GameCore::Instance()->FoundBonusWords().empty());
}

void UIBonusWordsPanel::HandleBtnXClick()
{
    // The tween counts as set while the card is shrinking, so a second tap neither plays the sound
    // nor starts the closing over.
    if (closing)
        return;
    Sound().PlaySfxButton();
    Tweens::Kill(*TransformBox);
    // The panel has to stay active until the card is gone, or the shrinking would not be seen.
    closing = Tweens::Scale(*TransformBox, 0, ScaleSeconds).SetEase(Ease::InQuad).OnComplete([this] {
        Object().SetActive(false);
        GameCore::Instance()->StartAdsBreakTimer(true);
    });
}

} // namespace quorvel
