// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raceboard.h"
#include "racetables.h"
#include "ruleservices.h"

#include <optional>
#include <string>

namespace tamzelo {

// The texts that the rules write, exactly as the contestants read them.
namespace RaceTexts {
inline constexpr const char *hint = "انتبه هنا لتعرف الجواب الصحيح";
inline constexpr const char *emptyAnswer = "أكتب الجواب أولا";
inline constexpr const char *wrongPrefix = " خطأ يا..";
inline constexpr const char *wrongMiddle = " ...الإجابة الصحيحة هي ";
inline constexpr const char *equals = " = ";
inline constexpr const char *right = "أحسنت .. الإجابة صحيحة";
inline constexpr const char *winnerPrefix = "أنت الفائز .. \". مبروك ..يا..";
inline constexpr const char *firstNameMissing = "أكتب اسم المتسابق الأول";
inline constexpr const char *secondNameMissing = "أكتب اسم المتسابق الثاني";
inline constexpr const char *designer = "Ferrovan";
} // namespace RaceTexts

// What a feedback line says of the last answer, read from the texts the
// answer operations write into it.
enum class Feedback { None, Right, Wrong };
Feedback feedbackOf(const std::string &caption);

// Where a contestant's name lies in a text that the rules write with it (a
// wrong answer's feedback line, the winner's message), in bytes: the
// screens draw it apart from the words around it. None for another text.
struct NameSpan
{
    std::size_t start = 0;
    std::size_t length = 0;
};
std::optional<NameSpan> nameIn(const std::string &text, const std::string &name);

// The start command's check of the typed names: a race needs both. Asks
// for the first one missing and returns whose it is; nothing when the race
// may start.
std::optional<Contestant> checkNames(RuleServices &services, const std::string &first,
                                     const std::string &second);

// Enters the names into a race: each contestant's on all of their answer
// buttons and on both of their name labels. No answer button shows until a
// mode is chosen.
void enterNames(RaceBoard &board, const std::string &first, const std::string &second);

// The race screen's Load: its opening cue, the question boxes locked, since
// a shown operand typed over could make an answer negative or a fraction,
// and a fresh seed for the draws.
void loadRace(RaceBoard &board, RuleServices &services);

// The designer credit: a beep and the designer's name.
void creditDesigner(RuleServices &services);

// A random operand: floor(10 r) + offset, so 0 to 9 for offset 0 and 1 to 10
// for offset 1.
int drawOperand(RuleServices &services, int offset);

// A click on a mode's option: deals both contestants a fresh question in
// that mode, shows its two answer buttons and hands the first turn to the
// second contestant.
void chooseMode(RaceBoard &board, RuleServices &services, Mode mode);

// A click on an answer button: scores the answer in the answer box, moves
// the runner, announces a winner, deals the next question and passes the
// turn to the partner, whatever the outcome. Returns what the answer did,
// which the board's observers were told before any winner's message.
AnswerResult answer(RaceBoard &board, RuleServices &services, AnswerButton button);

// The answer button a click on their shared place reaches: the last visible
// one, as each lies above those before it. None before a mode is chosen.
std::optional<AnswerButton> topAnswerButton(const RaceBoard &board);

// Whose turn it is: the contestant whose answer button a click reaches. No
// one's before a mode is chosen or once the names are entered again.
std::optional<Contestant> turnOf(const RaceBoard &board);

} // namespace tamzelo
