#include "toolkit/list_order.h"

#include <algorithm>

namespace toolkit {

namespace {

// The rank of one byte: blanks, punctuation and other ASCII codes keep their own code (0 to 127,
// none of them a digit or a letter), then the ten digits, then the 26 letters without regard to
// case, then the bytes 128 to 255.
constexpr int kFirstDigitRank = 128;
constexpr int kFirstLetterRank = kFirstDigitRank + 10;
constexpr int kFirstHighByteRank = kFirstLetterRank + 26;

int rank(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= '0' && byte <= '9') return kFirstDigitRank + (byte - '0');
    if (byte >= 'a' && byte <= 'z') return kFirstLetterRank + (byte - 'a');
    if (byte >= 'A' && byte <= 'Z') return kFirstLetterRank + (byte - 'A');
    if (byte >= 128) return kFirstHighByteRank + (byte - 128);
    return byte;
}

} // namespace

bool listOrderLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return rank(x) < rank(y); });
}

} // namespace toolkit
