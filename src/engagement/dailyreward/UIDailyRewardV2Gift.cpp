#include "engagement/dailyreward/UIDailyRewardV2Gift.h"

#include "engagement/dailyreward/DailyRewardV2Manager.h"
#include "engine/canvas/Layout.h"
#include "engine/motion/Tween.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/UIDecoration.h"
#include "theme/Order.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/GiftBox.h"
#include "ui/rewards/IconPositionDataManager.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "utils/animation/AnimTemplates.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

Sprite TileSprite(int tileId)
{
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    return decoration ? decoration->GetSpriteRef(DecorGroup::Tile, tileId) : Sprite{};
}

constexpr Vec2 BoxSize{336, 336};
/// The rewards rise into their row at this scale; a granted tile settles above them at this height.
constexpr float RewardScale = 0.7f;
constexpr float TileY = 86;
/// The box's opening swell, of its base and of its lid.
constexpr float BaseSwell = 1.5f;
constexpr float LidSwell = 1.6f;
constexpr float SwellSeconds = 0.6f;

/// The home screen's decoration button, while it shows.
Ref<UIButtonDecoration> ShownDecorationButton()
{
    const Ref<MainMenuBtnHelper> home = UIWrapper::GetUI<MainMenuBtnHelper>(UIType::MainMenuBtnHelper);
    if (!home || !home->Object().IsActive())
        return {};
    auto* button = dynamic_cast<UIButtonDecoration*>(&home->Buttons[ButtonSlot::Decoration]);
    if (!button || !button->ButtonObj->Object().IsActive())
        return {};
    return Ref(*button);
}

/// The decoration button's own tile view takes the granted tile where the popup showed it, pings, and after a moment
/// goes into the button, shrinking on the way; there it hides, and the button pings.
void FlyTileHome(int tileId, Vec2 size, Vec2 scale, Vec2 from)
{
    const Ref<UIButtonDecoration> button = ShownDecorationButton();
    if (!button)
        return;
    button->Tile->Picture = TileSprite(tileId);
    SceneObject& tile = button->Tile->Object();
    Tweens::Kill(tile);
    tile.SetActive(true).SetSizeDelta(size).SetLocalScale(scale).SetPosition(from);
    CustomUtils::AnimTemplates::AnimatePing(tile);
    const Ref<SceneObject> target(button->ButtonObj->Object());
    Tweens::NewSequence(tile)
        .AppendInterval(0.3f)
        .Append(Tweens::Move(tile, target->Position(), 1).SetEase(Ease::InCubic))
        .Join(Tweens::Scale(tile, scale * 0.2f, 1).SetEase(Ease::InCubic))
        .AppendCallback([&tile, target] {
            tile.SetActive(false);
            if (target)
                CustomUtils::AnimTemplates::AnimatePing(*target);
        });
}

} // namespace

void UIDailyRewardV2Gift::Build()
{
    using namespace kit;
    const auto box = [this](int color) {
        return Custom{"Box", [this, color](SceneObject& object) {
                          V2RewardBoxes[std::size_t(color)] =
                              GiftBox::Build(object.SetSizeDelta(BoxSize), theme::GiftColor(color));
                      }};
    };
    Compose(
        Dialog{.heading = "Gift", .card = &card, .opensSilently = true}, Heading{.into = &_loginText},
        Note{.text = "Here is what you found inside:"} | Into(&PickDailyReward_Text),
        Stack(box(0), box(1), box(2), box(3)) | Height(BoxSize.y + 4 * Step),
        Stack(Picture{.into = &_tile, .size = {168, 168}} | At(Anchor::Center, {0, TileY}) | Named("Tile"),
              Row() | Spacing(3 * Step) | Into(&_miniRewardsFitter)) |
            Height(2 * 156),
        Stack(kit::Button{.name = "Collect", .text = "Collect", .size = Large, .onClick = [this] { ClaimReward(); }}) |
            Into(&_collectButton) | Height(204));
}

void UIDailyRewardV2Gift::InitReward(int iGiftBox, DailyRewards rewards, int tileId)
{
    _iGiftBox = iGiftBox;
    _rewards = std::move(rewards);
    _tileId = tileId;
    Tweens::Kill(*_collectButton);
    _collectButton->SetLocalScale(0);
    for (const auto& old : _miniRewardsFitter->Children())
        old->DestroyNow();
    _coinReward = {};
    // The box has the colours of its gift on the bar.
    for (std::size_t i = 0; i < V2RewardBoxes.size(); ++i)
        V2RewardBoxes[i]->Object().SetActive(int(i) == iGiftBox % int(V2RewardBoxes.size()));
    V2RewardBox = V2RewardBoxes[std::size_t(iGiftBox % int(V2RewardBoxes.size()))];
    V2RewardBox->Show();
    // Closed, the box breathes until it opens.
    SceneObject& box = V2RewardBox->Object();
    Tweens::Kill(box);
    box.SetLocalPosition({}).SetLocalScale(1);
    Tweens::Scale(box, 1.1f, 1).SetLoops(Tween::Forever, LoopType::Yoyo);
    _tile->Object().SetActive(false);
    int dayRequire = 0;
    if (const Ref<DailyRewardV2Manager> manager = DailyRewardV2Manager::Instance()) {
        const auto& gifts = manager->Config().Gifts;
        if (iGiftBox >= 0 && iGiftBox < int(gifts.size()))
            dayRequire = gifts[std::size_t(iGiftBox)].DayRequire;
    }
    _loginText->SetText(fmt::format("You reached {}-day login!", dayRequire));
    PickDailyReward_Text->SetActive(true);
    Tweens::After(*this, 0.1f, [this] { StartRoutine(OpenReward()); });
}

Routine UIDailyRewardV2Gift::OpenReward()
{
    for (const auto& [name, amount] : _rewards) {
        if (name == DailyRewardV2Setting::Tile || !IconPositionDataManager::CanGetIconData(name))
            continue;
        const CustomUtils::RewardEntry icon = IconPositionDataManager::GetIconTextData(name, amount);
        // In a place of its own in the row, as large as the reward, so that it can rise within it.
        SceneObject& place = _miniRewardsFitter->AddChild("Reward");
        SceneObject& made = kit::RewardChip{.icon = icon.t1.Sprite, .amount = icon.t2}.Build(place);
        if (const Ref<LinearLayout> layout = made.Get<LinearLayout>()) {
            const float width = layout->PreferredWidth();
            const Vec2 size{width, layout->PreferredHeight(width)};
            place.SetSizeDelta(size);
            made.SetSizeDelta(size);
        }
        CustomUtils::AnimTemplates::OpenGiftRewardAnim(made, 0, RewardScale);
        if (name == DailyRewardV2Setting::Coins)
            _coinReward = made;
    }
    if (_tileId != -1) {
        _tile->Picture = TileSprite(_tileId);
        _tile->Object().SetActive(true);
        _miniRewardsFitter->SetLocalPosition({0, -147});
        CustomUtils::AnimTemplates::OpenGiftRewardAnim(_tile->Object(), TileY, 1);
    } else {
        _miniRewardsFitter->SetLocalPosition({0, 0});
    }
    co_await NextFrame{};
    PickDailyReward_Text->SetActive(false);
    // The box stops breathing and swells, its lid a little more than its base, and the lid comes off; then it fades,
    // and what it held stays.
    Tweens::Kill(V2RewardBox->Object());
    V2RewardBox->Swell(BaseSwell, LidSwell, SwellSeconds);
    co_await WaitSeconds{0.2f};
    V2RewardBox->OpenBox();
    co_await WaitSeconds{0.8f};
    V2RewardBox->Close();
    Tweens::Scale(*_collectButton, 1, 0.5f).SetEase(Ease::OutQuad);
}

int UIDailyRewardV2Gift::ShownRewardCount() const
{
    return int(_miniRewardsFitter->ChildCount());
}

float UIDailyRewardV2Gift::BoxShown() const
{
    return V2RewardBox ? V2RewardBox->Shown() : 0;
}

Vec2 UIDailyRewardV2Gift::BoxSwelling() const
{
    return V2RewardBox ? V2RewardBox->Swelling() : Vec2{1, 1};
}

void UIDailyRewardV2Gift::ClaimReward()
{
    if (isWaitingForClose)
        return;
    GameE().ButtonTap("btn_daily_gift_collect");
    // The rewards were granted with the claim; the coins only fly to the counter.
    if (_coinReward) {
        Sound().PlaySfxCollectCoinNew();
        if (const Ref<CoinEffect> coins = CoinEffect::Instance())
            coins->StartGroupCoinFly(_coinReward->Position(), 5);
    }
    GameE().OnChangeBoosterAmount();
    isWaitingForClose = true;
    OnCancelClick();
}

void UIDailyRewardV2Gift::OnCancelClick()
{
    const bool tileShown = _tileId != -1 && _tile->Object().IsActive();
    const Vec2 tileSize = _tile->Object().Size();
    const Vec2 tileScale = _tile->Object().WorldScale();
    const Vec2 tilePlace = _tile->Object().Position();
    UIWrapper::CloseUI(UIType::UIDailyRewardV2Gift);
    isWaitingForClose = false;
    if (tileShown)
        FlyTileHome(_tileId, tileSize, tileScale, tilePlace);
}

} // namespace quorvel
