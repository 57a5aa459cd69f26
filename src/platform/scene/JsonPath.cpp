/*
 * Keeps the current place in a JSON document as a stack and turns it into text for error messages.
 * Save copies unsaved stack entries into mNodes, a tree linked from child to parent, and returns
 * the last node; an empty path gives cNone, which prints as an empty string.
 */
#include "platform/scene/JsonPath.h"

#include <algorithm>

namespace bw {

void JsonPath::Append(std::string& out, const Segment& s) {
    if (s.index >= 0) {
        out += '[';
        out += std::to_string(s.index);
        out += ']';
    } else {
        if (!out.empty()) out += '.';
        out.append(s.key, s.length);
    }
}

std::string JsonPath::ToString() const {
    std::string out;
    for (const Entry& e : mStack) Append(out, e.segment);
    return out;
}

JsonPath::SavedId JsonPath::Save() {
    // Entries below a saved one are saved too, so only the unsaved top of the stack needs new nodes.
    size_t first = mStack.size();
    while (first > 0 && mStack[first - 1].node == cNone) --first;
    uint32_t parent = first > 0 ? mStack[first - 1].node : cNone;
    // After saving objects[3], a Save at objects[3].name adds one node whose parent is the node of
    // [3].
    for (size_t i = first; i < mStack.size(); ++i) {
        mStack[i].node = static_cast<uint32_t>(mNodes.size());
        mNodes.push_back(Node{mStack[i].segment, parent});
        parent = mStack[i].node;
    }
    return parent;
}

std::vector<JsonPath::Segment> JsonPath::Chain(SavedId saved) const {
    std::vector<Segment> chain;
    for (uint32_t n = saved; n != cNone; n = mNodes[n].parent) chain.push_back(mNodes[n].segment);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

std::string JsonPath::ToString(SavedId saved) const {
    std::string out;
    for (const Segment& s : Chain(saved)) Append(out, s);
    return out;
}

void JsonPath::Restore(SavedId saved) {
    mStack.clear();
    std::vector<uint32_t> nodes;
    for (uint32_t n = saved; n != cNone; n = mNodes[n].parent) nodes.push_back(n);
    // Nodes were gathered from the leaf up, so they go back in reverse. Entries keep their node
    // numbers, so saving again adds nothing.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) mStack.push_back(Entry{mNodes[*it].segment, *it});
}

}  // namespace bw
