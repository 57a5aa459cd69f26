/*
 * Gives each object a handle slot and a rising serial, releasing the slot at destruction.
 */
#include "platform/core/Object.h"

namespace bw {

namespace {
uint64_t gNextSerial = 1;
}

Object::Object() : mHandle(HandleTable::Register(this)), mSerial(gNextSerial++) {}

Object::~Object() { HandleTable::Release(mHandle); }

}  // namespace bw
