// Prints texts of the reference for the tests written as scripts:
//   reference_texts gives   what the modes work out, as kerfwise's help lists them: "a, b, and c".
#include "reference/inputs_and_modes.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    namespace reference = kerfwise::reference;
    if (argc != 2 || std::string_view(argv[1]) != "gives") {
        std::fputs("usage: reference_texts gives\n", stderr);
        return 2;
    }
    std::string gives;
    for (std::size_t i = 0; i < reference::kModes.size(); ++i)
        gives += std::string(i == 0                              ? ""
                             : i + 1 == reference::kModes.size() ? ", and "
                                                                 : ", ") +
                 std::string(reference::kModes[i].gives);
    std::puts(gives.c_str());
    return 0;
}
