// SPDX-License-Identifier: GPL-3.0-or-later
#include "isolatedtext.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tamzelo {

namespace {

constexpr char16_t lre = 0x202a;
constexpr char16_t rle = 0x202b;
constexpr char16_t pdf = 0x202c;
constexpr char16_t lro = 0x202d;
constexpr char16_t rlo = 0x202e;
constexpr char16_t lri = 0x2066;
constexpr char16_t rli = 0x2067;
constexpr char16_t fsi = 0x2068;
constexpr char16_t pdi = 0x2069;

// Characters that end a paragraph or a line for the layout, or split a
// line into segments that each start at the paragraph's direction.
bool breaksLine(char16_t c)
{
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x1c:
    case 0x1d:
    case 0x1e:
    case 0x1f:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

QString isolated(const QString &typed)
{
    QString shown;
    shown.reserve(typed.size() + 2);
    shown.append(QChar(fsi));
    // What the typed text opened and has not closed yet, innermost last:
    // true for an isolate, false for an embedding or override.
    std::vector<bool> open;
    for (const QChar ch : typed) {
        const char16_t c = ch.unicode();
        if (breaksLine(c)) {
            shown.append(u' ');
        } else if (c == lre || c == rle || c == lro || c == rlo) {
            open.push_back(false);
            shown.append(ch);
        } else if (c == lri || c == rli || c == fsi) {
            open.push_back(true);
            shown.append(ch);
        } else if (c == pdf) {
            // A close with nothing of its kind open would close what lies
            // around the name: it is left out.
            if (!open.empty() && !open.back()) {
                open.pop_back();
                shown.append(ch);
            }
        } else if (c == pdi) {
            if (const auto isolate = std::find(open.rbegin(), open.rend(), true);
                isolate != open.rend()) {
                // It closes the embeddings opened inside its isolate too.
                open.erase(std::prev(isolate.base()), open.end());
                shown.append(ch);
            }
        } else {
            shown.append(ch);
        }
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        shown.append(QChar(*it ? pdi : pdf));
    shown.append(QChar(pdi));
    return shown;
}

QString withIsolated(const QString &text, TypedSpan span)
{
    const qsizetype start = std::clamp<qsizetype>(span.start, 0, text.size());
    const qsizetype length = std::clamp<qsizetype>(span.length, 0, text.size() - start);
    return text.left(start) + isolated(text.mid(start, length)) + text.mid(start + length);
}

} // namespace tamzelo
