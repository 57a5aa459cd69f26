#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/effects/EffectLifetime.h"
#include "platform/scene/Instantiate.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Effects spawned during play end on their own: the sparkle left where a diamond was taken shrinks away and is
// gone after its time instead of hanging in the room for the rest of the visit.
TEST(SpawnedEffects, TheDiamondSparkleShrinksAndIsGoneAfterItsTime) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace());
    SceneObject* spawned = Instantiate(ctx.GetScene(), "house/DiamondSparkle", glm::vec3(1.0f, 0.5f, 2.0f));
    ASSERT_NE(spawned, nullptr);
    const auto* lifetime = spawned->GetComponent<EffectLifetime>();
    ASSERT_NE(lifetime, nullptr) << "the sparkle needs a lifetime";
    const float seconds = lifetime->Seconds;
    ASSERT_GT(lifetime->ShrinkSeconds, 0.0f);
    Ref<SceneObject> sparkle(spawned);

    ctx.Simulate(seconds - lifetime->ShrinkSeconds - 0.05f);
    ASSERT_TRUE(sparkle);
    const float fullSize = sparkle->GetTransform().LocalScale().x;
    EXPECT_GT(fullSize, 0.5f) << "popped in to its size";
    ctx.Simulate(lifetime->ShrinkSeconds * 0.5f + 0.05f);
    ASSERT_TRUE(sparkle);
    EXPECT_LT(sparkle->GetTransform().LocalScale().x, fullSize * 0.75f) << "shrinking before it goes";
    ctx.Simulate(lifetime->ShrinkSeconds);
    EXPECT_FALSE(sparkle) << "still there " << seconds + 0.2f << " s after it appeared";
}

}  // namespace
}  // namespace bw
