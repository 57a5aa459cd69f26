#pragma once

#include "platform/core/Subsystem.h"

namespace bw {

// Commits the frame's saved-value changes at the end of every frame, after destroys and any scene switch, so a
// value set in a frame is on disk (for a SqliteStore) once that frame has ended. Add it after every other
// subsystem that may write values in its EndFrame.
class StoreCommitter : public Subsystem {
  public:
    void EndFrame(Engine& engine) override;
};

}  // namespace bw
