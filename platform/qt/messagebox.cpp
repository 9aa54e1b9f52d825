// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedPointer>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace tamzelo {

namespace {

// A message box that sizes itself for its large letters and opens where it
// hides nothing that the contestants need to see.
class GameMessageBox : public QMessageBox
{
public:
    explicit GameMessageBox(QWidget *parent) : QMessageBox(parent) {}

protected:
    void showEvent(QShowEvent *event) override
    {
        // Qt sizes the box first, for letters of an ordinary size; it is
        // sized again here once the text and title are known.
        QMessageBox::showEvent(event);
        if (!event->spontaneous()) {
            fitContents();
            place();
        }
    }

    bool event(QEvent *event) override
    {
        // Qt sizes the box again, for ordinary letters, on each layout
        // request; it is sized for its own letters again after it.
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible())
            fitContents();
        return handled;
    }

private:
    void fitContents()
    {
        const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
        const int widest = std::max(1, area.width() * 9 / 10);
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout())
            return;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // On one line wherever the screen is wide enough, else wrapped by
        // the label at the widest the screen allows.
        label->setWordWrap(false);
        layout()->activate();
        // The title bar shows the title beside the window's icon and its
        // buttons, in the desktop's own letters, much like the
        // application's ordinary ones.
        const QFontMetrics bar(QApplication::font());
        const int title = bar.horizontalAdvance(windowTitle()) + 8 * bar.height();
        int width = std::max(layout()->totalMinimumSize().width(), title);
        if (width > widest) {
            label->setWordWrap(true);
            width = widest;
        }
        layout()->activate();
        const int height = label->wordWrap() && layout()->hasHeightForWidth()
                               ? layout()->totalHeightForWidth(width)
                               : layout()->totalMinimumSize().height();
        setFixedSize(width, std::min(height, area.height()));
        // The size is settled: the requests that these changes posted would
        // only size it again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    void place()
    {
        QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect area = screen() ? screen()->availableGeometry() : QRect();
        QRect box(QPoint(0, 0), size());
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
        move(box.topLeft());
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

void showModalMessage(QWidget *parent, const QString &text)
{
    QScopedPointer<QMessageBox> box(createMessageBox(parent, text));
    box->exec();
}

} // namespace tamzelo
