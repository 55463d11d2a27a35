/*
 * Declares the team screen and the two list sources that supply its rows. Each source is built
 * with references to the screen and to a ListView, and hands itself to that list in OnCreated, so
 * that the list can ask it for the number of rows, their heights and their cells. Chat rows are
 * measured and differ in height, while join requests share one template height. The screen keeps
 * its chat data in public fields, which the sources can reach through their reference to it.
 */
#pragma once

#include "engine/motion/Routine.h"
#include "engine/widgets/TextInput.h"
#include "teams/TeamScreen.h"
#include "teams/chat/Bubbles.h"
#include "teams/records/TeamRecords.h"
#include "ui/kit/Controls.h"
#include "ui/ports/TeamUiPort.h"

#include <map>
#include <unordered_map>

namespace quorvel {

// UITeamChat has to be named here because the two sources refer to it before its definition. Code
// that uses the members of the other types needs their own headers.
class TeamInfo;
class TeamLeaderboardScroller;
class TeamSearchScroller;
class UITeamChat;
class UITimerStyled;

/// The chat's rows: a bubble of the row's kind, each as tall as its text.
class TeamChatScroller : public Component, public ListSource {
public:
    // Only stores the references; the list learns of its source in OnCreated. The screen and the
    // list must outlive this component, since a reference cannot be emptied or pointed elsewhere.
    TeamChatScroller(UITeamChat& screen, ListView& list) : teamScroller(list), uiTeamChat(screen) {}

    int GetNumberOfCells() const override;
    // Const, yet able to store a new measurement because `heights` is mutable. The entries go by
    // message id and not by text, so an edited message keeps its old height until its entry is
    // dropped.
    float GetCellViewSize(int dataIndex) const override;
    ListCell& GetCellView(ListView& list, int dataIndex) override;
    /// Kept where it stands, or scrolled to the newest.
    void ReloadData(bool keepPosition);
    void ClearAll();

    ListView& teamScroller;
    /// Measures the texts at the bubble's width.
    Ref<TextLabel> measure;

private:
    void OnCreated() override { teamScroller.SetSource(*this); }

    UITeamChat& uiTeamChat;
    /// Row heights by message id: a text is measured once.
    mutable std::unordered_map<std::string, float> heights;
};

/// The admin's list of players who asked to join.
class TeamJoinRequestScroller : public Component, public ListSource {
public:
    TeamJoinRequestScroller(UITeamChat& screen, ListView& list) : teamScroller(list), uiTeamChat(screen) {}

    int GetNumberOfCells() const override;
    // The index is ignored: a request's text has no effect on its row's height, so nothing is
    // measured or stored here.
    float GetCellViewSize(int) const override { return RequestBubble::TemplateHeight; }
    ListCell& GetCellView(ListView& list, int dataIndex) override;

    ListView& teamScroller;

private:
    void OnCreated() override { teamScroller.SetSource(*this); }
    void OnEnabled() override;
    void OnDisabled() override;

    UITeamChat& uiTeamChat;
};

/// The player's team: its chat, its members, and the requests to join or a search for other teams. It stays when
/// hidden, and its listeners keep the team button's unread dot up to date.
class UITeamChat : public TeamScreen {
public:
    // NONE lies outside the 0 and 1 of the two real states, so a state used as an index must be
    // checked for it first.
    enum class ChatState { NONE = -1, ACTIVE = 0, INACTIVE = 1 };

    void Build() override;
    void OpenView(const UIData& data) override;

    void OnJoinGroup();
    void LeaveGroup(std::function<void()> callback);

    void OpenChatPanel();
    void OpenMyTeamPanel();
    void OpenSearchPanel();
    void EnableSearchPanelScroller(bool isJoinRequest);
    void SetupLeaderboard();
    void OnInfoButtonClicked();
    void OnTutorialButtonClicked();
    void OnChatButtonClicked();
    void SetChatState(ChatState state);
    void OnCloseChatButtonClicked();
    void SendChat();
    void SendRequest();
    void OnMessageSendClick();
    // Looks only at the length: "" fails, while a single space passes, as nothing is trimmed here.
    static bool IsValidMessage(std::string_view text) { return !text.empty(); }

    bool IsNewMessage(int index) const;
    std::vector<BubbleData> HintBubbleDataIns() const;
    std::vector<BubbleData> JoinBubbleDataIns() const;

    void CreateMessage(const Message& message, const std::string& messageId);
    void EditMessage(const std::string& messageId, const std::string& text);
    void DeleteMessage(const std::string& messageId);
    void EditGroup(const GroupDatabaseData& group);
    void EditUser(const std::string& key, const User& user);

    // The class declares no constructor, so these Refs get their objects after the screen itself
    // exists; code that may run earlier must test them first.
    Ref<TeamChatScroller> teamChatScroller;
    Ref<TeamSearchScroller> teamSearchScroller;
    Ref<TeamLeaderboardScroller> teamLeaderboardScroller;
    Ref<TeamJoinRequestScroller> teamJoinRequestScroller;
    Ref<SceneObject> chatPanel;
    Ref<SceneObject> myTeamPanel;
    Ref<SceneObject> searchPanel;
    std::vector<Ref<TeamInfo>> teamInfos;
    Ref<kit::TabBar> tabButtons;
    Ref<TextInput> textIF;
    Ref<SceneObject> chatInputGroup;
    Ref<SceneObject> chatButtonGroup;
    Ref<UITimerStyled> uiTimer;
    Ref<kit::PillButton> requestButton;
    std::vector<BubbleData> ChatBubbleDataIns;
    std::int64_t requestHintTime = 0;
    // Iterates in the string order of its keys, not in order of arrival: "10" comes before "9".
    std::map<std::string, BubbleData> messages;
    std::map<std::string, std::pair<std::string, Message>> joinRequestMap;
    // One outer key can hold several messages, each under its own inner key. Looking up with
    // operator[] inserts an empty inner map, so a mere check needs find.
    std::map<std::string, std::map<std::string, Message>> hintRequestMap;
    ChatState chatState = ChatState::INACTIVE;
    std::string currentGroupId;
    bool hasStarted = false;
    bool hasUnreadMessage = false;
    std::int64_t latestUnreadMessageTimestamp = 0;
    static constexpr float MaxDelayUpdateReadMessageTime = 3;
    float delayUpdateReadMessageTime = 0;

protected:
    void OnCreated() override;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    Routine FirstSetUp();
    Routine Opening();
    /// Nothing covers the chat: its lessons show only then.
    static bool IsInFront();
    // Static, so the answer cannot depend on this screen's fields, only on the step and on state
    // kept elsewhere.
    static bool IsStepDone(TeamTutorialStep step);
    Routine TutorialStep2();
    Routine TutorialStep3();
    void SetupGroupInfo(std::function<void()> callback);
    void ListenForMessages();
    void StopAllListeners();
    void RefreshChatData();
    void ClearRows();
    void OnLeaveGroup(std::function<void()> callback);
    void SendMessage(MessageType type, const std::string& text);
    void CheckAndSendInfoMessages();
    void SetRequestButtonStatus();
    void SetupTutorialInChatPanel();
    void DeselectChatInput();
    void EnablePanel(const Ref<SceneObject>& panel, int tab);
    // Not const, unlike IsNewMessage, so a caller must not assume that the check leaves the screen
    // unchanged.
    bool CanShowMessage(const Message& message, const std::string& messageId);

    Ref<SceneObject> joinRequestList;
    Ref<SceneObject> searchList;
    Ref<TextLabel> requestCountdown;
    RoutineHandle openRoutine;
    RoutineHandle tutorialRoutine;
    CoinCounterAside coinCounter;
};

} // namespace quorvel
