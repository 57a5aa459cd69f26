#pragma once

#include "pet/PetNetworkBridge.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/room/RoomService.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class CoinsManagerMultiplayer;
class NetworkView;
class RigidbodyFPSController;
class SceneObject;
class TesselNetworkJoystick;
class Text;

// On the networked pet "Multiplayer_CharController", on every client's copy. The owning client loads the chosen
// pet and accessory on all copies, names its player, counts its score into the room, shows the live score list
// and the result screen, and leaves after a long idle spell; every copy answers the pet's RPCs, and only those
// sent by the pet's owner.
class MultiplayerGame : public Component, public RpcReceiver, public PetNetworkBridge {
  public:
    static constexpr std::string_view DefaultPetName = "Shadow";
    static constexpr std::string_view LoadingLabelName = "LoadingLabel";
    static constexpr std::string_view NumPlayersLabelName = "NumPlayersLabel";
    static constexpr std::string_view ScoreTextParentName = "ScoreTextParent";
    static constexpr std::string_view ScoreTextName = "ScoreText";
    static constexpr std::string_view ScorePanelName = "ScorePanel";
    static constexpr std::string_view RestartTextName = "RestartText";
    static constexpr std::string_view ScoreKey = "score";
    static constexpr std::string_view LeaveScene = "Loading";

    std::vector<Ref<SceneObject>> Pets;
    std::string ScoreTextTemplate;
    std::vector<std::string> ThudSounds;
    std::string CoinCollectAudioClip;
    float InactiveDisconnectTime = 300;
    bool Disconnecting = false;
    float DisconnectTimeLeft = 0;
    bool gameRunning = true;
    Ref<SceneObject> Player;
    Ref<CoinsManagerMultiplayer> CoinsManager;

    // One line of the ranked score list: a player's nick name (empty while the room has not told it yet) and score.
    struct ScoreEntry {
        std::string nick;
        int score = 0;
        bool operator==(const ScoreEntry&) const = default;
    };
    // Every result screen this client has shown in the run: the round's start, the list it showed and its lines.
    struct RoundResult {
        double roundStart = 0;
        std::string list;
        std::vector<ScoreEntry> entries;
    };
    static std::vector<RoundResult> Results;

    // The owning client's own pet; cleared when it ends.
    static Ref<MultiplayerGame> Instance;
    static std::string PlayerName;

    // What the copy shows, for the report and tests: the loaded pet, accessory and name label, and the last
    // emoticon and talk text received.
    std::string LoadedPet;
    std::string LoadedAccessory;
    std::string ShownName;
    std::string LastEmoticon;
    std::string LastTalkText;

    NetworkView* View() const;
    bool IsMine() const override;
    void SendJump() override;
    void SendPunch() override;
    RigidbodyFPSController* Controller();

    // This client's score in the current round, as last written to its "score" property.
    int RoundScore() const { return mRoundScore; }
    void ShowScore(std::string itemName, int itemScore);
    // The ranked score list (rich text), or nothing on a copy this client does not own.
    std::optional<std::string> GetScores(bool final) const;
    // The lines of that list, best first (ties keep the room's order); empty outside a room.
    std::vector<ScoreEntry> RankedScores() const;
    void UpdateScoreText();
    void EndGame();
    void ResetIdleTimer();
    void PlayThudSound();
    void PlayCoinCollectSound();
    void ShowAd();
    // The networked pet a collider belongs to: the MultiplayerGame on the object or one of its parents, when one
    // of them is tagged "Player"; null for anything else (a scene prop, a pet with no match component).
    static MultiplayerGame* PetOf(SceneObject& touched);
    // A player's "score" property: a 32-bit int, else 0 (any client can write its own properties).
    static int ReadScore(const wire::Table& properties);
    // A name as it may appear in the rich-text list: no markup, one line.
    static std::string ListName(std::string_view name);

    void ChangeEmoticon(std::string emoticon);
    void ChangeTalkText(std::string text);
    void LoadLevel(std::string levelName);
    void UpdateNumPlayers();

    void LoadPet(const std::string& petName);
    void LoadAccessories(const std::string& petName, const std::string& accessoryName);
    void SetName(const std::string& playerName);
    bool OnRpc(const RpcMessage& message) override;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void ResetStatics();
    static void Describe(ClassInfo<MultiplayerGame>& c);

  private:
    void ShowSign();
    void SetScore(int score);
    void LeaveFor(std::string sceneName);
    Routine LoadRoutine(std::string sceneName);
    void EndResultScreen();
    SceneObject* ScorePanelChild() const;
    TesselNetworkJoystick* Joystick() const;
    Ref<SceneObject> mScoreTextParent;
    Ref<Text> mScoreText;
    Ref<Text> mLoadingText;
    Ref<RigidbodyFPSController> mController;
    int mRoundScore = 0;
    bool mWarnedNoThuds = false;
    bool mPendingEmoticon = false;
    bool mPendingTalkText = false;
};

}  // namespace bw
