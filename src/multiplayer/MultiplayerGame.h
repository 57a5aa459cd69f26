#pragma once

#include "pet/PetNetworkBridge.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/room/RoomService.h"

#include <string>
#include <vector>

namespace bw {

class NetworkView;

// On the networked pet "Multiplayer_CharController", on every client's copy. The owning client loads the chosen
// pet and accessory on all copies and names its player; every copy answers the pet's RPCs, and only those sent
// by the pet's owner.
class MultiplayerGame : public Component, public RpcReceiver, public PetNetworkBridge {
  public:
    static constexpr std::string_view DefaultPetName = "Shadow";
    static constexpr std::string_view LoadingLabelName = "LoadingLabel";
    static constexpr std::string_view NumPlayersLabelName = "NumPlayersLabel";

    std::vector<Ref<SceneObject>> Pets;
    float InactiveDisconnectTime = 300;
    Ref<SceneObject> Player;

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
    void SendJump() override {}
    void SendPunch() override {}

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
    bool mPendingEmoticon = false;
    bool mPendingTalkText = false;
};

}  // namespace bw
