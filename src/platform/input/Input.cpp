/*
 * Queues raw key, mouse, touch, scroll and gamepad events and turns them into per-frame state.
 * BeginFrame drops last frame's one-shot flags, applies the queue in arrival order, then builds
 * the action record and the pointer list. Only then does anything react: touch controls first,
 * then buttons bound to actions, then presses by object name, and last the pointer callbacks on
 * picked objects.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/ButtonPressers.h"
#include "platform/input/TouchControl.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace bw {

// Used on queued names and on queries alike, so KeyHeld("A") finds a key queued as "a". The cast
// is needed because tolower is undefined for negative char values.
std::string Input::NormaliseKey(std::string_view name) {
    std::string key(name);
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return key;
}

// ---- raw events ---------------------------------------------------------------------------------------------------

void Input::QueueKey(std::string_view name, bool down) {
    RawEvent e;
    e.kind = EventKind::Key;
    e.name = NormaliseKey(name);
    e.down = down;
    mQueue.push_back(std::move(e));
}

void Input::QueuePointer(float x, float y, bool down, int button) {
    // BeginFrame later uses the number as an array index without another check, so a bad one has
    // to stop here.
    if (button < 0 || button >= cPointerButtons) {
        Log::Warning("Pointer button " + std::to_string(button) + " ignored: buttons are 0.." +
                     std::to_string(cPointerButtons - 1));
        return;
    }
    RawEvent e;
    e.kind = EventKind::Pointer;
    e.position = {x, y};
    e.down = down;
    e.id = button;
    mQueue.push_back(std::move(e));
}

void Input::QueueTouch(int id, float x, float y, TouchPhase phase) {
    RawEvent e;
    e.kind = EventKind::Touch;
    e.position = {x, y};
    e.id = id;
    e.phase = phase;
    mQueue.push_back(std::move(e));
}

void Input::QueueScroll(float amount) {
    RawEvent e;
    e.kind = EventKind::Scroll;
    e.amount = amount;
    mQueue.push_back(std::move(e));
}

void Input::QueuePress(std::string_view objectName, bool down) {
    RawEvent e;
    e.kind = EventKind::Press;
    // Object names keep their case, as do pad names; only key names are lowered.
    e.name = std::string(objectName);
    e.down = down;
    mQueue.push_back(std::move(e));
}

void Input::QueuePadButton(std::string_view name, bool down) {
    RawEvent e;
    e.kind = EventKind::PadButton;
    e.name = std::string(name);
    e.down = down;
    mQueue.push_back(std::move(e));
}

void Input::QueuePadAxis(std::string_view name, float value) {
    RawEvent e;
    e.kind = EventKind::PadAxis;
    e.name = std::string(name);
    // The finite test is needed because std::clamp lets NaN through, and NaN would spread into the
    // stick arithmetic.
    e.amount = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    mQueue.push_back(std::move(e));
}

// Goes through the queue to keep its place in the order: pad input queued before it is wiped, pad
// input queued after it counts.
void Input::QueuePadReset() {
    RawEvent e;
    e.kind = EventKind::PadReset;
    mQueue.push_back(std::move(e));
}

// Sets a level, not an event: it bypasses the queue, and BuildRecord adds it each frame until
// another value replaces it. A value of 0 leaves an entry that adds nothing.
void Input::HoldAxis(std::string_view name, float value) {
    const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    auto it = mHeldAxes.find(name);
    if (it == mHeldAxes.end()) it = mHeldAxes.emplace(std::string(name), 0.0f).first;
    it->second = v;
}

float Input::HeldAxis(std::string_view name) const {
    auto it = mHeldAxes.find(name);
    return it == mHeldAxes.end() ? 0.0f : it->second;
}

// Reads the value after the dead zone; an axis at rest has no entry and gives 0.
float Input::PadAxis(std::string_view name) const {
    auto it = mPadZoned.find(name);
    return it == mPadZoned.end() ? 0.0f : it->second;
}

void Input::SetScreenSize(glm::vec2 size) {
    // Written as a negation so that NaN is refused as well.
    if (!(size.x > 0 && size.y > 0)) {
        Log::Warning("Screen size ignored: both sides must be above zero");
        return;
    }
    mScreenSize = size;
}

// ---- this frame ---------------------------------------------------------------------------------------------------

const Touch* Input::FindTouch(int id) const {
    for (const Touch& t : mTouches) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

// The range test comes first because it guards the array index; an unknown button reads as not
// held.
bool Input::PointerHeld(int button) const { return button >= 0 && button < cPointerButtons && mButtonHeld[button]; }
bool Input::PointerPressed(int button) const {
    return button >= 0 && button < cPointerButtons && mButtonPressed[button];
}
bool Input::PointerReleased(int button) const {
    return button >= 0 && button < cPointerButtons && mButtonReleased[button];
}

bool Input::KeyDown(std::string_view name) const { return mKeysDown.count(NormaliseKey(name)) > 0; }
bool Input::KeyUp(std::string_view name) const { return mKeysUp.count(NormaliseKey(name)) > 0; }
bool Input::KeyHeld(std::string_view name) const { return mKeysHeld.count(NormaliseKey(name)) > 0; }

// ---- the frame ----------------------------------------------------------------------------------------------------

void Input::BeginFrame(Engine& engine) {
    // Last frame's lifted fingers are gone; the rest stand still unless an event moves them.
    std::erase_if(mTouches, [](const Touch& t) { return !t.IsDown(); });
    for (Touch& t : mTouches) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0.0f);
        t.began = false;
    }
    // Saved before the events are applied, so it keeps last frame's position however many pointer
    // events follow.
    mPreviousPointerPosition = mPointerPosition;
    mButtonPressed.fill(false);
    mButtonReleased.fill(false);
    mKeysDown.clear();
    mKeysUp.clear();
    mPadDown.clear();
    mScroll = 0;

    // Emptied up front so that events queued by code run below wait for the next frame. The clear
    // is needed because a moved-from vector has no guaranteed contents.
    std::vector<RawEvent> events = std::move(mQueue);
    mQueue.clear();
    // Points into events, which does not change again in this call. These presses are held back
    // until the record and the pointers are built, so that the code they run meets a finished
    // frame.
    std::vector<const RawEvent*> presses;
    for (const RawEvent& e : events) {
        switch (e.kind) {
            case EventKind::Key:
                // A repeated down for a held key is ignored. A down and up within one frame leave
                // the key in mKeysDown and mKeysUp but not in mKeysHeld.
                if (e.down && !mKeysHeld.count(e.name)) {
                    mKeysHeld.insert(e.name);
                    mKeysDown.insert(e.name);
                } else if (!e.down && mKeysHeld.count(e.name)) {
                    mKeysHeld.erase(e.name);
                    mKeysUp.insert(e.name);
                }
                break;
            case EventKind::Pointer:
                mPointerPosition = e.position;
                // Tested against the state before this event, so a click that starts and ends
                // within one frame sets both flags.
                if (e.down && !mButtonHeld[e.id]) mButtonPressed[e.id] = true;
                if (!e.down && mButtonHeld[e.id]) mButtonReleased[e.id] = true;
                mButtonHeld[e.id] = e.down;
                break;
            case EventKind::Touch: ApplyTouch(e); break;
            case EventKind::Scroll: mScroll += e.amount; break;
            case EventKind::Press: presses.push_back(&e); break;
            case EventKind::PadButton: ApplyPadButton(e); break;
            case EventKind::PadAxis: mPadRaw[e.name] = e.amount; break;
            case EventKind::PadReset:
                // No release is noted here; BuildRecord finds the actions no longer held and
                // reports them released.
                mPadHeld.clear();
                mPadRaw.clear();
                break;
        }
    }

    // PressBoundButtons reads the record, and DispatchPicks reads the pointers, so both are built
    // before anything is dispatched.
    BuildRecord();
    BuildPointers();
    mButtons.Evaluate(mPointers);
    HandleControls();
    PressBoundButtons(engine);
    for (const RawEvent* e : presses) {
        const Status pressed = ButtonPressers::Press(engine.CurrentScene(), e->name, e->down);
        if (!pressed) Log::Warning(pressed.Error());
    }
    DispatchPicks();
}

// Pad buttons need no set of releases, since BuildRecord derives them from the previous record. A
// tap within one frame stays in mPadDown and so still counts as a press.
void Input::ApplyPadButton(const RawEvent& e) {
    if (e.down && !mPadHeld.count(e.name)) {
        mPadHeld.insert(e.name);
        mPadDown.insert(e.name);
    } else if (!e.down) {
        mPadHeld.erase(e.name);
    }
}

// ---- the record ---------------------------------------------------------------------------------------------------

namespace {
// A stick's two axes share one dead zone, measured on how far the stick is pushed in any direction.
void ZoneStick(const std::map<std::string, float, std::less<>>& raw, std::map<std::string, float, std::less<>>& out,
               const char* xName, const char* yName, float deadZone) {
    auto get = [&](const char* name) {
        auto it = raw.find(name);
        return it == raw.end() ? 0.0f : it->second;
    };
    const float x = get(xName), y = get(yName);
    const float reach = std::sqrt(x * x + y * y);
    // Also keeps a centred stick from dividing by zero below when the dead zone is 0.
    if (reach <= deadZone) return;
    // Output starts at 0 on the zone's edge and reaches 1 at full push, with the direction kept.
    // For a dead zone of 0.2, x = 0.6 and y = 0 give (0.4 / 0.8) / 0.6 = 0.833, so x becomes 0.5.
    // A corner at (1, 1) has reach 1.414 and comes out as 0.707 on each axis.
    const float scaled = std::min(1.0f, (reach - deadZone) / (1.0f - deadZone)) / reach;
    if (x != 0.0f) out[xName] = x * scaled;
    if (y != 0.0f) out[yName] = y * scaled;
}
}  // namespace

// Last frame's actions are still in mRecord at this point, and presses and releases are worked out
// against them; only the axes are zeroed up front.
void Input::BuildRecord() {
    const float deadZone = mBindings.DeadZone();
    mPadZoned.clear();
    ZoneStick(mPadRaw, mPadZoned, "leftx", "lefty", deadZone);
    ZoneStick(mPadRaw, mPadZoned, "rightx", "righty", deadZone);
    // Each trigger has a zone of its own, with the same rescaling: 0.6 with a dead zone of 0.2
    // becomes 0.5.
    for (const char* trigger : {"lefttrigger", "righttrigger"}) {
        auto it = mPadRaw.find(trigger);
        if (it != mPadRaw.end() && it->second > deadZone) {
            mPadZoned[trigger] = std::min(1.0f, (it->second - deadZone) / (1.0f - deadZone));
        }
    }

    for (ActionState& a : mActions) a.held = a.wentDown = false;
    // Filled in place: after the first frame a record costs no allocation, and a frame with nothing held costs
    // a few comparisons.
    mRecord.ZeroAxes();
    // The down sets count too, since a control tapped within the frame is no longer held. When
    // nothing is active the bindings are skipped, but the action loop at the end still runs and
    // reports releases.
    const bool anyControl =
        !mKeysHeld.empty() || !mKeysDown.empty() || !mPadHeld.empty() || !mPadDown.empty() || !mPadZoned.empty();
    const auto& bindings = mBindings.Bindings();
    for (size_t i = 0; anyControl && i < bindings.size(); ++i) {
        const InputBindings::Binding& b = bindings[i];
        bool held = false, wentDown = false;
        float analog = 0;
        if (b.device == InputBindings::Device::Key) {
            // Compared as it stands, so a binding has to name its key in the lower-case form
            // NormaliseKey gives.
            held = mKeysHeld.count(b.control) > 0;
            wentDown = mKeysDown.count(b.control) > 0;
        } else if (b.stick) {
            // The binding's value sets the direction: with -1, a stick at -0.8 gives 0.8. As an
            // action that is held above 0.5; as an axis the amount itself is added.
            analog = PadAxis(b.control) * b.value;
            held = analog > 0.5f;
        } else {
            held = mPadHeld.count(b.control) > 0;
            wentDown = mPadDown.count(b.control) > 0;
        }
        if (b.axis) {
            if (b.stick) {
                if (analog != 0.0f) mRecord.AddAxis(b.target, analog);
            } else if (held) {
                mRecord.AddAxis(b.target, b.value);
            }
        } else {
            // mBindingAction runs parallel to the bindings. Several of them may feed one action,
            // so the states are or-ed and the action stays held while one of its controls is.
            ActionState& state = mActions[static_cast<size_t>(mBindingAction[i])];
            state.held = state.held || held;
            state.wentDown = state.wentDown || wentDown;
        }
    }
    for (const auto& [name, value] : mHeldAxes) {
        if (value != 0.0f) mRecord.AddAxis(name, value);
    }
    // Done after keys, sticks and held axes have added their shares, because together they can
    // push an axis past 1.
    mRecord.ClampAxes();
    for (ActionState& state : mActions) {
        if (!state.inRecord && !state.held && !state.wentDown) continue;  // quiet then and now
        // A tap within one frame has wentDown without held and gives pressed and released
        // together. A second key pressed while the first holds the action gives no new press, as
        // before is already true.
        const bool before = mRecord.Held(state.name);
        const bool pressed = !before && (state.held || state.wentDown);
        const bool released = (before && !state.held) || (pressed && !state.held);
        mRecord.SetAction(state.name, state.held, pressed, released);
        // Stays set on the release frame, so the next frame writes the action once more with all
        // flags off; after that the loop skips it.
        state.inRecord = state.held || pressed || released;
    }
}

void Input::SetBindings(InputBindings bindings) {
    mBindings = std::move(bindings);
    mActions.clear();
    mBindingAction.clear();
    for (const InputBindings::Binding& b : mBindings.Bindings()) {
        if (b.axis) {
            mBindingAction.push_back(-1);
            continue;
        }
        auto it =
            std::find_if(mActions.begin(), mActions.end(), [&](const ActionState& a) { return a.name == b.target; });
        if (it == mActions.end()) it = mActions.insert(mActions.end(), ActionState{b.target});
        // An index rather than a pointer, because mActions may still grow and move its elements.
        mBindingAction.push_back(static_cast<int>(it - mActions.begin()));
    }
    // With an empty record, a control held across the change counts as newly pressed on the next
    // frame.
    mRecord = InputRecord();
}

void Input::PressBoundButtons(Engine& engine) {
    for (const InputBindings::Press& p : mBindings.Presses()) {
        // A tap sets both, and the button then gets its press and its release in the same frame,
        // in that order.
        const bool down = mRecord.Pressed(p.action), up = mRecord.Released(p.action);
        if (!down && !up) continue;
        Scene& scene = engine.CurrentScene();
        // Only where the place has such a button: elsewhere the action presses nothing, and a release finds
        // nothing when the press itself hid the button.
        if (down && scene.Find(p.object)) {
            const Status pressed = ButtonPressers::Press(scene, p.object, true);
            if (!pressed) Log::Warning(pressed.Error());
        }
        if (up && scene.Find(p.object)) {
            const Status released = ButtonPressers::Release(scene, p.object);
            if (!released) Log::Warning(released.Error());
        }
    }
}

void Input::ApplyTouch(const RawEvent& e) {
    auto it = std::find_if(mTouches.begin(), mTouches.end(), [&](const Touch& t) { return t.id == e.id; });
    if (e.phase == TouchPhase::Began) {
        if (it != mTouches.end()) mTouches.erase(it);  // a lost end: the finger starts over
        mTouches.push_back(Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began, true});
        return;
    }
    if (it == mTouches.end() || !it->IsDown()) return;  // no such finger down: nothing to move or lift
    // Adds up over the frame: a finger at x = 10 that moves to 14 and then 15 has a delta of 4 + 1
    // = 5. An ending event may bring a last movement too.
    it->delta += e.position - it->position;
    it->position = e.position;
    if (e.phase == TouchPhase::Stationary) return;
    // A finger that began this frame keeps saying so until it lifts.
    if (e.phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return;
    // The began flag is left set when a new finger lifts in the same frame; DispatchPicks relies
    // on it to send the press first.
    it->phase = e.phase;
}

// Button 0 of the mouse joins the touches as one more pointer, so picking treats both alike. While
// that button is up the mouse is not listed, apart from the frame of its release.
void Input::BuildPointers() {
    mPointers = mTouches;
    if (mButtonHeld[0] || mButtonReleased[0]) {
        Touch mouse{cMouseId, mPointerPosition, PointerDelta(), TouchPhase::Stationary, mButtonPressed[0]};
        // A click within one frame comes out as Ended with began set; a release followed by a new
        // press comes out as Began.
        if (mButtonReleased[0] && !mButtonHeld[0]) {
            mouse.phase = TouchPhase::Ended;
        } else if (mButtonPressed[0]) {
            mouse.phase = TouchPhase::Began;
            // Movement from before the button went down is not part of a drag.
            mouse.delta = glm::vec2(0.0f);
        } else if (mouse.delta != glm::vec2(0.0f)) {
            mouse.phase = TouchPhase::Moved;
        }
        mPointers.push_back(mouse);
    }
}

// ---- touch controls -----------------------------------------------------------------------------------------------

void Input::AddControl(TouchControl& control) {
    Ref<TouchControl> ref(control);
    if (std::find(mControls.begin(), mControls.end(), ref) != mControls.end()) return;
    // Keeps the list in ascending Serial order whatever the order of the calls: with 3 and 7
    // present, 5 goes between them.
    auto at = std::find_if(mControls.begin(), mControls.end(),
                           [&](const Ref<TouchControl>& c) { return c.Get() && c->Serial() > control.Serial(); });
    mControls.insert(at, ref);
}

void Input::RemoveControl(TouchControl& control) { std::erase(mControls, Ref<TouchControl>(control)); }

void Input::HandleControls() {
    std::erase_if(mControls, [](const Ref<TouchControl>& c) { return !c.Get(); });
    // A control may switch others (or itself) off while handling its input.
    const std::vector<Ref<TouchControl>> controls = mControls;
    for (const Ref<TouchControl>& ref : controls) {
        TouchControl* c = ref.Get();
        // Tested at its turn, since a control handled earlier may have disabled or destroyed this
        // one.
        if (c && c->IsActiveAndEnabled()) c->HandleInput(*this);
    }
}

bool Input::ControlsTakeInput() const {
    for (const Ref<TouchControl>& ref : mControls) {
        const TouchControl* c = ref.Get();
        if (c && c->IsActiveAndEnabled() && c->AcceptsInput()) return true;
    }
    return false;
}

// PickPress asks this first, so a press on an active control does not reach an object behind it.
bool Input::OnControl(glm::vec2 position) const {
    for (const Ref<TouchControl>& ref : mControls) {
        const TouchControl* c = ref.Get();
        if (c && c->IsActiveAndEnabled() && c->AcceptsInput() && c->Covers(position)) return true;
    }
    return false;
}

// Held keys, touches and bindings survive. A pointer still down sends no drag, up or click to
// objects until it presses again.
void Input::SceneUnloading(Scene& /*scene*/) {
    mPresses.clear();
    mControls.clear();
}

// ---- pointer callbacks on picked objects --------------------------------------------------------------------------

namespace {
using PointerCallback = void (Component::*)(const PointerEvent&);

void Deliver(SceneObject& object, PointerCallback callback, PointerEvent event) {
    event.object = &object;
    // Snapshot: a callback may add or destroy components.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object.Components()) {
        if (c->IsActiveAndEnabled()) receivers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        // Tested again because an earlier receiver may have disabled or destroyed this component.
        if (c && c->IsActiveAndEnabled()) (c->*callback)(event);
    }
}
}  // namespace

void Input::DispatchPicks() {
    if (!mPicker) {
        // Forgotten so that an old press cannot resume once a picker is set.
        mPresses.clear();
        return;
    }
    for (const Touch& t : mPointers) {
        const bool isTouch = t.id != cMouseId;
        // The mouse and a touch numbered 0 share this id, which is why presses are matched on
        // isTouch as well.
        const int id = isTouch ? t.id : 0;
        switch (t.phase) {
            case TouchPhase::Began: PickPress(id, isTouch, t.position); break;
            case TouchPhase::Moved: PickMove(id, isTouch, t.position, t.delta); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                // The pointer came and went within one frame, so its press has not been sent yet.
                if (t.began) PickPress(id, isTouch, t.position);
                // A cancelled touch still gives OnPointerUp, but no click.
                PickRelease(id, isTouch, t.position, t.phase == TouchPhase::Ended);
                break;
        }
    }
}

void Input::PickPress(int id, bool isTouch, glm::vec2 position) {
    // Drops an earlier press by the same pointer whose release never arrived.
    std::erase_if(mPresses, [&](const PointerPress& p) { return p.id == id && p.isTouch == isTouch; });
    if (OnControl(position)) return;
    SceneObject* picked = mPicker(position);
    if (!picked) return;
    // Recorded before the callback, so that a scene unload during it clears this press too.
    mPresses.push_back(PointerPress{id, isTouch, Ref<SceneObject>(picked), position});
    Deliver(*picked, &Component::OnPointerDown, PointerEvent{position, glm::vec2(0.0f), position, id, isTouch});
}

void Input::PickMove(int id, bool isTouch, glm::vec2 position, glm::vec2 delta) {
    for (const PointerPress& p : mPresses) {
        if (p.id != id || p.isTouch != isTouch) continue;
        // Drags go to the object the press began on, wherever the pointer is now.
        if (SceneObject* object = p.object.Get()) {
            Deliver(*object, &Component::OnPointerDrag, PointerEvent{position, delta, p.pressPosition, id, isTouch});
        }
        // Leaving here also means the loop does not step on after a callback that may have changed
        // mPresses.
        return;
    }
}

void Input::PickRelease(int id, bool isTouch, glm::vec2 position, bool click) {
    auto it = std::find_if(mPresses.begin(), mPresses.end(),
                           [&](const PointerPress& p) { return p.id == id && p.isTouch == isTouch; });
    if (it == mPresses.end()) return;
    // Copied and erased before any callback runs, since a callback may change mPresses and
    // invalidate the iterator.
    const PointerPress press = *it;
    mPresses.erase(it);
    SceneObject* object = press.object.Get();
    if (!object) return;
    const PointerEvent event{position, glm::vec2(0.0f), press.pressPosition, id, isTouch};
    Deliver(*object, &Component::OnPointerUp, event);
    // A click is a release over the object the press began on.
    if (click && press.object.Get() && mPicker(position) == press.object.Get()) {
        Deliver(*press.object.Get(), &Component::OnPointerClick, event);
    }
}

}  // namespace bw
