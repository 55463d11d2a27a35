/*
 * Gathers the outside services in one struct of shared pointers, reached through Platform(). Each
 * pointer starts on an object of the service's base class, whose virtual methods give the default
 * behaviour. Binding swaps the pointer for one to a derived object, and later calls through the
 * struct go there.
 */
#pragma once

#include "platform/AddressOpener.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Backend.h"
#include "platform/Clipboard.h"
#include "platform/DeviceInfo.h"
#include "platform/Notifications.h"
#include "platform/Reachability.h"
#include "platform/RealtimeDatabase.h"
#include "platform/RemoteConfig.h"
#include "platform/ShareSheet.h"
#include "platform/Store.h"
#include "platform/WebFiles.h"

#include <memory>

namespace quorvel {

/// The outside services. Each starts as its harmless default, until the app or a test binds another. Never null.
struct PlatformServices {
    std::shared_ptr<Reachability> reachability = std::make_shared<Reachability>();
    std::shared_ptr<AddressOpener> addressOpener = std::make_shared<AddressOpener>();
    // Handlers added to OnReconnected belong to this object, not to the slot, so they do not move
    // to a database bound later.
    std::shared_ptr<RealtimeDatabase> database = std::make_shared<RealtimeDatabase>();
    std::shared_ptr<Backend> backend = std::make_shared<Backend>();
    std::shared_ptr<Clipboard> clipboard = std::make_shared<Clipboard>();
    // Defaults set before another RemoteConfig is bound stay with the old object.
    std::shared_ptr<RemoteConfig> remoteConfig = std::make_shared<RemoteConfig>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<DeviceInfo> device = std::make_shared<DeviceInfo>();
    std::shared_ptr<ShareSheet> shareSheet = std::make_shared<ShareSheet>();
    std::shared_ptr<AdNetwork> ads = std::make_shared<AdNetwork>();
    std::shared_ptr<WebFiles> webFiles = std::make_shared<WebFiles>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<Notifications> notifications = std::make_shared<Notifications>();
};

/// The run's services: `Platform().reachability->IsReachable()`.
PlatformServices& Platform();

} // namespace quorvel
