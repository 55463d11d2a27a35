#include "engine/storage/Files.h"
#include "platform/local/DesktopAddressOpener.h"
#include "support/EngineTest.h"

#include <fstream>
#include <thread>

namespace quorvel {
namespace {

using AddressOpenerTest = EngineTest;

TEST_F(AddressOpenerTest, RefusesAllButWebAddresses)
{
    struct : AddressOpener {
        void OpenWebAddress(const std::string& address) override { ADD_FAILURE() << "Opened " << address; }
    } opener;
    for (const char* address : {"", "file:///etc/passwd", "--help", "https://", "http:///x", "https://a.example/\nb"})
        opener.Open(address);
    EXPECT_THAT(Logged(Log::Channel::Warning), testing::SizeIs(6));
}

TEST_F(AddressOpenerTest, HandsTheAddressOverAsOneUntouchedArgument)
{
    const auto browser = folder.Path() / "browser";
    const auto seen = folder.Path() / "browser.seen";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s:%s' $# \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0.seen\"\n";
    permissions(browser, std::filesystem::perms::owner_all);

    DesktopAddressOpener(browser).Open("https://a.example/$(id);'x'&y");
    for (int tries = 0; tries < 2000 && !exists(seen); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(*ReadFile(seen), "1:https://a.example/$(id);'x'&y");
}

} // namespace
} // namespace quorvel
