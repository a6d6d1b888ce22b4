/*
 * Builds the planet details panel from absolutely placed labels on a raised frame: bold captions
 * and plain value fields whose widths are a character count times CharWidth, in a group of rows, a
 * minerals table and a habitability table split by two sunken bevels. Each value field records
 * which PlanetPanelTexts member it shows and what it showed last, so ShowTexts passes on only
 * changed text and colour. The captions and fields tied to the starbase hint get this view as
 * event filter, which asks the hint source for fresh text whenever the pointer enters or moves
 * over them.
 */
#include "PlanetPanelView.h"

#include "MapCanvas.h"
#include "PlainText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace korvane {

namespace {

using T = PlanetPanelTexts;

// Lines holds the y of the five rows, 16 pixels apart: a LineHeight of 14 plus a gap of 2.
constexpr int LineHeight = 14;
constexpr int CaptionGap = 2;  // between a caption and its field
constexpr int ItemGap = 6;     // between a field and the next caption
constexpr int Lines[] = {4, 20, 36, 52, 68};
// The x of the two vertical dividers; the minerals group starts one ItemGap right of the first,
// the habitability group one ItemGap right of the second.
constexpr int FirstBevel = 408;
constexpr int SecondBevel = 580;

QFont panelFont(bool bold)
{
    // The TypeWriter style hint lets the system pick another fixed-pitch face when the named
    // family is missing, so that every glyph keeps one width.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

// The width of a field of the given number of characters, e.g. 26 characters give 182 pixels; this
// holds only while the font's glyphs fit CharWidth.
int px(int chars) { return chars * PlanetPanelView::CharWidth; }

} // namespace

// A value field: a label that paints its own background, so that a changed
// value repaints the field alone and not the panel and window behind it, and
// keeps its text colour itself, where a palette change would travel through
// the widget's style and events on every pointer move.
class PanelField : public QLabel {
public:
    explicit PanelField(QWidget *parent)
        : QLabel(parent)
    {
        // The attribute tells Qt that the label covers its whole rectangle, so the widgets behind
        // it are not repainted; paintEvent must therefore fill the background itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setTextColor(const QColor &color)
    {
        if (color != m_color) {
            m_color = color;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Without this fill the previous value's text would stay under the new one, since nothing
        // behind the label is painted first.
        painter.fillRect(rect(), palette().brush(backgroundRole()));
        // An invalid colour, the state before any setTextColor, falls back to the palette's
        // foreground.
        painter.setPen(m_color.isValid() ? m_color : palette().color(foregroundRole()));
        painter.drawText(contentsRect(), int(alignment()), text());
    }

private:
    QColor m_color; // none: the palette's
};

PlanetPanelView::PlanetPanelView(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setFixedHeight(PanelHeight);
    setFocusPolicy(Qt::StrongFocus);

    // Each line lays its items out from x = 4: "Name:" is 5 characters (35 pixels), so its field
    // starts at 41 and runs 182 pixels, and "Owner:" starts at 41 + 182 + 6 = 229.
    addLine(Lines[0], {{"Name:", "lblName", &T::lblName, 26}, {"Owner:", "lblOwner", &T::lblOwner, 15}});
    addLine(Lines[1], {{"Starbase:", "lblSBase", &T::lblSBase, 22}, {"Population:", "lblPop", &T::lblPop, 7}});
    addLine(Lines[2], {{"Value:", "lblValue", &T::lblValue, 9},
                       {"Report age:", "lblAge", &T::lblAge, 4},
                       {"Capacity:", "lblCapacity", &T::lblCapacity, 4}});
    addLine(Lines[3], {{"Mines:", "lblMines", &T::lblMines, 4},
                       {"Factories:", "lblFactories", &T::lblFactories, 4},
                       {"Resources:", "lblResources", &T::lblResources, 4},
                       {"Defense:", "lblDefense", &T::lblDefense, 4}});
    addLine(Lines[4], {{"Queue:", "lblQueue", &T::lblQueue, 22}, {"Route:", "lblRoute", &T::lblRoute, 22}});
    // The dividers sit at fixed x positions rather than after the rows' end, so the two tables
    // keep their place whatever the rows' widths.
    addBevel(FirstBevel);
    addMinerals(FirstBevel + ItemGap);
    addBevel(SecondBevel);
    addHabitability(SecondBevel + ItemGap);

    for (QLabel *label : std::as_const(m_hintLabels)) {
        // Mouse tracking makes MouseMove reach the filter without a button held, so the hint is
        // rebuilt while the pointer moves over the label.
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
}

QLabel *PlanetPanelView::addCaption(const QString &text, int x, int y, int chars, Qt::Alignment align)
{
    auto *label = new QLabel(text, this);
    label->setFont(panelFont(true));
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(x, y, px(chars), LineHeight);
    // Hint captions are picked by their exact text: a caption in addLine that differs from these
    // three drops out of the hint labels.
    if (text == QLatin1String("Starbase:") || text == QLatin1String("Queue:") || text == QLatin1String("Route:"))
        m_hintLabels << label;
    return label;
}

PanelField *PlanetPanelView::addValue(const Item &item, int x, int y, bool centred, bool grows)
{
    auto *label = new PanelField(this);
    label->setObjectName(QString::fromLatin1(item.name));
    label->setTextFormat(Qt::PlainText); // names from the files, shown as they are
    label->setFont(panelFont(false));
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    // A fixed field: longer texts are cut off at its end.
    label->setGeometry(x, y, px(item.chars), LineHeight);
    // A field starts as an empty text with colour -1, so the first ShowTexts sets every non-empty
    // text and every colour other than -1.
    m_fields.push_back({label, item.member, PanelValue{QString(), -1}, px(item.chars), grows});
    // Fields join the hint labels by member pointer, the captions above by text; both must match
    // for a caption and its field to share the hint.
    if (item.member == &T::lblSBase || item.member == &T::lblQueue || item.member == &T::lblRoute)
        m_hintLabels << label;
    return label;
}

void PlanetPanelView::addLine(int y, std::initializer_list<Item> items)
{
    int x = 4;
    for (const Item &item : items) {
        const int captionChars = int(qstrlen(item.caption));
        addCaption(QString::fromLatin1(item.caption), x, y, captionChars);
        x += px(captionChars) + CaptionGap;
        // Only the Defense field grows; it is the last item of its line, so widening it moves no
        // other field.
        addValue(item, x, y, false, item.member == &T::lblDefense);
        x += px(item.chars) + ItemGap;
    }
}

void PlanetPanelView::addMinerals(int left)
{
    // Column positions: the surface field follows a 5-character caption, the rate field the
    // 7-character surface field, and the concentration field the 4-character rate field plus a
    // double gap.
    const int surface = left + px(5) + CaptionGap;
    const int rate = surface + px(7) + ItemGap;
    const int conc = rate + px(4) + 2 * ItemGap; // room for the wider head "Conc."
    auto head = [&](const char *text, int fieldX, int fieldChars) {
        const int chars = int(qstrlen(text));
        // Centres a heading over its field: "Surface" over 7 characters and "Rate" over 4 give an
        // offset of 0, while "Conc." over 3 gives (21 - 35) / 2 = -7, overhanging the field by 7
        // pixels on each side.
        const int x = fieldX + (px(fieldChars) - px(chars)) / 2;
        addCaption(QString::fromLatin1(text), x, Lines[0], chars, Qt::AlignHCenter);
    };
    head("Surface", surface, 7);
    head("Rate", rate, 4);
    head("Conc.", conc, 3);

    const Item rows[3][3] = {
        {{"Iron:", "lblSIron", &T::lblSIron, 7}, {"", "lblMRIron", &T::lblMRIron, 4}, {"", "lblMCIron", &T::lblMCIron, 3}},
        {{"Bora:", "lblSBora", &T::lblSBora, 7}, {"", "lblMRBora", &T::lblMRBora, 4}, {"", "lblMCBora", &T::lblMCBora, 3}},
        {{"Germ:", "lblSGerm", &T::lblSGerm, 7}, {"", "lblMRGerm", &T::lblMRGerm, 4}, {"", "lblMCGerm", &T::lblMCGerm, 3}},
    };
    for (int r = 0; r < 3; ++r) {
        const int y = Lines[r + 1];
        // The row caption always gets 5 characters, the same width the surface column's position
        // allows for.
        addCaption(QString::fromLatin1(rows[r][0].caption), left, y, 5);
        addValue(rows[r][0], surface, y, true);
        addValue(rows[r][1], rate, y, true);
        addValue(rows[r][2], conc, y, true);
    }
}

void PlanetPanelView::addHabitability(int left)
{
    // The padded captions keep the fields of each column in line: "Rad :" and "All :" are 5
    // characters like "Grav:", "Rad/O :" is 7 like "Grav/O:".
    const Item rows[4][2] = {
        {{"Grav:", "lblGrav", &T::lblGrav, 3}, {"Grav/O:", "lblGravO", &T::lblGravO, 3}},
        {{"Temp:", "lblTemp", &T::lblTemp, 3}, {"Temp/O:", "lblTempO", &T::lblTempO, 3}},
        {{"Rad :", "lblRad", &T::lblRad, 3}, {"Rad/O :", "lblRadO", &T::lblRadO, 3}},
        {{"All :", "lblAll", &T::lblAll, 3}, {"All/O :", "lblAllO", &T::lblAllO, 3}},
    };
    for (int r = 0; r < 4; ++r) {
        int x = left;
        for (const Item &item : rows[r]) {
            const int captionChars = int(qstrlen(item.caption));
            addCaption(QString::fromLatin1(item.caption), x, Lines[r], captionChars);
            x += px(captionChars) + CaptionGap;
            addValue(item, x, Lines[r], true);
            x += px(item.chars) + ItemGap;
        }
    }
}

void PlanetPanelView::addBevel(int x)
{
    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    // Two pixels wide, inset by 2 from the top and bottom of the fixed panel height.
    bevel->setGeometry(x, 2, 2, PanelHeight - 4);
}

void PlanetPanelView::ShowTexts(const PlanetPanelTexts &texts)
{
    // Only what changed is touched: the panel is refreshed on every pointer move.
    for (Field &f : m_fields) {
        // The member pointer picks, for this field, its value out of the whole set of panel texts.
        const PanelValue &v = texts.*(f.member);
        if (v.text != f.shown.text) {
            f.label->setText(v.text);
            if (f.grows) {
                // The 2 pixels leave a margin past the text; the width never drops below the
                // field's fixed size, so a short value does not shrink it.
                const int needed = QFontMetrics(f.label->font()).horizontalAdvance(v.text) + 2;
                f.label->resize(std::max(f.minWidth, needed), f.label->height());
            }
        }
        if (v.color != f.shown.color)
            f.label->setTextColor(toQColor(v.color));
        // The stored value is what the next call compares against, so it must be updated for text
        // and colour alike.
        f.shown = v;
    }
}

void PlanetPanelView::updateHint(QLabel *label)
{
    // Without a source the hint is empty, and an empty text switches the tool tip off.
    QString hint = m_hintSource ? m_hintSource() : QString();
    // The tool tip breaks lines at LF; the CR that follows would show as a glyph.
    hint.remove(QLatin1Char('\r'));
    label->setToolTip(plainToolTip(hint)); // it names the driver's target planet
}

bool PlanetPanelView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // Captions and fields share one list, so the same hint appears over either; any other
        // watched object passes through.
        if (auto *label = qobject_cast<QLabel *>(watched); label && m_hintLabels.contains(label))
            updateHint(label);
    }
    // The filter never consumes the event, so the labels still get it and their tool tips show as
    // usual.
    return QFrame::eventFilter(watched, event);
}

} // namespace korvane
