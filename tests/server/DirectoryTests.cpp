#include "Loopback.h"
#include "platform/room/RoomClient.h"
#include "server/LocalCluster.h"
#include "server/Redis.h"
#include "server/RedisDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace bw::test {
namespace {

constexpr const char* cApp = "brindlewick";
constexpr const char* cVersion = "20.GardenMultiplayer2";

// Two or three roomd processes sharing one Redis directory, all on the loopback address, and clients that may
// be sent from one server to another.
class Directory : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(cluster.StartRedis(&error)) << error;
    }
    std::string StartServer(double ttl = 1.0) {
        std::string address, error;
        EXPECT_TRUE(cluster.StartRoomd(BW_ROOMD_BINARY, ttl, &address, &error)) << error;
        return address;
    }
    struct Client {
        room::RoomClient client;
        RecordingListener heard;
    };
    Client& Connect(const std::string& nick, const std::string& server) {
        clients.push_back(std::make_unique<Client>());
        Client& c = *clients.back();
        c.client.SetListener(&c.heard);
        auto colon = server.rfind(':');
        EXPECT_TRUE(c.client.Connect(server.substr(0, colon),
                                     static_cast<uint16_t>(std::stoi(server.substr(colon + 1))), cApp, cVersion, nick));
        EXPECT_TRUE(Until([&] { return c.client.IsConnected(); })) << nick << " did not connect to " << server;
        return c;
    }
    bool Until(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            for (auto& c : clients) c->client.Service();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::string Holder(const std::string& room) {
        room::RedisClient redis("127.0.0.1", cluster.RedisPort());
        auto reply = redis.Command({"GET", room::RedisDirectory::RoomKey(std::string(cApp) + "\n" + cVersion, room)});
        return reply && reply->IsString() ? reply->text : std::string();
    }

    room::LocalCluster cluster;
    std::vector<std::unique_ptr<Client>> clients;
};

TEST_F(Directory, ClientsSentToDifferentServersMeetInOneNamedRoom) {
    const std::string a = StartServer(), b = StartServer();
    Client& ann = Connect("Ann", a);
    ann.client.JoinOrCreateRoom("Picnic", 10);
    ASSERT_TRUE(Until([&] { return ann.client.InRoom(); }));
    EXPECT_EQ(Holder("Picnic"), a);

    Client& bob = Connect("Bob", b);
    bob.client.JoinOrCreateRoom("Picnic", 10);
    ASSERT_TRUE(Until([&] { return bob.client.InRoom(); }));
    EXPECT_EQ(bob.client.Address(), a);  // sent on to the server that holds the room
    EXPECT_EQ(bob.client.Redirects(), 1u);
    EXPECT_EQ(bob.client.RoomName(), "Picnic");
    ASSERT_TRUE(Until([&] { return ann.client.Players().size() == 2 && bob.client.ServerTime() > 0.0001; }));
    EXPECT_EQ(bob.client.Players().size(), 2u);
    EXPECT_FALSE(bob.heard.Has("disconnected"));
    // One clock for the room: the joiner measured the room's server anew.
    EXPECT_NEAR(bob.client.ServerTime(), ann.client.ServerTime(), 0.25);
}

TEST_F(Directory, RandomJoinsFillRoomsWithSpaceOnOtherServersBeforeMakingNewOnes) {
    const std::string a = StartServer(), b = StartServer(), c = StartServer();
    Client& ann = Connect("Ann", a);
    ann.client.JoinRandomRoom();
    ASSERT_TRUE(Until([&] { return ann.heard.Has("random failed"); }));  // nobody anywhere
    ann.client.CreateRoom("", 3);
    ASSERT_TRUE(Until([&] { return ann.client.InRoom(); }));

    // Players arriving at the other servers fill Ann's room first.
    for (const char* nick : {"Bob", "Cy"}) {
        Client& p = Connect(nick, nick[0] == 'B' ? b : c);
        p.client.JoinRandomRoom();
        ASSERT_TRUE(Until([&] { return p.client.InRoom(); })) << nick;
        EXPECT_EQ(p.client.Address(), a) << nick;
        EXPECT_EQ(p.client.RoomName(), ann.client.RoomName());
    }
    ASSERT_TRUE(Until([&] { return ann.client.Players().size() == 3; }));
    // The room is full: the next one finds no space, makes a room where it is, and the one after joins that.
    Client& dee = Connect("Dee", b);
    dee.client.JoinRandomRoom();
    ASSERT_TRUE(Until([&] { return dee.heard.Has("random failed"); }));
    dee.client.CreateRoom("", 3);
    ASSERT_TRUE(Until([&] { return dee.client.InRoom(); }));
    EXPECT_EQ(dee.client.Address(), b);
    EXPECT_NE(dee.client.RoomName(), ann.client.RoomName());
    Client& eve = Connect("Eve", c);
    eve.client.JoinRandomRoom();
    ASSERT_TRUE(Until([&] { return eve.client.InRoom(); }));
    EXPECT_EQ(eve.client.Address(), b);
    EXPECT_EQ(eve.client.RoomName(), dee.client.RoomName());
}

TEST_F(Directory, KillingOneServerLosesOnlyItsRooms) {
    const std::string a = StartServer(0.5), b = StartServer(0.5);
    Client& ann = Connect("Ann", a);
    ann.client.JoinOrCreateRoom("Alpha", 10);
    Client& bob = Connect("Bob", b);
    bob.client.JoinOrCreateRoom("Beta", 10);
    ASSERT_TRUE(Until([&] { return ann.client.InRoom() && bob.client.InRoom(); }));
    ASSERT_EQ(Holder("Alpha"), a);
    ASSERT_EQ(Holder("Beta"), b);

    cluster.KillRoomd(0);
    // Its rooms lapse from the directory; the other server's stay, refreshed.
    ASSERT_TRUE(Until([&] { return Holder("Alpha").empty(); }));
    EXPECT_EQ(Holder("Beta"), b);
    EXPECT_TRUE(bob.client.InRoom());
    // "Alpha" can be made again, at the server still running.
    Client& cy = Connect("Cy", b);
    cy.client.JoinOrCreateRoom("Alpha", 10);
    ASSERT_TRUE(Until([&] { return cy.client.InRoom(); }));
    EXPECT_EQ(cy.client.Address(), b);
    EXPECT_EQ(cy.client.Players().size(), 1u);
    EXPECT_EQ(Holder("Alpha"), b);
}

TEST_F(Directory, AnUnreachableDirectoryLeavesEachServerServingAlone) {
    // A roomd pointed at a port where no Redis listens still serves its own rooms.
    room::LocalCluster lonely;
    std::string address, error;
    ASSERT_TRUE(lonely.StartRoomd(BW_ROOMD_BINARY, 1.0, &address, &error)) << error;  // no Redis started: port 0
    Client& ann = Connect("Ann", address);
    ann.client.JoinOrCreateRoom("Picnic", 10);
    ASSERT_TRUE(Until([&] { return ann.client.InRoom(); }));
    EXPECT_EQ(ann.client.Address(), address);
}

}  // namespace
}  // namespace bw::test
