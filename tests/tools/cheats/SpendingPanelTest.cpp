/*
 * Opens the debug tool's spending panel and checks the line breaks between the sections of its
 * text. The label is read once and searched for pieces, so the figures in it are left open.
 */
#include "engine/text/TextLabel.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "tools/cheats/CheatTool.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The spending diagnostics of the debug tool, over the home screen of the whole game.
class SpendingPanel : public GameTest {
protected:
    SpendingPanel()
    {
        device.Wait(5);
        Settle(player);
        RegisterView<CheatTool>(UIType::CheatTool);
        UIWrapper::OpenUI(UIType::CheatTool);
        player.Tap("BtnSpendingProfile");
    }
};

TEST_F(SpendingPanel, ThePurchasesFollowTheOfferLinesOnTheNextLine)
{
    const std::string text = CheatTool::Instance()->CheatSpendingProfileIns->TxtContentSpending->Text();
    EXPECT_THAT(text, HasSubstr(" + LessOffer ShouldEnd:"));
    EXPECT_THAT(text, HasSubstr("\n- All IAP bought:"));
    // The check above would also match after a blank line, so this one rules the blank line out.
    EXPECT_THAT(text, Not(HasSubstr("\n\n- All IAP bought:")));
    EXPECT_THAT(text, HasSubstr("\n\n- all spendingTypes:\n"));
}

} // namespace
} // namespace quorvel
