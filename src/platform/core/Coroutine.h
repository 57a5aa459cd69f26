#pragma once

// The one place that names the coroutine header: the web build's standard library still keeps it under
// <experimental/coroutine>.
#if defined(__EMSCRIPTEN__) && __has_include(<experimental/coroutine>) && !__has_include(<coroutine>)
#include <experimental/coroutine>
namespace bw::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bw::co
#else
#include <coroutine>
namespace bw::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace bw::co
#endif
