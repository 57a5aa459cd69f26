/*
 * Holds the rules for an image's settings: the range of the fill amount, which combinations
 * Validate accepts, and how round the corners of a plain rectangle come out.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Icons.h"

#include <algorithm>
#include <cmath>

namespace bw {

const EnumInfo& DescribeEnum(FillMethod) {
    static const EnumInfo info{"FillMethod",
                               {{"None", static_cast<int>(FillMethod::None)},
                                {"Horizontal", static_cast<int>(FillMethod::Horizontal)},
                                {"Vertical", static_cast<int>(FillMethod::Vertical)},
                                {"Radial360", static_cast<int>(FillMethod::Radial360)}}};
    return info;
}

// NaN is caught first because std::clamp would hand it back unchanged.
void Image::SetFillAmount(float amount) { mFillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

Status Image::Validate() const {
    // Needed although SetFillAmount clamps, since Describe registers mFillAmount itself as a
    // field. NaN fails this test too.
    if (!(mFillAmount >= 0 && mFillAmount <= 1)) {
        return Status::Failure("FillAmount " + std::to_string(mFillAmount) + " is outside 0..1");
    }
    if (!Icon.empty() && !Icons::Known(Icon)) {
        return Status::Failure("Icon: unknown icon '" + Icon + "' (expected one of " + Icons::NameList() + ")");
    }
    if (!Icon.empty() && !Sprite.empty()) return Status::Failure("Sprite and Icon: give one or the other, not both");
    // A radial fill can start from four sides, a straight one from two ends, so FillOrigin 2 is
    // valid for Radial360 but refused for Horizontal. With FillMethod::None the origin is not
    // checked.
    const int origins = Fill == FillMethod::Radial360 ? 4 : 2;
    if (Fill != FillMethod::None && (FillOrigin < 0 || FillOrigin >= origins)) {
        return Status::Failure("FillOrigin " + std::to_string(FillOrigin) + " is outside 0.." +
                               std::to_string(origins - 1) + " for this fill method");
    }
    return {};
}

// With a negative CornerRadius, a 40x20 rectangle gets 5 and a 200x100 one gets 16, because a
// quarter of 100 is over the cap. An explicit 30 on 100x40 is cut to 20. Negative sizes count as
// 0.
float Image::CornerRadiusFor(float width, float height) const {
    const float shorter = std::max(0.0f, std::min(width, height));
    const float radius = CornerRadius < 0 ? std::min(16.0f, shorter * 0.25f) : CornerRadius;
    return std::min(radius, shorter * 0.5f);
}

void Image::Describe(ClassInfo<Image>& c) {
    c.Base<Graphic>();
    c.Field("Sprite", &Image::Sprite);
    c.Field("Icon", &Image::Icon);
    c.Field("FillMethod", &Image::Fill);
    c.Field("FillOrigin", &Image::FillOrigin);
    c.Field("FillClockwise", &Image::FillClockwise);
    c.Field("CornerRadius", &Image::CornerRadius);
    c.Field("FillAmount", &Image::mFillAmount);
    c.Operation("SetFillAmount", &Image::SetFillAmount);
    c.Operation("SetSprite", &Image::SetSprite);
}

}  // namespace bw
