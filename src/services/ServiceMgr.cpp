/*
 * Starts the service handed to the manager and keeps it only if its Init gives one back; after a
 * null the manager never disposes of it.
 */
#include "services/ServiceMgr.h"

namespace quorvel::Services {

IService* IService::Init(const SettingDef& settings, ServiceEvents& events)
{
    def = settings;
    serviceE = &events;
    return nullptr;
}

IService* LiveChatService::Init(const SettingDef& settings, ServiceEvents& events)
{
    if (!settings.UseLiveChat)
        return nullptr;
    // Called to store the hub for Dispose; the null it returns is ignored.
    IService::Init(settings, events);
    events.OpenLiveChat.Add(*this, [this] { OpenLiveChat(); });
    return this;
}

void LiveChatService::Dispose()
{
    // Still null when the switch was off: nothing was added then.
    if (serviceE)
        serviceE->OpenLiveChat.Remove(*this);
}

void ServiceMgr::OnCreated()
{
    services.clear();
    if (IService* started = catalogue->Init(Def, ServiceE()))
        services.push_back(started);
}

void ServiceMgr::OnDestroyed()
{
    for (const auto& service : services)
        service->Dispose();
}

} // namespace quorvel::Services
