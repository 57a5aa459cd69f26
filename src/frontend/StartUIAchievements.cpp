// StartUI: the achievements panel, one row per achievement of the catalogue.
#include "frontend/StartUI.h"
#include "platform/core/Scene.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "services/LeaderboardServices.h"

namespace bw {

namespace {
// Vertical distance from the top of one row to the next; it places the rows and also sizes the
// scroll content, so the two stay in step.
constexpr float cRowPitch = 62.0f;
}

// Rebuilds the list from scratch on each opening, so names and ticks follow the catalogue's
// current state. The game items hidden here come back in HideAchievements.
void StartUI::ShowAchievements() {
    ShowHideGameItems(false);
    SceneObject* panel = AchievementsPanel.Get();
    SceneObject* content = AchievementsScrollContent.Get();
    if (panel) panel->SetActive(true);
    if (!content) return;
    for (Transform* child : content->GetTransform().Children()) GetScene().Destroy(child->Object());
    const LeaderboardServices* catalogue = LeaderboardServices::Instance.Get();
    if (!catalogue) {
        Log::Info("No achievement catalogue in this scene; the achievements panel stays empty");
        return;
    }
    int row = 0;
    for (const auto& [key, id] : catalogue->AchievementsMap) {
        SceneObject* item = Instantiate(GetScene(), AchievementItemTemplate);
        if (!item) {
            Log::Warning("The achievement row " + AchievementItemTemplate + " could not be made");
            // Rows already made stay visible, but the content keeps its old height because the
            // sizing below is skipped.
            return;
        }
        item->SetParent(content, true);
        item->GetTransform().SetLocalScale(glm::vec3(1.0f));
        // Row 0 sits at 6, row 1 at 68, row 2 at 130.
        if (UIRect* rect = item->GetComponent<UIRect>()) rect->SetAnchoredY(6.0f + cRowPitch * static_cast<float>(row));
        if (SceneObject* title = item->FindChild("Title")) {
            const std::string* name = catalogue->DisplayName(key);
            // A key without a display name is shown as it is, so no row is left untitled.
            if (Text* text = title->GetComponent<Text>()) text->SetText(name ? *name : key);
        }
        if (SceneObject* tick = item->FindChild("TickImage")) {
            // A completion from any earlier visit or run ticks too, not only those of the list since the last level.
            if (Image* image = tick->GetComponent<Image>()) image->SetEnabled(catalogue->IsCompleted(key));
        }
        ++row;
    }
    // The 12 units cover the 6 above the first row and 6 below the last: ten rows give 632.
    if (UIRect* rect = content->GetComponent<UIRect>())
        rect->SetSizeDelta({0.0f, cRowPitch * static_cast<float>(row) + 12.0f});
}

void StartUI::HideAchievements() {
    if (SceneObject* panel = AchievementsPanel.Get()) panel->SetActive(false);
    ShowHideGameItems(true);
}

}  // namespace bw
