#include "events/race/UIWordRaceComplete.h"

#include "engine/core/Log.h"
#include "events/race/WordRaceConfig.h"
#include "events/race/WordRaceManager.h"
#include "events/race/WordRaceShortcuts.h"
#include "game/hubs/GameEvents.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Kit.h"
#include "utils/logging/LogStrings.h"

#include <fmt/format.h>

namespace quorvel {

void UIWordRaceComplete::Build()
{
    UIPopupRewardAllGame::Build();
    // The banner leads the card, over the place and its words.
    SceneObject& description = TxtDescription->Object();
    SceneObject& banner = kit::Picture{.into = &bannerImage, .size = {600, 200}}.Build(*description.Parent());
    banner.SetSiblingIndex(description.SiblingIndex());
    bannerImage->Type = ImageType::Contain;
    SceneObject& collect = BtnCollect->Object();
    kit::Button{.into = &BtnOK, .name = "OK", .text = "OK", .onClick = [this] { OnCancelClick(); }}
        .Build(*collect.Parent())
        .SetSiblingIndex(collect.SiblingIndex() + 1);
}

void UIWordRaceComplete::OpenView(const UIData& data)
{
    ClaimPopup::OpenView(data);
    WordRaceManager& race = *WordRaceManager::Instance();
    rank = race.Player().Rank;
    const std::optional<std::vector<Reward>> rewards = race.GetPlayerReward();
    if (!rewards) {
        Log::Info(LogStrings::WordRace("Closing View UIWordRaceComplete"));
        UIWrapper::CloseUI(UIType::UIWordRaceComplete);
        // A place with no prize at all settles the race all the same, or it would wait for a claim for good.
        OnClose();
        return;
    }
    const bool hasGift = !rewards->empty();
    bannerImage->Picture =
        race.GetSprite(hasGift ? WordRaceAsset::banner_finish_gift : WordRaceAsset::banner_finish_no_gift);
    const int adsLeft =
        WordRaceConfig::MaxWatchAdsTimes - (race.WordRaceDataIns ? race.WordRaceDataIns->WatchAdsTimes : 0);
    std::string text = fmt::format("#{}<br>", rank + 1);
    if (!hasGift)
        text += "Stay tune!";
    else if (adsLeft > 0)
        text += fmt::format("Congratulations!<br>Claim your prizes!<br><size=42>Doubles left: {}</size>", adsLeft);
    else
        text += "Congratulations!<br>Claim your prizes!";
    const Ref<UIWordRaceComplete> self(this);
    OpenReward(RewardFrom::WordRace, *rewards, text, [self] {
        if (self)
            self->OnClose();
    });
    const bool offersAd = hasGift && adsLeft > 0;
    BtnCollect->Object().SetActive(hasGift && !offersAd);
    BtnOK->Object().SetActive(!hasGift);
    BtnNoThank->Object().SetActive(offersAd);
    BtnWatchAds->Object().SetActive(offersAd);
}

void UIWordRaceComplete::Grant(bool isWatchedAds, const Action& onCoinsPaid)
{
    UIPopupRewardAllGame::Grant(isWatchedAds, onCoinsPaid);
    // The race is settled in the frame of the grant, so that one checkpoint holds both and a kill pays it once.
    if (const Ref<WordRaceManager> race = WordRaceManager::Instance())
        race->MarkRewardClaimed();
}

void UIWordRaceComplete::EndFlow()
{
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::WordRace);
}

void UIWordRaceComplete::OnClose()
{
    const Ref<WordRaceManager> race = WordRaceManager::Instance();
    if (!race)
        return;
    if (rank + 1 <= 3 && race->PlayingEvent)
        GameE().SocialEventReward(WordRaceSettingTracking::se_race(*race->PlayingEvent), rank + 1);
    EndFlow();
    race->ResetWordRace([] {
        const Ref<WordRaceManager> again = WordRaceManager::Instance();
        if (again && !again->IsEventEnded())
            UIWrapper::OpenUIPopupTutWordRace(false, false, true);
    });
}

} // namespace quorvel
