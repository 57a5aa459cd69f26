#include "platform/scene/JsonPath.h"

namespace bw {

JsonPath::SavedId JsonPath::Save() {
    const auto start = static_cast<uint32_t>(mArena.size());
    mArena.insert(mArena.end(), mStack.begin(), mStack.end());
    mSaved.emplace_back(start, static_cast<uint32_t>(mStack.size()));
    return static_cast<SavedId>(mSaved.size() - 1);
}

std::string JsonPath::ToString(SavedId saved) const {
    const auto [start, count] = mSaved[saved];
    return Print(mArena.data() + start, count);
}

void JsonPath::Restore(SavedId saved) {
    const auto [start, count] = mSaved[saved];
    mStack.assign(mArena.begin() + start, mArena.begin() + start + count);
}

std::string JsonPath::Print(const Segment* segments, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        const Segment& s = segments[i];
        if (s.index >= 0) {
            out += '[';
            out += std::to_string(s.index);
            out += ']';
        } else {
            if (!out.empty()) out += '.';
            out.append(s.key, s.length);
        }
    }
    return out;
}

} // namespace bw
