#include "level/ChangeScene.h"

#include "level/Game.h"
#include "level/GameExtensions.h"
#include "level/SceneFlow.h"
#include "platform/core/Log.h"
#include "platform/physics/Contact.h"

namespace bw {

void ChangeScene::OnContactEnter(const Contact& contact) {
    if (mLeaving || !SceneFlow::IsPetRoot(contact)) return;
    mLeaving = true;
    if (SceneName == OutsideSceneName) SceneFlow::ReportAchievement(GoOutsideAchievement);
    // A doorway in a scene without a live level controller still leads on; there is just no label to show.
    if (Game* game = Game::Instance.Get()) game->ShowLoading(std::string(LoadingText));
    Invoke("LoadLevel", cLoadDelay);
}

void ChangeScene::LoadLevel() {
    if (!SceneFlow::LoadNow(GetEngine(), SceneName, "ChangeScene")) mLeaving = false;
}

void ChangeScene::Describe(ClassInfo<ChangeScene>& c) {
    c.Field("SceneName", &ChangeScene::SceneName);
    c.Operation("LoadLevel", &ChangeScene::LoadLevel);
}

}  // namespace bw
