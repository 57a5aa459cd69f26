/*
 * Ends each frame by committing the changes held by the Prefs() store.
 */
#include "platform/store/StoreCommitter.h"

#include "platform/store/KeyValueStore.h"

namespace bw {

void StoreCommitter::EndFrame(Engine& /*engine*/) { Prefs().CommitFrame(); }

}  // namespace bw
