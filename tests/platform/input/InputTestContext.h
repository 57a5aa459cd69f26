#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw::test {

// A fresh run with the Input service installed and the input classes registered.
class InputTestContext : public SceneTestContext {
  public:
    InputTestContext() {
        RegisterInputModule();
        mInput = &GetEngine().AddSubsystem<Input>();
    }
    Input& In() { return *mInput; }
    // Replaces the bindings with those in `text` (the bindings file's format); a bad text fails the test.
    void Bind(const char* text) {
        auto bindings = InputBindings::Parse(text, "test.bindings");
        ASSERT_TRUE(bindings) << bindings.Error();
        mInput->SetBindings(std::move(bindings.Value()));
    }

  private:
    Input* mInput = nullptr;
};

// Counts the messages it receives by name, for button tests.
struct MessageCounter : Component {
    std::vector<std::string> received;
    void Jump() { received.push_back("Jump"); }
    void Punch() { received.push_back("Punch"); }
    static void Describe(ClassInfo<MessageCounter>& c) {
        c.Operation("Jump", &MessageCounter::Jump);
        c.Operation("Punch", &MessageCounter::Punch);
    }
    static void Register() { ComponentRegistry::Instance().Register<MessageCounter>("MessageCounter"); }
};

}  // namespace bw::test
