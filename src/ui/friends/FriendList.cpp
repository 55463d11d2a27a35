/*
 * Shows friends in a list of reused cells and keeps each cell in step with its record.
 * UpdateContent binds a cell to a FriendData and to the AFriend behind it, subscribes to both and
 * draws everything once. From then on a change arrives with a tag, and the cell redraws just the
 * parts that the tag names. FriendController holds rows that are set while it is hidden until a
 * start or an update finds it active.
 */
#include "ui/friends/FriendList.h"

#include "engine/graphics/Image.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "game/ports/SoundPort.h"

namespace quorvel {

std::string ShortFriendName(const std::string& name)
{
    // Characters, not bytes: a UTF-8 sequence is one.
    std::vector<std::size_t> starts;
    for (std::size_t index = 0; index < name.size(); ++index) {
        // UTF-8 continuation bytes have the form 10xxxxxx. Of the two bytes of "é", C3 A9, only C3
        // is noted as a start.
        if ((static_cast<unsigned char>(name[index]) & 0xC0) != 0x80)
            starts.push_back(index);
    }
    if (starts.size() <= 15)
        return name;
    // starts[12] is the byte where the thirteenth character begins, so no character is split. A
    // name of 16 characters comes out as 12 and three dots; one of 15 is left whole.
    return name.substr(0, starts[12]) + "...";
}

void FriendData::SetRank(int value)
{
    rank = value;
    NoticeChange(Rank);
}

void FriendData::SetIsMe(bool value)
{
    isMe = value;
    NoticeChange(IsMeTag);
}

void FriendData::SetHasSentGift(bool value)
{
    if (hasSent == value)
        return;
    hasSent = value;
    NoticeChange(HasSentTag);
}

void FriendData::SetTick(bool isActive)
{
    if (isSelected == isActive)
        return;
    isSelected = isActive;
    NoticeChange(IsSelectedTag);
}

FriendCell& FriendCell::Build(SceneObject& object, TextureLibrary ranks)
{
    auto& cell = object.Add<FriendCell>();
    cell.NormalBackground = object.AddChild("NormalBackground");
    cell.NormalBackground->Add<Image>();
    cell.IsMeMark = object.AddChild("IsMeMark");
    cell.IsMeMark->Add<Image>();
    cell.Icon = object.AddChild<Image>("Icon");
    cell.IconRank = object.AddChild<Image>("IconRank");
    cell.NumberRank = object.AddChild<TextLabel>("NumberRank");
    cell.NameTxt = object.AddChild<TextLabel>("NameTxt");
    cell.LevelTxt = object.AddChild<TextLabel>("LevelTxt");
    cell.TickRoot = object.AddChild("TickRoot");
    cell.SelectedMark = cell.TickRoot->AddChild("SelectedMark");
    cell.SelectedMark->Add<Image>();
    cell.TexLib = std::move(ranks);
    return cell;
}

// Runs while `data` still points at the old row, because the handler ids belong to that row's
// events. UpdateContent therefore calls it before it takes the new item.
void FriendCell::Unsubscribe()
{
    if (data) {
        data->OnValueChange.Remove(rowHandler);
        if (data->Base)
            data->Base->OnValueChange.Remove(friendHandler);
    }
    rowHandler = HandlerId::None;
    friendHandler = HandlerId::None;
}

void FriendCell::UpdateContent(const std::shared_ptr<FriendData>& item)
{
    Unsubscribe();
    data = item;
    if (!data)
        return;
    rowHandler = data->OnValueChange.Add(*this, &FriendCell::OnExtendChange);
    if (data->Base) {
        friendHandler = data->Base->OnValueChange.Add(*this, &FriendCell::OnBaseValueChange);
        OnBaseValueChange(*data->Base, AFriend::TagChange::All);
    }
    // All is 15, the sum of the four tags, so nothing of the row that the cell showed before is
    // left standing.
    OnExtendChange(*data, FriendData::All);
}

void FriendCell::OnTickPress()
{
    if (!data)
        return;
    SetTick(!data->IsSelected());
    data->NoticeChange(FriendData::IsSelectedTag);
    Sound().PlaySfxButton();
}

void FriendCell::SetTick(bool isActive)
{
    if (data)
        data->SetTick(isActive);
}

void FriendCell::OnBaseValueChange(const AFriend& changed, AFriend::TagChange tag)
{
    using Tag = AFriend::TagChange;
    if (!data || &changed != data->Base.get())
        return;
    if (AFriend::Has(tag, Tag::Level))
        LevelTxt->SetText("Level " + std::to_string(changed.Level()));
    if (AFriend::Has(tag, Tag::Icon))
        Icon->Picture = changed.Icon() ? *changed.Icon() : Sprite{};
    // Cut first and escaped afterwards, so that the limit counts the characters of the name and
    // the cut cannot fall inside an escape.
    if (AFriend::Has(tag, Tag::Name))
        NameTxt->SetText(EscapeMarkup(ShortFriendName(changed.Name())));
}

void FriendCell::OnExtendChange(const FriendData& changed, int tag)
{
    if (&changed != data.get())
        return;
    if (tag & FriendData::IsSelectedTag)
        SelectedMark->SetActive(changed.IsSelected());
    if (tag & FriendData::Rank) {
        const int rank = changed.GetRank();
        // With a texture library, rank 2 shows the sprite "Rank2". Rank 4 shows as a number, and
        // so does 0, the value before a rank is set.
        const bool isTop = rank >= 1 && rank <= 3;
        NumberRank->Object().SetActive(!isTop);
        IconRank->Object().SetActive(isTop);
        if (isTop && TexLib)
            IconRank->Picture = TexLib->GetSprite("Rank" + std::to_string(rank));
        else
            NumberRank->SetText(std::to_string(rank));
    }
    if (tag & FriendData::IsMeTag) {
        IsMeMark->SetActive(changed.IsMe());
        NormalBackground->SetActive(!changed.IsMe());
        TickRoot->SetActive(!changed.IsMe());
    }
    // When All is sent, the block above sets TickRoot too, and this later one decides: a friend
    // who has been sent a gift shows no tick.
    if (tag & FriendData::HasSentTag)
        TickRoot->SetActive(!changed.HasSent() && !changed.IsMe());
}

// Of several lists set while hidden, only the last is kept.
void FriendController::SetData(std::vector<std::shared_ptr<FriendData>> friendData)
{
    if (Object().IsActive())
        SetCellData(std::move(friendData));
    else
        needUpdateData = std::move(friendData);
}

void FriendController::OnStart()
{
    BaseController::OnStart();
    ShowWaiting();
}

void FriendController::OnUpdate()
{
    BaseController::OnUpdate();
    ShowWaiting();
}

void FriendController::ShowWaiting()
{
    // The exchange empties the slot as it takes the rows, so they are handed over once and not
    // again in each frame.
    if (needUpdateData && Object().IsActive())
        SetCellData(*std::exchange(needUpdateData, std::nullopt));
}

} // namespace quorvel
