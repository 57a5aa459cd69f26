/*
 * Ties the shipped key bindings to the words on each place's welcome card. One table drives both
 * halves: its rows are first checked against the loaded bindings, then its card words are searched
 * for in the text of every listed place. Moving a key means changing the bindings, the cards and
 * the table together.
 */
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputBindings.h"
#include "platform/scene/ContentPaths.h"
#include "platform/ui/Text.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

bool KeyDoes(const InputBindings& bindings, const std::string& key, const std::string& target) {
    for (const InputBindings::Binding& b : bindings.Bindings()) {
        // All three parts must match exactly, so the same control name on another device does not
        // count.
        if (b.device == InputBindings::Device::Key && b.control == key && b.target == target) return true;
    }
    return false;
}

// Every place's welcome card tells a player at a keyboard which keys play, by the names the shipped bindings
// give them: a key moved in the bindings and not on the card (or the other way round) fails here.
TEST(WelcomeCard, EveryPlaceNamesTheKeysTheBindingsGive) {
    auto bindings = InputBindings::Load(ContentPaths::Resolve("input/bindings.txt").string());
    ASSERT_TRUE(bindings.Ok()) << bindings.Error();
    struct Key {
        const char* onCard;
        const char* key;
        const char* target;
    };
    // The arrows and WASD take two rows each, one per axis, so one key stands for each direction
    // pair: "up" covers Vertical and "left" Horizontal.
    const Key keys[] = {{"arrows", "up", "Vertical"}, {"arrows", "left", "Horizontal"}, {"WASD", "w", "Vertical"},
                        {"WASD", "d", "Horizontal"},  {"Space", "space", "Jump"},       {"F", "f", "Paw"},
                        {"Return", "return", "Use"},  {"M", "m", "Missions"},           {"Escape", "escape", "Back"}};
    for (const Key& k : keys) EXPECT_TRUE(KeyDoes(bindings.Value(), k.key, k.target)) << k.key << " " << k.target;
    for (const char* place :
         {"Game", "TutorialRoom", "Garden1", "Classroom", "Farm", "Playground", "Supermarket", "Beach"}) {
        SCOPED_TRACE(place);
        test::GameSceneContext ctx;
        // An ASSERT here ends the whole test, so places after the failing one go unchecked; the
        // trace above names the place.
        ASSERT_TRUE(ctx.LoadPlace(place));
        SceneObject* panel = ctx.GetScene().Find("TutorialPanel", true);
        ASSERT_NE(panel, nullptr);
        SceneObject* card = panel->FindChild("Card");
        ASSERT_NE(card, nullptr);
        SceneObject* body = card->FindChild("Body");
        ASSERT_NE(body, nullptr);
        std::string text = body->GetComponent<Text>()->GetText();
        // Turns punctuation into spaces so that a key followed by a comma or line end still stands
        // as a separate word.
        for (char& c : text) {
            if (c == '\n' || c == ',' || c == '.' || c == ':') c = ' ';
        }
        for (const Key& k : keys) {
            const std::string word = std::string(" ") + k.onCard + " ";
            // The padding lets the first and last words match too, and the spaces around the key
            // stop "M" from being found inside "Missions".
            EXPECT_NE((" " + text + " ").find(word), std::string::npos) << k.onCard << " in: " << text;
        }
    }
}

}  // namespace
}  // namespace bw
