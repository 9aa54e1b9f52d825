// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxwidget.h"

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tamzelo {

namespace {

// A flat, square frame: the style's rounded, shaded one costs more to draw
// than the digits inside it on a large screen and leaves its corners to the
// window. The focus mark is a thick blue frame that grows with the box, so
// a child sees from their seat where the typing goes.
constexpr QRgb frameColor = 0xff8c8c8c;
constexpr QRgb focusColor = 0xff1a56db;
constexpr int frameWidth = 1;
// The text's margins above and below, and its room beside the focus mark:
// at least three pixels, and a tenth of the box's height in a tall box, so
// that a name that fills the box still reads as lying inside it.
constexpr int verticalMargin = 2;
constexpr int padding = 3;
// Inside its text area a line edit keeps two pixels clear at each side.
constexpr int lineEditMargin = 2;
// How far the line edit's cursor reaches above and below the line it
// stands in.
constexpr int cursorReach = 6;

// The focus mark's width for a box of that height: about a twentieth of it.
int focusMarkWidth(int height)
{
    return std::max(3, height / 20);
}

// The text margin at each side of a box of that height.
int sideMargin(int height)
{
    return focusMarkWidth(height) + std::max(padding, height / 10);
}

// A text up to this long is held whole by the line edit, as any name is.
constexpr qsizetype longText = 1024;
// Of a longer one the line edit holds the end from about this many
// characters before the cursor: far more than a box shows of its narrowest
// letters (a few dozen, at any size, as the font grows with the box), so
// what is seen around the cursor is laid out as in the whole text. It is
// placed afresh once the cursor comes within the nearer bound of its
// start, or goes beyond the farther one.
constexpr qsizetype leadBeforeCursor = 384;
constexpr qsizetype nearestLead = 256;
constexpr qsizetype farthestLead = 768;

// Keys whose edit or move stays within one character of the cursor or
// inside the selection: typing, Backspace, Delete and the arrows, with
// Shift at most. Any other key may reach the whole text.
bool staysNearCursor(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return (held & ~Qt::ShiftModifier) == Qt::NoModifier;
    default:
        break;
    }
    const QString typed = event->text();
    return (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::NoModifier &&
           !typed.isEmpty() && typed.at(0).isPrint();
}

// Keys that leave the line edit holding what it holds: those that change
// neither the text nor the cursor, and those that act only at the cursor or
// on the selection, or on the edits made since it was placed (undo).
bool leavesTextAlone(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        break;
    }
    for (QKeySequence::StandardKey key :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy, QKeySequence::Cut,
          QKeySequence::Paste}) {
        if (event->matches(key))
            return true;
    }
    return false;
}

// Text brought in from elsewhere without the controls it may carry (NUL,
// line breaks, tabs, escapes): no key types them, a one-line box cannot
// show them, and an answer that starts with one would look right and read
// wrong.
QString withoutControls(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

} // namespace

BoxWidget::BoxWidget(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    // Names have no length limit: the toolkit's default maximum would cut
    // a long one at 32 767 characters without a word.
    setMaxLength(std::numeric_limits<int>::max());
    // Room for the focus mark at the sides, so the text stays put as the
    // focus comes and goes; the size sets it again.
    const int side = sideMargin(height());
    setTextMargins(side, verticalMargin, side, verticalMargin);
    designed = font();
    QPalette ground = palette();
    ground.setColor(QPalette::Base, Qt::white);
    setPalette(ground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &held) {
        lastEdited = held;
        editPending = true;
        // What changed lies between what the text kept at both its ends,
        // never between the halves of a letter beyond 16 bits.
        const qsizetype shorter = std::min(held.size(), heldBefore.size());
        qsizetype kept = 0;
        while (kept < shorter && held.at(kept) == heldBefore.at(kept))
            ++kept;
        if (kept > 0 && held.at(kept - 1).isHighSurrogate())
            --kept;
        qsizetype keptEnd = 0;
        while (keptEnd < shorter - kept &&
               held.at(held.size() - 1 - keptEnd) == heldBefore.at(heldBefore.size() - 1 - keptEnd))
            ++keptEnd;
        if (keptEnd > 0 && held.at(held.size() - keptEnd).isLowSurrogate())
            --keptEnd;
        const QString inserted = held.mid(kept, held.size() - kept - keptEnd);
        const qsizetype removed = heldBefore.size() - kept - keptEnd;
        heldBefore = held;
        emit edited(hiddenStart.size() + kept, removed, inserted);
    });
    // The line edit says textEdited and then textChanged of each edit. A
    // text set through QLineEdit instead (not an edit of what it holds) is
    // a whole text, and so is an empty one: no edit near the cursor empties
    // the end it holds.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &held) {
        if (held.isEmpty() || !editPending || !held.isSharedWith(lastEdited))
            hiddenStart.clear();
        editPending = false;
        lastEdited.clear();
        heldBefore = QLineEdit::text();
        applyTextFont();
        emit wholeTextChanged();
    });
    QAccessible::installActivationObserver(this);
}

BoxWidget::~BoxWidget()
{
    QAccessible::removeActivationObserver(this);
}

void BoxWidget::accessibilityActiveChanged(bool active)
{
    listened = active;
    if (active)
        holdWholeText();
}

QString BoxWidget::text() const
{
    return hiddenStart.isEmpty() ? QLineEdit::text() : hiddenStart + QLineEdit::text();
}

qsizetype BoxWidget::textLength() const
{
    return hiddenStart.size() + QLineEdit::text().size();
}

void BoxWidget::setText(const QString &text)
{
    // Typed into, a new text (an answer emptied as the turn passes) changes
    // only the text's line.
    if (!showsImage()) {
        changeWithinTextLine(
            [&] {
                hiddenStart.clear();
                QLineEdit::setText(text);
            },
            false);
        return;
    }
    hiddenStart.clear();
    // Drawn from the image, a new text changes no pixel but where the old
    // one and the new one put ink (a new question's operands): the line
    // edit's whole repaint is left out, and only those are repainted.
    if (!paintedImage || testAttribute(Qt::WA_UpdatesDisabled)) {
        QLineEdit::setText(text);
        return;
    }
    const QRect before = inkColumn(textImage.inkBounds());
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLineEdit::setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    textImage.place(caption(), devicePixelRatioF());
    update(QRegion(before) | inkColumn(textImage.inkBounds()));
}

QRect BoxWidget::inkColumn(const QRect &ink) const
{
    // Over the ink's width, as deep as the text's line: the boxes of a row
    // then all repaint the one band of lines that an answer box typed into
    // repaints, and the row's repaint falls into a few wide rectangles
    // instead of many narrow ones cut at each digit's top and bottom, each
    // rectangle a request of its own to the display.
    // Inside the band a focus mark takes, which an answer box repaints
    // apart.
    if (ink.isEmpty())
        return ink;
    const int mark = focusMarkWidth(height());
    const QRect line = textLine() & rect().adjusted(0, mark, 0, -mark);
    return ink | QRect(ink.left(), line.top(), ink.width(), line.height());
}

void BoxWidget::holdFrom(qsizetype start)
{
    const QString whole = text();
    const qsizetype offset = hiddenStart.size();
    const qsizetype cursor = offset + cursorPosition();
    const bool hasSelection = hasSelectedText();
    const qsizetype selectionFrom = offset + selectionStart();
    const qsizetype selected = selectionLength();
    const bool modified = isModified();
    // Never between the halves of a letter beyond 16 bits.
    if (start > 0 && start < whole.size() && whole.at(start).isLowSurrogate())
        --start;
    hiddenStart = whole.left(start);
    // The same text, moved: nobody hears of it.
    const QSignalBlocker quiet(this);
    QLineEdit::setText(whole.mid(start));
    heldBefore = QLineEdit::text();
    if (hasSelection && cursor == selectionFrom)
        setSelection(static_cast<int>(selectionFrom + selected - start),
                     static_cast<int>(-selected));
    else if (hasSelection)
        setSelection(static_cast<int>(selectionFrom - start), static_cast<int>(selected));
    else
        setCursorPosition(static_cast<int>(cursor - start));
    setModified(modified);
}

QRect BoxWidget::textArea() const
{
    return rect().marginsRemoved(textMargins());
}

const QFont &BoxWidget::textFont() const
{
    const int line = textArea().width() - 2 * lineEditMargin;
    const int design =
        designed.pixelSize() > 0 ? designed.pixelSize() : QFontInfo(designed).pixelSize();
    const int lowest = std::min(design, legibleFloorPixels);
    // Far more than any box holds at the floor: set there without measuring,
    // so that a key costs the same however long the text.
    if (textLength() > longText) {
        sizedText.clear();
        sized = designed;
        sized.setPixelSize(lowest);
        return sized;
    }
    const QString whole = text();
    if (sizedText == whole && sizedWidth == line && sizedFor == designed)
        return sized;
    sizedText = whole;
    sizedWidth = line;
    sizedFor = designed;
    // As the line edit measures it: the text's natural width and a pixel
    // for the cursor.
    const auto used = [&](int pixels) {
        QFont font = designed;
        font.setPixelSize(pixels);
        const Caption typed = Caption::placed(whole, font, layoutDirection(), QPointF(0, 0));
        return typed.isEmpty() ? 1
                               : static_cast<int>(std::lround(
                                     typed.textLayout()->lineAt(0).naturalTextWidth())) +
                                     1;
    };
    int size = design;
    if (const int atDesign = used(design); atDesign > line && design > lowest) {
        // The width follows the size closely: start where it puts the fit
        // and step to the largest size that fits. A text twice as wide at
        // the floor as the line is set there without measuring further.
        size = std::clamp(design * line / atDesign, lowest, design - 1);
        if (static_cast<qint64>(atDesign) * lowest > 2 * static_cast<qint64>(line) * design) {
            size = lowest;
        } else if (used(size) <= line) {
            while (size + 1 < design && used(size + 1) <= line)
                ++size;
        } else {
            while (size > lowest) {
                --size;
                if (used(size) <= line)
                    break;
            }
        }
    }
    sized = designed;
    if (size != design)
        sized.setPixelSize(size);
    return sized;
}

void BoxWidget::applyTextFont()
{
    // Shown, the text is drawn from its caption, set in textFont() too.
    const QFont wanted = showsImage() ? designed : textFont();
    applyingFont = true;
    setFont(wanted);
    applyingFont = false;
}

void BoxWidget::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange && !applyingFont) {
        designed = font();
        applyTextFont();
    }
}

const Caption &BoxWidget::caption() const
{
    if (fittedText == text() && fittedSize == size() && fittedFor == designed &&
        fittedAlignment == alignment())
        return fitted;
    fittedText = text();
    fittedSize = size();
    fittedFor = designed;
    fittedAlignment = alignment();

    // Where the line edit puts the text while typing: its line box centred
    // in whole pixels, the text at the side its alignment gives, two pixels
    // in and one more for the cursor.
    const QRect area = textArea();
    const QFont &typingFont = textFont();
    const QFontMetrics metrics(typingFont);
    const int lineHeight = std::max(metrics.boundingRect(fittedText).height(), metrics.height());
    const int baseline = area.y() + (area.height() - lineHeight + 1) / 2 + metrics.ascent();
    const Qt::Alignment seen = QStyle::visualAlignment(layoutDirection(), alignment());
    Caption typed = Caption::placed(fittedText, typingFont, layoutDirection(), QPointF(0, 0));
    const int line = area.width() - 2 * lineEditMargin;
    const int used =
        typed.isEmpty()
            ? 1
            : static_cast<int>(std::lround(typed.textLayout()->lineAt(0).naturalTextWidth())) + 1;
    int scroll = 0;
    if (seen & Qt::AlignRight)
        scroll = used - line + 1;
    else if (seen & Qt::AlignHCenter)
        scroll = (used - line) / 2;
    typed = typed.movedBy(QPointF(area.x() + lineEditMargin - scroll, baseline));
    // The line the line edit draws its text and cursor in while typing.
    typedLine =
        QRect(area.x() + lineEditMargin - scroll, baseline - metrics.ascent(), used, lineHeight);
    const bool fits = used <= line && QRectF(area).contains(typed.ink());
    fittedAsTyped = fits || fittedText.isEmpty();
    if (fits) {
        fitted = typed;
    } else {
        // Too long or too deep for the box as typed: set as any caption is.
        fitted = Caption::fitted(fittedText, fittedFor,
                                 {QRectF(area).adjusted(lineEditMargin, 0, -lineEditMargin, 0),
                                  seen, layoutDirection(), false});
    }
    return fitted;
}

void BoxWidget::keepCursorInView()
{
    if (composing || isReadOnly())
        return;
    const qsizetype offset = hiddenStart.size();
    const qsizetype held = QLineEdit::text().size();
    if (offset + held <= longText || listened) {
        holdWholeText();
        return;
    }
    qsizetype from = offset + cursorPosition();
    if (hasSelectedText())
        from = std::min(from, offset + selectionStart());
    const qsizetype lead = from - offset;
    if ((offset == 0 || lead >= nearestLead) && lead <= farthestLead)
        return;
    holdFrom(std::max<qsizetype>(0, from - leadBeforeCursor));
}

void BoxWidget::holdWholeText()
{
    if (!hiddenStart.isEmpty())
        holdFrom(0);
}

void BoxWidget::widenFullSelection()
{
    if (hiddenStart.isEmpty() || selectionStart() != 0 ||
        selectionLength() != QLineEdit::text().size())
        return;
    holdWholeText();
    selectAll();
}

void BoxWidget::pasteWithoutControls(QClipboard::Mode mode)
{
    // As the line edit pastes: nothing to paste and nothing selected is no
    // edit.
    const QString clip = QGuiApplication::clipboard()->text(mode);
    const QString pasted = pasteDropsControls ? withoutControls(clip) : clip;
    if (!pasted.isEmpty() || hasSelectedText())
        insert(pasted);
}

void BoxWidget::keyPressEvent(QKeyEvent *event)
{
    widenFullSelection();
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteWithoutControls(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (staysNearCursor(event))
        keepCursorInView();
    else if (!leavesTextAlone(event))
        holdWholeText();
    QLineEdit::keyPressEvent(event);
}

void BoxWidget::inputMethodEvent(QInputMethodEvent *event)
{
    // What is being composed stays where it began; a committed text goes
    // in at the cursor as a typed letter does.
    widenFullSelection();
    if (!event->commitString().isEmpty() || event->replacementLength() > 0)
        keepCursorInView();
    QLineEdit::inputMethodEvent(event);
    composing = !event->preeditString().isEmpty();
}

void BoxWidget::mousePressEvent(QMouseEvent *event)
{
    // A click lands in what is shown, which the line edit holds; a triple
    // click selects everything.
    QLineEdit::mousePressEvent(event);
    widenFullSelection();
}

void BoxWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection, as the line edit does.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteWithoutControls(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

bool BoxWidget::focusChangesOnlyTheMark() const
{
    // The text looks the same typed and shown where its caption lies as
    // the line edit sets it; a selection, a placeholder or a long text
    // changes more.
    return isVisible() && !testAttribute(Qt::WA_UpdatesDisabled) && !hasSelectedText() &&
           hiddenStart.isEmpty() && (placeholderText().isEmpty() || !text().isEmpty()) &&
           (caption(), fittedAsTyped);
}

QRect BoxWidget::textLine() const
{
    // The line edit places its cursor by the text's own direction, which
    // may put it at either side: the text's whole line, a little deeper
    // than the line, as the cursor reaches below it.
    caption();
    return QRect(textArea().left(), typedLine.top() - cursorReach, textArea().width(),
                 typedLine.height() + 2 * cursorReach);
}

void BoxWidget::changeWithinTextLine(const std::function<void()> &change, bool withMark)
{
    // The line edit and the widget repaint the whole box for each of these
    // changes, where only the text's line (and the mark) changes: on a
    // large screen that is most of what an answer sends to the display.
    // Those repaints are left out, and the line before and after repainted
    // instead.
    const bool lineOnly = focusChangesOnlyTheMark();
    if (!lineOnly) {
        change();
        return;
    }
    const QRect before = textLine();
    setAttribute(Qt::WA_UpdatesDisabled, true);
    change();
    setAttribute(Qt::WA_UpdatesDisabled, false);
    if (!focusChangesOnlyTheMark()) {
        update();
        return;
    }
    QRegion changed = QRegion(before) | textLine();
    if (withMark) {
        const int mark = focusMarkWidth(height());
        changed |= QRegion(rect()) - rect().adjusted(mark, mark, -mark, -mark);
    }
    update(changed);
}

void BoxWidget::passFocus(QFocusEvent *event, bool in)
{
    // As the focus comes or goes, only the mark and the cursor change.
    changeWithinTextLine(
        [&] {
            if (in) {
                QLineEdit::focusInEvent(event);
                widenFullSelection();
            } else {
                QLineEdit::focusOutEvent(event);
                // The typing is over: the line edit holds the whole text
                // again.
                holdWholeText();
            }
            applyTextFont();
        },
        true);
}

void BoxWidget::focusInEvent(QFocusEvent *event)
{
    passFocus(event, true);
}

void BoxWidget::focusOutEvent(QFocusEvent *event)
{
    passFocus(event, false);
}

void BoxWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu's commands act at the cursor or on the selection, as their
    // keys do; its select all selects what the line edit holds, and so the
    // whole text.
    widenFullSelection();
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    connect(menu, &QMenu::triggered, this, &BoxWidget::widenFullSelection);
    // Its paste, the one command tied to the line edit's own paste, too.
    for (QAction *command : menu->actions()) {
        if (disconnect(command, SIGNAL(triggered()), this, SLOT(paste())))
            connect(command, &QAction::triggered, this,
                    [this] { pasteWithoutControls(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void BoxWidget::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // The text keeps clear of the focus mark at the sides, where the digits
    // come close; above and below, the fitted font leaves room for it.
    const int side = sideMargin(height());
    setTextMargins(side, verticalMargin, side, verticalMargin);
    applyTextFont();
}

bool BoxWidget::showsImage() const
{
    return isReadOnly() || !hasFocus();
}

void BoxWidget::setTextColor(const QColor &color)
{
    if (palette().color(QPalette::Text) == color)
        return;
    QPalette changed = palette();
    changed.setColor(QPalette::Text, color);
    // Typed into, only the text's line changes colour, with the cursor; and
    // so does a box just left, whose text is drawn from the image next in
    // the same line.
    if (!showsImage() || !paintedImage) {
        changeWithinTextLine([&] { setPalette(changed); }, false);
        return;
    }
    // Drawn from the image, the text changes colour in the same place, and
    // no pixel but its ink changes: the whole repaint that a new palette
    // brings is left out, and only the ink is repainted.
    const bool inkOnly = !testAttribute(Qt::WA_UpdatesDisabled);
    if (inkOnly)
        setAttribute(Qt::WA_UpdatesDisabled, true);
    setPalette(changed);
    if (inkOnly) {
        setAttribute(Qt::WA_UpdatesDisabled, false);
        update(inkColumn(textImage.inkBounds()));
    }
}

void BoxWidget::prepareCaption()
{
    if (showsImage())
        textImage.place(caption(), devicePixelRatioF());
}

void BoxWidget::paintEvent(QPaintEvent *event)
{
    if (!showsImage()) {
        // Typing: the line edit fills its ground and draws text and cursor.
        QLineEdit::paintEvent(event);
        paintedImage = false;
    } else {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        textImage.draw(painter, event->region(), QPointF(0, 0), caption(),
                       palette().color(QPalette::Text), devicePixelRatioF());
        paintedImage = true;
    }
    QPainter painter(this);
    const bool focused = hasFocus();
    const int width = focused ? focusMarkWidth(height()) : frameWidth;
    const QColor color = QColor::fromRgba(focused ? focusColor : frameColor);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), color);
    painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), color);
}

} // namespace tamzelo
