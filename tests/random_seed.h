// The seed of a test's random cases: KERFWISE_SEED replays one, otherwise a fresh one. It is
// printed, so that a failure can be replayed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <random>

namespace kerfwise {

inline unsigned RandomSeed() {
    const char* given = std::getenv("KERFWISE_SEED");
    const unsigned seed =
        given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::printf("KERFWISE_SEED=%u\n", seed);
    return seed;
}

} // namespace kerfwise
