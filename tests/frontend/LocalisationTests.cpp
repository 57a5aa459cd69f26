/*
 * Checks how a term becomes text: first in the chosen language, then in English, then as the term
 * itself. The early tests load small tables from strings and cover the lookup, the reading of
 * locale names and the errors for bad tables. The later ones use the shipped table, first on its
 * own and then through an opened menu. Language and table are shared static state, so each test
 * sets what it needs and the fixture restores the defaults.
 */
#include "MenuScene.h"

#include "frontend/Localisation.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentPaths.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace bw {
namespace {

// Each test chooses its language and table; afterwards the shipped table and English come back.
class LocalisationTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so a test that stops early does not pass its table or
    // language on to the next.
    ~LocalisationTest() override {
        Localisation::Forget();
        Localisation::UseDefaultLanguage();
    }
};

// Spanish leaves out Back on purpose, which is what makes the fallback to English testable.
constexpr const char* cTable = R"({ "format": 1, "languages": {
    "en": { "ChooseTitle": "Choose", "Play": "PLAY", "Back": "BACK" },
    "es": { "ChooseTitle": "Elige", "Play": "JUGAR" } } })";

struct TermCase {
    const char* locale;
    const char* term;
    const char* text;
};

TEST_F(LocalisationTest, ATermReadsInTheLanguageThenInEnglishThenAsItself) {
    ASSERT_TRUE(Localisation::LoadText(cTable, "table").Ok());
    const std::vector<TermCase> cases = {
        {"es", "Play", "JUGAR"},      {"es_ES.UTF-8", "ChooseTitle", "Elige"},
        {"es", "Back", "BACK"},        // Spanish lacks it: English
        {"de_DE", "Play", "PLAY"},     // a language the table lacks: English
        {"C", "Play", "PLAY"},         // no language at all: English
        {"es", "Nowhere", "Nowhere"},  // in no language: the term itself
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.term);
        Localisation::SetLanguage(c.locale);
        EXPECT_EQ(Localisation::Term(c.term), c.text);
        // Has follows the same fallback as Term: Back counts as present in Spanish because English
        // supplies it. Nowhere is the one term here found in neither language.
        EXPECT_EQ(Localisation::Has(c.term), std::string(c.term) != "Nowhere");
    }
    EXPECT_EQ(Localisation::Languages(), (std::vector<std::string>{"en", "es"}));
}

TEST_F(LocalisationTest, LocalesChooseTheirLanguageCode) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"es_ES.UTF-8", "es"}, {"es-ES", "es"}, {"ZH", "zh"}, {"zh_CN.GB18030", "zh"},
        {"C", "en"},           {"POSIX", "en"}, {"", "en"},   {"C.UTF-8", "en"},
    };
    for (const auto& [locale, language] : cases) {
        // Region and encoding are dropped and the case is lowered: es_ES.UTF-8 gives es and ZH
        // gives zh. C and POSIX name no language and give en.
        Localisation::SetLanguage(locale);
        EXPECT_EQ(Localisation::Language(), language) << locale;
    }
}

// error is a fragment that must occur in the message, not the whole message.
struct BadTable {
    const char* name;
    const char* text;
    const char* error;
};

TEST_F(LocalisationTest, ABadTableIsOneErrorNamingTheFileAndWhereAndNothingIsTranslated) {
    // In the syntax row the outer brace is never closed and the text ends on its second line,
    // hence the 2 in the expected position.
    const std::vector<BadTable> cases = {
        {"syntax", "{ \"format\": 1,\n  \"languages\": { \"en\": { \"Play\": \"PLAY\" } }", "Strings.json:2:"},
        {"format", R"({ "format": 2, "languages": { "en": {} } })", "Strings.json: format: must be 1"},
        {"no English", R"({ "format": 1, "languages": { "es": { "Play": "JUGAR" } } })", "English (\"en\") is missing"},
        {"number", R"({ "format": 1, "languages": { "en": { "Play": 7 } } })",
         "languages.en.Play: the text must be a string"},
        {"stray key", R"({ "format": 1, "languages": { "en": {} }, "colour": 1 })", "colour: not a key of the table"},
        {"language", R"({ "format": 1, "languages": { "en": {}, "Spanish!": {} } })",
         "languages.Spanish!: a language is a lower-case code"},
        {"twice", R"({ "format": 1, "languages": { "en": { "Play": "A", "Play": "B" } } })", "given twice"},
    };
    for (const BadTable& c : cases) {
        SCOPED_TRACE(c.name);
        // A good table goes in first, so that the bad one has something to wipe out. Had the old
        // table survived, Play in Spanish would read JUGAR below, not Play.
        ASSERT_TRUE(Localisation::LoadText(cTable, "Strings.json").Ok());
        const Status loaded = Localisation::LoadText(c.text, "Strings.json");
        ASSERT_FALSE(loaded.Ok());
        EXPECT_NE(loaded.Error().find(c.error), std::string::npos) << loaded.Error();
        Localisation::SetLanguage("es");
        EXPECT_EQ(Localisation::Term("Play"), "Play") << "an empty table translates nothing";
    }
}

TEST_F(LocalisationTest, TheShippedTableHasEnglishForEveryTermAndEachLanguageTranslates) {
    // Loads no table of its own, so the languages listed are those of the shipped one.
    const std::vector<std::string> languages = Localisation::Languages();
    ASSERT_GE(languages.size(), 2u);
    ASSERT_EQ(languages.front(), "en");
    Localisation::SetLanguage("en");
    EXPECT_EQ(Localisation::Term("ChooseTitle"), "Choose");
    for (const std::string& language : languages) {
        if (language == "en") continue;
        Localisation::SetLanguage(language);
        for (const char* term : {"ChooseTitle", "Play", "Friends", "ShopText", "AnimalCat"}) {
            // Term reads the language in force at the moment of the call, so the test switches to
            // English for the reference text and back again for each term.
            Localisation::SetLanguage("en");
            const std::string english = Localisation::Term(term);
            Localisation::SetLanguage(language);
            EXPECT_NE(Localisation::Term(term), english) << term << " in " << language;
        }
    }
}

TEST_F(LocalisationTest, TheMenuShowsItsTextsInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* play;
        const char* friendsTitle;
        const char* unlockTabby;
        const char* noHat;
    };
    for (const Case& c : {Case{"en", "PLAY", "Animal friends", "Unlock Tabby?", "No hat"},
                          Case{"es", "JUGAR", "Amigos animales", "¿Desbloquear Tabby?", "Sin sombrero"},
                          Case{"zh", "开始", "动物朋友", "解锁Tabby？", "不戴帽子"}}) {
        SCOPED_TRACE(c.language);
        // Chosen before the menu is built and opened, so that its texts are first written in this
        // language.
        Localisation::SetLanguage(c.language);
        test::MenuScene menu;
        // A locked Tabby makes the play button offer a purchase, whose title is compared at the
        // end.
        menu.Lock("pet_tabby");
        ASSERT_NE(menu.Open(), nullptr);
        SceneObject* play = menu.GetScene().Find("PlayButton", true);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->GetComponentInChildren<Text>()->GetText(), c.play);
        // A panel's texts take their language when it first opens.
        menu.Click("CollectionButton");
        menu.Step();
        // Every labelled text of the menu finds its term: a missing one would say so in the log.
        EXPECT_FALSE(menu.Logs().Contains(LogLevel::Warning, "LocalizedText")) << c.language;
        bool found = false;
        // Looks for the title by its wording among the scene's texts, so the test does not depend
        // on the name of the object that carries it.
        for (Text* text : menu.GetScene().FindComponents<Text>(true)) {
            if (text->GetText() == c.friendsTitle) found = true;
        }
        EXPECT_TRUE(found) << "the collection's title in " << c.language;
        // Texts the menu writes as it goes read in the language too.
        menu.Menu()->HideCollection();
        menu.Click("ChooseAccsButton");
        EXPECT_EQ(menu.TextOf("AccNameText"), c.noHat);
        menu.Click("ChoosePetButton");
        // One step on from Whiskers is Tabby, the pet locked above, so the play button now opens
        // the purchase panel instead of the map.
        menu.Click("PetNextButton");
        menu.Click("PlayButton");
        EXPECT_EQ(menu.TextOf("BuyTitle"), c.unlockTabby);
    }
}

}  // namespace
}  // namespace bw
