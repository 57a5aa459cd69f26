/*
 * Fills the placeholders of a title in one pass and forwards term look-ups to Localisation.
 */
#include "frontend/MenuText.h"

#include "frontend/Localisation.h"

namespace bw {

std::string FormatTitle(std::string_view format, std::string_view first, std::string_view second) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += first;
            // Two here and one from the loop step over the three characters; inserted text is not
            // scanned again, so a "{1}" inside first stays.
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            out += second;
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string LocalizedTerm(std::string_view term) { return Localisation::Term(term); }

}  // namespace bw
