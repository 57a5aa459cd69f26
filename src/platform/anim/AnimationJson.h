#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Result.h"

#include <functional>
#include <memory>
#include <string_view>

namespace bw {

// Text formats of clips (content/animations/*.json) and animator controllers (content/animators/*.json); the
// README of content/animators describes both. Errors name `source` and the JSON path of the bad value.
Result<std::shared_ptr<AnimationClip>> ParseAnimationClip(std::string_view text, std::string_view source);

// `loadClip` resolves a state's clip that is not defined inline in the file's "clips".
using ClipLoader = std::function<Result<std::shared_ptr<const AnimationClip>>(std::string_view path)>;
Result<std::shared_ptr<AnimatorController>> ParseAnimatorController(std::string_view text, std::string_view source,
                                                                    const ClipLoader& loadClip);

}  // namespace bw
