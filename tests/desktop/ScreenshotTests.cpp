#include "platform/graphics/Texture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace bw {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunGame(const std::string& arguments, const std::string& environment = "") {
    // GL drivers and the desktop bus leave allocations behind at exit that are
    // theirs, not the game's.
    const fs::path data = fs::temp_directory_path() / ("bw_desktop_test_" + std::to_string(::getpid()));
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy BW_DATA_DIR=" + data.string() + " " +
                                environment + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::error_code ec;
    fs::remove_all(data, ec);
    return result;
}

// Runs the game with `gameArguments` on a virtual screen. The game's own exit status is read from a line the
// shell prints after it, because xvfb-run's status also covers its own clean-up, which fails now and then when
// several servers start and stop at once. A server that could not start at all is tried once more.
RunResult RunUnderXvfb(const std::string& gameArguments, const std::string& screen = "1280x720x24") {
    const std::string marker = "bw-exit=";
    const std::string command = "xvfb-run -a -s \"-screen 0 " + screen + "\" sh -c '" + BW_GAME_EXECUTABLE + " " +
                                gameArguments + "; echo " + marker + "$?'";
    RunResult run;
    for (int attempt = 0; attempt < 2; ++attempt) {
        run = RunGame(command);
        const size_t at = run.output.rfind(marker);
        if (at == std::string::npos) continue;
        run.exitCode = std::atoi(run.output.c_str() + at + marker.size());
        return run;
    }
    return run;
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::string Screenshot(const fs::path& png, const std::string& size, const std::string& extra = "") {
    return "--scene RenderCheck --frames 30 --size " + size + " --screenshot " + png.string() + extra;
}

// Runs RenderCheck and loads the picture; the PNG is removed again.
std::shared_ptr<Texture> Shoot(const std::string& size, const std::string& extra = "") {
    const fs::path png = fs::temp_directory_path() / ("bw_shot_" + std::to_string(::getpid()) + ".png");
    const RunResult run = RunUnderXvfb(Screenshot(png, size, extra));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    if (run.exitCode != 0) return nullptr;
    auto loaded = Texture::LoadPng(png);
    EXPECT_TRUE(loaded) << loaded.Error();
    std::error_code ec;
    fs::remove(png, ec);
    return loaded ? *loaded : nullptr;
}

// Mean colour of a pixel rectangle, 0..255 a channel.
glm::vec3 Mean(const Texture& t, int x0, int y0, int x1, int y1) {
    glm::dvec3 sum(0.0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) sum += glm::dvec3(glm::vec3(t.GetPixel32(x, y)));
    }
    return glm::vec3(sum / static_cast<double>((x1 - x0) * (y1 - y0)));
}

struct Layout {
    const char* size;
    int width, height;
};

class ScreenshotTest : public ::testing::TestWithParam<Layout> {};

TEST_P(ScreenshotTest, SkyFloorAndHudLandInTheirRegions) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const Layout layout = GetParam();
    const auto picture = Shoot(layout.size);
    ASSERT_TRUE(picture);
    const Texture& shot = *picture;
    ASSERT_EQ(shot.Width(), layout.width);
    ASSERT_EQ(shot.Height(), layout.height);
    const int w = shot.Width(), h = shot.Height();

    // Not blank: many colours.
    std::vector<uint32_t> seen;
    for (int y = 0; y < h; y += 7) {
        for (int x = 0; x < w; x += 7) {
            const Color32 c = shot.GetPixel32(x, y);
            seen.push_back((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
        }
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_GT(seen.size(), 200u);

    // Sky: the top band, right of the HUD, is a light blue.
    const glm::vec3 sky = Mean(shot, w / 2, 2, w - 2, h / 14);
    EXPECT_GT(sky.b, sky.r + 20) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_GT(sky.b, 150);
    // Floor: the lawn at the bottom middle, between the joystick and the hunger
    // bar.
    const glm::vec3 floor = Mean(shot, w * 2 / 5, h * 17 / 20, w * 3 / 5, h * 19 / 20);
    EXPECT_GT(floor.g, floor.r + 15) << "floor " << floor.r << "," << floor.g << "," << floor.b;
    EXPECT_GT(floor.g, floor.b + 30);
    // HUD: the cream coin panel at the top-left (24, 24, 280 x 76 canvas units,
    // scale from the screen size).
    const float scale = std::sqrt(static_cast<float>(w) / 1280.0f * static_cast<float>(h) / 720.0f);
    const auto at = [&](float units) { return static_cast<int>(units * scale); };
    const glm::vec3 panel = Mean(shot, at(250), at(30), at(296), at(40));
    EXPECT_GT(panel.r, 230) << "panel " << panel.r << "," << panel.g << "," << panel.b;
    EXPECT_GT(panel.g, 215);
    EXPECT_GT(panel.r, panel.b + 15);
}

TEST_P(ScreenshotTest, TexturesSpritesFillsAndTheMinimapShow) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const Layout layout = GetParam();
    const auto picture = Shoot(layout.size);
    ASSERT_TRUE(picture);
    const Texture& shot = *picture;
    const int w = shot.Width(), h = shot.Height();
    const float scale = std::sqrt(static_cast<float>(w) / 1280.0f * static_cast<float>(h) / 720.0f);
    const auto at = [&](float units) { return static_cast<int>(units * scale); };
    const auto text = [](glm::vec3 c) {
        return std::to_string(int(c.r)) + "," + std::to_string(int(c.g)) + "," + std::to_string(int(c.b));
    };

    // The checker board on the camera's centre line, its texture tiled 4 times across: a row through it
    // alternates terracotta and cream many times (once, untiled).
    const int row = h * 18 / 100;
    int changes = 0, last = 0;
    for (int x = w / 2 - h * 7 / 100; x < w / 2 + h * 7 / 100; ++x) {
        const glm::vec3 c(shot.GetPixel32(x, row));
        const int kind = c.r - c.b > 60 ? 1 : (c.b > 160 ? 2 : 0);
        if (kind != 0 && last != 0 && kind != last) ++changes;
        if (kind != 0) last = kind;
    }
    EXPECT_GE(changes, 5);

    // The lilac badge sprite below the coin panel.
    const glm::vec3 badge = Mean(shot, at(48), at(144), at(64), at(160));
    EXPECT_GT(badge.b, badge.g + 50) << "badge " << text(badge);
    EXPECT_GT(badge.r, badge.g + 20) << "badge " << text(badge);
    // The dial filled halfway from the bottom, clockwise: its left half green, its right half the dark ground.
    const glm::vec3 filled = Mean(shot, at(118), at(144), at(134), at(160));
    const glm::vec3 empty = Mean(shot, at(154), at(144), at(170), at(160));
    EXPECT_GT(filled.g, filled.r + 30) << "dial fill " << text(filled);
    EXPECT_LT(empty.g, 110) << "dial ground " << text(empty);
    // The hunger bar (300 units wide at the top right) filled to 65%.
    const int bar = w - at(324);
    const glm::vec3 fill = Mean(shot, bar + at(20), at(36), bar + at(40), at(48));
    const glm::vec3 rest = Mean(shot, bar + at(250), at(36), bar + at(280), at(48));
    EXPECT_GT(fill.r, 200) << "bar fill " << text(fill);
    EXPECT_GT(fill.r, fill.b + 60) << "bar fill " << text(fill);
    EXPECT_LT(rest.r, 180) << "bar ground " << text(rest);

    // The minimap camera's rectangle at the bottom right looks down on the rose ball; the lawn lies just
    // outside it.
    const glm::vec3 minimap = Mean(shot, w * 85 / 100, h * 82 / 100, w * 87 / 100, h * 85 / 100);
    EXPECT_GT(minimap.r, minimap.g + 40) << "minimap " << text(minimap);
    const glm::vec3 beside = Mean(shot, w * 70 / 100, h * 82 / 100, w * 72 / 100, h * 85 / 100);
    EXPECT_GT(beside.g, beside.r + 15) << "beside the minimap " << text(beside);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenshotTest,
                         ::testing::Values(Layout{"1280x720", 1280, 720}, Layout{"540x960", 540, 960}),
                         [](const ::testing::TestParamInfo<Layout>& p) {
                             return p.index == 0 ? "Landscape" : "Portrait";
                         });

// The wobble and distortion filters bend and double the world; the HUD is drawn after them and stays put.
TEST(ScreenFilters, BendTheWorldButNotTheHud) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const fs::path script = fs::temp_directory_path() / ("bw_filters_" + std::to_string(::getpid()) + ".input");
    {
        std::ofstream out(script);
        out << "0.1 press FiltersOn\n";
    }
    const auto plain = Shoot("1280x720");
    const auto filtered = Shoot("1280x720", " --input " + script.string());
    std::error_code ec;
    fs::remove(script, ec);
    ASSERT_TRUE(plain && filtered);
    const auto difference = [&](int x0, int y0, int x1, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::vec3 d = glm::vec3(plain->GetPixel32(x, y)) - glm::vec3(filtered->GetPixel32(x, y));
                sum += std::abs(d.r) + std::abs(d.g) + std::abs(d.b);
            }
        }
        return sum / static_cast<double>((x1 - x0) * (y1 - y0));
    };
    // The ball, the crate and the checker board in the middle of the picture.
    EXPECT_GT(difference(400, 90, 900, 420), 12.0);
    // The coin panel.
    EXPECT_LT(difference(30, 30, 290, 95), 4.0);
}

TEST(DesktopRun, WithoutADisplaySaysWhyAndRunsHeadless) {
    const RunResult run = RunGame(std::string(BW_GAME_EXECUTABLE) + " --scene RenderCheck --frames 3",
                                  "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("brindlewick: no display; running headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"frames\": 3"), std::string::npos) << run.output;
}

TEST(DesktopRun, ScreenshotOfAMissingSceneFailsNamingIt) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const RunResult run = RunUnderXvfb("--scene NoSuchPlace --frames 2 --screenshot /tmp/bw_never.png");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("NoSuchPlace"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace bw
