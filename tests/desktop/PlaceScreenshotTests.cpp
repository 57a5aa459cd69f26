#include "platform/graphics/Texture.h"
#include "platform/scene/ContentPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bw {
namespace {

namespace fs = std::filesystem;

// Each place in a real window on a virtual screen, a second into the visit (the welcome panel closed), checked by
// regions rather than by pixels: where the pet, its shadow, the people and the HUD icons are comes from the game's
// own account of the frame (--watch in a screenshot run prints each object's rectangle on screen).
struct Shot {
    int exitCode = -1;
    std::string output;
    std::shared_ptr<Texture> picture;
    std::map<std::string, glm::ivec4> at;  // x0, y0, x1, y1
};

const char* const cPeople[] = {"Mum",       "Dad",       "Boy",    "Girl",       "Gardener",
                               "DogWalker", "Teacher",   "Pupil1", "Pupil2",     "Pupil3",
                               "Pupil4",    "SkateGirl", "Farmer", "Shopkeeper", "Lifeguard"};

Shot ShootPlace(const std::string& scene) {
    const std::string stem = "bw_place_" + scene + "_" + std::to_string(::getpid());
    const fs::path png = fs::temp_directory_path() / (stem + ".png");
    const fs::path script = fs::temp_directory_path() / (stem + ".input");
    const fs::path data = fs::temp_directory_path() / (stem + "_data");
    {
        std::ofstream out(script);
        out << "0.3 dismiss TutorialPlayButton\n";
    }
    std::string watch = " --watch CharController --watch CoinIcon --watch StarIcon --watch DiamondIcon";
    for (const char* person : cPeople) watch += std::string(" --watch ") + person;
    const std::string marker = "bw-exit=";
    const std::string game = std::string(BW_GAME_EXECUTABLE) + " --scene " + scene + " --frames 50 --size 1280x720" +
                             " --input " + script.string() + " --data-dir " + data.string() + " --screenshot " +
                             png.string() + watch;
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 "
                                "1280x720x24\" sh -c '" +
                                game + "; echo " + marker + "$?' 2>&1";
    Shot shot;
    for (int attempt = 0; attempt < 2 && shot.exitCode < 0; ++attempt) {
        shot.output.clear();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) break;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) shot.output.append(buffer, n);
        pclose(pipe);
        const size_t mark = shot.output.rfind(marker);
        if (mark != std::string::npos) shot.exitCode = std::atoi(shot.output.c_str() + mark + marker.size());
    }
    std::istringstream lines(shot.output);
    for (std::string line; std::getline(lines, line);) {
        const std::string prefix = "brindlewick: ";
        const size_t on = line.find(" on screen at ");
        if (line.rfind(prefix, 0) != 0 || on == std::string::npos) continue;
        glm::ivec4 r;
        std::istringstream(line.substr(on + 14)) >> r.x >> r.y >> r.z >> r.w;
        shot.at[line.substr(prefix.size(), on - prefix.size())] = r;
    }
    if (shot.exitCode == 0) {
        auto loaded = Texture::LoadPng(png);
        if (loaded) shot.picture = *loaded;
    }
    std::error_code ec;
    fs::remove(png, ec);
    fs::remove(script, ec);
    fs::remove_all(data, ec);
    return shot;
}

float Luminance(const glm::vec3& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

glm::vec3 Mean(const Texture& t, int x0, int y0, int x1, int y1) {
    glm::dvec3 sum(0.0);
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(t.Height(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(t.Width(), x1); ++x) {
            sum += glm::dvec3(glm::vec3(t.GetPixel32(x, y)));
            ++n;
        }
    }
    return n ? glm::vec3(sum / static_cast<double>(n)) : glm::vec3(-1.0f);
}

// Distinct colours (to 4 bits a channel) and the brightest luminance in a rectangle.
std::pair<size_t, float> Variety(const Texture& t, const glm::ivec4& r) {
    std::set<int> colours;
    float brightest = 0;
    for (int y = r.y; y < r.w; y += 2) {
        for (int x = r.x; x < r.z; x += 2) {
            const glm::vec3 c(t.GetPixel32(x, y));
            colours.insert((int(c.r) >> 4) << 8 | (int(c.g) >> 4) << 4 | (int(c.b) >> 4));
            brightest = std::max(brightest, Luminance(c));
        }
    }
    return {colours.size(), brightest};
}

// The share of a rectangle's pixels that `is` picks: an icon fills part of its square, a plain square all of it.
template <class Pick> float Share(const Texture& t, const glm::ivec4& r, Pick is) {
    int hit = 0, all = 0;
    for (int y = r.y; y < r.w; ++y) {
        for (int x = r.x; x < r.z; ++x) {
            hit += is(glm::vec3(t.GetPixel32(x, y))) ? 1 : 0;
            ++all;
        }
    }
    return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.0f;
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

class PlaceScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(PlaceScreenshot, ShowsThePetLitWithItsShadowThePeopleInViewAndTheHudIcons) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const std::string scene = GetParam();
    if (!fs::exists(ContentPaths::Root() / "scenes" / (scene + ".json"))) GTEST_SKIP() << scene << " is not built yet";
    const Shot shot = ShootPlace(scene);
    ASSERT_EQ(shot.exitCode, 0) << shot.output;
    ASSERT_TRUE(shot.picture) << shot.output;
    const Texture& t = *shot.picture;
    const auto where = [&](const char* name) {
        const auto it = shot.at.find(name);
        EXPECT_NE(it, shot.at.end()) << name << " is not on screen\n" << shot.output;
        return it == shot.at.end() ? glm::ivec4(0) : it->second;
    };

    // The pet: shaded, so many colours, and lit, so some of it bright.
    const glm::ivec4 pet = where("CharController");
    const auto [petColours, petBright] = Variety(t, pet);
    EXPECT_GE(petColours, 12u) << "the pet at " << pet.x << "," << pet.y << " is nearly one colour";
    EXPECT_GT(petBright, 90.0f) << "the pet is unlit";

    // Its shadow: the patch of shade about its feet is darker, beside the pet, than the floor just beyond it.
    const glm::ivec4 shade = where("CharController shade");
    const int y0 = (shade.y + shade.w) / 2 - 4, y1 = y0 + 8;
    const int inset = std::max(3, (shade.z - shade.x) / 8);
    const float under = Luminance(Mean(t, shade.x + inset, y0, shade.x + 2 * inset, y1)) +
                        Luminance(Mean(t, shade.z - 2 * inset, y0, shade.z - inset, y1));
    const float beyond = Luminance(Mean(t, shade.x - 2 * inset, y0, shade.x - inset, y1)) +
                         Luminance(Mean(t, shade.z + inset, y0, shade.z + 2 * inset, y1));
    EXPECT_LT(under, beyond * 0.97f) << "no shadow under the pet: " << under << " against " << beyond;

    // Every person in view is drawn with more than a flat colour.
    int people = 0;
    for (const char* person : cPeople) {
        const auto it = shot.at.find(person);
        if (it == shot.at.end()) continue;
        const glm::ivec4 r = it->second;
        if ((r.z - r.x) * (r.w - r.y) < 40 * 40) continue;
        ++people;
        EXPECT_GE(Variety(t, r).first, 8u) << person << " at " << r.x << "," << r.y << " is nearly one colour";
    }
    RecordProperty("people_in_view", people);

    // The HUD's icons are shapes, not filled squares: gold coin and star, a pale blue diamond.
    const auto gold = [](glm::vec3 c) { return c.r > 190 && c.g > 130 && c.b < 130 && c.r > c.b + 90; };
    const auto ice = [](glm::vec3 c) { return c.b > 190 && c.g > 170 && c.r < c.b - 30; };
    for (const auto& [name, pick] :
         std::vector<std::pair<const char*, bool (*)(glm::vec3)>>{{"CoinIcon", gold}, {"StarIcon", gold}}) {
        const float share = Share(t, where(name), pick);
        EXPECT_GT(share, 0.2f) << name;
        EXPECT_LT(share, 0.85f) << name << " is a plain square";
    }
    const float diamond = Share(t, where("DiamondIcon"), ice);
    EXPECT_GT(diamond, 0.05f);
    EXPECT_LT(diamond, 0.85f) << "DiamondIcon is a plain square";
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceScreenshot,
                         ::testing::Values("Game", "Garden1", "Classroom", "Farm", "Playground", "Supermarket",
                                           "Beach"));

}  // namespace
}  // namespace bw
