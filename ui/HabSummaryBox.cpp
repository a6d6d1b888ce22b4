/*
 * A group box of three fixed-pitch plain-text lines that emits clicked() on a left click released
 * inside it, on Space, Return or Enter while focused, and on a left click on a line while lines
 * are clickable. The box filters its lines' events and swallows every release on them, so a click
 * on a line is handled once, by the filter, and never reaches the box as its own click.
 */
#include "HabSummaryBox.h"

#include "PlainText.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

namespace korvane {

namespace {

QLabel *summaryLine(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Courier New at 8 pt, with the TypeWriter hint so a fixed-pitch font is picked where that
    // family is missing.
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

bool isClick(const QEvent *event, const QWidget *widget)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    // Only a left-button release inside the widget counts, so moving off before releasing cancels
    // the click.
    return mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint());
}

} // namespace

HabSummaryBox::HabSummaryBox(QWidget *parent)
    : QGroupBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    gravityLine = summaryLine(QStringLiteral("lblHab_Grav"), this);
    temperatureLine = summaryLine(QStringLiteral("lblHab_Temp"), this);
    radiationLine = summaryLine(QStringLiteral("lblHab_Rad"), this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    for (QLabel *label : {gravityLine, temperatureLine, radiationLine}) {
        layout->addWidget(label);
        // The box filters its own lines so it sees their releases before they go further.
        label->installEventFilter(this);
    }
}

void HabSummaryBox::setSummary(const QString &caption, const QStringList &lines)
{
    setTitle(withLiteralAmpersands(caption)); // it holds a race name
    // value() gives an empty string for a missing line, so fewer than three lines blank the rest.
    gravityLine->setText(lines.value(0));
    temperatureLine->setText(lines.value(1));
    radiationLine->setText(lines.value(2));
}

bool HabSummaryBox::eventFilter(QObject *watched, QEvent *event)
{
    // A release the lines ignore would reach the box as its own click.
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && event->type() == QEvent::MouseButtonRelease) {
        if (m_linesClickable && isClick(event, label))
            emit clicked();
        // Every release on a line is consumed, whether it emitted or not, including while lines
        // are not clickable.
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

void HabSummaryBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Base handling first, then clicked() only for a left release inside the box.
    QGroupBox::mouseReleaseEvent(event);
    if (isClick(event, this))
        emit clicked();
}

void HabSummaryBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit clicked();
        return;
    default:
        QGroupBox::keyPressEvent(event);
    }
}

void HabSummaryBox::paintEvent(QPaintEvent *event)
{
    QGroupBox::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Inset by 1 px inside the content area, within the group box frame.
    option.rect = contentsRect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace korvane
