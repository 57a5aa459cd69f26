#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// A stalk that flattens the first time anything bumps into it: it lies down pointing a random way and loses
// its box collider.
class CornCollider : public Component {
  public:
    void OnContactEnter(const Contact& contact) override;
    bool Flattened() const { return mFlattened; }

    static void Describe(ClassInfo<CornCollider>& c);

  private:
    bool mFlattened = false;
};

}  // namespace bw
