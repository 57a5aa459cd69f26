/*
 * Draws a frame's snapshot in passes: a shadow map from the first light, then for each camera a
 * depth pass, the lit opaque surfaces, the sky, the see-through surfaces and the effects.
 * BuildGroups turns mesh draws into sorted instances and runs of them, and DrawGroups issues one
 * instanced call per run. Both work on the shared mGroups, mInstances and mOpaqueEnd, which every
 * build overwrites, so a pass has to draw its groups before the next build. Init has to succeed
 * before Render, and later passes rely on GL state left by earlier ones.
 */
#include "WorldRenderer.h"

#include "FontAtlas.h"

#include "platform/core/SceneObject.h"
#include "platform/graphics/LayerMask.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshPrimitives.h"
#include "platform/graphics/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace bw {

namespace {

// Shared by every pass that places surfaces, so the depth passes and the lit pass agree on every pixel's depth.
// A rounded box (aParams.z not 0) is drawn from the bevel frame: aPosition is the unit box's corner, aNormal the
// rounding's direction, and the rounding in metres is aParams.z (negative: a fifth of the thinnest side, at
// most 4 cm), never more than half the thinnest side.
const char* cPlaceGlsl = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec4 aParams;
in vec4 aTint;
vec4 PlaceVertex(out vec3 normal) {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 m = mat3(model);
    vec4 world = model * vec4(aPosition, 1.0);
    if (aParams.z == 0.0) {
        normal = normalize(transpose(inverse(m)) * aNormal);
        return world;
    }
    vec3 s = max(vec3(length(m[0]), length(m[1]), length(m[2])), vec3(1e-6));
    float thinnest = min(s.x, min(s.y, s.z));
    float r = aParams.z < 0.0 ? min(0.04, 0.2 * thinnest) : min(aParams.z, 0.5 * thinnest);
    mat3 rotation = mat3(m[0] / s.x, m[1] / s.y, m[2] / s.z);
    normal = normalize(rotation * aNormal);
    return world + vec4(rotation * (r * (aNormal - 2.0 * aPosition)), 0.0);
}
)";

// gl_Position is invariant here and in cDepthVertex, and both multiply one matrix by PlaceVertex's
// result, so the lit pass meets the depth pass's exact values under GL_LEQUAL. Without that,
// surfaces would speckle. The shadow lookup starts a little way out along the normal, which keeps
// a surface from shadowing itself.
const char* cLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
uniform vec4 uUvScaleOffset;
uniform float uShadowOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vLightPos;
invariant gl_Position;
void main() {
    vec3 n;
    vec4 world = PlaceVertex(n);
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor * aTint;
    vParams = aParams;
    vLightPos = uLightMatrix * vec4(world.xyz + n * uShadowOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Joined by Init with cFogGlsl between head and body, as the body uses uFogColor and FogFactor.
// The array length 8 has to match cMax in SetContactShadows.
const char* cLitFragmentHead = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vLightPos;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec4 uShadow;  // mode (0 none, 1 hard, 2 soft), strength, texel size, unused
uniform vec4 uContacts[8];  // feet x, y, z, radius
uniform float uContactStrength[8];
uniform int uContactCount;
out vec4 oColor;
)";
const char* cLitFragmentBody = R"(

float Shadow() {
    if (uShadow.x < 0.5 || vParams.y < 0.5) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit;
    if (uShadow.x < 1.5) {
        lit = texture(uShadowMap, p);
    } else {
        lit = 0.0;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y) lit += texture(uShadowMap, p + vec3(vec2(x, y) * uShadow.z, 0.0));
        lit /= 9.0;
    }
    return mix(1.0, lit, uShadow.y);
}

// Soft shade on what lies under a standing pet or person: darkest below its middle, gone at its radius, fading as
// it rises; nothing much above its feet, so it darkens no more of itself than its paws.
float ContactShade() {
    float shade = 1.0;
    for (int i = 0; i < uContactCount; ++i) {
        vec4 c = uContacts[i];
        // A body's origin may sit below what it stands on (a raised path, a collider's skin), so the patch reaches
        // up to 30 cm above it before it fades; only paws and shins lie that low.
        float rise = c.y - vWorld.y;
        if (rise < -0.3) continue;
        float across = length(vWorld.xz - c.xz) / c.w;
        // A broad dark middle that softens over its outer part: the one shade a pet or a person has.
        float patch = 1.0 - smoothstep(0.35, 1.0, across);
        float height = (1.0 - clamp(rise / (c.w * 3.0), 0.0, 1.0)) * smoothstep(-0.3, -0.18, rise);
        shade *= 1.0 - uContactStrength[i] * patch * height;
    }
    return shade;
}

void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 color;
    if (vParams.x > 0.5) {
        vec3 n = normalize(vNormal);
        vec3 l = -uLightDirection;
        vec3 v = normalize(uCameraPosition - vWorld);
        // Wrapped diffuse keeps the dark side soft; the ambient comes from the place's sky above and its
        // ground below.
        float diffuse = clamp((dot(n, l) + 0.25) / 1.25, 0.0, 1.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 light = ambient + uLightColor * diffuse * Shadow();
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.15;
        color = base.rgb * light + rim * (uLightColor * 0.4 + uAmbient);
        // Bright surfaces roll off instead of clipping to white, keeping pale colours readable in full sun.
        color = color / (1.0 + max(color - 0.8, 0.0) * 0.9);
        // The shade under a pet or a person darkens the colour as it is shown, so it reads as a shadow of the
        // floor's own hue (darkening before the roll-off let a pale floor's hue come through as a tint).
        color *= mix(1.0, ContactShade(), 0.9);
    } else {
        color = base.rgb;
    }
    float f = FogFactor(length(vWorld - uCameraPosition));
    oColor = vec4(mix(uFogColor.rgb, color, f), base.a);
}
)";

// Serves two passes: uLightMatrix holds the light's matrix when the shadow map is drawn and the
// camera's view-projection in Render's depth pass.
const char* cDepthVertex = R"(
uniform mat4 uLightMatrix;
invariant gl_Position;
void main() {
    vec3 n;
    gl_Position = uLightMatrix * PlaceVertex(n);
}
)";

const char* cDepthFragment = R"(
out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// A full-screen triangle; each pixel's view ray picks the sky's colour by its
// height.
const char* cSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* cSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uOrthographic;
out vec4 oColor;
void main() {
    float h;
    vec3 dir = vec3(0.0, 0.0, 1.0);
    if (uOrthographic > 0.5) {
        h = vNdc.y * 0.5 + 0.5;
    } else {
        vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
        dir = normalize(far.xyz / far.w - uCameraPosition);
        h = dir.y;
    }
    vec3 c;
    if (h >= 0.0) {
        c = mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.55));
    } else {
        c = mix(uHorizon, uGround, clamp(-h * 4.0, 0.0, 1.0));
    }
    // A soft glow around the sun.
    float sun = max(dot(dir, -uSunDirection), 0.0);
    c += uSunColor * (pow(sun, 48.0) * 0.35 + pow(sun, 6.0) * 0.08);
    oColor = vec4(c, 1.0);
}
)";

bool IsUnlit(const Material& m) {
    const std::string& shader = m.Shader();
    return shader.find("Unlit") != std::string::npos || shader.find("unlit") != std::string::npos;
}

const Material& DefaultMaterial() {
    static const Material material = [] {
        Material m("Default");
        m.SetColor({0.86f, 0.83f, 0.78f, 1.0f});
        return m;
    }();
    return material;
}

// What a batch binds besides the mesh: the main texture and its placement.
// Untextured materials all share one.
struct SurfaceKey {
    const Texture* texture = nullptr;
    glm::vec4 placement{1, 1, 0, 0};

    bool operator==(const SurfaceKey& o) const { return texture == o.texture && placement == o.placement; }
    bool operator!=(const SurfaceKey& o) const { return !(*this == o); }
    // An order only for putting equal surfaces side by side; which comes first has no meaning.
    // std::less is used because a plain comparison of pointers to unrelated objects has no
    // guaranteed order.
    bool operator<(const SurfaceKey& o) const {
        if (texture != o.texture) return std::less<const Texture*>()(texture, o.texture);
        for (int i = 0; i < 4; ++i) {
            if (placement[i] != o.placement[i]) return placement[i] < o.placement[i];
        }
        return false;
    }
};

SurfaceKey SurfaceOf(const Material& m) {
    if (m.MainTexturePath().empty() && !m.MainTexture()) return {};
    return {m.MainTexture().get(), glm::vec4(m.MainTextureScale(), m.MainTextureOffset())};
}

// The box around the transformed box: taking the matrix's absolute values adds up the most each
// local axis can reach along each world axis. Extents of 1, 2, 3 turned a quarter about Y come out
// as 3, 2, 1. Assumes an affine matrix, as w is dropped.
Bounds WorldBounds(const Bounds& local, const glm::mat4& world) {
    glm::vec3 centre = glm::vec3(world * glm::vec4(local.center, 1.0f));
    glm::vec3 extents(0.0f);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) extents[i] += std::abs(world[j][i]) * local.extents[j];
    }
    return Bounds{centre, extents};
}

}  // namespace

WorldRenderer::WorldRenderer(MeshCache& meshes, TextureCache& textures, FontAtlas& fonts)
    : mMeshes(meshes), mTextures(textures), mFonts(fonts) {}

WorldRenderer::~WorldRenderer() {
    if (mInstanceVbo) gl::DeleteBuffers(1, &mInstanceVbo);
    if (mSkyVao) gl::DeleteVertexArrays(1, &mSkyVao);
}

Status WorldRenderer::Init() {
    // Both programs take one list, so a mesh's vertex array works with either. Its order counts:
    // aModel0 comes fifth, which is the location 4 where SetInstanceAttributes starts.
    const char* attributes = "aPosition,aNormal,aUv,aColor,aModel0,aModel1,"
                             "aModel2,aModel3,aParams,aTint";
    const std::string litFragment = std::string(cLitFragmentHead) + cFogGlsl + cLitFragmentBody;
    const std::string litVertex = std::string(cPlaceGlsl) + cLitVertex;
    const std::string depthVertex = std::string(cPlaceGlsl) + cDepthVertex;
    if (Status s = mLit.Create("lit", litVertex, litFragment, attributes); !s) return s;
    if (Status s = mDepth.Create("shadow depth", depthVertex, cDepthFragment, attributes); !s) return s;
    if (Status s = mSky.Create("sky", cSkyVertex, cSkyFragment, ""); !s) return s;
    if (Status s = mEffects.Init(); !s) return s;
    if (!mShadow.Init()) return Status::Failure("the shadow map's framebuffer is not complete");
    gl::GenBuffers(1, &mInstanceVbo);
    gl::GenVertexArrays(1, &mSkyVao);
    return {};
}

// An object counts as static when it or any ancestor is, so the children of a static parent need
// no flag of their own. A null object is not static.
bool WorldRenderer::IsStaticScenery(const SceneObject* object) {
    for (const Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t->Object().IsStatic()) return true;
    }
    return false;
}

// mShadow has to be fitted before this call, as its matrix is read here. Render binds its own
// target again afterwards; the groups left behind hold casters, not the camera's view.
void WorldRenderer::DrawShadowCasters(const RenderSnapshot& s, const CameraView& camera, const LightView* light,
                                      bool staticOnly) {
    BuildGroups(s, camera, light, true, staticOnly);
    mShadow.Begin();
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep surfaces, so that a lit surface
    // does not fall behind its own rounded depth and show stripes.
    gl::PolygonOffset(1.5f, 3.0f);
    mDepth.Use();
    mDepth.Set("uLightMatrix", mShadow.LightMatrix());
    DrawGroups(mDepth, false, 0, mGroups.size());
    mStats.shadowCasters = static_cast<int>(mInstances.size());
    gl::Disable(GL_POLYGON_OFFSET_FILL);
}

// Fills mGroups and mInstances for one pass and uploads the instances. Each drawable sub-mesh
// becomes an item; the items are sorted, and neighbours that can share a draw merge into one group
// whose instances lie side by side. Opaque groups take up the range before mOpaqueEnd and
// see-through ones the rest. The camera supplies the visible list for the colour pass, and the
// sorting depth.
void WorldRenderer::BuildGroups(const RenderSnapshot& s, const CameraView& camera, const LightView* light,
                                bool forShadows, bool staticOnly) {
    struct Item {
        const Material* material;
        SurfaceKey surface;
        const MeshCache::Entry* mesh;
        size_t subMesh;
        bool transparent;
        float depth;
        Instance instance;
    };
    std::vector<Item> items;
    const Mesh* const box = MeshPrimitives::Shared(PrimitiveType::Box).get();
    const Mesh& bevelFrame = *MeshPrimitives::BevelFrame();
    auto add = [&](const MeshDraw& draw) {
        if (!draw.mesh) return;
        // Only the shared box mesh can be rounded: it is swapped for the bevel frame, whose
        // vertices PlaceVertex reads differently, and the bevel goes to the shader in aParams.z. A
        // bevel on any other mesh is ignored.
        const bool rounded = draw.bevel != 0.0f && draw.mesh == box;
        const MeshCache::Entry* entry = mMeshes.Get(rounded ? bevelFrame : *draw.mesh, s.frame);
        if (!entry) return;
        const glm::vec3 at(draw.world[3]);
        const float depth = glm::dot(at - camera.position, camera.forward);
        for (size_t sub = 0; sub < entry->subMeshes.size(); ++sub) {
            if (entry->subMeshes[sub].count == 0) continue;
            const Material* material = &DefaultMaterial();
            if (draw.materials && !draw.materials->empty()) {
                // When there are fewer materials than sub-meshes the last one repeats: with two
                // materials, sub-mesh 3 takes slot 1. An empty slot leaves the default material.
                const auto& slot = (*draw.materials)[std::min(sub, draw.materials->size() - 1)];
                if (slot) material = slot.get();
            }
            // Only the material colour's alpha decides this; see-through pixels in a texture do
            // not move a surface to the blended pass.
            const bool transparent = material->Color().a < 0.999f;
            if (forShadows && transparent) continue;
            const bool lit = light && !IsUnlit(*material) && LayerMask::Contains(light->cullingMask, draw.layer);
            items.push_back({material, SurfaceOf(*material), entry, sub, transparent, depth,
                             Instance{draw.world,
                                      glm::vec4(lit ? 1.0f : 0.0f, draw.receiveShadows ? 1.0f : 0.0f,
                                                rounded ? draw.bevel : 0.0f, 0),
                                      material->Color()}});
        }
    };
    // Shadows look at all the snapshot's meshes, since an object outside the camera's view can
    // still cast into it.
    if (forShadows) {
        for (const MeshDraw& draw : s.meshes) {
            if (draw.castShadows && (!staticOnly || IsStaticScenery(draw.object))) add(draw);
        }
    } else {
        for (uint32_t index : camera.meshes) add(s.meshes[index]);
    }
    // Opaque items come first, ordered by surface, mesh and sub-mesh so that equal ones meet and
    // merge. See-through items go from far to near, as blending needs; being stable, the sort
    // keeps the incoming order for equal depths.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;
        if (a.surface != b.surface) return a.surface < b.surface;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.subMesh < b.subMesh;
    });
    mGroups.clear();
    mInstances.clear();
    mOpaqueEnd = 0;
    bool lastTransparent = false;
    for (const Item& item : items) {
        Group* last = mGroups.empty() ? nullptr : &mGroups.back();
        // Colours travel with the instances, so materials that differ only in
        // colour share a draw; in shadows only the mesh matters.
        const bool same = last && last->mesh == item.mesh && last->subMesh == item.subMesh &&
                          (forShadows || SurfaceOf(*last->material) == item.surface) &&
                          lastTransparent == item.transparent;
        // Only neighbours merge, which keeps the far-to-near order intact: see-through meshes A,
        // A, B, A become three groups of 2, 1 and 1.
        if (same) {
            ++last->instanceCount;
        } else {
            mGroups.push_back({item.material, item.mesh, item.subMesh, item.depth, mInstances.size(), 1});
            if (!item.transparent) mOpaqueEnd = mGroups.size();
        }
        lastTransparent = item.transparent;
        mInstances.push_back(item.instance);
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstances.size() * sizeof(Instance)), mInstances.data(),
                   GL_STREAM_DRAW);
}

// Works on the bound vertex array, so the mesh's own has to be bound first. The start is put into
// the attribute pointers because the draw call takes no first instance. Each step is one vec4:
// location 8, aParams, begins 64 bytes into an Instance.
void WorldRenderer::SetInstanceAttributes(size_t firstInstance) {
    gl::BindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint i = 0; i < 6; ++i) {
        const GLuint location = 4 + i;
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                reinterpret_cast<const void*>(base + i * sizeof(glm::vec4)));
        gl::VertexAttribDivisor(location, 1);
    }
}

// Draws the groups from begin up to but not including end. Depth passes leave bindMaterials off,
// as their program reads no texture or placement; the lit pass binds only when the material
// changes from one group to the next.
void WorldRenderer::DrawGroups(GlProgram& program, bool bindMaterials, size_t begin, size_t end) {
    const Material* bound = nullptr;
    for (size_t g = begin; g < end; ++g) {
        const Group& group = mGroups[g];
        if (bindMaterials && group.material != bound) {
            bound = group.material;
            const Material& m = *bound;
            gl::ActiveTexture(GL_TEXTURE0);
            GLuint texture = mTextures.White();
            if (!m.MainTexturePath().empty() || m.MainTexture()) texture = mTextures.Get(m.MainTexture(), mFrame);
            gl::BindTexture(GL_TEXTURE_2D, texture);
            program.Set("uUvScaleOffset", glm::vec4(m.MainTextureScale(), m.MainTextureOffset()));
        }
        gl::BindVertexArray(group.mesh->vao);
        SetInstanceAttributes(group.firstInstance);
        const auto& sub = group.mesh->subMeshes[group.subMesh];
        gl::DrawElementsInstanced(GL_TRIANGLES, sub.count, group.mesh->indexType,
                                  reinterpret_cast<const void*>(sub.offsetBytes),
                                  static_cast<GLsizei>(group.instanceCount));
        ++mStats.drawCalls;
        mStats.instances += static_cast<int>(group.instanceCount);
    }
    gl::BindVertexArray(0);
}

void WorldRenderer::SetContactShadows(const RenderSnapshot& s, const CameraView& camera) {
    // The nearest to the camera, as the shader takes only a few.
    constexpr size_t cMax = 8;
    std::vector<std::pair<float, const ContactShadowView*>> near;
    for (const ContactShadowView& c : s.contactShadows) near.emplace_back(glm::length(c.feet - camera.position), &c);
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (near.size() > cMax) near.resize(cMax);
    glm::vec4 contacts[cMax];
    float strengths[cMax] = {};
    for (size_t i = 0; i < near.size(); ++i) {
        // The shader divides by the radius, so it is kept above zero; the strength is held to 0..1
        // so that a patch can only darken, and not below black.
        contacts[i] = glm::vec4(near[i].second->feet, std::max(near[i].second->radius, 0.01f));
        strengths[i] = std::clamp(near[i].second->strength, 0.0f, 1.0f);
    }
    mLit.Set("uContactCount", static_cast<int>(near.size()));
    mLit.SetArray("uContacts", contacts, static_cast<int>(cMax));
    mLit.SetArray("uContactStrength", strengths, static_cast<int>(cMax));
}

// Runs after the opaque surfaces: the triangle's depth is 1, so GL_LEQUAL lets it through only
// where the cleared depth remains. It switches programs and leaves depth writes off and culling on
// for the see-through pass.
void WorldRenderer::DrawSky(const CameraView& camera, const RenderSnapshot& s) {
    const glm::vec3 base(camera.clearColor);
    // The clear colour is the sky at the middle of its height: deeper above,
    // paler and warmer at the horizon.
    glm::vec3 zenith = base * glm::vec3(0.78f, 0.84f, 0.95f);
    // A clear colour of 0.4, 0.6, 0.8 gives a horizon of 0.7, 0.78, 0.85; with fog on, 70% of it
    // becomes the fog's colour, so distant fogged surfaces run into the sky.
    glm::vec3 horizon = glm::mix(base, glm::vec3(1.0f, 0.96f, 0.90f), 0.5f);
    if (s.fog.enabled) horizon = glm::mix(horizon, glm::vec3(s.fog.color), 0.7f);
    const glm::vec3 ground = glm::mix(horizon, glm::vec3(0.55f, 0.50f, 0.45f), 0.4f);
    glm::vec3 sunDir(0, -1, 0), sunColor(0.0f);
    if (!s.lights.empty()) {
        sunDir = glm::normalize(s.lights.front().direction);
        sunColor = glm::vec3(s.lights.front().color) * s.lights.front().intensity;
    }
    mSky.Use();
    mSky.Set("uInverseViewProjection", glm::inverse(camera.projection * camera.view));
    mSky.Set("uCameraPosition", camera.position);
    mSky.Set("uZenith", zenith);
    mSky.Set("uHorizon", horizon);
    mSky.Set("uGround", ground);
    mSky.Set("uSunDirection", sunDir);
    mSky.Set("uSunColor", sunColor);
    // The last element of a projection matrix is 1 for an orthographic one and 0 for a perspective
    // one.
    mSky.Set("uOrthographic", camera.camera == nullptr || camera.projection[3][3] > 0.5f ? 1.0f : 0.0f);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(mSkyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::BindVertexArray(0);
    gl::Enable(GL_CULL_FACE);
    ++mStats.drawCalls;
}

void WorldRenderer::Render(const RenderSnapshot& s, int, int height, float) {
    mStats = Stats{};
    mFrame = s.frame;
    GLint target = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const LightView* light = s.lights.empty() ? nullptr : &s.lights.front();

    // The shadow map follows the main camera (else the first); other cameras (a
    // minimap) reuse it. With real-time shadows switched off, the static scenery's
    // shadows are drawn once into a map around all of it and kept while it stays put.
    const CameraView* shadowCamera = s.MainCamera();
    if (!shadowCamera && !s.cameras.empty()) shadowCamera = &s.cameras.front();
    int shadowMode = 0;
    const bool realTime = light && shadowCamera && light->shadows != LightShadows::None;
    const bool baked = light && !realTime && light->bakedShadows != LightShadows::None;
    if (realTime || baked) {
        bool any = false;
        glm::vec3 lo(0.0f), hi(0.0f);
        size_t casters = 0;
        for (const MeshDraw& d : s.meshes) {
            if (!d.mesh) continue;
            if (baked && !(d.castShadows && IsStaticScenery(d.object))) continue;
            const Bounds b = WorldBounds(d.mesh->GetBounds(), d.world);
            // The first mesh sets both corners, so the origin does not stretch the box. For baked
            // shadows only static casters count; for real-time ones all meshes do.
            lo = any ? glm::min(lo, b.Min()) : b.Min();
            hi = any ? glm::max(hi, b.Max()) : b.Max();
            ++casters;
            any = true;
        }
        if (any && realTime) {
            const float distance = std::min(QualitySettings::ShadowDistance(), shadowCamera->farClip);
            mShadow.Fit(*shadowCamera, *light, Bounds::FromMinMax(lo, hi), distance);
            DrawShadowCasters(s, *shadowCamera, light, false);
            // The real-time pass has drawn over the map, so the key is dropped and the next baked
            // frame draws it afresh.
            mBaked = BakedKey{};
            shadowMode = light->shadows == LightShadows::Soft ? 2 : 1;
        } else if (any) {
            // Scenery that comes or goes, or a sun that turns, draws the map again; static parts that spin in
            // place (a ceiling fan) keep the shadow they had.
            const BakedKey key{casters, lo, hi, light->direction, true};
            if (!(key == mBaked)) {
                mShadow.FitAround(*light, Bounds::FromMinMax(lo, hi));
                // The camera here only supplies a sorting depth, which opaque casters do not use,
                // so an empty view will do when there are no cameras.
                DrawShadowCasters(s, s.cameras.empty() ? CameraView{} : s.cameras.front(), light, true);
                mBaked = key;
                ++mStats.shadowBakes;
            }
            shadowMode = light->bakedShadows == LightShadows::Soft ? 2 : 1;
        }
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));

    for (const CameraView& camera : s.cameras) {
        const glm::vec4 r = camera.pixelRect;
        const GLint x = static_cast<GLint>(std::lround(r.x));
        const GLint w = static_cast<GLint>(std::lround(r.z));
        const GLint h = static_cast<GLint>(std::lround(r.w));
        // pixelRect counts y from the top and GL from the bottom: in a target 1080 high, a
        // rectangle at y 100 and 200 high starts at 1080 - 100 - 200 = 780.
        const GLint y = height - static_cast<GLint>(std::lround(r.y)) - h;
        if (w <= 0 || h <= 0) continue;
        gl::Viewport(x, y, w, h);
        // A clear ignores the viewport, so the scissor keeps it from wiping other cameras' depth;
        // depth writes have to be on too, or the clear does nothing.
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(x, y, w, h);
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_DEPTH_BUFFER_BIT);

        BuildGroups(s, camera, light, false, false);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        gl::FrontFace(GL_CW);
        // Depth first with an empty fragment stage, so the lit pass shades each
        // pixel once: a software renderer pays for every shaded fragment, and rooms
        // overlap a lot on screen.
        gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        mDepth.Use();
        mDepth.Set("uLightMatrix", camera.projection * camera.view);
        DrawGroups(mDepth, false, 0, mOpaqueEnd);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The depth is already laid down; the lit pass only compares with it, and equal depths
        // pass.
        gl::DepthMask(GL_FALSE);
        mLit.Use();
        mLit.Set("uViewProjection", camera.projection * camera.view);
        mLit.Set("uLightMatrix", mShadow.LightMatrix());
        // One and a half shadow texels in world units, so the offset along the normal grows and
        // shrinks with the map's coverage.
        mLit.Set("uShadowOffset", mShadow.TexelWorld() * 1.5f);
        mLit.Set("uTexture", 0);
        mLit.Set("uShadowMap", 1);
        mLit.Set("uCameraPosition", camera.position);
        mLit.Set("uAmbient", glm::vec3(s.ambientLight));
        mLit.Set("uAmbientSky", glm::vec3(s.ambientSky));
        mLit.Set("uAmbientGround", glm::vec3(s.ambientGround));
        if (light) {
            mLit.Set("uLightDirection", glm::normalize(light->direction));
            mLit.Set("uLightColor", glm::vec3(light->color) * light->intensity * 0.85f);
        } else {
            mLit.Set("uLightDirection", glm::vec3(0, -1, 0));
            mLit.Set("uLightColor", glm::vec3(0.0f));
        }
        mLit.Set("uShadow", glm::vec4(static_cast<float>(shadowMode), light ? light->shadowStrength : 0.0f,
                                      1.0f / ShadowMap::cSize, 0));
        SetContactShadows(s, camera);
        mLit.Set("uFogColor", s.fog.color);
        mLit.Set("uFog",
                 glm::vec4(s.fog.enabled ? 1.0f : 0.0f, static_cast<float>(s.fog.mode), s.fog.density, s.fog.start));
        mLit.Set("uFogEnd", s.fog.end);
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, mShadow.Texture());
        DrawGroups(mLit, true, 0, mOpaqueEnd);
        // The sky only where no surface is: it sits on the far plane.
        if (!camera.clearDepthOnly) DrawSky(camera, s);
        if (mOpaqueEnd < mGroups.size()) {
            // DrawSky may have put its own program in use; the uniforms set above stay with mLit
            // and need no second setting.
            mLit.Use();
            gl::Enable(GL_BLEND);
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // See-through surfaces laid on solid ones (blob shadows, puddles, decals) win the depth tie instead
            // of flickering through it.
            gl::Enable(GL_POLYGON_OFFSET_FILL);
            gl::PolygonOffset(-1.0f, -4.0f);
            DrawGroups(mLit, true, mOpaqueEnd, mGroups.size());
            gl::Disable(GL_POLYGON_OFFSET_FILL);
            gl::Disable(GL_BLEND);
        }
        gl::DepthMask(GL_TRUE);
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, 0);
        gl::ActiveTexture(GL_TEXTURE0);
        // Depth testing is still on here, which hides effects behind surfaces; Draw turns depth
        // writes off and on by itself.
        mStats.drawCalls += mEffects.Draw(s, camera, mFonts, mTextures);
        gl::Disable(GL_SCISSOR_TEST);
        gl::Disable(GL_CULL_FACE);
        gl::Disable(GL_DEPTH_TEST);
    }
}

}  // namespace bw
