#pragma once

#include "engine/scene/Component.h"
#include "game/hubs/ServiceEvents.h"

#include <memory>
#include <vector>

namespace quorvel::Services {

/// The settings of the in-house services; only the live-chat switch is read.
struct SettingDef {
    bool UseLiveChat = false;
};

/// One in-house service. Init binds hub fields and gives the service itself when it takes part, else null.
class IService {
public:
    virtual ~IService() = default;
    virtual IService* Init(const SettingDef& def, ServiceEvents& serviceE);
    virtual void Dispose() = 0;

protected:
    SettingDef def;
    ServiceEvents* serviceE = nullptr;
};

/// Answers OpenLiveChat when the settings ask for it; opening it does nothing.
class LiveChatService : public IService, public Lifetime {
public:
    IService* Init(const SettingDef& def, ServiceEvents& serviceE) override;
    void Dispose() override;
    void OpenLiveChat() {}
};

class CompetitionService : public IService {
public:
    void Dispose() override {}
};
class LeaderboardService : public IService {
public:
    void Dispose() override {}
};
class RealtimeDatabaseService : public IService {
public:
    void Dispose() override {}
};

/// Starts the in-house services as it is created and disposes of them, in order, as it goes. The product catalogue
/// is the one service of the list; it comes with the shop, which adds itself through AddService.
class ServiceMgr : public Component {
public:
    SettingDef Def;

    /// Starts `service` and keeps it when it takes part.
    void AddService(std::unique_ptr<IService> service);
    std::size_t ServiceCount() const { return services.size(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<std::unique_ptr<IService>> services;
};

} // namespace quorvel::Services
