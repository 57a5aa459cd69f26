/*
 * Checks how PrefsCodec keeps booleans and string arrays in the preference store. A stored array
 * is a Base64 header, a separator and the entries' text run together; the header holds a type code
 * and one length per entry, counted in UTF-16 units. The tables list stored texts with the entries
 * or error expected from reading, and entries with the text or error expected from writing. Each
 * table feeds one parameterized test, and the FreshPrefs fixture supplies the log in which errors
 * are counted.
 */
#include "FreshPrefs.h"
#include "level/PrefsCodec.h"

#include <optional>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::FreshPrefs;
using Strings = std::vector<std::string>;

// Repeats whole pieces, not bytes: 200 times "é" is 200 characters but 400 bytes in UTF-8. Zero or
// fewer times gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

struct BoolCase {
    const char* name;
    // No value means the key is never written, which differs from a stored 0.
    std::optional<int> stored;
    // No value selects the GetBool call without a default argument.
    std::optional<bool> defaultValue;
    bool expected;
};

class PrefsCodecBool : public FreshPrefs, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(PrefsCodecBool, ReadsTrueOnlyForAStoredOneAndTheDefaultOnlyWhenAbsent) {
    const BoolCase& c = GetParam();
    if (c.stored) Prefs().SetInt("Tutorial", *c.stored);
    bool value = c.defaultValue ? PrefsCodec::GetBool("Tutorial", *c.defaultValue) : PrefsCodec::GetBool("Tutorial");
    EXPECT_EQ(value, c.expected);
}

// Only a stored 1 reads as true. The cases storing 0, 2 and -1 pair it with a default of true, so
// a codec that fell back to the default for odd values would fail.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsCodecBool,
                         ::testing::Values(BoolCase{"AbsentWithoutDefault", std::nullopt, std::nullopt, false},
                                           BoolCase{"AbsentWithDefaultTrue", std::nullopt, true, true},
                                           BoolCase{"OneIsTrue", 1, false, true},
                                           BoolCase{"ZeroIsFalseEvenWithDefaultTrue", 0, true, false},
                                           BoolCase{"TwoIsFalseEvenWithDefaultTrue", 2, true, false},
                                           BoolCase{"MinusOneIsFalse", -1, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FreshPrefs, SetBoolStoresOneOrZeroAndReturnsTrue) {
    EXPECT_TRUE(PrefsCodec::SetBool("SoundOnPref", true));
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Prefs().GetInt("SoundOnPref", -1), 1);
    EXPECT_TRUE(PrefsCodec::SetBool("SoundOnPref", false));
    EXPECT_EQ(Prefs().GetInt("SoundOnPref", -1), 0);
}

// Reading: the stored text (or none), the entries, and the error line when the value is not a string array.
struct ReadCase {
    const char* name;
    std::optional<std::string> stored;
    Strings expected;
    // Empty when the read must log no error; otherwise the full text of the one line expected.
    std::string error;
};

class PrefsCodecRead : public FreshPrefs, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(PrefsCodecRead, DecodesEntriesByTheirUtf16LengthsOrReportsTheValueAsCorrupt) {
    const ReadCase& c = GetParam();
    if (c.stored) Prefs().SetString("ItemsPurchasedPrefs", *c.stored);
    EXPECT_EQ(PrefsCodec::GetStringArray("ItemsPurchasedPrefs"), c.expected);
    if (c.error.empty()) {
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    } else {
        // ASSERT ends the test here if the count is wrong, so back() is not called on an empty
        // log.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.Lines().back().text, c.error);
    }
    EXPECT_EQ(Prefs().HasKey("ItemsPurchasedPrefs"), c.stored.has_value()) << "reading never repairs the store";
}

// Two different failures: cCorrupt for text that can't be split into header and entries, cForeign
// for a readable header whose type code belongs to another kind of value.
const std::string cCorrupt = "Corrupt preference file for ItemsPurchasedPrefs";
const std::string cForeign = "ItemsPurchasedPrefs is not a string array";

// In TwoEntries the lengths 2 and 5 cut abcdefg into ab and cdefg. EntryRunsPastTheEnd asks for
// more text than there is, and the whole array is refused, not just the last entry. Only the first
// separator ends the header, so later ones belong to the entries, as in a|b. The dog emoji takes
// two UTF-16 units, so a length of 1 would cut it in half and counts as corrupt.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsCodecRead,
    ::testing::Values(ReadCase{"Absent", std::nullopt, {}, ""}, ReadCase{"EmptyArray", "Aw==|", {}, ""},
                      ReadCase{"TwoEntries", "AwIF|abcdefg", {"ab", "cdefg"}, ""},
                      ReadCase{"EntryRunsPastTheEnd", "AwIJ|abcdefg", {}, cCorrupt},
                      ReadCase{"SeparatorAtIndexThree", "AwI|ab", {}, cCorrupt},
                      ReadCase{"SeparatorAtIndexZero", "|abc", {}, cCorrupt},
                      ReadCase{"NoSeparator", "AwIFabcdefg", {}, cCorrupt}, ReadCase{"EmptyText", "", {}, cCorrupt},
                      ReadCase{"HeaderNotBase64", "!!!!|abcd", {}, cCorrupt},
                      ReadCase{"HeaderOfBadPadding", "====|", {}, cCorrupt},
                      ReadCase{"HeaderOfWrongLength", "AwIFA|abcdefg", {}, cCorrupt},
                      ReadCase{"TypeCodeZero", "AAE=|a", {}, cForeign},
                      ReadCase{"TypeCodeOfVector2", "BAID|abcdefg", {}, cForeign},
                      ReadCase{"EntriesHoldingTheSeparator", "AwMB|a|bc", {"a|b", "c"}, ""},
                      ReadCase{"TextAfterTheLastEntryIsIgnored", "AwE=|ab", {"a"}, ""},
                      ReadCase{"TwoByteAndFourByteCharacters", "AwEC|é🐶", {"é", "🐶"}, ""},
                      ReadCase{"LengthSplittingASurrogatePair", "AwE=|🐶", {}, cCorrupt},
                      ReadCase{"LongestEntry", "A/8=|" + std::string(255, 'a'), {std::string(255, 'a')}, ""}),
    [](const auto& param) { return std::string(param.param.name); });

// Writing: the entries, the exact stored text, or the error when nothing may be stored.
struct WriteCase {
    const char* name;
    // Optional, so that a case can hold a null entry, which the codec must refuse.
    std::vector<std::optional<std::string>> entries;
    std::string stored;  // empty when the write is refused
    std::string error;
};

class PrefsCodecWrite : public FreshPrefs, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(PrefsCodecWrite, StoresTheHeaderTheSeparatorAndTheEntriesOrNothing) {
    const WriteCase& c = GetParam();
    // A neighbouring key, checked at the end to show that neither a write nor a refusal touches
    // other values.
    Prefs().SetString("before", "kept");
    bool written = PrefsCodec::SetStringArray("HouseItems", c.entries);
    EXPECT_EQ(written, c.error.empty());
    if (written) {
        EXPECT_EQ(Prefs().GetString("HouseItems"), c.stored);
        Strings expected;
        for (const auto& e : c.entries) expected.push_back(*e);
        // Reading the value back checks that writer and reader agree on the format, beyond the
        // exact text compared above.
        EXPECT_EQ(PrefsCodec::GetStringArray("HouseItems"), expected);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    } else {
        // A refusal must come before anything is stored, so not even a partial array may appear
        // under the key.
        EXPECT_FALSE(Prefs().HasKey("HouseItems"));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.Lines().back().text, c.error);
    }
    EXPECT_EQ(Prefs().GetString("before"), "kept");
}

const std::string cTooLong = "Strings cannot be longer than 255 characters when setting HouseItems";

// The limit of 255 counts UTF-16 units, not bytes: 200 times "é" is 400 bytes yet fits. An emoji
// counts as two, so 127 of them plus one letter make 254 + 1 = 255 and pass, while 128 make 256
// and fail. In AsciiEntryOf256 the valid first entry doesn't save the array; one entry that is too
// long refuses it all.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsCodecWrite,
    ::testing::Values(
        WriteCase{"Empty", {}, "Aw==|", ""}, WriteCase{"TwoEntries", {"ab", "cdefg"}, "AwIF|abcdefg", ""},
        WriteCase{"EmptyEntries", {"", "x", ""}, "AwABAA==|x", ""},
        WriteCase{"NonAsciiCountsUtf16Units", {"é", "日本", "🐶"}, "AwECAg==|é日本🐶", ""},
        WriteCase{"LongestAsciiEntry", {std::string(255, 'a')}, "A/8=|" + std::string(255, 'a'), ""},
        WriteCase{"MoreBytesThan255ButFewerUnits", {Repeat("é", 200)}, "A8g=|" + Repeat("é", 200), ""},
        WriteCase{"ThreeByteCharactersFillingTheLimit", {Repeat("日", 85)}, "A1U=|" + Repeat("日", 85), ""},
        WriteCase{"SurrogatePairsUpToTheLimit", {Repeat("🐶", 127) + "a"}, "A/8=|" + Repeat("🐶", 127) + "a", ""},
        WriteCase{"AsciiEntryOf256", {"ok", std::string(256, 'a')}, "", cTooLong},
        WriteCase{"SurrogatePairsOverTheLimit", {Repeat("🐶", 128)}, "", cTooLong},
        WriteCase{"NullEntry",
                  {"pet_sammy", std::nullopt},
                  "",
                  "Can't save null entries in the string array when setting HouseItems"}),
    [](const auto& param) { return std::string(param.param.name); });

// The table starts without the key; here it already holds an array, and the refused write of a
// 300-character entry must neither clear nor replace it.
TEST_F(FreshPrefs, ARefusedArrayLeavesThePreviousValueInPlace) {
    ASSERT_TRUE(PrefsCodec::SetStringArray("HouseItems", Strings{"rug"}));
    EXPECT_FALSE(PrefsCodec::SetStringArray("HouseItems", Strings{std::string(300, 'x')}));
    EXPECT_EQ(PrefsCodec::GetStringArray("HouseItems"), Strings{"rug"});
}

}  // namespace
}  // namespace bw
