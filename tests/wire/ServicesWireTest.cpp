#include "wire/Countries.h"
#include "wire/HttpStatus.h"

#include <gtest/gtest.h>

namespace quorvel::wire {
namespace {

TEST(ServicesWireTest, EveryRefusalHasAFailingHttpStatusAndAnAnswerHas200)
{
    EXPECT_EQ(HttpStatus(std::nullopt), 200);
    const struct {
        int code, status;
    } cases[] = {{Errors::BadRequest, 400},
                 {Errors::NotLoggedIn, 401},
                 {Errors::Forbidden, 403},
                 {Errors::NotFound, 404},
                 {Errors::TooManyAttempts, 429},
                 {Errors::Busy, 503},
                 {Errors::Internal, 500},
                 {Errors::ConnectionFailed, 444},
                 {Errors::NameTaken, 409},
                 {Errors::InvalidCredentials, 401},
                 {12345, 500}};
    for (const auto& [code, status] : cases)
        EXPECT_EQ(HttpStatus(Errors::Make(code, "")), status) << code;
}

TEST(ServicesWireTest, CountriesAreNamedInEnglishByTheirTwoLetters)
{
    EXPECT_EQ(CountryName("de"), "Germany");
    EXPECT_EQ(CountryName("US"), "United States");
    EXPECT_EQ(CountryName("ZZ"), "");
    EXPECT_EQ(CountryName("DEU"), "");
    EXPECT_EQ(CountryCodeOr("fr"), "FR");
    EXPECT_EQ(CountryCodeOr(""), "US");
    EXPECT_EQ(CountryCodeOr("zz"), "US");
}

} // namespace
} // namespace quorvel::wire
