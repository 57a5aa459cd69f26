#include "multiplayer/MultiplayerTimer.h"

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace bw {

int MultiplayerTimer::WaitAfterCompleteTime = 20;
int MultiplayerTimer::SecondsPerTurn = 180;

namespace {
int gConfiguredTurn = 180;
int gConfiguredWait = 20;
// The service clock reads below this until it has been synchronised with the server.
constexpr double cSyncedTime = 0.0001;
// A start written but not yet echoed by the server is not written again for this long.
constexpr double cRewriteAfter = 2.0;
}  // namespace

void MultiplayerTimer::ResetStatics() {
    WaitAfterCompleteTime = gConfiguredWait;
    SecondsPerTurn = gConfiguredTurn;
}

void MultiplayerTimer::Configure(int secondsPerTurn, int waitAfterCompleteTime) {
    gConfiguredTurn = secondsPerTurn > 0 ? secondsPerTurn : 180;
    gConfiguredWait = waitAfterCompleteTime > 0 ? waitAfterCompleteTime : 20;
    ResetStatics();
}

void MultiplayerTimer::Describe(ClassInfo<MultiplayerTimer>& c) {
    c.Field("TimerText", &MultiplayerTimer::TimerText);
    c.Operation("StartRoundNow", &MultiplayerTimer::StartRoundNow);
    c.Operation("CheckGameStart", &MultiplayerTimer::CheckGameStart);
}

std::optional<double> MultiplayerTimer::ReadStartTime(const wire::Table& properties) {
    auto it = properties.find(StartTimeKey);
    if (it == properties.end()) return std::nullopt;
    double value = 0;
    if (const double* d = std::get_if<double>(&it->second))
        value = *d;
    else if (const int32_t* i = std::get_if<int32_t>(&it->second))
        value = *i;
    else
        return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool MultiplayerTimer::RoomHasStartTime() const {
    RoomService* service = RoomService::Current();
    return service && service->RoomProperties().count(StartTimeKey) > 0;
}

void MultiplayerTimer::OnStart() {
    if (!TimerText)
        if (SceneObject* label = GetScene().Find(TimerTextName, true)) TimerText = label->GetComponent<Text>();
    Invoke("CheckGameStart", 3.0f);
}

void MultiplayerTimer::CheckGameStart() {
    RoomService* service = RoomService::Current();
    if (!service || !service->InRoom() || RoomHasStartTime()) return;
    Log::Info("forcing StartRoundNow as no one has started");
    StartRoundNow();
}

void MultiplayerTimer::StartRoundNow() {
    Log::Info("StartRoundNow");
    RoomService* service = RoomService::Current();
    if (!service || !service->InRoom() || service->Players().size() < 2) return;
    const double now = service->Time();
    if (now < cSyncedTime) {
        startRoundWhenTimeIsSynced = true;
        return;
    }
    startRoundWhenTimeIsSynced = false;
    // Until the server echoes the start this client wrote, StartTime is the old round's; writing again every
    // frame in that time would only flood the room with the same change.
    if (WritePending(now)) return;
    mWrittenStart = now;
    mWrittenAt = now;
    service->SetRoomProperties({{std::string(StartTimeKey), wire::Value(now)}});
}

void MultiplayerTimer::OnJoinedRoom() {
    RoomService* service = RoomService::Current();
    if (!service) return;
    // A room that already has a round tells this client its start with its properties.
    if (auto start = ReadStartTime(service->RoomProperties())) StartTime = *start;
    if (service->IsMasterClient() || !RoomHasStartTime()) StartRoundNow();
}

void MultiplayerTimer::OnRoomPropertiesChanged(const wire::Table& changes) {
    if (!changes.count(StartTimeKey)) return;
    if (auto start = ReadStartTime(changes)) {
        StartTime = *start;
    } else {
        Log::Warning("Room property \"st\" is not a finite number; the round keeps its start time");
    }
}

void MultiplayerTimer::OnMasterClientSwitched(const RoomPlayer& /*newMaster*/) {
    if (!RoomHasStartTime()) StartRoundNow();
}

bool MultiplayerTimer::WritePending(double now) const {
    return mWrittenStart >= 0 && StartTime != mWrittenStart && now - mWrittenAt < cRewriteAfter;
}

std::optional<double> MultiplayerTimer::Remaining() const {
    RoomService* service = RoomService::Current();
    if (StartTime == 0 || !service) return std::nullopt;
    return SecondsPerTurn - (service->Time() - StartTime);
}

void MultiplayerTimer::OnFrame() {
    if (startRoundWhenTimeIsSynced) StartRoundNow();
    std::optional<double> left = Remaining();
    if (!left) return;
    const double remaining = *left;
    if (remaining >= 0) {
        if (Text* text = TimerText.Get()) {
            const long whole = static_cast<long>(remaining);
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%ld:%02ld", whole / 60, whole % 60);
            text->SetText(buffer);
        }
    }
    if (remaining > -1 && remaining <= 0 && mEndedRound != StartTime) {
        // No owned pet (not made yet, or gone with an idle leave): nobody to show the result to. A round ends
        // once: a result screen shorter than that second (or frames catching up after a stall) must not show
        // the same round's result again.
        if (MultiplayerGame* game = MultiplayerGame::Instance.Get()) {
            game->EndGame();
            mEndedRound = StartTime;
        }
    }
    RoomService* service = RoomService::Current();
    if (remaining <= -WaitAfterCompleteTime && service && service->IsMasterClient() && !startRoundWhenTimeIsSynced &&
        !WritePending(service->Time())) {
        Log::Info("Restart Level");
        startRoundWhenTimeIsSynced = true;
    }
}

}  // namespace bw
