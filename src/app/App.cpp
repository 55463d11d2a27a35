#include "app/App.h"

#include "app/Features.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"
#include "game/Install.h"
#include "monetization/ads/HouseAdViews.h"
#include "platform/Platform.h"
#include "platform/local/HouseAds.h"
#include "platform/local/HttpFiles.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalDeviceInfo.h"
#include "platform/local/LocalReachability.h"
#include "platform/local/LocalRealtimeDatabase.h"
#include "platform/local/LocalRemoteConfig.h"
#include "platform/local/SandboxStore.h"
#include "platform/local/ServerBackend.h"
#include "platform/local/ServerRealtimeDatabase.h"
#include "platform/local/SocketTransport.h"
#include "services/sdk/AppConfigs.h"
#include "ui/Install.h"
#include "ui/screens/startup/UILoadingEntrance.h"

namespace quorvel {
namespace {

constexpr auto EntranceScene = "Entrance";
/// How long a quit waits for the server to answer what the last frames sent, in real time.
constexpr std::chrono::milliseconds QuitSendingBound{2000};

void BindPlatform(const AppOptions& options)
{
    Platform() = {.reachability = std::make_shared<LocalReachability>(!options.offline),
                  .addressOpener = options.addressOpener,
                  .database = std::make_shared<LocalRealtimeDatabase>(),
                  .clipboard = options.clipboard,
                  .shareSheet = options.shareSheet,
                  .notifications = options.notifications()};
    Platform().webFiles =
        std::make_shared<HttpFiles>(Platform().reachability, HttpFiles::Options{.trustedCertificates = options.caFile});
}

/// The services that stand on the backend: remote values, analytics and what the device tells of itself; and the ads.
void BindServices(const AppOptions& options)
{
    Platform().remoteConfig = std::make_shared<LocalRemoteConfig>();
    Platform().analytics = std::make_shared<LocalAnalytics>();
    std::optional<DeviceInfo::DisplayMetrics> display;
    // The window stands in for a phone's screen; a point is 1/160 inch, as on a phone.
    if (const std::optional<Vec2> dpi = options.displayDpi; dpi && dpi->x > 0 && dpi->y > 0)
        display = DeviceInfo::DisplayMetrics{.density = (dpi->x + dpi->y) / 2 / 160,
                                             .widthPixels = RoundToInt(options.engine.screenSize.x),
                                             .heightPixels = RoundToInt(options.engine.screenSize.y),
                                             .xdpi = dpi->x,
                                             .ydpi = dpi->y};
    Platform().device = std::make_shared<LocalDeviceInfo>(std::map<std::string, std::string>{}, display);
    Platform().store = std::make_shared<SandboxStore>();
    if (options.houseAds) {
        auto ads = std::make_shared<HouseAds>(Platform().reachability);
        ads->BindScreen(std::make_shared<HouseAdPresenter>());
        Platform().ads = std::move(ads);
    }
}

/// Objects are created in tree order, and no hook runs before all are built and all ports are bound.
void BuildGameplayScene(SceneObject& root, const std::set<std::string>& withoutFeatures)
{
    InstallGame(root);
    InstallUi(root);
    InstallFeatures(root, withoutFeatures);
    AddMainCanvas(root);
}

} // namespace

App::App(const AppOptions& options) : engine(options.engine)
{
    Resources::RequireAll();
    // A key missing from the SDK configuration is a broken build: say which, and start nothing.
    Zentrel::LoadShippedAppConfigs();
    BindPlatform(options);
    BindBackend(options);
    BindServices(options);
    Scene::Define(EntranceScene, InstallStartUpScreen);
    Scene::Define(UILoadingEntrance::GameplayScene,
                  [without = options.withoutFeatures](SceneObject& root) { BuildGameplayScene(root, without); });
    Scene::Load(EntranceScene);
}

App::~App()
{
    // After an orderly quit, whose last checkpoint holds the analytics spool, what the last frames sent (a player's
    // going offline in their team, a tournament's points, the cloud's copy of the save, the spool itself) is given a
    // moment to reach a server that answers; offline, it waits on the disk for the next run. A game that was killed
    // sends nothing more.
    if (engine.HasQuit()) {
        Platform().analytics->Flush();
        if (!Platform().backend->FinishSending(QuitSendingBound))
            Log::Warning("The server did not answer the last requests before the game closed");
    }
    Platform().analytics = std::make_shared<Analytics>();
    Platform().remoteConfig = std::make_shared<RemoteConfig>();
    Platform().store = std::make_shared<Store>();
    Platform().database = std::make_shared<RealtimeDatabase>();
    Platform().backend = std::make_shared<Backend>();
    Platform().ads = std::make_shared<AdNetwork>();
    Platform().webFiles = std::make_shared<WebFiles>();
    world.reset();
}

void App::BindBackend(const AppOptions& options)
{
    ServerBackend::Options backend{.reachability = Platform().reachability};
    std::unique_ptr<wire::Transport> transport;
    if (options.server) {
        Result<SocketAddress> address = SocketAddress::Parse(*options.server);
        if (!address)
            throw std::runtime_error(address.Message());
        transport = std::make_unique<SocketTransport>(*std::move(address),
                                                      SocketTransport::Options{.trustedCertificates = options.caFile});
    } else {
        // Started by the first request that finds a network, so that nothing of it stands before the first frame,
        // and a game with no network never starts it.
        world = EmbeddedWorld::StartWhenWoken(options.engine.dataDir, options.worldFile);
        transport = world->Connect();
        Platform().webFiles = world->Files(Platform().webFiles, Platform().reachability);
        backend.beforeSend = [world = world.get()] {
            world->SetNow((Time::UtcNow() - DateTime::UnixEpoch()).Ticks / (TimeSpan::TicksPerSecond / 1000),
                          Time::RealElapsed());
            world->Wake();
        };
    }
    auto server = std::make_shared<ServerBackend>(std::move(transport), std::move(backend));
    // A server that is down, or gone in the middle of a run, is no network to the game: it logs in when it is back. So
    // is one that just refused the login as one of too many from its address, for a moment: the game says it has no
    // connection, and tries again. A server whose certificate is refused is reached, so that the sign-in can say why
    // it fails.
    if (const auto reachability = std::dynamic_pointer_cast<LocalReachability>(Platform().reachability);
        reachability && options.server)
        reachability->FollowLink([link = std::weak_ptr(server)] {
            const std::shared_ptr<ServerBackend> backend = link.lock();
            return !backend || backend->Reaches();
        });
    Platform().database = std::make_shared<ServerRealtimeDatabase>(server);
    Platform().backend = std::move(server);
}

} // namespace quorvel
