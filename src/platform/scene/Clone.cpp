/*
 * Copies a hierarchy in two passes over shared maps from source to copy. Copy() walks the source
 * depth first, making objects and components and recording each pair; CopyFields() then fills in
 * the fields and uses the maps to redirect references. Clone() runs them in that order, destroys a
 * partial copy on failure and activates the root last.
 */
#include "platform/scene/Clone.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/scene/FieldCopy.h"

#include <unordered_map>
#include <vector>

namespace bw {

namespace {

class Cloner {
  public:
    explicit Cloner(Scene& scene) : mScene(scene) {}

    // Makes the objects and empty components; fields are copied once every copy exists.
    SceneObject* Copy(SceneObject& source, SceneObject* parent, bool isRoot) {
        SceneObject& copy = mScene.CreateObject(source.Name(), parent, source.Tag());
        // The root stays inactive until the copy is complete, so nothing runs on a half-made copy.
        if (isRoot) mRoot = &copy;
        // A child keeps its source's own flag at once, since the inactive root above already holds
        // it back.
        if (isRoot || !source.ActiveSelf()) copy.SetActive(false);
        mObjects[&source] = &copy;
        copy.SetLayer(source.Layer());
        copy.SetStatic(source.IsStatic());
        copy.SetTemplatePath(source.TemplatePath());
        Transform& from = source.GetTransform();
        Transform& to = copy.GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        for (const auto& c : source.Components()) {
            // Left out of the maps too, so a reference to a destroyed component keeps its old
            // target.
            if (c->IsDestroyed()) continue;
            const ClassInfoBase* info = c->Info();
            // One component that cannot be made fails the whole clone instead of being dropped
            // silently.
            if (!info || !info->Creatable()) {
                mError = "Clone \"" + source.Name() + "\": component " + c->TypeName() +
                         " is not a described class and cannot be copied";
                return nullptr;
            }
            std::unique_ptr<Component> made = info->Create();
            // Taken before the move, after which `made` can no longer be used to reach the
            // component.
            Component* raw = made.get();
            copy.Attach(std::move(made));
            raw->SetEnabled(c->Enabled());
            mComponents[c.get()] = raw;
            mPairs.emplace_back(c.get(), raw);
        }
        for (Transform* child : from.Children()) {
            if (child->Object().IsDestroyed()) continue;
            // A failure deep down passes up through every level as null, with mError already set.
            if (!Copy(child->Object(), &copy, false)) return nullptr;
        }
        return &copy;
    }

    // Needs Copy() to have finished: a field on the root may refer to a component of the last
    // child, which has no map entry until that child is made. Both sides of a pair have the same
    // class description, so one field list fits both.
    void CopyFields() {
        for (auto [from, to] : mPairs) {
            for (const FieldInfo& field : from->Info()->Fields()) {
                CopyValue(*field.type, field.address(to), field.address(from));
            }
        }
    }

    const std::string& Error() const { return mError; }
    SceneObject* Root() const { return mRoot; }

  private:
    // Looks a reference up in the maps. A target that is neither a scene object nor a component is
    // shared by source and copy, not duplicated.
    Object* Remap(Object* target) const {
        if (!target) return nullptr;
        if (auto* o = dynamic_cast<SceneObject*>(target)) {
            auto it = mObjects.find(o);
            return it == mObjects.end() ? target : it->second;
        }
        if (auto* c = dynamic_cast<Component*>(target)) {
            auto it = mComponents.find(c);
            return it == mComponents.end() ? target : it->second;
        }
        return target;
    }

    void CopyValue(const TypeDesc& type, void* to, const void* from) {
        CopyFieldValue(type, to, from, [this](Object* target) { return Remap(target); });
    }

    Scene& mScene;
    std::unordered_map<const SceneObject*, SceneObject*> mObjects;
    std::unordered_map<const Component*, Component*> mComponents;
    // Holds the same pairs as mComponents, but in creation order, which an unordered map would not
    // keep.
    std::vector<std::pair<Component*, Component*>> mPairs;
    // Set before anything can fail, so Clone() can find a partial copy even though Copy() returned
    // null.
    SceneObject* mRoot = nullptr;
    std::string mError;
};

}  // namespace

Result<SceneObject*> Clone(SceneObject& source, SceneObject* parent) {
    Scene& scene = source.GetScene();
    Cloner cloner(scene);
    SceneObject* root = cloner.Copy(source, parent, true);
    if (!root) {
        // The partial copy is still inactive: nothing of it ran.
        if (cloner.Root()) scene.DestroyImmediate(*cloner.Root());
        return Result<SceneObject*>::Failure(cloner.Error());
    }
    cloner.CopyFields();
    // Copy() forced the root inactive, so the source's own flag is restored here, after the fields
    // are in place.
    if (source.ActiveSelf()) {
        if (scene.IsLive()) {
            scene.ActivateAsLoaded(*root);
        } else {
            root->SetActive(true);
        }
    }
    return root;
}

}  // namespace bw
