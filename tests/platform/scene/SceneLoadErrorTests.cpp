/*
 * Loads faulty scene and template files and checks the error text, the log and the state left
 * behind. The table in Cases supplies the inputs, Write puts them into a temporary content folder,
 * and SceneFixture runs an engine on that folder. A good scene loaded first shows that a refused
 * load leaves it running. Further tests cover key order, templates instantiated at run time, and
 * the limit on objects and components per load. That limit is shared by all loads in the process,
 * so the test that changes it must restore it.
 */
#include "SceneFixture.h"
#include "platform/scene/SceneLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace bw::scenetest {
namespace {

// One faulty load. The scene text is always written as scenes/Bad.json, and the fragments in
// expected must all occur in the error, in no checked order. Parts of a message that are left out
// between fragments, such as an exact count, are free to change.
struct BadCase {
    // Names the row in the trace when a check fails, since all rows run in the same test.
    const char* what;
    std::string scene;                           // the text of scenes/Bad.json
    std::vector<std::string> expected;           // fragments of the one error line
    std::map<std::string, std::string> files{};  // more content files: relative path -> text
};

// Wraps a comma-separated list of JSON objects in a valid file of format 1. The text goes in as it
// stands, so a row can plant its fault inside. Templates use the same layout as scenes, and so the
// same helper builds both.
std::string Objects(const std::string& objects) { return R"({"format": 1, "objects": [)" + objects + "]}"; }

// Eleven small templates, each holding eight instances of the next: about 8^10 objects from a few kilobytes.
std::map<std::string, std::string> MultiplyingTemplates() {
    // With one SceneToy on each object, grow/t0 stands for 1 + 8 + 64 + ... + 8^10 objects, which
    // is 1,227,133,513, and as many components. A loader that expanded first and counted later
    // would run out of time or memory, so the refusal has to come before the objects are made.
    std::map<std::string, std::string> files;
    for (int level = 0; level <= 10; ++level) {
        std::string children;
        // The test on level leaves grow/t10 without children. Without it the last template would
        // name grow/t11, which does not exist, and the load would fail for another reason.
        for (int i = 0; level < 10 && i < 8; ++i) {
            // The comma goes before all children but the first, because a trailing comma would be
            // a syntax error.
            children += std::string(i ? ", " : "") + R"({"template": "grow/t)" + std::to_string(level + 1) + R"("})";
        }
        files["templates/grow/t" + std::to_string(level) + ".json"] =
            Objects(R"({"name": "T", "components": [{"type": "SceneToy"}], "children": [)" + children + "]}");
    }
    return files;
}

// A row holds its name, the text of the bad scene, the expected fragments and, where needed, extra
// content files. Syntax faults are expected as file:line:column. Faults of meaning are expected as
// the file followed by a path such as objects[0].components[1].Speed, with indices from 0. For a
// fault inside a template the error names the template file and then the place in the scene that
// used it.
const std::vector<BadCase>& Cases() {
    // Built once, on the first call. In the first row the fourth line is {"name": "A" "tag": "B"}
    // after four spaces; "A" ends at column 16, and the quote that opens "tag" is at 18, where a
    // comma or brace was due. An unclosed string is reported at its opening quote, column 23 in
    // that row. The number rows use values that are valid JSON but do not fit the target: 300 in a
    // field of -128 to 127, or 1e39, which a double holds and a float, ending near 3.4e38, does
    // not.
    static const std::vector<BadCase> cases = {
        {"bad syntax names line and column",
         "{\n  \"format\": 1,\n  \"objects\": [\n    {\"name\": \"A\" \"tag\": \"B\"}\n  ]\n}",
         {"scenes/Bad.json:4:18: syntax error: expected ',' or '}'"}},
        {"a file cut short",
         "{\"format\": 1, \"objects\": [ {\"name\": \"A\"",
         {"scenes/Bad.json:1:", "syntax error: unexpected end of file"}},
        {"an empty file", "", {"scenes/Bad.json:1:1: syntax error"}},
        {"an unclosed string on line 2",
         "{\"format\": 1,\n \"objects\": [{\"name\": \"A}]}",
         {"scenes/Bad.json:2:23: syntax error: a string is not closed"}},
        {"not an object at the top", "[1, 2]", {"scenes/Bad.json: expected an object at the top level"}},
        {"no format", R"({"objects": []})", {"scenes/Bad.json: format: missing"}},
        {"a format from the future", R"({"format": 2})", {"scenes/Bad.json: format: 2 is out of range"}},
        {"an unknown top-level key", R"({"format": 1, "object": []})", {"scenes/Bad.json: object: unknown key"}},
        {"an unknown component type",
         Objects(R"({"name": "A", "components": [{"type": "Nope"}]})"),
         {"scenes/Bad.json: objects[0].components[0].type: unknown component type \"Nope\""}},
        {"a component without a type",
         Objects(R"({"components": [{"Speed": 1}]})"),
         {"objects[0].components[0]: a component needs a \"type\""}},
        {"an unknown field",
         Objects(R"({}, {"components": [{"type": "ScenePet", "Sped": 2}]})"),
         {"scenes/Bad.json: objects[1].components[0].Sped: ScenePet has no field \"Sped\""}},
        {"a field given twice",
         Objects(R"({"components": [{"type": "ScenePet", "Pack": [], "Pack": []}]})"),
         {"objects[0].components[0].Pack: the key is given twice"}},
        {"a wrong field type",
         Objects(R"({}, {}, {}, {"components": [{"type": "SceneToy"}, {"type": "ScenePet", "Speed": "fast"}]})"),
         {"scenes/Bad.json: objects[3].components[1].Speed: expected float, got string"}},
        {"a float where an int goes",
         Objects(R"({"components": [{"type": "ScenePet", "Level": 1.5}]})"),
         {"objects[0].components[0].Level: expected int, got float"}},
        {"an int out of its storage range",
         Objects(R"({"components": [{"type": "ScenePet", "Small": 300}]})"),
         {"objects[0].components[0].Small: 300 is out of range for int (-128 to 127)"}},
        {"a negative unsigned",
         Objects(R"({"components": [{"type": "ScenePet", "Medium": -1}]})"),
         {"objects[0].components[0].Medium: -1 is out of range for int (0 to 65535)"}},
        {"an unknown enum name",
         Objects(R"({"components": [{"type": "ScenePet", "Feeling": "Sleepy"}]})"),
         {"objects[0].components[0].Feeling: \"Sleepy\" is not a Mood (expected one of Calm, Happy, Grumpy)"}},
        {"a short vector",
         Objects(R"({"components": [{"type": "ScenePet", "Home": [1, 2]}]})"),
         {"objects[0].components[0].Home: expected vec3 [x, y, z], got 2 values"}},
        {"a bad array element",
         Objects(R"({"components": [{"type": "ScenePet", "Weights": [1, true]}]})"),
         {"objects[0].components[0].Weights[1]: expected float, got bool"}},
        {"a bad record field",
         Objects(R"({"components": [{"type": "ScenePet", "Route": [{"Wait": 1}, {"Colour": 2}]}]})"),
         {"objects[0].components[0].Route[1].Colour: the record has no field \"Colour\""}},
        {"a dangling object reference",
         Objects(R"({"id": 1, "components": [{"type": "ScenePet", "Friend": {"ref": 99}}]})"),
         {"scenes/Bad.json: objects[0].components[0].Friend: no object with id 99 in this file"}},
        {"a dangling reference inside a record",
         Objects(R"({"components": [{"type": "ScenePet", "Spot": {"Marker": {"ref": 5}}}]})"),
         {"objects[0].components[0].Spot.Marker: no object with id 5 in this file"}},
        {"a component reference to an object without one",
         Objects(R"({"id": 1, "components": [{"type": "ScenePet", "FavouriteToy": {"ref": 1}}]})"),
         {"objects[0].components[0].FavouriteToy: object 1 (\"Object\") has no component of the field's type"}},
        {"a component reference of the wrong type",
         Objects(
             R"({"id": 1, "components": [{"type": "SceneToy"}, {"type": "ScenePet", "Ball": {"ref": 1, "component": "SceneToy"}}]})"),
         {"objects[0].components[1].Ball: object 1", "has no SceneToy component"}},
        {"a duplicate id",
         Objects(R"({"id": 1}, {"children": [{"id": 1}]})"),
         {"objects[1].children[0].id: id 1 is used twice in this file"}},
        {"an unknown operation in a binding",
         Objects(
             R"({"id": 1, "components": [{"type": "SceneToy"}, {"type": "ScenePet", "OnPet": {"target": {"ref": 1}, "component": "SceneToy", "operation": "Fly"}}]})"),
         {"objects[0].components[1].OnPet.operation: SceneToy has no operation \"Fly\""}},
        {"a binding argument of the wrong kind",
         Objects(
             R"({"id": 1, "components": [{"type": "SceneToy"}, {"type": "ScenePet", "OnPet": {"target": {"ref": 1}, "component": "SceneToy", "operation": "SetVolume", "arg": "loud"}}]})"),
         {"objects[0].components[1].OnPet.arg: expected float for SetVolume, got string"}},
        {"an argument for an operation that takes none",
         Objects(
             R"({"id": 1, "components": [{"type": "SceneToy"}, {"type": "ScenePet", "OnPet": {"target": {"ref": 1}, "component": "SceneToy", "operation": "Squeeze", "arg": 1}}]})"),
         {"OnPet.arg: Squeeze takes no argument"}},
        {"a binding whose target lacks the component",
         Objects(
             R"({"id": 1, "components": [{"type": "ScenePet", "OnPet": {"target": {"ref": 1}, "component": "SceneToy", "operation": "Squeeze"}}]})"),
         {"objects[0].components[0].OnPet.target: object 1 (\"Object\") has no SceneToy component to call"}},
        {"an unknown key in an object", Objects(R"({"nmae": "A"})"), {"objects[0].nmae: unknown key in an object"}},
        {"a layer out of range", Objects(R"({"layer": 32})"), {"objects[0].layer: 32 is out of range"}},
        {"a bad transform",
         Objects(R"({"transform": {"position": [0, "up", 0]}})"),
         {"objects[0].transform.position[1]: expected a number, got string"}},
        {"a failed validation",
         Objects(R"({"components": [{"type": "ScenePicky", "Min": 5, "Max": 1}]})"),
         {"scenes/Bad.json: objects[0].components[0]: Min must not exceed Max"}},
        {"an unknown template",
         Objects(R"({"name": "A", "children": [{"template": "pets/Nobody"}]})"),
         {"scenes/Bad.json: objects[0].children[0].template: no template \"pets/Nobody\""}},
        {"a template path leaving the content folder",
         Objects(R"({"template": "../scenes/Bad"})"),
         {"objects[0].template: \"../scenes/Bad\" is not a template path"}},
        {"a template that contains itself",
         Objects(R"({"template": "loop/A"})"),
         {"templates/loop/B.json: objects[0].template: template \"loop/A\" contains itself"},
         {{"templates/loop/A.json", R"({"format": 1, "objects": [{"template": "loop/B"}]})"},
          {"templates/loop/B.json", R"({"format": 1, "objects": [{"template": "loop/A"}]})"}}},
        {"a bad field inside a template",
         Objects(R"({}, {"template": "toys/Broken"})"),
         {"templates/toys/Broken.json: objects[0].components[0].Squeak: expected float, got string",
          "(in template \"toys/Broken\" used at ", "scenes/Bad.json: objects[1])"},
         {{"templates/toys/Broken.json",
           R"({"format": 1, "objects": [{"components": [{"type": "SceneToy", "Squeak": "loud"}]}]})"}}},
        {"a template with bad syntax",
         Objects(R"({"template": "toys/Cut"})"),
         {"templates/toys/Cut.json:1:", "syntax error", "(template used at ", "scenes/Bad.json: objects[0].template)"},
         {{"templates/toys/Cut.json", R"({"format": 1, "objects": [)"}}},
        {"a template with two roots",
         Objects(R"({"template": "toys/Two"})"),
         {"templates/toys/Two.json: objects: a template holds exactly one root object"},
         {{"templates/toys/Two.json", R"({"format": 1, "objects": [{}, {}]})"}}},
        {"a dangling reference in an override",
         Objects(
             R"({"template": "toys/Plain", "overrides": [{"component": "ScenePet", "fields": {"Friend": {"ref": 7}}}]})"),
         {"scenes/Bad.json: objects[0].overrides[0].fields.Friend: no object with id 7 in this file"},
         {{"templates/toys/Plain.json", R"({"format": 1, "objects": [{"components": [{"type": "ScenePet"}]}]})"}}},
        {"an override path that is not there",
         Objects(R"({"template": "toys/Plain", "overrides": [{"path": "Tail", "name": "X"}]})"),
         {"objects[0].overrides[0].path: no object \"Tail\" below \"Object\""},
         {{"templates/toys/Plain.json", R"({"format": 1, "objects": [{"components": [{"type": "ScenePet"}]}]})"}}},
        {"an override of a missing component",
         Objects(R"({"template": "toys/Plain", "overrides": [{"component": "SceneToy", "fields": {}}]})"),
         {"objects[0].overrides[0].component: \"Object\" has no SceneToy component"},
         {{"templates/toys/Plain.json", R"({"format": 1, "objects": [{"components": [{"type": "ScenePet"}]}]})"}}},
        // Found by the fuzzer: a name from the file with an escaped newline must not break the line.
        {"a type name with a newline in it",
         Objects(R"({"components": [{"type": "Sc\neP"}]})"),
         {"objects[0].components[0].type: unknown component type \"Sc\\neP\""}},
        {"overrides on a plain object",
         Objects(R"({"overrides": []})"),
         {"objects[0].overrides: overrides apply to template instances only"}},
        {"a key given twice in an object",
         Objects(R"({"name": "A"}, {"name": "B", "tag": "x", "name": "C"})"),
         {"scenes/Bad.json: objects[1].name: the key is given twice"}},
        {"a key given twice in a transform",
         Objects(R"({"transform": {"position": [0, 0, 0], "position": [1, 0, 0]}})"),
         {"objects[0].transform.position: the key is given twice"}},
        {"a key given twice in a template",
         Objects(R"({"template": "toys/Twice"})"),
         {"templates/toys/Twice.json: objects[0].components[0].type: the key is given twice", "(template used at ",
          "scenes/Bad.json: objects[0].template)"},
         {{"templates/toys/Twice.json",
           R"({"format": 1, "objects": [{"components": [{"type": "SceneToy", "type": "ScenePet"}]}]})"}}},
        {"a position past a float",
         Objects(R"({"transform": {"position": [0, 1e39, 0]}})"),
         {"objects[0].transform.position[1]: number out of range for a float"}},
        {"a uniform scale past a float",
         Objects(R"({"transform": {"scale": -4e38}})"),
         {"objects[0].transform.scale: number out of range for a float"}},
        {"a float field past a float",
         Objects(R"({"components": [{"type": "ScenePet", "Speed": 1e300}]})"),
         {"objects[0].components[0].Speed: number out of range for a float"}},
        {"a physics rate that rounds to nothing",
         R"({"format": 1, "settings": {"physicsRate": 1e-300}})",
         {"scenes/Bad.json: settings.physicsRate: expected 1 to 1000 steps per second"}},
        {"templates that multiply past the load limit",
         Objects(R"({"name": "Seed"}, {"template": "grow/t0"})"),
         {"scenes/Bad.json: objects[1].template: template \"grow/t0\" makes ", "past the limit of 1000000 for one load",
          "(templates grow/t0 > grow/t1 > grow/t2 > grow/t3 > grow/t4 > grow/t5 > grow/t6 > grow/t7 > grow/t8 > "
          "grow/t9 > grow/t10)"},
         MultiplyingTemplates()},
        {"multiplying templates inside another template: the outermost is refused, naming the chain",
         Objects(R"({"template": "grow/t7"}, {"template": "toys/Holder"})"),
         {"scenes/Bad.json: objects[1].template: template \"toys/Holder\" makes ",
          "(templates toys/Holder > grow/t0 > grow/t1 > grow/t2 > "},
         [] {
             // The map is returned by value, so adding Holder affects this row alone. The row's
             // first object, grow/t7, expands to 1 + 8 + 64 + 512 = 585 objects with as many
             // components. Those 1170 items are far below the limit, so the refusal must fall on
             // objects[1].
             auto files = MultiplyingTemplates();
             // Holder is harmless by itself and passes the limit only through grow/t0 below it.
             // The error must still name Holder, the template the scene asked for, and list the
             // chain from there.
             files["templates/toys/Holder.json"] = Objects(R"({"children": [{"template": "grow/t0"}]})");
             return files;
         }()},
    };
    return cases;
}

// Creates missing parent folders first, since rows name files such as templates/loop/A.json.
// Binary mode keeps the bytes as given, which the expected lines and columns depend on. The
// temporary stream closes at the end of its statement, so the file is complete when the engine
// reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(SceneLoadErrors, EachBadFileGivesOneErrorLineNamingFileAndPathAndTheCurrentSceneKeepsRunning) {
    for (const BadCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // A new folder for each row keeps the templates of one row from being found by another. It
        // is declared before the fixture, so the engine is destroyed first and the folder after
        // it.
        test::TempDir dir("bw-scene");
        // The good scene holds a SceneRecorder, whose frame count shows later whether the scene is
        // still being run.
        Write(dir / "scenes/Good.json",
              R"({"format": 1, "objects": [{"name": "Keeper", "components": [{"type": "SceneRecorder"}]}]})");
        Write(dir / "scenes/Bad.json", c.scene);
        for (const auto& [path, text] : c.files) Write(dir / path, text);

        SceneFixture f(dir.Path());
        ASSERT_TRUE(f.GetEngine().LoadSceneNow("Good"));
        f.Step();
        // Drops whatever the good load wrote, so the count of errors below belongs to the bad load
        // alone.
        f.Logs().Clear();

        const Status status = f.GetEngine().LoadSceneNow("Bad");
        ASSERT_FALSE(status);
        // Texts from the file, such as a type name with an escaped newline, can end up in the
        // message; it must remain one line even then.
        EXPECT_EQ(status.Error().find('\n'), std::string::npos) << status.Error();
        for (const std::string& fragment : c.expected) {
            EXPECT_NE(status.Error().find(fragment), std::string::npos)
                << "missing: " << fragment << "\n in: " << status.Error();
        }
        // Exactly one error is logged per refused load, even if the fault lies several templates
        // deep. It must also be the last line in the log and match the returned status word for
        // word.
        ASSERT_EQ(f.Logs().Count(LogLevel::Error), 1u);
        EXPECT_EQ(f.Logs().Lines().back().text, status.Error());

        EXPECT_EQ(f.GetEngine().CurrentSceneName(), "Good");
        // Looked up after the refused load, so finding Keeper already shows that the old scene
        // kept its objects.
        auto* keeper = f.Find("Keeper")->GetComponent<SceneRecorder>();
        // Copied as a number, because keeper refers to the live component and its count changes
        // with the step. One more frame must then add exactly one.
        const int frames = keeper->Frames;
        f.Step();
        EXPECT_EQ(keeper->Frames, frames + 1);
    }
}

// Key order in an object means nothing: a tool that writes keys sorted puts "overrides" before "template", and the
// instance must load as when "template" comes first.
TEST(SceneLoadErrors, AnInstanceLoadsWhateverTheOrderOfItsKeys) {
    test::TempDir dir("bw-scene");
    Write(dir / "templates/toys/Squeaky.json", Objects(R"({"name": "Squeaky", "components": [{"type": "SceneToy"}]})"));
    // The overrides refer to a SceneToy that exists only once the template is known, so the loader
    // cannot simply apply keys as it meets them.
    Write(dir / "scenes/Sorted.json",
          Objects(R"({"name": "Loud", "overrides": [{"component": "SceneToy", "fields": {"Squeak": 9}}], )"
                  R"("template": "toys/Squeaky"})"));
    SceneFixture f(dir.Path());
    const Status loaded = f.GetEngine().LoadSceneNow("Sorted");
    ASSERT_TRUE(loaded) << loaded.Error();
    // The instance's own name replaces the template's "Squeaky", so the object is found as "Loud".
    SceneObject* toy = f.Find("Loud");
    ASSERT_NE(toy, nullptr);
    EXPECT_FLOAT_EQ(toy->GetComponent<SceneToy>()->Squeak, 9);
}

TEST(SceneLoadErrors, ABadTemplateAtRunTimeLogsOneLineAndAddsNothing) {
    // Uses the default test content instead of a temporary folder, since the faulty toys/Broken is
    // part of it.
    SceneFixture f;
    ASSERT_TRUE(f.GetEngine().LoadSceneNow("Small"));
    const size_t before = f.GetScene().ObjectCount();
    f.Logs().Clear();
    // One template exists but has a bad field, the other does not exist. Both give a null pointer,
    // not an exception or a half-built object, so callers have to check the result.
    EXPECT_EQ(Instantiate(f.GetScene(), "toys/Broken"), nullptr);
    EXPECT_EQ(Instantiate(f.GetScene(), "toys/Missing"), nullptr);
    ASSERT_EQ(f.Logs().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(f.Logs().Contains("templates/toys/Broken.json: objects[0].components[0].Squeak: expected float"));
    EXPECT_TRUE(f.Logs().Contains("no template \"toys/Missing\""));
    EXPECT_EQ(f.GetScene().ObjectCount(), before);
    // The two entries come from loading Small. A third would mean that a component of the broken
    // template had been created before the fault was found. The size is tested first so that the
    // index is not read from an empty list.
    EXPECT_TRUE(Events().size() == 2 && Events()[0] == "create Hello");
}

TEST(SceneLoadErrors, TheLoadLimitCountsEveryObjectAndComponentAndIsASetting) {
    test::TempDir dir("bw-scene");
    std::string objects;
    // Ten objects with one component each make 20 items, as objects and components count alike.
    for (int i = 0; i < 10; ++i) objects += std::string(i ? ", " : "") + R"({"components": [{"type": "SceneToy"}]})";
    Write(dir / "scenes/Twenty.json", Objects(objects));  // ten objects, ten components
    Write(dir / "templates/toys/Pair.json", Objects(R"({"components": [{"type": "SceneToy"}]})"));
    SceneFixture f(dir.Path());
    // Puts the default back on any way out of the test, including an early return from a failed
    // ASSERT. Otherwise later tests in the same process would run with a tiny limit.
    struct Restore {
        ~Restore() { SceneLoader::SetExpansionLimit(0); }
    } restore;
    // The limit is inclusive: 20 items load with a limit of 20.
    SceneLoader::SetExpansionLimit(20);
    EXPECT_TRUE(f.GetEngine().LoadSceneNow("Twenty"));
    // Items count in file order, an object before its component. Objects 0 to 8 use up 18,
    // objects[9] is the 19th, and its component is the 20th and the first one too many, which is
    // why the error names that component.
    SceneLoader::SetExpansionLimit(19);
    const Status refused = f.GetEngine().LoadSceneNow("Twenty");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("scenes/Twenty.json: objects[9].components[0]: this load makes more than 19 "
                                   "objects and components"),
              std::string::npos)
        << refused.Error();
    // A template instance made at run time is a load of its own.
    f.Logs().Clear();
    // Pair is one object plus one component, so it makes 2 and a limit of 1 refuses it.
    SceneLoader::SetExpansionLimit(1);
    EXPECT_EQ(Instantiate(f.GetScene(), "toys/Pair"), nullptr);
    EXPECT_TRUE(f.Logs().Contains(LogLevel::Error, "template \"toys/Pair\" makes 2 objects and components"));
    SceneLoader::SetExpansionLimit(2);
    // The current scene already holds the twenty items loaded earlier, the refused reload having
    // left it in place. A limit of 2 still lets Pair in, so items already in the scene are not
    // counted.
    EXPECT_NE(Instantiate(f.GetScene(), "toys/Pair"), nullptr);
    // Zero stands for the default limit, not for a limit of nothing; the destructor of Restore
    // relies on the same rule.
    SceneLoader::SetExpansionLimit(0);
    EXPECT_EQ(SceneLoader::ExpansionLimit(), SceneLoader::cDefaultExpansionLimit);
}

}  // namespace
}  // namespace bw::scenetest
