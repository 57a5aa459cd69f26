#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Result.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// Greater/Less for floats and ints, Equals/NotEquals for ints, If/IfNot for bools and triggers.
enum class ConditionMode { Greater, Less, Equals, NotEquals, If, IfNot };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved by Resolve()
};

struct AnimatorTransition {
    std::string from;  // empty for an any-state transition
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    float duration = 0;                // cross-fade, seconds
    bool canTransitionToSelf = false;  // any-state transitions only
    int toIndex = -1;                  // resolved by Resolve()
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: the state then lasts one second and moves nothing
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying `speed`; empty for none
    int speedParameterIndex = -1;
    std::vector<AnimatorTransition> transitions;  // outgoing, in priority order

    float Length() const { return clip ? clip->length : 1.0f; }
    bool Loops() const { return clip && clip->Loops(); }
};

// A state machine description shared by every Animator that names it: parameters, states with clips and the
// transitions between them. Built by the loader (or by code) and then Resolve()d, which checks every name.
class AnimatorController {
  public:
    std::string source;  // the file it came from, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::string defaultState;  // empty: the first state
    int defaultStateIndex = 0;

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    // Links names to indices. Fails naming the first unknown parameter or state, a condition that does not fit
    // its parameter's type, or a transition that could never be taken on its own (no condition, no exit time).
    Status Resolve();
};

}  // namespace bw
