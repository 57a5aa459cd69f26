#include "platform/ui/UIBehaviour.h"

#include "platform/core/Transform.h"

namespace bw {

// The destructor counts too: a component freed with its object must never be left in a cached draw order.
UIBehaviour::~UIBehaviour() { StructureChanged(); }

void UIBehaviour::OnEnable() { StructureChanged(); }

void UIBehaviour::OnDisable() { StructureChanged(); }

uint64_t UIBehaviour::StructureRevision() { return sStructureRevision + Transform::HierarchyRevision(); }

}  // namespace bw
