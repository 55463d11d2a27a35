#pragma once

#include "app/EmbeddedWorld.h"
#include "engine/core/MainThread.h"
#include "platform/Platform.h"
#include "platform/local/ServerBackend.h"
#include "platform/local/ServerRealtimeDatabase.h"
#include "support/TempFolder.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel {

/// A connection to the world that the test can cut, as when the network drops, and bring back: the server forgets
/// what it kept for the old connection.
class CuttableLink final : public wire::Transport {
public:
    explicit CuttableLink(EmbeddedWorld& world) : world(world) {}
    ~CuttableLink() override { Close(); }
    CuttableLink(const CuttableLink&) = delete;
    CuttableLink& operator=(const CuttableLink&) = delete;

    void Open(Listener opened) override
    {
        listener = std::move(opened);
        Connect();
    }
    void Send(std::string frame) override
    {
        const std::scoped_lock lock(mutex);
        if (current)
            current->Send(std::move(frame));
    }
    void Close() override
    {
        std::unique_ptr<wire::Transport> gone;
        {
            const std::scoped_lock lock(mutex);
            gone = std::move(current);
        }
        if (gone)
            gone->Close();
    }

    void Cut()
    {
        Close();
        listener.onDisconnected("cut by the test");
    }
    /// A new connection, which the client takes up as after any loss.
    void Connect()
    {
        std::unique_ptr<wire::Transport> made = world.Connect();
        wire::Transport& opening = *made;
        {
            const std::scoped_lock lock(mutex);
            current = std::move(made);
        }
        // Not under the lock: the client sends as soon as it hears that the connection is up.
        opening.Open(listener);
    }

private:
    EmbeddedWorld& world;
    Listener listener;
    std::mutex mutex;
    std::unique_ptr<wire::Transport> current;
};

/// One player's link to the world: its groups backend and its realtime tree, logged in with a device of its own.
struct TeamPlayer {
    std::shared_ptr<ServerBackend> backend;
    std::shared_ptr<ServerRealtimeDatabase> tree;
    std::string id;
    /// The backend's connection, owned by it.
    CuttableLink* link = nullptr;
};

/// The real server in the process, on a SQLite world of its own, for players who meet in it.
class TeamWorld {
public:
    TeamWorld()
    {
        Result<std::unique_ptr<EmbeddedWorld>> started = EmbeddedWorld::Start(folder.Path());
        if (!started)
            ADD_FAILURE() << started.Message();
        else
            world = *std::move(started);
    }
    ~TeamWorld()
    {
        // Every transport closes before the world's threads stop.
        players.clear();
        world.reset();
    }
    TeamWorld(const TeamWorld&) = delete;
    TeamWorld& operator=(const TeamWorld&) = delete;

    /// A new player, logged in; `pump` runs the game's frames while the answer is awaited.
    TeamPlayer& NewPlayer(const std::function<void()>& pump)
    {
        auto owned = std::make_unique<CuttableLink>(*world);
        CuttableLink* link = owned.get();
        auto backend = std::make_shared<ServerBackend>(std::move(owned), ServerBackend::Options{});
        char device[40];
        std::snprintf(device, sizeof device, "%032zx", players.size() + 0xabc0);
        bool done = false;
        backend->Call(owner, wire::LoginWithDevice{.DeviceId = device}, [&](const BackendAnswer<wire::Login>& login) {
            EXPECT_TRUE(login) << login.fault.Message;
            done = true;
        });
        EXPECT_TRUE(Pump(pump, [&] { return done; }));
        auto tree = std::make_shared<ServerRealtimeDatabase>(backend);
        players.push_back(std::make_unique<TeamPlayer>(TeamPlayer{backend, tree, backend->PlayerId(), link}));
        return *players.back();
    }

    /// `count` new players, each of whom adds itself to the open team `groupId` in the backend, as its join does.
    void JoinOpenTeam(const std::string& groupId, int count, const std::function<void()>& pump)
    {
        for (int i = 0; i < count; ++i) {
            TeamPlayer& member = NewPlayer(pump);
            bool done = false;
            member.backend->Call(
                owner,
                wire::ExecuteFunction{.FunctionName = "addMembers",
                                      .FunctionParameter = Json(Json::Object{
                                          {"inputValue", ""}, {"GroupId", groupId}, {"MemberIDs", member.id}})},
                [&](const BackendAnswer<wire::FunctionResult>& joined) {
                    EXPECT_TRUE(joined) << joined.fault.Message;
                    done = true;
                });
            EXPECT_TRUE(Pump(pump, [&] { return done; }));
        }
    }

    /// Makes `player` the one whose game runs: the platform's backend and tree are its.
    static void Play(const TeamPlayer& player)
    {
        Platform().backend = player.backend;
        Platform().database = player.tree;
    }

    /// Runs frames until `done`, for at most ten seconds of real time: the server answers on threads of its own.
    static bool Pump(const std::function<void()>& pump, const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            pump();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    /// Runs frames for 300 ms, so that the answers and events still on their way come in.
    static void Settle(const std::function<void()>& pump)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    /// Whether what the server holds comes to satisfy `holds` within ten seconds, read a few times a second so that
    /// the reads stay within the server's limits.
    static bool Eventually(const std::function<void()>& pump, const std::function<bool()>& holds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (holds())
                return true;
            Settle(pump);
        }
        return holds();
    }

    /// The node at `path` as `player` reads it from the server.
    static Json Read(const TeamPlayer& player, const std::string& path, const std::function<void()>& pump)
    {
        std::optional<Json> node;
        Lifetime reading;
        player.tree->ReadOnce(reading, path, [&](const Result<Json>& read) {
            EXPECT_TRUE(read) << path << ": " << read.Message();
            node = read ? *read : Json();
        });
        EXPECT_TRUE(Pump(pump, [&] { return node.has_value(); })) << path;
        return node.value_or(Json());
    }

private:
    TempFolder folder;
    std::unique_ptr<EmbeddedWorld> world;
    Lifetime owner;
    std::vector<std::unique_ptr<TeamPlayer>> players;
};

} // namespace quorvel
