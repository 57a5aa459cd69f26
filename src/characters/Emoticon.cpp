/*
 * Shows a character's mood as a material on its own MeshRenderer and its words in a talk bubble.
 * OnCreate() loads the materials, OnStart() finds the renderer and hides both, and the two Change
 * operations bring them out.
 */
#include "characters/Emoticon.h"

#include "platform/core/Log.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextMesh.h"

namespace bw {

// A name that fails to load is logged and skipped, so positions in mMaterials need not match those
// in Materials; lookups go by name.
void Emoticon::OnCreate() {
    mMaterials.clear();
    for (const std::string& name : Materials) {
        Result<std::shared_ptr<Material>> material = MaterialLibrary::TryLoad(name);
        if (material) {
            mMaterials.push_back(material.Value());
        } else {
            Log::Warning("Emoticon on \"" + Object().Name() + "\": " + material.Error());
        }
    }
}

void Emoticon::OnStart() {
    if (SceneObject* bubble = TalkBubble.Get()) bubble->SetActive(false);
    renderer = GetComponent<MeshRenderer>();
    if (MeshRenderer* sign = renderer.Get()) sign->SetEnabled(false);
}

// Does nothing before OnStart() has found a renderer. The first material with the name wins; an
// unknown name clears the sign's materials, so the previous mood does not linger.
void Emoticon::ChangeEmotion(std::string emoticonName) {
    MeshRenderer* sign = renderer.Get();
    if (!sign) return;
    sign->SetEnabled(true);
    for (const std::shared_ptr<Material>& material : mMaterials) {
        if (material && material->Name() == emoticonName) {
            sign->SetSharedMaterial(material);
            return;
        }
    }
    sign->SetSharedMaterials({});
}

// Every label gets the same text, and unset entries are passed over.
void Emoticon::ChangeTalkText(std::string text) {
    if (SceneObject* bubble = TalkBubble.Get()) bubble->SetActive(true);
    for (const Ref<TextMesh>& entry : TalkTexts) {
        if (TextMesh* label = entry.Get()) label->Text = text;
    }
}

void Emoticon::Describe(ClassInfo<Emoticon>& c) {
    c.Field("TalkBubble", &Emoticon::TalkBubble);
    c.Field("TalkTexts", &Emoticon::TalkTexts);
    c.Field("Materials", &Emoticon::Materials);
    c.Operation("ChangeEmotion", &Emoticon::ChangeEmotion);
    c.Operation("ChangeTalkText", &Emoticon::ChangeTalkText);
}

}  // namespace bw
