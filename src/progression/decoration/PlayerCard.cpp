/*
 * Lets the player see and rename their own card, and keeps its pictures in step with the items
 * they wear. Piece has the base row build its widgets on a PlayerCard, then puts a text field
 * where the name label stood. While the player types, symbols are filtered out at once; length and
 * offensive words are judged only when the field loses focus, which OnUpdate notices by comparing
 * two frames. An accepted name goes to DecorationManager, while changes of avatar, background and
 * tile arrive as game events that swap a picture and bump it. Init must run after the piece is
 * built, because it writes to the field.
 */
#include "progression/decoration/PlayerCard.h"

#include "engine/motion/Tween.h"
#include "engine/text/Utf8.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/UIDecorationTutorial.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/ButtonPointer.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quorvel {
namespace {

using Range = std::pair<char32_t, char32_t>;

// The blocks and characters of the general categories Mn, Sk and So that a keyboard can type, closed ranges. Letters,
// digits, punctuation and spaces are none of them.
constexpr std::array DroppedRanges{
    // Non-spacing marks: the combining accents and the variation selectors, which dress a letter or an emoji.
    Range{0x0300, 0x036F}, Range{0x0483, 0x0489}, Range{0x0591, 0x05BD}, Range{0x05BF, 0x05C7}, Range{0x0610, 0x061A},
    Range{0x064B, 0x065F}, Range{0x0670, 0x0670}, Range{0x06D6, 0x06ED}, Range{0x0E31, 0x0E31}, Range{0x0E34, 0x0E3A},
    Range{0x0E47, 0x0E4E}, Range{0x1AB0, 0x1AFF}, Range{0x1DC0, 0x1DFF}, Range{0x20D0, 0x20FF}, Range{0xFE00, 0xFE0F},
    Range{0xFE20, 0xFE2F}, Range{0xE0100, 0xE01EF},
    // Modifier symbols: the spacing accents, and the skin tones of emoji.
    Range{0x005E, 0x005E}, Range{0x0060, 0x0060}, Range{0x00A8, 0x00A8}, Range{0x00AF, 0x00AF}, Range{0x00B4, 0x00B4},
    Range{0x00B8, 0x00B8}, Range{0x02C2, 0x02C5}, Range{0x02D2, 0x02DF}, Range{0x02E5, 0x02EB}, Range{0x02ED, 0x02ED},
    Range{0x02EF, 0x02FF}, Range{0x0375, 0x0375}, Range{0x0384, 0x0385}, Range{0x1FBD, 0x1FBD}, Range{0x1FBF, 0x1FC1},
    Range{0x1FCD, 0x1FCF}, Range{0x1FDD, 0x1FDF}, Range{0x1FED, 0x1FEF}, Range{0x1FFD, 0x1FFE}, Range{0x309B, 0x309C},
    Range{0xA700, 0xA716}, Range{0xA720, 0xA721}, Range{0xA789, 0xA78A}, Range{0xFF3E, 0xFF3E}, Range{0xFF40, 0xFF40},
    Range{0xFFE3, 0xFFE3}, Range{0x1F3FB, 0x1F3FF},
    // Other symbols: signs, arrows, shapes, dingbats, enclosed forms and the emoji.
    Range{0x00A6, 0x00A6}, Range{0x00A9, 0x00A9}, Range{0x00AE, 0x00AE}, Range{0x00B0, 0x00B0}, Range{0x0482, 0x0482},
    Range{0x2190, 0x21FF}, Range{0x2300, 0x23FF}, Range{0x2400, 0x24FF}, Range{0x2500, 0x27BF}, Range{0x2800, 0x28FF},
    Range{0x2B00, 0x2BFF}, Range{0x3200, 0x33FF}, Range{0x1F000, 0x1F3FA}, Range{0x1F400, 0x1FAFF},
    // Surrogates, which well-formed text never holds.
    Range{0xD800, 0xDFFF}};

// Counts what the text would take in UTF-16, the unit of the name limit. A character from 0x10000
// up needs a surrogate pair and counts as 2, so three Latin letters give 3, and two of them with
// one such character give 4.
std::size_t Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (const char32_t character : DecodeUtf8(text))
        units += character >= 0x10000 ? 2 : 1;
    return units;
}

// Cuts blanks from both ends and leaves those between words. For " Ann " the first kept index is 1
// and the last is 3, so 3 - 1 + 1 = 3 characters are copied.
std::string Trimmed(std::string_view text)
{
    constexpr std::string_view Blank = " \t\r\n\v\f";
    const std::size_t from = text.find_first_not_of(Blank);
    // A text of blanks alone becomes empty, which IsValidName then refuses for its length.
    if (from == std::string_view::npos)
        return {};
    return std::string(text.substr(from, text.find_last_not_of(Blank) - from + 1));
}

// Fetched anew at each use, and tested by the callers, since there may be no manager.
Ref<DecorationManager> Decoration()
{
    return DecorationManager::Instance();
}

} // namespace

bool IsDroppedFromName(char32_t character)
{
    // The table is not sorted throughout, as it is grouped by category, so it is searched from
    // front to back; a binary search would miss entries.
    return std::ranges::any_of(DroppedRanges, [character](const Range& range) {
        return character >= range.first && character <= range.second;
    });
}

// Works on whole characters, not bytes, so a multi-byte character is kept or dropped as one. An
// accent typed as a separate combining mark is dropped and its letter stays, while a letter with a
// built-in accent is kept. Filtering a filtered text changes nothing, which OnStart relies on.
std::string FilterNameInput(std::string_view text)
{
    std::u32string kept;
    for (const char32_t character : DecodeUtf8(text))
        if (!IsDroppedFromName(character))
            kept += character;
    return EncodeUtf8(kept);
}

kit::Piece PlayerCard::Piece(kit::Out<PlayerCard> into)
{
    // The base piece fills its fields through this reference, so the object must carry a
    // PlayerCard from the start; the modifier below then finds the same component.
    const auto make = [](SceneObject& object) -> UserLeaderboard& { return object.Add<PlayerCard>(); };
    // Taller than a row of the boards: the name is a field to press.
    return UserLeaderboard::Piece({}, true, make) | kit::Height(228) | kit::Modifier{[into](SceneObject& object) {
               PlayerCard& card = *object.Get<PlayerCard>();
               card.BuildNameField();
               into(card);
           }};
}

// Needs TxtName, so it runs after the base row is built. The label's parent takes in the new row
// of field and pencil.
void PlayerCard::BuildNameField()
{
    using namespace kit;
    // The name is typed where it shows, with a pencil beside it.
    SceneObject& who = *TxtName->Object().Parent();
    SceneObject& row = (Row(TextField{.into = &FieldName, .name = "PlayerName", .placeholder = "Your name"} | Grow(),
                            Picture{.sprite = Sprite::Emoji("✏️"), .size = {56, 56}} | Into(&ChangeNameIcon)) |
                        Spacing(Step) | Width(400))
                           .Build(who);
    // First among its siblings, the row takes the place of the name, ahead of whatever else the
    // parent holds.
    row.SetSiblingIndex(0);
    // Hidden and not destroyed, so TxtName still points to a live label.
    TxtName->Object().SetActive(false);
    // One line, as tall as a finger needs.
    FieldName->Object().SetSizeDelta({0, 120});
    // Length is judged by IsValidName at the end of the edit, in UTF-16 units, and not here.
    FieldName->CharacterLimit = 0;
    // These three are found by object name, so a picture renamed in the base row must be renamed
    // here too.
    BtnAvatar = Object().Find("CardAvatar");
    BtnTile = Object().Find("CardTile");
    BtnBackground = Object().Find("CardBackground");
}

void PlayerCard::OnStart()
{
    GameE().OnChangedAvatar.Add(*this, [this](const Sprite& sprite) { HandleChangeAvatar(sprite); });
    GameE().OnChangedBackground.Add(*this, [this](const Sprite& sprite) { HandleChangeBackground(sprite); });
    GameE().OnChangedTile.Add(*this, [this](const Sprite& sprite) { HandleChangeTile(sprite); });
    if (const Ref<DecorationManager> decoration = Decoration())
        FieldName->SetText(decoration->UserInfoDataIns.Name);
    // The sizes at rest, which TriggerAnimation returns to. The background's is that of the whole
    // card, because the whole card bumps when it changes.
    defaultAvatarScale = BtnAvatar->LocalScale().x;
    defaultBgScale = Object().LocalScale().x;
    defaultTileScale = ImgTile->Object().LocalScale().x;
    // Covers typed and pasted text alike, as it looks at the full content after each change.
    FieldName->OnValueChanged.Add(*this, [this](const std::string& text) {
        const std::string kept = FilterNameInput(text);
        // Writing only on a difference ends the chain: should SetText raise this event again, the
        // second pass has nothing left to drop.
        if (kept != text)
            FieldName->SetText(kept);
    });
}

// The handlers capture this card, so they must leave the event hub before it goes.
void PlayerCard::OnDestroyed()
{
    GameE().OnChangedAvatar.Remove(*this);
    GameE().OnChangedBackground.Remove(*this);
    GameE().OnChangedTile.Remove(*this);
}

void PlayerCard::OnUpdate()
{
    // The end of an edit: Enter, a press elsewhere, or the card going.
    const bool editing = FieldName->HasFocus();
    // The exchange stores this frame's focus and returns the last one's. Focus true then false
    // gives one call; on the next frame the stored value is already false, so the edit is not
    // ended twice.
    if (std::exchange(wasEditing, editing) && !editing)
        HandleEndEditName();
}

void PlayerCard::Init(const UserLeaderboardData& playerData, GroupAction avatarAction, GroupAction backgroundAction,
                      GroupAction tileAction)
{
    SetupData(playerData, true, true);
    const Ref<DecorationManager> decoration = Decoration();
    // The stored name wins over the one in the row; the row's serves only when there is no
    // manager.
    previousName = decoration ? decoration->UserInfoDataIns.Name : playerData.Name;
    FieldName->SetText(previousName);
    // The three actions are moved into the closure because it outlives this call. Any group other
    // than avatar and background falls to the tile action, and an empty action only plays the
    // sound.
    OnClickDecorItem = [avatarAction = std::move(avatarAction), backgroundAction = std::move(backgroundAction),
                        tileAction = std::move(tileAction)](DecorGroup group) {
        Sound().PlaySfxButton();
        const GroupAction& action = group == DecorGroup::Avatar       ? avatarAction
                                    : group == DecorGroup::Background ? backgroundAction
                                                                      : tileAction;
        if (action)
            action(int(group));
    };
}

// Applies the same table as FilterNameInput to a single character; a zero character means that
// nothing goes in.
char32_t PlayerCard::OnValidateInput(std::string_view, int, char32_t character) const
{
    return IsDroppedFromName(character) ? U'\0' : character;
}

// Expects a trimmed text. Eighteen Latin letters pass the length test; seventeen with one
// character above 0xFFFF make 19 units and fail.
bool PlayerCard::IsValidName(std::string_view text)
{
    const std::size_t length = Utf16Length(text);
    if (length < 1 || length > std::size_t(maxLengthName))
        return false;
    // The word list is read when the first name of a fitting length is checked. As long as it is
    // empty, each such check tries the file again.
    if (nameOffensive.ListWord().empty())
        static_cast<void>(nameOffensive.LoadFile());
    return !nameOffensive.IsContainsNameOffensive(text);
}

// Reached from OnUpdate when focus is lost, and from the press on the pencil in the tutorial.
void PlayerCard::HandleEndEditName()
{
    const std::string name = Trimmed(FieldName->Text());
    const Ref<DecorationManager> decoration = Decoration();
    if (IsValidName(name)) {
        if (decoration)
            decoration->ChangeName(name);
        // Shows the trimmed text, so that the field matches what was stored.
        FieldName->SetText(name);
    } else {
        FieldName->SetText(previousName);
        // In front of the decoration screen.
        UIWrapper::OpenUI(UIType::PopupMessage);
        // The 18 in this text is written out, so it has to change together with maxLengthName.
        UIWrapper::OpenPopupMessage(PopupInfo{PopupMessage::PopupData{
            "INVALID", "Make sure you use appropriate language in your name.<br>A name is 1-18 characters.", "OK"}});
    }
    // The tutorial goes on whether the name was accepted or refused, so a bad name cannot hold the
    // player at this step.
    if (decoration && decoration->TutStep() == DecorTutorialStep::Step6)
        decoration->SetupTutorial(DecorTutorialStep::Step7);
}

void PlayerCard::SetupLayerTutorialStep6()
{
    // The step shows once, at the pencil; the field beside it is lifted too, so that the name can be typed there.
    UIWrapper::SetupLayerDecorTutorial(*ChangeNameIcon, [this] { HandleEndEditName(); });
    // The field gets no press action of its own here, unlike the pencil, because a press on it
    // should start typing and not end the edit.
    if (const Ref<UIDecorationTutorial> overlay = UIWrapper::GetUI<UIDecorationTutorial>(UIType::UIDecorTutorial))
        UIWrapper::SetupLayerTutorial(FieldName->Object(), *overlay->LiftBase);
}

// Takes down both lifts of step 6. UIDecoration calls it at step 7, before it highlights the store
// tab.
void PlayerCard::RemoveLayerTutorialStep6()
{
    UIWrapper::RemoveLayerDecorTutorial(FieldName->Object());
    UIWrapper::RemoveLayerDecorTutorial(*ChangeNameIcon);
}

void PlayerCard::TriggerAnimation(SceneObject& target, float defaultScale)
{
    // A bump still running is stopped and the scale reset first; otherwise quick changes would
    // start from a half-grown size. From 1 the target grows to 1.1 in 0.2 seconds and is back at 1
    // after 0.3 more.
    Tweens::Kill(target);
    target.SetLocalScale(defaultScale);
    Tweens::NewSequence(target)
        .Append(Tweens::Scale(target, defaultScale + 0.1f, 0.2f))
        .Append(Tweens::Scale(target, defaultScale, 0.3f));
}

void PlayerCard::HandleChangeAvatar(const Sprite& sprite)
{
    ImgAvatar->Picture = sprite;
    TriggerAnimation(*BtnAvatar, defaultAvatarScale);
}

void PlayerCard::HandleChangeBackground(const Sprite&)
{
    // The card wears the background's small picture, not the full one that came with the change.
    if (const Ref<DecorationManager> decoration = Decoration())
        ImgBackground->Picture = decoration->DecorConfigIns.GetImgThumb(decoration->CurrentBG());
    TriggerAnimation(Object(), defaultBgScale);
}

void PlayerCard::HandleChangeTile(const Sprite& sprite)
{
    // The card shows the tile in two places, and both must change together.
    ImgTile->Picture = ImgTile2->Picture = sprite;
    SetupColorTile(-1, true);
    TriggerAnimation(ImgTile->Object(), defaultTileScale);
}

} // namespace quorvel
