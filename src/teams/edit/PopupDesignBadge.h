#pragma once

#include "engine/widgets/Button.h"
#include "teams/edit/BadgeIcon.h"
#include "ui/framework/UIViewBase.h"
#include "ui/widgets/lists/ListView.h"

namespace quorvel {

class PopupDesignBadge;

/// One choice of a badge picker: a picture, or a swatch of a colour. The chosen one has a ring.
class BadgeScrollerItem : public ListCell {
public:
    static BadgeScrollerItem& Build(SceneObject& object);

    void SetSprite(const Sprite& sprite);
    void SetColor(Color color);
    void SetSelected(bool isSelected);
    /// Replaces whatever the button did before.
    void SetButtonClickAction(Action action);

    Ref<Image> image;
    Ref<Image> ring;
    Ref<quorvel::Button> button;

private:
    Action onClick;
};

/// A swatch: the same cell, tinted in place of a picture.
using ColorScrollerItem = BadgeScrollerItem;

/// A row of the designer that picks one of the four ids of the badge.
class BadgeScroller : public Component, public ListSource {
public:
    enum class Field { Icon, Pattern, Background, Color };

    BadgeScroller(PopupDesignBadge& popup, ListView& list, Field field)
        : popupDesignBadge(popup), badgeItemScroller(list), field(field)
    {}

    ListView& Scroller() { return badgeItemScroller; }
    int GetNumberOfCells() const override;
    float GetCellViewSize(int dataIndex) const override;
    ListCell& GetCellView(ListView& list, int dataIndex) override;

    /// Scrolls to the choice and makes it the badge's.
    void JumpToDataIndex(int dataIndex, bool glide);
    /// The list came to rest on a choice: it becomes the badge's.
    void ScrollerSnapped(int dataIndex);
    int Selected() const;

    /// The distance the list lays out cells beyond what shows.
    static constexpr float lookAheadOffset = 300;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    PopupDesignBadge& popupDesignBadge;
    ListView& badgeItemScroller;
    Field field;
};

/// The badge designer: four rows of choices over a preview. Only OK hands the badge back.
class PopupDesignBadge : public UIViewBase {
public:
    void Build() override;

    /// Right after opening, with the opener's badge; the designer changes only its own copy.
    void SetupBadgeIcon(const TeamBadge& badge);
    BadgeIcon& GetBadgeIcon() { return *badgeIcon; }
    void OnOkButtonClicked();
    void OnRandomButtonClicked();

    /// Sets one id of the preview's badge and draws it.
    void SetField(BadgeScroller::Field field, int id);

    Ref<BadgeScroller> badgeIconScroller;
    Ref<BadgeScroller> badgePatternScroller;
    Ref<BadgeScroller> badgeBackgroundScroller;
    Ref<BadgeScroller> badgeColorScroller;
    Ref<BadgeIcon> badgeIcon;

private:
    kit::Piece Picker(Ref<BadgeScroller>* into, BadgeScroller::Field field, std::string name);
    std::vector<Ref<BadgeScroller>> Pickers() const;
};

} // namespace quorvel
