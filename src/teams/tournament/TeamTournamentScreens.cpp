/*
 * Shows the team tournament: the screen with its two lists, the intro, the result with its prizes
 * and the question before leaving a team. Rows and screens read TeamTournamentManager and
 * TeamFeatureWrapper afresh whenever they are filled, and check both for null. Parameters travel
 * by position in UIData: the shortcuts at the end pack them and each OpenView unpacks them in the
 * same order. After the event the tournament screen gives way to the result, where a paid team
 * prize is followed by the member's own, and then to the final standings, whose closing resets the
 * tournament.
 */
#include "teams/tournament/TeamTournamentScreens.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/EnumNames.h"
#include "events/tournament/TournamentScreenParts.h"
#include "game/hubs/GameEvents.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/ports/SoundPort.h"
#include "teams/TeamShortcuts.h"
#include "teams/find/TeamInfo.h"
#include "teams/info/MemberRows.h"
#include "teams/tournament/TeamTournamentConfig.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/rewards/IconPositionDataManager.h"
#include "ui/rewards/UIPopupRewardAllGame.h"
#include "ui/rewards/effects/RewardItemEffect.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/ButtonPointer.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

// Shared by both lists and the spinner, so the dialog keeps its height when the tab changes or
// data loads.
constexpr float ListHeight = 900;
constexpr float TooltipSeconds = 2;
constexpr Color ContributionColor = Color::FromRgb(0x0094FE);
constexpr Color ParticipationColor = Color::FromRgb(0xC60000);

// Looked up at each use and not kept, since the manager may be gone by the time a callback runs.
// Callers check the answer for null.
Ref<TeamTournamentManager> Manager()
{
    return TeamTournamentManager::Instance();
}

Ref<TeamFeatureWrapper> Wrapper()
{
    return TeamFeatureWrapper::Instance();
}

// Both values that stand for no place come out as "N/A": the -1 of a new record and the 0 of a
// team missing from the fetched bracket.
std::string Rank(int rank)
{
    return rank >= 1 ? std::to_string(rank) : "N/A";
}

/// Shows the cup of places 1 to 3 in place of the number.
void ShowPlace(int rank, TextLabel& text, Image& trophy)
{
    // The number is set even when a cup covers for it. Just one of the two is active afterwards,
    // so a reused row shows nothing of its former place.
    text.SetText(Rank(rank));
    const std::optional<int> cup = member_rows::TrophyIndex(rank);
    trophy.Object().SetActive(cup.has_value());
    text.Object().SetActive(!cup);
    if (cup)
        trophy.Picture = theme::Ranks::Trophy(*cup);
}

/// The icon of a reward and its count; hidden for none.
void ShowReward(const Reward& reward, Image& icon, TextLabel& count, SceneObject& group)
{
    // Hiding the group is enough for no reward: the old picture and count stay underneath, unseen,
    // until the next reward replaces them.
    group.SetActive(reward.Number > 0);
    if (reward.Number <= 0)
        return;
    icon.Picture = IconPositionDataManager::GetRewardSprite(reward.Type);
    count.SetText(std::to_string(reward.Number));
}

std::string RewardLine(const Reward& reward)
{
    return UIPopupRewardAllGame::GetRewardText(reward.Type, reward.Number);
}

/// A tooltip over the top of a row, hidden until it is asked for.
void BuildTooltip(SceneObject& row, Ref<SceneObject>* into, Ref<TextLabel>* text, std::string line)
{
    using namespace kit;
    // Build fills `tag`, so its object and label can be handed out only after that line.
    Ref<TagView> tag;
    (Tag{.into = &tag, .text = std::move(line), .color = theme::Ink} | At(Anchor::Top, {0, -Step})).Build(row);
    *into = tag->Object();
    *text = tag->Label;
    (*into)->SetActive(false);
}

/// The place: a cup for the first three, else the number.
kit::Piece Place(Ref<Image>* trophy, Ref<TextLabel>* rank)
{
    using namespace kit;
    // Both lie in the same spot and ShowPlace picks one. The fixed size keeps the columns of all
    // rows in line, whichever is shown.
    return Stack(Picture{.into = trophy, .size = {96, 96}},
                 Text{.into = rank, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Heading))}) |
           Size({108, 108});
}

std::string PointsText(int points)
{
    return fmt::format("{} Points", points);
}

/// The points, and under them the reward of the place, whose tap shows what it is.
kit::Piece Figures(Ref<TextLabel>* points, Ref<Image>* rewardIcon, Ref<TextLabel>* rewardCount, float height,
                   Action onRewardTap)
{
    using namespace kit;
    const TextStyle small = theme::OneLine(theme::OnPaper(theme::TextSize::Small));
    // The points are the team tournament's own, not brilliance: they are named so, and wear no icon.
    return Stack(Column(Text{.into = points, .style = small},
                        Row(Picture{.into = rewardIcon, .size = {48, 48}}, Text{.into = rewardCount, .style = small}) |
                            Spacing(Step)) |
                     Spacing(Step / 2) | Across(Align::Start) | Fill(),
                 // The figures are as tall as the row, and a tap anywhere on them tells the reward, as a finger needs.
                 // A button has no look of its own: an image with nothing to draw takes the taps.
                 Stack() | Fill() | Named("Reward") | Modifier{[onRewardTap](SceneObject& cover) {
                     cover.Add<Image>().BlocksPointer = true;
                     cover.Add<quorvel::Button>().OnClick.Add(cover, onRewardTap);
                 }}) |
           kit::Width(220) | kit::Height(height);
}

/// A row's card, in whose middle `middle` grows; answers the card, for the tooltips over it.
SceneObject& BuildRow(SceneObject& object, Ref<Image>* background, kit::Piece place, kit::Piece middle,
                      kit::Piece figures)
{
    using namespace kit;
    // The card is a child that fills the row's object. Its surface is built before the contents,
    // to lie behind them, and tooltips added later come on top.
    SceneObject& look = (Stack() | Fill()).Build(object);
    Surface{.into = background, .shape = theme::RoundedBox(4 * Step), .color = theme::Sand}.Build(look);
    (Row(std::move(place), std::move(middle) | Grow(), std::move(figures)) | Spacing(2 * Step) |
     Padding(Insets::Symmetric(3 * Step, Step)) | Fill())
        .Build(look);
    return look;
}

} // namespace

// Tooltips

void RowTooltips::Show(SceneObject& tooltip)
{
    // Raised before the tooltip is shown, because every enabled RowTooltips, this one too, answers
    // it by hiding its own. In the other order the new tooltip would vanish at once.
    GameE().OnClickTeamTournamentTooltip();
    tooltip.SetActive(true);
    // A timer still running from an earlier tap would hide the new tooltip too soon. Shown at 0
    // and tapped again at 1.5 seconds, it now goes at 3.5 and not at 2.
    hideDelay.Kill();
    hideDelay = Tweens::NewSequence(*this).AppendInterval(TooltipSeconds).AppendCallback([this] { HideAll(); });
}

// Also stops the pending delay, so it can be called at any time, with or without a tooltip
// showing.
void RowTooltips::HideAll()
{
    hideDelay.Kill();
    for (const Ref<SceneObject>& tooltip : tooltips)
        if (tooltip)
            tooltip->SetActive(false);
}

// Listening only while enabled lets a tap on one row close the tooltips of all the other visible
// rows.
void RowTooltips::OnEnabled()
{
    GameE().OnClickTeamTournamentTooltip.Add(*this, [this] { HideAll(); });
}

void RowTooltips::OnDisabled()
{
    GameE().OnClickTeamTournamentTooltip.Remove(*this);
    // Hidden here as well, so a row that is taken out of view and used again does not come back
    // with its tooltip open.
    HideAll();
}

// The bracket's rows

TeamTournamentGroupScrollerItem& TeamTournamentGroupScrollerItem::Build(SceneObject& object)
{
    using namespace kit;
    // The component is added before the look, since the pieces below write the parts they create
    // straight into its fields.
    auto& item = object.Add<TeamTournamentGroupScrollerItem>();
    item.tooltips = object.Add<RowTooltips>();
    SceneObject& look = BuildRow(
        object, &item.backgroundImage, Place(&item.trophyImage, &item.rankText),
        // The team's part of the row is as tall as the row, and a tap anywhere on it opens the team.
        Stack(TeamInfo::Template(&item.teamInfo, {.online = false, .stacked = true, .badgeSize = 120}) | Fill(),
              Stack() | Fill() | Named("ViewTeam") | Modifier{[&item](SceneObject& cover) {
                  // A button has no look of its own: an image with nothing to draw takes the taps.
                  cover.Add<Image>().BlocksPointer = true;
                  // `item` sits on the object that this button lies under, so the captured
                  // reference lasts as long as the button can be tapped.
                  cover.Add<quorvel::Button>().OnClick.Add(item, [&item] { item.OnViewTeamClick(); });
              }}) |
            kit::Height(Height - 2 * Step),
        Figures(&item.brillianceText, &item.rewardImage, &item.rewardText, Height - 2 * Step, [&item] {
            // The tooltip is built further down, after this lambda, so it is looked up at the time
            // of the tap.
            if (item.rewardInfoPopup)
                item.tooltips->Show(*item.rewardInfoPopup);
        }));
    BuildTooltip(look, &item.rewardInfoPopup, &item.rewardInfoText, "Team reward");
    Ref<TextLabel> viewText;
    BuildTooltip(look, &item.viewTeamPopup, &viewText, "Tap to see the team");
    // Has to follow both BuildTooltip calls: the list copies the references, which are empty
    // before.
    item.tooltips->tooltips = {item.rewardInfoPopup, item.viewTeamPopup};
    item.trophyImage->Type = ImageType::Contain;
    item.rewardImage->Type = ImageType::Contain;
    return item;
}

// Fills the row for any team of the bracket and also the card of the player's own team. A team
// without a record for the event shows 0 points and, unless it is the player's, "N/A" for its
// place.
void TeamTournamentGroupScrollerItem::SetData(const std::string& teamTournamentEvent,
                                              const GroupDatabaseData& groupData)
{
    Object().SetActive(true);
    // Kept for OnViewTeamClick, which has no other way to know the team of a reused row.
    groupId = groupData.groupId;
    const auto found = groupData.tournamentData.find(teamTournamentEvent);
    const TeamTournamentData record =
        ReadTeamTournamentData(found != groupData.tournamentData.end() ? found->second : Json());
    const Ref<TeamTournamentManager> manager = Manager();
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // The test for an empty id matters when the player has no team: two empty ids would otherwise
    // match and mark a row as the player's.
    const bool isMine = wrapper && !groupId.empty() && groupId == wrapper->GetMyGroupId();
    // The own team's card is filled from the wrapper's group, whose stored Rank only the online
    // admin's game updates. The manager's TeamRank is the result of the last ranking: with -1
    // still in the record and a TeamRank of 3, the card shows place 3.
    const int rank = isMine && manager ? manager->TeamRank : record.Rank;
    teamInfo->Setup(groupData);
    ShowPlace(rank, *rankText, *trophyImage);
    brillianceText->SetText(PointsText(record.Score()));
    backgroundImage->Tint = isMine ? theme::Honey : theme::Sand;
    const Reward reward = manager ? manager->CalculateTeamReward(rank) : Reward{};
    // The parent of the icon is the small row that holds icon and count, so both are hidden
    // together.
    ShowReward(reward, *rewardImage, *rewardText, *rewardImage->Object().Parent());
    rewardInfoText->SetText("Team reward: " + RewardLine(reward));
}

void TeamTournamentGroupScrollerItem::OnViewTeamClick()
{
    // The id is empty until SetData has run, and a tap then does nothing.
    if (!groupId.empty())
        UIWrapper::OpenPopupTeamInfo(groupId, true);
}

// The members' rows

TeamTournamentUserScrollerItem& TeamTournamentUserScrollerItem::Build(SceneObject& object)
{
    using namespace kit;
    // Built like the team's row, but without a cover over the middle: only the figures at the side
    // take a tap.
    auto& item = object.Add<TeamTournamentUserScrollerItem>();
    item.tooltips = object.Add<RowTooltips>();
    SceneObject& look = BuildRow(
        object, &item.backgroundImage, Place(&item.trophyImage, &item.rankText),
        Row(Stack(Picture{.into = &item.avatarImage, .size = {120, 120}},
                  Picture{.into = &item.playerTitleImage, .size = {60, 60}} | At(Anchor::BottomRight, {10, -6})) |
                Size({128, 128}),
            Text{.into = &item.userName,
                 .style = theme::OneLine(theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start))} |
                Grow()) |
            Spacing(2 * Step),
        Figures(&item.brillianceText, &item.rewardImage, &item.rewardText, Height - 2 * Step, [&item] {
            if (item.rewardInfoPopup)
                item.tooltips->Show(*item.rewardInfoPopup);
        }));
    BuildTooltip(look, &item.rewardInfoPopup, &item.rewardInfoText, "Your reward");
    item.tooltips->tooltips = {item.rewardInfoPopup};
    item.trophyImage->Type = ImageType::Contain;
    item.rewardImage->Type = ImageType::Contain;
    return item;
}

// Takes the entry from the caller, with the Rank that the manager's list gave it, and looks up
// only the name and avatar here.
void TeamTournamentUserScrollerItem::SetData(const std::string& userId, const TeamTournamentUserData& entry)
{
    Object().SetActive(true);
    const Ref<TeamTournamentManager> manager = Manager();
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    // The name and the avatar as the team lists them, else as the final standings kept them.
    std::string nickname;
    int avatarId = 0;
    const std::optional<GroupDatabaseData> group = wrapper ? wrapper->GetGroupData() : std::nullopt;
    // Without a group there is no map to search, and the iterator is an empty one. The condition
    // tests `group` first, so that iterator is never compared.
    if (const auto listed = group ? group->leaderboard.find(userId) : decltype(group->leaderboard.end()){};
        group && listed != group->leaderboard.end()) {
        nickname = listed->second.nickname;
        avatarId = listed->second.avatarId;
    } else if (manager) {
        // Reached for a member who has left the team since the event ended: the final standings
        // still list the id, and this copy still knows the name.
        const TeamTournamentData record = manager->DataIns();
        if (const auto kept = record.RewardedUserData.find(userId); kept != record.RewardedUserData.end()) {
            nickname = kept->second.nickname;
            avatarId = kept->second.avatarId;
        }
    }
    // Covers a member found in neither place, and one whose stored nickname is empty.
    if (nickname.empty())
        nickname = "Player";
    // Shortened first and escaped after; the other way round, the cut could fall inside an escape
    // sequence and spoil the text.
    userName->SetText(EscapeMarkup(member_rows::ShortNickname(nickname)));
    ShowPlace(entry.Rank, *rankText, *trophyImage);
    avatarImage->Picture = Port<DecorationUiPort>().GetAvatarSprite(avatarId);
    brillianceText->SetText(PointsText(entry.Score()));
    // A member not ranked yet keeps the badge it had.
    if (entry.Rank >= 1)
        playerTitleImage->Picture = theme::Ranks::Title(member_rows::TitleIndex(entry.Rank, theme::Ranks::TitleCount));
    const bool isMe = wrapper && wrapper->IsMe(userId);
    backgroundImage->Tint = isMe ? theme::Honey : theme::Sand;
    // The manager gives no reward to a member without points or not joined, so the reward line
    // disappears from those rows whatever their place.
    const Reward reward = manager ? manager->CalculateUserReward(entry) : Reward{};
    ShowReward(reward, *rewardImage, *rewardText, *rewardImage->Object().Parent());
    rewardInfoText->SetText("Your reward: " + RewardLine(reward));
}

// One kind of row serves both dividers. The colour given here is only the starting one, as SetData
// tints the row each time.
PadderScrollerItem& PadderScrollerItem::Build(SceneObject& object)
{
    using namespace kit;
    auto& item = object.Add<PadderScrollerItem>();
    (Stack(Surface{.into = &item.backgroundImage, .shape = theme::RoundedBox(3 * Step), .color = ContributionColor},
           Text{.into = &item.infoText, .style = theme::OneLine(theme::OnScenery(theme::TextSize::Small))} |
               Fill({Step, 0, Step, 0})) |
     Fill())
        .Build(object);
    return item;
}

void PadderScrollerItem::SetData(TeamTournamentPadderType kind)
{
    Object().SetActive(true);
    // Tint and text are both set on every call, because the list may hand back a row that showed
    // the other divider before.
    const bool contribution = kind == TeamTournamentPadderType::NOT_CONTRIBUTION;
    backgroundImage->Tint = contribution ? ContributionColor : ParticipationColor;
    infoText->SetText(contribution ? "Not getting rewards without contribution!"
                                   : "Not participate in the current tournament!");
}

// The lists

int BattleScroller::GetNumberOfCells() const
{
    // Without a current event the list is empty, even if TournamentGroups still holds teams from
    // an earlier fetch.
    const Ref<TeamTournamentManager> manager = Manager();
    if (!manager || manager->GetTeamTournamentEvent().empty())
        return 0;
    return int(manager->TournamentGroups.size());
}

ListCell& BattleScroller::GetCellView(ListView& view, int dataIndex)
{
    // Each place has its own row, as a team keeps its place between two fetches.
    auto& row = view.TakeCell("Team" + std::to_string(dataIndex), TeamTournamentGroupScrollerItem::Build);
    const Ref<TeamTournamentManager> manager = Manager();
    // The groups can be replaced between the count and this call, so the index is checked again. A
    // cell has to be returned in either case; beyond the end it keeps what it showed before.
    if (manager && std::size_t(dataIndex) < manager->TournamentGroups.size())
        row.SetData(manager->GetTeamTournamentEvent(), manager->TournamentGroups[std::size_t(dataIndex)].second);
    else
        Log::Error("Null at index : " + std::to_string(dataIndex));
    return row;
}

void BattleScroller::ReloadData(bool keepPosition)
{
    // The position is read before the reload starts, as the argument is worked out first. Without
    // `keepPosition` the list goes back to 0.
    list->ReloadData(keepPosition ? list->NormalizedScrollPosition() : 0);
}

// A row without an entry is a divider and has its own height. `dataIndex` must lie within `rows`,
// which the last ReloadData filled.
float TeamMatesScroller::GetCellViewSize(int dataIndex) const
{
    return rows[std::size_t(dataIndex)].second ? TeamTournamentUserScrollerItem::Height : PadderScrollerItem::Height;
}

ListCell& TeamMatesScroller::GetCellView(ListView& view, int dataIndex)
{
    // The names "Padder" and "Member" keep the two kinds of reused cells apart, so a member's row
    // is never handed out as a divider.
    const auto& [key, entry] = rows[std::size_t(dataIndex)];
    if (!entry) {
        auto& padder = view.TakeCell("Padder", PadderScrollerItem::Build);
        // The key was made by EnumName in UserDataWithPadders and is read back here; one that is
        // no such name falls back to NOT_CONTRIBUTION.
        padder.SetData(ParseEnum<TeamTournamentPadderType>(key).value_or(TeamTournamentPadderType::NOT_CONTRIBUTION));
        return padder;
    }
    auto& member = view.TakeCell("Member", TeamTournamentUserScrollerItem::Build);
    member.SetData(key, *entry);
    return member;
}

void TeamMatesScroller::ReloadData(bool keepPosition)
{
    const Ref<TeamTournamentManager> manager = Manager();
    // The manager builds its list anew at each call, so one copy is kept per reload. Heights and
    // cells then agree on the same rows until the next one, even if points change meanwhile.
    rows = manager ? manager->UserDataWithPadders() : decltype(rows){};
    list->ReloadData(keepPosition ? list->NormalizedScrollPosition() : 0);
}

// The tournament screen

void UITeamTournament::Build()
{
    using namespace kit;
    // Makes the same list for either tab: the scroller's type is taken from the field that
    // `scroller` points to, and that field is filled when the piece is built.
    const auto list = [](auto* scroller) {
        return Custom{"List", [scroller](SceneObject& object) {
                          auto& view = object.Add<ListView>(ListOptions{.spacing = Step});
                          using Scroller = std::remove_reference_t<decltype(**scroller)>;
                          auto& source = object.Add<Scroller>();
                          // The source gets its view before the view gets its source, so `list` is
                          // set by the time the view can ask for anything.
                          source.list = view;
                          view.SetSource(source);
                          *scroller = source;
                      }};
    };
    // The two lists and the spinner lie on top of each other, and so do the two cards below. All
    // are built once, and changing the tab only switches which of them are active.
    Compose(Dialog{.heading = "Team Tournament", .onClose = [this] { CloseView(false); }},
            Row(Tabs{.into = &tabButtons,
                     .titles = {"Battle", "Teammates"},
                     .onSelect = [this](int index) { OpenTab(index); }} |
                    Grow(),
                IconButton{.name = "TeamTournamentInfo",
                           .drawing = theme::Icon::Info(),
                           .style = Quiet,
                           .size = 120,
                           .onClick = [] { UIWrapper::OpenPopupTeamTournamentTutorial(false, false); }}),
            tournament_screens::CountdownLine("Ends in", theme::TextSize::Small, &UITimer) | Named("TxtCountdown") |
                Into(&TxtCountdown),
            Stack(list(&battleScroller) | Fill() | Into(&battlePanel),
                  list(&teamMatesScroller) | Fill() | Into(&teamMatesPanel) | Hidden(),
                  Stack(Spinner{}) | Fill() | Into(&Loading) | Hidden()) |
                Height(ListHeight),
            Stack(Custom{"TeamCard",
                         [this](SceneObject& object) { teamCard = TeamTournamentGroupScrollerItem::Build(object); }} |
                      Fill(),
                  Custom{"PlayerCard",
                         [this](SceneObject& object) { playerCard = TeamTournamentUserScrollerItem::Build(object); }} |
                      Fill()) |
                Height(TeamTournamentGroupScrollerItem::Height));
    Object().Add<PauseGameWhenActive>();
}

void UITeamTournament::OnEnabled()
{
    // Queued popups wait while the tournament shows.
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::TeamTournament);
    // Paired with Restore in OnDisabled, as OpenFunction is with EndFunctionOf; each enabling
    // needs its disabling.
    coinCounter.Hide();
}

void UITeamTournament::OnDisabled()
{
    // Lets the waiting popups go on; while this function counts as open they stay queued.
    SequenceFunctionMgr::EndFunctionOf(SeqFuncType::TeamTournament);
    coinCounter.Restore();
}

void UITeamTournament::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // Position 0 is the countdown, 1 the fetching of new data and 2 the action on closing. Without
    // parameters the screen has no countdown, fetches and runs nothing when it closes.
    const bool hasCountdown = ParamOr(data, 0, false);
    needRequestData = ParamOr(data, 1, true);
    closeCallback = ParamOr(data, 2, Action());
    TxtCountdown->SetActive(hasCountdown);
    Sound().PlaySfxButton();
    const Ref<TeamTournamentManager> manager = Manager();
    // Stopped in every case, so a countdown left from an earlier opening cannot run out on a
    // screen opened without one.
    UITimer->StopCountTime();
    if (hasCountdown && manager && manager->PlayingEvent) {
        // Whole seconds, rounded down and never below 0: 90.7 seconds before the end give 90, and
        // an end already past gives 0.
        const double left =
            std::max(0.0, std::floor((manager->PlayingEvent->EndDate - manager->NowServer()).TotalSeconds()));
        UITimer->txtTimer->SetText(UITimer->Format(left));
        UITimer->SetTimerCountdown(left, [this] {
            TxtCountdown->SetActive(false);
            // The routine runs on the manager because its first act after waiting is to close this
            // screen. CloseAtEnd uses none of the screen's fields, so it can go on after that.
            if (const Ref<TeamTournamentManager> owner = Manager())
                owner->StartRoutine(CloseAtEnd());
        });
    }
    ShowLoading();
    tabButtons->Select(0);
    // Opens the first tab directly and does not rely on Select to report it.
    OpenTab(0);
    // Only an opening that may fetch counts as a visit; the final standings, opened without
    // fetching, are not tracked.
    if (needRequestData && manager)
        manager->TrackingOpenTournamentScreen();
}

void UITeamTournament::OpenTab(int index)
{
    // Stored before LoadData, because ShowData decides by `tab` what to fill, and a fetch may
    // answer after the tab has changed again. The answer then fills the tab that is open by that
    // time.
    tab = index;
    battlePanel->SetActive(index == 0);
    teamMatesPanel->SetActive(index == 1);
    LoadData();
}

void UITeamTournament::LoadData()
{
    const Ref<TeamTournamentManager> manager = Manager();
    // The order of the conditions matters: IsNeedRequestNewDataTournament notes the time of a
    // request when it says yes, so it is asked last, when nothing else can prevent the fetch.
    if (manager && needRequestData && manager->IsNeedRequestNewDataTournament()) {
        ShowLoading();
        // WhileAlive drops the answer if the screen is gone by then. Between two permitted fetches
        // the tabs show the data already there.
        manager->RequestTournamentData(WhileAlive(*this, [this] { ShowData(); }));
        return;
    }
    ShowData();
}

// Fills only the open tab, for both a fresh answer and data at hand, and ends the spinner first.
void UITeamTournament::ShowData()
{
    EndLoadingTimeOut(false);
    const Ref<TeamTournamentManager> manager = Manager();
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    teamCard->Object().SetActive(tab == 0);
    playerCard->Object().SetActive(tab == 1);
    if (tab == 0) {
        battleScroller->ReloadData(false);
        if (const auto group = wrapper ? wrapper->GetGroupData() : std::nullopt; group && manager)
            teamCard->SetData(manager->GetTeamTournamentEvent(), *group);
        // Comes after SetData, which activates the card itself, and hides it again for a player
        // without a team.
        teamCard->Object().SetActive(wrapper && wrapper->GetGroupData());
    } else {
        teamMatesScroller->ReloadData(false);
        // Player() gives an entry even for someone missing from the list, so the own card is
        // filled whenever manager and wrapper are there.
        if (manager && wrapper)
            playerCard->SetData(wrapper->GetUserId(), manager->Player());
    }
}

Routine UITeamTournament::CloseAtEnd()
{
    // The countdown can reach 0 before the manager is in its claim state, so this waits for the
    // state itself. A manager that is gone ends the wait too, or the routine would never finish.
    co_await WaitUntil{[] {
        const Ref<TeamTournamentManager> manager = Manager();
        return !manager || manager->IsClaim();
    }};
    UIWrapper::CloseUI(UIType::UITeamTournament);
    // The tournament screen is closed before the result can open. OpenTeamTournamentCompleteUI
    // then does its own waiting for the end event.
    if (const Ref<TeamTournamentManager> manager = Manager())
        manager->OpenTeamTournamentCompleteUI();
}

void UITeamTournament::CloseView(bool isDestroy)
{
    // Stopped first, so the countdown cannot run out on a closed screen and start the closing at
    // the end once more.
    UITimer->StopCountTime();
    UIViewBase::CloseView(isDestroy);
    // The field is emptied before the action runs. The action therefore runs once, even if it
    // opens this screen again or a second close follows.
    Run(std::exchange(closeCallback, {}));
}

// Closes through UIWrapper rather than the base view. Both ways of closing empty the same field,
// so the action is not run twice between them.
void UITeamTournament::CloseViewAndOpenOtherView(bool isDestroy)
{
    UITimer->StopCountTime();
    UIWrapper::CloseUI(UIType::UITeamTournament, isDestroy);
    Run(std::exchange(closeCallback, {}));
}

void UITeamTournament::ShowLoading()
{
    Loading->SetActive(true);
}

void UITeamTournament::EndLoadingTimeOut(bool isTimeOut)
{
    Loading->SetActive(false);
    // The popup belongs to a fetch that took too long, and only while the screen is still showing.
    // ShowData passes false and so never brings it up.
    if (isTimeOut && Object().IsActive())
        UIWrapper::ShowNoInternetConnectionPopup();
}

// The intro

void UITeamTournamentTutorial::Build()
{
    using namespace kit;
    const auto point = [](Sprite icon, const char* text) {
        return ListRow(Picture{.sprite = icon, .size = {96, 96}}, Body{.text = text, .align = Align::Start} | Grow());
    };
    // The notice, the countdown and both buttons are always built; OpenView chooses among them.
    // The button reads okAction at the tap, which lets it serve for finding a team as well as for
    // closing.
    Compose(Dialog{.heading = "Team Tournament", .onClose = [this] { OnClose(); }, .closeButton = &btnClose},
            Well(point(theme::Emoji::Team(), "Play with your team of 5 or more against up to 19 other teams."),
                 point(theme::Emoji::Trophy(), "Win levels: every point you earn counts for your team."),
                 point(theme::Emoji::Gift(), "Claim a share of your team's prize, and a prize for your part.")),
            Body{.text = "Your team needs at least 5 members to take part."} | Named("TeamTooSmall") |
                Into(&infoObject),
            tournament_screens::CountdownLine("Starts in", theme::TextSize::Body, &uiTimer) | Into(&timerRow),
            kit::Button{.into = &btnOk, .name = "OK", .text = TeamTournamentConfig::GotItText, .onClick = [this] {
                            // The intro is closed before the team screen opens, so the two do not
                            // lie over each other.
                            if (okAction == OkAction::FindTeam) {
                                OnClose();
                                UIWrapper::OpenUITeamGroup();
                            } else {
                                OnClose();
                            }
                        }});
    uiTimer->isCompactFormat = false;
    PointerArrow(&TransformArrow).Build(Object());
}

void UITeamTournamentTutorial::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const bool hasCountdown = ParamOr(data, 0, false);
    isAutoStart = ParamOr(data, 1, false);
    // Arrow, timer and countdown row start hidden and stopped, whatever an earlier opening left
    // behind.
    TransformArrow->SetActive(false);
    uiTimer->StopCountTime();
    timerRow->SetActive(false);
    const Ref<TeamTournamentManager> manager = Manager();
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const std::optional<GroupDatabaseData> group = wrapper ? wrapper->GetGroupData() : std::nullopt;
    const bool noTeam = !group;
    const bool tooSmall = group && int(group->memberIds_v2.size()) < TeamTournamentConfig::MinGroupMember;
    // One of four looks results, tested in this order: no team shows the close button and the
    // offer to join one; too few members shows the close button and the notice; a countdown shows
    // the close button and the timer; anything else shows only the OK button.
    const bool counting = !noTeam && !tooSmall && hasCountdown;
    btnClose->Object().SetActive(noTeam || tooSmall || counting);
    btnOk->Object().SetActive(noTeam || (!tooSmall && !counting));
    infoObject->SetActive(tooSmall);
    okAction = noTeam ? OkAction::FindTeam : OkAction::Close;
    btnOk->Label->SetText(noTeam ? TeamTournamentConfig::JoinTeamText : TeamTournamentConfig::GotItText);
    if (counting && manager) {
        timerRow->SetActive(true);
        const double left = manager->TotalSecondCountdown();
        uiTimer->txtTimer->SetText(uiTimer->Format(left));
        // Captures nothing of the popup, as the popup is closed while the work that starts here
        // goes on.
        uiTimer->SetTimerCountdown(left, [] {
            const Ref<TeamTournamentManager> owner = Manager();
            if (!owner)
                return;
            // On the manager, which outlives the popup: the screen opens once the team is set up for the event.
            owner->StartRoutine([]() -> Routine {
                // The lambda around this routine is a temporary, gone while the routine still
                // waits. Anything captured in it would dangle after the first wait, so the routine
                // looks up the manager again each time.
                UIWrapper::CloseUI(UIType::UITeamTournamentTutorial);
                co_await WaitUntil{[] {
                    const Ref<TeamTournamentManager> waiting = Manager();
                    return !waiting || waiting->HasJoinedTournament();
                }};
                // The wait also ends when the manager is gone, so this check tells that case from
                // a team that has joined.
                if (Manager())
                    UIWrapper::OpenTeamTournamentMainScreen(true, true, {});
            }());
        });
    }
}

void UITeamTournamentTutorial::OnClose()
{
    uiTimer->StopCountTime();
    timerRow->SetActive(false);
    // The flag is taken and cleared in one step, so a second tap on the button does not finish the
    // automatic start again.
    const bool wasAutoStart = std::exchange(isAutoStart, false);
    // Has to be set before CloseView below, which runs it once the view is closed.
    closeAction = [wasAutoStart] {
        // An intro that the player opened by hand neither ends a queued function nor marks the
        // first step as done.
        if (!wasAutoStart)
            return;
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
        TeamTournamentManager::SetDoneTutorialStep(1);
    };
    Sound().PlaySfxButton();
    CloseView(false);
}

void UITeamTournamentTutorial::SetupArrowPosition(Vec2 position)
{
    // OpenView hides the arrow, so this has to be called after the opening, as the shortcut at the
    // end does.
    TransformArrow->SetActive(true);
    PlaceArrowAt(*TransformArrow, position);
}

void UITeamTournamentTutorial::CloseView(bool isDestroy)
{
    UIViewBase::CloseView(isDestroy);
    // Only OnClose sets an action, so a close that comes from elsewhere finds none and leaves the
    // first step open.
    Run(std::exchange(closeAction, {}));
}

// The result

void UITeamTournamentComplete::Build()
{
    using namespace kit;
    // The prize panel and the empty panel of no height take turns, as OpenView activates one of
    // them. The dialog gets no close action of its own here; the claim button leads on.
    Compose(Dialog{.heading = "Team Tournament"},
            Text{.into = &rankTitleText, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Heading))},
            Text{.into = &rankText, .style = theme::OnPaper(theme::TextSize::Display)},
            tournament_screens::Celebration(&objEffect, &giftIcon, theme::Emoji::Gift()), Body{.into = &congratsText},
            tournament_screens::PrizeLine(&prizeText, &giftPanel), Stack() | Height(0) | Into(&noGiftPanel),
            tournament_screens::ClaimButton(&btnClaim, [this] { OnClaimButtonPressed(); }));
    giftIcon->Type = ImageType::Contain;
    Object().Add<PauseGameWhenActive>();
}

void UITeamTournamentComplete::OnEnabled()
{
    // Holds the queued popups and hides the coin counter while the result shows. OnDisabled undoes
    // both.
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::TeamTournament);
    coinCounter.Hide();
}

void UITeamTournamentComplete::OnDisabled()
{
    SequenceFunctionMgr::EndFunctionOf(SeqFuncType::TeamTournament);
    coinCounter.Restore();
}

void UITeamTournamentComplete::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // The same screen serves both prizes, true for the team's and false for the member's own;
    // without a parameter it is the team's.
    isTeamPrize = ParamOr(data, 0, true);
    // Reset at each opening, since the team's prize and the member's can follow each other on the
    // same screen and the first claim has locked the button.
    isClaimed = false;
    btnClaim->SetInteractable(true);
    const Ref<TeamTournamentManager> manager = Manager();
    reward = !manager ? Reward{} : isTeamPrize ? manager->GetTeamReward() : manager->GetPlayerReward();
    const int rank = !manager ? 1 : isTeamPrize ? manager->GetTeamRank() : manager->GetPlayerRank();
    rankTitleText->SetText(isTeamPrize ? TeamTournamentConfig::TeamRankText : TeamTournamentConfig::RankText);
    // No place yet (-1 or 0) shows as the first, as on the home button.
    // A rank below 1 is none: the team was not among the fetched teams, or the member has no place.
    rankText->SetText(rank >= 1 ? "#" + std::to_string(rank) : Rank(rank));
    const bool hasGift = reward.Number > 0;
    giftPanel->SetActive(hasGift);
    noGiftPanel->SetActive(!hasGift);
    if (hasGift) {
        prizeText->SetText(fmt::format("+{0}", reward.Number));
        giftIcon->Picture = IconPositionDataManager::GetRewardSprite(reward.Type);
        congratsText->SetText(isTeamPrize ? TeamTournamentConfig::HasTeamGiftCongratsText
                                          : TeamTournamentConfig::HasGiftCongratsText);
    } else {
        // The place is brought into the range of the cups before it becomes an index: 0 or -1
        // counts as 1 and gives index 0, and a place beyond TrophyCount gives the last cup.
        giftIcon->Picture = theme::Ranks::Trophy(std::clamp(rank, 1, theme::Ranks::TrophyCount) - 1);
        congratsText->SetText(TeamTournamentConfig::NoGiftCongratsText);
    }
    tournament_screens::PlayCelebration(objEffect, *giftIcon);
}

void UITeamTournamentComplete::OnClaimButtonPressed()
{
    // The first tap claims; the button takes no other until the screen opens again.
    if (std::exchange(isClaimed, true))
        return;
    // The flag already stops a second claim; this makes it visible and stops the taps.
    btnClaim->SetInteractable(false);
    const Ref<TeamTournamentManager> manager = Manager();
    if (reward.Number <= 0) {
        if (manager)
            manager->MarkClaimAllRewards();
        return CloseView(false);
    }
    Sound().PlaySfxCollectCoin();
    // Granted and marked together, at once: a screen closed or a game ended during the flight loses nothing, and
    // pays nothing twice.
    Grant();
    // The prize is paid by now, so the flight is only for show. It closes the screen when it
    // lands, unless the screen is gone; without the effect the screen closes at once.
    if (const Ref<RewardItemEffect> effect = RewardItemEffect::Instance())
        effect->ItemEffectFloat(prizeText->Object().Position(), reward.Type, reward.Number,
                                WhileAlive(*this, [this] { CloseView(false); }), 2);
    else
        CloseView(false);
}

// Does nothing at all without a manager, because a prize that cannot be marked as claimed would be
// open to a second payment.
void UITeamTournamentComplete::Grant()
{
    const Ref<TeamTournamentManager> manager = Manager();
    if (!manager)
        return;
    // Marked before it is paid: WritePlayer puts the claim into the preferences first, and only
    // then does the reward reach the player.
    if (isTeamPrize)
        manager->MarkClaimTeamReward();
    else
        manager->MarkClaimPlayerReward();
    GrantTeamTournamentReward(reward, manager->GetTrackingId());
}

void UITeamTournamentComplete::CloseView(bool isDestroy)
{
    // The flight can end after the screen has been closed some other way. Without this test the
    // second close would open the next screen again.
    if (!Object().IsActive())
        return;
    UIViewBase::CloseView(isDestroy);
    // A team prize that paid something is followed by the member's prize, on this same screen,
    // which is why the base view is closed first. The second time isTeamPrize is false, and the
    // way goes on to the standings.
    if (isTeamPrize && reward.Number > 0) {
        UIWrapper::OpenTeamTournamentCompleteScreen(false, {});
        return;
    }
    // The final standings, whose closing starts the next schedule check.
    UIWrapper::OpenTeamTournamentMainScreen(false, false, [] {
        if (const Ref<TeamTournamentManager> manager = Manager())
            manager->ResetTournament();
    });
}

void GrantTeamTournamentReward(const Reward& reward, const std::string& trackingName)
{
    // No reward, and the kind REMOVEADS, are passed over here: nothing is added and nothing is
    // tracked.
    if (reward.Number <= 0 || reward.Type == RewardType::REMOVEADS)
        return;
    // Bee time is counted in minutes.
    UIPopupRewardAllGame::AddItemToUserDataAndTracking(reward.Type, reward.Number, trackingName);
}

// Leaving

void PopupLeaveTeam::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Team Tournament", .onClose = [this] { CloseView(false); }},
            Body{.text = "Your team is playing the team tournament. If you leave now, your points stay with it and "
                         "you lose its rewards."},
            Column(TeamInfo::Template(&teamInfo[0], {.online = false, .badgeSize = 120}) | Height(144),
                   Picture{.sprite = theme::Icon::ArrowRight(), .size = {64, 64}, .tint = theme::Ink},
                   TeamInfo::Template(&teamInfo[1], {.online = false, .badgeSize = 120}) | Height(144)) |
                Spacing(Step) | Into(&teamGroup),
            kit::Button{.into = &btnOk, .name = "OK", .text = "LEAVE", .onClick = [this] { OnLeaveButtonPressed(); }});
}

void PopupLeaveTeam::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const auto team1 = ParamOr(data, 0, std::optional<GroupDatabaseData>());
    const auto team2 = ParamOr(data, 1, std::optional<GroupDatabaseData>());
    action = ParamOr(data, 2, Action());
    // Only with both teams known is this a change from the first to the second. With one or none
    // it asks about leaving, and the two team cards stay hidden.
    const bool isChange = team1 && team2;
    teamGroup->SetActive(isChange);
    if (isChange) {
        teamInfo[0]->Setup(*team1);
        teamInfo[1]->Setup(*team2);
    }
    btnOk->Label->SetText(isChange ? "CHANGE" : "LEAVE");
}

void PopupLeaveTeam::OnLeaveButtonPressed()
{
    // Taken out before the close and run after it, so the action starts with the popup out of the
    // way. Closing the popup by its own close button leaves the action unrun.
    Action confirmed = std::exchange(action, {});
    CloseView(false);
    Run(confirmed);
}

// Shortcuts

void UIWrapper::OpenTeamTournamentMainScreen(bool hasCountdown, bool needRequestData, Action callback)
{
    // The order in the braces is the contract with OpenView, which reads position 0, 1 and 2 by
    // type. A change here needs the same change there.
    OpenUI(UIType::UITeamTournament, {hasCountdown, needRequestData, std::move(callback)});
}

void UIWrapper::OpenPopupTeamTournamentTutorial(bool hasCountdown, bool autoStart)
{
    // Both flags are read by position in UITeamTournamentTutorial::OpenView; `autoStart` decides
    // whether closing marks the first step as done.
    OpenUI(UIType::UITeamTournamentTutorial, {hasCountdown, autoStart});
}

void UIWrapper::SetupArrowPositionTutorialTeamTournament(Vec2 position)
{
    // Opened without parameters, so neither a countdown nor an automatic start applies. The arrow
    // is placed only if the opening gave back a popup.
    if (const Ref<UITeamTournamentTutorial> intro = OpenUI<UITeamTournamentTutorial>(UIType::UITeamTournamentTutorial))
        intro->SetupArrowPosition(position);
}

void UIWrapper::OpenTeamTournamentCompleteScreen(bool isTeamPrize, Action callback)
{
    OpenUI(UIType::UITeamTournamentComplete, {isTeamPrize, std::move(callback)});
}

void UIWrapper::OpenPopupLeaveTeam(std::optional<GroupDatabaseData> team1, std::optional<GroupDatabaseData> team2,
                                   Action callback)
{
    // Either team may be none, which turns the popup into a plain question about leaving.
    // `callback` runs only when the player confirms.
    OpenUI(UIType::PopupLeaveTeam, {std::move(team1), std::move(team2), std::move(callback)});
}

} // namespace quorvel
