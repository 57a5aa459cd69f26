#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <cstdint>

namespace bw {

// Base of every UI component. A canvas caches its draw order (which objects below it carry UI components, in
// what order); that cache stays valid until a UI component appears, goes, is enabled or disabled, or the
// hierarchy changes. UI components report the first three here, Transform reports the last.
class UIBehaviour : public Component {
  public:
    // Which of the kinds a canvas keeps per object this is: found by a tag instead of casts, as the draw order is
    // rebuilt whenever an element is switched on or off.
    enum class Kind : uint8_t { Other, Canvas, Rect, Graphic, Selectable, Scroll };

    UIBehaviour() = default;
    explicit UIBehaviour(Kind kind) : mKind(kind) {}
    ~UIBehaviour() override;

    Kind UiKind() const { return mKind; }

    void OnEnable() override;
    void OnDisable() override;

    // Changes whenever any canvas's draw order may have changed.
    static uint64_t StructureRevision();
    // Changes whenever any rectangle's own layout values (or a canvas's settings) changed.
    static uint64_t LayoutRevision() { return sLayoutRevision; }

    static void Describe(ClassInfo<UIBehaviour>& /*c*/) {}

  protected:
    static void StructureChanged() { ++sStructureRevision; }
    static void LayoutChanged() { ++sLayoutRevision; }

  private:
    Kind mKind = Kind::Other;
    static inline uint64_t sStructureRevision = 0;
    static inline uint64_t sLayoutRevision = 0;
};

}  // namespace bw
