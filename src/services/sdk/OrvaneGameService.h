#pragma once

#include "engine/core/Event.h"
#include "services/cloud/CloudDownload.h"
#include "services/sdk/IMainAppService.h"

#include <cstdint>
#include <string>

namespace quorvel::Zentrel {

/// Registers the device's player with the game service, which answers with the service-wide user id. A success is
/// not repeated for `TimeToNextRegister` seconds. No user id or advertising id is written to the log.
class OrvaneGameService : public Lifetime {
public:
    enum class ErrorCode {
        BodyEmpty = 1,
        PlatformNotSupport = 2,
        iOSMissingIDFAorIDFV = 3,
        AndroidMissingAID = 4,
        EmailInvalid = 5,
        MissingProjectId = 6,
        ParseJsonException = 50,
        NoInternet = 51,
        RequestTimeOut = 52,
        NetworkError = 53,
        HttpError = 54,
        UnknownError = 99,
        MissingSomeFields = 9999,
    };

    static constexpr auto kOGSLastSuccessTime = "OGSLastSuccessTime";
    static constexpr auto kOGSUserId = "OGSUserId";
    static constexpr float TimeOutSeconds = 30;
    static constexpr float RetryWaitSeconds = 3;

    OrvaneGameService(std::string projectId, std::string rootAPI, std::string usersAPI, std::string username,
                      std::string password, int maxRetryCount, int timeToNextRegister, IMainAppService& appService,
                      Cloud::CloudTransport transport);

    void RegisterUser();
    /// The root and the users path as one address.
    static std::string UsersAddress(const std::string& root, const std::string& users);
    /// "Basic " and the Base64 of "name:password".
    static std::string Authorization(const std::string& username, const std::string& password);

    const std::string CloudProjectId;
    const std::string OGSRootAPI;
    const std::string OGSUsersAPI;
    const std::string OGSUsername;
    const std::string OGSPassword;
    const int MaxRetryCount;
    const int TimeToNextRegister;

    Event<const std::string& /*userId*/> OnRegisterSuccessEvent;
    Event<const std::string& /*userId*/> OnRegisterIgnoreByCache;
    Event<ErrorCode, const std::string& /*message*/> OnRegisterFailedEvent;

private:
    Routine Register();
    Routine TimeOut(std::shared_ptr<bool> done);
    Routine Retry();
    void OnSuccess(const std::string& body);
    void OnFailure();
    void Complete(const std::string& userId);

    IMainAppService& appService;
    Cloud::CloudTransport transport;
    int currentRetryCount = 0;
    RoutineHandle registerRoutine;
    RoutineHandle timeoutRoutine;
    bool registering = false;
};

} // namespace quorvel::Zentrel
