/*
 * Runs a networked pet on each client, both the one the local player owns and the copies of other
 * players' pets. OnStart splits the two: the owned pet becomes Instance and announces its model,
 * accessory and name through buffered RPCs, while a copy only gives up its physics. OnRpc accepts
 * those calls on either kind, provided they come from the owner. Scores are totalled locally,
 * published as a player property and read back from the room for ranking. A round closes in
 * EndGame and reopens in EndResultScreen; leaving goes through LeaveFor.
 */
#include "multiplayer/MultiplayerGame.h"

#include "characters/Emoticon.h"
#include "level/Game.h"
#include "level/GameExtensions.h"
#include "level/PetLoader.h"
#include "level/PrefsKeys.h"
#include "level/ScorePopup.h"
#include "multiplayer/CoinsManagerMultiplayer.h"
#include "multiplayer/MultiplayerTimer.h"
#include "multiplayer/TesselNetworkJoystick.h"
#include "pet/JoystickEventAnimator.h"
#include "pet/RigidbodyFPSController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/RigidBody.h"
#include "platform/room/NetworkAnimator.h"
#include "platform/room/NetworkView.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

#include <glm/gtx/color_space.hpp>

#include <algorithm>
#include <climits>

namespace bw {

Ref<MultiplayerGame> MultiplayerGame::Instance;
std::string MultiplayerGame::PlayerName;
std::vector<MultiplayerGame::RoundResult> MultiplayerGame::Results;

// These statics outlive any one pet, so they are cleared by hand; Results otherwise grows by one
// entry for each finished round.
void MultiplayerGame::ResetStatics() {
    Instance = nullptr;
    PlayerName.clear();
    Results.clear();
}

void MultiplayerGame::Describe(ClassInfo<MultiplayerGame>& c) {
    c.Field("Pets", &MultiplayerGame::Pets);
    c.Field("ScoreTextTemplate", &MultiplayerGame::ScoreTextTemplate);
    c.Field("ThudSounds", &MultiplayerGame::ThudSounds);
    c.Field("CoinCollectAudioClip", &MultiplayerGame::CoinCollectAudioClip);
    c.Field("InactiveDisconnectTime", &MultiplayerGame::InactiveDisconnectTime);
    c.Operation("ChangeEmoticon", &MultiplayerGame::ChangeEmoticon);
    c.Operation("ChangeTalkText", &MultiplayerGame::ChangeTalkText);
    c.Operation("LoadLevel", &MultiplayerGame::LoadLevel);
    c.Operation("UpdateNumPlayers", &MultiplayerGame::UpdateNumPlayers);
    c.Operation("UpdateScoreText", &MultiplayerGame::UpdateScoreText);
    c.Operation("EndGame", &MultiplayerGame::EndGame);
    c.Operation("ResetIdleTimer", &MultiplayerGame::ResetIdleTimer);
    c.Operation("PlayThudSound", &MultiplayerGame::PlayThudSound);
    c.Operation("PlayCoinCollectSound", &MultiplayerGame::PlayCoinCollectSound);
    c.Operation("ShowAd", &MultiplayerGame::ShowAd);
}

namespace {

// A name from a peer may pick a template only inside the accessories folder.
bool IsSinglePathSegment(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Two dots anywhere reject the name, so "cat..hat" fails too, while the single dot in "hat.v2"
    // passes.
    if (name.find("..") != std::string_view::npos) return false;
    // The cast keeps bytes from 0x80 up out of the control-character test where char is signed, so
    // accented UTF-8 names pass.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::string StoredString(std::string_view key) { return KeyValueStore::Current().GetString(key, ""); }

}  // namespace

NetworkView* MultiplayerGame::View() const { return GetComponent<NetworkView>(); }

// A pet without a NetworkView counts as not owned, so the owner-only methods do nothing on it.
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
    // Starts the idle count at its full length, so OnFrame does not time out on whatever the field
    // began with.
    ResetIdleTimer();
    Instance = *this;
    CoinsManager = Object().AddComponent<CoinsManagerMultiplayer>();
    Player = Object();

    // The stored name is used only when PetName holds nothing; a PetName holding an empty string
    // goes straight to the default below.
    std::string petName = Game::PetName.value_or(StoredString(PrefsKeys::PetName));
    if (petName.empty()) petName = std::string(DefaultPetName);
    std::string accessory =
        Game::CurrentAccessory.empty() ? StoredString(PrefsKeys::CurrentAccessory) : Game::CurrentAccessory;
    // Time may have been stopped by whatever led here, as TutorialGame does before its own load,
    // and the repeating score update below needs it running.
    GetEngine().GetTime().SetTimeScale(1.0f);
    PlayerName = StoredString(PrefsKeys::MultiplayerName);
    // A player with no stored name gets one such as "Cat-417", which makes it less likely that two
    // of them look alike in the score list.
    if (PlayerName.empty()) PlayerName = petName + "-" + std::to_string(GetEngine().GetRandom().Range(111, 999));
    if (RoomService* service = RoomService::Current()) service->SetLocalNick(PlayerName);

    // The pet is announced before its accessory, so a client that handles the calls in order has
    // the model chosen before dressing it. The name goes to the others only, so SetName does not
    // run on the owner's client through this call.
    view->RPC("LoadPet", RpcDelivery::AllViaServerBuffered, {petName});
    view->RPC("LoadAccessories", RpcDelivery::AllViaServerBuffered, {petName, accessory});
    view->RPC("SetName", RpcDelivery::OthersBuffered, {PlayerName});
    Analytics::CustomEvent("level", {{"name", GetScene().Name()}});
    if (SceneObject* label = GetScene().Find(LoadingLabelName, true))
        if (Text* text = label->GetComponent<Text>()) text->SetEnabled(false);
    InvokeRepeating("UpdateScoreText", 1.0f, 1.0f);
    if (SceneObject* panel = ScorePanelChild()) panel->SetActive(false);
}

void MultiplayerGame::OnDestroy() {
    // Only the registered pet clears Instance, so destroying another player's copy leaves the
    // local pet in place.
    if (Instance.Get() == this) Instance = nullptr;
}

bool MultiplayerGame::OnRpc(const RpcMessage& message) {
    const std::string& m = message.method;
    bool ours = m == "LoadPet" || m == "LoadAccessories" || m == "SetName" || m == "PublishChangeEmoticon" ||
                m == "PublishChangeText";
    // The result says whether the method name is known, not whether the call was carried out: a
    // call dropped below for its sender still returns true.
    if (!ours) return false;
    NetworkView* view = View();
    // The sender's player number has to match the view's owner, so one player cannot rename,
    // re-dress or speak for another's pet on this client.
    if (!view || message.sender != view->OwnerActor) {
        Log::Warning(m + " for " + Object().Name() + " from player " + std::to_string(message.sender) +
                     ", who does not own it: dropped");
        return true;
    }
    // Missing arguments read as empty strings instead of running past the list: LoadPet then takes
    // the default pet, and LoadAccessories returns early.
    auto arg = [&](size_t i) { return i < message.args.size() ? message.args[i] : std::string(); };
    if (m == "LoadPet")
        LoadPet(arg(0));
    else if (m == "LoadAccessories")
        LoadAccessories(arg(0), arg(1));
    else if (m == "SetName")
        SetName(arg(0));
    else if (m == "PublishChangeEmoticon") {
        // Only the latest emoticon and the latest text are kept, so calls that arrive before the
        // sign is ready collapse to the last of each.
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
    // Both pending flags stay set on this return, so OnFrame tries again each frame until the sign
    // has started.
    if (!sign || !sign->HasStarted()) return;
    if (mPendingEmoticon) sign->ChangeEmotion(LastEmoticon);
    if (mPendingTalkText) sign->ChangeTalkText(LastTalkText);
    mPendingEmoticon = mPendingTalkText = false;
}

void MultiplayerGame::OnFrame() {
    // Comes before the ownership test because copies have signs to show too.
    if (mPendingEmoticon || mPendingTalkText) ShowSign();
    if (!IsMine()) return;
    // The idle time-out counts on the result screen too: only the player's own input resets it.
    DisconnectTimeLeft -= GetEngine().GetTime().DeltaTime();
    // The count stays below zero while the scene loads, so without Disconnecting each further
    // frame would start another load.
    if (DisconnectTimeLeft < 0 && !Disconnecting) {
        Disconnecting = true;
        Log::Info("Idle for " + std::to_string(static_cast<int>(InactiveDisconnectTime)) + " s: leaving the room");
        LeaveFor(std::string(LeaveScene));
    }
}

void MultiplayerGame::ResetIdleTimer() {
    if (!IsMine()) return;
    DisconnectTimeLeft = InactiveDisconnectTime;
}

RigidbodyFPSController* MultiplayerGame::Controller() {
    // The lookup is repeated until it finds a controller and the Ref is then reused; a pet without
    // one gives null.
    if (!mController)
        if (auto* c = GetComponent<RigidbodyFPSController>()) mController = *c;
    return mController.Get();
}

TesselNetworkJoystick* MultiplayerGame::Joystick() const { return GetComponent<TesselNetworkJoystick>(); }

void MultiplayerGame::SendJump() {
    if (TesselNetworkJoystick* bridge = Joystick()) bridge->NetworkJump();
}

void MultiplayerGame::SendPunch() {
    if (TesselNetworkJoystick* bridge = Joystick()) bridge->HitWithPaw();
}

// Walks from the touched object up through its parents, noting a "Player" tag on the way, and
// stops at the first MultiplayerGame. An untagged paw under a tagged pet therefore counts, but a
// tag found only above the pet does not.
MultiplayerGame* MultiplayerGame::PetOf(SceneObject& touched) {
    bool tagged = false;
    for (SceneObject* o = &touched; o; o = o->Parent()) {
        tagged |= o->CompareTag("Player");
        if (auto* game = o->GetComponent<MultiplayerGame>()) return tagged ? game : nullptr;
    }
    return nullptr;
}

// ---- scores ----

int MultiplayerGame::ReadScore(const wire::Table& properties) {
    auto it = properties.find(ScoreKey);
    if (it == properties.end()) return 0;
    // A score of another type reads as 0, just like a missing one; SetScore writes an int32.
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : 0;
}

// GetScores builds its rows from tags, a tab and a line break, so a nick holding any of these
// would upset the list. Each is swapped for one plain character: "<b>Rex" becomes "(b)Rex".
std::string MultiplayerGame::ListName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '<')
            out += '(';
        else if (c == '>')
            out += ')';
        else if (c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
            out += ' ';
        else
            out += c;
    }
    return out;
}

void MultiplayerGame::SetScore(int score) {
    // The local total changes even outside a room, where nothing is published.
    mRoundScore = score;
    if (RoomService* service = RoomService::Current(); service && service->InRoom())
        service->SetLocalProperties({{std::string(ScoreKey), wire::Value(static_cast<int32_t>(score))}});
}

void MultiplayerGame::ShowScore(std::string itemName, int itemScore) {
    if (!IsMine()) return;
    // The round's total is kept here and written whole: two scores within one round trip both count, where
    // adding to the property as last echoed would lose one.
    const long long total = static_cast<long long>(mRoundScore) + itemScore;
    // The sum is made in a wider type and clamped, so it sticks at the int limit instead of
    // overflowing: 2147483640 plus 25 is stored as 2147483647.
    SetScore(static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX)));
    if (!mScoreTextParent)
        if (SceneObject* parent = GetScene().Find(ScoreTextParentName, true)) mScoreTextParent = *parent;
    SceneObject* parent = mScoreTextParent.Get();
    // The score is already counted here, so a scene without the parent or the template loses only
    // the popup.
    if (!parent || ScoreTextTemplate.empty()) return;
    // Show has already written "+25" on the label; the text is replaced with one that also names
    // the item, such as "+25 Vase", while the popup's tweens carry on.
    if (SceneObject* popup = ScorePopup::Show(GetScene(), ScoreTextTemplate, parent, itemScore)) {
        if (Text* text = popup->GetComponentInChildren<Text>())
            text->SetText("+" + std::to_string(itemScore) + " " + itemName);
    }
}

// Lists the room's players by published score, highest first. The sort is stable, so ties keep the
// order in which Players() gives them, and outside a room the table is empty.
std::vector<MultiplayerGame::ScoreEntry> MultiplayerGame::RankedScores() const {
    RoomService* service = RoomService::Current();
    std::vector<ScoreEntry> table;
    if (!service || !service->InRoom()) return table;
    // The local player's nick comes from LocalNick, the same value GetScores compares with to find
    // the row to colour.
    for (const RoomPlayer& p : service->Players())
        table.push_back({p.isLocal ? service->LocalNick() : p.nick, ReadScore(p.properties)});
    // Two players may share a nick name; both are listed.
    std::stable_sort(table.begin(), table.end(),
                     [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
    return table;
}

// Nothing means this pet is not the local player's, and an empty string means there is no room;
// the callers here turn both into an empty text.
std::optional<std::string> MultiplayerGame::GetScores(bool /*final*/) const {
    if (!IsMine()) return std::nullopt;
    RoomService* service = RoomService::Current();
    if (!service || !service->InRoom()) return std::string();
    const std::vector<ScoreEntry> table = RankedScores();
    const std::string& me = service->LocalNick();
    std::string out;
    for (size_t i = 0; i < table.size(); ++i) {
        // A row reads "2:  Rex", then a tab and the score in italics.
        std::string line = std::to_string(i + 1) + ":  " + ListName(table[i].nick) + "\t <i>" +
                           std::to_string(table[i].score) + "</i>";
        // The nick is compared as it was given, not as ListName rewrote it, or a local name with a
        // bracket in it would not match.
        out += table[i].nick == me ? "<color=#ffffffff>" + line + "</color>\n" : line + "\n";
    }
    return out;
}

void MultiplayerGame::UpdateScoreText() {
    if (!IsMine()) return;
    if (!mScoreText)
        if (SceneObject* label = GetScene().Find(ScoreTextName, true)) mScoreText = label->GetComponent<Text>();
    if (Text* text = mScoreText.Get()) text->SetText(GetScores(false).value_or(""));
}

// The named panel is a holder and its first child is what gets shown and hidden, so that child has
// to stay first in the scene.
SceneObject* MultiplayerGame::ScorePanelChild() const {
    SceneObject* panel = GetScene().Find(ScorePanelName, true);
    if (!panel || panel->GetTransform().Children().empty()) return nullptr;
    return &panel->GetTransform().Children().front()->Object();
}

void MultiplayerGame::EndGame() {
    // gameRunning lets a round end once: another call before EndResultScreen returns here and
    // records no second result.
    if (!IsMine() || !gameRunning) return;
    gameRunning = false;
    Log::Info("EndGame");
    // The text is taken once, so the recorded result and the panel agree even if scores change in
    // between.
    const std::string scores = GetScores(true).value_or("");
    MultiplayerTimer* timer = GetScene().FindComponent<MultiplayerTimer>(true);
    // A scene without a MultiplayerTimer still records the round, with 0.0 as its start time.
    Results.push_back({timer ? timer->StartTime : 0.0, scores, RankedScores()});
    SceneObject* panel = ScorePanelChild();
    if (panel) {
        panel->SetActive(true);
        if (SceneObject* list = GameExtensions::FindChildByName(panel, ScoreTextName))
            if (Text* text = list->GetComponent<Text>()) text->SetText(scores);
    }
    if (TesselNetworkJoystick* bridge = Joystick()) bridge->HideUI();
    Ref<Text> restart;
    if (panel)
        if (SceneObject* o = GameExtensions::FindChildByName(panel, RestartTextName))
            if (Text* t = o->GetComponent<Text>()) restart = *t;
    const float wait = static_cast<float>(MultiplayerTimer::WaitAfterCompleteTime);
    Ref<MultiplayerGame> self(*this);
    auto show = [restart](float value) {
        if (Text* t = restart.Get()) t->SetText("Restarting in " + std::to_string(static_cast<int>(value)) + " sec...");
    };
    // Called once directly, so the label reads the full wait before the tween's first step.
    show(wait);
    // The tween runs even with no label to write to, because its completion calls EndResultScreen
    // and so reopens the round. It goes from wait down to 0 in that many seconds, and the label
    // drops the fraction: 7.9 reads 7.
    Tween::Value(wait, 0.0f, wait, show).SetOwner(Object()).OnComplete([self] {
        if (MultiplayerGame* game = self.Get()) game->EndResultScreen();
    });
    Invoke("ShowAd", 1.0f);
}

// Undoes EndGame. The score returns to 0 before gameRunning is set, so the next round starts from
// an empty total.
void MultiplayerGame::EndResultScreen() {
    if (SceneObject* panel = ScorePanelChild()) panel->SetActive(false);
    SetScore(0);
    if (TesselNetworkJoystick* bridge = Joystick()) bridge->ShowUI();
    gameRunning = true;
}

void MultiplayerGame::ShowAd() {
    // Scenes without the advert front carry on without one.
    GameExtensions::CallSceneFront(GetScene(), "AdMediation", "ShowInterstitalAd", CallArg{false});
}

void MultiplayerGame::PlayThudSound() {
    if (ThudSounds.empty()) {
        // Warns once per pet; later knocks return silently.
        if (!mWarnedNoThuds) Log::Warning("MultiplayerGame: no ThudSounds; a knock makes no sound");
        mWarnedNoThuds = true;
        return;
    }
    // The pick indexes ThudSounds directly, so it relies on the integer Range leaving out its
    // upper bound: with three sounds it has to give 0, 1 or 2.
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(ThudSounds.size()));
    if (AudioSource* source = GetComponent<AudioSource>())
        source->PlayOneShot(ThudSounds[static_cast<size_t>(pick)], 1.0f);
}

void MultiplayerGame::PlayCoinCollectSound() {
    if (CoinCollectAudioClip.empty()) return;
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(CoinCollectAudioClip, 1.0f);
}

void MultiplayerGame::LoadPet(const std::string& petName) {
    Log::Info("LoadPet : loading " + petName);
    std::string name = petName.empty() ? std::string(DefaultPetName) : petName;
    if (!PetLoader::ChoosePet(Pets, name)) Log::Warning("LoadPet: the networked pet has no model named " + name);
    // Records the name asked for, even when ChoosePet found no model for it.
    LoadedPet = name;
    // The view keeps the transform and the pet's animator in step.
    if (NetworkView* view = View()) {
        view->SyncTransform = true;
        // Looked up only after ChoosePet, so the search sees the children as that choice left
        // them.
        view->ObservedAnimator = GetComponentInChildren<NetworkAnimator>();
    }
    UpdateNumPlayers();
    // Covers the animators of the whole scene, not just this pet's, and is repeated with each
    // LoadPet.
    for (NetworkAnimator* sync : GetScene().FindComponents<NetworkAnimator>(true)) sync->Discrete = true;
}

void MultiplayerGame::LoadAccessories(const std::string& petName, const std::string& accessoryName) {
    Log::Info("LoadAccessories name : " + Object().Name());
    // The name is lower-cased first, so any casing of the no-accessory name counts as none.
    if (accessoryName.empty() || PetLoader::Lower(accessoryName) == PetLoader::NoAccessory) return;
    // The pet name comes straight from the message, without LoadPet's fallback to the default, so
    // an empty one is refused here.
    if (!IsSinglePathSegment(petName) || !IsSinglePathSegment(accessoryName)) {
        Log::Warning("LoadAccessories: '" + petName + "', '" + accessoryName + "' is not a pet and accessory name");
        return;
    }
    Log::Info("accessoryName : " + accessoryName);
    // Unlike LoadedPet, this is set only when the dressing succeeded.
    if (PetLoader::Dress(Object(), petName, accessoryName)) LoadedAccessory = accessoryName;
}

void MultiplayerGame::SetName(const std::string& playerName) {
    ShownName = playerName;
    TextMesh* label = GetComponentInChildren<TextMesh>();
    if (!label) return;
    label->Text = playerName;
    // Any hue, with saturation from 0.5 and value from 0.7 up, so greys and dark tones do not come
    // up. The colour is picked here and not sent, so clients need not agree on it.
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
    // The count leaves out the local player, hence the added one: two others read "3 Players in
    // room.", and a player alone sees an empty label.
    text->SetText(others == 0 ? std::string() : std::to_string(others + 1) + " Players in room.");
}

// Changes nothing here itself: the sign follows when the call arrives in OnRpc, which drops it
// unless the sender owns the pet.
void MultiplayerGame::ChangeEmoticon(std::string emoticon) {
    if (NetworkView* view = View()) view->RPC("PublishChangeEmoticon", RpcDelivery::AllBuffered, {emoticon});
}

void MultiplayerGame::ChangeTalkText(std::string text) {
    if (NetworkView* view = View()) view->RPC("PublishChangeText", RpcDelivery::AllBuffered, {text});
}

void MultiplayerGame::LoadLevel(std::string levelName) {
    if (!IsMine()) return;
    LeaveFor(std::move(levelName));
}

void MultiplayerGame::LeaveFor(std::string sceneName) {
    // Tested before the load starts and the room is left, so an unknown scene changes nothing.
    if (!GetEngine().HasScene(sceneName)) {
        Log::Error("LoadLevel: there is no scene named \"" + sceneName + "\"; staying in the room");
        return;
    }
    // The load routine is started before leaving, since it runs on this pet and the room may take
    // the pet away.
    StartRoutine(LoadRoutine(std::move(sceneName)));
    if (RoomService* service = RoomService::Current()) {
        if (service->InRoom()) service->LeaveRoom();
        service->Disconnect();
    }
}

// Shows the load's progress until the scene changes; it ends with this pet if the room takes the pet first.
Routine MultiplayerGame::LoadRoutine(std::string sceneName) {
    std::shared_ptr<LoadOperation> load = GetEngine().LoadSceneInBackground(sceneName);
    if (!mLoadingText)
        if (SceneObject* label = GetScene().Find(LoadingLabelName, true)) mLoadingText = label->GetComponent<Text>();
    // Without a load operation the routine ends at once.
    while (load && !load->IsDone()) {
        if (Text* label = mLoadingText.Get()) {
            // OnStart switched this Text off, so enabling it is needed as well as activating its
            // object.
            label->SetEnabled(true);
            label->Object().SetActive(true);
            // The percentage is truncated: a progress of 0.427 shows "Loading 42%".
            label->SetText("Loading " + std::to_string(static_cast<int>(load->Progress() * 100.0f)) + "%");
        }
        co_await NextFrame{};
    }
}

}  // namespace bw
