#include "server/ServerFixture.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "wire/Accounts.h"
#include "wire/Errors.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <gtest/gtest.h>

#include <chrono>

namespace quorvel::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

/// `POST /v1/<operation>` from a loopback address of the test's choosing; the answer frame, or "".
std::string Post(int port, const std::string& from, const std::string& operation, const std::string& body,
                 const std::string& bearer = {})
{
    asio::io_context io;
    beast::error_code error;
    beast::tcp_stream stream(io);
    stream.socket().open(tcp::v4());
    stream.socket().bind(tcp::endpoint(asio::ip::make_address(from), 0));
    stream.expires_after(std::chrono::seconds(20));
    stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<std::uint16_t>(port)), error);
    if (error)
        return {};
    http::request<http::string_body> request{http::verb::post, "/v1/" + operation, 11};
    request.set(http::field::host, "127.0.0.1");
    if (!bearer.empty())
        request.set(http::field::authorization, "Bearer " + bearer);
    request.body() = body;
    request.prepare_payload();
    http::write(stream, request, error);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response, error);
    return error ? std::string() : response.body();
}

std::string SignInBody(const std::string& password)
{
    return R"({"Account":{"Name":"owner","Password":")" + password + R"("}})";
}

// An attacker who knows the account's name guesses from one address, then from ever new ones; the owner signs in all
// the while, from their own device and from the address they signed in from before, and is never refused.
TEST(LockOutTest, NoOnesGuessesRefuseTheOwnerOfTheProgram)
{
    TempFolder folder;
    ServerProcess program(folder.Path());
    program.KeepLimits();
    program.Start();
    const int port = program.Port();

    const auto login = TestClient::Read<wire::Login>(
        Post(port, "127.0.0.9", "LoginWithDevice", R"({"DeviceId":"0123456789abcdef0123456789abcdef"})"));
    ASSERT_TRUE(login) << login.fault->Message;
    const auto made =
        TestClient::Read<wire::Identity>(Post(port, "127.0.0.9", "CreateAccount", SignInBody("right horse")));
    ASSERT_TRUE(made) << made.fault->Message;
    ASSERT_TRUE(TestClient::Read<wire::Nothing>(Post(port, "127.0.0.9", "LinkAccount",
                                                     R"({"IdentityToken":")" + made->IdentityToken + R"("})",
                                                     login->SessionToken)));
    ASSERT_TRUE(TestClient::Read<wire::Identity>(Post(port, "127.0.0.9", "SignIn", SignInBody("right horse"))));

    const auto owner = [&](int round) {
        const auto fromAddress =
            TestClient::Read<wire::Identity>(Post(port, "127.0.0.9", "SignIn", SignInBody("right horse")));
        EXPECT_TRUE(fromAddress) << "round " << round << ": " << fromAddress.fault->Message;
        const auto fromDevice = TestClient::Read<wire::Identity>(
            Post(port, "127.0.0.10", "SignIn", SignInBody("right horse"), login->SessionToken));
        EXPECT_TRUE(fromDevice) << "round " << round << ": " << fromDevice.fault->Message;
    };

    // The first wait is a second and doubles with each wrong guess after it; on a loaded machine the owner's two
    // sign-ins between guesses may outlast one, so a guess after the fifth is weighed only once a wait has lapsed.
    int refused = 0;
    int weighed = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int guess = 0; guess < 19; ++guess) {
        const auto answer = TestClient::Read<wire::Identity>(
            Post(port, "127.0.0.2", "SignIn", SignInBody("guess " + std::to_string(guess))));
        EXPECT_FALSE(answer);
        if (guess < 5)
            EXPECT_EQ(answer.Code(), wire::Errors::InvalidCredentials) << "guess " << guess << " is weighed";
        else if (guess == 5)
            EXPECT_EQ(answer.Code(), wire::Errors::TooManyAttempts) << "the sixth guess, at once, waits";
        refused += answer.Code() == wire::Errors::TooManyAttempts;
        weighed += guess >= 5 && answer.Code() == wire::Errors::InvalidCredentials;
        if (guess % 5 == 0 && guess > 0)
            owner(guess);
    }
    const auto took = std::chrono::steady_clock::now() - started;
    // Each weighed guess doubles the wait (1, 2, 4 s: lapsed after 1, 3, 7 s): in the time the guesses took, no more
    // can lapse.
    int lapses = 0;
    for (auto waits = std::chrono::seconds(1); waits <= took; waits = waits * 2 + std::chrono::seconds(1))
        ++lapses;
    EXPECT_LE(weighed, lapses) << "guesses weighed during a wait";
    EXPECT_EQ(refused + weighed, 19 - 5) << "every guess after the fifth waits or is weighed";
    for (int address = 1; address <= 40; ++address) {
        const auto answer = TestClient::Read<wire::Identity>(Post(port, "127.0.1." + std::to_string(address), "SignIn",
                                                                  SignInBody("rotating " + std::to_string(address))));
        EXPECT_FALSE(answer);
        EXPECT_TRUE(answer.Code() == wire::Errors::InvalidCredentials || answer.Code() == wire::Errors::TooManyAttempts)
            << answer.fault->Message;
        if (address % 8 == 0)
            owner(100 + address);
    }
    owner(200);
}

} // namespace
} // namespace quorvel::server
