/*
 * Declares the screen for finding or making a team and the two list sources it shows. The join
 * list borrows the screen's filtered teams and owns none itself, while the search list holds its
 * own results and can therefore be placed on another screen through its template. The screen
 * gathers teams from database listeners by id, filters them for display, and waits for its
 * start-up to finish before it loads anything.
 */
#pragma once

#include "engine/motion/Routine.h"
#include "engine/widgets/TextInput.h"
#include "teams/TeamScreen.h"
#include "teams/find/GroupList.h"
#include "teams/find/TeamFormFields.h"
#include "teams/realtime/ITeamDatabase.h"
#include "ui/kit/Controls.h"
#include "ui/widgets/lists/ListView.h"

#include <array>

namespace quorvel {

class BadgeIcon;
class TextLabel;
class UITeamGroup;

/// The join panel's list: the teams that FilterGroup keeps.
class TeamGroupScroller : public Component, public ListSource {
public:
    // Both are kept as references, so the screen and the list must outlive this component.
    TeamGroupScroller(UITeamGroup& screen, ListView& list) : uiTeamGroup(screen), groupScroller(list) {}

    void ReloadData(bool keepPosition);
    void ClearAll() { groupScroller.ClearAll(); }
    int GetNumberOfCells() const override;
    float GetCellViewSize(int dataIndex) const override;
    ListCell& GetCellView(ListView& list, int dataIndex) override;

private:
    // Wired as soon as the component is created, so the list has its source before the first
    // reload.
    void OnCreated() override { groupScroller.SetSource(*this); }

    UITeamGroup& uiTeamGroup;
    ListView& groupScroller;
};

/// Finds teams by name, here and in the chat screen's third panel.
class TeamSearchScroller : public Component, public ListSource {
public:
    static kit::Piece Template(Ref<TeamSearchScroller>* into, float listHeight);

    void OnSearchButtonPressed();
    static bool IsValidSearch(std::string_view text) { return group_list::IsValidSearch(text); }
    void ClearSearch();
    void ReloadData(bool keepPosition);
    void CreateGroupItem(const TeamGroups& results);

    int GetNumberOfCells() const override { return int(GroupDataIns.size()); }
    float GetCellViewSize(int dataIndex) const override;
    ListCell& GetCellView(ListView& list, int dataIndex) override;

    Ref<TextInput> searchIF;
    Ref<ListView> searchScroller;
    std::vector<GroupDatabaseData> GroupDataIns;
    static constexpr int MIN_SEARCH_LENGTH = 3;
    // True from the moment a search is sent until its first answer, its failure or a clear.
    bool isSearching = false;

private:
    // Clearing at both ends keeps old results from reappearing and a running search from going on
    // behind a hidden panel.
    void OnEnabled() override { ClearSearch(); }
    void OnDisabled() override { ClearSearch(); }
};

/// Where a player without a team finds one, by the list or by name, or makes one.
class UITeamGroup : public TeamScreen {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    /// The plain close, for another team screen that takes over.

    void CreateNewGroup();
    void OpenJoinPanel();
    void OpenCreatePanel();
    void OpenSearchPanel();
    void OnTutorialButtonClicked();

    std::vector<std::string> GetFilteredGroupList() const;
    void FilterGroup();

    void CreateGroupItem(const GroupDatabaseData& data, const std::string& groupId);
    void EditGroup(const std::string& groupId, const GroupDatabaseData& data);
    void DeleteGroupItem(const std::string& groupId);
    void EditUser(const std::string& key, const User& user);
    void OnCreateGroup();
    void OnJoinGroup();

    Ref<SceneObject> joinPanel;
    Ref<SceneObject> createPanel;
    Ref<TeamFormFields> form;
    Ref<SceneObject> searchPanel;
    Ref<kit::TabBar> tabButtons;
    Ref<TeamGroupScroller> teamGroupScroller;
    Ref<TeamSearchScroller> teamSearchScroller;
    // Teams in the order in which they arrived. The shown list is made from the map below, not
    // from this.
    std::vector<GroupDatabaseData> GroupDataIns;
    // What the join cells index; written anew by FilterGroup.
    std::vector<GroupDatabaseData> FilteredGroupDataIns;
    // Keyed by team id, which is how repeated, edited and deleted teams are matched.
    group_list::Groups groups;
    // Set at the end of StartUp; until then an opened view waits and loads nothing.
    bool hasStarted = false;

protected:
    void OnCreated() override;

private:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    Routine StartUp();
    Routine Opening();
    void RefreshGroupData();
    void StopListening();
    void EnablePanel(const Ref<SceneObject>& panel, int tab);

    RoutineHandle openViewRoutine;
    CoinCounterAside coinCounter;
};

} // namespace quorvel
