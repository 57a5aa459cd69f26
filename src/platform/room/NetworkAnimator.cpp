/*
 * Copies animator parameters between clients as a block of a count followed by name, type and
 * value. Write picks the parameters to send by comparing them with mSent, what it last saw of
 * each, and by the room left in the update. On the other side Skip checks that a block is
 * readable, and Read parses it again and sets the values on the animator that Target finds.
 */
#include "platform/room/NetworkAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace bw {

namespace {
constexpr size_t cMaxParameters = 16;
constexpr size_t cMaxNameBytes = 32;

struct Item {
    std::string name;
    AnimatorParameterType type;
    float f = 0;
    int32_t i = 0;
};

// Fails on a count or type out of range. Items read before a failure stay in the list, so callers
// must drop it when this returns false.
bool ReadItems(wire::Reader& r, std::vector<Item>& items) {
    const uint8_t count = r.U8();
    if (count > cMaxParameters) {
        r.Fail("too many animator parameters");
        return false;
    }
    for (uint8_t k = 0; k < count && r.Ok(); ++k) {
        Item item;
        item.name = r.Str(cMaxNameBytes);
        const uint8_t type = r.U8();
        if (type > static_cast<uint8_t>(AnimatorParameterType::Trigger)) r.Fail("unknown animator parameter type");
        item.type = static_cast<AnimatorParameterType>(type);
        if (item.type == AnimatorParameterType::Float)
            item.f = r.F32();
        else
            item.i = r.I32();
        items.push_back(std::move(item));
    }
    return r.Ok();
}
}  // namespace

void NetworkAnimator::Describe(ClassInfo<NetworkAnimator>& c) { c.Field("Discrete", &NetworkAnimator::Discrete); }

// Keeps the animator found last and searches again only when it is gone or inactive. Null when the
// search finds none.
Animator* NetworkAnimator::Target() {
    Animator* animator = mAnimator.Get();
    if (!animator || !animator->IsActiveAndEnabled()) {
        animator = GetComponentInChildren<Animator>(false);
        mAnimator = animator;
    }
    return animator;
}

void NetworkAnimator::Write(wire::Writer& w) {
    std::vector<Item> items;
    // What fits in one update beside the pose; the rest waits (a discrete change keeps its resends).
    size_t budget = wire::MaxStateBytes > w.Data().size() + 1 ? wire::MaxStateBytes - w.Data().size() - 1 : 0;
    if (Animator* animator = Target()) {
        for (const Animator::Parameter& p : animator->Parameters()) {
            // Skipped here, since ReadItems would refuse the whole block for one name that is too
            // long or one item too many.
            if (items.size() >= cMaxParameters || p.name.size() > cMaxNameBytes) continue;
            // The name with 2 bytes beside it, 1 for the type and 4 for the value: "Speed" takes
            // 12.
            const size_t size = 2 + p.name.size() + 1 + 4;
            // Stops before mSent is touched, so a change that did not fit is still seen as a
            // change in the next update.
            if (size > budget) break;
            Sent& sent = mSent[p.name];
            // A parameter not seen before is compared with zeros, so in Discrete mode it is first
            // sent when it differs from them.
            const bool changed = sent.f != p.f || sent.i != p.i || sent.b != p.b || sent.count != p.triggerCount;
            if (changed) {
                sent = {p.f, p.i, p.b, p.triggerCount, ResendCount};
            }
            if (Discrete && sent.resends <= 0) continue;
            // The update that finds the change uses up one resend: with ResendCount 3 the value
            // goes out in three updates, then rests.
            if (sent.resends > 0) sent.resends--;
            budget -= size;
            Item item{p.name, p.type};
            switch (p.type) {
                case AnimatorParameterType::Float: item.f = p.f; break;
                case AnimatorParameterType::Int: item.i = p.i; break;
                case AnimatorParameterType::Bool: item.i = p.b ? 1 : 0; break;
                case AnimatorParameterType::Trigger: item.i = p.triggerCount; break;
            }
            items.push_back(std::move(item));
        }
    }
    w.U8(static_cast<uint8_t>(items.size()));
    for (const Item& item : items) {
        w.Str(item.name);
        w.U8(static_cast<uint8_t>(item.type));
        if (item.type == AnimatorParameterType::Float)
            w.F32(item.f);
        else
            w.I32(item.i);
    }
}

// Parses without applying, and leaves the reader just behind the block so that the caller can
// check that nothing follows.
bool NetworkAnimator::Skip(wire::Reader& r) {
    std::vector<Item> items;
    return ReadItems(r, items);
}

void NetworkAnimator::Read(wire::Reader& r) {
    std::vector<Item> items;
    if (!ReadItems(r, items)) return;
    Animator* animator = Target();
    if (!animator) return;
    for (const Item& item : items) {
        switch (item.type) {
            case AnimatorParameterType::Float: animator->SetFloat(item.name, item.f); break;
            case AnimatorParameterType::Int: animator->SetInteger(item.name, item.i); break;
            case AnimatorParameterType::Bool: animator->SetBool(item.name, item.i != 0); break;
            case AnimatorParameterType::Trigger: {
                int& seen = mSeenTriggers[item.name];
                // Counts 1, 1, 3, 0, 1 set the trigger at the first 1, at 3 (once, though it rose
                // by two) and at the last 1.
                if (item.i > seen) animator->SetTrigger(item.name);
                if (item.i != seen) seen = item.i;  // a restarted owner counts from 0 again
                break;
            }
        }
    }
}

}  // namespace bw
