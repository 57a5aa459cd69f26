#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// Markers on scene objects that belong to other editions of the game. In this edition each acts once, when its
// object is created: it hides its object, destroys it, or leaves it alone. They are tiny and only make sense
// together, so they share this file.

class HideByEnv : public Component {
  public:
    enum class EnvType { Android = 0, IOS = 1 };
    EnvType Env = EnvType::Android;
    void OnCreate() override;
    static void Describe(ClassInfo<HideByEnv>& c);
};
const EnumInfo& DescribeEnum(HideByEnv::EnvType);

// Deactivates its object.
template <class Self> class HideObjectMarker : public Component {
  public:
    void OnCreate() override { Object().SetActive(false); }
    static void Describe(ClassInfo<Self>&) {}
};
class HideForNonAmazonUnderground : public HideObjectMarker<HideForNonAmazonUnderground> {};
class HideNotAmazonUnderground : public HideObjectMarker<HideNotAmazonUnderground> {};
class HideForNotTovrin : public HideObjectMarker<HideForNotTovrin> {};
class HideForNotXmas : public HideObjectMarker<HideForNotXmas> {};

// Destroys its object.
class HideForTovrinAndroid : public Component {
  public:
    void OnCreate() override;
    static void Describe(ClassInfo<HideForTovrinAndroid>&) {}
};

// Leave their object as it is in this edition.
template <class Self> class InertMarker : public Component {
  public:
    static void Describe(ClassInfo<Self>&) {}
};
class HideForAmazonAppstore : public InertMarker<HideForAmazonAppstore> {};
class HideForAmazonUnderground : public InertMarker<HideForAmazonUnderground> {};
class HideForTovrin : public InertMarker<HideForTovrin> {};
class ShowForTovrin : public InertMarker<ShowForTovrin> {};
class AltTextForTovrin : public Component {
  public:
    std::string AltText;  // the other edition's text; not shown here
    static void Describe(ClassInfo<AltTextForTovrin>& c) { c.Field("AltText", &AltTextForTovrin::AltText); }
};

}  // namespace bw
