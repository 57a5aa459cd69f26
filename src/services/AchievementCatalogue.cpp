/*
 * Holds the achievement, leaderboard and animal tables as compile-time data and derives the
 * service ids from an entry's position. LeaderboardServices pairs the key at index i with the id
 * for the same i, so the order of a table decides which id belongs to which key. The tables and id
 * strings are function-local statics, and the id strings are built on the first request, so the
 * references and views handed out stay valid for the rest of the run. An animal's number ties it
 * to the achievement whose key ends in that number.
 */
#include "services/AchievementCatalogue.h"

#include <string>

namespace bw {

namespace {

// Numbers the ids from 1 and pads them with zeros on the left up to width digits. With the prefix
// "ach-" and width 3, i = 0 gives "ach-001", i = 9 gives "ach-010" and i = 131 gives "ach-132". N
// is the catalogue's own count, so there is exactly one id for each entry.
template <size_t N> std::array<std::string, N> MakeIds(const char* prefix, int width) {
    std::array<std::string, N> ids;
    for (size_t i = 0; i < N; ++i) {
        std::string number = std::to_string(i + 1);
        // The test has to come before the subtraction: for a number longer than width the unsigned
        // difference would wrap round to a huge count. Such a number is kept whole, so with width
        // 2 "99" would be followed by "100". The present counts fit their widths, 132 in three
        // digits and 10 in two.
        if (static_cast<int>(number.size()) < width) number.insert(0, static_cast<size_t>(width) - number.size(), '0');
        ids[i] = prefix + number;
    }
    return ids;
}

}  // namespace

// Keys are matched letter for letter. Completion is stored under KeyOf(name) and read back under
// the key given here, so a changed spelling would cut the entry off from the code that reports it
// and from flags already saved. Callers of HandleAchievement pass the part after "quillmoor_". No
// lookup in LeaderboardServices goes by the display name; it is only handed out as text.
const std::array<AchievementCatalogue::Achievement, AchievementCatalogue::cAchievementCount>&
AchievementCatalogue::Achievements() {
    // Entry i owns AchievementId(i), so an entry inserted in the middle would shift the id of each
    // one after it; adding at the end keeps the existing ids stable. cAchievementCount has to
    // change along with the list: too many entries fail to compile, but too few compile and leave
    // blank entries at the end. The outer braces belong to std::array and the inner ones to the
    // array it wraps.
    static constexpr std::array<Achievement, cAchievementCount> table = {{
        {"quillmoor_achievementAnnoyBoy", "Annoy Boy"},
        {"quillmoor_achievementAnnoyGirl", "Hassle Girl"},
        {"quillmoor_achievementAnnoyDad", "Hole in One!"},
        {"quillmoor_achievementAnnoyMom", "What you doing there?"},
        {"quillmoor_achievementAnnoyGardener", "Annoy Gardener"},
        {"quillmoor_achievementMessWithPoolTable", "Corner Pocket"},
        {"quillmoor_achievementKnockOverTheToiletRolls", "TP avalanche"},
        {"quillmoor_achievementBreakAComputer", "Smash Computer"},
        {"quillmoor_achievementBreakTheTv", "TVs off"},
        {"quillmoor_achievementAttackTheTank", "Attack the Tank"},
        {"quillmoor_achievementAttackTheChickens", "Attack the Chickens"},
        {"quillmoor_achievementFindTheMouse", "Find the Mouse"},
        {"quillmoor_achievementUseScratchPost", "Scratch Scratch Scratch!"},
        {"quillmoor_achievementTakeANap", "Nap Nap Time"},
        {"quillmoor_achievementKnockOver10Pumpkins", "10 Pumpkins"},
        {"quillmoor_achievementBigBoxBash", "Big Box Bash"},
        {"quillmoor_achievementKnockOver10Cabbages", "of Cabbages and Kings"},
        {"quillmoor_achievementFindTheFish", "Find the Fish"},
        {"quillmoor_achievementAnnoyTheDog", "Naughty Doggy!"},
        {"quillmoor_achievementScareTeacher", "We don't need no education!"},
        {"quillmoor_achievementCardTrick", "Blackjack!"},
        {"quillmoor_achievementScareGirls", "Scare Girls"},
        {"quillmoor_achievementFireFire", "Fire Fire!"},
        {"quillmoor_achievementFreeLunch", "Free Lunch"},
        {"quillmoor_achievementFoamParty", "Foam Party"},
        {"quillmoor_achievementShredtilYerDead", "Shred it"},
        {"quillmoor_achievementRollerDisco", "Roller Disco"},
        {"quillmoor_achievementNamaste", "Namaste"},
        {"quillmoor_achievementLaptopSmash", "Laptop Smash"},
        {"quillmoor_achievementDominoDerby", "Domino Derby"},
        {"quillmoor_achievementScareLibrarian", "Scare Librarian"},
        {"quillmoor_achievementGiddyUp", "Giddy Up"},
        {"quillmoor_achievementBarrelBoom", "Barrel Boom"},
        {"quillmoor_achievementPopcornTime", "Popcorn Time"},
        {"quillmoor_achievementFeedTheBirds", "Feed the Birds"},
        {"quillmoor_achievementMmmmmCandy", "Mmmm Candy!"},
        {"quillmoor_achievementiveGotABrandNewCombineHarvester", "brand new combine harvester"},
        {"quillmoor_achievementMintSauce", "Mint Sauce"},
        {"quillmoor_achievementBunnies", "Bunnies"},
        {"quillmoor_achievementParkTractor", "Park Tractor"},
        {"quillmoor_achievementYouGotMail", "You've got Mail!"},
        {"quillmoor_achievementScareDuck", "Scare Duck"},
        {"quillmoor_achievementHereFishyFishy", "Here Fishy Fishy!"},
        {"quillmoor_achievementBoatCruise", "Boat Cruise"},
        {"quillmoor_achievementToyTruckDrive", "Keep on Trucking"},
        {"quillmoor_achievementBounceBounceBounce", "Bounce Bounce Bounce"},
        {"quillmoor_achievementBurntChops", "Burnt Chops"},
        {"quillmoor_achievementDanceDanceDance", "Dance Dance Dance"},
        {"quillmoor_achievementSquirrelFriend", "Squirrel Friend"},
        {"quillmoor_achievementYouScreamIScreamWeAllScreamForIceCream", "You scream"},
        {"quillmoor_achievementWakeUpSleepyHead", "Wake up Sleep Head!"},
        {"quillmoor_achievementRehydrate", "Rehydrate"},
        {"quillmoor_achievementBoing", "Boing Boing BOING!"},
        {"quillmoor_achievementFlyAway", "Fly Away"},
        {"quillmoor_achievementSwingSet", "Swing Set"},
        {"quillmoor_achievementSpinSpinSpin", "Spin Spin Spin"},
        {"quillmoor_achievementZipIt", "Zip It"},
        {"quillmoor_achievementSlipAndSlide", "Slip and Slide"},
        {"quillmoor_achievementDonuts", "Donuts"},
        {"quillmoor_achievementWhatsNew", "What's New ? "},
        {"quillmoor_achievementTwinkleTwinkleLittleStar", "Twinkle Twinkle Little Star"},
        {"quillmoor_achievementWafflingAway", "Waffling Away"},
        {"quillmoor_achivementTeaTime", "Tea Time!"},
        {"quillmoor_achievementRideBike", "Ride Bicycle"},
        {"quillmoor_achievementMomRadio", "Time to Dance"},
        {"quillmoor_achievementWakeManBeach", "Wakey Wakey!"},
        {"quillmoor_achievementRollerCoaster", "Rock n ROLL!"},
        {"quillmoor_achievementSquashSandCastles", "Squish!"},
        {"quillmoor_radioOnBeach", "Rock n roll!"},
        {"quillmoor_jamminOnTheBeach", "Jammin!"},
        {"quillmoor_achivementDozeSand", "Have a DOZE!"},
        {"quillmoor_achivementNapAtBeach", "Nap nap time!"},
        {"quillmoor_achivementSkateboardBeach", "Pro Skater!"},
        {"quillmoor_achievementEatHamburger", "Hamburgers are yummy"},
        {"quillmoor_achivementScaredManOnBeach", "Scaredy Cat"},
        {"quillmoor_achivementIceCreamOnTheBeach", "Ice Cream Fun"},
        {"quillmoor_achivementTurnLightHouseOn", "Light it up"},
        {"quillmoor_achivementFireworks", "OOH Fireworks!"},
        {"quillmoor_achivementBubbles", "Bubbles go POP"},
        {"quillmoor_achivementTelescope", "What a view!"},
        {"quillmoor_achivementBuildSandCastle", "Making Castles"},
        {"quillmoor_achivementJetSki", "JetSki!"},
        {"quillmoor_scaredCrabs", "Scare Crabs"},
        {"quillmoor_achievementSkateboard", "Skateboard boy"},
        {"quillmoor_achievementYogaMom", "Yoga mom"},
        {"quillmoor_achievementDriveCombineHarevester", "Drive Combine Harvester"},
        {"quillmoor_achievementGuideSheep", "Find Lost Sheep"},
        {"quillmoor_achievementFreeHorse", "Free horse"},
        {"quillmoor_achievementFeedBirds", "Free birds"},
        {"quillmoor_achievementExplodeBarrel", "Exploding barrel"},
        {"quillmoor_achievementEatCandy", "Candy"},
        {"quillmoor_achivementTrampoline", "Bouncy Bouncy"},
        {"quillmoor_achievementScareFish", "Scare Fish"},
        {"quillmoor_achievementRideBoat", "Ride Boat"},
        {"quillmoor_achievementBBQFire", "Save the BBQ"},
        {"quillmoor_achievemenWaterFountain", "Nice Cool Drink"},
        {"quillmoor_achievemenRideKite", "Fly a kite"},
        {"quillmoor_achievemenRoundabout", "Round and Round and Round"},
        {"quillmoor_achievementNewspaper", "Read the News"},
        {"quillmoor_achievmenetOffToSpace", "Off To Space!"},
        {"quillmoor_achievementCollectedAnimal1", "Collected Animal 1"},
        {"quillmoor_achievementCollectedAnimal2", "Collected Animal 2"},
        {"quillmoor_achievementCollectedAnimal3", "Collected Animal 3"},
        {"quillmoor_achievementCollectedAnimal4", "Collected Animal 4"},
        {"quillmoor_achievementCollectedAnimal5", "Collected Animal 5"},
        {"quillmoor_achievementCollectedAnimal6", "Collected Animal 6"},
        {"quillmoor_achievementCollectedAnimal7", "Collected Animal 7"},
        {"quillmoor_achievementCollectedAnimal8", "Collected Animal 8"},
        {"quillmoor_achievementCollectedAnimal9", "Collected Animal 9"},
        {"quillmoor_achievementCollectedAnimal10", "Collected Animal 10"},
        {"quillmoor_achievementCollectedAnimal11", "Collected Animal 11"},
        {"quillmoor_achievementCollectedAnimal12", "Collected Animal 12"},
        {"quillmoor_achievementCollectedAnimal13", "Collected Animal 13"},
        {"quillmoor_achievementCollectedAnimal14", "Collected Animal 14"},
        {"quillmoor_achievementCollectedAnimal15", "Collected Animal 15"},
        {"quillmoor_achievementCollectedAnimal16", "Whale Friend"},
        {"quillmoor_achievementCollectedAnimal17", "Shark Friend"},
        {"quillmoor_achievementCollectedAnimal18", "Wolf Friend"},
        {"quillmoor_achievementATM", "Cash Cash Cash!"},
        {"quillmoor_achievementFireAlarm", "FIRE FIRE!!"},
        {"quillmoor_achievementScareCheckoutLady", "Service Please!"},
        {"quillmoor_achievementFreeLunchSupermarket", "Free Food!"},
        {"quillmoor_achievementFoamPartySupermarket", "POOOOOF!"},
        {"quillmoor_achievementFlour", "Foam Party!"},
        {"quillmoor_achievementBouncyBoat", "Bouncy Boat"},
        {"quillmoor_achievementCashout", "Free Cash!"},
        {"quillmoor_achievementIceShelf", "BBBRR Cold!"},
        {"quillmoor_achievementMilkPuddle", "mmmm..milk"},
        {"quillmoor_achievementMouse", "SQUEAK!!"},
        {"quillmoor_achievementPlaneRide", "Go Fly!"},
        {"quillmoor_achievementCoffeeSpill", "Coffee Buzz"},
        {"quillmoor_achievementTrollyRide", "Trolly Ride"},
    }};
    // The views inside point at string literals, so they can be kept after the call without
    // copying the text.
    return table;
}

// The five plain boards come first and their time trials follow in the same order, so the board at
// i + 5 is the one at i with "_time_trial" added. The garden is index 1 with id "lb-02", and its
// time trial is index 6 with id "lb-07".
const std::array<std::string_view, AchievementCatalogue::cLeaderboardCount>& AchievementCatalogue::Leaderboards() {
    // As with the achievements, the position fixes the id, so reordering these lines would give
    // the boards different ids.
    static constexpr std::array<std::string_view, cLeaderboardCount> table = {
        "quillmoor_leaderboardHouse",
        "quillmoor_leaderboardGarden",
        "quillmoor_leaderboardSchool",
        "quillmoor_leaderboardFarm",
        "quillmoor_leaderboardPlayground",
        "quillmoor_leaderboardHouse_time_trial",
        "quillmoor_leaderboardGarden_time_trial",
        "quillmoor_leaderboardSchool_time_trial",
        "quillmoor_leaderboardFarm_time_trial",
        "quillmoor_leaderboardPlayground_time_trial",
    };
    return table;
}

// UnlockAnimalHeadAchievement appends the number to "achievementCollectedAnimal", so each number
// needs an entry in Achievements() with the same ending: "whale" gives 16, whose entry is
// displayed as "Whale Friend". The names must be lower case, because the name looked up is lowered
// first and then compared exactly.
const std::array<AchievementCatalogue::Animal, AchievementCatalogue::cAnimalCount>& AchievementCatalogue::Animals() {
    // The numbers are written out instead of being taken from the position, so moving a row does
    // not change which achievement an animal completes, while changing a number does. A new animal
    // needs a row with an unused number, a matching achievement entry and a higher cAnimalCount.
    static constexpr std::array<Animal, cAnimalCount> table = {{
        {"cat", 1},
        {"cow", 2},
        {"dog", 3},
        {"duck", 4},
        {"eagle", 5},
        {"elephant", 6},
        {"fox", 7},
        {"giraffe", 8},
        {"hippo", 9},
        {"horse", 10},
        {"leopard", 11},
        {"monkey", 12},
        {"mouse", 13},
        {"panda", 14},
        {"tiger", 15},
        {"whale", 16},
        {"shark", 17},
        {"wolf", 18},
    }};
    return table;
}

// The index is the zero-based place in Achievements(), so the number in the id is one higher:
// index 99 gives "ach-100".
std::string_view AchievementCatalogue::AchievementId(size_t index) {
    // Static for two reasons: the strings are built only once, on the first call, and the returned
    // view needs them to outlive the call. A view into an ordinary local array would dangle as
    // soon as the function returned.
    static const std::array<std::string, cAchievementCount> ids = MakeIds<cAchievementCount>("ach-", 3);
    // at() throws std::out_of_range from index 132 on, where operator[] would read past the array.
    return ids.at(index);
}

// Two digits are enough for ten boards: index 0 gives "lb-01", and index 9 gives "lb-10", which
// needs no padding. From index 10 on, at() throws.
std::string_view AchievementCatalogue::LeaderboardId(size_t index) {
    static const std::array<std::string, cLeaderboardCount> ids = MakeIds<cLeaderboardCount>("lb-", 2);
    return ids.at(index);
}

}  // namespace bw
