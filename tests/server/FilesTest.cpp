/*
 * Checks how a server hands out picture files and how it rewrites the event types that point to
 * them. Options lays out a folder with pictures, files that must stay hidden and title data naming
 * the pictures, and the server under test runs on it. Fetch gives both routes' answers one shape,
 * so a test need not know which was taken, and TitleData reads the rewritten JSON as a logged-in
 * client does. The folder outlives a server restart, which the last test relies on to compare
 * versions.
 */
#include "engine/storage/Resources.h"
#include "server/ServerFixture.h"
#include "server/files/PictureFiles.h"
#include "wire/PlayerData.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <fstream>

namespace quorvel::server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;

/// The event pictures of a world, as the game fetches them: in the process, or over the server's front.
class FilesTest : public ServerTest {
protected:
    // Runs again at each restart in the last test, on a folder that is already filled, so each
    // step here has to work a second time.
    ServerOptions Options() override
    {
        // The pictures are written only once. Without this check the restart after "a new icon"
        // would put "icon bytes" back, and the version that the test expects to change would stay
        // the same.
        if (!std::filesystem::exists(folder.Path() / "pictures")) {
            Write("pictures/tournament/banner.png", "banner bytes");
            Write("pictures/tournament/icon.png", "icon bytes");
        }
        Write("pictures/secret.txt", "not a picture of any event");
        Write("outside.txt", "outside the pictures");
        // create_symlink throws when the name is taken, hence the check. is_symlink looks at the
        // link itself, where exists would follow it to outside.txt.
        if (!std::filesystem::is_symlink(folder.Path() / "pictures/tournament/link.png"))
            std::filesystem::create_symlink(folder.Path() / "outside.txt",
                                            folder.Path() / "pictures/tournament/link.png");
        const std::filesystem::path authored = folder.Path() / "authored";
        std::filesystem::create_directories(authored / "title-data");
        // Without overwrite_existing, copy_file would fail on the copy left by an earlier run.
        std::filesystem::copy_file(*Resources::FindFolder("services") / "NameOffensive.txt",
                                   authored / "NameOffensive.txt", std::filesystem::copy_options::overwrite_existing);
        // One entry for each case of the rewriting: a known folder without a version, one with a
        // stale version and a further field, a full address, and a folder that does not exist.
        Write("authored/title-data/se_tnm_config.json",
              R"({"Configs": [{"EventId": "default", "AssetFolder": "tournament"},)"
              R"({"EventId": "tnm_a", "Enable": true, "AssetFolder": "tournament", "AssetVersion": "old"},)"
              R"({"EventId": "tnm_b", "AssetFolder": "http://elsewhere.invalid/pictures/", "AssetVersion": "7"},)"
              R"({"EventId": "tnm_c", "AssetFolder": "no_such_folder"}]})");
        return {
            .authored = authored, .pictures = folder.Path() / "pictures", .publicUrl = "http://players.invalid:81/"};
    }

    // Replaces the whole file if it is there already. The stream is a temporary, closed at the end
    // of its statement, so the bytes are written out before the next request.
    void Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path file = folder.Path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // One answer, in the same form for both routes; etag is empty when the response has no such
    // header.
    struct Got {
        int status = 0;
        std::string etag;
        std::string body;
    };

    /// GET of a target, which starts with "/files/".
    Got Fetch(const std::string& target, const std::string& ifNoneMatch = {})
    {
        if (!OverSockets()) {
            // Seven is the length of "/files/": "/files/tournament/icon.png" becomes
            // "tournament/icon.png", while "/files//tournament/banner.png" keeps a leading slash.
            // A query stays on the path.
            const files::FileAnswer answer = server->ServeFile(std::string_view(target).substr(7), ifNoneMatch);
            return {answer.status, answer.etag, answer.body};
        }
        boost::asio::io_context io;
        beast::tcp_stream stream(io);
        stream.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), front->Port()));
        // The target goes out just as written, with no tidying of ".." or "//", so the odd paths
        // of the tests reach the server unchanged. The 11 stands for HTTP/1.1.
        http::request<http::empty_body> request{http::verb::get, target, 11};
        request.set(http::field::host, "127.0.0.1");
        if (!ifNoneMatch.empty())
            request.set(http::field::if_none_match, ifNoneMatch);
        http::write(stream, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        const auto etag = response.find(http::field::etag);
        return {static_cast<int>(response.result_int()), etag == response.end() ? "" : std::string(etag->value()),
                response.body()};
    }

    // Logs in with a client of its own each time, so it also works after a restart. A key that the
    // answer lacks makes at() throw; text that does not parse gives a default Json.
    Json TitleData(const std::string& key)
    {
        auto client = Connect();
        client->LoginWithDevice();
        const auto data = client->Call(wire::GetTitleData{.Keys = {key}});
        EXPECT_TRUE(data) << data.fault->Message;
        const Result<Json> json = Json::Parse(data ? data->Data.at(key) : "");
        return json ? *json : Json();
    }
};

TEST_F(FilesTest, APictureComesWithItsTagAndIsNotSentAgainWhileTheTagHolds)
{
    const Got banner = Fetch("/files/tournament/banner.png");
    EXPECT_EQ(banner.status, 200);
    EXPECT_EQ(banner.body, "banner bytes");
    // Ends the test on an empty tag, because front() on an empty string is undefined.
    ASSERT_FALSE(banner.etag.empty());
    EXPECT_EQ(banner.etag.front(), '"');
    EXPECT_NE(Fetch("/files/tournament/icon.png").etag, banner.etag);

    const Got again = Fetch("/files/tournament/banner.png", banner.etag);
    EXPECT_EQ(again.status, 304);
    EXPECT_EQ(again.body, "");
    EXPECT_EQ(again.etag, banner.etag);

    // The new bytes are as many as the old, 12, so a tag made from the name and size alone would
    // not change here.
    Write("pictures/tournament/banner.png", "a new banner");
    const Got changed = Fetch("/files/tournament/banner.png", banner.etag);
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, "a new banner");
    EXPECT_NE(changed.etag, banner.etag);
}

TEST_F(FilesTest, OnlyAFileOfAPictureFolderIsServed)
{
    // What is refused is not found either, and says why; a missing file is only missing.
    const std::pair<std::string, bool> cases[] = {
        {"/files/tournament/missing.png", false},
        {"/files/nothing/banner.png", false},
        {"/files/tournament/link.png", false},
        {"/files/secret.txt", true},
        {"/files/tournament", true},
        {"/files/tournament/", true},
        {"/files/../outside.txt", true},
        {"/files/tournament/../secret.txt", true},
        {"/files/tournament/../../outside.txt", true},
        {"/files/./tournament/banner.png", true},
        {"/files/tournament//banner.png", true},
        {"/files//tournament/banner.png", true},
        {"/files/%2e%2e/outside.txt", true},
        {"/files/tournament/%2e%2e%2fsecret.txt", true},
        {"/files/tournament\\..\\secret.txt", true},
    };
    // The status is 404 for each of these, so the body is what tells a refusal from a missing
    // file. The link has an acceptable path but leads out of the pictures, and has to look merely
    // missing.
    for (const auto& [target, refused] : cases) {
        const Got got = Fetch(target);
        EXPECT_EQ(got.status, 404) << target;
        EXPECT_EQ(got.body, refused ? "That path is not allowed\n" : "Not found\n") << target;
    }
    EXPECT_EQ(Fetch("/files/tournament/banner.png?version=2").status, 200);
}

TEST_F(FilesTest, TheEventTypesNameTheirFolderAtThePublicAddressWithAVersionOfItsFiles)
{
    const Json types = TitleData("se_tnm_config");
    const Json::Array& configs = *types["Configs"].AsArray();
    ASSERT_EQ(configs.size(), 4U);
    EXPECT_EQ(*configs[0]["AssetFolder"].AsText(), "http://players.invalid:81/files/tournament/");
    EXPECT_EQ(*configs[1]["AssetFolder"].AsText(), "http://players.invalid:81/files/tournament/");
    const std::string version = *configs[1]["AssetVersion"].AsText();
    EXPECT_NE(version, "old");
    // The first entry came without a version and gets the same one as the second, since both name
    // the same folder.
    EXPECT_EQ(*configs[0]["AssetVersion"].AsText(), version);
    EXPECT_TRUE(*configs[1]["Enable"].AsBool()) << "the other fields stay";
    // A full address is left alone, version included, and so is a name that matches no picture
    // folder.
    EXPECT_EQ(*configs[2]["AssetFolder"].AsText(), "http://elsewhere.invalid/pictures/");
    EXPECT_EQ(*configs[2]["AssetVersion"].AsText(), "7");
    EXPECT_EQ(*configs[3]["AssetFolder"].AsText(), "no_such_folder");

    // The same pictures keep their version; a changed one gives a new version.
    StopServer();
    StartServer(Options());
    EXPECT_EQ(*TitleData("se_tnm_config")["Configs"].AsArray()->at(1)["AssetVersion"].AsText(), version);
    StopServer();
    // As long as "icon bytes", so a version built from names and sizes alone would miss the
    // change.
    Write("pictures/tournament/icon.png", "a new icon");
    StartServer(Options());
    EXPECT_NE(*TitleData("se_tnm_config")["Configs"].AsArray()->at(1)["AssetVersion"].AsText(), version);
}

} // namespace
} // namespace quorvel::server
