#pragma once

#include "platform/ui/Selectable.h"

#include <functional>
#include <vector>

namespace bw {

// A push button. A click (a tap that goes down and up on it, `press NAME` in the headless runner, or Click()
// from code) calls every OnClick binding in order, each with its constant argument, then the C++ listeners in
// the order added. A button that is not interactable ignores clicks.
class Button : public Selectable {
  public:
    std::vector<CallBinding> OnClick;

    // Returns false (and calls nothing) when the button is not interactable.
    bool Click();
    void Submit() override { Click(); }

    using Listener = std::function<void()>;
    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { mListeners.clear(); }

    static void Describe(ClassInfo<Button>& c);

  private:
    struct Entry {
        int id = 0;
        Listener listener;
    };
    std::vector<Entry> mListeners;
    int mNextListener = 1;
};

}  // namespace bw
