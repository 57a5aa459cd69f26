/*
 * Dresses a pet: the item's tag selects a slot reference, a wear point and a scale, and the item
 * is then hung on that point. The slot references are static and so shared by all WearItems
 * components, while points and ratios belong to each one. Putting on a second item replaces the
 * reference only; the earlier object is not moved or removed here.
 */
#include "frontend/WearItems.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace bw {

Ref<SceneObject> WearItems::CurrentHat;
Ref<SceneObject> WearItems::CurrentGlasses;
Ref<SceneObject> WearItems::CurrentMoustache;

void WearItems::StartMenuWearItem(SceneObject& item) {
    Ref<SceneObject>* current = nullptr;
    const Ref<SceneObject>* point = nullptr;
    float ratio = 1.0f;
    if (item.CompareTag(WearItemHatTag)) {
        current = &CurrentHat;
        point = &WearHatPoint;
        ratio = HatResizeRatio;
    } else if (item.CompareTag(WearItemGlassesTag)) {
        current = &CurrentGlasses;
        point = &WearGlassesPoint;
        ratio = GlassesRatio;
    } else if (item.CompareTag(WearItemMoustacheTag)) {
        current = &CurrentMoustache;
        point = &WearMoustachePoint;
        ratio = MoustacheRatio;
    } else {
        return;
    }
    // Checked before anything changes, so a missing point leaves both the slot and the item as
    // they were.
    SceneObject* parent = point->Get();
    if (!parent) {
        Log::Warning("WearItems: no wear point for " + item.Name() + " (tag " + item.Tag() + ")");
        return;
    }
    *current = Ref<SceneObject>(item);
    item.SetParent(parent, false);
    Transform& t = item.GetTransform();
    t.SetLocalScale(glm::vec3(ratio));
    t.SetLocalPosition(glm::vec3(0.0f));
    // The quaternion's w comes first, so this is the identity rotation.
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void WearItems::ResetStatics() {
    CurrentHat = nullptr;
    CurrentGlasses = nullptr;
    CurrentMoustache = nullptr;
}

void WearItems::Describe(ClassInfo<WearItems>& c) {
    c.Field("HatResizeRatio", &WearItems::HatResizeRatio);
    c.Field("GlassesRatio", &WearItems::GlassesRatio);
    c.Field("MoustacheRatio", &WearItems::MoustacheRatio);
    c.Field("WearHatPoint", &WearItems::WearHatPoint);
    c.Field("WearGlassesPoint", &WearItems::WearGlassesPoint);
    c.Field("WearMoustachePoint", &WearItems::WearMoustachePoint);
}

}  // namespace bw
