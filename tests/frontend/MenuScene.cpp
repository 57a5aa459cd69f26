/*
 * Sets up the start menu for tests and gives them ways to press and read it. The constructor
 * replaces the menu's static unlock hooks with ones backed by this object's own sets, so it has to
 * run before the menu is opened. The helpers then work on whichever scene is loaded, and report a
 * missing object as a test failure.
 */
#include "MenuScene.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace bw::test {

namespace {

// Shared by all fakes, since tests reach the count without the component; a new MenuScene sets it
// back to zero.
int gAdvertRequests = 0;

// Stands in for the game's advert front: counts the interstitials asked of it.
class FakeAdvertFront : public Component {
  public:
    void ShowInterstitalAd(bool) { ++gAdvertRequests; }
    static void Describe(ClassInfo<FakeAdvertFront>& c) {
        c.Operation("ShowInterstitalAd", &FakeAdvertFront::ShowInterstitalAd);
    }
};

}  // namespace

MenuScene::MenuScene() {
    gAdvertRequests = 0;
    ComponentRegistry::Instance().Register<FakeAdvertFront>("AdMediation");
    StartUI::UnlockCheck = [this](std::string_view id) { return mLocked.count(std::string(id)) == 0; };
    // Saving also lifts the lock, so the next UnlockCheck for that id passes.
    StartUI::UnlockSave = [this](std::string_view id) {
        mSaved.insert(std::string(id));
        mLocked.erase(std::string(id));
    };
}

StartUI* MenuScene::Open() {
    if (!LoadPlace("VavEzoStart")) return nullptr;
    Step();
    return Menu();
}

StartUI* MenuScene::Menu() {
    StartUI* menu = StartUI::Instance.Get();
    if (!menu) ADD_FAILURE() << "no start menu in " << GetScene().Name();
    return menu;
}

void MenuScene::Click(std::string_view button) {
    SceneObject* object = GetScene().Find(button);
    ASSERT_TRUE(object) << "no active object " << button;
    Button* b = object->GetComponent<Button>();
    ASSERT_TRUE(b) << button << " is not a button";
    b->Click();
}

void MenuScene::Ship(std::string_view scene) {
    // The builder adds nothing and reports success.
    GetEngine().RegisterSceneBuilder(std::string(scene), [](Scene&) { return Status{}; });
}

void MenuScene::AddAdvertFront() { Create("AdvertFront").AddComponent<FakeAdvertFront>(); }

int MenuScene::AdvertRequests() { return gAdvertRequests; }

std::string MenuScene::TextOf(std::string_view object) {
    SceneObject* o = GetScene().Find(object, true);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    if (!t) {
        ADD_FAILURE() << "no text on " << object;
        return {};
    }
    return t->GetText();
}

}  // namespace bw::test
