/*
 * Builds one cell of the month's grid and carries it from locked through current to unlocked.
 * Template creates the widgets and fills the cell's references to them; SetInfoPicture then puts
 * the cell into a given state at once. UpdateProgressBar, UnlockPicture and OpenLockPicture
 * animate the changes between states, and rely on the index that SetInfoPicture stored to find the
 * star requirement. The counts here are for display only: the profile is not touched, and the
 * prize is left to the caller's onPrize.
 */
#include "engagement/gallery/ItemPictureGallery.h"

#include "engine/motion/Tween.h"
#include "engine/widgets/Button.h"
#include "game/GameSettings.h"
#include "ui/coins/CoinEffect.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

// The current cell's picture has this alpha whether it is set at once or faded in, so both ways
// end alike.
constexpr float FaintAlpha = 0.275f;
constexpr float LockedBackgroundAlpha = 0.6f;
constexpr float Inset = 18;

// The index is clamped before the lookup, so -1 reads entry 0 and 7 reads entry 3. The result is
// used as a divisor for the bar, so no entry of the table may be zero.
int Requirement(int picture)
{
    return GameSettings::NumberStarRequirePicture.at(std::clamp(picture, 0, 3));
}

/// A picture cut to fill its frame.
struct Photo {
    kit::Out<Image> into;

    SceneObject& Build(SceneObject& parent) const
    {
        return into(parent.AddChild<Image>("Photo", Sprite{}, Color{}, ImageType::Cover));
    }
};

} // namespace

// The address in `into` is written when the piece is built, not when this returns, so it must stay
// valid until then.
kit::Piece ItemPictureGallery::Template(Ref<ItemPictureGallery>* into, Vec2 size)
{
    using namespace kit;
    using namespace theme;
    return Custom{
        "Cell", [into, size](SceneObject& object) {
            // Added before the look is described, because the pieces below are given the addresses
            // of this cell's fields.
            ItemPictureGallery& cell = *(*into = object.Add<ItemPictureGallery>());
            object.SetSizeDelta(size);
            const auto look = Stack(
                Raised{.shape = RoundedBox(3 * Step), .finish = Plain, .face = &cell.ImgBG},
                Photo{.into = &cell.ImgPicture} | Fill(Insets::All(Inset)),
                Stack(Surface{.shape = Disc(), .color = Sand},
                      kit::Picture{.sprite = Icon::Lock(), .size = {84, 84}, .tint = Ink}) |
                    Size({168, 168}) | Into(&cell.QuestIcon) | At(Anchor::Center, {0, 48}),
                Text{.into = &cell.TxtCoinReward, .style = OneLine(OnPaper(TextSize::Body))} |
                    At(Anchor::Bottom, {0, 84}),
                Stack(kit::ProgressBar{.into = &cell.StarProgress, .size = {300, 60}} | At(Anchor::Center, {24, 0}),
                      kit::Picture{.sprite = Art::Star(), .size = {96, 96}} | Named("Star") |
                          Into(&cell.TransformStar) | At(Anchor::Center, {-150, 0})) |
                    Size({360, 96}) | Into(&cell.ProgressBarObj) | At(Anchor::Bottom, {0, 168}));
            Pressable{.into = &cell.BtnPlay, .name = "GalleryPicture", .look = look | Fill()}.Build(object).Fill();
        }};
}

const Sprite& ItemPictureGallery::Picture() const
{
    return ImgPicture->Picture;
}

// Sets everything that differs between states, so a cell can go from any state to any other. Only
// an empty image is passed over: the previous picture then stays.
void ItemPictureGallery::SetInfoPicture(const Sprite& image, int indexItem, int currentStar, ItemPictureType state)
{
    indexPic = indexItem;
    currentStarPic = currentStar;
    type = state;
    if (image) {
        ImgPicture->Picture = image;
        PrepareToCover(image, ImgPicture->Object().WorldRect().Size());
    }
    // Hidden and unscaled for every state; ShowStars turns the bar on again for the current cell
    // alone.
    ProgressBarObj->SetActive(false);
    ProgressBarObj->SetLocalScale(1);

    // Returns early, since the lines below undo the lock. The picture was already stored above but
    // stays out of sight.
    if (state == ItemPictureType::LOCK) {
        ShowPrize();
        QuestIcon->SetActive(true);
        ImgPicture->Object().SetActive(false);
        BtnPlay->SetInteractable(false);
        ImgBG->Tint.a = LockedBackgroundAlpha;
        return;
    }
    TxtCoinReward->SetText("");
    QuestIcon->SetActive(false);
    ImgPicture->Object().SetActive(true);
    ImgPicture->Tint.a = 1;
    ImgBG->Tint.a = 1;
    // An unlocked cell opens its picture.
    BtnPlay->SetInteractable(true);
    // Has to follow the common part, which empties the prize text and makes the picture opaque.
    if (state == ItemPictureType::CURRENT) {
        ShowPrize();
        ShowStars();
        ImgPicture->Tint.a = FaintAlpha;
    }
}

void ItemPictureGallery::ShowPrize()
{
    TxtCoinReward->SetText(
        fmt::format("+{}<sprite=0>", GameSettings::NumberPrizePerPic.at(std::clamp(indexPic, 0, 3))));
}

// With 3 stars toward a requirement of 10, the label reads "3/10" and the bar stands at 0.3.
void ItemPictureGallery::ShowStars()
{
    ProgressBarObj->SetActive(true);
    StarProgress->Label->SetText(fmt::format("{}/{}", currentStarPic, Requirement(indexPic)));
    StarProgress->SetFraction(float(currentStarPic) / float(Requirement(indexPic)));
}

// The label changes at once while the bar slides for half a second. It starts from the fraction
// now shown, so a star that comes during a slide carries on from there without a jump.
void ItemPictureGallery::UpdateProgressBar()
{
    ++currentStarPic;
    StarProgress->Label->SetText(fmt::format("{}/{}", currentStarPic, Requirement(indexPic)));
    const float to = float(currentStarPic) / float(Requirement(indexPic));
    Tweens::Value(*this, StarProgress->Fraction(), to, 0.5f, [this](float value) { StarProgress->SetFraction(value); });
    Tweens::PunchScale(*TransformStar, {0.3f, 0.3f}, 0.4f);
}

// Two things run side by side: the bar swells and settles for one second, then hides and calls
// `callBack`, while the picture fades in over the first half second.
void ItemPictureGallery::UnlockPicture(const Sprite& spriteUnlock, Action onPrize, Action callBack)
{
    SceneObject& bar = *ProgressBarObj;
    Tweens::NewSequence(*this)
        .Append(Tweens::Scale(bar, 1.2f, 0.5f))
        .Append(Tweens::Scale(bar, 1, 0.5f))
        .AppendCallback([this, callBack = std::move(callBack)] {
            ProgressBarObj->SetActive(false);
            Run(callBack);
        });

    // The coins leave from the prize label's place, though its text is emptied before they fly.
    const Vec2 prize = TxtCoinReward->Object().Position();
    ImgPicture->Picture = spriteUnlock;
    ImgPicture->Object().SetActive(true);
    Tweens::Fade(*ImgPicture, 1, 0.5f);
    ImgBG->Tint.a = 1;
    // Changed at once, so CurrentItemPicType already answers UNLOCK while the bar is still
    // swelling.
    type = ItemPictureType::UNLOCK;
    TxtCoinReward->SetText("");
    CoinEffect::Instance()->CoinEffectFly(prize, 5, std::move(onPrize), 0.5f);
}

// Leads to the same look as SetInfoPicture with CURRENT, but faded in. The prize text is not set,
// as a locked cell already shows it.
void ItemPictureGallery::OpenLockPicture(const Sprite& spriteLock)
{
    // Must precede ShowStars, which writes the count to the label and the bar.
    currentStarPic = 0;
    ShowStars();
    // From nothing: the picture to come is only ever seen faintly.
    ImgPicture->Picture = spriteLock;
    ImgPicture->Object().SetActive(true);
    ImgPicture->Tint.a = 0;
    Tweens::Fade(*ImgPicture, FaintAlpha, 0.5f);
    ImgBG->Tint.a = 1;
    QuestIcon->SetActive(false);
    BtnPlay->SetInteractable(true);
    type = ItemPictureType::CURRENT;
}

} // namespace quorvel
