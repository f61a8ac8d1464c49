// The help boxes and the notice as a user reads them: each one's title, and how many lines it
// shows, empty ones among them. The tests of their texts, their keys and their fit read these.
#pragma once

#include <cstddef>
#include <string_view>

namespace kerfwise::reference {

struct HelpBox {
    std::string_view title;
    std::size_t lines;
    std::size_t emptyLines;
};

inline constexpr HelpBox kGeneralHelp{"KERFWISE!: General Help", 16, 6};
inline constexpr HelpBox kNotice{"About Kerfwise!", 12, 5};
inline constexpr HelpBox kDoyleHelp{"KERFWISE!: Doyle Rule", 8, 3};
inline constexpr HelpBox kInternationalHelp{"KERFWISE!: International 1/4\" Rule", 13, 4};
inline constexpr HelpBox kScribnerHelp{"KERFWISE!: Scribner Decimal C Rule", 18, 6};

} // namespace kerfwise::reference
