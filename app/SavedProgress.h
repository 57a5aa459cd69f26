#pragma once

#include "platform/core/Result.h"
#include "platform/store/DataFolderLock.h"

#include <filesystem>
#include <string>

namespace bw {

// The run's saved progress: its data folder held for the whole run (see DataFolderLock) and its store installed
// as Prefs(). While the object lives, no other game can write the same progress.
class SavedProgress {
  public:
    // The exit status of a run that went through but whose progress could not be saved.
    static constexpr int cNotSavedExit = 3;

    // Holds `folder` and installs its SQLite store. When another game holds the folder, installs a throwaway store
    // instead (it starts empty and keeps nothing); Notice() and Prefs().Problem() then say so.
    explicit SavedProgress(const std::filesystem::path& folder);
    // Uninstalls the store (after Finish()), then lets go of the folder.
    ~SavedProgress();
    SavedProgress(const SavedProgress&) = delete;
    SavedProgress& operator=(const SavedProgress&) = delete;

    // One line for the player when this run's progress will not be kept; empty otherwise.
    const std::string& Notice() const { return mNotice; }
    bool Throwaway() const { return mThrowaway; }

    // Makes everything the run changed durable. A failure is one line naming the file and the cause.
    Status Finish();

  private:
    DataFolderLock mLock;
    std::filesystem::path mFolder;
    std::string mNotice;
    bool mThrowaway = false;
};

}  // namespace bw
