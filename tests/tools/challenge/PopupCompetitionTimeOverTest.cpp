/*
 * Shows one popup several times in a row with different lists of texts and checks when its button
 * can be used. The list is shared with the caller, so what the popup removes is gone for the
 * caller too.
 */
#include "tools/challenge/PopupCompetitionTimeOver.h"

#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "ui/framework/UiTest.h"

namespace quorvel {
namespace {

using PopupCompetitionTimeOverTest = UiTest;

TEST_F(PopupCompetitionTimeOverTest, TakesTheThirdTextOutOfTheCallersListWhetherItCountsItOrNot)
{
    Start();
    PopupCompetitionTimeOver& popup = Scene::Root().AddChild("TimeOver").Add<PopupCompetitionTimeOver>();
    popup.Build();
    const struct {
        std::vector<std::string> texts;
        bool counts;
    } cases[] = {
        {{"120", "900", "150"}, true},
        {{"120", "900", "soon"}, false},
        {{"120", "900"}, false},
    };
    for (const auto& [texts, counts] : cases) {
        SCOPED_TRACE(texts.back());
        // Each case gets a fresh copy, because the popup shortens the list it is given.
        const auto given = std::make_shared<std::vector<std::string>>(texts);
        popup.Show({.Datas = PopupCompetitionTimeOver::PopupData{given}});
        EXPECT_EQ(*given, (std::vector<std::string>{"120", "900"}));
        // The score still reads 120 here, before any of the 150 seconds are added.
        EXPECT_EQ(popup.ScoreTxt->Text(), "120 Points");
        EXPECT_EQ(popup.ContinueButton->IsInteractable(), !counts) << "the buttons wait for the count";
        RunFor(4);
        // Four seconds are enough for the count to finish.
        EXPECT_TRUE(popup.ContinueButton->IsInteractable());
    }
}

} // namespace
} // namespace quorvel
