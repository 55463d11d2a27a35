#pragma once

#include "engine/scene/Component.h"
#include "services/cloud/CloudDownload.h"

#include <functional>
#include <map>
#include <string>

namespace quorvel {

/// Sends one POST to the game service at a time and reports the finished request. Nothing in the game uses it: the
/// registration sends its own requests.
class OGSWorker : public Component {
public:
    using Callback = std::function<void(const Cloud::CloudDownload&)>;

    explicit OGSWorker(Cloud::CloudTransport transport) : transport(std::move(transport)) {}

    bool IsCreatingUser() const { return isCreatingUser; }

    /// Dropped, with neither callback, while a request is in flight.
    void CreateOGSUserAsync(std::string url, std::string postData, std::map<std::string, std::string> headers,
                            Callback onSuccess, Callback onFailure);

protected:
    /// A request cut short with its routine is given up; the next call is taken.
    void OnDisabled() override { isCreatingUser = false; }

private:
    Routine CreateOGSUser(std::string url, std::string postData, std::map<std::string, std::string> headers,
                          Callback onSuccess, Callback onFailure);

    Cloud::CloudTransport transport;
    bool isCreatingUser = false;
};

} // namespace quorvel
