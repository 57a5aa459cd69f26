#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/graphics/GraphicsComponent.h"

#include <glm/glm.hpp>

#include <string>

namespace bw {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
const EnumInfo& DescribeEnum(TextAnchor);

// Text standing in the world on its object's XY plane (facing -Z, readable from a camera looking along +Z).
// A line is CharacterSize x FontSize / 10 world units tall; Anchor says which point of the text block sits at
// the object's position. FontPath names a TTF file under content/fonts; empty is the built-in font. A font file
// that is missing gives one error naming it and this object, and the built-in font.
class TextMesh : public GraphicsComponent {
  public:
    GraphicsKind Kind() const override { return GraphicsKind::Text; }

    std::string Text;
    glm::vec4 Color{1.0f};
    float CharacterSize = 1.0f;
    int FontSize = 10;
    TextAnchor Anchor = TextAnchor::MiddleCenter;
    std::string FontPath;

    // The font actually used: FontPath when it names an existing file, else empty (the built-in font).
    const std::string& ResolvedFont() const;
    float LineHeight() const { return CharacterSize * static_cast<float>(FontSize) / 10.0f; }

    void OnCreate() override;
    Status Validate() const override;
    static void Describe(ClassInfo<TextMesh>& c);

  private:
    mutable std::string mResolvedFont;
    mutable std::string mResolvedFrom;
    mutable bool mResolved = false;
};

}  // namespace bw
