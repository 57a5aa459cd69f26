/*
 * Disables the Animation on this component's own object when the object touching it bears the
 * player root's name; nothing here enables it again.
 */
#include "interactions/StopAnimation.h"

#include "interactions/Interaction.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Contact.h"

namespace bw {

void StopAnimation::OnContactEnter(const Contact& contact) {
    if (!contact.otherObject || contact.otherObject->Name() != Interaction::PlayerRootName) return;
    if (Animation* animation = GetComponent<Animation>()) animation->SetEnabled(false);
}

void StopAnimation::Describe(ClassInfo<StopAnimation>&) {}

}  // namespace bw
