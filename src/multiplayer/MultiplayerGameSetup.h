#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/room/RoomService.h"

#include <string>
#include <vector>

namespace bw {

class Text;
class TouchButton;
class VirtualJoystick;

// The lobby of a multiplayer scene: on the first frame it connects to the room service with this scene's game
// version string, puts the player into a room (a random one, or the one named in the start menu), creates the
// player's networked pet at a spawn point and switches the on-screen controls on.
class MultiplayerGameSetup : public Component, public RoomCallbacks {
  public:
    enum class SetupState {
        NotConnected,
        Connecting,
        OnMasterServer,
        JoiningRandom,
        JoiningNamed,
        Creating,
        InRoom,
        ConnectFailed,
        Gone
    };

    static constexpr std::string_view PlayerTemplate = "Multiplayer_CharController";
    static constexpr std::string_view PlayerJoinedObjectName = "NewPlayerJoined";
    static constexpr std::string_view PlayerJoinedMessage = "New Player Joined!";
    static constexpr std::string_view JoystickName = "Move_Turn_Joystick";
    static constexpr std::string_view JumpButtonName = "JumpButton";
    static constexpr std::string_view PunchButtonName = "PunchButton";
    static constexpr std::string_view MusicObjectName = "GameMusic";
    static constexpr std::string_view ChineseRegion = "cn";

    bool AutoConnect = true;
    int MaxNumPlayers = 10;
    std::vector<Ref<SceneObject>> SpanwPoints;
    Ref<SceneObject> EmoticonButton;
    Ref<SceneObject> TalkButton;
    Ref<SceneObject> LoadingImage;
    Ref<Text> PlayerJoinedText;
    bool ConnectInUpdate = true;
    Ref<VirtualJoystick> joystick;
    Ref<TouchButton> jumpButton;
    Ref<TouchButton> punchButton;
    Ref<SceneObject> player;

    // Settings of this build: the invitation link put in shared texts, and whether the device counts as set to
    // Chinese (from the system language unless a test sets it).
    static std::string InvitationLink;
    static bool SystemLanguageIsChinese();
    static int ChineseOverride;  // -1: from the system; 0 or 1: as set

    SetupState State() const { return mState; }
    static const char* StateName(SetupState state);
    // This client's game version string: "20.GardenMultiplayer2".
    std::string GameVersion() const;

    void JoinRoom();
    void SetupPlayer();
    void ToggleSound();
    void ChangeEmoticon(std::string emoticon);
    void ChangeTalkText(std::string text);
    void LoadLevel(std::string levelName);
    void DisconnectTessel();
    void HidePlayerJoinedText();
    std::string ShareCustomLink();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    Status Validate() const override;

    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnJoinRandomFailed() override;
    void OnConnectionFailed(const std::string& cause) override;
    void OnJoinedRoom() override;
    void OnPlayerConnected(const RoomPlayer& player) override;

    static void ResetStatics();
    static void Describe(ClassInfo<MultiplayerGameSetup>& c);

  private:
    void SetControls(bool on);
    SetupState mState = SetupState::NotConnected;
    bool mWarnedNoSpawnPoints = false;
};

}  // namespace bw
