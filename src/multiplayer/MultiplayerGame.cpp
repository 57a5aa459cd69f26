#include "multiplayer/MultiplayerGame.h"

#include "characters/Emoticon.h"
#include "level/Game.h"
#include "level/PetLoader.h"
#include "level/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/RigidBody.h"
#include "platform/room/NetworkView.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

#include <glm/gtx/color_space.hpp>

namespace bw {

Ref<MultiplayerGame> MultiplayerGame::Instance;
std::string MultiplayerGame::PlayerName;

void MultiplayerGame::ResetStatics() {
    Instance = nullptr;
    PlayerName.clear();
}

void MultiplayerGame::Describe(ClassInfo<MultiplayerGame>& c) {
    c.Field("Pets", &MultiplayerGame::Pets);
    c.Field("InactiveDisconnectTime", &MultiplayerGame::InactiveDisconnectTime);
    c.Operation("ChangeEmoticon", &MultiplayerGame::ChangeEmoticon);
    c.Operation("ChangeTalkText", &MultiplayerGame::ChangeTalkText);
    c.Operation("LoadLevel", &MultiplayerGame::LoadLevel);
    c.Operation("UpdateNumPlayers", &MultiplayerGame::UpdateNumPlayers);
}

namespace {

// A name from a peer may pick a template only inside the accessories folder.
bool IsSinglePathSegment(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::string StoredString(std::string_view key) { return KeyValueStore::Current().GetString(key, ""); }

}  // namespace

NetworkView* MultiplayerGame::View() const { return GetComponent<NetworkView>(); }

bool MultiplayerGame::IsMine() const {
    NetworkView* view = View();
    return view && view->IsMine();
}

void MultiplayerGame::OnStart() {
    NetworkView* view = View();
    if (!view || !view->IsMine()) {
        // A copy follows its owner's updates; its own physics would fight them.
        if (RigidBody* body = GetComponent<RigidBody>()) body->SetIsKinematic(true);
        return;
    }
    Instance = *this;
    Player = Object();

    std::string petName = Game::PetName.value_or(StoredString(PrefsKeys::PetName));
    if (petName.empty()) petName = std::string(DefaultPetName);
    std::string accessory =
        Game::CurrentAccessory.empty() ? StoredString(PrefsKeys::CurrentAccessory) : Game::CurrentAccessory;
    GetEngine().GetTime().SetTimeScale(1.0f);
    PlayerName = StoredString(PrefsKeys::MultiplayerName);
    if (PlayerName.empty()) PlayerName = petName + "-" + std::to_string(GetEngine().GetRandom().Range(111, 999));
    if (RoomService* service = RoomService::Current()) service->SetLocalNick(PlayerName);

    view->RPC("LoadPet", RpcDelivery::AllViaServerBuffered, {petName});
    view->RPC("LoadAccessories", RpcDelivery::AllViaServerBuffered, {petName, accessory});
    view->RPC("SetName", RpcDelivery::OthersBuffered, {PlayerName});
    Analytics::CustomEvent("level", {{"name", GetScene().Name()}});
    if (SceneObject* label = GetScene().Find(LoadingLabelName, true))
        if (Text* text = label->GetComponent<Text>()) text->SetEnabled(false);
}

void MultiplayerGame::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

bool MultiplayerGame::OnRpc(const RpcMessage& message) {
    const std::string& m = message.method;
    bool ours = m == "LoadPet" || m == "LoadAccessories" || m == "SetName" || m == "PublishChangeEmoticon" ||
                m == "PublishChangeText";
    if (!ours) return false;
    NetworkView* view = View();
    if (!view || message.sender != view->OwnerActor) {
        Log::Warning(m + " for " + Object().Name() + " from player " + std::to_string(message.sender) +
                     ", who does not own it: dropped");
        return true;
    }
    auto arg = [&](size_t i) { return i < message.args.size() ? message.args[i] : std::string(); };
    if (m == "LoadPet")
        LoadPet(arg(0));
    else if (m == "LoadAccessories")
        LoadAccessories(arg(0), arg(1));
    else if (m == "SetName")
        SetName(arg(0));
    else if (m == "PublishChangeEmoticon") {
        LastEmoticon = arg(0);
        mPendingEmoticon = true;
        ShowSign();
    } else {
        LastTalkText = arg(0);
        mPendingTalkText = true;
        ShowSign();
    }
    return true;
}

// A joiner gets the buffered calls right after the pet is made, before the sign's start step has set it up; the
// sign then shows them on the first frame.
void MultiplayerGame::ShowSign() {
    Emoticon* sign = GetComponentInChildren<Emoticon>();
    if (!sign || !sign->HasStarted()) return;
    if (mPendingEmoticon) sign->ChangeEmotion(LastEmoticon);
    if (mPendingTalkText) sign->ChangeTalkText(LastTalkText);
    mPendingEmoticon = mPendingTalkText = false;
}

void MultiplayerGame::OnFrame() {
    if (mPendingEmoticon || mPendingTalkText) ShowSign();
}

void MultiplayerGame::LoadPet(const std::string& petName) {
    Log::Info("LoadPet : loading " + petName);
    std::string name = petName.empty() ? std::string(DefaultPetName) : petName;
    if (!PetLoader::ChoosePet(Pets, name)) Log::Warning("LoadPet: the networked pet has no model named " + name);
    LoadedPet = name;
    if (NetworkView* view = View()) view->SyncTransform = true;
    UpdateNumPlayers();
}

void MultiplayerGame::LoadAccessories(const std::string& petName, const std::string& accessoryName) {
    Log::Info("LoadAccessories name : " + Object().Name());
    if (accessoryName.empty() || PetLoader::Lower(accessoryName) == PetLoader::NoAccessory) return;
    if (!IsSinglePathSegment(petName) || !IsSinglePathSegment(accessoryName)) {
        Log::Warning("LoadAccessories: '" + petName + "', '" + accessoryName + "' is not a pet and accessory name");
        return;
    }
    Log::Info("accessoryName : " + accessoryName);
    if (PetLoader::Dress(Object(), petName, accessoryName)) LoadedAccessory = accessoryName;
}

void MultiplayerGame::SetName(const std::string& playerName) {
    ShownName = playerName;
    TextMesh* label = GetComponentInChildren<TextMesh>();
    if (!label) return;
    label->Text = playerName;
    Random& random = GetEngine().GetRandom();
    glm::vec3 rgb =
        glm::rgbColor(glm::vec3(random.Range(0.0f, 360.0f), random.Range(0.5f, 1.0f), random.Range(0.7f, 1.0f)));
    label->Color = glm::vec4(rgb, 1.0f);
}

void MultiplayerGame::UpdateNumPlayers() {
    RoomService* service = RoomService::Current();
    size_t others = service ? service->OtherPlayers().size() : 0;
    Log::Info("UpdateNumPlayers " + std::to_string(others));
    SceneObject* label = GetScene().Find(NumPlayersLabelName, true);
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) return;
    text->SetText(others == 0 ? std::string() : std::to_string(others + 1) + " Players in room.");
}

void MultiplayerGame::ChangeEmoticon(std::string emoticon) {
    if (NetworkView* view = View()) view->RPC("PublishChangeEmoticon", RpcDelivery::AllBuffered, {emoticon});
}

void MultiplayerGame::ChangeTalkText(std::string text) {
    if (NetworkView* view = View()) view->RPC("PublishChangeText", RpcDelivery::AllBuffered, {text});
}

void MultiplayerGame::LoadLevel(std::string levelName) {
    if (!IsMine()) return;
    GetEngine().LoadSceneInBackground(levelName);
    if (RoomService* service = RoomService::Current()) {
        if (service->InRoom()) service->LeaveRoom();
        service->Disconnect();
    }
}

}  // namespace bw
