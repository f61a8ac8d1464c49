// The date a ticket is printed on.
#pragma once

#include <string>

namespace kerfwise::tally {

// Today in words no reader can take the wrong way: "January 1, 2027".
std::string Today();

} // namespace kerfwise::tally
