#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace quorvel {

class TextLabel;
namespace kit {
class PillButton;
}

/// Wordings for the two stand-ins of the system's consent message, by test cell: the plain one for group 1 and the
/// custom one for groups 2 and 3, all with condition A.
namespace PopupNativeFakeContent {
namespace Group1A {
inline constexpr auto Title = "Allow tracking?";
inline constexpr auto Description = "Your data is used to show you ads that suit you better.";
inline constexpr auto TextOk = "Allow";
inline constexpr auto TextCancel = "Ask not to track";
} // namespace Group1A
namespace Group2A {
inline constexpr auto Description1 = "Ads keep the game free.";
inline constexpr auto Description2 = "Allowing tracking shows you ads that suit you.";
inline constexpr auto Description3 = "You can change this at any time in the settings.";
inline constexpr auto TextOk = "Allow";
inline constexpr auto TextCancel = "Not now";
} // namespace Group2A
namespace Group3A {
inline constexpr auto Description1 = "We would like to show you fewer, better ads.";
inline constexpr auto Description2 = "For that we ask to follow which ads you see.";
inline constexpr auto Description3 = "Nothing else about you is shared.";
inline constexpr auto TextOk = "Allow";
inline constexpr auto TextCancel = "Not now";
} // namespace Group3A
} // namespace PopupNativeFakeContent

/// An in-game dialog in the manner of the system's consent message, with a title and a description. OK stands for
/// the player's consent; either button puts it away.
class PopupNativeFake : public Component {
public:
    void Build();
    /// Fills it and shows it.
    void ShowMessage(const std::string& title, const std::string& description, const std::string& textOk,
                     const std::string& textCancel);

    Ref<TextLabel> TxtTitle;
    Ref<TextLabel> TxtDescription;
    Ref<TextLabel> TxtBtnOk;
    Ref<TextLabel> TxtBtnCancel;
    Ref<kit::PillButton> BtnOk;
    Ref<kit::PillButton> BtnCancel;
};

/// The same with three descriptions and no title.
class PopupNativeFakeCustom : public Component {
public:
    void Build();
    void ShowMessage(const std::string& description1, const std::string& description2, const std::string& description3,
                     const std::string& textOk, const std::string& textCancel);

    Ref<TextLabel> TxtDescription1;
    Ref<TextLabel> TxtDescription2;
    Ref<TextLabel> TxtDescription3;
    Ref<TextLabel> TxtBtnOk;
    Ref<TextLabel> TxtBtnCancel;
    Ref<kit::PillButton> BtnOk;
    Ref<kit::PillButton> BtnCancel;
};

} // namespace quorvel
