#pragma once

#include "engine/scene/Component.h"
#include "game/hubs/ServiceEvents.h"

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
/// is the one service that it starts; the shop, on a floor above, makes it on the manager's object and hands it over.
class ServiceMgr : public Component {
public:
    explicit ServiceMgr(IService& catalogue) : catalogue(&catalogue) {}

    SettingDef Def;

    /// The started services, in start order.
    const std::vector<IService*>& Services() const { return services; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    IService* catalogue;
    std::vector<IService*> services;
};

} // namespace quorvel::Services
