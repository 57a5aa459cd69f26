/*
 * Takes a client from no connection to a playable pet in a room, driven by callbacks instead of
 * waiting. OnFrame starts the connection, the service's answers lead through JoinRoom to
 * OnJoinedRoom, and that creates the pet before it unlocks the controls. Each step records itself
 * in mState, which no method here reads to decide what comes next. Once the pet exists, emoticon,
 * talk and level requests are handed on to its MultiplayerGame through the player reference.
 */
#include "multiplayer/MultiplayerGameSetup.h"

#include "frontend/StartUI.h"
#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Text.h"

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

namespace bw {

std::string MultiplayerGameSetup::InvitationLink = "https://brindlewick.example/play";
int MultiplayerGameSetup::ChineseOverride = -1;

// Repeats the initial values of the two definitions above, so a change to either default has to be
// made in both places. The room name kept in StartUI is not reset here.
void MultiplayerGameSetup::ResetStatics() {
    InvitationLink = "https://brindlewick.example/play";
    ChineseOverride = -1;
}

// An override of 0 or more decides alone, and only 1 means Chinese. Otherwise the first variable
// that is set and not empty decides, in the order POSIX gives them: LC_ALL "en_US" with LANG
// "zh_CN" gives false, because LANG is never reached.
bool MultiplayerGameSetup::SystemLanguageIsChinese() {
    if (ChineseOverride >= 0) return ChineseOverride == 1;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string_view(value).substr(0, 2) == "zh";
    }
    return false;
}

const char* MultiplayerGameSetup::StateName(SetupState state) {
    switch (state) {
        case SetupState::NotConnected: return "not connected";
        case SetupState::Connecting: return "connecting";
        case SetupState::OnMasterServer: return "on the master server";
        case SetupState::JoiningRandom: return "joining a random room";
        case SetupState::JoiningNamed: return "joining a named room";
        case SetupState::Creating: return "creating a room";
        case SetupState::InRoom: return "in the room";
        case SetupState::ConnectFailed: return "connection failed";
        case SetupState::Gone: return "gone";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch, a
    // compiler can warn when a new state lacks a name.
    return "?";
}

void MultiplayerGameSetup::Describe(ClassInfo<MultiplayerGameSetup>& c) {
    c.Field("AutoConnect", &MultiplayerGameSetup::AutoConnect);
    c.Field("MaxNumPlayers", &MultiplayerGameSetup::MaxNumPlayers);
    c.Field("SpanwPoints", &MultiplayerGameSetup::SpanwPoints);
    c.Field("EmoticonButton", &MultiplayerGameSetup::EmoticonButton);
    c.Field("TalkButton", &MultiplayerGameSetup::TalkButton);
    c.Field("LoadingImage", &MultiplayerGameSetup::LoadingImage);
    c.Field("ConnectInUpdate", &MultiplayerGameSetup::ConnectInUpdate);
    c.Operation("JoinRoom", &MultiplayerGameSetup::JoinRoom);
    c.Operation("SetupPlayer", &MultiplayerGameSetup::SetupPlayer);
    c.Operation("ToggleSound", &MultiplayerGameSetup::ToggleSound);
    c.Operation("ChangeEmoticon", &MultiplayerGameSetup::ChangeEmoticon);
    c.Operation("ChangeTalkText", &MultiplayerGameSetup::ChangeTalkText);
    c.Operation("LoadLevel", &MultiplayerGameSetup::LoadLevel);
    c.Operation("DisconnectTessel", &MultiplayerGameSetup::DisconnectTessel);
    c.Operation("HidePlayerJoinedText", &MultiplayerGameSetup::HidePlayerJoinedText);
    c.Operation("ShareCustomLink", &MultiplayerGameSetup::ShareCustomLink);
}

Status MultiplayerGameSetup::Validate() const {
    // The upper limit comes from the casts to uint8_t in JoinRoom and OnJoinRandomFailed: 256
    // would wrap to 0 there.
    if (MaxNumPlayers < 1 || MaxNumPlayers > 255)
        return Status::Failure("MaxNumPlayers " + std::to_string(MaxNumPlayers) + ": a room takes 1 to 255 players");
    return {};
}

// The scene name is part of the version, so two scenes of the same build connect with different
// strings.
std::string MultiplayerGameSetup::GameVersion() const {
    return std::to_string(StartUI::MultiplayerVersion) + "." + GetScene().Name();
}

void MultiplayerGameSetup::OnCreate() {
    if (SceneObject* label = GetScene().Find(PlayerJoinedObjectName, true))
        PlayerJoinedText = label->GetComponent<Text>();
}

// Looks up each control on first use and keeps the reference. One that was not found is searched
// for again on the next call and skipped until then, so a scene may lack any of them.
void MultiplayerGameSetup::SetControls(bool on) {
    Scene& scene = GetScene();
    if (!joystick)
        if (SceneObject* o = scene.Find(JoystickName, true)) joystick = o->GetComponent<VirtualJoystick>();
    if (!jumpButton)
        if (SceneObject* o = scene.Find(JumpButtonName, true)) jumpButton = o->GetComponent<TouchButton>();
    if (!punchButton)
        if (SceneObject* o = scene.Find(PunchButtonName, true)) punchButton = o->GetComponent<TouchButton>();
    if (VirtualJoystick* j = joystick.Get()) j->SetActivated(on);
    if (TouchButton* b = jumpButton.Get()) b->SetActivated(on);
    if (TouchButton* b = punchButton.Get()) b->SetActivated(on);
}

void MultiplayerGameSetup::OnStart() {
    SetControls(false);
    // Set here, before OnFrame connects, so that the join starts from OnConnectedToMaster.
    // OnJoinedLobby makes the same JoinRoom call for a client that does enter a lobby.
    if (RoomService* service = RoomService::Current()) service->AutoJoinLobby = false;
}

void MultiplayerGameSetup::OnFrame() {
    RoomService* service = RoomService::Current();
    // A missing service or an existing connection leaves ConnectInUpdate set, so the test is
    // repeated on later frames.
    if (!ConnectInUpdate || !AutoConnect || !service || service->IsConnected()) return;
    // Cleared before connecting, which limits this to one attempt: nothing in this class sets it
    // again, even after a failure. The state is also set first, so an answer arriving during the
    // connect call is not overwritten.
    ConnectInUpdate = false;
    mState = SetupState::Connecting;
    std::string version = GameVersion();
    Log::Info("Connecting to the room service as " + version);
    if (SystemLanguageIsChinese())
        service->ConnectToRegion(std::string(ChineseRegion), version);
    else
        service->ConnectUsingSettings(version);
}

void MultiplayerGameSetup::OnConnectedToMaster() {
    mState = SetupState::OnMasterServer;
    JoinRoom();
}

void MultiplayerGameSetup::OnJoinedLobby() { JoinRoom(); }

// The room name is read at the moment of joining, so StartUI must have set it by then. A random
// join can find no room and then continues in OnJoinRandomFailed; a named join needs no such
// fallback, since the same request creates the room.
void MultiplayerGameSetup::JoinRoom() {
    RoomService* service = RoomService::Current();
    if (!service) return;
    const std::string& name = StartUI::CustomMultiplayerRoomName;
    if (name.empty()) {
        mState = SetupState::JoiningRandom;
        service->JoinRandomRoom();
        return;
    }
    mState = SetupState::JoiningNamed;
    service->JoinOrCreateRoom(name, static_cast<uint8_t>(MaxNumPlayers));
    Analytics::CustomEvent("custom_multiplayer", {{"name", GetScene().Name()}});
}

void MultiplayerGameSetup::OnJoinRandomFailed() {
    RoomService* service = RoomService::Current();
    if (!service) return;
    mState = SetupState::Creating;
    service->CreateRoom(static_cast<uint8_t>(MaxNumPlayers));
}

void MultiplayerGameSetup::OnConnectionFailed(const std::string& cause) {
    // No retry: the loading cover stays up and the controls stay off.
    mState = SetupState::ConnectFailed;
    Log::Error("Cause: " + cause);
}

void MultiplayerGameSetup::OnJoinedRoom() {
    RoomService* service = RoomService::Current();
    mState = SetupState::InRoom;
    Log::Info("Room Name " + (service ? service->RoomName() : std::string()));
    // The pet comes first, so the player reference is filled before the emoticon and talk buttons
    // that depend on it appear.
    SetupPlayer();
    SetControls(true);
    if (SceneObject* o = EmoticonButton.Get()) o->SetActive(true);
    if (SceneObject* o = TalkButton.Get()) o->SetActive(true);
    if (SceneObject* o = LoadingImage.Get()) o->SetActive(false);
}

void MultiplayerGameSetup::SetupPlayer() {
    Log::Info("MultiplayerGameSetup CreatePlayerObject");
    RoomService* service = RoomService::Current();
    if (!service) return;
    Random& random = GetEngine().GetRandom();
    // Empty references are dropped first, so the random pick below can only land on an existing
    // point.
    std::vector<SceneObject*> points;
    for (const auto& ref : SpanwPoints)
        if (SceneObject* p = ref.Get()) points.push_back(p);
    glm::vec3 base = GetTransform().Position();
    if (points.empty()) {
        if (!mWarnedNoSpawnPoints) Log::Warning("MultiplayerGameSetup: no spawn points; the pet starts at the set-up");
        mWarnedNoSpawnPoints = true;
    } else {
        // Relies on the integer Range leaving out its upper bound: with 4 points the index runs
        // from 0 to 3.
        base = points[static_cast<size_t>(random.Range(0, static_cast<int>(points.size())))]->GetTransform().Position();
    }
    // Scatters pets that share a point, along the world axes and at the point's own height: a
    // point at (10, 0, 5) gives x from 7 to 13 and z from 1 to 9. The heading is a turn of up to
    // 45 degrees either way about the vertical axis and ignores the point's rotation.
    glm::vec3 position = base + glm::vec3(random.Range(-3.0f, 3.0f), 0.0f, random.Range(-4.0f, 4.0f));
    glm::quat rotation = glm::angleAxis(glm::radians(random.Range(-45.0f, 45.0f)), glm::vec3(0, 1, 0));
    SceneObject* created = service->Instantiate(std::string(PlayerTemplate), position, rotation, 0);
    // Stored even when null, so a failed creation leaves no pet to forward to and the music
    // untouched.
    player = created;
    if (!created) return;
    Log::Info("char created " + created->Name());
    ToggleSound();
}

// Applies the saved sound setting and does not flip it. With sound off the music object is
// destroyed, so switching the setting on later and calling this again finds nothing to play in
// this scene.
void MultiplayerGameSetup::ToggleSound() {
    SceneObject* music = GetScene().Find(MusicObjectName, true);
    if (!PrefsCodec::GetBool(PrefsKeys::SoundOnPref, true)) {
        if (music) GetScene().Destroy(*music);
    } else if (music) {
        if (AudioSource* source = music->GetComponent<AudioSource>()) source->Play();
    }
}

// Without a pet, as before the room is joined, the request is dropped silently. ChangeTalkText
// behaves the same way.
void MultiplayerGameSetup::ChangeEmoticon(std::string emoticon) {
    if (SceneObject* p = player.Get())
        if (auto* game = p->GetComponent<MultiplayerGame>()) game->ChangeEmoticon(std::move(emoticon));
}

void MultiplayerGameSetup::ChangeTalkText(std::string text) {
    if (SceneObject* p = player.Get())
        if (auto* game = p->GetComponent<MultiplayerGame>()) game->ChangeTalkText(std::move(text));
}

// The pet's MultiplayerGame does the actual loading; with no pet the request is only logged.
void MultiplayerGameSetup::LoadLevel(std::string levelName) {
    Log::Info("Loadlevel " + levelName);
    if (SceneObject* p = player.Get())
        if (auto* game = p->GetComponent<MultiplayerGame>()) game->LoadLevel(std::move(levelName));
}

// Leaves the room before closing the connection, and can also be called outside a room. After a
// normal start ConnectInUpdate is already false, so OnFrame does not connect again.
void MultiplayerGameSetup::DisconnectTessel() {
    RoomService* service = RoomService::Current();
    if (!service) return;
    if (service->InRoom()) service->LeaveRoom();
    service->Disconnect();
    mState = SetupState::Gone;
}

void MultiplayerGameSetup::OnPlayerConnected(const RoomPlayer& other) {
    Log::Info("Player joined: " + other.nick);
    if (Text* label = PlayerJoinedText.Get()) label->SetText(std::string(PlayerJoinedMessage));
    // The string has to match the operation name registered in Describe, so a rename must change
    // both.
    Invoke("HidePlayerJoinedText", 3.0f);
}

void MultiplayerGameSetup::HidePlayerJoinedText() {
    if (Text* label = PlayerJoinedText.Get()) label->SetText("");
}

// Only builds, logs and returns the text. The room part uses the name chosen in StartUI, not the
// service's current room, so it is left out after a random join; a room called "Den" ends the text
// with ". Room Name : Den".
std::string MultiplayerGameSetup::ShareCustomLink() {
    const std::string& room = StartUI::CustomMultiplayerRoomName;
    std::string text = "Come Play Multiplayer Brindlewick with me! Click here " + InvitationLink;
    if (!room.empty()) text += ". Room Name : " + room;
    Log::Info("Share: " + text);
    return text;
}

}  // namespace bw
