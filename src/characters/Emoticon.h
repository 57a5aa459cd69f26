#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <memory>
#include <string>
#include <vector>

namespace bw {

class Material;
class MeshRenderer;
class TextMesh;

// The emotion sign and talk bubble above a player's pet in a shared room. The sign is this object's own mesh
// renderer, hidden until the first ChangeEmotion; each emotion is a material named after it.
class Emoticon : public Component {
  public:
    Ref<SceneObject> TalkBubble;
    std::vector<Ref<TextMesh>> TalkTexts;
    // Material files (content/materials/<name>.json), one per emotion; a material's name is its emotion's.
    std::vector<std::string> Materials;
    Ref<MeshRenderer> renderer;

    void OnCreate() override;
    void OnStart() override;

    // Shows the sign with the material named exactly `emoticonName`; with no such material the sign shows none.
    void ChangeEmotion(std::string emoticonName);
    // Shows the bubble with `text` on every talk text. Nothing here hides it again.
    void ChangeTalkText(std::string text);

    static void Describe(ClassInfo<Emoticon>& c);

  private:
    std::vector<std::shared_ptr<Material>> mMaterials;
};

}  // namespace bw
