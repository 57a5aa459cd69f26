/*
 * Destroys the whole scene object, not just this component; OnStart calls Remove, which is also
 * registered as an operation.
 */
#include "interactions/RemoveInSeconds.h"

#include "platform/core/Scene.h"

namespace bw {

void RemoveInSeconds::OnStart() { Remove(); }

void RemoveInSeconds::Remove() { GetScene().Destroy(Object()); }

void RemoveInSeconds::Describe(ClassInfo<RemoveInSeconds>& c) {
    c.Field("SecondsToRemove", &RemoveInSeconds::SecondsToRemove);
    c.Operation("Remove", &RemoveInSeconds::Remove);
}

}  // namespace bw
