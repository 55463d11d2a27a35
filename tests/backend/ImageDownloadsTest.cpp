/*
 * Drives UriUtils, DownloadInfo, DownloadManager and FeatureDownloadManager without a network. The
 * fixture installs a TableFiles as Platform().webFiles; a test edits its table or flags, starts a
 * run, and steps the engine with RunUntil or RunFor until the run is over. It then compares the
 * verdicts, the log of requests and the files in the cache. Since an answer is complete when Get
 * returns, the delays that the tests measure come from the download code and not from the web.
 */
#include "backend/downloads/FeatureDownloadManager.h"
#include "engine/core/Time.h"
#include "engine/sdl/Decode.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"
#include "utils/files/FileUtils.h"

#include <malloc.h>

#include <map>

// The rules of the picture caches and their runs, against a web whose answers the test decides.

namespace quorvel {
namespace {

namespace FileUtils = CustomUtils::FileUtils;

// The width tells pictures apart in later size checks: Png(4) reads back as 4 by 2, Png(6) as 6 by
// 2. EncodePng's result is dereferenced at once, so the width must be one that it can encode.
std::string Png(int width)
{
    return *EncodePng(Bitmap{width, 2, std::vector<std::uint32_t>(std::size_t(width) * 2, 0xFF3D9BE9)});
}

/// Answers from a table: a body for a known address, a 404 for an unknown one, nothing at all while silent.
class TableFiles final : public WebFiles {
public:
    // The request is logged before the flags are looked at, so unanswered and failed requests
    // count too. silent is tested before offline and wins if both are set.
    std::shared_ptr<WebFetch> Get(const std::string& url) override
    {
        requests.push_back(url);
        auto fetch = std::make_shared<WebFetch>();
        // This fetch is never finished, which leaves the run's own time-out as its only way to
        // end.
        if (silent)
            return fetch;
        if (offline)
            fetch->Finish(WebResult::ConnectionError, 0, {});
        else if (const auto found = files.find(url); found != files.end())
            fetch->Finish(WebResult::Success, 200, found->second);
        else
            fetch->Finish(WebResult::ProtocolError, 404, {});
        return fetch;
    }

    // Keyed by the full address. A body is sent with status 200 whatever it holds, so a test can
    // also serve something that is no picture.
    std::map<std::string, std::string> files;
    // In the order of asking. Tests clear it before a second run to see only what that run
    // requests.
    std::vector<std::string> requests;
    bool offline = false;
    bool silent = false;
};

class PicturesHost final : public Component {};

class ImageDownloadsTest : public EngineTest {
protected:
    // Member initialisers run before this body, so web is already made when it is installed and
    // filled.
    ImageDownloadsTest()
    {
        Platform().webFiles = web;
        for (const char* name : {"banner", "icon", "item"})
            web->files[std::string(Folder) + name + ".png"] = Png(4);
    }
    // Puts a plain WebFiles back, so that the next test in the process does not talk to this one's
    // table.
    ~ImageDownloadsTest() override { Platform().webFiles = std::make_shared<WebFiles>(); }

    // Ends with a slash, so that folder + name + ".png" is the exact key in the table.
    static constexpr std::string_view Folder = "http://pictures.invalid/files/tnm/";
    std::shared_ptr<TableFiles> web = std::make_shared<TableFiles>();
    Ref<Component> host = Scene::Root().AddChild("Host").Add<PicturesHost>();
    const std::vector<std::string> names{"banner", "icon", "item"};
};

TEST(UriUtilsTest, FolderAndFileNames)
{
    using namespace UriUtils;
    EXPECT_EQ(MakeSureFolderLink("a/b"), "a/b/");
    EXPECT_EQ(MakeSureFolderLink("a/b/"), "a/b/");
    // An empty folder stays empty: adding the slash would turn it into "/".
    EXPECT_EQ(MakeSureFolderLink(""), "");
    EXPECT_EQ(CheckExtension("icon", ".png"), "icon.png");
    EXPECT_EQ(CheckExtension("icon.png", ".png"), "icon.png");
    EXPECT_EQ(GetNameFromUri("http://a/b/c.png"), "c.png");
    // A trailing slash is passed over, so the name is the last part that is not empty.
    EXPECT_EQ(GetNameFromUri("http://a/b/"), "b");
    EXPECT_EQ(GetNameFromUri("plain"), "plain");
    EXPECT_EQ(RemoveSpecificExtension("c.tar.png", ".png"), "c.tar");
    EXPECT_EQ(RemoveSpecificExtension("c.jpg", ".png"), "c.jpg");
    EXPECT_EQ(RemoveAnyExtension("c.png"), "c");
    // Without a dot nothing is left, not even the name, unlike RemoveSpecificExtension, which
    // returns a name that does not match unchanged.
    EXPECT_EQ(RemoveAnyExtension("noextension"), "");
    EXPECT_EQ(BackwardFolder("a/b/c"), "a/b/");
    // With no slash there is no parent folder to go back to, and the call throws instead of
    // returning an empty string.
    EXPECT_THROW(BackwardFolder("a"), std::invalid_argument);
    // Refused are the empty name, "..", both kinds of slash and a control character. A dot within
    // a name is fine, as the last check shows.
    for (const std::string_view bad : {"", "..", "a/..", "a/b", "a\\b", "x\x01"})
        EXPECT_FALSE(IsSafeName(bad)) << bad;
    EXPECT_TRUE(IsSafeName("tnm_a.2"));
}

TEST_F(ImageDownloadsTest, TheCacheCountsOnlyForTheVersionThatWroteIt)
{
    // version is what the set is asked for, and file is the content of AssetVersion.txt, where
    // nullopt means that the file is not written.
    struct Case {
        std::string version;
        std::optional<std::string> file;
        bool usable;
    };
    // The cache is usable when both sides are absent or both are equal. A file that exists but is
    // empty does not match "V", and an asked version of "" does not match a file that says "V".
    const Case cases[] = {
        {"", std::nullopt, true}, {"", "V", false},  {"V", std::nullopt, false},
        {"V", "V", true},         {"V", "W", false}, {"V", "", false},
    };
    int count = 0;
    for (const Case& row : cases) {
        // A folder for each row, Cache1 to Cache6, keeps a version file of one row from deciding
        // the next.
        const std::string cache = "Cache" + std::to_string(++count) + "/";
        ASSERT_TRUE(FileUtils::Write(cache + "banner.png", Png(4)));
        if (row.file)
            ASSERT_TRUE(FileUtils::Write(cache + "AssetVersion.txt", *row.file));
        DownloadInfo set(host, cache, {"banner"});
        set.InitUri(Folder, row.version);
        set.CheckDownloadedCache(true);
        EXPECT_EQ(set.IsAssetReadyCheck(), row.usable)
            << "version " << row.version << ", file " << row.file.value_or("-");
        // Without the comparison, whatever version wrote it.
        set.CheckDownloadedCache(false);
        EXPECT_TRUE(set.IsAssetReadyCheck());
    }
}

TEST_F(ImageDownloadsTest, OptionalPicturesAreFetchedButNotNeeded)
{
    // icon is listed twice and named optional three times, and "none" is not in the list at all:
    // the needed pictures are still just banner and item, in list order.
    DownloadInfo set(host, "Cache", {"banner", "icon", "icon", "item"}, AssetNames{"icon", "icon", "icon", "none"});
    EXPECT_EQ(set.ForcedAssets, (AssetNames{"banner", "item"}));
    DownloadInfo none(host, "Cache", {"icon"}, AssetNames{"icon"});
    EXPECT_TRUE(none.IsAssetReadyCheck()) << "nothing needed is ready before any download";
}

TEST_F(ImageDownloadsTest, AListStartsItsRequestsApartAndWithinItsSlots)
{
    DownloadInfo set(host, "Cache", names);
    set.InitUri(Folder, "V");
    std::vector<double> started;
    // One free slot, held by a shared pointer that the run gets as well, so the test can see
    // afterwards that it was given back.
    auto slots = std::make_shared<int>(1);
    Routine wait = set.StartMultiDownloadIENumerators(0, false, nullptr, slots, nullptr);
    const double start = Time::RealElapsed();
    ASSERT_TRUE(RunUntil([&] {
        // Stamps the requests that have come since the last look. Two requests in one frame would
        // get the same time, a gap of 0, and fail the checks below.
        while (started.size() < web->requests.size())
            started.push_back(Time::RealElapsed() - start);
        return set.IsAssetReadyCheck();
    }));
    ASSERT_EQ(started.size(), 3U);
    EXPECT_GE(started[0], 0.029);
    EXPECT_GE(started[1] - started[0], 0.029);
    EXPECT_GE(started[2] - started[1], 0.029);
    EXPECT_EQ(*slots, 1) << "every slot is free again";
    EXPECT_EQ(set.GetTexture2D("icon").Size(), Vec2(4, 2));
}

TEST_F(ImageDownloadsTest, APictureIsHeldAsItsFileAndDrawnFromIt)
{
    // A large picture of one colour: its file is small, its pixels 4 MiB.
    web->files[std::string(Folder) + "banner.png"] =
        *EncodePng(Bitmap{1024, 1024, std::vector<std::uint32_t>(std::size_t(1024) * 1024, 0xFF3D9BE9)});
    // uordblks leaves out the large blocks that the allocator maps on their own, which is where a
    // big bitmap would land, so hblkhd is added.
    const auto heap = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    // Taken once the encoded banner is in the table, so the file's own bytes there are not charged
    // to the sets. The bound at the end is 1 MiB above this, less than one decoded copy needs.
    const std::size_t before = heap();
    DownloadInfo set(host, "Cache", {"banner"});
    set.InitUri(Folder, "V");
    Routine wait = set.StartMultiDownloadIENumerators(0, false, nullptr, nullptr, nullptr);
    ASSERT_TRUE(RunUntil([&] { return set.IsAssetReadyCheck(); }));
    Step(3);
    const Sprite banner = set.GetTexture2D("banner");
    ASSERT_EQ(banner.Size(), Vec2(1024, 1024));
    // Pixel 27 of an 8 by 8 drawing is row 3, column 3 (3 * 8 + 3), inside the picture and away
    // from its edges.
    const Bitmap drawn = banner.Source()->Rasterise(8, 8);
    EXPECT_EQ(drawn.Pixels.at(27), 0xFF3D9BE9u);

    // Read back from its cache file, the same.
    DownloadInfo cached(host, "Cache", {"banner"});
    // No InitUri here: the set knows no address and no version, so the picture can only come from
    // the file that the first set wrote.
    cached.CheckDownloadedCache(false);
    ASSERT_TRUE(cached.IsAssetReadyCheck());
    EXPECT_EQ(cached.GetTexture2D("banner").Source()->Rasterise(8, 8).Pixels.at(27), 0xFF3D9BE9u);
    // The allocator reads as empty under the address sanitizer.
    if (before > 0)
        EXPECT_LT(heap(), before + 1024 * 1024) << "the two sets hold no pixels of their own";
}

TEST_F(ImageDownloadsTest, ARefusedPictureIsNotAskedForAgainWhileTheCacheHolds)
{
    // Two kinds of refusal: item gets a 404, icon a 200 whose body does not decode.
    web->files.erase(std::string(Folder) + "item.png");
    web->files[std::string(Folder) + "icon.png"] = "no picture at all";
    DownloadManager<std::string> manager(host, "Cache", names, std::nullopt, nullptr);
    std::vector<bool> verdicts;
    static_cast<void>(manager.StartDownload(
        Folder, "", 0, [&](bool ready) { verdicts.push_back(ready); }, false, true, 0));
    ASSERT_TRUE(RunUntil([&] { return manager.IsDoneCheckingAsset(); }));
    EXPECT_EQ(verdicts, std::vector{false});
    // Both icon and item failed; the one that comes first in names is reported.
    EXPECT_EQ(manager.GetFailedAsset(), "icon");
    EXPECT_FALSE(manager.GetTexture2D(std::string("icon"))) << "a body that is no picture gives none";
    EXPECT_FALSE(FileUtils::Exists("Cache/AssetVersion.txt"));

    // No version and no version file: the cache holds, and only what was not refused is asked for again.
    web->requests.clear();
    static_cast<void>(manager.StartDownload(Folder, "", 0, nullptr, false, true, 0));
    ASSERT_TRUE(RunUntil([&] { return manager.IsDoneCheckingAsset(); }));
    // banner is cached and the other two were refused, so nothing is left to ask for. The message
    // is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(web->requests.empty()) << web->requests.front();
}

TEST_F(ImageDownloadsTest, AFailedRunTriesOnceMoreInTheBackgroundAfterFiveSeconds)
{
    web->offline = true;
    std::vector<bool> loading;
    DownloadManager<std::string> manager(host, "Cache", names, std::nullopt,
                                         [&](bool shown) { loading.push_back(shown); });
    std::vector<bool> verdicts;
    // The fifth argument is true here and false in the other DownloadManager runs; this is the run
    // that gets a second try.
    static_cast<void>(manager.StartDownload(
        Folder, "V", 0, [&](bool ready) { verdicts.push_back(ready); }, true, true, 0));
    ASSERT_TRUE(RunUntil([&] { return !verdicts.empty(); }));
    EXPECT_EQ(verdicts, std::vector{false});
    EXPECT_EQ(loading, (std::vector{true, false}));
    EXPECT_TRUE(manager.IsCheckingAsset()) << "the retry run follows at once";
    // Taken after the first verdict, so it holds the failed run's requests and a later rise can
    // only come from the retry.
    const std::size_t asked = web->requests.size();
    RunFor(4.5f);
    EXPECT_EQ(web->requests.size(), asked) << "the retry waits 5 s";
    web->offline = false;
    ASSERT_TRUE(RunUntil([&] { return manager.IsDoneCheckingAsset(); }));
    // The retry reports through the same callback, so a caller must be ready to hear false first
    // and true later.
    EXPECT_EQ(verdicts, (std::vector{false, true}));
    EXPECT_EQ(loading, (std::vector{true, false})) << "the retry shows no loading screen";
    EXPECT_EQ(FileUtils::Read("Cache/AssetVersion.txt"), "V");

    // Everything cached and current: no request and no loading screen.
    DownloadManager<std::string> again(host, "Cache", names, std::nullopt,
                                       [&](bool shown) { loading.push_back(shown); });
    web->requests.clear();
    static_cast<void>(again.StartDownload(Folder, "V", 0, nullptr, false, true, 0));
    ASSERT_TRUE(RunUntil([&] { return again.IsDoneCheckingAsset(); }));
    EXPECT_TRUE(again.IsAssetReady());
    EXPECT_TRUE(web->requests.empty());
    EXPECT_EQ(loading.size(), 2U);
}

TEST_F(ImageDownloadsTest, ARunThatIsNotAnsweredEndsAtItsTimeOut)
{
    web->silent = true;
    DownloadManager<std::string> manager(host, "Cache", names, std::nullopt, nullptr);
    std::vector<bool> verdicts;
    // The third argument is the time-out in seconds: nothing is heard after 9.5 s, and the verdict
    // is there by 10.5 s.
    static_cast<void>(manager.StartDownload(
        Folder, "V", 10, [&](bool ready) { verdicts.push_back(ready); }, false, true, 0));
    RunFor(9.5f);
    EXPECT_TRUE(verdicts.empty());
    RunFor(1);
    EXPECT_EQ(verdicts, std::vector{false});
}

TEST_F(ImageDownloadsTest, AnExtraSetLivesInItsOwnFolderAndCountsForReadiness)
{
    web->files["http://pictures.invalid/extra/wheel.png"] = Png(6);
    FeatureDownloadManager<std::string> feature(host, "Root", names);
    // The folder is given without its closing slash, and "../out" is a name that would leave the
    // set's folder. It is passed over without keeping the event from becoming ready.
    feature.AddExtraDownload("tnm_a", "wheels", "http://pictures.invalid/extra", {"wheel", "../out"});
    static_cast<void>(feature.StartDownload("tnm_a", std::string(Folder), "V", true, 0, nullptr, false, 0));
    ASSERT_TRUE(RunUntil([&] { return feature.IsDoneCheckDownloadAsset("tnm_a"); }));
    EXPECT_TRUE(feature.IsAssetReady("tnm_a"));
    EXPECT_EQ(feature.GetTexture2D("tnm_a", "wheels", "wheel").Size(), Vec2(6, 2));
    EXPECT_TRUE(FileUtils::Exists("Root/tnm_a/wheels/wheel.png"));
    EXPECT_TRUE(FileUtils::Exists("Root/tnm_a/icon.png"));
    // From Root/tnm_a/wheels/, the name "../out" would have landed here.
    EXPECT_FALSE(FileUtils::Exists("Root/tnm_a/out.png"));

    // A new id, read from the cache alone, whatever version wrote it.
    FeatureDownloadManager<std::string> later(host, "Root/", names);
    EXPECT_FALSE(later.IsDoneCheckDownloadAsset("tnm_a"));
    // The extra set was never added to this manager, so readiness rests on the three pictures in
    // names alone. "Root/" and "Root" lead to the same folder.
    EXPECT_TRUE(later.CheckDownloadedCache("tnm_a"));
    EXPECT_TRUE(later.IsAssetReady("tnm_a"));
}

} // namespace
} // namespace quorvel
