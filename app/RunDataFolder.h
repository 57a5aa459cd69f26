#pragma once

#include "RunnerOptions.h"

#include "platform/core/Result.h"

#include <filesystem>
#include <memory>

namespace bw {

// The folder a run keeps its saved progress in. `--data-dir` wins, then BW_DATA_DIR. Without either, the window
// uses the player's own save (see DataFolder), while a headless run gets a fresh throwaway folder, removed when
// the run ends, so that two identical runs start from the same empty save and report the same.
class RunDataFolder {
  public:
    static Result<std::unique_ptr<RunDataFolder>> Choose(const RunnerOptions& options, bool headless);
    // A fresh empty folder under the system's temp folder, removed with this object.
    static Result<std::unique_ptr<RunDataFolder>> Throwaway();

    ~RunDataFolder();
    RunDataFolder(const RunDataFolder&) = delete;
    RunDataFolder& operator=(const RunDataFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    bool IsThrowaway() const { return mThrowaway; }

  private:
    RunDataFolder(std::filesystem::path path, bool throwaway) : mPath(std::move(path)), mThrowaway(throwaway) {}
    std::filesystem::path mPath;
    bool mThrowaway;
};

}  // namespace bw
