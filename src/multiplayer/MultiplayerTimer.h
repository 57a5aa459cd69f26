#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/room/RoomService.h"

#include <optional>
#include <string_view>

namespace bw {

class Text;

// The round clock of a multiplayer scene. Every client counts down from one start time kept in the room ("st",
// the server's clock when the round began); the master client writes a new one when the result screen is over.
class MultiplayerTimer : public Component, public RoomCallbacks {
  public:
    static constexpr std::string_view StartTimeKey = "st";
    static constexpr std::string_view TimerTextName = "TimerText";
    static int WaitAfterCompleteTime;  // seconds of the result screen
    static int SecondsPerTurn;         // seconds of a round
    // Sets the lengths for the rest of the run (they survive the statics' reset at each new engine); 0 keeps the
    // game's own. For short matches in headless runs and screenshots.
    static void Configure(int secondsPerTurn, int waitAfterCompleteTime);

    Ref<Text> TimerText;
    double StartTime = 0;  // 0: no round known
    bool startRoundWhenTimeIsSynced = false;

    void StartRoundNow();
    void CheckGameStart();
    // Seconds left in the round at the service's clock; nothing while no round is known.
    std::optional<double> Remaining() const;
    // A start time from the room's properties: a finite number, else nothing (any client can write the room).
    static std::optional<double> ReadStartTime(const wire::Table& properties);

    void OnStart() override;
    void OnFrame() override;
    void OnJoinedRoom() override;
    void OnRoomPropertiesChanged(const wire::Table& changes) override;
    void OnMasterClientSwitched(const RoomPlayer& newMaster) override;

    static void ResetStatics();
    static void Describe(ClassInfo<MultiplayerTimer>& c);

  private:
    bool RoomHasStartTime() const;
    bool WritePending(double now) const;
    // The last start this client wrote and when, so that it is not written again every frame before its echo.
    double mWrittenStart = -1;
    double mEndedRound = -1;  // the start of the last round whose result this client showed
    double mWrittenAt = -1;
};

}  // namespace bw
