#include "events/race/UserWordRace.h"

#include "engine/core/Time.h"
#include "events/race/WordRaceConfig.h"
#include "events/race/WordRaceManager.h"
#include "theme/Shapes.h"
#include "theme/Sprites.h"
#include "ui/kit/Kit.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/rewards/UIPopupRewardAllGame.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

constexpr Vec2 TrainSize{108, 63};
constexpr float RailHeight = -26;
/// Its wheels on the rail.
constexpr float TrainHeight = RailHeight + 4 + TrainSize.y / 2;
constexpr float FlagInset = 12;
/// Five lanes, the board's garland and verge, and the dialog's title and buttons fit a 9:16 window between the top bar
/// and the banner.
constexpr float TrackHeight = 84;
constexpr float FlagWidth = 24;

/// The podium's trophies, by place.
Sprite Trophy(int rank)
{
    return theme::Ranks::Trophy(rank);
}

/// Counts characters, not bytes.
std::size_t Characters(const std::string& text)
{
    return std::size_t(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string FirstCharacters(const std::string& text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count)
            return text.substr(0, at);
    }
    return text;
}

} // namespace

std::string UserWordRace::ShortName(const std::string& name)
{
    return Characters(name) <= 6 ? name : FirstCharacters(name, 5) + "...";
}

kit::Piece UserWordRace::Piece(kit::Out<UserWordRace> into)
{
    return kit::Custom{
        "UserWordRace", [into](SceneObject& object) {
            using namespace kit;
            auto& lane = object.Add<UserWordRace>();
            object.Add<LinearLayout>(LayoutOptions{.across = Align::Stretch});
            lane.display = object;
            const auto avatar = Stack(Surface{.shape = theme::Disc(), .color = theme::Sand},
                                      Picture{.into = &lane.avatarImage, .size = {84, 84}}) |
                                Size({102, 102});
            // The train stands on the rail, below the racer's name.
            const auto track =
                Stack(Stack(Surface{.shape = theme::Pill(), .color = theme::PaperEdge}) | Size({TrackWidth, 18}) |
                          At(Anchor::Center, {0, RailHeight}),
                      Picture{.into = &lane.loopRailImage, .size = {TrackWidth, 32}} |
                          At(Anchor::Center, {0, RailHeight}),
                      Picture{.into = &lane.finishFlagImage,
                              .sprite = theme::Emoji::RaceFlag(),
                              .size = {FlagWidth, TrackHeight}} |
                          At(Anchor::Right, {-FlagInset, 0}),
                      Picture{.into = &lane.trainImage, .sprite = theme::Emoji::Train(), .size = TrainSize} |
                          At(Anchor::Left, {0, TrainHeight}) | Into(&lane.trainTransform)) |
                Size({TrackWidth, TrackHeight});
            const auto trophy = Stack(Pressable{.name = "Trophy",
                                                .look = Picture{.into = &lane.trunkIcon, .size = {108, 108}},
                                                .onClick = [&lane] { lane.OnRewardInfo(); }} |
                                          Size({120, 120}),
                                      Sparkles{.into = &lane.sparkleFX, .size = {156, 156}} | Hidden()) |
                                Size({120, 120});
            const auto bubble =
                Group{"Prize",
                      LayoutOptions{.padding = Insets::All(Step)},
                      theme::Paper,
                      {Text{.into = &lane.rewardText, .style = theme::OnPaper(theme::TextSize::Small)}}} |
                At(Anchor::Right, {-60, 96}) | Into(&lane.rewardGroup) | Hidden();
            // On paper, so that the lanes stand out on the board's sand field.
            Group lanePieces = ListRow(
                avatar,
                Column(Text{.into = &lane.nameText,
                            .style = theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start)},
                       track) |
                    Spacing(0) | Width(TrackWidth),
                Text{.into = &lane.scoreText, .style = theme::OnPaper(theme::TextSize::Heading)} | Width(84), trophy);
            lanePieces.fill = theme::Paper;
            // Five lanes stand in the board with the time left above them.
            lanePieces.layout->padding = Insets::Symmetric(3 * Step, Step);
            lanePieces.Build(object);
            bubble.Build(object);
            into(lane);
        }};
}

void UserWordRace::Reset()
{
    racer = {};
    userIndex = -1;
    moveElapsed = -1;
    trunkScale = -1;
    nameText->SetText("...");
    avatarImage->Picture = Port<DecorationUiPort>().GetAvatarSprite(0);
    scoreText->SetText("0");
    trunkIcon->Object().SetActive(false);
    trainTransform->SetActive(true);
    rewardGroup->SetActive(false);
    // Hidden, it drops what still twinkles from the last opening.
    sparkleFX->Object().SetActive(false);
    PlaceTrain(0);
}

void UserWordRace::Show(bool isShown)
{
    display->SetActive(isShown);
}

void UserWordRace::SetCloudImage(bool isTrainMe)
{
    const Ref<WordRaceManager> race = WordRaceManager::Instance();
    if (!race)
        return;
    trainImage->Picture = race->GetSprite(isTrainMe ? WordRaceAsset::train_me : WordRaceAsset::train_other);
    trainImage->Type = ImageType::Contain;
    // The built-in train is one for all: the others' are drawn paler.
    trainImage->Tint = isTrainMe || race->IsAssetsReady() ? theme::White : theme::White.WithAlpha(0.8f);
    loopRailImage->Picture = race->GetSprite(WordRaceAsset::loop_rail);
    finishFlagImage->Picture = race->GetSprite(WordRaceAsset::finish_flag_9_slice, Insets{8, 0, 0, 0});
    finishFlagImage->Type = race->IsAssetsReady() ? ImageType::Simple : ImageType::Contain;
}

void UserWordRace::SetupData(UserWordRaceData data, int index, const std::function<void(float)>& waitTime)
{
    racer = std::move(data);
    userIndex = index;
    goal = std::max(1, WordRaceConfig::MaxScore());
    // Names come from other players: the label shows them as they are, never as markup.
    nameText->SetText(EscapeMarkup(ShortName(racer.Name)));
    avatarImage->Picture = Port<DecorationUiPort>().GetAvatarSprite(racer.AvatarId);
    scoreText->SetText(std::to_string(std::clamp(racer.Brilliance, 0, goal)));
    SetupRewardInfoPopup();
    const bool onPodium = racer.Rank >= 0 && racer.Rank < 3;
    trunkIcon->Object().SetActive(onPodium);
    if (onPodium) {
        trunkIcon->Picture = Trophy(racer.Rank);
        trunkIcon->Tint = theme::White.WithAlpha(0.45f);
    }
    const WordRaceManager& race = *WordRaceManager::Instance();
    if (race.IsUserFinishedRace(userIndex)) {
        trunkIcon->Object().SetActive(true);
        trunkIcon->Picture = Trophy(std::min(racer.Rank, 2));
        trunkIcon->Tint = theme::White;
        trainTransform->SetActive(false);
        moveElapsed = -1;
        return waitTime(1);
    }
    trainTransform->SetActive(true);
    finishesNow = onPodium && racer.Brilliance >= goal;
    target = float(std::min(racer.Brilliance, goal));
    moveElapsed = 0;
    PlaceTrain(0);
    waitTime(finishesNow ? 3.5f : 1);
}

void UserWordRace::PlaceTrain(float progress)
{
    // From its tail at the start of the track to its nose at the flag; the train is placed by its middle.
    const float travel = TrackWidth - TrainSize.x - FlagInset - FlagWidth;
    const float fraction = (TrainSize.x / 2 + travel * std::clamp(progress / float(goal), 0.f, 1.f)) / TrackWidth;
    trainTransform->SetAnchors({fraction, 0.5f}, {fraction, 0.5f});
    trainTransform->SetAnchoredPosition({0, TrainHeight});
}

void UserWordRace::OnUpdate()
{
    if (rewardShownFor > 0) {
        rewardShownFor -= Time::Delta();
        if (rewardShownFor <= 0)
            rewardGroup->SetActive(false);
    }
    if (trunkScale >= 0) {
        trunkScale = std::min(1.f, trunkScale + Time::Delta() / WordRaceConfig::TrunkAnimTime);
        trunkIcon->Object().SetLocalScale(trunkScale);
        if (trunkScale >= 1) {
            trunkScale = -1;
            PlaySparkle();
        }
    }
    if (moveElapsed < 0)
        return;
    moveElapsed = std::min(WordRaceConfig::TrainMoveAnimTime, moveElapsed + Time::Delta());
    const float t = moveElapsed / WordRaceConfig::TrainMoveAnimTime;
    PlaceTrain(target * (1 - (1 - t) * (1 - t)));
    if (moveElapsed >= WordRaceConfig::TrainMoveAnimTime) {
        moveElapsed = -1;
        if (finishesNow)
            Finish();
    }
}

void UserWordRace::Finish()
{
    trunkIcon->Object().SetActive(true);
    trunkIcon->Picture = Trophy(racer.Rank);
    trunkIcon->Tint = theme::White;
    trunkScale = 0;
    trunkIcon->Object().SetLocalScale(0);
    trainTransform->SetActive(false);
    if (const Ref<WordRaceManager> race = WordRaceManager::Instance())
        race->SetUserFinishedRace(userIndex, racer.Rank);
}

void UserWordRace::PlaySparkle()
{
    // Shown, it bursts by itself; shown already, it bursts again.
    if (sparkleFX->Object().IsActiveSelf())
        sparkleFX->Play();
    else
        sparkleFX->Object().SetActive(true);
}

bool UserWordRace::SetupRewardInfoPopup()
{
    rewardGroup->SetActive(false);
    rewardText->SetText("");
    const Ref<WordRaceManager> race = WordRaceManager::Instance();
    if (!race)
        return false;
    const auto rewards = race->CalculateReward(racer.Rank);
    if (!rewards || rewards->empty())
        return false;
    std::string text;
    for (const Reward& reward : InShowingOrder(*rewards)) {
        if (!text.empty())
            text += "  ";
        text += UIPopupRewardAllGame::GetRewardText(reward.Type, reward.Number);
    }
    rewardText->SetText(text);
    return true;
}

void UserWordRace::OnRewardInfo()
{
    // The rank may have moved since the card was filled: the bubble shows the prize of the rank now.
    if (!SetupRewardInfoPopup())
        return;
    rewardGroup->SetActive(true);
    rewardShownFor = 2;
}

} // namespace quorvel
