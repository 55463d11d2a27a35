#include "services/sdk/OrvaneGameService.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Record.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "platform/Platform.h"
#include "services/cloud/ServerTransport.h"
#include "services/support/NativeHelper.h"
#include "wire/Services.h"

#include <fmt/format.h>

#include <optional>

namespace quorvel::Zentrel {
OrvaneGameService::OrvaneGameService(std::string projectId, std::string rootAPI, std::string usersAPI,
                                     std::string username, std::string password, int maxRetryCount,
                                     int timeToNextRegister, IMainAppService& appService,
                                     Cloud::CloudTransport transport)
    : CloudProjectId(std::move(projectId)),
      OGSRootAPI(std::move(rootAPI)),
      OGSUsersAPI(std::move(usersAPI)),
      OGSUsername(std::move(username)),
      OGSPassword(std::move(password)),
      MaxRetryCount(maxRetryCount),
      TimeToNextRegister(timeToNextRegister),
      appService(appService),
      transport(std::move(transport))
{}

std::string OrvaneGameService::UsersAddress(const std::string& root, const std::string& users)
{
    if (users.starts_with("/"))
        return root.ends_with("/") ? root + users.substr(1) : root + users;
    return root.ends_with("/") ? root + users : root + "/" + users;
}

std::string OrvaneGameService::Authorization(const std::string& username, const std::string& password)
{
    return "Basic " + Cloud::Base64(username + ":" + password);
}

void OrvaneGameService::RegisterUser()
{
    if (registering)
        return;
    const float now = static_cast<float>(StatisticHelper::GetUnixTime());
    const float last = Preferences::GetFloat(kOGSLastSuccessTime, 0);
    if (now - last < static_cast<float>(TimeToNextRegister)) {
        OnRegisterIgnoreByCache(Preferences::GetString(kOGSUserId));
        return;
    }
    if (!Platform().reachability->IsReachable()) {
        Log::Info("[OGS] No internet!");
        OnRegisterFailedEvent(ErrorCode::NoInternet, "NoInternet");
        return;
    }
    Log::Info("[OGS] Registering user ...");
    registering = true;
    registerRoutine = appService.StartRoutine(Register());
}

Routine OrvaneGameService::Register()
{
    wire::OGSRequest body{.m_platform = 2, .project_id = CloudProjectId};
    auto advertising = std::make_shared<std::optional<DeviceInfo::AdvertisingId>>();
    Platform().device->RequestAdvertisingId(*this,
                                            [advertising](const DeviceInfo::AdvertisingId& id) { *advertising = id; });
    co_await WaitUntil{[advertising] { return advertising->has_value(); }};
    if ((*advertising)->error.empty())
        body.android_advertising_id = (*advertising)->id;

    auto done = std::make_shared<bool>(false);
    auto download = std::make_shared<std::optional<Cloud::CloudDownload>>();
    timeoutRoutine = appService.StartRoutine(TimeOut(done));
    transport(
        *this,
        {.url = UsersAddress(OGSRootAPI, OGSUsersAPI),
         .body = ToJson(body),
         .headers = {{"Content-Type", "application/json"}, {"AUTHORIZATION", Authorization(OGSUsername, OGSPassword)}}},
        [download](const Cloud::CloudDownload& answer) { *download = answer; });
    co_await WaitUntil{[download] { return download->has_value(); }};
    if (!*done) {
        *done = true;
        timeoutRoutine.Stop();
        if ((*download)->IsSuccess())
            OnSuccess((*download)->body);
        else
            OnFailure();
    }
    registering = false;
}

Routine OrvaneGameService::TimeOut(std::shared_ptr<bool> done)
{
    co_await WaitSeconds{TimeOutSeconds};
    if (*done)
        co_return;
    *done = true;
    Log::Warning("[OGS] Register user has been timeout!");
    OnFailure();
}

void OrvaneGameService::OnSuccess(const std::string& text)
{
    if (text.empty())
        return;
    Result<wire::OGSResponse> response = FromJson<wire::OGSResponse>(text);
    if (!response) {
        Log::Warning(fmt::format("[OGS] JSON exception: {0}", response.Message()));
        Log::Error("[OGS] OGS Parse Json Error: the answer does not read");
        OnRegisterFailedEvent(ErrorCode::ParseJsonException, "ParseJsonException");
        return;
    }
    if (response->success) {
        // The id is the player's: it stays out of the log.
        Log::Info("[OGS] Success with a user id");
        Complete(response->result.orvane_id);
        return;
    }
    Log::Info(fmt::format("[OGS] Failed with error: {0}({1})!", response->err.message, response->err.err_code));
    OnRegisterFailedEvent(ErrorCode::MissingSomeFields,
                          fmt::format("{}_{}", response->err.err_code, response->err.message));
}

void OrvaneGameService::Complete(const std::string& userId)
{
    currentRetryCount = 0;
    Preferences::SetFloat(kOGSLastSuccessTime, static_cast<float>(StatisticHelper::GetUnixTime()));
    Preferences::SetString(kOGSUserId, userId);
    Saves::RequestCheckpoint();
    OnRegisterSuccessEvent(userId);
}

void OrvaneGameService::OnFailure()
{
    if (Platform().reachability->IsReachable())
        appService.StartRoutine(Retry());
}

Routine OrvaneGameService::Retry()
{
    if (currentRetryCount >= MaxRetryCount) {
        Log::Warning("[OGS] No more chances to retry!");
        co_return;
    }
    ++currentRetryCount;
    co_await WaitSeconds{RetryWaitSeconds};
    RegisterUser();
}

} // namespace quorvel::Zentrel
