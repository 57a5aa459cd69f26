/*
 * Runs a real room server and its clients on the test's own thread. Nothing moves until Pump,
 * PumpUntil or Settle is called: each round services the server first, then the clients in the
 * order they connected. Callbacks end up in each client's RecordingListener as text lines, which
 * tests wait for or compare. Connect and JoinNamed pump until their own step is done, so the
 * client they return can normally be used at once.
 */
#pragma once

#include "platform/room/RoomClient.h"
#include "server/RoomServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bw::test {

// Everything a client was told, in order, as short lines ("joined room-1", "rpc 2 1001 LoadPet Sammy").
struct RecordingListener : room::RoomListener {
    std::vector<std::string> events;
    std::vector<room::RpcCall> rpcs;
    std::vector<room::InstantiateCall> spawns;
    std::vector<std::pair<uint32_t, std::string>> states;
    // Compares the whole line, unlike Count, so Has("rpc") does not find "rpc Wave".
    bool Has(const std::string& line) const {
        for (auto& e : events)
            if (e == line) return true;
        return false;
    }
    // Searching backwards from position 0 can only match at the start, so this counts lines
    // beginning with the prefix; each match adds 1.
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
    void OnConnectedToMaster() override { events.push_back("connected"); }
    void OnConnectionFailed(const std::string& c) override { events.push_back("failed " + c); }
    void OnDisconnected(const std::string&) override { events.push_back("disconnected"); }
    void OnJoinRandomFailed() override { events.push_back("random failed"); }
    void OnJoinFailed(const std::string& r) override { events.push_back("join failed " + r); }
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnLeftRoom() override { events.push_back("left"); }
    void OnPlayerJoined(const wire::PlayerInfo& p) override { events.push_back("player joined " + p.nick); }
    void OnPlayerLeft(int32_t a) override { events.push_back("player left " + std::to_string(a)); }
    void OnMasterChanged(int32_t a) override { events.push_back("master " + std::to_string(a)); }
    void OnNickChanged(int32_t a, const std::string& n) override {
        events.push_back("nick " + std::to_string(a) + " " + n);
    }
    void OnRoomPropertiesChanged(const wire::Table& t) override {
        // One line per key and none for the value; an empty table leaves no trace.
        for (auto& [k, v] : t) events.push_back("room prop " + k);
    }
    void OnPlayerPropertiesChanged(int32_t a, const wire::Table& t) override {
        for (auto& [k, v] : t) events.push_back("player prop " + std::to_string(a) + " " + k);
    }
    void OnRpc(const room::RpcCall& c) override {
        // The line holds only the method name, so sender and arguments have to be read from this
        // copy.
        rpcs.push_back(c);
        events.push_back("rpc " + c.method);
    }
    void OnInstantiate(const room::InstantiateCall& c) override {
        spawns.push_back(c);
        events.push_back("spawn " + c.templateName);
    }
    // States add no event line, so they cannot upset a test that compares the whole event list.
    void OnState(uint32_t view, const std::string& data) override { states.emplace_back(view, data); }
};

// A real room server on 127.0.0.1 (ephemeral port) and clients, all pumped from the test's thread.
class Loopback {
  public:
    struct Client {
        room::RoomClient client;
        RecordingListener heard;
    };

    explicit Loopback(room::ServerLimits limits = {}) {
        room::RoomServerConfig config;
        config.limits = limits;
        config.tickSeconds = 0.01;
        server = std::make_unique<room::RoomServer>(config);
        std::string error;
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function returning void
        // and cannot be used in a constructor.
        EXPECT_TRUE(server->Start(&error)) << error;
    }

    Client& Connect(const std::string& nick, const std::string& version = "20.GardenMultiplayer2",
                    const std::string& appId = "brindlewick") {
        // Each client has its own heap block, so its address and that of its listener stay valid
        // when the vector grows.
        clients.push_back(std::make_unique<Client>());
        Client& c = *clients.back();
        c.client.SetListener(&c.heard);
        EXPECT_TRUE(c.client.Connect("127.0.0.1", server->Port(), appId, version, nick));
        EXPECT_TRUE(PumpUntil([&] { return c.client.IsConnected(); })) << nick << " did not connect";
        return c;
    }

    void Pump() {
        server->Service(0);
        for (auto& c : clients) c->client.Service();
    }

    // Pumps until the condition holds, for at most a few seconds of real time.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 30.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested after a pump, so one round runs even if it already held.
        while (std::chrono::steady_clock::now() < end) {
            Pump();
            if (done()) return true;
            server->Service(1);
        }
        return false;
    }

    // Pumps for a short while so that anything in flight arrives (for checking that something did not).
    void Settle(double seconds = 0.2) {
        // The condition is never true, so the full time is spent and the false result means
        // nothing.
        PumpUntil([] { return false; }, seconds);
    }

    Client& JoinNamed(const std::string& nick, const std::string& room, uint8_t maxPlayers = 10) {
        Client& c = Connect(nick);
        c.client.JoinOrCreateRoom(room, maxPlayers);
        EXPECT_TRUE(PumpUntil([&] { return c.client.InRoom(); })) << nick << " did not join " << room;
        return c;
    }

    // Public so that a test can destroy it; Pump dereferences it and must not be called
    // afterwards. Being declared before the clients, it outlives them on teardown.
    std::unique_ptr<room::RoomServer> server;
    std::vector<std::unique_ptr<Client>> clients;
};

}  // namespace bw::test
