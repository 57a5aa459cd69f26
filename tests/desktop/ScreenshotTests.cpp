#include "platform/graphics/Texture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::string Screenshot(const fs::path& png, const std::string& size) {
    return std::string("xvfb-run -a -s \"-screen 0 1280x720x24\" ") + BW_GAME_EXECUTABLE + " --scene RenderCheck" +
           " --frames 30 --size " + size + " --screenshot " + png.string();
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
    const fs::path png = fs::temp_directory_path() / ("bw_shot_" + std::to_string(::getpid()) + ".png");
    const RunResult run = RunGame(Screenshot(png, layout.size));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto loaded = Texture::LoadPng(png);
    ASSERT_TRUE(loaded) << loaded.Error();
    const Texture& shot = **loaded;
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
    std::error_code ec;
    fs::remove(png, ec);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenshotTest,
                         ::testing::Values(Layout{"1280x720", 1280, 720}, Layout{"540x960", 540, 960}),
                         [](const ::testing::TestParamInfo<Layout>& p) {
                             return p.index == 0 ? "Landscape" : "Portrait";
                         });

TEST(DesktopRun, WithoutADisplaySaysWhyAndRunsHeadless) {
    const RunResult run = RunGame(std::string(BW_GAME_EXECUTABLE) + " --scene RenderCheck --frames 3",
                                  "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("brindlewick: no display; running headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"frames\": 3"), std::string::npos) << run.output;
}

TEST(DesktopRun, ScreenshotOfAMissingSceneFailsNamingIt) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const RunResult run = RunGame(std::string("xvfb-run -a ") + BW_GAME_EXECUTABLE +
                                  " --scene NoSuchPlace --frames 2 --screenshot /tmp/bw_never.png");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("NoSuchPlace"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace bw
