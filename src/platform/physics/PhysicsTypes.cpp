/*
 * Gives the physics enums their name and number tables. The unnamed parameter serves only to pick
 * the overload, and each table is a static built on the first call, so the returned reference
 * stays valid afterwards.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

namespace bw {

const EnumInfo &DescribeEnum(ForceMode) {
    // These numbers follow the enumerators' declaration order, so reordering the enum means
    // changing them too.
    static const EnumInfo info{"ForceMode", {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 3}}};
    return info;
}

const EnumInfo &DescribeEnum(RigidbodyConstraints) {
    // The combined entries are sums of single bits: 7 is 1+2+4, 56 is 8+16+32, and 63 is both.
    static const EnumInfo info{"RigidbodyConstraints",
                               {{"None", 0},
                                {"FreezePositionX", 1},
                                {"FreezePositionY", 2},
                                {"FreezePositionZ", 4},
                                {"FreezeRotationX", 8},
                                {"FreezeRotationY", 16},
                                {"FreezeRotationZ", 32},
                                {"FreezePosition", 7},
                                {"FreezeRotation", 56},
                                {"FreezeAll", 63}}};
    return info;
}

const EnumInfo &DescribeEnum(CapsuleDirection) {
    static const EnumInfo info{"CapsuleDirection", {{"X", 0}, {"Y", 1}, {"Z", 2}}};
    return info;
}

}  // namespace bw
