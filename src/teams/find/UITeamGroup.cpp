/*
 * Runs the screen on which a player joins, creates or searches for a team. Opening waits until
 * start-up has seen the wrapper ready and stopped its earlier listeners, then registers database
 * listeners whose answers fill a map of teams. The join list does not read that map directly: a
 * reload filters it anew into a second vector, which the cells index. Search keeps its own results
 * and its own list, apart from those listeners. When an incoming user record names a new team,
 * listening stops, the wrapper joins that team and the chat screen takes over.
 */
#include "teams/find/UITeamGroup.h"

#include "engine/core/Log.h"
#include "game/hubs/GameEvents.h"
#include "teams/TeamShortcuts.h"
#include "teams/button/UITeamTutorial.h"
#include "teams/edit/BadgeIcon.h"
#include "teams/edit/PopupDesignBadge.h"
#include "teams/find/GroupScrollerItem.h"
#include "teams/find/TeamForm.h"
#include "teams/find/TeamUtils.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"

#include <algorithm>

namespace quorvel {
namespace {

// Height of the whole stack of panels; the search results get 180 less, so 1080.
constexpr float PanelHeight = 1260;

Ref<TeamFeatureWrapper> Wrapper()
{
    return TeamFeatureWrapper::Instance();
}

// Gives 0 while there is no wrapper or no user record, so the filters below have a number to work
// with in either case.
int UserBrilliance()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const User* user = wrapper ? wrapper->GetUser() : nullptr;
    return user ? user->brilliance : 0;
}

} // namespace

float TeamSearchScroller::GetCellViewSize(int) const
{
    return GroupScrollerItem::Height;
}

// The index goes into GroupDataIns unchecked, so whoever changes that vector must reload or clear
// the list afterwards, or the list would ask for cells by an old count.
ListCell& TeamSearchScroller::GetCellView(ListView& list, int dataIndex)
{
    auto& cell = list.TakeCell("Group", GroupScrollerItem::Build);
    cell.SetData(GroupDataIns[std::size_t(dataIndex)]);
    return cell;
}

kit::Piece TeamSearchScroller::Template(Ref<TeamSearchScroller>* into, float listHeight)
{
    using namespace kit;
    // The component is added before its parts, because the field, the button and the list are
    // wired through a reference to it; building the column then fills searchIF and searchScroller,
    // which the OnSubmit line needs.
    return Custom{"TeamSearch", [into, listHeight](SceneObject& object) {
                      auto& search = object.Add<TeamSearchScroller>();
                      const auto addList = [&search](SceneObject& holder) {
                          search.searchScroller = holder.Add<ListView>(ListOptions{.spacing = Step});
                          search.searchScroller->SetSource(search);
                      };
                      (Column(Row(TextField{.into = &search.searchIF,
                                            .name = "TeamSearchText",
                                            .placeholder = "Team name",
                                            .characterLimit = team_form::MAX_LENGTH_NAME} |
                                      Grow(),
                                  kit::Button{.name = "Search",
                                              .text = "Search",
                                              .style = Secondary,
                                              .size = Small,
                                              .onClick = [&search] { search.OnSearchButtonPressed(); }}),
                              Custom{"Results", addList} | Height(listHeight)) |
                       Fill())
                          .Build(object);
                      // Enter searches, as the button does.
                      search.searchIF->OnSubmit.Add(search,
                                                    [&search](const std::string&) { search.OnSearchButtonPressed(); });
                      // Handed out last, when the field and the list are in place. A caller that
                      // wants no reference may pass null.
                      if (into)
                          *into = search;
                  }};
}

// Runs whenever the component is enabled or disabled as well as after a failed search, so it can
// come before the field and the list exist: both are checked, and the database is asked only when
// someone is signed in.
void TeamSearchScroller::ClearSearch()
{
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper(); wrapper && wrapper->HasSignedIn())
        wrapper->Database().StopSearchGroup();
    if (searchIF)
        searchIF->SetText("");
    GroupDataIns.clear();
    isSearching = false;
    if (searchScroller)
        searchScroller->ClearAll();
}

void TeamSearchScroller::OnSearchButtonPressed()
{
    const std::string text = searchIF->Text();
    if (!IsValidSearch(text)) {
        UIWrapper::OpenTeamPopupMessage(TeamFeatureConfig::InvalidSearchPopupInfo());
        return;
    }
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper || !wrapper->HasSignedIn())
        return;
    // Raised before the request goes out, so that CreateGroupItem can tell the awaited answer from
    // a later one; an empty answer opens the popup only while this is set.
    isSearching = true;
    const Ref<TeamSearchScroller> self(this);
    wrapper->Database().SearchGroup(
        text,
        [self](const TeamGroups& results) {
            if (self)
                self->CreateGroupItem(results);
        },
        [self](const std::optional<std::string>& error) {
            Log::Error("The team search failed: " + error.value_or("no answer"));
            if (!self)
                return;
            self->ClearSearch();
            UIWrapper::OpenTeamPopupMessage(TeamFeatureConfig::NoSearchResultPopupInfo());
            self->isSearching = false;
        });
}

void TeamSearchScroller::CreateGroupItem(const TeamGroups& results)
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const std::string mine = wrapper ? wrapper->GetMyGroupId() : std::string();
    // Results are copied into a map by id, the form that SearchResults takes together with the
    // player's own team id, which is empty without a wrapper.
    group_list::Groups byId;
    for (const auto& [id, group] : results)
        byId[id] = group;
    GroupDataIns = group_list::SearchResults(byId, mine);
    ReloadData(true);
    // Tested after SearchResults, so a search that found teams of which none was kept also counts
    // as one without a result.
    if (GroupDataIns.empty() && isSearching) {
        UIWrapper::OpenTeamPopupMessage(TeamFeatureConfig::NoSearchResultPopupInfo());
        if (wrapper)
            wrapper->Database().StopSearchGroup();
    }
    isSearching = false;
}

void TeamSearchScroller::ReloadData(bool keepPosition)
{
    searchScroller->ReloadData(keepPosition ? searchScroller->NormalizedScrollPosition() : 0);
}

// Filters first, because the list takes both its cell count and its cells from the filtered
// vector; without this step a reload would show the previous selection again.
void TeamGroupScroller::ReloadData(bool keepPosition)
{
    uiTeamGroup.FilterGroup();
    groupScroller.ReloadData(keepPosition ? groupScroller.NormalizedScrollPosition() : 0);
}

int TeamGroupScroller::GetNumberOfCells() const
{
    return int(uiTeamGroup.FilteredGroupDataIns.size());
}

float TeamGroupScroller::GetCellViewSize(int) const
{
    return GroupScrollerItem::Height;
}

ListCell& TeamGroupScroller::GetCellView(ListView& list, int dataIndex)
{
    auto& cell = list.TakeCell("Group", GroupScrollerItem::Build);
    cell.SetData(uiTeamGroup.FilteredGroupDataIns[std::size_t(dataIndex)]);
    return cell;
}

// The three panels share one stack. Create and Search start hidden, which agrees with Join as the
// tab shown first; from then on EnablePanel switches between them.
void UITeamGroup::Build()
{
    using namespace kit;
    const auto addList = [this](SceneObject& object) {
        auto& list = object.Add<ListView>(ListOptions{.spacing = Step});
        teamGroupScroller = object.Add<TeamGroupScroller>(*this, list);
    };
    Compose(Dialog{.heading = "TEAMS", .onClose = [this] { CloseView(false); }},
            TabsAndHelp(&tabButtons, {"Join", "Create", "Search"},
                        {[this] { OpenJoinPanel(); }, [this] { OpenCreatePanel(); }, [this] { OpenSearchPanel(); }},
                        [this] { OnTutorialButtonClicked(); }),
            Stack(Custom{"JoinPanel", addList} | Fill() | Into(&joinPanel),
                  Column(TeamFormFields::Template(&form, 2 * Step), Gap{},
                         kit::Button{.name = "CreateTeam",
                                     .text = "Create",
                                     .size = Large,
                                     .onClick = [this] { CreateNewGroup(); }}) |
                      Fill() | Into(&createPanel) | Hidden(),
                  TeamSearchScroller::Template(&teamSearchScroller, PanelHeight - 180) | Fill() | Into(&searchPanel) |
                      Hidden()) |
                Height(PanelHeight));
}

void UITeamGroup::OnCreated()
{
    UIViewBase::OnCreated();
}

void UITeamGroup::OnStart()
{
    StartRoutine(StartUp());
}

Routine UITeamGroup::StartUp()
{
    co_await WaitUntil{[] {
        const Ref<TeamFeatureWrapper> wrapper = Wrapper();
        return wrapper && wrapper->IsInited();
    }};
    // Must come before hasStarted is set. Opening waits for that flag, and in the reverse order
    // this stop could end the listeners that RefreshGroupData has only just registered.
    Wrapper()->StopAllListenersInWrapper();
    hasStarted = true;
}

void UITeamGroup::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // Stops the wait of an earlier opening that is still under way, so that RefreshGroupData does
    // not run once for each of them.
    openViewRoutine.Stop();
    openViewRoutine = StartRoutine(Opening());
}

Routine UITeamGroup::Opening()
{
    co_await WaitUntil{[this] { return hasStarted; }};
    RefreshGroupData();
    OpenJoinPanel();
}

void UITeamGroup::OnEnabled()
{
    // Teams are found and made without coins: the counter steps aside while the screen shows.
    coinCounter.Hide();
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->CheckAndShowInboxMessages();
}

void UITeamGroup::OnDisabled()
{
    coinCounter.Restore();
    StopListening();
}

// Ends the group and search listeners only. The listener on the user record is not among them;
// RefreshGroupData stops that one before it registers anew.
void UITeamGroup::StopListening()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper || !wrapper->HasSignedIn())
        return;
    wrapper->Database().StopListeningForGroups();
    wrapper->Database().StopSearchGroup();
}

void UITeamGroup::RefreshGroupData()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper || !wrapper->HasSignedIn())
        return;
    ITeamDatabase& database = wrapper->Database();
    // Old listeners end before the data they filled is cleared, so that none of them writes into
    // the fresh lists and no event is handled twice after the new ones are registered.
    database.StopListeningForGroups();
    database.StopListeningForUser();
    database.StopSearchGroup();
    GroupDataIns.clear();
    groups.clear();
    teamGroupScroller->ClearAll();
    const Ref<UITeamGroup> self(this);
    const auto logError = [](const std::optional<std::string>& error) {
        Log::Error("A team list listener failed: " + error.value_or("no answer"));
    };
    database.ListenForNewGroups(
        [self](const GroupDatabaseData& data, const std::string& id) {
            // The answer can arrive after the screen is gone, hence the check of self here and in
            // the other listeners.
            if (self)
                self->CreateGroupItem(data, id);
        },
        logError);
    database.ListenForEditedGroup(
        [self](const std::string& id, const GroupDatabaseData& data) {
            if (self)
                self->EditGroup(id, data);
        },
        logError);
    database.ListenForDeletedGroup(
        [self](const std::string& id) {
            if (self)
                self->DeleteGroupItem(id);
        },
        logError);
    database.ListenForEditedUser(
        [self](const std::string& key, const User& user) {
            if (self)
                self->EditUser(key, user);
        },
        logError);
}

// Compares each panel with the chosen one, so just one is active afterwards whatever was shown
// before. The tab number must follow the order of the names given to TabsAndHelp: 0 Join, 1
// Create, 2 Search.
void UITeamGroup::EnablePanel(const Ref<SceneObject>& panel, int tab)
{
    for (const Ref<SceneObject>& each : {joinPanel, createPanel, searchPanel})
        each->SetActive(each == panel);
    tabButtons->Select(tab);
}

void UITeamGroup::OpenJoinPanel()
{
    EnablePanel(joinPanel, 0);
}

void UITeamGroup::OpenCreatePanel()
{
    EnablePanel(createPanel, 1);
    form->SetBadgeDesignInfo({});
}

void UITeamGroup::OpenSearchPanel()
{
    EnablePanel(searchPanel, 2);
}

void UITeamGroup::OnTutorialButtonClicked()
{
    UIWrapper::OpenPopupTeamTutorial(false);
}

void UITeamGroup::CreateNewGroup()
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
    const std::optional<GroupInfo> info = form->Read();
    // Without a value from the form no request goes out and the panel stays open for the player to
    // go on.
    if (!info)
        return;
    const Ref<UITeamGroup> self(this);
    wrapper->RequestCreateGroup(*info, [self] {
        if (self)
            self->OnCreateGroup();
    });
    wrapper->TryTrackTutorialDynamicStep_create_team();
}

// Reached only after the new team has been written to the database, so the chat opens on a team
// that exists. After a refused name it is not called and this screen stays.
void UITeamGroup::OnCreateGroup()
{
    CloseView(false);
    UIWrapper::OpenUITeamChat(true);
}

std::vector<std::string> UITeamGroup::GetFilteredGroupList() const
{
    return group_list::GetFilteredGroupList(groups, UserBrilliance());
}

// Rebuilds the shown list from the whole map with the player's present brilliance and the display
// limit, so edits and removals in the map take effect at the next reload.
void UITeamGroup::FilterGroup()
{
    FilteredGroupDataIns = group_list::FilterGroup(groups, UserBrilliance(), TeamFeatureConfig::MaxDisplayGroup);
}

void UITeamGroup::CreateGroupItem(const GroupDatabaseData& data, const std::string& groupId)
{
    // The first record of a team stands if it is reported again; later changes come in through
    // EditGroup.
    if (groups.contains(groupId))
        return;
    groups[groupId] = data;
    GroupDataIns.push_back(data);
    teamGroupScroller->ReloadData(true);
}

void UITeamGroup::EditGroup(const std::string& groupId, const GroupDatabaseData& data)
{
    // An edit of a team that the map does not hold is dropped, not added.
    if (!groups.contains(groupId))
        return;
    groups[groupId] = data;
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->OnGroupEdited(groupId, data);
}

void UITeamGroup::DeleteGroupItem(const std::string& groupId)
{
    if (!groups.contains(groupId))
        return;
    // The vector is searched by the id inside each record, the map by the listener's key, so the
    // two must agree for a team to leave both.
    std::erase_if(GroupDataIns, [&](const GroupDatabaseData& group) { return group.groupId == groupId; });
    groups.erase(groupId);
    teamGroupScroller->ClearAll();
    teamGroupScroller->ReloadData(true);
}

void UITeamGroup::EditUser(const std::string&, const User& user)
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    User* current = wrapper ? wrapper->GetUser() : nullptr;
    // Only a change of team matters here. Held "" and incoming "g7" leads to joining g7; held "g7"
    // and incoming "" clears the local user and group; equal ids end here.
    if (!current || user.groupId == current->groupId)
        return;
    if (user.groupId.empty()) {
        User changed = *current;
        changed.groupId.clear();
        wrapper->SetUser(changed);
        wrapper->SetGroupData(std::nullopt);
        return;
    }
    // The player has been accepted into a team.
    StopListening();
    const Ref<UITeamGroup> self(this);
    wrapper->JoinGroup(user.groupId, [self] {
        if (self)
            self->OnJoinGroup();
    });
}

void UITeamGroup::OnJoinGroup()
{
    StopListening();
    GroupDataIns.clear();
    groups.clear();
    teamGroupScroller->ClearAll();
    // The lists are emptied in any case, but a screen that is no longer active goes no further, so
    // a player who has moved elsewhere is not pulled into the chat.
    if (!Object().IsActive())
        return;
    UIViewBase::CloseView(false);
    UIWrapper::OpenUITeamChat(true);
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->HandleCloseUIWhenJoinGroup();
}

} // namespace quorvel
