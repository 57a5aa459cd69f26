#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Result.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace bw {

// Clips and animator controllers by content path, each file read and parsed once. A path is relative to the content
// folder (ContentPaths; "animators/Dog" or "animators/Dog.json", ".json" implied) and may not leave it. Failures are
// kept too, so a bad file is reported with the same text to every component that names it without being read again.
// Code (tests, benchmarks, procedural content) may Add() entries under any path.
class AnimationLibrary {
  public:
    static AnimationLibrary& Instance();

    Result<std::shared_ptr<const AnimationClip>> LoadClip(std::string_view path);
    Result<std::shared_ptr<const AnimatorController>> LoadController(std::string_view path);

    void AddClip(std::string path, std::shared_ptr<const AnimationClip> clip);
    // The controller must be Resolve()d already.
    void AddController(std::string path, std::shared_ptr<const AnimatorController> controller);
    void Clear();

    // The file a content path names.
    static std::string FilePath(std::string_view path);

  private:
    std::map<std::string, Result<std::shared_ptr<const AnimationClip>>, std::less<>> mClips;
    std::map<std::string, Result<std::shared_ptr<const AnimatorController>>, std::less<>> mControllers;
};

}  // namespace bw
