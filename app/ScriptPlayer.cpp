/*
 * Feeds a script's timed actions into Input, one BeforeFrame call per frame. Each call first
 * queues what earlier actions left over (the release of a tap or dismiss, the next point of a
 * drag), then fires the actions now due in script order, then passes on a changed joystick
 * position. A scene line holds the script back until SceneEntered has recorded a matching scene,
 * and later times count from that entry. SceneEntered therefore has to be called for the scenes in
 * the order they are entered.
 */
#include "ScriptPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualJoystick.h"

#include <algorithm>

namespace bw {

namespace {
// Game time accumulates float frame times, so "1.0" may be reached a hair early or late.
constexpr double cTimeSlack = 1e-6;
}  // namespace

bool ScriptPlayer::BeforeFrame(Engine& engine, Input& input, double frameTime) {
    // Runs before the loop below, so the release lands one frame after its press and ahead of
    // anything fired this frame.
    if (mTapUp) {
        input.QueuePointer(mTapUp->x, mTapUp->y, false);
        mTapUp.reset();
    }
    if (!mDismissUp.empty()) {
        // The press usually closes what it dismissed; a release then has nothing left to go to.
        if (engine.CurrentScene().Find(mDismissUp)) input.QueuePress(mDismissUp, false);
        mDismissUp.clear();
    }
    if (mDrag) {
        // A drag started at 2.0 for 0.5 s is halfway at 2.25. The cap at 1 keeps a late frame from
        // overshooting the target, and that last point is sent with the pointer up.
        const double t = std::min(1.0, (frameTime - mDrag->start) / mDrag->seconds);
        const glm::vec2 at = mDrag->from + (mDrag->to - mDrag->from) * static_cast<float>(t);
        input.QueuePointer(at.x, at.y, t < 1.0);
        if (t >= 1.0) mDrag.reset();
    }
    bool keepGoing = true;
    const auto& actions = mScript.Actions();
    // Action times are relative to mPartStart: with a scene entered at 12.0, an action at 1.5 is
    // due at 13.5.
    while (mNext < actions.size() && mPartStart + actions[mNext].time <= frameTime + cTimeSlack) {
        const ScriptAction& action = actions[mNext];
        if (action.verb == ScriptVerb::Scene) {
            // The search starts after the last matched entry, so two lines naming the same scene
            // need two entries. Entries passed over on the way to a match cannot be matched later;
            // a failed search moves nothing and is repeated next frame.
            size_t entry = mUnmatchedEntry;
            while (entry < mEntries.size() && mEntries[entry].scene != action.name) ++entry;
            if (entry == mEntries.size()) break;  // not there yet: wait
            mPartStart = mEntries[entry].gameTime;
            mUnmatchedEntry = entry + 1;
            ++mNext;
            continue;
        }
        ++mNext;
        if (action.verb == ScriptVerb::Quit) {
            // No break here: actions after the quit that are already due still fire in this frame.
            keepGoing = false;
            continue;
        }
        Fire(action, engine, input, frameTime);
    }
    ApplyJoystick(engine, input);
    return keepGoing;
}

void ScriptPlayer::SceneEntered(std::string sceneName, double gameTime) {
    mEntries.push_back(Entry{std::move(sceneName), gameTime});
}

const ScriptAction* ScriptPlayer::WaitingForScene(double now) const {
    const auto& actions = mScript.Actions();
    if (mNext >= actions.size()) return nullptr;
    const ScriptAction& next = actions[mNext];
    // Uses the same due test as BeforeFrame, so a scene line whose time has not come yet gives
    // null.
    return next.verb == ScriptVerb::Scene && mPartStart + next.time <= now + cTimeSlack ? &next : nullptr;
}

void ScriptPlayer::Fire(const ScriptAction& action, Engine& engine, Input& input, double frameTime) {
    switch (action.verb) {
        case ScriptVerb::Joystick:
            // Only stored; ApplyJoystick sends it after the loop, so the last of several joystick
            // actions in one frame wins.
            mJoystick = glm::vec2(action.x, action.y);
            mJoystickDirty = true;
            break;
        case ScriptVerb::Press: input.QueuePress(action.name, true); break;
        case ScriptVerb::Release: input.QueuePress(action.name, false); break;
        case ScriptVerb::Dismiss:
            if (engine.CurrentScene().Find(action.name)) {
                input.QueuePress(action.name, true);
                mDismissUp = action.name;
            }
            break;
        case ScriptVerb::Tap:
            input.QueuePointer(action.x, action.y, true);
            mTapUp = glm::vec2(action.x, action.y);
            break;
        case ScriptVerb::Drag:
            input.QueuePointer(action.x, action.y, true);
            // Starts at the current frame's time rather than the scripted one, so a drag fired
            // late still takes its full duration.
            mDrag = Drag{{action.x, action.y}, {action.x2, action.y2}, frameTime, action.seconds};
            break;
        case ScriptVerb::Key: input.QueueKey(action.name, action.down); break;
        case ScriptVerb::Pad: input.QueuePadButton(action.name, action.down); break;
        case ScriptVerb::Stick: input.QueuePadAxis(action.name, action.x); break;
        case ScriptVerb::Scene:
        case ScriptVerb::Quit: break;
    }
}

void ScriptPlayer::ApplyJoystick(Engine& engine, Input& input) {
    // The flag limits both the axis writes and the warning below to once per change.
    if (!mJoystick || !mJoystickDirty) return;
    mJoystickDirty = false;
    // Held in the input record until changed, as a thumb would stay put: a joystick hidden for a while (a result
    // screen) or one in the next scene acts on it when it is there.
    input.HoldAxis(InputRecord::cHorizontal, mJoystick->x);
    input.HoldAxis(InputRecord::cVertical, mJoystick->y);
    if (!engine.CurrentScene().FindComponent<VirtualJoystick>(true)) {
        Log::Warning("Input script: joystick given, but the scene has no virtual joystick");
    }
}

}  // namespace bw
