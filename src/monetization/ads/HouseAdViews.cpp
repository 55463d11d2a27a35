#include "monetization/ads/HouseAdViews.h"

#include "theme/Sprites.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/kit/Kit.h"

#include <array>

namespace quorvel {
namespace {

struct Advert {
    theme::EmojiText icon;
    const char* title;
    const char* message;
};

// The house advertises the game's own features, in turn.
constexpr std::array Adverts{
    Advert{theme::Emoji::Calendar, "Daily challenge", "A new puzzle every day,\nand a picture to collect."},
    Advert{theme::Emoji::Bee, "Bee helpers", "Bees find a letter for you\nwhen a word will not come."},
    Advert{theme::Emoji::Gift, "Daily gifts", "Come back tomorrow\nfor a gift of coins."},
};

} // namespace

void HouseAdCard::Build()
{
    Compose(kit::Dialog{.title = &Title, .opensSilently = true},
            kit::Picture{.into = &Icon, .sprite = theme::Emoji::Calendar(), .size = {240, 240}},
            kit::Body{.into = &Message}, kit::Tag{.into = &Countdown, .color = theme::Berry},
            kit::Button{.into = &CloseButton, .name = "Close", .text = "Close", .style = kit::Quiet, .onClick = [this] {
                            Close();
                        }});
}

void HouseAdCard::Show(const HouseAdScreen::Card& card, std::function<void(bool watchedToEnd)> closed)
{
    format = card.format;
    onClosed = std::move(closed);
    watchedToEnd = false;
    const Advert& advert = Adverts[static_cast<std::size_t>(shown++) % Adverts.size()];
    Title->SetText(advert.title);
    Message->SetText(advert.message);
    Icon->Picture = advert.icon();
    // An interstitial is closed once it has run; a rewarded ad may be left early, without its reward.
    CloseButton->Object().SetActive(format == AdFormat::Rewarded);
    countDown.Stop();
    countDown = StartRoutine(CountDown(card.seconds));
}

Routine HouseAdCard::CountDown(int seconds)
{
    const bool rewarded = format == AdFormat::Rewarded;
    for (int left = seconds; left > 0; --left) {
        Countdown->SetText((rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left));
        co_await WaitRealSeconds{1};
    }
    watchedToEnd = true;
    Countdown->SetText(rewarded ? "Reward earned!" : "Thanks for watching");
    CloseButton->Object().SetActive(true);
}

void HouseAdCard::Close()
{
    countDown.Stop();
    CloseView(false);
    if (auto closed = std::exchange(onClosed, {}))
        closed(watchedToEnd);
}

void HouseAdBanner::Build()
{
    Compose(kit::Screen{},
            kit::Stack(kit::Surface{.shape = theme::RoundedBox(36), .color = theme::Paper, .blocksPointer = true},
                       kit::Row(kit::Picture{.sprite = theme::Emoji::Bee(), .size = {96, 96}},
                                kit::Body{.text = "Quorvel · a new daily puzzle every day"})) |
                kit::At(Anchor::Bottom, {0, kit::BannerHeight / 2}) | kit::Size({1218, kit::BannerHeight - 12}));
}

bool HouseAdPresenter::OpenCard(const Card& card, std::function<void(bool watchedToEnd)> closed)
{
    if (!UIWrapper::HasView(UIType::HouseAdCard))
        return false;
    Ref<HouseAdCard> view = UIWrapper::OpenUI<HouseAdCard>(UIType::HouseAdCard);
    if (!view)
        return false;
    view->Show(card, std::move(closed));
    return true;
}

void HouseAdPresenter::SetBanner(bool visible)
{
    if (!UIWrapper::HasView(UIType::HouseAdBanner))
        return;
    if (visible)
        UIWrapper::OpenUI(UIType::HouseAdBanner);
    else if (Ref<UIViewBase> banner = UIWrapper::GetUI(UIType::HouseAdBanner, false))
        banner->CloseView(false);
}

} // namespace quorvel
