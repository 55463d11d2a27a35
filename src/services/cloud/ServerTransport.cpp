/*
 * Answers the request client's posts from the game's own backend. The end of the address picks the
 * record type, the body is read into that record, and the backend's answer or fault is turned back
 * into a status with a JSON body. Headers are not passed on.
 */
#include "services/cloud/ServerTransport.h"

#include "engine/core/MainThread.h"
#include "engine/data/Record.h"
#include "platform/Platform.h"
#include "wire/HttpStatus.h"
#include "wire/Services.h"

namespace quorvel::Cloud {
namespace {

template <class Request>
void Forward(const Lifetime& owner, const std::string& body, std::function<void(const CloudDownload&)> done)
{
    Result<Request> request = FromJson<Request>(body);
    // The country lookup's body is empty: a real service places the address it comes from. The server cannot, so the
    // locale's region goes with it on the way.
    if constexpr (std::is_same_v<Request, wire::GetCountry>) {
        // A body that did not read is left alone, so it still ends in the 400 below.
        if (request)
            request = wire::GetCountry{.Region = Platform().device->Region()};
    }
    if (!request) {
        // Posted rather than called at once: the transport promises its answer in a later frame,
        // and callers may not expect the callback while they are still sending.
        PostToNextFrame(owner, [done = std::move(done), message = request.Message()] {
            done({.status = 400, .body = R"({"message":"The request does not read"})", .error = message});
        });
        return;
    }
    Platform().backend->Call(owner, *request, [done = std::move(done)](const auto& answer) {
        if (answer)
            done({.status = 200, .body = ToJson(*answer)});
        else
            done({.status = wire::HttpStatus(answer.fault), .body = "{}", .error = answer.fault.Message});
    });
}

} // namespace

CloudTransport ServerTransport()
{
    return [](const Lifetime& owner, const CloudPost& post, std::function<void(const CloudDownload&)> done) {
        const std::string_view url = post.url;
        // Only the ending is compared, so the host and any leading path make no difference.
        if (url.ends_with("/api/users"))
            return Forward<wire::OGSRequest>(owner, post.body, std::move(done));
        if (url.ends_with("/api/feedback"))
            return Forward<wire::FeedbackRequest>(owner, post.body, std::move(done));
        if (url.ends_with("/country"))
            return Forward<wire::GetCountry>(owner, post.body, std::move(done));
        PostToNextFrame(owner, [done = std::move(done)] { done({.status = 404, .body = "{}"}); });
    };
}

std::string Base64(std::string_view bytes)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        // The last group may hold one or two bytes; the missing ones count as zero bits.
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        unsigned chunk = 0;
        for (std::size_t i = 0; i < 3; ++i)
            chunk = (chunk << 8) | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
        // A group of n bytes gives n + 1 letters, and "=" fills it up to four. The single byte "M"
        // (0x4D) makes the chunk 0x4D0000, whose first two six-bit parts are 19 and 16: "TQ==".
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= count ? Alphabet[(chunk >> (18 - 6 * i)) & 0x3F] : '=';
    }
    return text;
}

} // namespace quorvel::Cloud
