/*
 * Keeps the scene's fog and ambient light in one file-level State that the static getters and
 * setters share. Sky and ground are not stored as colours but as shares of the ambient level, and
 * are multiplied out when read, so a change of the level carries over to both. Loading a scene
 * resets the state, reads the fog into a copy, then reads the ambient colours and settles the
 * level before turning sky and ground into shares.
 */
#include "platform/graphics/RenderSettings.h"

#include "platform/core/Scene.h"
#include "platform/graphics/GraphicsJson.h"

#include <optional>

namespace bw {

namespace gj = graphics_json;

namespace {
// `colour` as a share of `level`, channel by channel; a dark channel of the level keeps its share at 1.
glm::vec4 ShareOf(const glm::vec4& colour, const glm::vec4& level) {
    // A colour of 0.3 over a level of 0.2 gives 1.5; raise the level to 0.4 and the colour reads
    // back as 0.6. The threshold avoids dividing by a level at or near zero.
    glm::vec4 share;
    for (int i = 0; i < 4; ++i) share[i] = level[i] > 1e-4f ? colour[i] / level[i] : 1.0f;
    return share;
}

// These initial values are the defaults: Reset assigns a fresh State.
struct State {
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1.0f};
    // The sky and the ground as shares of the ambient level, per channel.
    glm::vec4 skyTint{1.05f, 1.05f, 1.12f, 1.0f};
    glm::vec4 groundTint{0.75f, 0.70f, 0.68f, 1.0f};
};
State gState;

Status ReadFog(const simdjson::dom::element& root) {
    simdjson::dom::object fog;
    if (Status s = gj::Object(root, "fog", fog); !s) return s;
    if (Status s = gj::OnlyKeys(fog, "fog", {"enabled", "color", "mode", "density", "start", "end"}); !s) return s;
    // Entries go into a copy that replaces the state only at the end, so a bad fog entry leaves no
    // half-read fog behind. ReadFrom has just reset the state, so keys left out keep their
    // defaults.
    State next = gState;
    // Set before the loop so that an "enabled" entry can still turn it off.
    next.fog = true;
    for (auto [key, value] : fog) {
        const std::string path = gj::Join("fog", key);
        if (key == "enabled") {
            if (Status s = gj::Boolean(value, path, next.fog); !s) return s;
        } else if (key == "color") {
            if (Status s = gj::Floats(value, path, &next.fogColor.x, 4); !s) return s;
        } else if (key == "density") {
            if (Status s = gj::Number(value, path, next.fogDensity); !s) return s;
            // Scene data with a negative density is refused, while SetFogDensity raises it to
            // zero.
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
// With the default level of 0.2 the sky's blue is 0.2 * 1.12 = 0.224 and the ground's is 0.2 *
// 0.68 = 0.136.
glm::vec4 RenderSettings::AmbientSky() { return gState.ambient * gState.skyTint; }
glm::vec4 RenderSettings::AmbientGround() { return gState.ambient * gState.groundTint; }
// The share is taken against the level at the time of the call, so set the ambient light first
// when both are to have given values.
void RenderSettings::SetAmbientSky(const glm::vec4& color) { gState.skyTint = ShareOf(color, gState.ambient); }
void RenderSettings::SetAmbientGround(const glm::vec4& color) { gState.groundTint = ShareOf(color, gState.ambient); }
void RenderSettings::Reset() { gState = State{}; }

namespace {
// A missing key is a success that leaves `out` empty, which is how ReadFrom tells which colours
// were given. The colour is copied out of the document because the next parse with the same parser
// invalidates it.
Status ReadColour(const SceneSettings& settings, const char* key, const std::string& scene,
                  simdjson::dom::parser& parser, std::optional<glm::vec4>& out) {
    auto it = settings.extra.find(key);
    if (it == settings.extra.end()) return {};
    simdjson::dom::element root;
    if (parser.parse(it->second).get(root)) return Status::Failure(scene + key + ": not valid JSON");
    glm::vec4 colour;
    if (Status s = gj::Floats(root, key, &colour.x, 4); !s) return Status::Failure(scene + s.Error());
    out = colour;
    return {};
}
}  // namespace

Status RenderSettings::ReadFrom(const SceneSettings& settings, std::string_view sceneName) {
    Reset();
    const std::string scene = "scene " + std::string(sceneName) + ": settings.";
    simdjson::dom::parser parser;
    if (auto it = settings.extra.find("fog"); it != settings.extra.end()) {
        simdjson::dom::element root;
        if (parser.parse(it->second).get(root)) return Status::Failure(scene + "fog: not valid JSON");
        if (Status s = ReadFog(root); !s) return Status::Failure(scene + s.Error());
    }
    // All three are read first because the level depends on which of them were given.
    std::optional<glm::vec4> ambient, sky, ground;
    if (Status s = ReadColour(settings, "ambientLight", scene, parser, ambient); !s) return s;
    if (Status s = ReadColour(settings, "ambientSky", scene, parser, sky); !s) return s;
    if (Status s = ReadColour(settings, "ambientGround", scene, parser, ground); !s) return s;
    if (ambient) {
        gState.ambient = *ambient;
    } else if (sky && ground) {
        // Sky 0.6 and ground 0.2 give a level of 0.4; the shares below become 1.5 and 0.5, which
        // multiply back to 0.6 and 0.2.
        gState.ambient = (*sky + *ground) * 0.5f;
    } else if (sky || ground) {
        // The given colour becomes the level, so its own share is 1 and the other side keeps its
        // default tint of it.
        gState.ambient = sky ? *sky : *ground;
    }
    // Must follow the choice of level, since both setters divide by it.
    if (sky) SetAmbientSky(*sky);
    if (ground) SetAmbientGround(*ground);
    return {};
}

}  // namespace bw
