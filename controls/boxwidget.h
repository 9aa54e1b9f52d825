// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caption.h"
#include "textimage.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>

#include <functional>

namespace tamzelo {

// A text box with a flat, square frame. Unless it is being typed into, it
// draws its text itself, from an image made once per text, size and font
// (the drawn operands are repainted on every answer), and in exactly the
// place where the line edit draws it while typing, so the text never moves
// as the focus comes and goes. The text keeps a margin at the sides that
// grows with the box. Text too wide for the box is set smaller, typed as
// shown, so that a whole name stays inside that margin while it is typed
// too; below the legible floor it is elided when shown and scrolls while
// typed. The frame and white ground cover the whole box, so the window
// behind it is never painted first.
//
// A line edit lays out and shapes its whole text on every change, so each
// key would cost as much as the text is long. While a long text is typed
// into, the line edit holds only its end from a little before the cursor,
// which is all it can show around the cursor, and the box keeps the rest:
// a key then costs the same however long the text. Anything that reaches
// further (Home, a word move, select all, undo, the context menu) first
// gives the line edit the whole text back, and so does the end of typing,
// when the focus leaves. Outside the box the text is whole: its text
// property, and QLineEdit itself once the typing is over. While assistive
// technology listens the line edit holds the whole text throughout, as a
// plain one does, so what it reads and each change it hears of are the
// whole text's. edited() says what changed in the whole text.
//
// A box may take what a paste brings in without its controls
// (setPasteDropsControls), where a control would look like nothing and
// change what the text means; otherwise a paste is kept as it came.
class BoxWidget : public QLineEdit, private QAccessible::ActivationObserver
{
    Q_OBJECT
    // The whole text, also for those that read the property by name.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY wholeTextChanged USER true)
public:
    explicit BoxWidget(QWidget *parent = nullptr);
    ~BoxWidget() override;

    // The whole text, also while the line edit holds only its end.
    QString text() const;
    void setText(const QString &text);
    // The whole text's length, without making it.
    qsizetype textLength() const;

    // The text as it is drawn while the box is not being typed into.
    const Caption &caption() const;
    // Lays the caption of a box not typed into out and makes its image now, as its next paint
    // would, so that the paint only copies it.
    void prepareCaption();

    // The text's colour (the palette's text colour), as the turn passes.
    void setTextColor(const QColor &color);

    // Whether a paste (its keys, the middle button, the menu) leaves out
    // the controls it brings (NUL, line breaks, tabs, escapes).
    void setPasteDropsControls(bool drops) { pasteDropsControls = drops; }

signals:
    // The user replaced `removed` characters of the whole text from `from`
    // on by `inserted`, where textEdited() gives the line edit's new text.
    // Nothing removed or inserted: the line edit said it was edited and
    // nothing changed since its text was last set, so take text() whole.
    void edited(qsizetype from, qsizetype removed, const QString &inserted);
    // The whole text changed, by an edit or a new text; textChanged() gives
    // what the line edit holds.
    void wholeTextChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    // Pastes the clipboard's text, or the selection's, without its controls.
    void pasteWithoutControls(QClipboard::Mode mode);
    QRect textArea() const;
    // The font the text is set in, typed or shown: the box's own, or as
    // much smaller as lets the whole text fit the line, not below the
    // legible floor.
    const QFont &textFont() const;
    // While typing, the line edit sets the text in textFont().
    void applyTextFont();
    // Before an edit at the cursor: the line edit holds the text from a
    // little before the cursor (or the selection) to the end, or all of a
    // text that is not long.
    void keepCursorInView();
    // Before anything that may reach beyond what the line edit holds.
    void holdWholeText();
    // A selection of all the line edit holds, made by select all, a triple
    // click or the focus from Tab, becomes one of the whole text.
    void widenFullSelection();
    // The line edit holds the whole text from start on, with the cursor,
    // the selection and the modified flag where they were.
    void holdFrom(qsizetype start);
    // Whether the focus coming or going changes only the mark and the
    // cursor: the text looks the same typed and shown.
    bool focusChangesOnlyTheMark() const;
    void passFocus(QFocusEvent *event, bool in);
    // Where the line edit draws the text and its cursor while typing.
    QRect textLine() const;
    // A stretch of ink widened to the text's line, top to bottom.
    QRect inkColumn(const QRect &ink) const;
    // Makes a change that, where the text lies as typed before and after,
    // changes only the text's line (and the focus mark, withMark), and
    // repaints only those; otherwise the whole box.
    void changeWithinTextLine(const std::function<void()> &change, bool withMark);

    // What the line edit does not hold: the text's beginning. Empty unless
    // a long text is being typed into.
    QString hiddenStart;
    // The last text the line edit said the user edited, to tell its own
    // edits from a whole new text set through QLineEdit.
    QString lastEdited;
    bool editPending = false;
    // What the line edit held before its latest change, to find what an
    // edit changed.
    QString heldBefore;
    // An input method is composing at the cursor: what the line edit holds
    // stays put until it is done.
    bool composing = false;
    // Assistive technology listens: the line edit holds the whole text.
    bool listened = QAccessible::isActive();
    // Drawing its text from the image, not typing.
    bool showsImage() const;

    // The font the box was given; font() is the text's while typing.
    QFont designed;
    bool applyingFont = false;
    mutable QString sizedText;
    mutable int sizedWidth = -1;
    mutable QFont sizedFor;
    mutable QFont sized;

    mutable QString fittedText;
    mutable QSize fittedSize;
    mutable QFont fittedFor;
    mutable Qt::Alignment fittedAlignment;
    mutable Caption fitted;
    // The caption lies where the line edit sets the text while typing (or
    // there is none), in that line.
    mutable bool fittedAsTyped = false;
    mutable QRect typedLine;
    TextImage textImage;
    // Whether the last paint drew the text from the image.
    bool paintedImage = false;
    bool pasteDropsControls = false;
};

} // namespace tamzelo
