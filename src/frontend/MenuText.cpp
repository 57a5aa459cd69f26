#include "frontend/MenuText.h"

#include <cctype>

namespace bw {

std::string SpaceBeforeCapitals(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (i > 0 && std::isupper(c)) {
            const auto before = static_cast<unsigned char>(text[i - 1]);
            if (std::islower(before) || std::isdigit(before)) out += ' ';
        }
        out += static_cast<char>(c);
    }
    return out;
}

std::string FormatTitle(std::string_view format, std::string_view first, std::string_view second) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += first;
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

std::string LocalizedTerm(std::string_view term) {
    if (term == "ChooseTitle") return "Choose";
    return std::string(term);
}

}  // namespace bw
