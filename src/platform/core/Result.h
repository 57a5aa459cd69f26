#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace bw {

// The outcome of an operation that can fail on bad input: a value, or the text of the error.
// Loaders return these; nothing throws across a library boundary.
template <class T> class Result {
  public:
    Result(T value) : mValue(std::move(value)) {}  // NOLINT: implicit on purpose, `return value;` reads well
    static Result Failure(std::string error) {
        Result r;
        r.mError = std::move(error);
        return r;
    }

    bool Ok() const { return mValue.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return mError; }

    T& Value() {
        assert(Ok());
        return *mValue;
    }
    const T& Value() const {
        assert(Ok());
        return *mValue;
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }

  private:
    Result() = default;
    std::optional<T> mValue;
    std::string mError;
};

// A Result without a value.
class Status {
  public:
    Status() = default;
    static Status Failure(std::string error) {
        Status s;
        s.mFailed = true;
        s.mError = std::move(error);
        return s;
    }
    bool Ok() const { return !mFailed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return mError; }

  private:
    bool mFailed = false;
    std::string mError;
};

}  // namespace bw
