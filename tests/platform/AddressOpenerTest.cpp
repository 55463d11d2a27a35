/*
 * Checks which addresses and files an AddressOpener lets through, and how the desktop one hands an
 * address to the browser program. The first two tests override OpenWebAddress, so what passes the
 * checks in Open and OpenFile lands in the test rather than in a browser, and refusals are counted
 * as logged warnings. The last test runs a shell script in the browser's place.
 */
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

TEST_F(AddressOpenerTest, OpensOnlyInstalledFilesAsFileAddresses)
{
    struct : AddressOpener {
        std::vector<std::string> opened;
        void OpenWebAddress(const std::string& address) override { opened.push_back(address); }
    } opener;
    const auto page = folder.Path() / "a page #1%.html";
    std::ofstream(page) << "<p>";
    opener.OpenFile(page);
    opener.OpenFile(folder.Path());
    opener.OpenFile(folder.Path() / "missing.html");
    opener.OpenFile("relative.html");
    ASSERT_THAT(opener.opened, testing::SizeIs(1));
    EXPECT_THAT(opener.opened[0], testing::StartsWith("file:///"));
    // Space, # and % become %20, %23 and %25; a bare # would start a fragment and cut the path
    // short.
    EXPECT_THAT(opener.opened[0], testing::EndsWith("/a%20page%20%231%25.html"));
    EXPECT_THAT(Logged(Log::Channel::Warning), testing::SizeIs(3));
}

TEST_F(AddressOpenerTest, HandsTheAddressOverAsOneUntouchedArgument)
{
    const auto browser = folder.Path() / "browser";
    const auto seen = folder.Path() / "browser.seen";
    // The script writes its argument count and first argument to a .part file and then renames it,
    // so the file awaited below is never seen half written.
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s:%s' $# \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0.seen\"\n";
    permissions(browser, std::filesystem::perms::owner_all);

    DesktopAddressOpener(browser).Open("https://a.example/$(id);'x'&y");
    for (int tries = 0; tries < 2000 && !exists(seen); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(*ReadFile(seen), "1:https://a.example/$(id);'x'&y");
}

} // namespace
} // namespace quorvel
