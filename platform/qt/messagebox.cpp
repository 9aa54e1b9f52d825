// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include "backingstorepages.h"
#include "glyphcache.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMargins>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace tamzelo {

namespace {

// The message's text as the box shows it: shaped once, broken into lines
// once for each width it is asked about, and drawn from that layout with
// the game's kept letters. A label
// that wraps lays a long text out afresh for every size it is asked for, and
// a box asks many times: with names of thousands of letters that took a
// winner's message a quarter of a second and more.
//
// The box is never larger than the screen, so no more of the text is ever
// laid out than a screen could show: its first characters, as many as a
// screen's lines hold of the narrowest letters, and lines only until they
// pass the screen's height. A name of hundreds of thousands of letters then
// costs what one of a few thousand does, and the last line shown of a text
// that goes on ends in "…".
class MessageText : public QLabel
{
public:
    MessageText(const QString &text, std::optional<TypedSpan> typed, QWidget *parent)
        : QLabel(text, parent), typed(typed)
    {
        setTextFormat(Qt::PlainText);
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // On one line, or broken into lines as wide as the widget.
    void setWrapping(bool on)
    {
        wrapping = on;
        updateGeometry();
    }
    bool isWrapping() const { return wrapping; }
    const QTextLayout *laidOut() const { return shaped.get(); }
    // The last line shown when the text is cut, as it is drawn: what fits of
    // the line before "…"; null while the whole text is shown.
    const QTextLayout *endOfCut() const { return cutEnd.get(); }

    QSize sizeHint() const override
    {
        const int width = oneLineWidth();
        // A text that cannot be shown on one line is always wrapped, and its
        // height then follows the box's width: its hint gives the height of
        // the line that showed it does not fit, not the height of the whole
        // text on lines of twice the screen's width, which would lay out and
        // shape twice what the box ever shows.
        if (brokenOnOneLine)
            return {width, static_cast<int>(std::ceil(laidOutHeight))};
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override
    {
        if (!wrapping)
            return sizeHint();
        // As narrow as an em. The box sets the height for its width, so the
        // least height here is one line's.
        const int em = QFontMetrics(font()).height();
        return {em, em};
    }
    bool hasHeightForWidth() const override { return wrapping; }
    int heightForWidth(int width) const override
    {
        return static_cast<int>(std::ceil(heightOf(wrapping ? width : oneLineWidth())));
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
            shaped.reset();
            heights.clear();
        }
    }

    void paintEvent(QPaintEvent *event) override
    {
        const double height = linesFor(wrapping ? width() : oneLineWidth());
        // A message taller than the screen allows (names of thousands of
        // letters) is read from its first words: it starts at the top, shows
        // whole lines only, and its last line shown ends in "…", as it does
        // where the text goes on past the lines laid out.
        const bool tooTall = height > this->height() && shaped->lineCount() > 1;
        const QPointF origin(0, tooTall ? 0.0 : (this->height() - height) / 2);
        int shown = shaped->lineCount();
        if (tooTall) {
            shown = 1;
            while (shown < shaped->lineCount() &&
                   shaped->lineAt(shown).rect().bottom() <= this->height())
                ++shown;
        }
        const bool cut = tooTall || goesOn;
        if (!cut)
            cutEnd.reset();
        const QRectF area(event->rect());
        const QColor ink = palette().color(QPalette::WindowText);
        const qreal ratio = devicePixelRatioF();
        GlyphCache &letters = GlyphCache::shared();
        QPainter painter(this);
        // Only the lines in the part to be painted are drawn, from the kept
        // letters: the box's letters are often far larger than those Qt
        // keeps, and would be filled from their outlines one by one. A
        // letter's marks and tails may reach past its line, by less than a
        // line's height, so the lines next to the part are drawn too.
        for (int i = 0; i < shown; ++i) {
            const QTextLine line = shaped->lineAt(i);
            const QRectF reach =
                line.rect().translated(origin).adjusted(0, -line.height(), 0, line.height());
            if (reach.top() > area.bottom())
                break;
            if (!reach.intersects(area))
                continue;
            if (cut && i == shown - 1) {
                letters.draw(painter, endOfCutFor(line), origin, ink, ratio);
                continue;
            }
            letters.draw(painter, line, origin, ink, ratio);
        }
    }

private:
    // The part of the screen a box can take up: the box is never larger.
    QRect screenArea() const
    {
        const QScreen *on = screen();
        const QRect area = on ? on->availableGeometry() : QRect();
        return area.isEmpty() ? QRect(0, 0, 800, 600) : area;
    }

    // Twice the screen's width: a text that does not fit on one line that
    // wide is broken into lines whatever the box's width, as it can never
    // be shown on one.
    int oneLine() const { return 2 * screenArea().width(); }

    // The last line shown of a cut message: as much of the line as fits
    // before "…", where the text goes on. Kept for the line it was made for.
    QTextLine endOfCutFor(const QTextLine &line) const
    {
        const QRectF place = line.rect();
        if (cutEnd && cutEndFor == std::pair(line.textStart(), place))
            return cutEnd->lineAt(0);
        cutEndFor = {line.textStart(), place};
        const QString ellipsis(QChar(0x2026));
        // Twice the line's letters fill it whatever their widths: no more of
        // the text is shaped.
        const QString rest = shaped->text().mid(line.textStart(), 2 * line.textLength() + 8);
        QTextLayout fitting(rest, font());
        fitting.setTextOption(shaped->textOption());
        fitting.beginLayout();
        QTextLine first = fitting.createLine();
        const qreal room = line.width() - QFontMetricsF(font()).horizontalAdvance(ellipsis);
        first.setLineWidth(std::max<qreal>(1, room));
        fitting.endLayout();
        // Letters shaped next to "…" may take more room than they did next
        // to the rest (a joining letter takes its final form): one letter
        // fewer at a time until the line holds the "…" too.
        QTextOption oneLineOnly = shaped->textOption();
        oneLineOnly.setWrapMode(QTextOption::NoWrap);
        for (qsizetype kept = first.textLength();; --kept) {
            while (kept > 0 && rest.at(kept - 1).isHighSurrogate())
                --kept;
            cutEnd = std::make_unique<QTextLayout>(rest.left(kept).trimmed() + ellipsis, font());
            cutEnd->setTextOption(oneLineOnly);
            cutEnd->setCacheEnabled(true);
            cutEnd->beginLayout();
            QTextLine shownLine = cutEnd->createLine();
            shownLine.setLineWidth(line.width());
            shownLine.setPosition(line.position());
            cutEnd->endLayout();
            if (kept <= 0 || shownLine.naturalTextWidth() <= line.width())
                return shownLine;
        }
    }

    QTextLayout &layout() const
    {
        if (!shaped) {
            // No more of the text than a screen could show: as many lines
            // as the screen is tall, and a screen's width of the narrowest
            // letters on each (a tenth of an em, a hair space). Characters
            // that take no room at all (marks piled on one letter, joiners)
            // are cut at that count too.
            const QRect area = screenArea();
            const QFontMetricsF metrics(font());
            const double em = std::max(1.0, metrics.height());
            const auto rows = static_cast<qsizetype>(area.height() / metrics.lineSpacing()) + 2;
            const auto most = rows * static_cast<qsizetype>(std::ceil(10 * area.width() / em));
            QString text = this->text();
            std::optional<TypedSpan> name = typed;
            cutShort = text.size() > most;
            if (cutShort) {
                qsizetype kept = most;
                if (text.at(kept - 1).isHighSurrogate())
                    --kept;
                text.truncate(kept);
                if (name && name->start >= kept)
                    name.reset();
                else if (name)
                    name->length = std::min(name->length, kept - name->start);
            }
            // A line break in the text breaks the line as a label would; a
            // name is drawn isolated, its own breaks as blanks.
            QString lines = name ? withIsolated(text, *name) : text;
            lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
            shaped = std::make_unique<QTextLayout>(lines, font());
            QTextOption option(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft));
            option.setTextDirection(layoutDirection());
            // A name of thousands of letters without a space still breaks.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            shaped->setTextOption(option);
            shaped->setCacheEnabled(true);
            laidOutFor = -1;
            natural = -1;
            cutEnd.reset();
        }
        return *shaped;
    }

    // The width of the text on one line, or oneLine() where it never fits
    // on one.
    int oneLineWidth() const
    {
        if (natural < 0 || !shaped) {
            const int widest = oneLine();
            brokenOnOneLine = linesFor(widest, true);
            natural = goesOn ? widest : static_cast<int>(std::ceil(shaped->maximumWidth()));
        }
        return natural;
    }

    // The height of the lines at that width: the box asks for several widths
    // in turn, and each is broken into lines once. Where the text fits on
    // one line it is that line's height.
    double heightOf(int width) const
    {
        const int key = std::min(width, oneLineWidth());
        if (const auto known = heights.find(key); known != heights.end())
            return known->second;
        const double height = linesFor(key);
        heights.emplace(key, height);
        return height;
    }

    // Breaks the text into lines of that width, kept until another width is
    // asked for, and only until they are taller than the screen: the rest
    // is never shown. The height of the lines laid out.
    double linesFor(int width) const
    {
        linesFor(width, false);
        return laidOutHeight;
    }

    // The same, or with untilBroken only until a line is broken where the
    // text goes on rather than at a line break of its own: whether that
    // happened. Such lines are laid out only in part, so they are not kept.
    bool linesFor(int width, bool untilBroken) const
    {
        QTextLayout &text = layout();
        if (width == laidOutFor)
            return false;
        laidOutFor = width;
        const int tallest = screenArea().height();
        const QString &chars = text.text();
        bool broken = false;
        text.beginLayout();
        double y = 0;
        qsizetype end = 0;
        for (QTextLine line = text.createLine(); line.isValid(); line = text.createLine()) {
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += line.height();
            end = line.textStart() + line.textLength();
            if (y > tallest)
                break;
            broken = untilBroken && end < chars.size() && chars.at(end - 1) != QChar::LineSeparator;
            if (broken)
                break;
        }
        text.endLayout();
        laidOutHeight = y;
        goesOn = cutShort || end < chars.size();
        if (broken)
            laidOutFor = -1;
        return broken;
    }

    bool wrapping = false;
    std::optional<TypedSpan> typed;
    mutable std::unique_ptr<QTextLayout> shaped;
    // The text was longer than a screen could show, and only its start is
    // laid out.
    mutable bool cutShort = false;
    mutable int laidOutFor = -1;
    mutable double laidOutHeight = 0;
    // The lines laid out end before the text does.
    mutable bool goesOn = false;
    mutable int natural = -1;
    // The text does not fit on a line of twice the screen's width.
    mutable bool brokenOnOneLine = false;
    mutable std::map<int, double> heights; // by width, up to the natural width
    mutable std::unique_ptr<QTextLayout> cutEnd;
    mutable std::pair<int, QRectF> cutEndFor; // the line's start and place
};

// The style of a box's row of buttons: the application's own, except that
// its buttons are made without icons. The OK button shows its caption
// alone, and a standard button's icon would be looked up file by file in
// the desktop's icon themes each time a box is made, only to be taken off.
class ButtonsWithoutIcons : public QProxyStyle
{
public:
    ButtonsWithoutIcons() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// A message box that sizes itself for its large letters and opens where it
// hides nothing that the contestants need to see.
class GameMessageBox : public QMessageBox
{
public:
    explicit GameMessageBox(QWidget *parent) : QMessageBox(parent)
    {
        // A message is about the window it is shown over: when that window
        // is closed (by its close box, or because another program destroyed
        // it), the message goes with it.
        if (parent)
            parent->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && isVisible() &&
            watched == parentWidget()->window())
            reject();
        return QMessageBox::eventFilter(watched, event);
    }

    void showEvent(QShowEvent *event) override
    {
        // Qt sizes the box first, for letters of an ordinary size; it is
        // sized again here once the text and title are known.
        QMessageBox::showEvent(event);
        if (!event->spontaneous()) {
            fitContents();
            place();
            // Its size settled, the box's backing store is made ready while
            // the window manager frames the box: with long names the box is
            // a large window, whose fresh memory the first paint would
            // otherwise take page by page.
            prepareBackingStorePages(*this);
        }
    }

    bool event(QEvent *event) override
    {
        // Qt sizes the box again, for ordinary letters, on each layout
        // request. Shown, the box would take that size and then its own
        // again: two sizes and a paint of each on the screen. It is sized
        // for its own letters alone instead, which leaves a settled box as
        // it is.
        if (event->type() == QEvent::LayoutRequest && isVisible()) {
            const bool handled = QDialog::event(event);
            fitContents();
            return handled;
        }
        return QMessageBox::event(event);
    }

private:
    void fitContents()
    {
        const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
        const int widest = std::max(1, area.width() * 9 / 10);
        auto *label =
            dynamic_cast<MessageText *>(findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
        if (!label || !layout())
            return;
        // What the size follows. A layout request that changes none of it
        // (the box has become active, its button has taken the focus)
        // leaves the box as it is: sizing it again would lay its text out
        // once on one line and once wrapped, and repaint it.
        const FittedFor inputs{area, frameMargins(), label->text(), windowTitle(), font()};
        if (fitted == inputs)
            return;
        fitted = inputs;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // On one line wherever the screen is wide enough, else wrapped by
        // the label at the widest the screen allows.
        label->setWrapping(false);
        layout()->activate();
        // The title bar shows the title beside the window's icon and its
        // buttons, in the desktop's own letters, much like the
        // application's ordinary ones.
        const QFontMetrics bar(QApplication::font());
        const int title = bar.horizontalAdvance(windowTitle()) + 8 * bar.height();
        int width = std::max(layout()->totalMinimumSize().width(), title);
        if (width > widest) {
            label->setWrapping(true);
            width = widest;
        }
        layout()->activate();
        const int height = label->isWrapping() && layout()->hasHeightForWidth()
                               ? layout()->totalHeightForWidth(width)
                               : layout()->totalMinimumSize().height();
        // A box taller than the screen keeps its title bar on it too: the
        // frame's own height, as its window will be framed (the same before
        // and after, so the box is not sized again once it is framed), or
        // room for a title bar where no frame is known.
        const QMargins margins = frameMargins();
        const int framed = margins.top() + margins.bottom();
        const int frame = framed > 0 ? framed : 2 * bar.height();
        setFixedSize(width, std::min(height, std::max(1, area.height() - frame)));
        // The size is settled: the requests that these changes posted would
        // only size it again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    // The frame the window manager puts round the box, title bar and all:
    // the box's own once it has been framed, else the one its window was
    // framed with, less the grip a box of fixed size does not get: its
    // bottom edge is as thin as its sides.
    QMargins frameMargins() const
    {
        QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
        if (margins.isNull() && over && over->windowHandle()) {
            margins = over->windowHandle()->frameMargins();
            margins.setBottom(std::min(margins.bottom(), margins.left()));
        }
        return margins;
    }

    struct FittedFor
    {
        QRect area;
        QMargins frame;
        QString text;
        QString title;
        QFont font;
        bool operator==(const FittedFor &) const = default;
    };
    std::optional<FittedFor> fitted;

    void place()
    {
        QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect area = screen() ? screen()->availableGeometry() : QRect();
        // The whole frame is placed here; the box itself goes inside (move()
        // would take its margins as they are known now, none before the
        // box is framed).
        const QMargins margins = frameMargins();
        QRect box(QPoint(0, 0), size().grownBy(margins));
        const QRect window = over ? over->geometry() : area;
        box.moveCenter(window.center());
        const auto *host = dynamic_cast<const MessageHost *>(over);
        const QRect clear = host ? host->messageKeepClear() : QRect();
        if (!clear.isEmpty() && box.intersects(clear)) {
            // Below what must stay seen, else above it, as long as the box
            // stays on the window; else over the middle after all.
            const int gap = fontMetrics().height() / 2;
            QRect below = box;
            below.moveTop(clear.bottom() + 1 + gap);
            QRect above = box;
            above.moveBottom(clear.top() - 1 - gap);
            if (window.contains(below))
                box = below;
            else if (window.contains(above))
                box = above;
        }
        if (!area.isEmpty()) {
            // Whole on the screen whatever the window's place.
            box.moveLeft(std::clamp(box.left(), area.left(),
                                    std::max(area.left(), area.right() - box.width() + 1)));
            box.moveTop(std::clamp(box.top(), area.top(),
                                   std::max(area.top(), area.bottom() - box.height() + 1)));
        }
        setGeometry(box.marginsRemoved(margins));
    }
};

} // namespace

QMessageBox *createMessageBox(QWidget *parent, const QString &text)
{
    auto *box = new GameMessageBox(parent);
    box->setWindowTitle(QString::fromUtf8(applicationTitle));
    // A message is closed with its OK button; it has nothing to minimise
    // or to grow.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
    box->setIcon(QMessageBox::NoIcon);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    if (auto *buttons = box->findChild<QDialogButtonBox *>()) {
        auto *style = new ButtonsWithoutIcons;
        style->setParent(box);
        buttons->setStyle(style);
    }
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setWindowModality(Qt::ApplicationModal);

    const auto *host = parent ? dynamic_cast<const MessageHost *>(parent->window()) : nullptr;
    QFont font = host ? host->messageFont() : box->font();
    if (!host) {
        // Readable from across the room on a large screen, like the race.
        if (const QScreen *screen = box->screen(); screen && screen->size().height() > 1080)
            font.setPointSizeF(font.pointSizeF() * screen->size().height() / 1080.0);
    }
    box->setFont(font);
    // The box's own label keeps the text (it is the message, as the box
    // reports it) but is not shown: the text is shown by one laid out once.
    auto *source = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    if (source && grid && grid->indexOf(source) >= 0) {
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(grid->indexOf(source), &row, &column, &rows, &columns);
        source->setObjectName(QStringLiteral("qt_msgbox_source"));
        source->hide();
        grid->removeWidget(source);
        auto *shown = new MessageText(text, host ? host->messageTyped(text) : std::nullopt, box);
        shown->setObjectName(QStringLiteral("qt_msgbox_label"));
        grid->addWidget(shown, row, column, rows, columns);
    }
    const QFontMetrics metrics(font);
    // Room round the text that grows with the letters, so large ones do
    // not run into the box's edges.
    if (QLayout *layout = box->layout()) {
        const int margin = metrics.height() / 2;
        layout->setContentsMargins(margin, margin, margin, margin);
    }
    if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
        // A large button, its caption alone and clear of its edges: an em
        // and a half of room at each side and half an em above and below.
        ok->setIcon(QIcon());
        const int em = QFontInfo(font).pixelSize();
        ok->setMinimumSize(metrics.horizontalAdvance(ok->text()) + 3 * em, metrics.height() + em);
        // The focus starts on it, so Enter and Space both close the box.
        ok->setFocus(Qt::OtherFocusReason);
    }
    return box;
}

namespace {

const MessageText *shownText(const QMessageBox &box)
{
    return dynamic_cast<const MessageText *>(
        box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
}

} // namespace

const QTextLayout *shownTextLayout(const QMessageBox &box)
{
    const MessageText *shown = shownText(box);
    return shown ? shown->laidOut() : nullptr;
}

const QTextLayout *shownEndOfCut(const QMessageBox &box)
{
    const MessageText *shown = shownText(box);
    return shown ? shown->endOfCut() : nullptr;
}

void showModalMessage(QWidget *parent, const QString &text)
{
    // The box is a child of the window it is shown over, which may be
    // deleted while it is open, and the box with it.
    const QPointer<QMessageBox> box(createMessageBox(parent, text));
    box->exec();
    delete box.data();
}

} // namespace tamzelo
