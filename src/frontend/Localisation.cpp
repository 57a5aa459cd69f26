/*
 * Keeps one table of texts by language and term, together with the chosen language, and looks
 * terms up in it for the menu's labels. The table is read on the first look-up and again when the
 * content root changes, while LoadText can put another in its place. A look-up tries the chosen
 * language, then English. A failed parse leaves an empty table, so terms then read as themselves
 * and LocalizedText leaves its label alone.
 */
#include "frontend/Localisation.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneDocument.h"
#include "platform/ui/Text.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace bw {

namespace {

struct State {
    std::optional<std::string> language;  // unset: the default (BW_LANGUAGE, else English) on first use
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> table;
    bool loaded = false;
    std::filesystem::path loadedFrom;  // the content folder the table was read from
};

// A function-local static is built on first use, so code that runs during start-up can ask for a
// text without depending on initialisation order.
State& Current() {
    static State state;
    return state;
}

// "es_ES.UTF-8" -> "es"; "C", "POSIX" and anything without a leading letter -> English.
std::string LanguageOf(std::string_view locale) {
    std::string code;
    // Stops at the first character that is not a letter, which drops region and encoding: "ES-es"
    // stops at the dash and gives "es".
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.empty() || code == "c" || code == "posix") return std::string(Localisation::FallbackLanguage);
    return code;
}

// Treats a variable set to nothing like one that is not set, so the callers move on to their next
// choice.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Writes straight into out as it goes, so an error halfway leaves the earlier terms in it; both
// callers clear the table on failure.
Status Parse(std::string_view text, const std::string& label,
             std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>& out) {
    auto parsed = SceneDocument::Parse(text, label);
    if (!parsed) return Status::Failure(parsed.Error());
    const simdjson::dom::element root = parsed.Value()->root;
    simdjson::dom::object top;
    // simdjson's get returns an error code, so a true result here and below means the value has
    // another type.
    if (root.get(top)) return Status::Failure(label + ": the table must be a JSON object");
    bool formatSeen = false;
    bool languagesSeen = false;
    for (auto [key, value] : top) {
        if (key == "format") {
            int64_t format = 0;
            if (value.get(format) || format != 1) return Status::Failure(label + ": format: must be 1");
            formatSeen = true;
        } else if (key == "languages") {
            simdjson::dom::object languages;
            if (value.get(languages)) return Status::Failure(label + ": languages: must be an object");
            for (auto [language, terms] : languages) {
                const std::string where = label + ": languages." + std::string(language);
                // A key has to survive LanguageOf unchanged, or no look-up could reach it: "es_ES"
                // is refused because the chosen language would be "es", and "c" because it turns
                // into "en".
                if (language.empty() || LanguageOf(language) != language) {
                    return Status::Failure(where + ": a language is a lower-case code such as \"en\" or \"es\"");
                }
                simdjson::dom::object entries;
                if (terms.get(entries)) return Status::Failure(where + ": must be an object of terms");
                // Creates the language even when its object holds no terms, so it still appears in
                // Languages.
                auto& into = out[std::string(language)];
                for (auto [term, textValue] : entries) {
                    std::string_view termText;
                    if (textValue.get(termText)) {
                        return Status::Failure(where + "." + std::string(term) + ": the text must be a string");
                    }
                    // Copied, because the views point into the parsed document, which ends with
                    // this function. A term given twice keeps the later text.
                    into[std::string(term)] = std::string(termText);
                }
            }
            languagesSeen = true;
        } else {
            return Status::Failure(label + ": " + std::string(key) + ": not a key of the table (format, languages)");
        }
    }
    if (!formatSeen) return Status::Failure(label + ": format: missing");
    if (!languagesSeen) return Status::Failure(label + ": languages: missing");
    if (!out.count(std::string(Localisation::FallbackLanguage))) {
        return Status::Failure(label + ": languages: English (\"en\") is missing; it is every term's fallback");
    }
    return {};
}

}  // namespace

const Localisation::Table& Localisation::Loaded() {
    State& s = Current();
    const std::filesystem::path root = ContentPaths::Root();
    // Compares the root as well, so pointing the content folder elsewhere reloads the table
    // without a call to Forget.
    if (s.loaded && s.loadedFrom == root) return s.table;
    // Marked as loaded before reading, so a missing or bad file is reported once and not on each
    // look-up.
    s.loaded = true;
    s.loadedFrom = root;
    s.table.clear();
    const std::filesystem::path file = ContentPaths::Resolve(root, TableFile);
    auto text = ContentPaths::ReadFile(file);
    Status status = text ? Parse(*text, ContentPaths::Label(file), s.table) : Status::Failure(text.Error());
    if (!status) {
        s.table.clear();
        Log::Error("Localisation: " + status.Error() + "; the menu keeps its own texts");
    }
    return s.table;
}

// Marks the table as loaded from the current content root; without that the next look-up would
// replace it with the file's contents.
Status Localisation::LoadText(std::string_view text, const std::string& label) {
    State& s = Current();
    s.table.clear();
    s.loaded = true;
    s.loadedFrom = ContentPaths::Root();
    Status status = Parse(text, label, s.table);
    if (!status) s.table.clear();
    return status;
}

// Drops the table only; the chosen language stays.
void Localisation::Forget() {
    State& s = Current();
    s.table.clear();
    s.loaded = false;
}

// Does not touch labels already filled in: each LocalizedText needs another Apply to change its
// text.
void Localisation::SetLanguage(std::string_view locale) { Current().language = LanguageOf(locale); }

void Localisation::UseDefaultLanguage() {
    const char* chosen = Env("BW_LANGUAGE");
    SetLanguage(chosen ? chosen : FallbackLanguage);
}

void Localisation::UseSystemLanguage() {
    // The first variable with a value decides, even if it means English: LC_ALL=C with
    // LANG=es_ES.UTF-8 gives "en".
    for (const char* name : {"BW_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = Env(name)) {
            SetLanguage(value);
            return;
        }
    }
    SetLanguage(FallbackLanguage);
}

const std::string& Localisation::Language() {
    State& s = Current();
    if (!s.language) UseDefaultLanguage();
    return *s.language;
}

std::vector<std::string> Localisation::Languages() {
    std::vector<std::string> names;
    const Table& table = Loaded();
    // English is put in first by hand and skipped in the loop, since the map's own order would put
    // "de" ahead of "en".
    if (table.count(std::string(FallbackLanguage))) names.emplace_back(FallbackLanguage);
    for (const auto& [name, terms] : table) {
        if (name != FallbackLanguage) names.push_back(name);
    }
    return names;
}

namespace {

const std::string*
Find(const std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>& table,
     std::string_view language, std::string_view term) {
    // The maps use std::less<>, so a string_view can be looked up without building a string.
    auto lang = table.find(language);
    if (lang == table.end()) return nullptr;
    auto found = lang->second.find(term);
    return found == lang->second.end() ? nullptr : &found->second;
}

}  // namespace

bool Localisation::Has(std::string_view term) {
    const Table& table = Loaded();
    return Find(table, Language(), term) || Find(table, FallbackLanguage, term);
}

std::string Localisation::Term(std::string_view term) {
    const Table& table = Loaded();
    if (const std::string* text = Find(table, Language(), term)) return *text;
    if (const std::string* text = Find(table, FallbackLanguage, term)) return *text;
    return std::string(term);
}

void LocalizedText::OnCreate() { Apply(); }

void LocalizedText::Apply() {
    Text* text = Object().GetComponent<Text>();
    if (!text || Term.empty()) {
        Log::Warning("LocalizedText on \"" + Object().Name() +
                     "\": " + (text ? "no term is set" : "no Text beside it"));
        return;
    }
    // Asked first because Term returns the term's own name when it finds nothing, and that would
    // overwrite the scene's text.
    if (!Localisation::Has(Term)) {
        Log::Warning("LocalizedText on \"" + Object().Name() + "\": the table has no text for the term \"" + Term +
                     "\"; the scene's own text stays");
        return;
    }
    text->SetText(Localisation::Term(Term));
}

void LocalizedText::Describe(ClassInfo<LocalizedText>& c) {
    c.Field("Term", &LocalizedText::Term);
    c.Operation("Apply", &LocalizedText::Apply);
}

}  // namespace bw
