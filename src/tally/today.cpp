/*
 * Builds the local date from the month's full name, the day without a leading zero, and the year.
 */
#include "tally/today.h"

#include <ctime>

namespace kerfwise::tally {

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char month[32];
    // On 0 the buffer's contents are undefined, so the date is empty.
    if (std::strftime(month, sizeof month, "%B", &local) == 0) return {};
    return std::string(month) + " " + std::to_string(local.tm_mday) + ", " +
           std::to_string(local.tm_year + 1900);
}

} // namespace kerfwise::tally
