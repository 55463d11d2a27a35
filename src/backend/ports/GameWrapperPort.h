#pragma once

#include "game/hubs/GameTypes.h"
#include "game/ports/Port.h"
#include "ui/screens/loading/UILoading.h"

namespace quorvel {

/// Where the backend hands its results to the cloud save and the start-up configuration. Off, the result of the
/// login is only remembered, and a flow that was handed on ends at once.
struct GameWrapperPort {
    virtual ~GameWrapperPort() = default;

    /// The result of the device login, once the core has released it.
    virtual void LoginDeviceDone(bool isSuccess) { loginDeviceSuccess = isSuccess; }
    /// The last result handed to LoginDeviceDone was a success.
    virtual bool IsLoginDeviceSuccess() const { return loginDeviceSuccess; }
    /// A login failed, the first or a later one.
    virtual void LoginFailed() {}
    /// After the first successful login: compares the cloud's progress with the local one.
    virtual void CheckDataUserFromCloudFirstLogin() {}
    /// The client is logged into the account that owns the social account: compares its progress with the local one.
    virtual void CheckDataUserFromCloud(LoginType /*loginType*/)
    {
        UIWrapper::CloseUILoading(UILoadingType::BACKEND_LOGIN_OTHER_ACC_LINK);
    }

private:
    bool loginDeviceSuccess = false;
};

} // namespace quorvel
