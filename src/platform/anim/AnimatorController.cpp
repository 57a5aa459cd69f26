/*
 * Checks a state machine description and turns the names in it into vector indices. Resolve
 * rejects duplicate names first, because the lookups return the first match, then settles the
 * default state, each state's speed parameter and outgoing transitions, and last the any-state
 * transitions. The first problem ends the run with a message and leaves the indices written so far
 * in place, so only a successful return means that the links are complete. The indices are
 * positions in `parameters` and `states`, so reordering either vector calls for another Resolve.
 */
#include "platform/anim/AnimatorController.h"

namespace bw {

namespace {
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "float";
}

// Float is absent from the equality case, so Equals on a float parameter is refused while Greater
// is accepted. A mode outside the enum falls through to false and is refused too.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case ConditionMode::Greater:
        case ConditionMode::Less: return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEquals: return type == AnimatorParameterType::Int;
        case ConditionMode::If:
        case ConditionMode::IfNot: return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    }
    return false;
}

// An empty `from` reads as "any state", so Resolve must fill in the `from` of a state's own
// transition before a message can be built from it.
std::string Describe(const AnimatorTransition& t) {
    return "transition " + (t.from.empty() ? std::string("from any state") : "'" + t.from + "'") + " -> '" + t.to + "'";
}
}  // namespace

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Status AnimatorController::Resolve() {
    const std::string where = source.empty() ? std::string("animator controller") : source;
    if (states.empty()) return Status::Failure(where + ": no states");
    // Compares each name with those before it, so the first repeat is caught and an empty list
    // passes.
    for (size_t i = 0; i < parameters.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (parameters[j].name == parameters[i].name) {
                return Status::Failure(where + ": parameter '" + parameters[i].name + "' is declared twice");
            }
        }
    }
    for (size_t i = 0; i < states.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (states[j].name == states[i].name) {
                return Status::Failure(where + ": state '" + states[i].name + "' is declared twice");
            }
        }
    }
    // Starting from 0 drops the index of an earlier Resolve, and 0 is valid because an empty state
    // list has already failed. An unknown name leaves the index at -1 along with the failure.
    defaultStateIndex = 0;
    if (!defaultState.empty()) {
        defaultStateIndex = FindState(defaultState);
        if (defaultStateIndex < 0) return Status::Failure(where + ": unknown default state '" + defaultState + "'");
    }

    // Works on the transition in place and is shared by both kinds of transition. With states
    // Idle, Walk and Run, a `to` of "Run" gets toIndex 2. An empty condition list passes only with
    // an exit time.
    auto resolveTransition = [&](AnimatorTransition& t) -> Status {
        t.toIndex = FindState(t.to);
        if (t.toIndex < 0) return Status::Failure(where + ": " + Describe(t) + ": unknown state '" + t.to + "'");
        if (t.conditions.empty() && !t.hasExitTime) {
            return Status::Failure(where + ": " + Describe(t) + " has neither a condition nor an exit time");
        }
        for (AnimatorCondition& c : t.conditions) {
            c.parameterIndex = FindParameter(c.parameter);
            if (c.parameterIndex < 0) {
                return Status::Failure(where + ": " + Describe(t) + ": unknown parameter '" + c.parameter + "'");
            }
            // The negative index has been turned away above, so the cast cannot wrap to a huge
            // position.
            const AnimatorParameterType type = parameters[static_cast<size_t>(c.parameterIndex)].type;
            if (!ModeFits(c.mode, type)) {
                return Status::Failure(where + ": " + Describe(t) + ": condition on " + TypeName(type) +
                                       " parameter '" + c.parameter + "' does not fit that type");
            }
        }
        return {};
    };

    for (AnimatorState& s : states) {
        if (!s.speedParameter.empty()) {
            s.speedParameterIndex = FindParameter(s.speedParameter);
            // The index test must come first, since the type lookup would otherwise read out of
            // range. An Int parameter is refused here although it is a number.
            if (s.speedParameterIndex < 0 ||
                parameters[static_cast<size_t>(s.speedParameterIndex)].type != AnimatorParameterType::Float) {
                return Status::Failure(where + ": state '" + s.name + "': unknown float parameter '" +
                                       s.speedParameter + "'");
            }
        }
        for (AnimatorTransition& t : s.transitions) {
            // A blank `from` takes the name of the state that holds the transition. One that is
            // filled in has to agree: "Idle" listed under "Walk" fails.
            if (t.from.empty()) t.from = s.name;
            if (t.from != s.name) {
                return Status::Failure(where + ": " + Describe(t) + " is listed under state '" + s.name + "'");
            }
            if (Status st = resolveTransition(t); !st) return st;
        }
    }
    for (AnimatorTransition& t : anyStateTransitions) {
        // Whatever `from` held is dropped, so the transition counts as any-state in messages and
        // for later readers.
        t.from.clear();
        if (Status st = resolveTransition(t); !st) return st;
    }
    return {};
}

}  // namespace bw
