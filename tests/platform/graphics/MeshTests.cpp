/*
 * Checks mesh data from three sources: generated primitives, arrays set by hand on a Mesh, and OBJ
 * text. The primitive tests compare counts with worked formulas, then use cross products to see
 * that triangles face the way their normals point. The Mesh tests check that a refused change
 * reports an error through Status and that shrinking the vertex list drops data that no longer
 * fits. The last group goes through MeshFilter, which resolves a primitive name or a content path
 * to a shared mesh, makes a private copy on request and falls back to a placeholder when a file is
 * missing.
 */
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/MeshPrimitives.h"
#include "platform/scene/ContentPaths.h"
#include "support/SceneTestContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace bw {
namespace {

// One row of the count table. The maker is a plain function pointer, so the lambdas in the table
// must stay free of captures. Counts are written as products to show their origin: "Sphere 4x2"
// has 3 rings of 5 vertices, the fifth closing the seam, and its two bands touch the poles, so
// each of the 4 segments gives one triangle per band, 24 indices together.
struct PrimitiveCase {
    const char* name;
    std::shared_ptr<Mesh> (*make)();
    size_t vertices;
    size_t indices;
};

// s = 24 around, sphere r = 16 rings, capsule h = 8 rings per hemisphere, plane n = 10 (the shared defaults),
// plus small sizes whose counts are easy to check by hand.
const PrimitiveCase cPrimitives[] = {
    {"Box", [] { return MeshPrimitives::Box(); }, 24, 36},
    {"Sphere", [] { return MeshPrimitives::Sphere(); }, 17 * 25, 6 * 24 * 15},
    {"Sphere 4x2", [] { return MeshPrimitives::Sphere(0.5f, 4, 2); }, 3 * 5, 6 * 4 * 1},
    {"Capsule", [] { return MeshPrimitives::Capsule(); }, 18 * 25, 12 * 24 * 8},
    {"Capsule 3x1", [] { return MeshPrimitives::Capsule(0.5f, 2.0f, 3, 1); }, 4 * 4, 12 * 3 * 1},
    {"Cylinder", [] { return MeshPrimitives::Cylinder(); }, 4 * 25, 12 * 24},
    {"Plane", [] { return MeshPrimitives::Plane(); }, 121, 600},
    {"Plane 1", [] { return MeshPrimitives::Plane(1.0f, 1); }, 4, 6},
    {"Cone", [] { return MeshPrimitives::Cone(); }, 3 * 25, 6 * 24},
    {"Torus", [] { return MeshPrimitives::Torus(); }, 33 * 13, 6 * 32 * 12},
    // A lathed drum: a crease at each rim gives two rings there, and the bands between them are left out.
    {"Lathe drum 4",
     [] {
         // Four profile points with the two rim points doubled make 6 rings of 4 + 1 vertices, 30
         // in total. Per segment the top cap gives 1 triangle, the side 2 and the bottom cap 1, so
         // 4 segments give 16 triangles and 48 indices.
         return MeshPrimitives::Lathe({{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}}, 4);
     },
     6 * 5, (1 + 2 + 1) * 4 * 3},
    {"Dome", [] { return MeshPrimitives::Shared(PrimitiveType::Dome); }, 13 * 25, (1 + 2 * 9 + 1) * 24 * 3},
    {"RoundedBox",
     [] {
         // Each of the 6 faces is a grid of 6 by 6 vertices, which makes 5 by 5 cells of two
         // triangles: 216 vertices and 900 indices.
         return MeshPrimitives::RoundedBox({1.0f, 0.6f, 0.8f}, 0.1f);
     },
     6 * 36, 6 * 25 * 6},
};

TEST(MeshPrimitives, HaveTheDocumentedCountsAndFaceOutwards) {
    for (const PrimitiveCase& c : cPrimitives) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        EXPECT_EQ(mesh->VertexCount(), c.vertices);
        EXPECT_EQ(mesh->IndexCount(), c.indices);
        ASSERT_EQ(mesh->SubMeshCount(), 1u);
        // Fatal checks, because the loop below indexes the normals with vertex indices and would
        // read out of bounds if the sizes differed.
        ASSERT_EQ(mesh->Normals().size(), mesh->VertexCount());
        ASSERT_EQ(mesh->Uv0().size(), mesh->VertexCount());
        const auto& v = mesh->Vertices();
        const auto& n = mesh->Normals();
        const auto& tris = mesh->GetTriangles(0);
        int inward = 0, degenerate = 0;
        for (size_t t = 0; t < tris.size(); t += 3) {
            // The cross product of two edges points to the side from which the triangle is wound
            // counter-clockwise, and its length is twice the triangle's area.
            const glm::vec3 face = glm::cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
            // A triangle with almost no area has no usable direction, so it is counted apart and
            // kept out of the facing test.
            if (glm::length(face) < 1e-7f) {
                ++degenerate;
                continue;
            }
            // Summing the three corner normals gives the side the surface is meant to face, even
            // where they differ on a curve. A result of zero or less means the winding disagrees
            // with them.
            if (glm::dot(face, n[tris[t]] + n[tris[t + 1]] + n[tris[t + 2]]) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << "triangles wound against their normals";
        EXPECT_EQ(degenerate, 0);
    }
}

// Rounded edges keep the box's size, and the rounding is smooth: where two faces' vertices meet at one point they
// carry the same normal, so no seam shows along an edge.
TEST(MeshPrimitives, RoundedBoxKeepsItsSizeAndIsSmoothAcrossEdges) {
    const glm::vec3 size(1.0f, 0.6f, 0.8f);
    // The radii cover no rounding, a usual one, exactly half the shortest side (0.3) and one far
    // too large for the box. The outer size has to hold for each of them.
    for (float radius : {0.0f, 0.1f, 0.3f, 2.0f}) {
        SCOPED_TRACE(radius);
        const auto mesh = MeshPrimitives::RoundedBox(size, radius);
        mesh->RecalculateBounds();
        EXPECT_NEAR(glm::length(mesh->GetBounds().Size() - size), 0.0f, 1e-5f);
        const auto& v = mesh->Vertices();
        const auto& n = mesh->Normals();
        int seams = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(glm::length(n[i]), 1.0f, 1e-5f);
            // Compares each pair once. Corners are repeated per face, so coincident points are
            // found by distance and not by index.
            for (size_t j = i + 1; j < v.size(); ++j) {
                if (glm::length(v[i] - v[j]) > 1e-6f) continue;
                ++seams;
                // With radius 0 the faces meet at hard edges and coincident vertices rightly have
                // different normals, so the smoothness check is left out.
                if (radius > 0) {
                    EXPECT_LT(glm::length(n[i] - n[j]), 1e-5f) << "vertex " << i << " and " << j;
                }
            }
        }
        // Guards the check above: if no vertices coincided, the loop would pass without having
        // compared anything.
        EXPECT_GT(seams, 0);
    }
    // The frame the renderer rounds per instance gives the same surface.
    const auto frame = MeshPrimitives::BevelFrame();
    const auto rounded = MeshPrimitives::RoundedBox(size, 0.1f);
    ASSERT_EQ(frame->VertexCount(), rounded->VertexCount());
    for (size_t i = 0; i < frame->VertexCount(); ++i) {
        const glm::vec3 p = frame->Vertices()[i], d = frame->Normals()[i];
        // With radius r the point is size * p - 2r * p + r * d, here with r = 0.1. On the face
        // where p.x = 0.5 and d.x = 1 this gives 0.5 - 0.1 + 0.1 = 0.5, so the outer size is kept
        // while the flat part shrinks by the radius. Vertices are compared index by index, so both
        // meshes must also list them in the same order.
        EXPECT_LT(glm::length(size * p - 0.2f * p + 0.1f * d - rounded->Vertices()[i]), 1e-5f);
    }
}

// The lathed primitives fill the unit box as the sphere does (the torus is a fifth as thick), so a scale in scene data
// gives their size; the bowl and the vase are open, their insides facing in.
TEST(MeshPrimitives, LathedShapesFitTheUnitBoxAndFaceTheWayTheyAreSeen) {
    // Width and depth are 1 for each shape in the list, so a case needs to carry nothing but its
    // height.
    struct Case {
        PrimitiveType type;
        float height;
    };
    for (const Case c : {Case{PrimitiveType::Torus, 0.2f}, Case{PrimitiveType::Dome, 1.0f},
                         Case{PrimitiveType::Bowl, 1.0f}, Case{PrimitiveType::Vase, 1.0f}}) {
        SCOPED_TRACE(MeshPrimitives::Name(c.type));
        auto mesh = MeshPrimitives::Shared(c.type);
        const glm::vec3 size = mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, 1.0f, 1e-3f);
        EXPECT_NEAR(size.z, 1.0f, 1e-3f);
        EXPECT_NEAR(size.y, c.height, 1e-4f);
        int inward = 0, degenerate = 0;
        const auto& v = mesh->Vertices();
        const auto& n = mesh->Normals();
        const auto& tris = mesh->GetTriangles(0);
        for (size_t t = 0; t < tris.size(); t += 3) {
            const glm::vec3 face = glm::cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
            if (glm::length(face) < 1e-7f) {
                ++degenerate;
                continue;
            }
            // For the open shapes the normals of the inner wall point into the hollow, so this
            // same test accepts inside triangles as long as their winding agrees.
            if (glm::dot(face, n[tris[t]] + n[tris[t + 1]] + n[tris[t + 2]]) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(degenerate, 0);
        for (const glm::vec3& normal : n) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    }
    // Seen from above, the bowl's floor faces up (its inside) and its foot faces down.
    const auto bowl = MeshPrimitives::Shared(PrimitiveType::Bowl);
    // Both points lie on the axis, 0.12 apart, and the sign of normal.y tells the inner floor from
    // the underside. Counting matches avoids depending on vertex order, since a ring on the axis
    // can repeat the same point.
    int floorUp = 0, footDown = 0;
    for (size_t i = 0; i < bowl->VertexCount(); ++i) {
        const glm::vec3 p = bowl->Vertices()[i], normal = bowl->Normals()[i];
        if (glm::length(p - glm::vec3(0, -0.38f, 0)) < 1e-4f && normal.y > 0.99f) ++floorUp;
        if (glm::length(p - glm::vec3(0, -0.5f, 0)) < 1e-4f && normal.y < -0.99f) ++footDown;
    }
    EXPECT_GT(floorUp, 0);
    EXPECT_GT(footDown, 0);
}

TEST(MeshPrimitives, SharedInstancesAreTheSameMeshAndNamesRoundTrip) {
    // Compares pointers: a second request has to return the existing mesh, not an equal new one.
    EXPECT_EQ(MeshPrimitives::Shared(PrimitiveType::Sphere), MeshPrimitives::Shared(PrimitiveType::Sphere));
    // Left without a value on purpose: FromName fills it in, and the fatal check stops the test
    // before Name could read it after a failed lookup.
    PrimitiveType type;
    for (const char* name :
         {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Cone", "Torus", "Dome", "Bowl", "Vase"}) {
        ASSERT_TRUE(MeshPrimitives::FromName(name, type)) << name;
        EXPECT_STREQ(MeshPrimitives::Name(type), name);
    }
    // Lookup is case sensitive, so the lower-case spelling is refused.
    EXPECT_FALSE(MeshPrimitives::FromName("box", type));
    const Bounds b = MeshPrimitives::Capsule()->GetBounds();
    EXPECT_NEAR(b.Size().y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.Size().x, 1.0f, 1e-5f);
}

TEST(Mesh, RefusesMoreVerticesThanSixteenBitIndicesCanReachUnlessAskedForThirtyTwo) {
    Mesh mesh("Terrain");
    ASSERT_TRUE(mesh.SetVertices(std::vector<glm::vec3>(Mesh::cMaxVertices16)).Ok());

    // One vertex past the limit is refused as a whole; the vertices set before stay in place, as
    // the count check below shows.
    const Status over = mesh.SetVertices(std::vector<glm::vec3>(Mesh::cMaxVertices16 + 1));
    ASSERT_FALSE(over.Ok());
    EXPECT_NE(over.Error().find("Terrain"), std::string::npos);
    EXPECT_NE(over.Error().find("65536 vertices"), std::string::npos);
    EXPECT_EQ(mesh.VertexCount(), Mesh::cMaxVertices16) << "a refused change leaves the mesh as it was";

    // The wider format must be set first, since the vertex count is checked against the format in
    // force at that moment.
    ASSERT_TRUE(mesh.SetIndexFormat(IndexFormat::UInt32).Ok());
    ASSERT_TRUE(mesh.SetVertices(std::vector<glm::vec3>(70000)).Ok());
    EXPECT_EQ(mesh.VertexCount(), 70000u);
    // Going back to 16 bits is refused while 70000 vertices are present, and the refusal leaves
    // the format at 32 bits.
    EXPECT_FALSE(mesh.SetIndexFormat(IndexFormat::UInt16).Ok());
    EXPECT_EQ(mesh.GetIndexFormat(), IndexFormat::UInt32);
}

TEST(Mesh, RefusesMismatchedAttributesAndBadTriangles) {
    Mesh mesh("Quad");
    // Vertices come first because the other attributes are checked against their count, here 4.
    ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}).Ok());
    EXPECT_FALSE(mesh.SetNormals(std::vector<glm::vec3>(3)).Ok());
    EXPECT_FALSE(mesh.SetUv1(std::vector<glm::vec2>(5)).Ok());
    EXPECT_TRUE(mesh.SetColors(std::vector<glm::vec4>(4, glm::vec4(1))).Ok());
    // Two indices do not make a triangle; the length has to be a multiple of three.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0).Ok());
    // With 4 vertices the highest valid index is 3, so 4 is the first one out of range.
    const Status past = mesh.SetTriangles({0, 1, 4}, 0);
    ASSERT_FALSE(past.Ok());
    EXPECT_NE(past.Error().find("past the last of 4 vertices"), std::string::npos);
    // Sub-mesh 0 received nothing valid above, so filling sub-mesh 1 raises the count to 2 and
    // leaves an empty sub-mesh before it.
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 1, 0, 3, 2}, 1).Ok());
    EXPECT_EQ(mesh.SubMeshCount(), 2u);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    // Asking for a sub-mesh that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(mesh.GetTriangles(7).empty());
    // Fewer vertices: the sub-mesh that points past them goes, the colours that no longer match go.
    ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}).Ok());
    // The triangles used index 3, which is out of range now that 3 vertices remain.
    EXPECT_TRUE(mesh.GetTriangles(1).empty());
    EXPECT_TRUE(mesh.Colors().empty());
}

TEST(MeshLibrary, ReadsObjFacesCornersAndSubMeshes) {
    // Covers the less common forms: colour values after a position, faces of four corners, corners
    // without a texture coordinate, and negative indices, which count back from the latest vertex,
    // so -4 is the first of the four.
    const char* obj = "# a quad and a triangle\n"
                      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0 1 0 0\n"
                      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                      "vn 0 0 -1\n"
                      "o Quad\nusemtl Body\n"
                      "f 1/1/1 4/4/1 3/3/1 2/2/1\n"
                      "usemtl Eyes\n"
                      "f -4//1 -1//1 -2//1\n";
    auto mesh = MeshLibrary::ParseObj(obj, "quad.obj");
    ASSERT_TRUE(mesh.Ok()) << mesh.Error();
    EXPECT_EQ((*mesh)->SubMeshCount(), 2u);
    // The four-cornered face is split into two triangles, hence 6 indices.
    EXPECT_EQ((*mesh)->GetTriangles(0).size(), 6u);
    EXPECT_EQ((*mesh)->GetTriangles(1).size(), 3u);
    // The quad uses 4 distinct corners. The triangle reuses three of its positions but has no
    // texture coordinates, so its corners cannot be merged with them: 4 + 3 = 7.
    EXPECT_EQ((*mesh)->VertexCount(), 7u) << "corners differing in uv are separate vertices";
    // Vertices are numbered as the faces first use them. The second corner of the quad is position
    // 4, the one with a colour, so it lands at index 1 with alpha filled in as 1.
    EXPECT_EQ((*mesh)->Colors()[1], glm::vec4(1, 0, 0, 1));
}

TEST(MeshLibrary, NamesTheFileAndLineOfBadObjData) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "bad.obj:3: vertex index 3 is out of range (2 defined)"},
        {"v 0 0\n", "bad.obj:1: a vertex needs x y z"},
        {"v 0 0 zero\n", "bad.obj:1: bad vertex 'zero'"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "bad.obj:3: a face needs at least three corners"},
        {"v 0 0 0\nl 1 2\n", "bad.obj:2: unsupported line 'l'"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/4 2 3\n", "bad.obj:4: texture coordinate index 4 is out of range"},
        {"# nothing\n", "bad.obj: no faces"},
    };
    // Line numbers in the messages start at 1. In the first case the face stands on the third line
    // and asks for vertex 3 when two are defined.
    for (const auto& c : cases) {
        auto mesh = MeshLibrary::ParseObj(c.text, "bad.obj");
        ASSERT_FALSE(mesh.Ok()) << c.text;
        EXPECT_NE(mesh.Error().find(c.error), std::string::npos) << mesh.Error();
    }
}

class MeshFilterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGraphicsModule();
        ContentPaths::SetRoot(mDir.Path());
        std::filesystem::create_directories(mDir.Path() / "meshes" / "props");
        // The file has positions and a face but no normals, so loading it also exercises the step
        // that makes them.
        std::ofstream(mDir.Path() / "meshes" / "props" / "tri.obj") << "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n";
    }
    void TearDown() override { ContentPaths::SetRoot({}); }

    test::TempDir mDir;
    test::SceneTestContext mContext;
};

TEST_F(MeshFilterTest, LoadsAFileOnceAndSharesIt) {
    auto& a = mContext.Create("A").AddComponent<MeshFilter>();
    a.MeshPath = "props/tri.obj";
    auto& b = mContext.Create("B").AddComponent<MeshFilter>();
    b.MeshPath = "props/tri.obj";
    ASSERT_TRUE(a.SharedMesh());
    EXPECT_EQ(a.SharedMesh()->VertexCount(), 3u);
    // Same pointer for the same path, although each filter was given the path separately.
    EXPECT_EQ(a.SharedMesh(), b.SharedMesh());
    EXPECT_EQ(a.SharedMesh()->Normals().size(), 3u) << "normals are made when the file has none";

    // The object's own mesh is a copy: editing it leaves the shared one alone.
    auto own = a.GetMesh();
    ASSERT_TRUE(own->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}).Ok());
    // Asking again returns the same copy, so edits made through the first pointer are kept.
    EXPECT_EQ(a.GetMesh(), own);
    EXPECT_EQ(b.SharedMesh()->Vertices()[1], glm::vec3(0, 1, 0));
}

TEST_F(MeshFilterTest, AMissingFileGivesOneErrorNamingFileAndObjectAndAMagentaBox) {
    auto& filter = mContext.Create("Sammy").AddComponent<MeshFilter>();
    filter.MeshPath = "pets/Sammy.obj";
    // Cleared after the path is set, so the count below covers just the two lookups that follow.
    // The second lookup must reuse the placeholder without logging again.
    mContext.Logs().Clear();
    auto mesh = filter.SharedMesh();
    (void)filter.SharedMesh();
    ASSERT_EQ(mContext.Logs().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(mContext.Logs().Contains(LogLevel::Error, "pets/Sammy.obj"));
    EXPECT_TRUE(mContext.Logs().Contains(LogLevel::Error, "'Sammy'"));
    // Callers still receive a usable mesh after a failed load, so drawing code has something to
    // show.
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), "Missing mesh");
    EXPECT_EQ(mesh->Colors().front(), glm::vec4(1, 0, 1, 1));
}

TEST_F(MeshFilterTest, ValidationRefusesUnknownPrimitivesAndPathsOutsideContent) {
    auto& filter = mContext.Create("Ball").AddComponent<MeshFilter>();
    filter.Primitive = "Sphre";
    EXPECT_NE(filter.Validate().Error().find("unknown primitive 'Sphre'"), std::string::npos);
    filter.Primitive = "Sphere";
    EXPECT_TRUE(filter.Validate().Ok());
    EXPECT_EQ(filter.SharedMesh(), MeshPrimitives::Shared(PrimitiveType::Sphere));
    // The name is emptied so that the path alone decides the next result; this one climbs out of
    // the content folder with "..".
    filter.Primitive.clear();
    filter.MeshPath = "../secret.obj";
    EXPECT_FALSE(filter.Validate().Ok());
}

}  // namespace
}  // namespace bw
