#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bw {

class SceneObject;

// The objects of one file by their ids. Ids are usually small and dense (1, 2, 3...), so those live in a plain
// array; any others go to a hash map. Internal to the scene library.
class IdTable {
  public:
    // False when the id is taken.
    bool Add(int64_t id, SceneObject* object) {
        if (id >= 0 && id < cDenseLimit) {
            const auto index = static_cast<size_t>(id);
            if (index >= mDense.size()) mDense.resize(std::max(index + 1, mDense.size() * 2), nullptr);
            if (mDense[index]) return false;
            mDense[index] = object;
            return true;
        }
        return mSparse.emplace(id, object).second;
    }
    SceneObject* Find(int64_t id) const {
        if (id >= 0 && id < cDenseLimit) {
            const auto index = static_cast<size_t>(id);
            return index < mDense.size() ? mDense[index] : nullptr;
        }
        auto it = mSparse.find(id);
        return it == mSparse.end() ? nullptr : it->second;
    }

  private:
    static constexpr int64_t cDenseLimit = 1 << 18;
    std::vector<SceneObject*> mDense;
    std::unordered_map<int64_t, SceneObject*> mSparse;
};

}  // namespace bw
