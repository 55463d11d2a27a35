/*
 * Checks that a shipped record is read into a struct, and that a missing file and one of the wrong
 * shape both throw an error that names the file.
 */
#include "engine/storage/AuthoredRecord.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

struct Pages {
    std::string Terms;
    std::string Privacy;
};
QUORVEL_RECORD(Pages, Terms, Privacy)

struct Counted {
    // The file holds text under this name, so reading it as a number makes a sound file count as
    // broken.
    int Terms = 0;
};
QUORVEL_RECORD(Counted, Terms)

TEST(AuthoredRecord, ReadsTheShippedRecordAndNamesTheFileWhenItIsMissingOrBroken)
{
    const Pages pages = LoadAuthoredRecord<Pages>("settings/addresses");
    EXPECT_THAT(pages.Terms, testing::StartsWith("https://"));
    EXPECT_THAT(pages.Privacy, testing::StartsWith("https://"));

    // The plus turns each lambda into a plain function pointer; without it the two would have
    // different types and could not share a list.
    for (const auto& load : {+[] { LoadAuthoredRecord<Pages>("settings/nowhere"); },
                             +[] { LoadAuthoredRecord<Counted>("settings/addresses"); }}) {
        try {
            load();
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(".json is missing or broken: "));
            EXPECT_THAT(error.what(), testing::HasSubstr("settings/"));
        }
    }
}

} // namespace
} // namespace quorvel
