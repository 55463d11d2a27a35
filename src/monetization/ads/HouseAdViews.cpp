#include "monetization/ads/HouseAdViews.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "theme/Sprites.h"
#include "ui/framework/Backkey.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/kit/Kit.h"
#include "utils/layout/ScreenUtils.h"

#include <algorithm>
#include <array>

namespace quorvel {
namespace {

struct Advert {
    /// Drawn large, so a drawing of the game's own rather than an emoji.
    Sprite (*icon)();
    const char* title;
    const char* message;
};

// The house advertises the game's own features, in turn.
constexpr std::array Adverts{
    Advert{[] { return theme::Art::Calendar(); }, "Daily challenge",
           "A new puzzle every day,\nand a picture to collect."},
    Advert{[] { return theme::Emoji::Bee(); }, "Bee helpers", "Bees find a letter for you\nwhen a word will not come."},
    Advert{[] { return theme::Art::GiftBox(); }, "Daily gifts", "Come back tomorrow\nfor a gift of coins."},
};

} // namespace

void HouseAdCard::Build()
{
    // The whole screen, as an ad of another app takes it; the back key does nothing while it shows.
    Compose(kit::Screen{}, kit::Veil{.color = theme::Paper},
            kit::Tag{.text = "AD", .color = theme::Ink} | kit::At(Anchor::TopLeft, {kit::CornerX, kit::TopBarY}),
            kit::Column(kit::Picture{.into = &Icon, .sprite = Adverts[0].icon(), .size = {480, 480}},
                        kit::Heading{.into = &Title}, kit::Body{.into = &Message}, kit::Gap{},
                        kit::Tag{.into = &Countdown, .color = theme::Berry},
                        kit::Button{.into = &CloseButton,
                                    .name = "Close",
                                    .text = "Close",
                                    .style = kit::Quiet,
                                    .onClick = [this] { Close(); }}) |
                kit::Spacing(4 * kit::Step) | kit::Across(Align::Center) | kit::Width(1000) | kit::At(Anchor::Center));
    Object().Add<BackkeyPressButton>();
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

namespace {

/// Between the card and the edges of the strip, in canvas units.
constexpr Vec2 StripMargin{12, 6};
constexpr float IconSize = 96;

} // namespace

void HouseAdBanner::Build()
{
    Compose(
        kit::Screen{},
        kit::Stack(kit::Surface{.shape = theme::RoundedBox(36), .color = theme::Paper, .blocksPointer = true},
                   kit::Row(kit::Picture{.into = &Icon, .sprite = theme::Emoji::Bee(), .size = {IconSize, IconSize}},
                            kit::Body{.text = "Quorvel · a new daily puzzle every day"})) |
            kit::At(Anchor::Bottom, {0, kit::BannerHeight / 2}) |
            kit::Size({CanvasScaler::DesignSize.x - 2 * StripMargin.x, kit::BannerHeight - 2 * StripMargin.y}) |
            kit::Into(&Card));
}

Rect HouseAdBanner::FitToStrip(const Rect& pixels, Rect safeArea, float viewWidth)
{
    const float perPixel = safeArea.Width() > 0 ? viewWidth / safeArea.Width() : 1;
    // The network's banner, in the view's units from its bottom centre.
    Vec2 size = pixels.Size() * perPixel;
    Vec2 center{(pixels.Center().x - safeArea.Center().x) * perPixel, (pixels.min.y - safeArea.min.y) * perPixel};
    // A banner taller or wider than the strip would cover the screen's own pieces: it is cut to the strip.
    size.x = std::clamp(size.x, 0.0F, viewWidth - 2 * StripMargin.x);
    size.y = std::clamp(size.y, 0.0F, kit::BannerHeight - 2 * StripMargin.y);
    const float halfRoom = std::max(0.0F, (viewWidth - size.x) / 2 - StripMargin.x);
    center.x = std::clamp(center.x, -halfRoom, halfRoom);
    center.y = std::clamp(center.y, StripMargin.y, kit::BannerHeight - StripMargin.y - size.y) + size.y / 2;
    return Rect::Around(center, size);
}

void HouseAdBanner::Place(const Rect& pixels)
{
    const Rect safe = Screen::SafeArea();
    const float viewWidth = Object().Size().x;
    const Rect card = FitToStrip(pixels, safe, viewWidth);
    Card->SetAnchoredPosition(card.Center()).SetSizeDelta(card.Size());
    const float icon = std::min(IconSize, card.Height() - 2 * StripMargin.y);
    Icon->Object().SetSizeDelta({icon, icon});

    // The layouts that make room for the banner read its top edge in pixels from the screen's bottom.
    const float unitsPerPixel = safe.Width() > 0 ? viewWidth / safe.Width() : 1;
    CustomUtils::ScreenUtils::SetBannerYInPixel(safe.min.y + card.max.y / unitsPerPixel);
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

void HouseAdPresenter::PlaceBanner(const Rect& pixels)
{
    placed = pixels;
    if (Ref<HouseAdBanner> banner = UIWrapper::GetUI<HouseAdBanner>(UIType::HouseAdBanner, false))
        banner->Place(pixels);
}

void HouseAdPresenter::SetBanner(bool visible)
{
    if (!UIWrapper::HasView(UIType::HouseAdBanner))
        return;
    if (visible) {
        Ref<HouseAdBanner> banner = UIWrapper::OpenUI<HouseAdBanner>(UIType::HouseAdBanner);
        if (banner && placed)
            banner->Place(*placed);
    } else if (Ref<UIViewBase> banner = UIWrapper::GetUI(UIType::HouseAdBanner, false))
        banner->CloseView(false);
}

} // namespace quorvel
