/*
 * Holds the values in a hash map and answers typed reads from it. The getters go through Typed,
 * which gives null both for a missing key and for a value of another type, so the caller's default
 * comes back either way. Nothing is converted: GetFloat on a stored int 3 gives the default. Set
 * and Erase report whether the table changed, which SqliteStore uses to decide what to write.
 */
#include "platform/store/ValueTable.h"

#include "platform/core/Log.h"

namespace bw {

template <class T> const T* ValueTable::Typed(std::string_view key, StoreType wanted) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) {
        return nullptr;
    }
    // T alone decides the match; `wanted` only words the warning.
    if (const T* value = std::get_if<T>(&it->second)) {
        return value;
    }
    if (mWarned.find(key) == mWarned.end()) {
        mWarned.emplace(key);
        Log::Warning("Preference \"" + std::string(key) + "\" holds " + StoreTypeName(TypeOf(it->second)) + ", not " +
                     StoreTypeName(wanted) + "; reading the default");
    }
    return nullptr;
}

int ValueTable::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Typed<int>(key, StoreType::Int);
    return value != nullptr ? *value : defaultValue;
}

float ValueTable::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Typed<float>(key, StoreType::Float);
    return value != nullptr ? *value : defaultValue;
}

std::string ValueTable::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Typed<std::string>(key, StoreType::String);
    return value != nullptr ? *value : std::string(defaultValue);
}

// The pointer survives the adding of other keys, but not the erasing of this key or a Clear.
const StoreValue* ValueTable::Find(std::string_view key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

bool ValueTable::Set(std::string_view key, StoreValue value) {
    auto it = mValues.find(key);
    if (it == mValues.end()) {
        mValues.emplace(std::string(key), std::move(value));
        return true;
    }
    // Writing a stored key lets it warn again, even when the value turns out equal, so this comes
    // before the comparison.
    if (!mWarned.empty()) {
        auto warned = mWarned.find(key);
        if (warned != mWarned.end()) {
            mWarned.erase(warned);
        }
    }
    // Variants holding different types are never equal, so a float 1 over an int 1 counts as a
    // change.
    if (it->second == value) {
        return false;
    }
    it->second = std::move(value);
    return true;
}

bool ValueTable::Erase(std::string_view key) {
    auto it = mValues.find(key);
    if (it == mValues.end()) {
        return false;
    }
    mValues.erase(it);
    return true;
}

void ValueTable::Clear() {
    mValues.clear();
    mWarned.clear();
}

}  // namespace bw
