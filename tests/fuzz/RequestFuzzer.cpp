// Any bytes, as a client could send them on the socket: read as a request frame, then its body as the request of the
// operation it names. Nothing may crash, hang or grow without bound; a refusal is a fine answer.

#include "engine/data/Record.h"
#include "wire/Accounts.h"
#include "wire/Frames.h"
#include "wire/PlayerData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace quorvel;

template <class... Requests>
void ReadBody(const wire::Request& request)
{
    (
        [&] {
            if (request.Operation == wire::Operation<Requests>::Name) {
                if (const Result<Requests> body = FromJsonValue<Requests>(request.Body); body)
                    (void)ToJson(*body);
            }
        }(),
        ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    const Result<wire::Request> request = wire::DecodeRequest(frame);
    if (request) {
        ReadBody<wire::LoginWithDevice, wire::Resume, wire::SignIn, wire::CreateAccount, wire::LinkAccount,
                 wire::LoginWithAccount, wire::LinkDevice, wire::UnlinkDevice, wire::GetServerTime, wire::GetUserData,
                 wire::UpdateUserData, wire::GetTitleData, wire::UpdateStatistics, wire::ExecuteFunction>(*request);
        (void)wire::Encode(wire::Answer{.Id = request->Id, .Body = request->Body});
    }
    (void)wire::DecodeServerFrame(frame);
    return 0;
}
