/*
 * Shows a tag while something is on sale, and makes it wobble and sparkle on request or some way
 * into a level. Events either give the seconds left, which feed a countdown, or ask for a search
 * of the catalogue, which sets none. OnUpdate runs two optional timers, and an empty one means
 * that nothing is pending. Build must come before OnCreated, which already uses the tag's object.
 */
#include "ui/coins/SaleTag.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/ShopItemData.h"
#include "ui/kit/Kit.h"
#include "ui/ports/ShopPort.h"

namespace quorvel {

namespace {

bool IsOnSale(const ShopItemData& product)
{
    const ShopPort& shop = Port<ShopPort>();
    const int loopBundle = Preferences::GetInt(PlayerPrefKey::IndexLoopBundleActive);
    const std::string milestone = Preferences::GetString(PlayerPrefKey::NameShowedMilestoneOffer);
    const DateTime start = shop.TimeStartBundle(product);
    const auto elapsed = static_cast<std::int64_t>((Time::Now() - start).TotalSeconds());

    // This sale also counts while it has no start time. Once its time has run out, the product can
    // still qualify through the offers below.
    if (GameCore::Instance()->IsShowRemoveAdsSale299 && shop.IsRemoveAdsSale299(product) &&
        (start == DateTime{} || elapsed < product.Duration))
        return product.Duration > 0;
    const bool isOffered = shop.IsAvaiable(product) || shop.IsLoopBundleV2Active(product, loopBundle) ||
                           shop.IsWelcomeAndMilestoneBundleActive(product, milestone) ||
                           shop.IsHolidayOfferActive(product);
    // With a Duration of 3600, a product is still on sale after 3599 seconds and no longer after
    // 3600.
    return isOffered && product.Duration > 0 && elapsed < product.Duration;
}

} // namespace

void SaleTag::Build()
{
    SaleObject =
        (kit::Tag{.text = "SALE", .color = theme::Berry} | kit::At(Anchor::BottomRight, {-66, -18}) | kit::Hidden())
            .Build(Object());
    SceneObject& sparkles = (kit::Stack() | kit::Fill()).Build(*SaleObject);
    ParticleSystemSaleTag = sparkles.Add<Particles>(ParticleOptions{
        .sprite = theme::Art::Sparkle(), .burst = 10, .lifetime = {0.5f, 0.9f}, .speed = {80, 200}, .size = {24, 42}});

    AnimatorSaleTag = Object().Add<Animator>();
    // The tween carries this component as its id, which is how StopAnimSaleTag finds it.
    AnimatorSaleTag->Define("SaleTag", {.build = [this](const Sequence& timeline) {
                                timeline.Append(Tweens::PunchRotation(*SaleObject, 14, 0.9f)).SetId(*this);
                            }});
}

void SaleTag::OnCreated()
{
    CheckSalePack();
    GameE().OnHasSaleInShop.Add(*this, &SaleTag::HandleOnHasSaleInShop);
    GameE().CheckHasSaleInShop.Add(*this, &SaleTag::CheckSalePack);
    GameE().PlaySaleTagAnim.Add(*this, [this](bool play) { play ? PlayAnimSaleTag() : StopAnimSaleTag(); });
    GameE().LevelStart.Add(*this, [this](const std::string&, int, bool, GameMode) {
        if (SaleObject->IsActiveSelf())
            timeCountPlayAnim = 0;
    });
}

void SaleTag::HandleOnHasSaleInShop(std::int64_t secondsLeft)
{
    SaleObject->SetActive(secondsLeft > 0);
    // The longer countdown wins: with 600 seconds still to run, news of 300 changes nothing.
    if (secondsLeft > 0)
        remainTime = std::max(remainTime.value_or(0), static_cast<float>(secondsLeft));
}

void SaleTag::CheckSalePack()
{
    const bool hasSale = std::ranges::any_of(ServiceE().GetPackages(), IsOnSale);
    SaleObject->SetActive(hasSale);
    // A countdown left from an earlier sale would hide this one when it ran out.
    if (hasSale)
        remainTime.reset();
}

void SaleTag::PlayAnimSaleTag()
{
    if (!SaleObject->IsActiveSelf())
        return;
    AnimatorSaleTag->Play("SaleTag");
    ParticleSystemSaleTag->Play();
}

void SaleTag::StopAnimSaleTag()
{
    // Completing the tween, rather than cutting it off, keeps the tag from being left tilted
    // halfway through.
    Tweens::Kill(*this, Complete::Yes);
    ParticleSystemSaleTag->Stop();
}

void SaleTag::OnUpdate()
{
    if (timeCountPlayAnim) {
        *timeCountPlayAnim += Time::Delta();
        if (*timeCountPlayAnim > timePlayAnim) {
            // Cleared so that the tag plays once for each level start. If the tag has been hidden
            // since, PlayAnimSaleTag does nothing.
            timeCountPlayAnim.reset();
            PlayAnimSaleTag();
        }
    }
    if (remainTime) {
        *remainTime -= Time::Delta();
        if (*remainTime <= 0) {
            remainTime.reset();
            SaleObject->SetActive(false);
        }
    }
}

} // namespace quorvel
