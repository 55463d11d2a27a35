#pragma once

#include "engine/core/Event.h"
#include "engine/graphics/Sprite.h"
#include "game/TextureLibrary.h"
#include "game/hubs/SocialRecords.h"
#include "ui/widgets/lists/ReuseScroller.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

class Image;
class TextLabel;

/// One row: a friend, the row's tick for a gift, and whether it is the player's own.
class FriendData {
public:
    enum TagChange { Rank = 1, IsSelectedTag = 2, IsMeTag = 4, HasSentTag = 8, All = 15 };

    explicit FriendData(std::shared_ptr<AFriend> friendBase) : Base(std::move(friendBase)) {}

    std::shared_ptr<AFriend> Base;
    Event<const FriendData&, int> OnValueChange;

    int GetRank() const { return rank; }
    bool IsMe() const { return isMe; }
    bool IsSelected() const { return isSelected; }
    bool HasSent() const { return hasSent; }

    /// These two tell of the change also when the value is the same.
    void SetRank(int value);
    void SetIsMe(bool value);
    /// These two only when it differs.
    void SetHasSentGift(bool value);
    void SetTick(bool isActive);
    void NoticeChange(int tag) const { OnValueChange(*this, tag); }

private:
    bool isSelected = true;
    bool isMe = false;
    int rank = 0;
    bool hasSent = false;
};

class FriendCell : public ReuseScroller::BaseCell<std::shared_ptr<FriendData>> {
public:
    /// The cell's template: the friend's picture, rank, name and level, and the marks.
    static FriendCell& Build(SceneObject& object, TextureLibrary ranks);

    void UpdateContent(const std::shared_ptr<FriendData>& item) override;
    void OnTickPress();
    void SetTick(bool isActive);

    Ref<Image> Icon;
    Ref<Image> IconRank;
    Ref<TextLabel> NumberRank;
    Ref<SceneObject> SelectedMark;
    Ref<SceneObject> NormalBackground;
    Ref<SceneObject> IsMeMark;
    Ref<TextLabel> NameTxt;
    Ref<TextLabel> LevelTxt;
    std::optional<TextureLibrary> TexLib;
    Ref<SceneObject> TickRoot;

private:
    void OnBaseValueChange(const AFriend& changed, AFriend::TagChange tag);
    void OnExtendChange(const FriendData& changed, int tag);
    void Unsubscribe();
    void OnDestroyed() override { Unsubscribe(); }

    std::shared_ptr<FriendData> data;
    HandlerId rowHandler = HandlerId::None;
    HandlerId friendHandler = HandlerId::None;
};

/// The list; rows set while it is hidden are shown when it is next active.
class FriendController : public ReuseScroller::BaseController<std::shared_ptr<FriendData>> {
public:
    void SetData(std::vector<std::shared_ptr<FriendData>> friendData);

private:
    void OnStart() override;
    void OnUpdate() override;
    void ShowWaiting();

    std::optional<std::vector<std::shared_ptr<FriendData>>> needUpdateData;
};

/// A name longer than 15 characters is cut to its first 12 and "...".
std::string ShortFriendName(const std::string& name);

} // namespace quorvel
