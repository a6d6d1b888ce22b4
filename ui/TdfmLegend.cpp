/*
 * Builds the colour-legend window from ColorLegend(): each group gets a bold title, then one row
 * per entry with a sample cell in the entry's colours and its meaning beside it. Every sample and
 * meaning label is named from its group and entry index, which sample() and meaning() look up
 * again. createAction gives a window a command that keeps one legend per window, created on first
 * use, and icon() paints the four-colour picture for its tool button.
 */
#include "TdfmLegend.h"

#include "ColorLegend.h"

#include <QAction>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace korvane {

namespace {

QString sampleName(int group, int entry) { return QStringLiteral("lblSample_%1_%2").arg(group).arg(entry); }
QString meaningName(int group, int entry) { return QStringLiteral("lblMeaning_%1_%2").arg(group).arg(entry); }

// TColor holds red in the low byte, then green, then blue: 0x0000FF gives red and 0xFF0000 gives
// blue.
QColor qColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QLabel *sampleLabel(const LegendEntry &entry, QWidget *parent)
{
    auto *label = new QLabel(entry.sample, parent);
    // Plain text, since an entry's sample may hold characters Qt would take as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    // With autoFillBackground, the Window role paints the background in BColor and WindowText the
    // text in FColor.
    palette.setColor(QPalette::Window, qColor(entry.colors.BColor));
    palette.setColor(QPalette::WindowText, qColor(entry.colors.FColor));
    label->setPalette(palette);
    // The grid's font and cell size, so a sample looks like a cell.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The named family first, then the system fixed font's own family when the named one is not
    // installed.
    font.setFamilies({QStringLiteral("Courier New"), font.family()});
    font.setPointSize(8);
    label->setFont(font);
    label->setFixedSize(48, 18);
    return label;
}

} // namespace

TdfmLegend::TdfmLegend(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("dfmLegend"));
    setWindowTitle(QStringLiteral("Korvane - Color legend"));
    auto *layout = new QGridLayout(this);
    layout->setHorizontalSpacing(10);
    int row = 0;
    const QVector<LegendGroup> &legend = ColorLegend();
    for (int g = 0; g < legend.size(); ++g) {
        auto *title = new QLabel(legend[g].title, this);
        title->setTextFormat(Qt::PlainText);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        // The title spans both columns.
        layout->addWidget(title, row++, 0, 1, 2);
        for (int e = 0; e < legend[g].entries.size(); ++e) {
            const LegendEntry &entry = legend[g].entries[e];
            QLabel *cell = sampleLabel(entry, this);
            cell->setObjectName(sampleName(g, e));
            auto *text = new QLabel(entry.meaning, this);
            text->setObjectName(meaningName(g, e));
            text->setTextFormat(Qt::PlainText);
            text->setWordWrap(true);
            // AlignTop keeps the sample at the top of its row when the meaning wraps onto several
            // lines.
            layout->addWidget(cell, row, 0, Qt::AlignTop);
            layout->addWidget(text, row++, 1);
        }
        // A 6-pixel empty row between groups, none after the last.
        if (g + 1 < legend.size())
            layout->setRowMinimumHeight(row++, 6);
    }
    // Only the meaning column stretches; samples keep their fixed 48-pixel width.
    layout->setColumnStretch(1, 1);
    // 440 pixels wide, with the height taken from the layout's size hint.
    resize(440, sizeHint().height());
}

// findChild returns nullptr when no label has that group and entry.
QLabel *TdfmLegend::sample(int group, int entry) const { return findChild<QLabel *>(sampleName(group, entry)); }

QLabel *TdfmLegend::meaning(int group, int entry) const { return findChild<QLabel *>(meaningName(group, entry)); }

QAction *TdfmLegend::createAction(QWidget *window)
{
    auto *action = new QAction(icon(), QStringLiteral("Color &legend..."), window);
    action->setObjectName(QStringLiteral("ColorLegend"));
    action->setToolTip(QStringLiteral("Color Legend"));
    action->setStatusTip(QStringLiteral("What the colours mean"));
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setIconVisibleInMenu(false);
    window->addAction(action);
    QObject::connect(action, &QAction::triggered, window, [window] {
        // Direct children only, so the legend belongs to this window and one opened for another
        // window is never reused; the first trigger creates it, later ones show and raise it.
        auto *legend = window->findChild<TdfmLegend *>(QString(), Qt::FindDirectChildrenOnly);
        if (!legend)
            legend = new TdfmLegend(window);
        legend->show();
        legend->raise();
        legend->activateWindow();
    });
    return action;
}

QIcon TdfmLegend::icon()
{
    // Four cells in the range colours, from inside to out of reach.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const TColor colors[] = {Colors::Green, Colors::Yellow, Colors::Red, Colors::Black};
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 7, 7), qColor(colors[i]));
    p.setPen(QColor(60, 60, 60));
    // A one-pixel grey outline around the four cells.
    p.drawRect(QRect(1, 1, 13, 13));
    return QIcon(pixmap);
}

} // namespace korvane
