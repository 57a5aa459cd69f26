/*
 * Runs a click in two stages, first the OnClick bindings and then the C++ listeners, over a list
 * that the called code may change while it runs.
 */
#include "platform/ui/Button.h"

#include <algorithm>

namespace bw {

bool Button::Click() {
    if (!IsInteractable()) return false;
    CallAll(OnClick, CallArg{});
    const Ref<Button> self(this);
    // Listeners may add or remove listeners, or destroy the button's object (which frees it only later).
    const std::vector<Entry> listeners = mListeners;
    for (const Entry& e : listeners) {
        if (!self) break;
        // The loop walks a copy, so each id is looked up again in the live list: a listener
        // removed by an earlier one is skipped, and one added during the click waits for the next.
        const bool stillListening =
            std::any_of(mListeners.begin(), mListeners.end(), [&](const Entry& current) { return current.id == e.id; });
        if (stillListening) e.listener();
    }
    return true;
}

int Button::AddListener(Listener listener) {
    const int id = mNextListener++;
    mListeners.push_back(Entry{id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(mListeners, [id](const Entry& e) { return e.id == id; });
}

void Button::Describe(ClassInfo<Button>& c) {
    c.Base<Selectable>();
    c.Field("OnClick", &Button::OnClick);
    c.Operation("Click", &Button::Click);
}

}  // namespace bw
