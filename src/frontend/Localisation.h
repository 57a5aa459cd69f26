#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/core/Result.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The menu's texts by term, in the player's language, from the table content/localisation/Strings.json:
//   { "format": 1, "languages": { "en": { "ChooseTitle": "Choose", ... }, "es": { ... } } }
// English is the fallback: a term the player's language lacks reads in English, and a term English lacks reads as
// itself. The language is English unless one is chosen: BW_LANGUAGE ("es", "es_ES.UTF-8") chooses everywhere,
// and the desktop window otherwise follows the system's locale, so headless runs and tests read the same texts on
// every machine. A bad table is one error naming the file and where; the scenes then keep their own texts.
class Localisation {
  public:
    static constexpr std::string_view FallbackLanguage = "en";
    static constexpr std::string_view TableFile = "localisation/Strings.json";

    // The text of `term` in the current language (see above).
    static std::string Term(std::string_view term);
    // Whether the table has the term in the current language or in English.
    static bool Has(std::string_view term);

    // "es_ES.UTF-8", "es-ES" and "ES" all choose "es"; "C", "POSIX" and "" choose English.
    static void SetLanguage(std::string_view locale);
    static const std::string& Language();
    // BW_LANGUAGE, else LC_ALL, LC_MESSAGES or LANG (the first one set), else English.
    static void UseSystemLanguage();
    // The language chosen when nothing else chose: BW_LANGUAGE, else English.
    static void UseDefaultLanguage();
    // The languages of the table, English first.
    static std::vector<std::string> Languages();

    // Replaces the table with one parsed from `text`; on an error (naming `label`) the table is left empty.
    static Status LoadText(std::string_view text, const std::string& label);
    // Forgets the table; the next look-up reads the content folder's file again.
    static void Forget();

  private:
    using Table = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;
    static const Table& Loaded();
};

// Puts its term's text, in the player's language, into the Text on the same object when the object is created.
// A term the table lacks leaves the scene's own text and says so.
class LocalizedText : public Component {
  public:
    std::string Term;

    void OnCreate() override;
    void Apply();

    static void Describe(ClassInfo<LocalizedText>& c);
};

}  // namespace bw
