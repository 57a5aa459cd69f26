/*
 * Runs a Dear ImGui context over the game's window. Handle feeds it SDL events and tells the
 * caller which ones to keep from the game; Draw builds and renders one ImGui frame with the
 * player's notice, the developer window, or both. Neither does anything until Init has succeeded,
 * or while the overlay is hidden and the notice has no text. Inside the developer window, Tree
 * walks the scene objects and Field prints their described fields, each calling itself for nested
 * content. A button pressed in DrawNotice waits in mChoice until TakeChoice collects it.
 */
#include "DevOverlay.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <string>

namespace bw {

// Shuts the backends down before destroying the ImGui context they belong to. The OpenGL backend
// deletes its GL objects here, so the GL context must still be current.
DevOverlay::~DevOverlay() {
    if (!mReady) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::Init(SDL_Window* window, void* glContext, bool es) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Without a file name ImGui neither reads nor writes its settings file, so window positions
    // last only for the run.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) return false;
    // The GLSL version has to match the context: ES 3.0 takes 300 es, desktop GL 3.3 core takes
    // 330.
    if (!ImGui_ImplOpenGL3_Init(es ? "#version 300 es" : "#version 330 core")) return false;
    mReady = true;
    return true;
}

bool DevOverlay::Handle(const SDL_Event& event) {
    if (!mReady || (!mVisible && mNotice.text.empty())) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // While the player decides about unsaved progress, the game gets nothing.
    if (mNotice.quitBlocked && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) return true;
    // ImGui sets the WantCapture flags when it starts a frame, so they reflect the last frame
    // drawn. Only input kinds that ImGui can claim are held back; everything else reaches the game
    // too.
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

// Finds the value through the descriptor's address function, then reads it as the type its kind
// promises. The casts are unchecked, so a descriptor whose kind does not match the real member
// would read memory as the wrong type.
void DevOverlay::Field(const FieldInfo& field, void* owner) {
    void* at = field.address(owner);
    const TypeDesc& type = *field.type;
    const char* name = field.name.c_str();
    switch (type.kind) {
        case FieldKind::Bool: ImGui::Text("%s: %s", name, *static_cast<bool*>(at) ? "true" : "false"); break;
        case FieldKind::Int: ImGui::Text("%s: %lld", name, type.getInt(at)); break;
        case FieldKind::Float: ImGui::Text("%s: %.3f", name, type.getFloat(at)); break;
        case FieldKind::String: ImGui::Text("%s: \"%s\"", name, static_cast<std::string*>(at)->c_str()); break;
        case FieldKind::Enum: {
            // A value without a registered name, or an enum without name information, shows as
            // "?".
            const std::string* value = type.enumInfo ? type.enumInfo->NameOf(type.getEnum(at)) : nullptr;
            ImGui::Text("%s: %s", name, value ? value->c_str() : "?");
            break;
        }
        case FieldKind::Vec2: {
            const auto& v = *static_cast<glm::vec2*>(at);
            ImGui::Text("%s: (%.2f, %.2f)", name, v.x, v.y);
            break;
        }
        case FieldKind::Vec3: {
            const auto& v = *static_cast<glm::vec3*>(at);
            ImGui::Text("%s: (%.2f, %.2f, %.2f)", name, v.x, v.y, v.z);
            break;
        }
        case FieldKind::Vec4: {
            const auto& v = *static_cast<glm::vec4*>(at);
            ImGui::Text("%s: (%.2f, %.2f, %.2f, %.2f)", name, v.x, v.y, v.z, v.w);
            break;
        }
        case FieldKind::Quat: {
            const auto& q = *static_cast<glm::quat*>(at);
            ImGui::Text("%s: (%.3f, %.3f, %.3f, %.3f)", name, q.x, q.y, q.z, q.w);
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            // dynamic_cast of a null pointer gives null, so an unset reference falls through both
            // tests and keeps the label "null".
            Object* target = type.getRef ? type.getRef(at) : nullptr;
            std::string label = "null";
            if (auto* object = dynamic_cast<SceneObject*>(target)) label = object->Name();
            if (auto* component = dynamic_cast<Component*>(target)) {
                label = component->Object().Name() + " / " + component->TypeName();
            }
            ImGui::Text("%s: %s", name, label.c_str());
            break;
        }
        case FieldKind::Binding: ImGui::Text("%s: (binding)", name); break;
        case FieldKind::Record:
            // The value's address serves as the node's ID, so equal field names in different
            // owners open and close separately. TreePop belongs only to a node that returned open.
            if (ImGui::TreeNode(at, "%s", name)) {
                if (type.recordFields) {
                    for (const FieldInfo& f : *type.recordFields) Field(f, at);
                }
                ImGui::TreePop();
            }
            break;
        case FieldKind::Array: {
            const size_t n = type.arraySize(at);
            if (ImGui::TreeNode(at, "%s [%zu]", name, n)) {
                // Lists at most 64 elements to keep a frame affordable; the heading still gives
                // the full count.
                for (size_t i = 0; i < n && i < 64; ++i) {
                    std::string element = "[";  // appended: gcc 12 warns (-Wrestrict) at "[" + std::string
                    element.append(std::to_string(i)).append("]");
                    // Wraps the element in a temporary descriptor so that Field can print it like
                    // a member, labelled "[3]" for index 3. The lambda holds type by reference,
                    // which is fine because the descriptor does not outlive this call.
                    FieldInfo f{element, type.element, [&type, i](void* o) { return type.arrayAt(o, i); }};
                    Field(f, at);
                }
                ImGui::TreePop();
            }
            break;
        }
    }
}

// Prints one object and, if its node is open, its components and children. Closed nodes return
// early, so a large scene costs only the rows that are unfolded.
void DevOverlay::Tree(SceneObject& object) {
    const bool active = object.ActiveInHierarchy();
    if (!active) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1));
    const bool open = ImGui::TreeNode(&object, "%s", object.Name().c_str());
    // Popped right after the label so that the grey does not spread to the contents; inactive
    // children push it for themselves. The push and pop must test the same flag to keep ImGui's
    // style stack balanced.
    if (!active) ImGui::PopStyleColor();
    if (!open) return;
    const Transform& t = object.GetTransform();
    const glm::vec3 p = t.Position();
    ImGui::TextDisabled("tag %s  layer %d  at (%.2f, %.2f, %.2f)", object.Tag().c_str(), object.Layer(), p.x, p.y, p.z);
    for (const auto& component : object.Components()) {
        if (ImGui::TreeNode(component.get(), "%s%s", component->TypeName().c_str(),
                            component->Enabled() ? "" : " (disabled)")) {
            // A component without class information still gets a node, just with no fields in it.
            if (const ClassInfoBase* info = component->Info()) {
                for (const FieldInfo& f : info->Fields()) Field(f, component.get());
            }
            ImGui::TreePop();
        }
    }
    for (Transform* child : t.Children()) Tree(child->Object());
    ImGui::TreePop();
}

void DevOverlay::DrawNotice() {
    const ImGuiIO& io = ImGui::GetIO();
    // Leaves a margin in narrow windows: 400 wide gives 380, while 800 wide stops at 560.
    const float width = std::min(io.DisplaySize.x - 20.0f, 560.0f);
    // The pivot of 0.5 centres the box horizontally on the given point. A blocked quit puts it 40%
    // of the way down the window; an ordinary notice sits 10 pixels from the top.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, mNotice.quitBlocked ? io.DisplaySize.y * 0.4f : 10.0f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    // A height of 0 lets ImGui fit the box to its text, while the width stays fixed.
    ImGui::SetNextWindowSize(ImVec2(width, 0), ImGuiCond_Always);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.45f, 0.1f, 0.08f, 0.92f));
    ImGui::Begin("##progress", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(!mNotice.title.empty() ? mNotice.title.c_str()
                           : mNotice.quitBlocked  ? "Your progress could not be saved"
                                                  : "Progress is not being saved");
    ImGui::Separator();
    ImGui::PushTextWrapPos(width - 16.0f);
    ImGui::TextUnformatted(mNotice.text.c_str());
    ImGui::PopTextWrapPos();
    if (mNotice.quitBlocked) {
        ImGui::Spacing();
        // Button returns true only in the frame of the click, so the choice is stored for the
        // caller to fetch later.
        if (ImGui::Button("Try again")) mChoice = Choice::TryAgain;
        ImGui::SameLine();
        if (ImGui::Button("Quit without saving")) mChoice = Choice::QuitWithoutSaving;
    }
    ImGui::End();
    ImGui::PopStyleColor();
}

void DevOverlay::Draw(Engine& engine, const Figures& figures) {
    // The same test as in Handle, so ImGui gets events exactly when it is also being drawn.
    if (!mReady || (!mVisible && mNotice.text.empty())) return;
    // Both backends start their frame before ImGui::NewFrame, which uses the display size and
    // input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (!mNotice.text.empty()) DrawNotice();
    // With only the notice showing, the frame still has to be finished with Render, because each
    // NewFrame needs its matching end.
    if (!mVisible) {
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        return;
    }
    // Position and size apply only on first appearance, so the window can then be moved and
    // resized freely.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 520), ImGuiCond_FirstUseEver);
    ImGui::Begin("Developer (F3)");
    Scene& scene = engine.CurrentScene();
    // A frame of 16.67 ms shows as 60 fps; the test avoids dividing by zero before a time has been
    // measured.
    ImGui::Text("frame %.2f ms (%.0f fps)", figures.frameMs, figures.frameMs > 0 ? 1000.0 / figures.frameMs : 0.0);
    ImGui::Text("draw calls %d, instances %d, meshes on GPU %zu", figures.drawCalls, figures.instances,
                figures.meshesOnGpu);
    ImGui::Text("scene %s, %zu objects, game time %.2f s", engine.CurrentSceneName().c_str(), scene.ObjectCount(),
                engine.GetTime().GameTime());
    if (const Input* input = engine.GetSubsystem<Input>()) {
        ImGui::TextWrapped("input %s", input->Record().Describe().c_str());
    }
    ImGui::Separator();
    for (Transform* root : scene.RootTransforms()) Tree(root->Object());
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace bw
