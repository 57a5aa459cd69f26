#pragma once

#include "platform/core/Result.h"

#include <simdjson.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace bw::graphics_json {

// Small readers shared by the material files and the render settings. Each failure text starts with the JSON
// path of the value ("color[2]: expected a number"); callers put the file or scene in front.
Status Floats(const simdjson::dom::element& e, const std::string& path, float* out, size_t count);
Status Number(const simdjson::dom::element& e, const std::string& path, float& out);
Status Text(const simdjson::dom::element& e, const std::string& path, std::string& out);
Status Boolean(const simdjson::dom::element& e, const std::string& path, bool& out);
Status Object(const simdjson::dom::element& e, const std::string& path, simdjson::dom::object& out);
Status OnlyKeys(const simdjson::dom::object& o, const std::string& path,
                std::initializer_list<std::string_view> allowed);
std::string Join(const std::string& path, std::string_view key);

}  // namespace bw::graphics_json
