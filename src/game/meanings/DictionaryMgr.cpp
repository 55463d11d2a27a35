/*
 * Opens the dictionary screen and keeps the meanings fetched so far, keyed by lower-case word.
 * OpenDictionaryUI shows the words at once if all are known; otherwise it stores the request in
 * `waiting`, asks OnlineDictionary for the missing ones and shows an empty screen as loading.
 * OnFetchDictionaryFinish then files the meanings and opens the screen again with the waiting
 * request.
 */
#include "game/meanings/DictionaryMgr.h"

#include "game/hubs/GameEvents.h"
#include "game/levels/WordText.h"
#include "game/play/GameCore.h"
#include "game/ports/DictionaryScreenPort.h"
#include "game/ports/ViewsPort.h"
#include "platform/Platform.h"

#include <charconv>
#include <limits>

namespace quorvel {

namespace {

/// The number before the first full stop. A meaning without one goes last.
int SequenceNumber(const std::string& meaning)
{
    int number = 0;
    const auto [end, error] = std::from_chars(meaning.data(), meaning.data() + meaning.size(), number);
    // "12.A pet" gives 12. When the digits run to the end of the text, *end is the string's
    // closing null, so the comparison fails and the meaning goes last.
    return error == std::errc{} && *end == '.' ? number : std::numeric_limits<int>::max();
}

} // namespace

void DictionaryMgr::OnRegistered()
{
    Online_dictionary = Object().Add<OnlineDictionary>();
}

void DictionaryMgr::OpenDictionaryUI(std::vector<std::string> words, bool isOnBoard, bool isBonusWord)
{
    if (!Platform().reachability->IsReachable())
        return Port<ViewsPort>().ShowNoInternetConnectionPopup();
    GameCore::Instance()->StopAdsBreakTimer(false);

    std::vector<std::string> missing;
    for (std::string& word : words) {
        word = LowerCaseWord(word);
        if (!dictionary.contains(word))
            missing.push_back(word);
    }

    auto& screen = Port<DictionaryScreenPort>();
    screen.Show();
    if (missing.empty()) {
        // An earlier fetch may still be running; without a waiting request its end does not open
        // the screen over this one.
        waiting.reset();
        HideLoading();
        return screen.Open(words, isOnBoard, isBonusWord);
    }
    waiting = {std::move(words), isOnBoard, isBonusWord};
    Online_dictionary->Lookup(std::move(missing), [this](const auto& datas) { OnFetchDictionaryFinish(datas); });
    screen.Open({}, isOnBoard, isBonusWord);
    ShowLoading();
}

void DictionaryMgr::OpenDictionaryGamePlay()
{
    GameE().ButtonTap("btn_ap_dic");
    OpenDictionaryUI(GameCore::Instance()->GetRevealedWords(), false, false);
}

void DictionaryMgr::OpenDictionaryGameOver()
{
    GameE().ButtonTap("btn_gameover_dic");
    OpenDictionaryUI(GameCore::Instance()->CurrentLevel().Words, false, false);
}

void DictionaryMgr::OnFetchDictionaryFinish(const OnlineDictionary::Definitions& datas)
{
    for (auto [word, meanings] : datas) {
        // Sorting by number puts 10 after 2, which sorting by text would not. Being stable, it
        // keeps meanings without a number in the order they came.
        std::ranges::stable_sort(meanings, {}, SequenceNumber);
        for (std::string& meaning : meanings)
            meaning = ReplaceFirst(std::move(meaning), ".", ". ");
        // A word whose read failed is not in datas, so it stays unknown and is asked for again
        // next time.
        dictionary[word] = {word, std::move(meanings)};
    }

    if (isShowLoading)
        HideLoading();
    if (const auto request = std::exchange(waiting, std::nullopt))
        Port<DictionaryScreenPort>().Open(request->words, request->isOnBoard, request->isBonusWord);
}

const DictionaryMgr::WordEntry& DictionaryMgr::GetEntry(std::string_view key) const
{
    const auto found = dictionary.find(LowerCaseWord(key));
    return found == dictionary.end() ? dummy : found->second;
}

void DictionaryMgr::ShowLoading()
{
    isShowLoading = true;
    Port<DictionaryScreenPort>().ShowLoading();
}

void DictionaryMgr::HideLoading()
{
    isShowLoading = false;
    Port<DictionaryScreenPort>().HideLoading();
}

std::string DictionaryMgr::ReplaceFirst(std::string text, std::string_view search, std::string_view replace)
{
    if (const auto found = text.find(search); found != std::string::npos)
        text.replace(found, search.size(), replace);
    return text;
}

} // namespace quorvel
