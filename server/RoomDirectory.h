#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bw::room {

// Where the rooms of several room servers are: which server holds a named room, and which rooms have space.
// A server asks it before it makes or fills a room; a room held elsewhere sends the player there. The server
// calls it on its own thread and nowhere else.
class RoomDirectory {
  public:
    struct Room {
        std::string pool;  // application id and game version
        std::string name;
        int players = 0;
        int maxPlayers = 0;
    };

    virtual ~RoomDirectory() = default;
    // This server's address as players reach it ("host:port").
    virtual const std::string& Self() const = 0;
    // Takes the room for this server, or keeps it: the address of the server that holds it (Self() when it is
    // this one). When the directory cannot be reached the room is served here.
    virtual std::string Claim(const std::string& pool, const std::string& name) = 0;
    virtual void Release(const std::string& pool, const std::string& name) = 0;
    // A room with space on another server: its server's address and its name.
    virtual std::optional<std::pair<std::string, std::string>> FindSpace(const std::string& pool) = 0;
    // Whether the room has space now.
    virtual void Update(const Room& room) = 0;
    // Once a second or so: every room of this server, so that its entries stay alive while it does.
    virtual void Refresh(const std::vector<Room>& rooms) = 0;
};

}  // namespace bw::room
