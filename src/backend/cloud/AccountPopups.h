#pragma once

#include "game/hubs/GameEvents.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"

#include <functional>
#include <string>

namespace quorvel {

class TextLabel;

/// Shows the progress of the account that the sign-in belongs to beside this device's, and lets the player keep one.
class UIDataCloudPopup : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    /// Without records, the server's side says that it has no data.
    void CompareDataCloud(const CloudRecords* dataCloudResult);

    Ref<TextLabel> TxtCloudLevel;
    Ref<TextLabel> TxtCloudCoin;
    Ref<TextLabel> TxtCloudHints;
    Ref<TextLabel> TxtCloudBullseys;
    Ref<TextLabel> TxtCloudFirecracker;
    Ref<TextLabel> TxtLocalLevel;
    Ref<TextLabel> TxtLocalCoin;
    Ref<TextLabel> TxtLocalHints;
    Ref<TextLabel> TxtLocalBullseys;
    Ref<TextLabel> TxtLocalFirecracker;
    Ref<kit::PillButton> BtnCloudData;
    Ref<kit::PillButton> BtnLocalData;
    Ref<kit::RoundButton> BtnClosed;
    CloudRecords dataCloud;
    Ref<TextLabel> TxtNote;

private:
    void OnClickCloudData();
    void OnClickLocalData();
    void OnClickClosed();
    void Close();
};

/// Where the player signs in to keep the progress on the server, and signs out again.
class UISaveProgress : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

    Ref<kit::PillButton> BtnLoginFacebook;
    Ref<kit::PillButton> BtnLogoutFacebook;
    Ref<kit::PillButton> BtnLogoutAppleId;
    Ref<kit::PillButton> BtnLoginAppleID;
    Ref<kit::RoundButton> BtnClosed;
    Ref<TextLabel> txtDescription;

protected:
    void Init() override;

private:
    void OnClickLogin();
    void OnClickLoginApple();
    void OnClickLogout();
    void OnClickLogoutApple();
    void OnClickClosed();
};

/// Asks whether to sign out; answers the opener.
class UILogout : public UIViewBase {
public:
    static constexpr auto Description = "Do you want to log out your {0} account?";

    void Build() override;
    void OpenView(const UIData& data) override;

    Ref<kit::PillButton> BtnYes;
    Ref<kit::PillButton> BtnNo;
    Ref<TextLabel> TxtDes;
    std::function<void(bool)> callBackEvent;

private:
    void Answer(bool yes);
};

/// Says that the progress now lives on the server's account, once a sign-in has linked it.
class UISyncDone : public UIViewBase {
public:
    void Build() override;
};

namespace UIWrapper {
void OpenUILogoutIns(LoginType loginType, std::function<void(bool)> callback);
/// The comparison of the account's progress with this device's (`GameEvents::BackendCompareDataCloud`).
void OpenUICloudData(const CloudRecords& dataCloud);
/// Opened by every end of a cloud sync (`GameEvents::BackendSyncDataCloudDone`).
void OpenUISyncDataCloudDone();
} // namespace UIWrapper

} // namespace quorvel
