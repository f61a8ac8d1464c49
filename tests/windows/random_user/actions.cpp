// What a random user can do, drawn from a seed, and its readable form.
#include "actions.h"

#include "paste_actions.h"

#include <cstddef>
#include <random>
#include <utility>

namespace kerfwise::testing::random_user {

namespace {

// mt19937's output is the same everywhere; the standard distributions are not, so draws are
// made from it directly.
class Draw {
public:
    explicit Draw(unsigned seed) : engine_(seed) {}
    // Gives 0 to n - 1, the remainder of one engine output. `n` must be at least 1, since a
    // remainder by 0 is undefined.
    int below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }
    // Both ends are included: between(-60, 60) is -60 + below(121), so 60 can come up.
    int between(int low, int high) { return low + below(high - low + 1); }
    // chance(30) holds for the draws 0 to 29 out of 0 to 99.
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 engine_;
};

// A number of exactly `count` digits without a leading zero, for a count of 1 or more; a count of
// 0 would still give one digit.
QString digits(Draw& draw, int count) {
    QString out;
    out.reserve(count);
    out += QChar(u'1' + draw.below(9));
    while (out.size() < count)
        out += QChar(u'0' + draw.below(10));
    return out;
}

// Text typed key by key: numbers, letters, signs, blanks, control keys, now and then a long run
// of digits.
QString typedText(Draw& draw) {
    static const QString kSigns = QStringLiteral(".,-+ e");
    QString out;
    for (int pieces = draw.between(1, 8); pieces > 0; --pieces) {
        // One draw picks the kind of piece, and the limits are running totals in percent: 0 to 49
        // is a digit, 58 to 75 a sign (18 in 100), 96 to 99 a run of 20 to 200 digits. Raising one
        // limit takes its share from the branch after it.
        const int r = draw.below(100);
        if (r < 50)
            out += QChar(u'0' + draw.below(10));
        else if (r < 58)
            out += QChar((draw.chance(50) ? u'a' : u'A') + draw.below(26));
        else if (r < 76)
            out += kSigns[draw.below(static_cast<int>(kSigns.size()))];
        else if (r < 80)
            out += QChar(u'\t');
        else if (r < 86)
            out += QChar(u'\r');
        else if (r < 90)
            out += QChar(u'\n');
        else if (r < 93)
            out += QChar(u'\b');
        else if (r < 96)
            out += digits(draw, draw.between(2, 8));
        else
            out += digits(draw, draw.between(20, 200));
    }
    return out;
}

// Text pasted whole: anything, 1000-digit numbers and characters no keyboard types included.
QString pastedText(Draw& draw) {
    // Among these are decimal digits outside ASCII, which QChar::isDigit() accepts although they
    // are not 0 to 9.
    static const QString kOdd = QStringLiteral("\u00a2\u00e9\u20ac\u00bd\u0663\uff11\u00a0");
    static const QString kControl = QStringLiteral("\t\r\n\x01\x1b\x7f");
    QString out;
    for (int pieces = draw.between(1, 6); pieces > 0; --pieces) {
        // The limits work as in typedText(). The pieces are joined without a separator, so runs of
        // digits can grow together: six pieces of 1000 digits would make one number of 6000.
        const int r = draw.below(100);
        if (r < 35)
            out += digits(draw, draw.between(1, 4));
        else if (r < 45)
            out += QChar(u'.');
        else if (r < 55)
            out += kControl[draw.below(static_cast<int>(kControl.size()))];
        else if (r < 62)
            out += QChar((draw.chance(50) ? u'a' : u'A') + draw.below(26));
        else if (r < 70)
            out += QStringLiteral("-+ ,e")[draw.below(5)];
        else if (r < 76)
            out += kOdd[draw.below(static_cast<int>(kOdd.size()))];
        else if (r < 80)
            out += QChar(u'\0');
        else if (r < 88)
            out += digits(draw, 1000);
        else if (r < 94)
            out += digits(draw, draw.between(5, 400));
        else
            out += QStringLiteral("1e5");
    }
    return out;
}

QString entryText(Draw& draw) {
    // The repeats are the weights: 28 of the 35 places are digits, so about four characters in
    // five are.
    static const QString kChars = QStringLiteral("0123456789012345678901234567.-+ ae,");
    QString out;
    // 0 to 6 characters, so the text is sometimes empty.
    for (int n = draw.below(7); n > 0; --n)
        out += kChars[draw.below(static_cast<int>(kChars.size()))];
    return out;
}

// One action, or a short run of them where a user would make one after the other.
void drawActions(Draw& draw, std::vector<Action>& out) {
    // The limits are running totals in thousandths. For 400 to 449 a second draw sends 40 in 100
    // to the paste keys, and the rest fall through to the next branch with the same limit: 2 and 3
    // percent of all draws.
    const int r = draw.below(1000);
    // `text` stands before `d` here but after it in Action, so the two orders must not be mixed
    // up. Arguments left out stay 0 or empty.
    auto add = [&](Kind kind, int a = 0, int b = 0, int c = 0, QString text = {}, int d = 0) {
        out.push_back({kind, a, b, c, d, std::move(text)});
    };
    if (r < 100)
        add(Kind::ClickField, draw.below(8), draw.below(1000), draw.below(1000), {},
            draw.chance(80) ? 0 : draw.between(1, 3));
    else if (r < 200)
        add(Kind::ClickSlider, draw.below(8), draw.below(5), 0, {},
            draw.chance(85) ? 0 : draw.between(2, 3));
    else if (r < 240)
        add(Kind::DragThumb, draw.below(8), draw.between(-60, 60),
            draw.chance(70) ? 0 : draw.between(-80, 80), {},
            draw.chance(75) ? 0 : draw.between(1, static_cast<int>(kKeysWhileDragging.size())));
    else if (r < 340)
        add(Kind::Type, draw.chance(50) ? draw.below(8) : -1, 0, draw.chance(30), typedText(draw));
    else if (r < 400)
        add(Kind::Key, draw.below(static_cast<int>(kKeys.size())), draw.chance(15));
    else if (r < 450 && draw.chance(40))
        out.push_back(drawPasteKey(draw, pastedText(draw)));
    else if (r < 450)
        add(Kind::Paste, draw.chance(50) ? draw.below(8) : -1, draw.chance(70), 0,
            pastedText(draw));
    else if (r < 540)
        add(Kind::DialogType, 0, draw.below(3), 0, entryText(draw));
    else if (r < 610)
        add(Kind::DialogOk, 0, draw.below(3));
    else if (r < 630)
        add(Kind::DialogClose);
    else if (r < 700) {
        add(Kind::Focus, draw.below(static_cast<int>(focusable().size())), draw.below(2));
        // Three times in four a help key follows at once, while the focus has just been moved.
        // This is the one branch that can add two actions in a call.
        if (draw.chance(75)) add(Kind::HelpKey, draw.below(3), draw.below(4));
    } else if (r < 730)
        add(Kind::HelpKey, draw.below(3), draw.below(4));
    else if (r < 770)
        add(Kind::SpeciesPick, draw.below(200), draw.below(2), draw.below(4));
    else if (r < 805)
        add(Kind::Mode, draw.between(1, static_cast<int>(reference::kModes.size())));
    else if (r < 865)
        add(Kind::Calculate, draw.below(3));
    else if (r < 920)
        add(Kind::MouseUp, draw.below(3), draw.below(3));
    else if (r < 980)
        add(Kind::Tab, 0, draw.chance(30));
    else if (r < 996)
        add(Kind::Wheel, draw.below(8), draw.chance(30),
            draw.chance(50) ? draw.between(1, 3) : -draw.between(1, 3));
    else if (r < 998)
        add(Kind::Exit, draw.below(2));
    else
        add(Kind::CloseMain);
}

} // namespace

// `count` only decides where the list is cut, so a longer run from the same seed begins with the
// shorter one. It must not be negative, as it becomes an unsigned size.
std::vector<Action> drawRun(unsigned seed, int count) {
    Draw draw(seed);
    std::vector<Action> actions;
    while (static_cast<int>(actions.size()) < count)
        drawActions(draw, actions);
    // The last call may have added one too many: with 9 of 10 actions there, a Focus and its
    // HelpKey make 11, and the HelpKey is dropped.
    actions.resize(static_cast<std::size_t>(count));
    return actions;
}

QString readable(const QString& text) {
    QString out = QStringLiteral("\"");
    // The body moves `i` on, since a step is either one character or a whole run of digits.
    for (qsizetype i = 0; i < text.size();) {
        qsizetype digitRun = 0;
        while (i + digitRun < text.size() && text[i + digitRun].isDigit())
            ++digitRun;
        // A run of 13 or more is cut to its first three digits and its length, as in 123...(1000
        // digits). Shorter ones are copied digit by digit below.
        if (digitRun > 12) {
            out += text.mid(i, 3) + QStringLiteral("...(%1 digits)").arg(digitRun);
            i += digitRun;
            continue;
        }
        const QChar c = text[i];
        if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\b')
            out += QStringLiteral("\\b");
        else if (c == u'"' || c == u'\\')
            out += QStringLiteral("\\") + c;
        else if (c.unicode() < 32 || c.unicode() == 127 || c.unicode() > 126)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
        ++i;
    }
    return out + QChar(u'"');
}

} // namespace kerfwise::testing::random_user
