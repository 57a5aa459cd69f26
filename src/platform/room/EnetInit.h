#pragma once

namespace bw::room {

// ENet needs one global initialisation per process; safe to call from several places and threads.
bool EnsureEnetInitialised();

}  // namespace bw::room
