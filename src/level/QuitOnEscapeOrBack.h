#pragma once

#include "level/Quit.h"

namespace bw {

// The same as Quit, under the name some scenes use.
class QuitOnEscapeOrBack : public Quit {
  public:
    static void Describe(ClassInfo<QuitOnEscapeOrBack>& c) { c.Base<Quit>(); }
};

}  // namespace bw
