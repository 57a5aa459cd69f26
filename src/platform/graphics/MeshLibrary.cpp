/*
 * Turns OBJ text into shared Mesh objects and keeps one per requested path. A load checks the
 * cache first; on a miss the file is read and passed to a one-shot reader, which walks the text
 * line by line, merges face corners into vertices and finally moves the collected arrays into the
 * mesh. Errors travel back as Status or Result values up to Load, which logs them and substitutes
 * the placeholder. Only successful parses enter the cache, so a path that failed is tried again on
 * the next request.
 */
#include "platform/graphics/MeshLibrary.h"

#include "platform/core/Log.h"
#include "platform/graphics/MeshPrimitives.h"
#include "platform/scene/ContentPaths.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

namespace bw {

namespace {
// The transparent comparator std::less<> lets TryLoad search with a string_view without building a
// string. Keys are the paths exactly as requested, so two spellings of one file give two entries.
std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    return cache;
}

// Cuts the next word off the front of line, so repeated calls walk through it; an empty result
// means the line is used up. Counting \r as a separator lets files with CRLF line ends parse the
// same way.
std::string_view NextWord(std::string_view& line) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    size_t end = line.find_first_of(" \t\r", start);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(start, end - start);
    line.remove_prefix(end);
    return word;
}

// strtof needs a terminated string, which a string_view does not promise, hence the copy into a
// buffer that holds 63 characters and the terminator. The whole word must be consumed, so "1.5x"
// fails, and the finite check rejects "inf", "nan" and overflow. out may be overwritten even on
// failure.
bool ParseFloat(std::string_view word, float& out) {
    if (word.empty() || word.size() > 63) return false;
    char buffer[64];
    word.copy(buffer, word.size());
    buffer[word.size()] = '\0';
    char* end = nullptr;
    out = std::strtof(buffer, &end);
    return end == buffer + word.size() && std::isfinite(out);
}

// Zero is refused because OBJ indices start at 1 or count back from -1; trailing characters and
// overflow fail too.
bool ParseIndex(std::string_view word, long& out) {
    if (word.empty()) return false;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size() && out != 0;
}

// Holds the state of one parse. Call Read once and, if it succeeds, Finish once, since Finish
// moves the arrays away.
class ObjReader {
  public:
    explicit ObjReader(std::string_view label) : mLabel(label), mMesh(std::make_shared<Mesh>(std::string(label))) {}

    Status Fail(const std::string& what) const {
        return Status::Failure(mLabel + ":" + std::to_string(mLine) + ": " + what);
    }

    Status Read(std::string_view text) {
        size_t pos = 0;
        // The <= lets a last line without a newline, and even empty text, go through Line. For
        // "a\n" the second pass sees an empty line at position 2, then pos becomes 3 and the loop
        // ends.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            ++mLine;
            if (Status s = Line(text.substr(pos, end - pos)); !s) return s;
            pos = end + 1;
        }
        return {};
    }

    Result<std::shared_ptr<Mesh>> Finish() {
        using R = Result<std::shared_ptr<Mesh>>;
        if (mOut.empty()) return R::Failure(mLabel + ": no faces");
        // The count that matters is that of merged corners, not of "v" lines, and it must be read
        // before mOut is moved on the next step.
        if (mOut.size() > Mesh::cMaxVertices16) (void)mMesh->SetIndexFormat(IndexFormat::UInt32);
        if (Status s = mMesh->SetVertices(std::move(mOut)); !s) return R::Failure(mLabel + ": " + s.Error());
        // One corner with a normal is enough to keep the file's normals; they are computed only
        // when no corner has one.
        if (mAnyNormal) (void)mMesh->SetNormals(std::move(mOutNormals));
        if (mAnyUv) (void)mMesh->SetUv0(std::move(mOutUv));
        (void)mMesh->SetColors(std::move(mOutColors));
        // A "usemtl" with no faces after it leaves an empty list at the end. Only the last list
        // can be empty, because a new one is started only after a filled one.
        if (mSubMeshes.back().empty() && mSubMeshes.size() > 1) mSubMeshes.pop_back();
        for (size_t i = 0; i < mSubMeshes.size(); ++i) (void)mMesh->SetTriangles(std::move(mSubMeshes[i]), i);
        // Has to follow SetTriangles, as the normals are derived from the triangles.
        if (!mAnyNormal) mMesh->RecalculateNormals();
        return mMesh;
    }

  private:
    Status Line(std::string_view line) {
        std::string_view word = NextWord(line);
        if (word.empty() || word.front() == '#') return {};
        if (word == "v") {
            // The last three values preset the colour to white for vertices that give only a
            // position.
            float p[6] = {0, 0, 0, 1, 1, 1};
            int n = 0;
            for (std::string_view w = NextWord(line); !w.empty(); w = NextWord(line), ++n) {
                // The n >= 6 test comes first so that a seventh word fails before p[n] is touched.
                if (n >= 6 || !ParseFloat(w, p[n])) return Fail("bad vertex '" + std::string(w) + "'");
            }
            if (n != 3 && n != 6) return Fail("a vertex needs x y z (and optionally r g b)");
            mPositions.emplace_back(p[0], p[1], p[2]);
            // Grows in step with mPositions, so one vertex index serves both arrays.
            mColors.emplace_back(p[3], p[4], p[5], 1.0f);
            return {};
        }
        if (word == "vt" || word == "vn") {
            float p[3] = {0, 0, 0};
            int n = 0;
            for (std::string_view w = NextWord(line); !w.empty(); w = NextWord(line), ++n) {
                if (n >= 3 || !ParseFloat(w, p[n])) return Fail("bad number '" + std::string(w) + "'");
            }
            if (word == "vt") {
                // A third texture value is accepted and dropped.
                if (n < 2) return Fail("a texture coordinate needs u v");
                mUvs.emplace_back(p[0], p[1]);
            } else {
                if (n != 3) return Fail("a normal needs x y z");
                mNormals.emplace_back(p[0], p[1], p[2]);
            }
            return {};
        }
        if (word == "f") return Face(line);
        if (word == "usemtl") {
            // A "usemtl" before the first face, or several in a row, reuses the empty list instead
            // of creating an empty sub-mesh. The material name is not kept; only the order counts.
            if (!mSubMeshes.back().empty()) mSubMeshes.emplace_back();
            return {};
        }
        if (word == "o" || word == "g" || word == "s" || word == "mtllib") return {};
        return Fail("unsupported line '" + std::string(word) + "'");
    }

    // Turns a file index into a zero-based one. With 8 entries defined so far, 1 gives 0, -1 gives
    // 7 and -8 gives 0, while 9 and -9 fail. As count covers only the lines already read, a face
    // cannot refer to later definitions.
    Status Resolve(std::string_view part, size_t count, const char* what, long& out) {
        long index = 0;
        if (!ParseIndex(part, index)) return Fail("bad " + std::string(what) + " index '" + std::string(part) + "'");
        const long resolved = index > 0 ? index - 1 : static_cast<long>(count) + index;
        if (resolved < 0 || resolved >= static_cast<long>(count)) {
            return Fail(std::string(what) + " index " + std::to_string(index) + " is out of range (" +
                        std::to_string(count) + " defined)");
        }
        out = resolved;
        return {};
    }

    Status Face(std::string_view line) {
        std::vector<uint32_t> corners;
        for (std::string_view w = NextWord(line); !w.empty(); w = NextWord(line)) {
            // -1 marks a part the corner leaves out; Vertex relies on that.
            long v = -1, t = -1, n = -1;
            const size_t s1 = w.find('/');
            if (Status s = Resolve(w.substr(0, s1), mPositions.size(), "vertex", v); !s) return s;
            if (s1 != std::string_view::npos) {
                std::string_view rest = w.substr(s1 + 1);
                const size_t s2 = rest.find('/');
                std::string_view tp = rest.substr(0, s2);
                // Empty in the "v//vn" form, where the texture coordinate is skipped but the
                // normal is still read.
                if (!tp.empty()) {
                    if (Status s = Resolve(tp, mUvs.size(), "texture coordinate", t); !s) return s;
                }
                if (s2 != std::string_view::npos) {
                    if (Status s = Resolve(rest.substr(s2 + 1), mNormals.size(), "normal", n); !s) return s;
                }
            }
            corners.push_back(Vertex(v, t, n));
        }
        if (corners.size() < 3) return Fail("a face needs at least three corners");
        // A fan around the first corner: corners 0 1 2 3 give triangles 0 1 2 and 0 2 3. It keeps
        // the file's winding.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            mSubMeshes.back().insert(mSubMeshes.back().end(), {corners[0], corners[i], corners[i + 1]});
        }
        return {};
    }

    // Returns the output vertex for this combination, creating it on first sight. The four output
    // arrays must grow together, with zeros standing in for missing parts, or the index would not
    // fit them all.
    uint32_t Vertex(long v, long t, long n) {
        const auto key = std::make_tuple(v, t, n);
        if (auto it = mIndex.find(key); it != mIndex.end()) return it->second;
        const uint32_t index = static_cast<uint32_t>(mOut.size());
        mOut.push_back(mPositions[v]);
        mOutColors.push_back(mColors[v]);
        mOutUv.push_back(t >= 0 ? mUvs[t] : glm::vec2(0.0f));
        mOutNormals.push_back(n >= 0 ? mNormals[n] : glm::vec3(0.0f));
        mAnyUv = mAnyUv || t >= 0;
        mAnyNormal = mAnyNormal || n >= 0;
        mIndex.emplace(key, index);
        return index;
    }

    std::string mLabel;
    std::shared_ptr<Mesh> mMesh;
    int mLine = 0;
    std::vector<glm::vec3> mPositions, mNormals;
    std::vector<glm::vec4> mColors;
    std::vector<glm::vec2> mUvs;
    std::vector<glm::vec3> mOut, mOutNormals;
    std::vector<glm::vec4> mOutColors;
    std::vector<glm::vec2> mOutUv;
    bool mAnyUv = false, mAnyNormal = false;
    // Starts with one empty list so that back() is valid before the first "usemtl".
    std::vector<std::vector<uint32_t>> mSubMeshes{1};
    std::map<std::tuple<long, long, long>, uint32_t> mIndex;
};
}  // namespace

Result<std::shared_ptr<Mesh>> MeshLibrary::ParseObj(std::string_view text, std::string_view label) {
    ObjReader reader(label);
    if (Status s = reader.Read(text); !s) return Result<std::shared_ptr<Mesh>>::Failure(s.Error());
    return reader.Finish();
}

Result<std::shared_ptr<Mesh>> MeshLibrary::TryLoad(std::string_view path) {
    using R = Result<std::shared_ptr<Mesh>>;
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    auto file = ContentPaths::ResolveIn("meshes", path);
    if (!file) return R::Failure("mesh " + file.Error());
    auto text = ContentPaths::ReadFile(*file);
    if (!text) return R::Failure(text.Error());
    // The label is the resolved file path, so parse errors name the real file; on success the mesh
    // is renamed to the requested path.
    auto mesh = ParseObj(*text, file->string());
    if (!mesh) return mesh;
    (*mesh)->SetName(std::string(path));
    Cache().emplace(std::string(path), *mesh);
    return mesh;
}

// Gives a drawable mesh even on failure. Each failing call logs again and gets its own new
// placeholder, which is not cached.
std::shared_ptr<Mesh> MeshLibrary::Load(std::string_view path, std::string_view wantedBy) {
    auto mesh = TryLoad(path);
    if (mesh) return *mesh;
    Log::Error(mesh.Error() + " (wanted by " + std::string(wantedBy) + "); using the placeholder mesh");
    return MeshPrimitives::Placeholder();
}

// Drops only the cache's references: meshes still held elsewhere live on, and the next load of
// that path creates a separate Mesh.
void MeshLibrary::Clear() { Cache().clear(); }

}  // namespace bw
