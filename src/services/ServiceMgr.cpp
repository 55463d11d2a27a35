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
    IService::Init(settings, events);
    events.OpenLiveChat.Add(*this, [this] { OpenLiveChat(); });
    return this;
}

void LiveChatService::Dispose()
{
    if (serviceE)
        serviceE->OpenLiveChat.Remove(*this);
}

void ServiceMgr::AddService(std::unique_ptr<IService> service)
{
    if (service && service->Init(Def, ServiceE()))
        services.push_back(std::move(service));
}

void ServiceMgr::OnCreated()
{
    services.clear();
}

void ServiceMgr::OnDestroyed()
{
    for (const auto& service : services)
        service->Dispose();
}

} // namespace quorvel::Services
