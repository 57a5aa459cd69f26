/*
 * Switches a screen filter on after a delay and off again after another. HandleInteraction queues
 * the start operation named by the concrete kind, and BeginFilter queues its stop operation. Both
 * ends reach the filter through Filter, which fills CameraFilter on demand.
 */
#include "interactions/ScreenFilterInteraction.h"

#include "platform/core/Log.h"
#include "platform/effects/ScreenFilter.h"

namespace bw {

void ScreenFilterInteraction::HandleInteraction() { Invoke(StartOperation(), StartDelay); }

void ScreenFilterInteraction::BeginFilter() {
    StartAudio();
    if (ScreenFilter* filter = Filter()) filter->Enable();
    // An earlier stop still pending would end this start's effect early.
    CancelInvoke(StopOperation());
    // With delays of 1 and 5, a press at 0 s starts at 1 and would stop at 6; another at 3 s
    // starts at 4 and moves the stop to 9.
    Invoke(StopOperation(), EndDelay);
}

void ScreenFilterInteraction::EndFilter() {
    if (ScreenFilter* filter = Filter()) filter->Disable();
}

ScreenFilter* ScreenFilterInteraction::Filter() {
    // A filter that is found is kept in CameraFilter, so the search repeats only while the
    // reference is empty.
    if (!CameraFilter) {
        CameraFilter = FindSceneFilter();
        if (!CameraFilter) {
            Log::Error(TypeName() + ": \"" + Object().Name() + "\" has no CameraFilter and the scene has none");
        }
    }
    return CameraFilter.Get();
}

void ScreenFilterInteraction::Describe(ClassInfo<ScreenFilterInteraction>& c) {
    c.Base<Interaction>();
    c.Field("CameraFilter", &ScreenFilterInteraction::CameraFilter);
    c.Field("StartDelay", &ScreenFilterInteraction::StartDelay);
    c.Field("EndDelay", &ScreenFilterInteraction::EndDelay);
}

}  // namespace bw
