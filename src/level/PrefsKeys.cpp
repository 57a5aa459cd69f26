/*
 * Builds an animal's unlock key from the prefix and its lower-cased name, so "Cat" and "cat" share
 * one entry.
 */
#include "level/PrefsKeys.h"

#include <cctype>

namespace bw {

std::string PrefsKeys::AnimalUnlocked(std::string_view animalName) {
    std::string key(AnimalUnlockedPrefix);
    for (char c : animalName) {
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

}  // namespace bw
