#include "platform/graphics/RenderSettings.h"

#include "platform/core/Scene.h"
#include "platform/graphics/GraphicsJson.h"

namespace bw {

namespace gj = graphics_json;

namespace {
struct State {
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1.0f};
};
State gState;

Status ReadFog(const simdjson::dom::element& root) {
    simdjson::dom::object fog;
    if (Status s = gj::Object(root, "fog", fog); !s) return s;
    if (Status s = gj::OnlyKeys(fog, "fog", {"enabled", "color", "mode", "density", "start", "end"}); !s) return s;
    State next = gState;
    next.fog = true;
    for (auto [key, value] : fog) {
        const std::string path = gj::Join("fog", key);
        if (key == "enabled") {
            if (Status s = gj::Boolean(value, path, next.fog); !s) return s;
        } else if (key == "color") {
            if (Status s = gj::Floats(value, path, &next.fogColor.x, 4); !s) return s;
        } else if (key == "density") {
            if (Status s = gj::Number(value, path, next.fogDensity); !s) return s;
            if (next.fogDensity < 0) return Status::Failure(path + ": must be zero or above");
        } else if (key == "start") {
            if (Status s = gj::Number(value, path, next.fogStart); !s) return s;
        } else if (key == "end") {
            if (Status s = gj::Number(value, path, next.fogEnd); !s) return s;
        } else if (key == "mode") {
            std::string mode;
            if (Status s = gj::Text(value, path, mode); !s) return s;
            if (mode == "Linear")
                next.fogMode = FogMode::Linear;
            else if (mode == "Exponential")
                next.fogMode = FogMode::Exponential;
            else if (mode == "ExponentialSquared")
                next.fogMode = FogMode::ExponentialSquared;
            else
                return Status::Failure(path + ": unknown mode '" + mode +
                                       "' (expected Linear, Exponential or ExponentialSquared)");
        }
    }
    gState = next;
    return {};
}
}  // namespace

bool RenderSettings::Fog() { return gState.fog; }
void RenderSettings::SetFog(bool enabled) { gState.fog = enabled; }
glm::vec4 RenderSettings::FogColor() { return gState.fogColor; }
void RenderSettings::SetFogColor(const glm::vec4& color) { gState.fogColor = color; }
FogMode RenderSettings::GetFogMode() { return gState.fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { gState.fogMode = mode; }
float RenderSettings::FogDensity() { return gState.fogDensity; }
void RenderSettings::SetFogDensity(float density) { gState.fogDensity = density < 0 ? 0 : density; }
float RenderSettings::FogStart() { return gState.fogStart; }
float RenderSettings::FogEnd() { return gState.fogEnd; }
void RenderSettings::SetFogRange(float start, float end) {
    gState.fogStart = start;
    gState.fogEnd = end;
}
glm::vec4 RenderSettings::AmbientLight() { return gState.ambient; }
void RenderSettings::SetAmbientLight(const glm::vec4& color) { gState.ambient = color; }
void RenderSettings::Reset() { gState = State{}; }

Status RenderSettings::ReadFrom(const SceneSettings& settings, std::string_view sceneName) {
    Reset();
    const std::string scene = "scene " + std::string(sceneName) + ": settings.";
    simdjson::dom::parser parser;
    if (auto it = settings.extra.find("fog"); it != settings.extra.end()) {
        simdjson::dom::element root;
        if (parser.parse(it->second).get(root)) return Status::Failure(scene + "fog: not valid JSON");
        if (Status s = ReadFog(root); !s) return Status::Failure(scene + s.Error());
    }
    if (auto it = settings.extra.find("ambientLight"); it != settings.extra.end()) {
        simdjson::dom::element root;
        if (parser.parse(it->second).get(root)) return Status::Failure(scene + "ambientLight: not valid JSON");
        glm::vec4 ambient;
        if (Status s = gj::Floats(root, "ambientLight", &ambient.x, 4); !s) return Status::Failure(scene + s.Error());
        gState.ambient = ambient;
    }
    return {};
}

}  // namespace bw
