#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace bw {

// How an image is cut by its fill amount. Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
const EnumInfo& DescribeEnum(FillMethod);

// A sprite (a path under content/ the renderer loads; empty draws a plain rectangle in Color, its corners
// rounded), or an icon by name (Icons: a glyph of the icon font or a drawn shape, in Color, fitted to the
// rectangle), optionally filled: progress bars and radial gauges.
class Image : public Graphic {
  public:
    std::string Sprite;
    std::string Icon;
    FillMethod Fill = FillMethod::None;
    int FillOrigin = 0;
    bool FillClockwise = true;
    // How round a plain rectangle's corners are, in canvas units; below 0 rounds them by its size (a quarter of
    // its shorter side, at most 16). Never more than half the shorter side.
    float CornerRadius = -1;

    // The corner radius in canvas units for a rectangle of that size.
    float CornerRadiusFor(float width, float height) const;

    float FillAmount() const { return mFillAmount; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);
    void SetSprite(std::string path) { Sprite = std::move(path); }

    Status Validate() const override;

    static void Describe(ClassInfo<Image>& c);

  private:
    float mFillAmount = 1.0f;
};

}  // namespace bw
