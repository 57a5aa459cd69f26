#include "level/SceneLoader.h"

namespace bw {

void SceneLoader::Describe(ClassInfo<SceneLoader>& /*c*/) {}

}  // namespace bw
