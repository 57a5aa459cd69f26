/*
 * Generates the built-in meshes in code. Each builder fills a Geometry with vertices and indices,
 * and its Build moves them into a Mesh with white vertex colours. Round shapes are described as
 * rings from top to bottom, or as a profile that Lathe turns into rings, and Revolve joins these
 * into triangles; boxes and planes lay out their own grids. For triangles a, b, c the cross
 * product (b - a) x (c - a) points to the visible side, an order every builder has to keep. Shared
 * and BevelFrame hand out cached meshes, while the other builders return a new mesh per call.
 */
#include "platform/graphics/MeshPrimitives.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bw {

namespace {
constexpr float cPi = 3.14159265358979f;
// FromName and NameList walk this list, and its size is also that of the cache in Shared, which is
// indexed by enum value. A new type therefore needs an entry here as well as a case in Name and in
// Shared, and the enum values must stay within 0 to the list's size minus one.
constexpr std::array<PrimitiveType, 10> cTypes = {
    PrimitiveType::Box,  PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Plane,
    PrimitiveType::Cone, PrimitiveType::Torus,  PrimitiveType::Dome,    PrimitiveType::Bowl,     PrimitiveType::Vase};

// positions, normals and uv run in parallel: entry i of each describes vertex i. Adding through
// Add keeps them equally long.
struct Geometry {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> indices;

    // Vertices are numbered in the order they are added; the grid builders depend on this when
    // they compute indices instead of storing the returned ones.
    uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    // Empties the lists into the mesh, so a Geometry can be built only once.
    std::shared_ptr<Mesh> Build(const std::string& name) {
        auto mesh = std::make_shared<Mesh>(name);
        // Taken before positions is moved, because the colour list needs the count afterwards.
        const size_t n = positions.size();
        (void)mesh->SetVertices(std::move(positions));
        (void)mesh->SetNormals(std::move(normals));
        (void)mesh->SetUv0(std::move(uv));
        (void)mesh->SetColors(std::vector<glm::vec4>(n, glm::vec4(1.0f)));
        (void)mesh->SetTriangles(std::move(indices), 0);
        return mesh;
    }
};

// One ring of a surface of revolution about Y: height, ring radius, and the normal's radial and Y parts.
struct Ring {
    float y;
    float radius;
    // The two normal parts need not have unit length, as Revolve normalises them, but they must
    // not both be zero.
    float normalRadial;
    float normalY;
    // Texture v shared by the whole ring; it runs from 1 at the start of a shape to 0 at its end.
    float v;
};

// Rings from top to bottom joined into a band; a ring of radius zero is a pole and its cells are single
// triangles. Every ring repeats its first vertex at the seam so texture coordinates wrap cleanly.
void Revolve(Geometry& g, const std::vector<Ring>& rings, int segments) {
    // Indices are counted from here, so a band can be added to a Geometry that already holds
    // vertices.
    const uint32_t first = static_cast<uint32_t>(g.positions.size());
    // One more than segments because of the repeated seam vertex: 24 segments give 25 vertices per
    // ring.
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * cPi * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(phi), s = std::sin(phi);
            g.Add({ring.radius * c, ring.y, ring.radius * s},
                  glm::normalize(glm::vec3(ring.normalRadial * c, ring.normalY, ring.normalRadial * s)),
                  {static_cast<float>(j) / static_cast<float>(segments), ring.v});
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        // Two rings at one place (a crease: the same points with two normals) enclose nothing.
        if (rings[i].y == rings[i + 1].y && rings[i].radius == rings[i + 1].radius) continue;
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // a and b are neighbours on the upper ring, c and d lie below them on the next one.
            // Listing the rings in the opposite order would turn the triangles inside out.
            const uint32_t a = first + static_cast<uint32_t>(i) * stride + j, b = a + 1;
            const uint32_t c = a + stride, d = c + 1;
            // On a ring of radius zero the two neighbours coincide and the triangle using both
            // would have no area. The test is for exactly zero, so callers must set a pole's
            // radius to 0 rather than rely on a rounded sine.
            if (rings[i].radius != 0.0f) g.Triangle(a, b, d);
            if (rings[i + 1].radius != 0.0f) g.Triangle(a, d, c);
        }
    }
}

// A flat disc at height y facing up or down: a centre vertex and one per segment.
void Cap(Geometry& g, float y, float radius, int segments, bool up) {
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    // The cap has its own vertices even where it meets a side wall, since the normals differ there
    // and the edge must stay sharp.
    const uint32_t centre = g.Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int j = 0; j < segments; ++j) {
        const float phi = 2.0f * cPi * static_cast<float>(j) / static_cast<float>(segments);
        g.Add({radius * std::cos(phi), y, radius * std::sin(phi)}, n,
              {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        const uint32_t a = centre + 1 + j;
        // The modulo closes the disc: with 24 segments, the last one (j = 23) joins back to the
        // first rim vertex. No seam copy is needed because the texture is laid flat across the
        // disc.
        const uint32_t b = centre + 1 + (j + 1) % static_cast<uint32_t>(segments);
        // Seen from above and from below the same order winds in opposite ways, so the two
        // directions swap a and b.
        if (up)
            g.Triangle(centre, b, a);
        else
            g.Triangle(centre, a, b);
    }
}
}  // namespace

// Builds 24 vertices, four per face, because each face needs its own normals and texture
// coordinates at the shared corners.
std::shared_ptr<Mesh> MeshPrimitives::Box(const glm::vec3& size) {
    Geometry g;
    const glm::vec3 h = size * 0.5f;
    // Each face: its outward normal and two axes across it (u, v); the corners go round counter-clockwise in u, v.
    const std::array<std::array<glm::vec3, 3>, 6> faces = {{
        {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        {{{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {{{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}},
        {{{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}},
        {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}},
    }};
    for (const auto& [n, u, v] : faces) {
        const uint32_t base = static_cast<uint32_t>(g.positions.size());
        const std::array<glm::vec2, 4> corners = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (const glm::vec2& c : corners) {
            // With size (2, 4, 6), h is (1, 2, 3), and the first corner of the +X face is (1, -1,
            // -1) * h = (1, -2, -3) with texture coordinate (0, 0).
            g.Add((n + u * c.x + v * c.y) * h, n, {(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
        }
        // The order 0, 2, 1 is deliberate: u x v points into the box for these axes, so walking
        // the corners in sequence would make the face look inwards.
        g.Triangle(base, base + 2, base + 1);
        g.Triangle(base, base + 3, base + 2);
    }
    return g.Build("Box");
}

// Steps the polar angle from the top pole to the bottom one. With 4 rings the angles are 0, 45,
// 90, 135 and 180 degrees, which makes five rows. Fewer than 3 segments or 2 rings would enclose
// no volume, so both are raised to those minimums.
std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Ring> rows;
    for (int i = 0; i <= rings; ++i) {
        const float theta = cPi * static_cast<float>(i) / static_cast<float>(rings);
        const bool pole = i == 0 || i == rings;
        // In float, the sine of pi is not exactly zero, and Revolve recognises a pole only by an
        // exact zero.
        const float s = pole ? 0.0f : std::sin(theta);
        rows.push_back({radius * std::cos(theta), radius * s, s, std::cos(theta),
                        1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
    Geometry g;
    Revolve(g, rows, segments);
    return g.Build("Sphere");
}

// height is the full length including both round ends.
std::shared_ptr<Mesh> MeshPrimitives::Capsule(float radius, float height, int segments, int hemisphereRings) {
    segments = std::max(3, segments);
    hemisphereRings = std::max(1, hemisphereRings);
    // Half the straight part: height 2 and radius 0.5 give 0.5. When the height is below twice the
    // radius this is 0 and the result is a sphere, taller than the height asked for.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (half + radius);
    std::vector<Ring> rows;
    // Both halves emit a ring at the equator, one at +half and one at -half, and the band Revolve
    // puts between them is the straight wall. If half is 0 the two coincide and Revolve skips
    // them.
    for (int hemi = 0; hemi < 2; ++hemi) {
        for (int i = 0; i <= hemisphereRings; ++i) {
            const float theta = 0.5f * cPi * (static_cast<float>(i) / static_cast<float>(hemisphereRings) + hemi);
            const bool pole = (hemi == 0 && i == 0) || (hemi == 1 && i == hemisphereRings);
            const float s = pole ? 0.0f : std::sin(theta);
            const float y = (hemi == 0 ? half : -half) + radius * std::cos(theta);
            // v follows height, not the ring number: with total 2 the top is 1 and the upper
            // equator at y = 0.5 is 0.75. The guard covers a capsule of no size.
            rows.push_back({y, radius * s, s, std::cos(theta), total > 0 ? y / total + 0.5f : 0.5f});
        }
    }
    Geometry g;
    Revolve(g, rows, segments);
    return g.Build("Capsule");
}

// The wall has purely horizontal normals and the caps bring separate vertices, which keeps both
// rims sharp.
std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    Geometry g;
    Revolve(g, {{h, radius, 1, 0, 1}, {-h, radius, 1, 0, 0}}, segments);
    Cap(g, h, radius, segments, true);
    Cap(g, -h, radius, segments, false);
    return g.Build("Cylinder");
}

// A grid in the XZ plane, centred on the origin and visible from above only. With 2 segments it
// has 9 vertices and 8 triangles.
std::shared_ptr<Mesh> MeshPrimitives::Plane(float size, int segments) {
    segments = std::max(1, segments);
    Geometry g;
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float v = static_cast<float>(i) / static_cast<float>(segments);
            g.Add({(u - 0.5f) * size, 0, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            const uint32_t a = i * stride + j, b = a + 1, c = a + stride, d = c + 1;
            g.Triangle(a, c, d);
            g.Triangle(a, d, b);
        }
    }
    return g.Build("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const float slope = std::sqrt(height * height + radius * radius);
    // The side runs by (radius, -height) from tip to base, so its normal is (height, radius)
    // divided by the slope length. Radius 3 and height 4 give a slope of 5 and a normal of (0.8,
    // 0.6). A cone of no size takes (1, 0) to avoid dividing by zero.
    const float nr = slope > 0 ? height / slope : 1.0f, ny = slope > 0 ? radius / slope : 0.0f;
    Geometry g;
    // The tip is a ring of radius 0 whose vertices share a position but not a normal, so the
    // shading still turns around the axis there.
    Revolve(g, {{h, 0, nr, ny, 1}, {-h, radius, nr, ny, 0}}, segments);
    Cap(g, -h, radius, segments, false);
    return g.Build("Cone");
}

// radius reaches from the axis to the middle of the tube, so the whole torus is radius + tube wide
// from its centre.
std::shared_ptr<Mesh> MeshPrimitives::Torus(float radius, float tube, int segments, int tubeSegments) {
    segments = std::max(3, segments);
    tubeSegments = std::max(3, tubeSegments);
    // The tube's circle walked from its top over the outside, under and back over the inside, so the outside faces
    // out as a sphere's does; the last ring repeats the first for the texture seam.
    std::vector<Ring> rows;
    for (int i = 0; i <= tubeSegments; ++i) {
        // With 4 tube segments the angles are 90, 0, -90, -180 and -270 degrees: top, outside,
        // bottom, inside and top again.
        const float theta = 0.5f * cPi - 2.0f * cPi * static_cast<float>(i) / static_cast<float>(tubeSegments);
        const float c = std::cos(theta), s = std::sin(theta);
        rows.push_back(
            {tube * s, radius + tube * c, c, s, 1.0f - static_cast<float>(i) / static_cast<float>(tubeSegments)});
    }
    Geometry g;
    Revolve(g, rows, segments);
    return g.Build("Torus");
}

// Turns a profile of (radius, height) points around Y. Points are joined in the order given, and
// that order decides which side is visible. Fewer than two points give a mesh without geometry.
std::shared_ptr<Mesh> MeshPrimitives::Lathe(const std::vector<glm::vec2>& profile, int segments,
                                            const std::string& name) {
    segments = std::max(3, segments);
    Geometry g;
    if (profile.size() < 2) return g.Build(name);
    // Each stretch of the profile faces to the right of the way it is walked (radius to the right, height up): walked
    // downwards on the outside it faces out, upwards on the inside of a bowl it faces in.
    auto faceOf = [&](size_t i) {
        const glm::vec2 d = profile[i + 1] - profile[i];
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Walking down, d = (0, -1) gives (1, 0), which faces away from the axis. A repeated point
        // has no direction and takes (1, 0) so that nothing is divided by zero.
        return len > 0 ? glm::vec2(-d.y, d.x) / len : glm::vec2(1, 0);
    };
    // Distance walked up to each point. Using it for v spreads the texture by length, so closely
    // spaced points do not squeeze it.
    std::vector<float> along(profile.size(), 0.0f);
    for (size_t i = 1; i < profile.size(); ++i) {
        const glm::vec2 d = profile[i] - profile[i - 1];
        along[i] = along[i - 1] + std::sqrt(d.x * d.x + d.y * d.y);
    }
    const float total = along.back() > 0 ? along.back() : 1.0f;
    const float creaseCos = 0.5f;  // turns sharper than 60 degrees keep their edge
    std::vector<Ring> rows;
    for (size_t i = 0; i < profile.size(); ++i) {
        const glm::vec2 p = profile[i];
        const float v = 1.0f - along[i] / total;
        const bool hasPrev = i > 0, hasNext = i + 1 < profile.size();
        // The first and last points touch a single stretch and use its direction twice, so they
        // never count as a crease. At least two points are needed for the i - 1 here to be valid.
        const glm::vec2 prev = hasPrev ? faceOf(i - 1) : faceOf(i);
        const glm::vec2 next = hasNext ? faceOf(i) : faceOf(i - 1);
        auto ring = [&](glm::vec2 n) {
            // On the axis the surface closes: its normal there points along the axis.
            if (p.x <= 0.0f) n = glm::vec2(0, n.y >= 0 ? 1.0f : -1.0f);
            // Clamping makes points on or beyond the axis exactly 0, which Revolve treats as a
            // pole.
            rows.push_back({p.y, std::max(0.0f, p.x), n.x, n.y, v});
        };
        // Both are unit vectors, so this is the cosine of the turn. A right angle gives 0 and is
        // split into two rings at one place, each with the normal of its own side; Revolve leaves
        // out the band between them.
        if (prev.x * next.x + prev.y * next.y < creaseCos) {
            ring(prev);
            ring(next);
        } else {
            // On a gentle turn, one ring with the averaged direction smooths the shading across
            // both stretches.
            const glm::vec2 n = prev + next;
            const float len = std::sqrt(n.x * n.x + n.y * n.y);
            ring(len > 0 ? n / len : next);
        }
    }
    Revolve(g, rows, segments);
    return g.Build(name);
}

namespace {

std::shared_ptr<Mesh> DomeMesh() {
    std::vector<glm::vec2> profile;
    constexpr int cSteps = 10;
    for (int i = 0; i <= cSteps; ++i) {
        const float a = 0.5f * cPi * static_cast<float>(i) / static_cast<float>(cSteps);
        // A quarter ellipse from the top (0, 0.5) to the rim (0.5, -0.5); halfway, at 45 degrees,
        // it passes about (0.354, 0.207).
        profile.push_back({0.5f * std::sin(a), -0.5f + std::cos(a)});
    }
    // Returns to the axis to close the underside. The turn at the rim is about a right angle, so
    // Lathe keeps it sharp.
    profile.push_back({0.0f, -0.5f});
    return MeshPrimitives::Lathe(profile, 24, "Dome");
}

std::shared_ptr<Mesh> BowlMesh() {
    // Inside from the middle of the floor up to the rim, over the rolled rim, down the outside and under the foot.
    std::vector<glm::vec2> profile = {{0.0f, -0.38f}};
    constexpr int cSteps = 8;
    // The outside wall, from the foot (0.3, -0.5) at t = 0 to the rim (0.5, 0.5) at t = 1.
    auto outer = [](float t) {
        const float a = 0.5f * cPi * t;
        return glm::vec2(0.3f + 0.2f * std::sin(a), -0.5f + (1.0f - std::cos(a)));
    };
    for (int i = 0; i <= cSteps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(cSteps);
        const glm::vec2 o = outer(t);
        // The inside is the outer wall moved 0.05 inwards and raised by an amount that shrinks
        // from 0.12 to 0. At t = 0 it gives (0.25, -0.38), level with the first point, so the
        // floor is flat; at t = 1 the limit of 0.47 keeps it below the rim point at 0.5.
        profile.push_back({o.x - 0.05f, std::min(0.47f, o.y + 0.12f * (1.0f - t))});
    }
    profile.push_back({0.475f, 0.5f});
    // Runs backwards, because the outside has to be walked downwards to face out.
    for (int i = cSteps; i >= 0; --i) profile.push_back(outer(static_cast<float>(i) / static_cast<float>(cSteps)));
    profile.push_back({0.0f, -0.5f});
    return MeshPrimitives::Lathe(profile, 24, "Bowl");
}

std::shared_ptr<Mesh> VaseMesh() {
    // A lip turned in at the top, the flare, a narrow neck, a round belly and a foot.
    const std::vector<glm::vec2> profile = {
        {0.24f, 0.42f},    {0.29f, 0.5f},     {0.271f, 0.474f},  {0.241f, 0.447f}, {0.209f, 0.417f}, {0.181f, 0.384f},
        {0.165f, 0.346f},  {0.17f, 0.3f},     {0.193f, 0.26f},   {0.233f, 0.214f}, {0.284f, 0.165f}, {0.34f, 0.112f},
        {0.395f, 0.059f},  {0.444f, 0.005f},  {0.481f, -0.049f}, {0.5f, -0.1f},    {0.496f, -0.17f}, {0.469f, -0.244f},
        {0.427f, -0.318f}, {0.379f, -0.387f}, {0.334f, -0.45f},  {0.3f, -0.5f},    {0.0f, -0.5f}};
    // The first stretch climbs and so faces inwards, while the following ones descend and face
    // outwards. The turn between them exceeds the crease limit, which leaves the lip a sharp edge.
    return MeshPrimitives::Lathe(profile, 24, "Vase");
}

}  // namespace

namespace {

// The rounded box's frame (see BevelFrame): per face, a grid whose first half of rows and columns sweeps the
// rounding from the edge at 45 degrees to flat, and whose second half sweeps it back out on the far side.
Geometry BevelFrameGeometry(int segments) {
    segments = std::max(1, segments);
    // Each half has segments + 1 lines. For 2 segments that makes 6, with signs -1 -1 -1 1 1 1 and
    // slopes of about -1, -0.414, 0, 0, 0.414 and 1. The two middle lines both have slope 0 but
    // opposite signs, so the flat part of the face lies between them.
    const int side = 2 * segments + 2;
    std::vector<float> sign(static_cast<size_t>(side)), slope(static_cast<size_t>(side));
    for (int i = 0; i < side; ++i) {
        const bool low = i <= segments;
        const int step = low ? segments - i : i - segments - 1;
        const float angle = 0.25f * cPi * static_cast<float>(step) / static_cast<float>(segments);
        sign[static_cast<size_t>(i)] = low ? -1.0f : 1.0f;
        // The tangent of evenly spaced angles gives evenly turned normals; at 45 degrees it is 1,
        // where the neighbouring face arrives at the same direction and the two meet without a
        // gap.
        slope[static_cast<size_t>(i)] = (low ? -1.0f : 1.0f) * std::tan(angle);
    }
    const std::array<std::array<glm::vec3, 3>, 6> faces = {{
        {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        {{{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {{{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}},
        {{{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}},
        {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}},
    }};
    Geometry g;
    const uint32_t stride = static_cast<uint32_t>(side);
    for (const auto& [n, u, v] : faces) {
        const uint32_t base = static_cast<uint32_t>(g.positions.size());
        for (int row = 0; row < side; ++row) {
            for (int col = 0; col < side; ++col) {
                const size_t c = static_cast<size_t>(col), r = static_cast<size_t>(row);
                // Positions take only the eight corners of a unit cube, so the cells of the
                // rounding have no area until the vertices are moved along their normals, as
                // RoundedBox does.
                const glm::vec3 corner = 0.5f * (n + u * sign[c] + v * sign[r]);
                const glm::vec3 direction = glm::normalize(n + u * slope[c] + v * slope[r]);
                // The texture spans the face's flat part; the rounding takes the texels at its edge.
                g.Add(corner, direction, {(sign[c] + 1.0f) * 0.5f, (sign[r] + 1.0f) * 0.5f});
            }
        }
        for (uint32_t row = 0; row + 1 < stride; ++row) {
            for (uint32_t col = 0; col + 1 < stride; ++col) {
                const uint32_t a = base + row * stride + col, b = a + 1, d = a + stride, c = d + 1;
                g.Triangle(a, c, b);
                g.Triangle(a, d, c);
            }
        }
    }
    return g;
}

}  // namespace

// Applies the rounding to the frame's vertices for one fixed size; the normals already fit and
// stay as they are.
std::shared_ptr<Mesh> MeshPrimitives::RoundedBox(const glm::vec3& size, float radius, int segments) {
    Geometry g = BevelFrameGeometry(segments);
    // The radius is limited to half the thinnest side, beyond which opposite roundings would
    // overlap. The sides must not be negative, since std::clamp requires its upper bound not to be
    // below the lower.
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min(size.x, std::min(size.y, size.z)));
    for (size_t i = 0; i < g.positions.size(); ++i) {
        const glm::vec3 p = g.positions[i];
        // Shrinks the box by r on every side, then pushes each vertex out by r along its normal.
        // For a unit box with r = 0.1, a corner at 0.5 whose normal is (1, 0, 0) ends at x = 0.4 +
        // 0.1 = 0.5 and y = z = 0.4, the edge of the flat part.
        g.positions[i] = size * p - 2.0f * r * p + r * g.normals[i];
    }
    return g.Build("RoundedBox");
}

// Built on the first call and then shared, so changing the returned mesh would affect all its
// users.
std::shared_ptr<Mesh> MeshPrimitives::BevelFrame() {
    static const std::shared_ptr<Mesh> frame = [] { return BevelFrameGeometry(2).Build("BevelFrame"); }();
    return frame;
}

// Builds each primitive at its default size on first request and returns the same mesh from then
// on. Code that wants to edit one needs its own copy.
std::shared_ptr<Mesh> MeshPrimitives::Shared(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, cTypes.size()> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Box: slot = Box(); break;
            case PrimitiveType::Sphere: slot = Sphere(); break;
            case PrimitiveType::Capsule: slot = Capsule(); break;
            case PrimitiveType::Cylinder: slot = Cylinder(); break;
            case PrimitiveType::Plane: slot = Plane(); break;
            case PrimitiveType::Cone: slot = Cone(); break;
            case PrimitiveType::Torus: slot = Torus(); break;
            case PrimitiveType::Dome: slot = DomeMesh(); break;
            case PrimitiveType::Bowl: slot = BowlMesh(); break;
            case PrimitiveType::Vase: slot = VaseMesh(); break;
        }
    }
    return slot;
}

// Makes a new box per call on purpose: renaming and recolouring the one from Shared would turn
// every ordinary box magenta.
std::shared_ptr<Mesh> MeshPrimitives::Placeholder() {
    auto mesh = Box();
    mesh->SetName("Missing mesh");
    (void)mesh->SetColors(std::vector<glm::vec4>(mesh->VertexCount(), glm::vec4(1, 0, 1, 1)));
    return mesh;
}

// FromName compares against these spellings, so changing one also changes the name that scene data
// must use.
const char* MeshPrimitives::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return "Box";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Cone: return "Cone";
        case PrimitiveType::Torus: return "Torus";
        case PrimitiveType::Dome: return "Dome";
        case PrimitiveType::Bowl: return "Bowl";
        case PrimitiveType::Vase: return "Vase";
    }
    return "?";
}

// The match is exact, including case. out is left untouched when nothing matches, so callers must
// check the result.
bool MeshPrimitives::FromName(std::string_view name, PrimitiveType& out) {
    for (PrimitiveType t : cTypes) {
        if (name == Name(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

// Joins the names in the order of cTypes, as in "Box, Sphere, Capsule", with no separator before
// the first.
std::string MeshPrimitives::NameList() {
    std::string list;
    for (PrimitiveType t : cTypes) list += (list.empty() ? "" : ", ") + std::string(Name(t));
    return list;
}

}  // namespace bw
