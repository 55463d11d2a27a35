/*
 * Holds the entries on show and the current page, and keeps the title, tabs, arrows and dots in
 * step with them. Open looks the words up, lays out the widgets for their number and goes to page
 * 0. Drags, snaps, arrows and tabs then all meet in UpdateCurrentWordIndex. Loading runs apart
 * from this: ShowLoading starts a clock, and either HideLoading or the timeout in OnUpdate stops
 * it.
 */
#include "ui/screens/meanings/DictionaryUI.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Toggle.h"
#include "game/hubs/GameEvents.h"
#include "game/levels/WordText.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/meanings/DictionaryScroller.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/widgets/DotMenu.h"

namespace quorvel {

namespace {

// The pages' bottom anchor.
constexpr float AboveDots = 0.17f;
constexpr float WithoutDots = 0.06f;

DictionaryMgr::WordEntry EntryOf(const std::string& word)
{
    const DictionaryMgr& manager = *DictionaryMgr::Instance();
    const auto& entry = manager.GetEntry(word);
    // An unknown word is told by address, not by content: GetEntry then hands back the manager's
    // own dummy. The entry must stay a reference, because a copy would have another address and
    // never match.
    if (&entry == &manager.Dummy())
        return {word, {"Definition of this word will be updated."}};
    return entry;
}

} // namespace

void DictionaryUI::Init()
{
    Toggle_Word_1->OnValueChanged.Add(*this, &DictionaryUI::OnButtonWord_1);
    Toggle_Word_2->OnValueChanged.Add(*this, &DictionaryUI::OnButtonWord_2);
    TransformBox->SetLocalScale(0);
}

void DictionaryUI::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    CanvasDictionary->SetEnabled(true);
}

void DictionaryUI::OnEnabled()
{
    GameE().OnLockInput();
}

void DictionaryUI::OnDisabled()
{
    GameE().OnReleaseInput();
}

void DictionaryUI::Open(const std::vector<std::string>& wordsToShow, bool onBoard, bool bonusWord)
{
    isOnBoard = onBoard;
    isBonusWord = bonusWord;
    Sound().PlaySfxPopupOpen();

    words.clear();
    std::ranges::transform(wordsToShow, std::back_inserter(words), EntryOf);
    UpdateUIDictionary();
    GameE().ScreenView("scr_dictionary");
}

void DictionaryUI::Close()
{
    Sound().PlaySfxButton();
    Object().SetActive(false);
    GameCore::Instance()->StartAdsBreakTimer(true);
    GameE().OnViewDictionaryFrom(isBonusWord ? "BONUS_WORD" : "DICTIONARY_WORD");
}

void DictionaryUI::ResetUIDictionary()
{
    CurrentWord->Object().SetActive(false);
    Toggle2Words->SetActive(false);
    ButtonPrevious->SetActive(false);
    ButtonNext->SetActive(false);
}

void DictionaryUI::UpdateUIDictionary()
{
    ResetUIDictionary();
    if (words.empty())
        return;

    // Three words off the board get the title and dots; two on the board get tabs in place of the
    // title; a single word gets the title alone.
    const bool hasTabs = words.size() > 1 && isOnBoard;
    const bool hasDots = words.size() > 1 && !isOnBoard;
    CurrentWord->Object().SetActive(!hasTabs);
    Toggle2Words->SetActive(hasTabs);
    if (hasTabs) {
        Word_1->SetText(EscapeMarkup(UpperCaseWord(words[0].Word)));
        Word_2->SetText(EscapeMarkup(UpperCaseWord(words[1].Word)));
    }
    DotMenuUI->Object().SetActive(hasDots);
    if (hasDots)
        DotMenuUI->SetNumberOfPage(int(words.size()));

    // With dots the pages end higher, at 0.17 of the parent's height and not 0.06, which leaves
    // the dots their room.
    TransformScroll->SetAnchors({0, hasDots ? AboveDots : WithoutDots}, Anchor::TopRight);
    // The list asks for its cells from words, so this has to follow the filling of words in Open.
    DicScroller->SliderChange(0);
    UpdateCurrentWordIndex(0);
}

void DictionaryUI::UpdateCurrentWordIndex(int index)
{
    if (!HasPage(index))
        return;
    currentIndexWord = index;
    CurrentWord->SetText(EscapeMarkup(UpperCaseWord(words[index].Word)));
    DotMenuUI->SetCurrentPage(index);

    // Off the board, page 0 of two shows only the next arrow, and page 1 only the previous one. On
    // the board both arrows stay hidden from ResetUIDictionary.
    if (!isOnBoard) {
        ButtonPrevious->SetActive(HasPage(index - 1));
        ButtonNext->SetActive(HasPage(index + 1));
    } else if (index < 2) {
        Toggle_Word_1->SetOn(index == 0);
        Toggle_Word_2->SetOn(index == 1);
    }
}

void DictionaryUI::OnButtonWord_1(bool active)
{
    // One tab goes off as the other comes on; only the one that comes on turns the page.
    if (active)
        TurnTo(0);
}

void DictionaryUI::OnButtonWord_2(bool active)
{
    if (active)
        TurnTo(1);
}

void DictionaryUI::TurnTo(int index)
{
    // On page 0 the previous arrow would ask for -1, which neither this jump nor the update below
    // acts on.
    if (HasPage(index) && !IsDragging)
        DicScroller->Scroller->JumpToDataIndex(index);
    UpdateCurrentWordIndex(index);
}

void DictionaryUI::ShowLoading()
{
    LoadingObj->SetActive(true);
    isCountTime = true;
    timeCount = 0;
}

void DictionaryUI::HideLoading()
{
    EndLoadingTimeOut(false);
}

void DictionaryUI::OnUpdate()
{
    if (!isCountTime)
        return;
    timeCount += Time::Delta();
    if (timeCount > TimeOut)
        EndLoadingTimeOut(true);
}

void DictionaryUI::EndLoadingTimeOut(bool isTimeOut)
{
    // The clock stops before the popup is shown, so one ShowLoading brings at most one message.
    isCountTime = false;
    LoadingObj->SetActive(false);
    if (isTimeOut)
        UIWrapper::ShowNoInternetConnectionPopup();
}

Ref<DictionaryUI> UIWrapper::GetDictionaryUI()
{
    return GetUI<DictionaryUI>(UIType::UIDictionary, true);
}

} // namespace quorvel
