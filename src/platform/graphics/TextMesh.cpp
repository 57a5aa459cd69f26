/*
 * Describes and checks the text component's fields, and turns its font path into a file. The
 * lookup result is cached with the path it came from, so the font is searched for again only after
 * FontPath changes.
 */
#include "platform/graphics/TextMesh.h"

#include "platform/scene/ContentPaths.h"

#include <cmath>
#include <filesystem>

namespace bw {

// The argument's type picks the overload and its value is unused. The numbers must match the order
// of the enumerators.
const EnumInfo& DescribeEnum(TextAnchor) {
    static const EnumInfo info{"TextAnchor",
                               {{"UpperLeft", 0},
                                {"UpperCenter", 1},
                                {"UpperRight", 2},
                                {"MiddleLeft", 3},
                                {"MiddleCenter", 4},
                                {"MiddleRight", 5},
                                {"LowerLeft", 6},
                                {"LowerCenter", 7},
                                {"LowerRight", 8}}};
    return info;
}

void TextMesh::Describe(ClassInfo<TextMesh>& c) {
    c.Field("Text", &TextMesh::Text);
    c.Field("Color", &TextMesh::Color);
    c.Field("CharacterSize", &TextMesh::CharacterSize);
    c.Field("FontSize", &TextMesh::FontSize);
    c.Field("Anchor", &TextMesh::Anchor);
    c.Field("FontPath", &TextMesh::FontPath);
}

Status TextMesh::Validate() const {
    // Written as a negated comparison so that NaN fails too; isfinite then refuses infinity.
    if (!(CharacterSize > 0) || !std::isfinite(CharacterSize))
        return Status::Failure("CharacterSize: must be above zero");
    if (FontSize <= 0) return Status::Failure("FontSize: must be above zero");
    if (!FontPath.empty() && !ContentPaths::IsSafeRelative(FontPath)) {
        return Status::Failure("FontPath: '" + FontPath + "' is not a plain path under content/fonts");
    }
    return {};
}

// Looks the font up now so that a missing file is reported at creation; the result stays cached.
void TextMesh::OnCreate() { (void)ResolvedFont(); }

const std::string& TextMesh::ResolvedFont() const {
    // A failed lookup is cached as an empty result as well, so the error is logged once per path
    // and not on every call.
    if (mResolved && mResolvedFrom == FontPath) return mResolvedFont;
    mResolved = true;
    mResolvedFrom = FontPath;
    mResolvedFont.clear();
    if (FontPath.empty()) return mResolvedFont;
    auto file = ContentPaths::ResolveIn("fonts", FontPath);
    std::error_code error;
    // The error_code overload reports a file system failure as false instead of throwing, which
    // leads to the built-in font.
    if (file && std::filesystem::is_regular_file(*file, error)) {
        mResolvedFont = file->string();
        return mResolvedFont;
    }
    Log::Error((file ? file->string() : FontPath) + ": no such font (wanted by TextMesh on '" + Name() +
               "'); using the built-in font");
    return mResolvedFont;
}

}  // namespace bw
