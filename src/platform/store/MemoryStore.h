#pragma once

#include "platform/store/KeyValueStore.h"
#include "platform/store/ValueTable.h"

#include <string>
#include <utility>

namespace bw {

// A store that lives as long as the object: for tests of game rules and for runs that must leave nothing behind.
// CommitFrame() and Save() have nothing to do and always succeed.
class MemoryStore final : public KeyValueStore {
  public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void CommitFrame() override {}
    Status Save() override { return {}; }
    std::string Problem() const override { return mProblem; }
    // A store that stands in for saved progress that could not be had says so through Problem().
    void SetProblem(std::string problem) { mProblem = std::move(problem); }

  private:
    ValueTable mTable;
    std::string mProblem;
};

}  // namespace bw
