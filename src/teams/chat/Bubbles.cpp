/*
 * Draws the rows of the team chat: messages, info lines, and requests for a hint or for joining.
 * Build makes a row's objects and wires its buttons, and SetupData then fills the row, again and
 * again as it comes to show other messages. Button presses go to the team wrapper and its
 * database, whose answers arrive later. Their callbacks therefore carry copies of the ids and look
 * up the wrapper again, and they test the bubble before touching it.
 */
#include "teams/chat/Bubbles.h"

#include "engine/core/Log.h"
#include "engine/data/EnumNames.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "teams/TeamShortcuts.h"
#include "teams/TeamSounds.h"
#include "teams/chat/ChatRules.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/rewards/UIPopupRewardAllGame.h"
#include "ui/screens/popups/PopupAction.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <charconv>
#include <cmath>

namespace quorvel {
namespace {

// Can be null, so callers test it. It is fetched anew at each use and not kept.
Ref<TeamFeatureWrapper> Wrapper()
{
    return TeamFeatureWrapper::Instance();
}

// Level reported with earned coins and hints, 0 while there is no game core.
int LevelTracking()
{
    const Ref<GameCore> core = GameCore::Instance();
    return core ? core->GetLevelTracking() : 0;
}

TextStyle SmallLine()
{
    return theme::OneLine(theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start));
}

} // namespace

// Starts the content at y -200 and moves it to 0 in 0.2 seconds. Running tweens are killed first,
// or an older one would go on moving the same object.
void ABubble::PlayDisplayAnimation()
{
    SceneObject& content = Content();
    Tweens::Kill(content);
    const Vec2 resting{0, 0};
    content.SetAnchoredPosition({resting.x, resting.y - 200});
    Tweens::MoveAnchoredY(content, resting.y, 0.2f);
}

// Shrinks the content to nothing in 0.2 seconds and then runs the callback, which may be empty.
// The scale stays at 0 afterwards, so whoever fills the bubble again must restore it.
void ABubble::PlayDisappearAnimation(std::function<void()> callback)
{
    SceneObject& content = Content();
    Tweens::Kill(content);
    Tweens::Scale(content, 0.f, 0.2f).OnComplete([callback = std::move(callback)] {
        if (callback)
            callback();
    });
}

ChatBubble& ChatBubble::Build(SceneObject& object)
{
    using namespace kit;
    auto& bubble = object.Add<ChatBubble>();
    // The fixed part of the report popup. OnOkClick is missing here because it depends on the
    // message shown at the time of the tap.
    bubble.ReportChatPopupInfo.Datas =
        PopupAction::PopupData{.label = "REPORT CHAT",
                               .message = "Do you want to report and delete this message?",
                               .okButtonText = "REPORT",
                               .isCloseAfterClick = true,
                               .isForceShowCloseButton = true};
    SceneObject& content = object.AddChild("Content");
    content.Fill();
    // The qualifier tells this component apart from kit::Button, which the using directive above
    // also brings in.
    auto& tap = content.Add<quorvel::Button>();
    SceneObject& look = MakePressable(tap, {.onClick = [&bubble] { bubble.OnClick(); }});
    bubble.container = content;
    Surface{.into = &bubble.backgroundRect, .shape = theme::RoundedBox(4 * Step), .color = theme::Paper}.Build(look);
    (Row(Picture{.into = &bubble.avatarIcon, .size = {120, 120}},
         Column(Row(Text{.into = &bubble.nickName,
                         .style = theme::OneLine(
                             theme::Aligned(theme::OnPaper(theme::TextSize::Small, theme::Sky), Align::Start))} |
                        Grow(),
                    Text{.into = &bubble.chatTimeText, .style = SmallLine()}),
                Text{.into = &bubble.chatText,
                     .style = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start)} |
                    kit::Width(TextWidth)) |
             Spacing(Step / 2) | Grow()) |
     Spacing(2 * Step) | Across(Align::Start) | Padding(Insets::All(2 * Step)) | Fill({0, Step, 0, Step}))
        .Build(look);
    return bubble;
}

void ChatBubble::SetupData(const BubbleData& data)
{
    messageId = data.messageId;
    // Names and messages are written by players, so they are escaped. Otherwise markup typed into
    // them would be applied by the label.
    nickName->SetText(EscapeMarkup(data.senderNickname));
    avatarIcon->Picture = Port<DecorationUiPort>().GetAvatarSprite(data.avatarId);
    // Brought to the unit of the server time that ShowAge subtracts it from: 90000 becomes 90.
    chatTimestamp = data.timestamp / 1000;
    chatText->SetText(EscapeMarkup(data.message));
    isOwner = data.isOwner;
    // The player's own words stand to the right, the others' to the left.
    container->SetOffsets(isOwner ? Insets{BUBBLE_X_OFFSET, 0, 0, 0} : Insets{0, 0, BUBBLE_X_OFFSET, 0});
    backgroundRect->Tint = isOwner ? theme::Sky.WithAlpha(0.18f) : theme::Paper;
    // A negative age marks the label as not yet written, so the call below fills it even when the
    // new message falls in the same minute as the last one.
    shownAge = -1;
    ShowAge();
}

// Compares whole minutes, so the text is rebuilt only when the minute changes. With 65 shown, an
// age of 119 returns early, as both give 1, while 120 gives 2 and is written. The test for a shown
// age of at least 0 is needed because -1 / 60 is 0 as well, which would make a fresh message look
// already labelled.
void ChatBubble::ShowAge()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const auto age = std::int64_t(wrapper ? wrapper->CurrentServerTimestamp() : 0) - chatTimestamp;
    // The label changes once a minute at most.
    if (age / 60 == shownAge / 60 && shownAge >= 0)
        return;
    shownAge = age;
    chatTimeText->SetText(chat_rules::MessageAge(age));
}

void ChatBubble::OnUpdate()
{
    ShowAge();
}

void ChatBubble::OnClick()
{
    // The message of the tap: the bubble may show another by the time the player confirms.
    ReportChatPopupInfo.OnOkClick = [id = messageId] {
        // Looked up when the player confirms, as the popup may have been open for a while.
        if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
            wrapper->ReportChatMessage(id, {});
    };
    // OnOkClick must be set before this call, since it is part of the data handed over.
    UIWrapper::OpenTeamPopupAction(ReportChatPopupInfo);
}

InfoBubble& InfoBubble::Build(SceneObject& object)
{
    using namespace kit;
    auto& bubble = object.Add<InfoBubble>();
    SceneObject& content = object.AddChild("Content");
    content.Fill();
    (Stack(Surface{.shape = theme::Pill(), .color = theme::Ink.WithAlpha(0.08f)},
           Text{.into = &bubble.infoText, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))} |
               Fill({4 * Step, 0, 4 * Step, 0})) |
     Fill({3 * Step, Step, 3 * Step, Step}))
        .Build(content);
    return bubble;
}

void InfoBubble::SetupData(const BubbleData& data)
{
    // Info lines carry colour markup of their own; the names in them were escaped when the lines were made.
    infoText->SetText(data.message);
}

// Builds both forms of a request into one bubble: the help panel with its progress bar, and the
// join panel, which starts hidden. ParseData switches between them, so a bubble can change from
// one kind to the other without being rebuilt.
RequestBubble& RequestBubble::Build(SceneObject& object)
{
    using namespace kit;
    auto& bubble = object.Add<RequestBubble>();
    SceneObject& content = object.AddChild("Content");
    content.Fill();
    Ref<PillButton> collect;
    Ref<PillButton> help;
    (Stack(Surface{.shape = theme::RoundedBox(4 * Step), .color = theme::Sand},
           Column(Row(Picture{.into = &bubble.avatarIcon, .size = {108, 108}},
                      Text{.into = &bubble.requestText,
                           .style = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start)} |
                          Grow()) |
                      Spacing(2 * Step),
                  Row(ProgressBar{.into = &bubble.progressBar} | Grow(),
                      kit::Button{.into = &collect,
                                  .name = "CollectHint",
                                  .text = "Collect",
                                  .style = Rewarding,
                                  .size = kit::Small,
                                  .onClick = [&bubble] { bubble.OnCollectButtonClicked(); },
                                  .sound = Silent},
                      kit::Button{.into = &help,
                                  .name = "Help",
                                  .text = "Help",
                                  .size = kit::Small,
                                  .onClick = [&bubble] { bubble.OnHelpButtonClicked(); },
                                  .sound = Silent}) |
                      Spacing(2 * Step) | Across(Align::Center) | Into(&bubble.requestHelpPanel),
                  Row(kit::Button{.name = "Decline",
                                  .text = "Decline",
                                  .style = Quiet,
                                  .size = kit::Small,
                                  .onClick = [&bubble] { bubble.OnDeclineMemberJoinGroupButtonClicked(); }},
                      kit::Button{.name = "Accept",
                                  .text = "Accept",
                                  .size = kit::Small,
                                  .onClick = [&bubble] { bubble.OnAcceptMemberJoinGroupButtonClicked(); }}) |
                      Into(&bubble.requestJoinPanel) | Hidden()) |
               Padding(Insets::All(3 * Step)) | Fill()) |
     Fill({0, Step, 0, Step}))
        .Build(content);
    // The two local references are filled by the Build call above, so they cannot be followed
    // earlier.
    bubble.collectBtn = *collect;
    bubble.helpBtn = *help;
    return bubble;
}

// Subscribes once for the bubble, not once per message. That is why OnEditRequest has to compare
// ids.
void RequestBubble::OnCreated()
{
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->OnMessageEdited.Add(
            *this, [this](const std::string& id, const std::string& text) { OnEditRequest(id, text); });
}

void RequestBubble::SetupData(const BubbleData& data)
{
    // PlayDisappearAnimation leaves the scale at 0, and a reused bubble would stay invisible
    // without this.
    Content().SetLocalScale(1);
    avatarIcon->Picture = Port<DecorationUiPort>().GetAvatarSprite(data.avatarId);
    isOwner = data.isOwner;
    messageId = data.messageId;
    senderNickname = data.senderNickname;
    requesterId = data.senderUserId;
    // Cleared before parsing, because ParseData does not write every field for every form of text.
    // What the last request left would otherwise show through.
    requestedMemberId.clear();
    helperIds.clear();
    progress = 0;
    SetProgress(0);
    // Must come before the test below, as it sets requestType and chooses the panel.
    ParseData(data.message);
    const std::string name = EscapeMarkup(data.senderNickname);
    if (requestType == RequestType::JOIN) {
        requestText->SetText(name + " requests to join");
        return;
    }
    requestText->SetText(name + " ASKING FOR HELP!");
    // The owner gets Collect and the others get Help, never both.
    collectBtn->Object().SetActive(isOwner);
    helpBtn->Object().SetActive(!isOwner);
    SetupHintButtons();
}

// Reads the stored text of a request. A single field is a hint request with just its count. Longer
// texts begin with the type: the fields HINT, 2, a, b give a hint request with progress 2 and the
// helpers a and b. An unknown type counts as a hint request, and a join request takes its
// requester from the whole text.
void RequestBubble::ParseData(const std::string& text)
{
    const std::vector<std::string> fields = team_texts::Split(text);
    // Accepts a field only if all of it is a number that fits an int: "3" gives 3, while "3x" and
    // an empty field give nothing.
    const auto count = [](const std::string& field) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        return error == std::errc() && end == field.data() + field.size() ? std::optional(value) : std::nullopt;
    };
    requestType = RequestType::HINT;
    if (fields.size() == 1) {
        requestHelpPanel->SetActive(true);
        requestJoinPanel->SetActive(false);
        if (const auto number = count(fields[0])) {
            progress = *number;
            SetProgress(progress);
        }
        return;
    }
    requestType = ParseEnum<RequestType>(fields[0]).value_or(RequestType::HINT);
    requestHelpPanel->SetActive(requestType != RequestType::JOIN);
    requestJoinPanel->SetActive(requestType == RequestType::JOIN);
    if (requestType == RequestType::JOIN) {
        requestedMemberId = team_texts::JoinRequester(text);
        return;
    }
    const auto number = count(fields[1]);
    progress = number.value_or(0);
    if (number)
        SetProgress(progress);
    // The first two fields are the type and the count. With exactly two fields the list becomes
    // empty.
    helperIds.assign(fields.begin() + 2, fields.end());
}

// Changes the bar and its label but not progress, so a count can be shown before it is confirmed.
// The casts keep the division from being a whole-number one: with a maximum of 5, a count of 2
// would give 0 and not 0.4.
void RequestBubble::SetProgress(int count)
{
    progressBar->SetFraction(float(count) / float(TeamFeatureConfig::MaxHelpCount));
    progressBar->Label->SetText(std::to_string(count) + "/" + std::to_string(TeamFeatureConfig::MaxHelpCount));
}

// Works from progress, so it must follow ParseData. One limit divides the two cases: others can
// help below it, and the owner can collect once it is reached.
void RequestBubble::SetupHintButtons()
{
    if (isOwner)
        collectBtn->SetInteractable(progress >= TeamFeatureConfig::MaxHelpCount);
    else
        helpBtn->SetInteractable(progress < TeamFeatureConfig::MaxHelpCount);
}

// Edits of other messages reach this bubble too and are dropped by id. Join requests and hidden
// bubbles ignore edits as well. The buttons are set after parsing because the new count decides
// them.
void RequestBubble::OnEditRequest(const std::string& editedId, const std::string& newText)
{
    if (editedId != messageId || requestType != RequestType::HINT || !Object().IsActive())
        return;
    ParseData(newText);
    SetupHintButtons();
}

void RequestBubble::OnHelpButtonClicked()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (progress >= TeamFeatureConfig::MaxHelpCount || !wrapper)
        return;
    // The tap is taken once: the help is merged into the request as the tree holds it, and the coin is paid only when
    // that merge has counted this helper.
    helpBtn->SetInteractable(false);
    // Shown at once for the player, while progress itself waits for the edited text to come back.
    SetProgress(progress + 1);
    team_sounds::Play(team_sounds::Help);
    GameE().OnTeamActivities(std::string(TeamFeatureConfig::param_give_help));
    // The bubble may be gone when the database answers, so self is tested before use, and the
    // coin's starting point is taken now while the button surely exists.
    const Ref<RequestBubble> self(this);
    const Vec2 start = helpBtn->Object().Position();
    const std::string id = messageId;
    const std::string helper = wrapper->GetUserId();
    const std::string requester = requesterId;
    // The change is given as a function of the stored text, not as a finished text, so it builds
    // on what the database holds and not on what this bubble last showed.
    wrapper->Database().ChangeMessageText(
        id, [helper, requester](const std::string& stored) { return chat_rules::AddHelp(stored, helper, requester); },
        [self, start](bool changed) {
            if (!changed)
                return;
            Log::Info("Hint request edited!");
            // The reward does not depend on the bubble: the help is counted and the coin is added
            // even if the row has gone meanwhile. The flying coin is mere show and is skipped when
            // there is no effect object.
            if (const Ref<TeamFeatureWrapper> team = Wrapper())
                team->IncreaseHelpCount();
            UserProfile::Instance()->AddCoin(1, std::string(TeamFeatureConfig::param_team_give_help), "",
                                             LevelTracking(), -1, true);
            if (const Ref<CoinEffect> coins = CoinEffect::Instance())
                coins->CoinEffectFloat(start, 1, {}, 2);
            if (self)
                self->PlayDisappearAnimation({});
        },
        [self](const std::optional<std::string>& error) {
            // Sets the button again from progress, so the player can retry while the request still
            // needs help.
            Log::Error("The help could not be written: " + error.value_or("no answer"));
            if (self)
                self->SetupHintButtons();
        });
}

// Grants the free hint to the owner of a request that has reached the limit. A failed delete pays
// nothing and sets the button again from progress.
void RequestBubble::OnCollectButtonClicked()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper || progress < TeamFeatureConfig::MaxHelpCount)
        return;
    // The request goes from the tree first, and the hint is granted with its going, so that it is paid once.
    collectBtn->SetInteractable(false);
    const Ref<RequestBubble> self(this);
    wrapper->Database().DeleteMessage(
        messageId,
        [] {
            // Captures nothing of the bubble, so the hint is granted even if the row has gone by
            // then.
            Log::Info("Request deleted!");
            GameE().VirtualCurrencyEarn(std::string(TeamFeatureConfig::param_team_request_hint),
                                        GameSettingsTracking::Hint, 1, LevelTracking(), -1);
            UserProfile::Instance()->NumberHintFree() += 1;
            // The request can no longer be collected once it is deleted, so a save is asked for as
            // soon as the hint is added, before the popup opens.
            Saves::RequestCheckpoint();
            team_sounds::Play(team_sounds::HintCollect);
            UIWrapper::OpenUIPopupRewardsAllGame(
                RewardFrom::RequestForHint, {Reward{.Type = RewardType::HINT, .Number = 1}}, "FREE HINT!", [] {
                    GameE().OnChangeBoosterAmount();
                    GameE().OnTeamActivities(std::string(TeamFeatureConfig::param_collect_hint));
                });
        },
        [self](const std::optional<std::string>& error) {
            Log::Error("The hint request could not be collected: " + error.value_or("no answer"));
            if (self)
                self->SetupHintButtons();
        });
}

void RequestBubble::OnAcceptMemberJoinGroupButtonClicked()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
    const std::optional<GroupDatabaseData> group = wrapper->GetGroupData();
    // A team already at its maximum size cannot take another member, so the request is declined
    // instead. The same happens when there is no group data.
    if (!group || group->GetMemberCount() >= TeamFeatureConfig::MaxGroupSize) {
        OnDeclineMemberJoinGroupButtonClicked();
        return;
    }
    // Without a requester there is nobody to accept. The request stays, and Decline can still
    // remove it.
    if (requestedMemberId.empty())
        return;
    const std::string id = messageId;
    // Passed for both success and failure, so the request leaves the chat whichever way the call
    // ends. It carries the id by value because the bubble may show another message by then.
    const auto removeRequest = [id] {
        if (const Ref<TeamFeatureWrapper> team = Wrapper())
            team->Database().DeleteMessage(id, {}, {});
    };
    wrapper->AcceptMemberJoinGroup(group->groupId, requestedMemberId, removeRequest, removeRequest);
}

void RequestBubble::OnDeclineMemberJoinGroupButtonClicked()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
    const std::string id = messageId;
    const auto removeRequest = [id] {
        if (const Ref<TeamFeatureWrapper> team = Wrapper())
            team->Database().DeleteMessage(id, {}, {});
    };
    // With no requester there is no application to decline, so just the message is deleted.
    if (requestedMemberId.empty()) {
        removeRequest();
        return;
    }
    // Takes the id from the wrapper and not from the group data, because Accept also comes here
    // when that data is absent.
    wrapper->DeclineRequestJoinGroup(wrapper->GetMyGroupId(), requestedMemberId, removeRequest, removeRequest);
}

} // namespace quorvel
