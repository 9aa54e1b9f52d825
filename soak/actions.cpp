// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

namespace tamzelo::soak {

namespace {

// Makes the texts that a run types. makeName() and makeAnswer() draw a row from a weighted table
// and call its maker with the same Chooser, which gives back the text, for an answer together with
// the number that must be read from it. Every draw takes from the one engine, so adding, dropping
// or reordering a draw changes what a seed plays from there on. The names here are looked up by
// the number of their Action and must stand in the enum's order.
constexpr const char *actionNames[] = {
    "name-plain",
    "name-markup",
    "name-mixed-scripts",
    "name-thousands",
    "name-empty",
    "start-race",
    "start-refused",
    "back-to-race",
    "reopen-race",
    "close-name-entry",
    "choose-mode",
    "change-mode-mid-race",
    "type-right",
    "type-wrong",
    "type-empty",
    "type-blank",
    "type-junk",
    "type-hundreds-of-digits",
    "type-notation",
    "click-on-top",
    "click-lower-or-own-button",
    "press-enter",
    "double-click",
    "press-without-release",
    "hold-enter",
    "type-into-locked-box",
    "designer-credit",
    "edit-names",
    "close-race",
    "exit",
};
// Catches a missing or an extra name, but not two names that changed places.
static_assert(std::size(actionNames) == actionCount);

constexpr double never = std::numeric_limits<double>::infinity();

template <std::size_t N> QString oneOf(Chooser &choose, const char *const (&texts)[N])
{
    return QString::fromUtf8(texts[choose.pick(static_cast<int>(N))]);
}

// The digits of n in another script: U+0660 or U+06F0 onwards.
QString digitsIn(long long n, char16_t zero)
{
    QString text = QString::number(n);
    for (QChar &c : text) {
        // A minus sign stays as it is. With zero at U+0660, '7' is 7 places after '0' and becomes
        // U+0667.
        if (c.isDigit())
            c = QChar(static_cast<char16_t>(zero + (c.unicode() - u'0')));
    }
    return text;
}

// The weights add up to 100, so they read as percentages: a name of thousands comes up 3 times in
// 100.
struct NameKind
{
    Action kind;
    int weight;
    QString (*make)(Chooser &);
};
const NameKind nameKinds[] = {
    {Action::NamePlain, 45,
     [](Chooser &choose) {
         static const char *const plain[] = {"علي", "سارة", "محمد", "فاطمة", "Ali", "Sara", " "};
         return oneOf(choose, plain);
     }},
    {Action::NameMarkup, 20,
     [](Chooser &choose) {
         static const char *const markup[] = {"<b>علي</b>",  "<img src=x>", "&amp;",
                                              "Tom & Jerry", "&Exit",       "<a href='x'>y</a>",
                                              "</td>&&<",    "<br>"};
         return oneOf(choose, markup);
     }},
    {Action::NameMixedScripts, 20,
     [](Chooser &choose) {
         static const char *const mixed[] = {
             "علي Ali ١٢٣", "\u202Eevil\u202C", "Ω漢字עברית", "e\u0301\u0300",
             "😀🏁🚌",         "\u200F\u200E",     "سارة\tSara"};
         return oneOf(choose, mixed);
     }},
    // Rare: each caption holding the name is fitted anew at every answer,
    // which takes the screens milliseconds with such a name.
    {Action::NameThousands, 3,
     [](Chooser &choose) {
         static const char *const pieces[] = {"علي ", "& ", "<b>Ali</b> ", "😀", "١٢٣", "漢字 "};
         // Either 32768 to 40767 characters, all past the cap of 32 767, or 1000 to 2499.
         const int length =
             choose.namesBeyondTheCap ? 32768 + choose.pick(8000) : 1000 + choose.pick(1500);
         QString name;
         // Whole pieces are added until the length is reached, so no emoji is cut in half and the
         // name can end a few characters past it.
         while (name.size() < length)
             name += oneOf(choose, pieces);
         return name;
     }},
    {Action::NameEmpty, 12, [](Chooser &) { return QString(); }},
};

// The spellings of a right answer: the game must read each as the number.
QString (*const rightSpellings[])(Chooser &, long long) = {
    [](Chooser &, long long n) { return QString::number(n); },
    [](Chooser &, long long n) { return QStringLiteral("  ") + QString::number(n); },
    // Hundreds of digits, and still right.
    [](Chooser &choose, long long n) {
        return QString(100 + choose.pick(300), u'0') + QString::number(n);
    },
    [](Chooser &, long long n) { return QString::number(n) + QStringLiteral("abc"); },
    [](Chooser &, long long n) { return QString::number(n) + QStringLiteral(".000"); },
    [](Chooser &, long long n) { return u'+' + QString::number(n); },
    [](Chooser &, long long n) { return digitsIn(n, u'\u0660'); },
    [](Chooser &, long long n) { return digitsIn(n, u'\u06F0'); },
};

// The value is what must be read from the text: reading ends at the first character that does not
// fit, so "1e3" gives 1, and a text with no number at its start gives 0.
struct Junk
{
    const char *text;
    double value;
};
const Junk junk[] = {{"abc", 0}, {"؟", 0},    {"x1", 0},  {"-", 0},  {".", 0},       {"e5", 0},
                     {"1e3", 1}, {"٫5", 0.5}, {"- 3", 0}, {"-0", 0}, {"\u00A07", 7}, {"٣abc", 3}};

// A number written as children and pasted texts write it: blanks and
// direction marks before it, a sign, digits of any of the scripts the game
// reads (each digit its own), a fraction after "." or the Arabic decimal
// separator, and a tail where reading stops (an exponent, a thousands
// separator, letters). Its value is worked out from its parts, apart from
// the game's reading: the parts in ASCII, read by the C library.
Typed makeNotation(Chooser &choose, long long right)
{
    static const char16_t *const leads[] = {u" ",      u"\t",     u"\u00A0",
                                            u"\u200F", u"\u061C", u"\u200E"};
    static const char16_t zeros[] = {u'0', u'\u0660', u'\u06F0', u'\uFF10'};
    static const char16_t *const points[] = {u".", u"\u066B"};
    static const char16_t *const tails[] = {u"e3",  u"E-2", u"\u066C000", u",5",
                                            u"abc", u" 7",  u"%",         u"\u200F"};
    // Draws a script for each digit, so 12 can come out as an Arabic-Indic 1 and an ASCII 2. Each
    // of the four zeros starts a run of ten digits in order, so adding the digit's distance from
    // '0' keeps its value.
    auto digits = [&](const QString &ascii, QString &text) {
        for (QChar c : ascii)
            text += QChar(static_cast<char16_t>(zeros[choose.pick(4)] + (c.unicode() - u'0')));
    };

    QString text;
    for (int n = choose.pick(3); n > 0; --n)
        text += QString::fromUtf16(leads[choose.pick(static_cast<int>(std::size(leads)))]);
    // Grows beside text with the sign, digits and point alone. Leads and tails go into text only,
    // since they must not change the value: "+12e3" in the box stands beside "+12" here.
    std::string ascii;
    if (choose.chance(0.3)) {
        const bool minus = choose.chance(0.3);
        text += minus ? u'-' : u'+';
        ascii += minus ? '-' : '+';
    }
    // Mostly the right answer, else a near or a random one.
    const long long whole = choose.chance(0.6)   ? right
                            : choose.chance(0.5) ? right + 1 - choose.pick(3)
                                                 : choose.pick(1000);
    // Puts up to three zeros in front. A near answer can fall below zero (right 0, pick 2 gives
    // -1) and is raised to 0, because digits() can shift digits only and would turn a '-' into a
    // stray character.
    QString wholeDigits = QString(choose.chance(0.2) ? choose.pick(4) : 0, u'0') +
                          QString::number(std::max(0LL, whole));
    digits(wholeDigits, text);
    ascii += wholeDigits.toStdString();
    if (choose.chance(0.3)) {
        text += QString::fromUtf16(points[choose.pick(2)]);
        ascii += '.';
        // Half the fractions are one to three zeros, which leave the number whole, so a right
        // answer stays right with them.
        const QString fraction = choose.chance(0.5) ? QString(1 + choose.pick(3), u'0')
                                                    : QString::number(choose.pick(100));
        digits(fraction, text);
        ascii += fraction.toStdString();
    }
    if (choose.chance(0.3))
        text += QString::fromUtf16(tails[choose.pick(static_cast<int>(std::size(tails)))]);
    return {text, std::strtod(ascii.c_str(), nullptr)};
}

// The weights add up to 115, so TypeRight comes up in about 39 of 100 answers. The kind tells how
// the text was made, not whether it is right: a notation often holds the right number, and junk
// that reads as 0 is right where the answer is 0.
struct AnswerKind
{
    Action kind;
    int weight;
    Typed (*make)(Chooser &, long long right);
};
const AnswerKind answerKinds[] = {
    {Action::TypeRight, 45,
     [](Chooser &choose, long long right) {
         const auto spell =
             rightSpellings[choose.pick(static_cast<int>(std::size(rightSpellings)))];
         return Typed{spell(choose, right), static_cast<double>(right)};
     }},
    {Action::TypeWrong, 20,
     [](Chooser &choose, long long right) {
         // One in five is off by just a half, so it is told from the right answer only if the
         // fraction is read too.
         if (choose.chance(0.2))
             return Typed{QString::number(right) + QStringLiteral(".5"),
                          static_cast<double>(right) + 0.5};
         // At least 1 away, so never right by chance, and up to 20 on either side: right 3 with
         // off -8 types -5.
         const int off = (1 + choose.pick(20)) * (choose.chance(0.5) ? 1 : -1);
         return Typed{QString::number(right + off), static_cast<double>(right + off)};
     }},
    {Action::TypeEmpty, 10,
     [](Chooser &, long long right) {
         // The value is the right answer although nothing was typed, so a comparison of values
         // alone would take the empty box for right; emptiness has to be looked at first.
         return Typed{QString(), static_cast<double>(right)};
     }},
    {Action::TypeBlank, 7,
     [](Chooser &choose, long long) {
         // Blanks are not an empty text: they carry the value 0, which is right where the answer
         // is 0.
         return Typed{
             choose.chance(0.5) ? QString(1 + choose.pick(5), u' ') : QStringLiteral(" \t "), 0};
     }},
    {Action::TypeJunk, 11,
     [](Chooser &choose, long long) {
         const Junk &j = junk[choose.pick(static_cast<int>(std::size(junk)))];
         return Typed{QString::fromUtf8(j.text), j.value};
     }},
    {Action::TypeNotation, 15, makeNotation},
    // Far beyond any question's answer; past 308 digits not even a double.
    {Action::TypeHundredsOfDigits, 7,
     [](Chooser &choose, long long) {
         // One digit from 1 to 9, repeated 100 to 499 times, so no leading zeros make the number
         // small. The minus sign leaves the value as it is, since no whole-number answer equals an
         // infinity of either sign.
         return Typed{(choose.chance(0.3) ? QStringLiteral("-") : QString()) +
                          QString(100 + choose.pick(400), QChar(u'1' + choose.pick(9))),
                      never};
     }},
};

} // namespace

const char *actionName(Action action)
{
    // The action must be a real one: Action::Count has no name in the table.
    return actionNames[static_cast<std::size_t>(action)];
}

int Chooser::pick(int count)
{
    // The distribution includes both its ends, hence the - 1; count must be at least 1.
    return std::uniform_int_distribution<int>(0, count - 1)(engine);
}

bool Chooser::chance(double p)
{
    return std::bernoulli_distribution(p)(engine);
}

Name makeName(Chooser &choose)
{
    const NameKind &kind = choose.weighted(nameKinds);
    return {kind.kind, kind.make(choose)};
}

Answer makeAnswer(Chooser &choose, long long right)
{
    const AnswerKind &kind = choose.weighted(answerKinds);
    return {kind.kind, kind.make(choose, right)};
}

} // namespace tamzelo::soak
