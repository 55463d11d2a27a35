/*
 * Runs FeatureDownloadManager inside a launched game and checks its verdicts, its fetch counts and
 * the files it leaves on disk. Launch starts a Device on the data folder, puts a counter in front
 * of Platform().webFiles and builds a new manager, so a second Launch finds the cached files but
 * counts from 0. Download starts a run, lets WaitReally turn the game until the manager is done,
 * and returns what the callback heard. Close has to release the manager before the device. The
 * last test puts a delaying proxy before a server process, so that the server can be killed
 * between two pictures.
 */
#include "app/EmbeddedWorld.h"
#include "backend/downloads/FeatureDownloadManager.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/Decode.h"
#include "platform/Platform.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/Device.h"
#include "utils/files/FileUtils.h"

#include <gmock/gmock.h>

#include <array>
#include <thread>

// The pictures of a timed event, downloaded from the world in the process and from a quorvel-server of its own,
// cached in the data folder, read back offline and fetched again when their version changes.

namespace quorvel {
namespace {

using namespace std::chrono_literals;
namespace FileUtils = CustomUtils::FileUtils;

enum class PictureAsset { banner, icon, item, tutorial_1, tutorial_2, tutorial_3 };

// The enumerator's value is the index into Names, so both lists must keep the same order:
// tutorial_1 is 3, and Names[3] is "tutorial_1". A new enumerator needs its name here too, as the
// lookup checks no bounds.
std::string_view AssetName(PictureAsset asset)
{
    static constexpr std::array<std::string_view, 6> Names{"banner",     "icon",       "item",
                                                           "tutorial_1", "tutorial_2", "tutorial_3"};
    return Names[static_cast<std::size_t>(asset)];
}

// A complete run asks for these six pictures, hence the counts of 6, 12 and 18 below. banner
// stands first, and it is the one reported as failed when the whole folder is missing.
const std::vector<PictureAsset> AllPictures{PictureAsset::banner,     PictureAsset::icon,
                                            PictureAsset::item,       PictureAsset::tutorial_1,
                                            PictureAsset::tutorial_2, PictureAsset::tutorial_3};

// The id names the cache folder below Root, the folder is the address that the picture files hang
// from, and the version is what a finished run writes to AssetVersion.txt. The other answers are
// fixed, as the tests vary only these three.
struct Type final : CustomUtils::TimelineConfigV2::IEventType {
    std::string id;
    std::string folder;
    std::string version;

    Type(std::string id, std::string folder, std::string version)
        : id(std::move(id)), folder(std::move(folder)), version(std::move(version))
    {}
    std::string EventTypeId() const override { return id; }
    std::string GetAssetFolder() const override { return folder; }
    std::string GetAssetVersion() const override { return version; }
    int GetDuration() const override { return 72; }
    std::string GetStartTime() const override { return "00:00"; }
};

/// Counts the fetches that reach the network, or the world.
class CountingFiles final : public WebFiles {
public:
    explicit CountingFiles(std::shared_ptr<WebFiles> inner) : inner(std::move(inner)) {}
    // Counts before it forwards, so a request that fails later counts as well. A picture that the
    // manager finds in its cache does not get here and leaves the count alone.
    std::shared_ptr<WebFetch> Get(const std::string& url) override
    {
        // The game fetches its decoration catalogue's pictures as it starts; only the events' pictures count.
        if (url.find("/files/decor_") == std::string::npos)
            ++count;
        return inner->Get(url);
    }
    int count = 0;

private:
    // Shares ownership of the fetcher that the counter replaces, since Launch overwrites the
    // pointer in Platform() that held it.
    std::shared_ptr<WebFiles> inner;
};

class PicturesHost final : public Component {};

// Used by the manager and by CachePath alike: if the two differed, the checks on disk would look
// in a folder that the manager does not write.
constexpr std::string_view Root = "PicturesTest/ImageCache";

class EventPicturesTest : public testing::Test {
protected:
    // Covers a test that leaves early at a failed ASSERT: the device is still closed, and the
    // manager is gone before it.
    ~EventPicturesTest() override { Close(); }

    // May be called again within a test: it closes the running game first, and the data folder
    // carries over to the next one.
    void Launch(bool offline = false, std::optional<std::string> server = std::nullopt)
    {
        Close();
        // The game's own events fetch their pictures too; only this test's are counted.
        device.emplace(AppOptions{.engine = OnDevice(data.Path()),
                                  .offline = offline,
                                  .server = std::move(server),
                                  .withoutFeatures = {"events"}});
        device->Step();
        // The counter goes in after the launch and its first step, around the fetcher in place by
        // then, so anything the game fetched earlier is not counted. It has to be in place before
        // a test starts a run.
        files = std::make_shared<CountingFiles>(Platform().webFiles);
        Platform().webFiles = files;
        SceneObject& object = Scene::Root().AddChild("Pictures");
        object.KeepAcrossScenes();
        host = object.Add<PicturesHost>();
        pictures = std::make_unique<FeatureDownloadManager<PictureAsset>>(host, Root, AllPictures);
    }

    // The manager goes first, while the device that it works in still exists. The check lets Close
    // run before the first Launch and twice in a row, since reset leaves the optional empty.
    void Close()
    {
        pictures.reset();
        if (device)
            device->Close();
        device.reset();
    }

    /// Starts the download of a type and waits, in real time too, for its end; the verdicts of the done callback.
    std::vector<bool> Download(const Type& type, int parallel = 0)
    {
        // Shared with the callback, because a wait that times out lets Download return while the
        // run may still call back.
        auto verdicts = std::make_shared<std::vector<bool>>();
        static_cast<void>(pictures->StartDownload(
            type, true, 0, [verdicts](bool ready) { verdicts->push_back(ready); }, false, parallel));
        WaitReally([&] { return pictures->IsDoneCheckDownloadAsset(type.id); });
        // A result of std::vector{true} therefore means exactly one call, with true; a second call
        // during the wait would show as a second element.
        return *verdicts;
    }

    // A turn advances the game by 0.1 s, then sleeps 5 ms of real time in which a fetch or a
    // server process can get on. The deadline counts real time, so 30 s allow at most 6000 turns.
    // ASSERT_LT returns from this function only: after a timeout the test counts as failed, but
    // the caller's next lines still run.
    void WaitReally(const std::function<bool()>& condition, std::chrono::seconds within = 30s)
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the pictures did not come in time";
            device->Wait(0.1f);
            std::this_thread::sleep_for(5ms);
        }
    }

    // For "tnm_a" and "banner.png" this gives "PicturesTest/ImageCache/tnm_a/banner.png".
    static std::string CachePath(const std::string& id, std::string_view file)
    {
        return std::string(Root) + "/" + id + "/" + std::string(file);
    }

    // Reads the file itself instead of asking the manager; no value means that there was no file
    // to read.
    static std::optional<std::string> CachedVersion(const std::string& id)
    {
        return FileUtils::Read(CachePath(id, "AssetVersion.txt"));
    }

    // Declared first and so destroyed last, after the device that uses it. It also outlives Close,
    // which is what lets a later Launch find the cache.
    TempFolder data;
    std::optional<Device> device;
    std::shared_ptr<CountingFiles> files;
    Ref<Component> host;
    std::unique_ptr<FeatureDownloadManager<PictureAsset>> pictures;
};

const std::string InProcess = std::string(EmbeddedWorld::Address) + "/files/tournament/";

// Three launches share one data folder: online with v1 (6 fetches), offline with v1 (none) and
// then v2 (fails), online with v2 (6 again, as a new version makes the whole set stale).
TEST_F(EventPicturesTest, TheWorldsPicturesComeOnceAndAreReadBackOfflineUntilTheirVersionChanges)
{
    Launch();
    EXPECT_EQ(Download(Type("tnm_a", InProcess, "v1")), std::vector{true});
    EXPECT_EQ(files->count, 6);
    EXPECT_TRUE(pictures->IsAssetReady("tnm_a"));
    const Sprite banner = pictures->GetTexture2D("tnm_a", PictureAsset::banner);
    EXPECT_EQ(banner.Size(), Vec2(1200, 400));
    EXPECT_EQ(pictures->GetSprite("tnm_a", PictureAsset::icon), pictures->GetSprite("tnm_a", PictureAsset::icon));
    EXPECT_EQ(CachedVersion("tnm_a"), "v1");
    for (const PictureAsset asset : AllPictures) {
        const std::optional<std::string> file =
            FileUtils::Read(CachePath("tnm_a", std::string(AssetName(asset)) + ".png"));
        ASSERT_TRUE(file) << AssetName(asset);
        EXPECT_TRUE(DecodePng(*file)) << AssetName(asset);
    }
    // Asked again while ready: no run, the callback hears at once.
    EXPECT_EQ(Download(Type("tnm_a", InProcess, "v1")), std::vector{true});
    EXPECT_EQ(files->count, 6);

    Launch(true);
    EXPECT_EQ(Download(Type("tnm_a", InProcess, "v1")), std::vector{true});
    EXPECT_EQ(files->count, 0) << "a current cache makes no request";
    EXPECT_EQ(pictures->GetTexture2D("tnm_a", PictureAsset::banner).Size(), Vec2(1200, 400));
    // Offline, a new version cannot come: the old pictures are not taken for it.
    EXPECT_EQ(Download(Type("tnm_a", InProcess, "v2")), std::vector{false});
    EXPECT_FALSE(pictures->IsAssetReady("tnm_a"));
    // The failed attempt leaves the version file alone, so the files on disk stay marked as v1.
    EXPECT_EQ(CachedVersion("tnm_a"), "v1");

    Launch();
    EXPECT_EQ(Download(Type("tnm_a", InProcess, "v2")), std::vector{true});
    EXPECT_EQ(files->count, 6);
    EXPECT_EQ(CachedVersion("tnm_a"), "v2");
}

TEST_F(EventPicturesTest, AVersionThatComesDuringARunStartsANewRunThatWritesIt)
{
    Launch();
    auto verdicts = std::make_shared<std::vector<bool>>();
    const auto record = [verdicts](bool ready) { verdicts->push_back(ready); };
    static_cast<void>(pictures->StartDownload(Type("tnm_a", InProcess, "v3"), true, 0, record, false, 1));
    // Guards the premise of the test: no frame passes between the two calls, so the run for v3 is
    // still going when v4 arrives.
    ASSERT_TRUE(pictures->IsCheckingDownloadAsset("tnm_a"));
    static_cast<void>(pictures->StartDownload(Type("tnm_a", InProcess, "v4"), true, 0, record, false, 1));
    WaitReally([&] { return pictures->IsDoneCheckDownloadAsset("tnm_a"); });
    // Both calls hand over the same callback, yet it is heard once for the pair.
    EXPECT_EQ(*verdicts, std::vector{true});
    EXPECT_EQ(files->count, 12) << "the second run fetches the new version's pictures";
    EXPECT_EQ(CachedVersion("tnm_a"), "v4");

    // Once ready, a new version starts a run of its own.
    EXPECT_EQ(Download(Type("tnm_a", InProcess, "v5")), std::vector{true});
    // No Launch has reset the counter in between, so this is 12 + 6.
    EXPECT_EQ(files->count, 18);
    EXPECT_EQ(CachedVersion("tnm_a"), "v5");
}

TEST_F(EventPicturesTest, ATypeWhosePicturesFailIsOffAndAnotherStaysOn)
{
    Launch();
    // The world is there but has no such folder, so the run fails by refusal and not for want of a
    // connection.
    const std::string missing = std::string(EmbeddedWorld::Address) + "/files/no_such_event/";
    EXPECT_EQ(Download(Type("tnm_broken", missing, "v1")), std::vector{false});
    EXPECT_EQ(Download(Type("tnm_a", InProcess, "v1")), std::vector{true});
    EXPECT_FALSE(pictures->IsAssetReady("tnm_broken"));
    EXPECT_TRUE(pictures->IsAssetFailed("tnm_broken"));
    EXPECT_EQ(pictures->GetFailedAsset("tnm_broken"), "banner");
    EXPECT_FALSE(CachedVersion("tnm_broken"));
    EXPECT_TRUE(pictures->IsAssetReady("tnm_a"));

    // Neither a scheme other than the web's nor an id that could leave the cache folder gets anywhere.
    const int before = files->count;
    EXPECT_EQ(Download(Type("tnm_file", "file:///etc/", "v1")), std::vector{false});
    EXPECT_EQ(pictures->GetFailedAsset("tnm_file"), "banner");
    EXPECT_EQ(files->count, before) << "no request for another scheme";
    // StartDownload is called directly, because a rejected id gets no entry in the manager and so
    // has no run that Download could wait for.
    for (const std::string id : {"../escape", "a/b", "..", ""}) {
        static_cast<void>(pictures->StartDownload(Type(id, InProcess, "v1"), true, 0, nullptr, false, 0));
        EXPECT_FALSE(pictures->ContainsEventType(id)) << id;
        EXPECT_TRUE(pictures->ShouldCheckDownloadAsset(id)) << id;
        EXPECT_EQ(pictures->GetFailedAsset(id), "eventTypeId null") << id;
    }
    EXPECT_EQ(files->count, before);
}

TEST_F(EventPicturesTest, AServerThatGoesMidwayLeavesNoHalfPictureAndTheNextRunFinishes)
{
    TempFolder world;
    ServerProcess server(world.Path());
    server.Start();
    // Built after Start, as it needs the server's port. Only the type's pictures go through it;
    // the game's own link uses server.Url().
    const DelayingProxy slow(server.Port(), 300ms);
    Launch(false, server.Url());
    // A folder that the server does not have is refused, picture by picture.
    EXPECT_EQ(Download(Type("tnm_none", server.Url() + "/files/no_such_event/", "v1")), std::vector{false});
    EXPECT_EQ(pictures->GetFailedAsset("tnm_none"), "banner");
    const Type type("tnm_a", slow.Url() + "/files/tournament/", "v1");

    auto verdicts = std::make_shared<std::vector<bool>>();
    static_cast<void>(pictures->StartDownload(
        type, true, 0, [verdicts](bool ready) { verdicts->push_back(ready); }, false, 1));
    // With one picture at a time and 300 ms of delay, the rest are still to come when the banner
    // can be read, so the kill falls inside the run.
    WaitReally([&] { return bool(pictures->GetTexture2D("tnm_a", PictureAsset::banner)); });
    server.Kill();
    WaitReally([&] { return pictures->IsDoneCheckDownloadAsset("tnm_a"); });
    EXPECT_EQ(*verdicts, std::vector{false});
    EXPECT_FALSE(pictures->IsAssetReady("tnm_a"));
    EXPECT_FALSE(CachedVersion("tnm_a")) << "an unfinished set is not current";
    int cached = 0;
    for (const PictureAsset asset : AllPictures) {
        if (const auto file = FileUtils::Read(CachePath("tnm_a", std::string(AssetName(asset)) + ".png"))) {
            ++cached;
            EXPECT_TRUE(DecodePng(*file)) << AssetName(asset) << " is whole";
        }
    }
    // The banner was there before the kill, so at least one file exists; a sixth would mean that
    // the run had finished.
    EXPECT_GE(cached, 1);
    EXPECT_LT(cached, 6);

    // While the game's link to its server is down, it has no network, and fetches nothing until it is back.
    EXPECT_EQ(Download(type), std::vector{false});
    server.Start();
    // Without this wait the next run could start while the link still counts as down, and end with
    // false like the one above.
    WaitReally([] { return Platform().reachability->IsReachable(); });
    EXPECT_EQ(Download(type), std::vector{true});
    EXPECT_TRUE(pictures->IsAssetReady("tnm_a"));
    EXPECT_EQ(CachedVersion("tnm_a"), "v1");
}

} // namespace
} // namespace quorvel
