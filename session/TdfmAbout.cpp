/*
 * Paints the program's logo into a pixmap and builds the About dialog around it. KorvaneLogo
 * scales every shape from the requested size: a dark sky with stars at fixed places, a shaded
 * sphere, a ring around it and "KV" near the bottom. The dialog shows the logo on the left in a
 * LogoLabel, where a left-button release opens HomePage(). The right-hand column holds the name,
 * version, description, link and a Done button that accepts the dialog.
 */
#include "TdfmAbout.h"

#include "KorvaneConfig.h"
#include "Services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace korvane {

namespace {

class LogoLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base handler runs first; only a left-button release opens the page, so other buttons
        // do nothing.
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            ShellOpen(this, HomePage(), false);
    }
};

} // namespace

QPixmap KorvaneLogo(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(8, 10, 40));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A few stars, always in the same places.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 255));
    quint32 seed = 12345;
    for (int i = 0; i < 40; ++i) {
        // The seed starts at a fixed value and each coordinate advances it once, wrapping at 32
        // bits, so a given size always gets the same 40 stars; the modulo keeps x within
        // 0..width-1.
        seed = seed * 1103515245u + 12345u;
        const int x = int((seed >> 8) % quint32(size.width()));
        seed = seed * 1103515245u + 12345u;
        const int y = int((seed >> 8) % quint32(size.height()));
        p.drawEllipse(QPointF(x, y), 0.8, 0.8);
    }
    const QPointF centre(size.width() / 2.0, size.height() * 0.42);
    // For the 100x300 logo: r = 30 and centre = (50, 126).
    const qreal r = std::min(size.width(), size.height()) * 0.3;
    QRadialGradient body(centre - QPointF(r / 3, r / 3), r * 1.4);
    body.setColorAt(0, QColor(120, 200, 140));
    body.setColorAt(1, QColor(20, 80, 60));
    p.setBrush(body);
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(250, 210, 90), r * 0.12));
    // The ring is 1.6r by 0.45r with a 0.12r pen; for r = 30 that is 48 by 13.5 with a 3.6 px
    // line.
    p.drawEllipse(centre, r * 1.6, r * 0.45);
    p.setPen(QColor(250, 210, 90));
    QFont font = p.font();
    font.setBold(true);
    // For 100 px of width the letters are 20 px tall, in a band from 72% to 92% of the height.
    font.setPixelSize(int(size.width() * 0.2));
    p.setFont(font);
    p.drawText(QRectF(0, size.height() * 0.72, size.width(), size.height() * 0.2), Qt::AlignCenter,
               QStringLiteral("KV"));
    return pixmap;
}

TdfmAbout::TdfmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dfmAbout"));
    setWindowTitle(QStringLiteral("Korvane - About"));

    auto *logo = new LogoLabel(this);
    // The pixmap matches the label's fixed size, so it is shown unscaled.
    logo->setPixmap(KorvaneLogo(QSize(100, 300)));
    logo->setFixedSize(100, 300);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(HomePage());

    auto *name = new QLabel(QStringLiteral("Zenthra! Korvane"), this);
    QFont big = name->font();
    big.setPointSize(18);
    big.setBold(true);
    name->setFont(big);
    // Adjacent-literal concatenation needs both macros to expand to string literals.
    auto *version = new QLabel(QStringLiteral("Version " KORVANE_VERSION_SHORT " (Build " KORVANE_BUILD ")"), this);
    auto *text = new QLabel(QStringLiteral("The habitability analyser for Zenthra! players.\n\n"
                                           "Merges the planet reports of your game, measures every planet against "
                                           "the hab ranges of your race and of your rivals, and shows the result "
                                           "as a coloured grid and map."),
                            this);
    text->setWordWrap(true);
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(HomePage()), this);
    link->setOpenExternalLinks(true);
    auto *done = new QPushButton(QStringLiteral("Done"), this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    auto *right = new QVBoxLayout;
    right->addWidget(name);
    right->addWidget(version);
    right->addSpacing(12);
    right->addWidget(text);
    right->addWidget(link);
    right->addStretch(1);
    right->addWidget(done, 0, Qt::AlignRight);
    auto *layout = new QHBoxLayout(this);
    // Without left or top margins the logo meets the window edges.
    layout->setContentsMargins(0, 0, 12, 12);
    layout->addWidget(logo);
    layout->addLayout(right, 1);
    // The height equals the logo's 300 px.
    setFixedSize(422, 300);
}

} // namespace korvane
