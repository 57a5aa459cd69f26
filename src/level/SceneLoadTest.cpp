/*
 * Forwards the button press to SceneFlow's immediate load, giving its own class name for the log
 * line.
 */
#include "level/SceneLoadTest.h"

#include "level/SceneFlow.h"

namespace bw {

void SceneLoadTest::LoadScene() { SceneFlow::LoadNow(GetEngine(), SceneName, "SceneLoadTest"); }

void SceneLoadTest::Describe(ClassInfo<SceneLoadTest>& c) {
    c.Field("SceneName", &SceneLoadTest::SceneName);
    c.Operation("LoadScene", &SceneLoadTest::LoadScene);
}

}  // namespace bw
