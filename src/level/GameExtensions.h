#pragma once

#include "platform/core/CallArg.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace bw {

class Scene;
class SceneObject;
class Transform;

// Scene-graph and text operations shared across the game.
class GameExtensions {
  public:
    // Depth-first search of `t`'s subtree: `t` itself when its name equals `name` exactly, else each child in
    // order, recursively. The first match, or null (also for a null `t`).
    static Transform* FindChildByName(Transform* t, std::string_view name);
    static SceneObject* FindChildByName(SceneObject* object, std::string_view name);

    // World position (0, 0, 0), local rotation identity, local scale (1, 1, 1).
    static void ResetTransformation(Transform& trans);

    // Splits a name written in capitals into words: a space and the lower-case letter before a capital that
    // follows a lower-case letter ("BigDog" -> "Big dog"), before a capital that starts a capitalised word after
    // any character ("HTMLParser" -> "HTML parser"), and before a digit that follows a non-digit and is not the
    // last character ("Cat23" -> "Cat 23", "Cat2" stays). Plain ASCII rules; other bytes pass through.
    static std::string SpaceBeforeCapitals(std::string_view value);

    // A lazy pass-through of `sequence` that calls `action` on each element as the enumeration reaches it:
    //   for (Pet& pet : GameExtensions::ForEach(pets, [](Pet& p) { p.Wake(); })) ...
    // Nothing is called until the sequence is enumerated, and each element once per enumeration.
    template <class Sequence, class Action> class ForEachSequence {
        using Inner = decltype(std::begin(std::declval<Sequence&>()));

      public:
        class iterator {
          public:
            using difference_type = std::ptrdiff_t;
            using value_type = typename std::iterator_traits<Inner>::value_type;
            using reference = typename std::iterator_traits<Inner>::reference;
            using iterator_category = std::input_iterator_tag;

            iterator(Inner at, Action* action) : mAt(at), mAction(action) {}
            reference operator*() {
                if (!mCalled) {
                    (*mAction)(*mAt);
                    mCalled = true;
                }
                return *mAt;
            }
            iterator& operator++() {
                if (!mCalled) (*mAction)(*mAt);
                ++mAt;
                mCalled = false;
                return *this;
            }
            bool operator==(const iterator& other) const { return mAt == other.mAt; }
            bool operator!=(const iterator& other) const { return mAt != other.mAt; }

          private:
            Inner mAt;
            Action* mAction;
            bool mCalled = false;
        };

        ForEachSequence(Sequence& sequence, Action action) : mSequence(sequence), mAction(std::move(action)) {}
        iterator begin() { return iterator(std::begin(mSequence), &mAction); }
        iterator end() { return iterator(std::end(mSequence), &mAction); }

      private:
        Sequence& mSequence;
        Action mAction;
    };

    template <class Sequence, class Action>
    static ForEachSequence<Sequence, Action> ForEach(Sequence& sequence, Action action) {
        return ForEachSequence<Sequence, Action>(sequence, std::move(action));
    }

    // Calls `operation` on the first live component of the registered class `className` in `scene`. The scene
    // fronts of other systems (the advert front, the game-services front, the networked pet) are reached by
    // name, so a scene or a build without them simply skips the call. Returns whether a call ran.
    static bool CallSceneFront(Scene& scene, std::string_view className, std::string_view operation,
                               const CallArg& arg = {});
    // The same on `object`'s own components.
    static bool CallComponentOf(SceneObject& object, std::string_view className, std::string_view operation,
                                const CallArg& arg = {});
};

class SceneObjectExtensions {
  public:
    // Whether the object is active in the scene hierarchy; false for null.
    static bool GetActive(const SceneObject* target);
};

}  // namespace bw
