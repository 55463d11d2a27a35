#include "services/support/AppSupport.h"

#include "engine/storage/Resources.h"
#include "platform/Platform.h"
#include "services/support/NativeHelper.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"

namespace quorvel {
namespace {

/// The addresses that the game asked the browser to open.
class RecordingOpener final : public AddressOpener {
public:
    std::vector<std::string> opened;

private:
    void OpenWebAddress(const std::string& address) override { opened.push_back(address); }
};

/// The file address of a page installed with the game, which opens offline too.
std::string InstalledPage(const std::string& name)
{
    const auto file = Resources::Find("services/pages/" + name);
    EXPECT_TRUE(file && file->is_absolute());
    return file ? AddressOpener::FileAddress(*file) : std::string();
}

class AppSupportTest : public GameTest {
protected:
    AppSupportTest()
    {
        Platform().addressOpener = opener;
        device.Wait(5);
    }

    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

TEST_F(AppSupportTest, TheRequiredBuildOpensThePopupThatLeadsToTheDownloadPage)
{
    BackendVersionManager& versions = *BackendVersionManager::Instance();
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate(std::nullopt));
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate(R"({"AndroidVersion":"2.18.0-690","ForceUpdate":false})"));
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate(R"({"AndroidVersion":"2.17.3-683","ForceUpdate":true})"));
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate(R"({"AndroidVersion":"2.18.0-beta","ForceUpdate":true})"));
    EXPECT_FALSE(versions.LoadConfigCloud_IsShowPopupUpdate("not json"));
    EXPECT_TRUE(versions.LoadConfigCloud_IsShowPopupUpdate(R"({"AndroidVersion":"2.18.0-690","ForceUpdate":true})"));
    player.Expect("UPDATE REQUIRED");
    player.Tap("UPDATE");
    device.Wait(1);
    player.Expect("UPDATE REQUIRED");
    EXPECT_THAT(opener->opened, testing::ElementsAre(InstalledPage("download.html")));
}

TEST_F(AppSupportTest, TheHelpDeskOpensTheQuestionsPage)
{
    Port<HelpDeskPort>().Show();
    EXPECT_THAT(opener->opened, testing::ElementsAre(InstalledPage("faq.html")));
}

} // namespace
} // namespace quorvel
