/*
 * Checks calls made by operation name: delayed, repeating, direct, sent as messages or stored in
 * bindings. A small component publishes four operations, and each of them appends its object's
 * name and its own to a shared list, so one comparison shows what ran, on which object and in what
 * order. The fixture owns that list and registers the component before a test body adds one to the
 * scene.
 */
#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Points at the running fixture's list and is null outside it, so a Bowl operation may run only
// while a Calls fixture is alive.
std::vector<std::string>* gCalls = nullptr;

struct Bowl : Component {
    void Refill() { gCalls->push_back(Name() + ".Refill"); }
    void Tick() { gCalls->push_back(Name() + ".Tick"); }
    // The cast drops the fraction, so an amount of 2.5 is recorded as "Fill 2".
    void Fill(float amount) { gCalls->push_back(Name() + ".Fill " + std::to_string(static_cast<int>(amount))); }
    void Label(std::string text) { gCalls->push_back(Name() + ".Label " + text); }
    static void Describe(ClassInfo<Bowl>& c) {
        c.Operation("Refill", &Bowl::Refill);
        c.Operation("Tick", &Bowl::Tick);
        c.Operation("Fill", &Bowl::Fill);
        c.Operation("Label", &Bowl::Label);
    }
};

class Calls : public ::testing::Test {
  protected:
    Calls() {
        gCalls = &calls;
        ComponentRegistry::Instance().Register<Bowl>("Bowl");
    }
    ~Calls() override { gCalls = nullptr; }
    std::vector<std::string> calls;
    test::SceneTestContext c;
};

TEST_F(Calls, DueCallsRunInDueTimeThenSchedulingOrderAndTheSameNameTwiceRunsTwice) {
    auto& a = c.Create("A").AddComponent<Bowl>();
    auto& b = c.Create("B").AddComponent<Bowl>();
    b.Invoke("Refill", 0.5f);
    a.Invoke("Tick", 0.5f);
    a.Invoke("Refill", 0.2f);
    a.Invoke("Refill", 0.2f);
    c.Simulate(1.0f);
    // B.Refill and A.Tick are both due at 0.5 s; B's was scheduled first, so it runs first
    // although A was created earlier.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Refill", "A.Refill", "B.Refill", "A.Tick"}));
}

TEST_F(Calls, CallsAreHeldAtTimeScaleZeroAndDroppedForDestroyedComponents) {
    auto& a = c.Create("A").AddComponent<Bowl>();
    auto& b = c.Create("B").AddComponent<Bowl>();
    a.Invoke("Refill", 0.1f);
    b.Invoke("Refill", 0.1f);
    c.GetTime().SetTimeScale(0);
    c.Simulate(1.0f);
    EXPECT_TRUE(calls.empty());
    // B goes while its call is still pending, so only A's is left to run when time moves again.
    c.GetScene().Destroy(b);
    c.Step();
    c.GetTime().SetTimeScale(1);
    c.Simulate(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Refill"}));
}

TEST_F(Calls, RepeatingCallsStartAfterTheirDelayAndCancelByNameOrAll) {
    auto& a = c.Create("A").AddComponent<Bowl>();
    a.InvokeRepeating("Tick", 1.0f, 1.0f);
    a.Invoke("Refill", 10.0f);
    c.Simulate(0.9f);
    EXPECT_TRUE(calls.empty());
    // The clock is now at 3.1 s, past the calls due at 1, 2 and 3 s.
    c.Simulate(2.2f);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(a.IsInvoking("Tick"));
    a.CancelInvoke("Tick");
    EXPECT_FALSE(a.IsInvoking("Tick"));
    // Refill, due at 10 s, is still pending, so the question without a name is still answered yes.
    EXPECT_TRUE(a.IsInvoking());
    a.CancelInvoke();
    EXPECT_FALSE(a.IsInvoking());
    c.Simulate(12.0f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Calls, UnknownNamesAndMisfittingArgumentsWarnAndCallNothing) {
    auto& a = c.Create("A").AddComponent<Bowl>();
    a.Invoke("ShowRatingPopup", 2.0f);
    // The warning comes when the call is scheduled, not two seconds later when it would be due.
    EXPECT_TRUE(c.Logs().Contains(LogLevel::Warning, "no operation ShowRatingPopup"));
    EXPECT_FALSE(a.CallOperation("Fill", std::string("lots")));
    EXPECT_TRUE(c.Logs().Contains(LogLevel::Warning, "expected float, got string"));
    EXPECT_TRUE(a.CallOperation("Fill", 3)) << "ints widen to floats";
    c.Simulate(3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Fill 3"}));
}

TEST_F(Calls, MessagesReachEveryComponentThatHasTheOperationAndNeedNoReceiver) {
    SceneObject& o = c.Create("A");
    o.AddComponent<Bowl>();
    o.AddComponent<Bowl>();
    o.SendMessage("Label", std::string("hi"));
    o.SendMessage("NobodyHasThis");
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Label hi", "A.Label hi"}));
    EXPECT_EQ(c.Logs().Count(LogLevel::Warning), 0u);
}

TEST_F(Calls, BindingsCallTheirOperationWithEachConstantKind) {
    SceneObject& o = c.Create("Target");
    o.AddComponent<Bowl>();
    const std::vector<CallBinding> bindings = {
        {Ref<SceneObject>(o), "Bowl", "Refill", {}},
        {Ref<SceneObject>(o), "Bowl", "Fill", 2.5f},
        {Ref<SceneObject>(o), "Bowl", "Label", std::string("x")},
    };
    for (const auto& b : bindings) EXPECT_TRUE(b.Call());
    EXPECT_EQ(calls, (std::vector<std::string>{"Target.Refill", "Target.Fill 2", "Target.Label x"}));
    c.GetScene().Destroy(o);
    c.Step();
    // The binding refers to its target through a Ref, which is null once the object is freed, so
    // the call reports failure.
    EXPECT_FALSE(bindings[0].Call());
}

}  // namespace
}  // namespace bw
