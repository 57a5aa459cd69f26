// A UI of 500 elements (20 panels of 24 buttons and labels) laid out and hit-tested once per frame, as UISystem
// does for a tap. Three cases: nothing changed since the last frame (the usual frame: the cached layout is only
// checked), one panel moved (its children are laid out again), and the whole draw order rebuilt (an element
// switched on or off). The baseline is the plainest code computing the same rectangles from flat arrays and
// scanning them from the top for the same point. Ratios are reported, with no limit.

#include "BenchMain.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiModule.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

namespace bw {
namespace {

constexpr int cPanels = 20;
long Elements() { return bench::Size(500, 50); }
long ItemsPerPanel(long elements) { return elements / cPanels - 1; }

// Panel p sits in a 5x4 grid; its items are in a 4-column grid inside it.
glm::vec2 PanelAt(int p) {
    return {10.0f + 250.0f * static_cast<float>(p % 5), 10.0f + 170.0f * static_cast<float>(p / 5)};
}
glm::vec2 ItemAt(long i) {
    return {5.0f + 60.0f * static_cast<float>(i % 4), 5.0f + 25.0f * static_cast<float>(i / 4)};
}
const glm::vec2 cPanelSize{245.0f, 165.0f};
const glm::vec2 cItemSize{55.0f, 22.0f};
const glm::vec2 cProbe{PanelAt(13).x + 70.0f, PanelAt(13).y + 35.0f};

struct BenchUi {
    explicit BenchUi(long elements) {
        Log::SetEcho(false);
        RegisterInputModule();
        RegisterUiModule();
        ui = &UISystem::AddTo(engine);
        engine.RegisterSceneBuilder("Bench", [this, elements](Scene& s) {
            SceneObject* root = &s.CreateObject("Canvas");
            canvas = &root->AddComponent<Canvas>();
            root->AddComponent<UIRect>();
            for (int p = 0; p < cPanels; ++p) {
                UIRect& panel = Place(s.CreateObject("Panel", root), PanelAt(p), cPanelSize);
                panel.Object().AddComponent<Image>();
                panels.push_back(&panel);
                for (long i = 0; i < ItemsPerPanel(elements); ++i) {
                    SceneObject* item = &s.CreateObject("Item", &panel.Object());
                    Place(*item, ItemAt(i), cItemSize);
                    if (i % 2 == 0) {
                        item->AddComponent<Image>();
                        item->AddComponent<Button>();
                    } else {
                        item->AddComponent<Text>().SetText("Label");
                    }
                }
            }
            return Status{};
        });
        (void)engine.LoadSceneNow("Bench");
    }
    static UIRect& Place(SceneObject& o, glm::vec2 topLeft, glm::vec2 size) {
        UIRect& r = o.AddComponent<UIRect>();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition(topLeft);
        r.SetSizeDelta(size);
        return r;
    }
    Engine engine;
    UISystem* ui = nullptr;
    Canvas* canvas = nullptr;
    std::vector<UIRect*> panels;
};

void BM_UiUnchanged(benchmark::State& state) {
    BenchUi b(state.range(0));
    for (auto _ : state) {
        b.canvas->UpdateLayout();
        benchmark::DoNotOptimize(b.ui->HitTest(cProbe).object);
    }
}

void BM_UiPanelMoved(benchmark::State& state) {
    BenchUi b(state.range(0));
    float wobble = 0;
    for (auto _ : state) {
        wobble = wobble == 0 ? 1.0f : 0.0f;
        b.panels[13]->SetAnchoredPosition(PanelAt(13) + glm::vec2(wobble, 0));
        b.canvas->UpdateLayout();
        benchmark::DoNotOptimize(b.ui->HitTest(cProbe).object);
    }
}

void BM_UiRebuilt(benchmark::State& state) {
    BenchUi b(state.range(0));
    Image* first = b.panels[0]->Object().GetComponent<Image>();
    for (auto _ : state) {
        first->SetEnabled(!first->Enabled());
        b.canvas->UpdateLayout();
        benchmark::DoNotOptimize(b.ui->HitTest(cProbe).object);
    }
}

// The baseline: every rectangle computed from flat arrays (parent first), then scanned from the top.
void BM_FlatRects(benchmark::State& state) {
    struct Flat {
        int parent;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        bool target;
    };
    std::vector<Flat> items;
    const long perPanel = ItemsPerPanel(state.range(0));
    for (int p = 0; p < cPanels; ++p) {
        const int panel = static_cast<int>(items.size());
        items.push_back({-1, {0, 0}, {0, 0}, {0, 0}, PanelAt(p), cPanelSize, true});
        for (long i = 0; i < perPanel; ++i)
            items.push_back({panel, {0, 0}, {0, 0}, {0, 0}, ItemAt(i), cItemSize, true});
    }
    std::vector<glm::vec4> rects(items.size());
    const glm::vec4 screen{0, 0, 1280, 720};
    for (auto _ : state) {
        for (size_t i = 0; i < items.size(); ++i) {
            const Flat& f = items[i];
            const glm::vec4 parent = f.parent < 0 ? screen : rects[static_cast<size_t>(f.parent)];
            const glm::vec2 origin{parent.x, parent.y};
            const glm::vec2 extent{parent.z, parent.w};
            const glm::vec2 boxMin = origin + extent * f.anchorMin;
            const glm::vec2 boxMax = origin + extent * f.anchorMax;
            const glm::vec2 size = boxMax - boxMin + f.size;
            const glm::vec2 topLeft = boxMin + (boxMax - boxMin) * f.pivot + f.position - size * f.pivot;
            rects[i] = {topLeft, size};
        }
        long hit = -1;
        for (size_t i = rects.size(); i-- > 0;) {
            const glm::vec4& r = rects[i];
            if (items[i].target && cProbe.x >= r.x && cProbe.x <= r.x + r.z && cProbe.y >= r.y &&
                cProbe.y <= r.y + r.w) {
                hit = static_cast<long>(i);
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_FlatRects)->Arg(Elements())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiUnchanged)->Arg(Elements())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiPanelMoved)->Arg(Elements())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRebuilt)->Arg(Elements())->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw

int main(int argc, char** argv) {
    const std::string n = std::to_string(bw::Elements());
    constexpr double cReportOnly = std::numeric_limits<double>::infinity();
    bw::bench::BenchRatio("BM_UiUnchanged/" + n, "BM_FlatRects/" + n, cReportOnly);
    bw::bench::BenchRatio("BM_UiPanelMoved/" + n, "BM_FlatRects/" + n, cReportOnly);
    bw::bench::BenchRatio("BM_UiRebuilt/" + n, "BM_FlatRects/" + n, cReportOnly);
    return bw::bench::RunBenchmarks(argc, argv);
}
