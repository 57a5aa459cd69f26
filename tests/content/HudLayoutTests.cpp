#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRect.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

ScreenRect RectOf(test::GameSceneContext& ctx, const char* name) {
    const SceneObject* o = ctx.GetScene().Find(name, true);
    const UIRect* rect = o ? o->GetComponent<UIRect>() : nullptr;
    EXPECT_NE(rect, nullptr) << name;
    return rect ? rect->Rect() : ScreenRect{};
}

// The progress bar shares the top of the screen with the score, the balances and the corner buttons. On a wide
// screen it fills the gap between the score and the balances; on a tall one that gap is too narrow to read, so
// it takes a row of its own under the balances, right of the buttons, and its star stays on the screen.
TEST(PlaceHud, TheProgressBarHasRoomToReadInBothOrientations) {
    struct Screen {
        glm::vec2 size;
        float minWidth;
    };
    for (const char* place :
         {"Game", "TutorialRoom", "Garden1", "Classroom", "Farm", "Playground", "Supermarket", "Beach"}) {
        test::GameSceneContext ctx;
        ASSERT_TRUE(ctx.LoadPlace(place));
        for (const Screen& s : {Screen{{720, 1280}, 360}, Screen{{1280, 720}, 640}, Screen{{720, 1280}, 360}}) {
            SCOPED_TRACE(std::string(place) + " " + std::to_string(int(s.size.x)) + "x" +
                         std::to_string(int(s.size.y)));
            ctx.GetEngine().GetSubsystem<Input>()->SetScreenSize(s.size);
            ctx.Step(2);
            const ScreenRect bar = RectOf(ctx, "ProgressBar");
            const ScreenRect star = RectOf(ctx, "ScoreStarImage");
            EXPECT_GE(bar.Width, s.minWidth);
            for (const char* other :
                 {"TotalScorePanel", "CoinsPanel", "DiamondsPanel", "MissionsButton", "HomeButton"}) {
                if (!ctx.GetScene().Find(other, true)) continue;  // the tutorial has no corner buttons
                EXPECT_FALSE(Overlap(bar, RectOf(ctx, other))) << "the bar covers " << other;
                EXPECT_FALSE(Overlap(star, RectOf(ctx, other))) << "the bar's star covers " << other;
            }
            EXPECT_LE(star.X + star.Width, s.size.x) << "the star is off the screen";
        }
    }
}

}  // namespace
}  // namespace bw
