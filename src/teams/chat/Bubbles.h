#pragma once

#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "teams/records/TeamRecords.h"
#include "ui/framework/Popup.h"
#include "ui/kit/Controls.h"
#include "ui/widgets/lists/ListView.h"

#include <functional>

namespace quorvel {

/// A row of the team chat. Its first child is its content, which appears and vanishes.
class ABubble : public ListCell {
public:
    virtual void SetupData(const BubbleData& data) = 0;
    virtual void PlayDisplayAnimation();
    virtual void PlayDisappearAnimation(std::function<void()> callback);

protected:
    SceneObject& Content() const { return *Object().Children().front(); }
};

/// A member's words, on the right for the player's own and on the left for the others'. A tap offers to report it.
class ChatBubble : public ABubble {
public:
    static ChatBubble& Build(SceneObject& object);
    static constexpr float BUBBLE_X_OFFSET = 200;
    static constexpr float TemplateHeight = 264;
    static constexpr float TextWidth = 440;

    void SetupData(const BubbleData& data) override;
    void OnClick();

    Ref<Image> backgroundRect;
    Ref<TextLabel> nickName;
    Ref<SceneObject> container;
    Ref<Image> avatarIcon;
    Ref<TextLabel> chatTimeText;
    Ref<TextLabel> chatText;
    std::int64_t chatTimestamp = 0;
    bool isOwner = false;
    std::string messageId;
    /// The report's confirmation, made with the bubble; it reports the message that the bubble shows when it is
    /// confirmed.
    PopupInfo ReportChatPopupInfo;

private:
    void OnUpdate() override;
    void ShowAge();

    std::int64_t shownAge = -1;
};

/// A line about the team: who came, went, leads or changed it.
class InfoBubble : public ABubble {
public:
    static InfoBubble& Build(SceneObject& object);
    static constexpr float TemplateHeight = 120;

    void SetupData(const BubbleData& data) override;

    Ref<TextLabel> infoText;
};

/// A member's hint request with its helps so far, or, for the admin, a player's request to join.
class RequestBubble : public ABubble {
public:
    static RequestBubble& Build(SceneObject& object);
    static constexpr float TemplateHeight = 312;

    void SetupData(const BubbleData& data) override;
    void OnHelpButtonClicked();
    void OnCollectButtonClicked();
    void OnAcceptMemberJoinGroupButtonClicked();
    void OnDeclineMemberJoinGroupButtonClicked();
    void OnEditRequest(const std::string& editedId, const std::string& newText);
    SceneObject& HelpBtnObj() const { return helpBtn->Object(); }

    Ref<TextLabel> requestText;
    Ref<Image> avatarIcon;
    Ref<kit::ProgressView> progressBar;
    Ref<SceneObject> requestHelpPanel;
    Ref<SceneObject> requestJoinPanel;
    Ref<quorvel::Button> collectBtn;
    Ref<quorvel::Button> helpBtn;
    int progress = 0;
    bool isOwner = false;
    std::string messageId;
    RequestType requestType = RequestType::HINT;
    std::string requestedMemberId;

private:
    void OnCreated() override;
    void ParseData(const std::string& text);
    void SetProgress(int count);
    void SetupHintButtons();

    std::string senderNickname;
    std::string requesterId;
    std::vector<std::string> helperIds;
};

} // namespace quorvel
