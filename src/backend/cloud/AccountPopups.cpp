/*
 * Builds and runs the dialogs around the player's account: choosing between two sets of progress,
 * signing in or out, confirming a sign-out and reporting a finished sync. The free functions in
 * UIWrapper pack arguments into a parameter list, which the matching OpenView unpacks by position
 * and exact type. The views hold little logic of their own: button handlers close the view and
 * pass the decision to GameWrapper or to the opener's callback. The linked keys in Preferences are
 * the state they share with GameWrapper.
 */
#include "backend/cloud/AccountPopups.h"

#include "backend/BackendManager.h"
#include "backend/cloud/GameWrapper.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

std::string LevelText(int level)
{
    return "Level: " + std::to_string(level);
}

/// One side of the comparison: its title, then the level and the four counts.
kit::Piece Side(const std::string& title, kit::Out<TextLabel> level, kit::Out<TextLabel> coins,
                kit::Out<TextLabel> hints, kit::Out<TextLabel> bullseyes, kit::Out<TextLabel> firecrackers)
{
    using namespace kit;
    // Makes a chip that starts at "0" and hands its label out through the given slot, so
    // CompareDataCloud can write the number later.
    const auto count = [](Sprite icon, kit::Out<TextLabel> into) {
        return RewardChip{.icon = icon, .amount = "0", .amountInto = into};
    };
    // Level 1 and the zero counts are only starting texts; OpenView replaces them through
    // CompareDataCloud.
    return Well(Heading{.text = title}, Body{.into = level, .text = LevelText(1)}, count(theme::Emoji::Coin(), coins),
                count(theme::Emoji::Hint(), hints), count(theme::Emoji::Bullseye(), bullseyes),
                count(theme::Emoji::Firecracker(), firecrackers)) |
           Width(456);
}

} // namespace

void UIDataCloudPopup::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Choose progress", .onClose = [this] { OnClickClosed(); }, .closeButton = &BtnClosed},
            Note{.into = &TxtNote},
            Row(Column(Side("Server", &TxtCloudLevel, &TxtCloudCoin, &TxtCloudHints, &TxtCloudBullseys,
                            &TxtCloudFirecracker),
                       kit::Button{.into = &BtnCloudData,
                                   .name = "Keep server",
                                   .text = "Keep this",
                                   .onClick = [this] { OnClickCloudData(); }}),
                Column(Side("This device", &TxtLocalLevel, &TxtLocalCoin, &TxtLocalHints, &TxtLocalBullseys,
                            &TxtLocalFirecracker),
                       kit::Button{.into = &BtnLocalData,
                                   .name = "Keep device",
                                   .text = "Keep this",
                                   .style = Secondary,
                                   .onClick = [this] { OnClickLocalData(); }})) |
                Across(Align::Start));
}

void UIDataCloudPopup::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const auto& params = CastTo_UIDataBase_Params(data);
    // The pointer form of any_cast gives null for another type instead of throwing, so a missing
    // or foreign parameter counts as no records.
    const CloudRecords* records = params.empty() ? nullptr : std::any_cast<CloudRecords>(&params.front());
    CompareDataCloud(records);
}

void UIDataCloudPopup::CompareDataCloud(const CloudRecords* dataCloudResult)
{
    // Keeps a copy, because the records are needed again when the player presses the server's
    // button, long after the opening parameters were read.
    dataCloud = dataCloudResult ? *dataCloudResult : CloudRecords{};
    const auto found = dataCloud.find("GameClassic");
    // Null both when the key is missing and when the entry holds another record type; the rest of
    // the method treats the two cases alike.
    const QCMainData* classic = found != dataCloud.end() ? AsCloudRecord<QCMainData>(found->second) : nullptr;
    const TextLabel* counts[] = {TxtCloudCoin.Get(), TxtCloudHints.Get(), TxtCloudBullseys.Get(),
                                 TxtCloudFirecracker.Get()};
    if (classic) {
        TxtNote->SetText("This sign-in already has progress on the server. Which do you want to keep?");
        TxtCloudLevel->SetText(LevelText(classic->HighestLevel));
        TxtCloudCoin->SetText(std::to_string(classic->Coin));
        TxtCloudHints->SetText(std::to_string(classic->NumberHintFree));
        TxtCloudBullseys->SetText(std::to_string(classic->NumberBulleyesFree));
        TxtCloudFirecracker->SetText(std::to_string(classic->NumberFirecrackFree));
    } else {
        TxtNote->SetText("This sign-in has no progress on the server that the game can read.");
        TxtCloudLevel->SetText("No data available");
    }
    // Counts that are not known are not shown: the server's side says only that it has nothing.
    for (const TextLabel* count : counts)
        count->Object().Parent()->SetActive(classic != nullptr);
    // Without progress on the server there is nothing to take from it.
    BtnCloudData->Object().SetActive(classic != nullptr);

    const auto core = GameCore::Instance();
    const auto profile = UserProfile::Instance();
    // Without a running game core the device's side shows level 1. Without a profile the four
    // counts below keep the text they already have, "0" after Build.
    TxtLocalLevel->SetText(LevelText(core ? core->GetHighestLevel() : 1));
    if (profile) {
        TxtLocalCoin->SetText(std::to_string(profile->Coin()));
        TxtLocalHints->SetText(std::to_string(profile->NumberHintFree()));
        TxtLocalBullseys->SetText(std::to_string(profile->NumberBulleyesFree()));
        TxtLocalFirecracker->SetText(std::to_string(profile->NumberFirecrackFree()));
    }
}

// Reached only with a readable server record, since CompareDataCloud hides this button otherwise.
void UIDataCloudPopup::OnClickCloudData()
{
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance()) {
        // The link is started first, while the conflicting sign-in's type is still the one
        // compared; the records are then applied with false, which marks them as the player's own
        // choice and has GameWrapper keep them until they are in place.
        wrapper->OnClickLinkDeviceToSocialAccount();
        wrapper->ApplyCloudDataToLocal(dataCloud, false);
    }
    // Comes last because dataCloud, a member of this view, is passed above by reference.
    Close();
}

void UIDataCloudPopup::OnClickLocalData()
{
    // Makes the sign-in point to this device's account by a forced link. GameWrapper drops a kept
    // choice of server progress on the way, so it can't be applied later.
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->OnClickForceLinkSocialAccountToDevice();
    Close();
}

// Differs from the two choices in that no link is made; GameWrapper ignores the call when no
// comparison is under way.
void UIDataCloudPopup::OnClickClosed()
{
    // Closed without a choice: the game goes back to this device's own account.
    if (const Ref<GameWrapper> wrapper = GameWrapper::Instance())
        wrapper->OnCompareDataCloudClosed();
    Close();
}

void UIDataCloudPopup::Close()
{
    CloseView(false);
}

void UISaveProgress::Build()
{
    using namespace kit;
    // The dialog's own closing sound is Silent because OnClickClosed plays the button sound
    // itself; with both, it would be heard twice.
    Compose(
        Dialog{.heading = "Save progress",
               .onClose = [this] { OnClickClosed(); },
               .closeButton = &BtnClosed,
               .closeSound = Silent},
        Body{.into = &txtDescription},
        kit::Button{.into = &BtnLoginFacebook,
                    .name = "Sign in",
                    .text = "Sign in",
                    .size = Large,
                    .onClick = [this] { OnClickLogin(); }},
        kit::Button{.into = &BtnLogoutFacebook,
                    .name = "Sign out",
                    .text = "Sign out",
                    .style = Quiet,
                    .size = Large,
                    .onClick = [this] { OnClickLogout(); }},
        kit::Button{.into = &BtnLoginAppleID, .name = "Sign in Apple", .onClick = [this] { OnClickLoginApple(); }},
        kit::Button{.into = &BtnLogoutAppleId, .name = "Sign out Apple", .onClick = [this] { OnClickLogoutApple(); }});
}

void UISaveProgress::Init()
{
    txtDescription->SetText(GameSettings::ContentPopupSaveProgressAndroid);
}

void UISaveProgress::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // Read at each opening, since the key can change while the view is closed, for example when
    // GameWrapper links the device. Exactly one of the two buttons is shown.
    const bool linked = Preferences::GetInt(BackendManager::FacebookLinkedKey) > 0;
    BtnLogoutFacebook->Object().SetActive(linked);
    BtnLoginFacebook->Object().SetActive(!linked);
    // The desktop has one sign-in.
    BtnLoginAppleID->Object().SetActive(false);
    BtnLogoutAppleId->Object().SetActive(false);
}

void UISaveProgress::OnClickLogin()
{
    // Closes first, so that a message opened by OnClickLinkFacebook, as when the backend cannot be
    // used, does not come up while this view is still in place.
    CloseView(false);
    GameWrapper::OnClickLinkFacebook();
}

void UISaveProgress::OnClickLoginApple()
{
    CloseView(false);
    GameWrapper::OnClickLoginApple();
}

void UISaveProgress::OnClickLogout()
{
    // The view stays open while UILogout asks. A No leaves buttons, key and session as they were;
    // a Yes changes all three.
    UIWrapper::OpenUILogoutIns(LoginType::Facebook, [this](bool yes) {
        if (!yes)
            return;
        BtnLoginFacebook->Object().SetActive(true);
        BtnLogoutFacebook->Object().SetActive(false);
        // Clearing the key matters beyond this view: GameWrapper's periodic upload runs only while
        // one of the linked keys is above 0.
        Preferences::SetInt(BackendManager::FacebookLinkedKey, 0);
        GameWrapper::SignOut();
    });
}

void UISaveProgress::OnClickLogoutApple()
{
    UIWrapper::OpenUILogoutIns(LoginType::Apple, [this](bool yes) {
        if (!yes)
            return;
        BtnLoginAppleID->Object().SetActive(true);
        BtnLogoutAppleId->Object().SetActive(false);
        Preferences::SetInt(BackendManager::AppleLinkedKey, 0);
    });
}

void UISaveProgress::OnClickClosed()
{
    Sound().PlaySfxButton();
    CloseView(false);
}

void UILogout::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Sign out"}, Body{.into = &TxtDes},
            Row(
                kit::Button{
                    .into = &BtnNo, .name = "No", .text = "No", .style = Quiet, .onClick = [this] { Answer(false); }},
                kit::Button{.into = &BtnYes, .name = "Yes", .text = "Yes", .onClick = [this] { Answer(true); }}));
}

void UILogout::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const auto& params = CastTo_UIDataBase_Params(data);
    // The order is fixed by OpenUILogoutIns: the type first, the callback second. Either may be
    // missing, and each must have exactly the type asked for here.
    const auto* type = params.size() > 0 ? std::any_cast<LoginType>(&params[0]) : nullptr;
    const auto* callback = params.size() > 1 ? std::any_cast<std::function<void(bool)>>(&params[1]) : nullptr;
    // The desktop's sign-in is the game's own account on its server.
    const std::string account = type && *type == LoginType::Apple ? "Apple ID" : "Quorvel Ravud";
    // The placeholder {0} takes the name: for Apple the text reads "Do you want to log out your
    // Apple ID account?".
    TxtDes->SetText(fmt::format(fmt::runtime(Description), account));
    // An opening without a callback empties the member, so an answer can't reach the opener of an
    // earlier time.
    callBackEvent = callback ? *callback : std::function<void(bool)>{};
}

void UILogout::Answer(bool yes)
{
    if (!callBackEvent)
        return;
    // Emptied before it is called, so a second press while the view closes finds nothing and the
    // opener hears one answer. The local copy also lets the callback open this dialog again
    // without its new callback being wiped.
    const auto callback = std::exchange(callBackEvent, {});
    CloseView(false);
    callback(yes);
}

void UIWrapper::OpenUILogoutIns(LoginType loginType, std::function<void(bool)> callback)
{
    // The callback travels as std::function<void(bool)>, the very type that UILogout::OpenView
    // looks for; a bare lambda put in this list would not be found there.
    OpenUI(UIType::UILogout, {loginType, std::move(callback)});
}

void UISyncDone::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Progress saved"},
            Body{.text = "Your progress is kept on your account, and follows you to any computer you sign in on."},
            kit::Button{.name = "OK", .text = "OK", .onClick = [this] { CloseView(false); }} | OnBackKey());
}

void UIWrapper::OpenUICloudData(const CloudRecords& dataCloud)
{
    // Passes the records as the single parameter, under the type that UIDataCloudPopup::OpenView
    // casts to. An empty map is allowed and shows the server's side without data.
    OpenUI(UIType::PopupDataCloud, {dataCloud});
}

void UIWrapper::OpenUISyncDataCloudDone()
{
    OpenUI(UIType::UISyncDone);
}

} // namespace quorvel
