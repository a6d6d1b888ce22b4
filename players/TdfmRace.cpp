/*
 * Builds and runs the hab range dialog for one player slot on a copy of its record held in m_race.
 * The constructor lays out three flag boxes, a terraform group and one range row per hab
 * dimension, then shows the copy. The arrow, widen, narrow and immune controls edit only the copy
 * through the range functions and then redraw every row with refreshRows. The claim adjuster,
 * total terraforming and terraform choices are read back only in Button1Click, which writes the
 * whole copy into the workspace's player table.
 */
#include "TdfmRace.h"

#include "HabBar.h"
#include "Scales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

namespace korvane {

namespace {

// suffix is appended to the classic object names, so the Grav entry gives names such as
// sbtnLeftGrav and cbTerraGrav.
struct DimensionText {
    const char *suffix;   // of the control names
    const char *caption;  // of the row
    const char *immune;   // caption of the immune box
    QColor barColor;
};

// Rad is the fallback: its case breaks out of the switch, and any value outside the three cases
// also reaches the final return, so every path returns a value.
DimensionText textOf(HabDimension dim)
{
    switch (dim) {
    case HabDimension::Grav:
        return {"Grav", "Gravity", "Immune to &Gravity", QColor(0x00, 0x00, 0x80)}; // navy
    case HabDimension::Temp:
        return {"Temp", "Temperature", "Immune to &Temperature", QColor(0xFF, 0x00, 0x00)};
    case HabDimension::Rad:
        break;
    }
    return {"Rad", "Radiation", "Immune to &Radiation", QColor(0x00, 0x80, 0x00)};
}

// Positions inside the "Hab Range" box; rows are 72 pixels apart.
constexpr int FirstRowTop = 24;
// With dimension values 0, 1 and 2, the row tops are 24, 96 and 168.
constexpr int RowSpacing = 72;
// These x positions are before m_rowShift is added; each row's widgets are moved right by that
// shift together.
constexpr int ArrowLeftX = 72;
constexpr int ScaleX = 104;
constexpr int ArrowRightX = 411;
constexpr int ValueLabelX = 438;
constexpr int ButtonSize = 25;

// Flat and auto-raised buttons draw no focus mark in most styles; these
// take Tab focus, so they draw the style's focus frame themselves.
template <class Button>
class FocusMarked : public Button {
public:
    using Button::Button;

protected:
    // The base class paints the button first; the focus frame is drawn over it, 2 pixels inside
    // the edges, only while the button has focus.
    void paintEvent(QPaintEvent *event) override
    {
        Button::paintEvent(event);
        if (!this->hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = this->rect().adjusted(2, 2, -2, -2);
        frame.backgroundColor = this->palette().color(QPalette::Button);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
};

// Widen and narrow buttons: flat, bold, and not auto-default, so a focused range button does not
// take Enter away from the Done default button.
QPushButton *rangeSizeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new FocusMarked<QPushButton>(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setAutoDefault(false);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    return button;
}

// StrongFocus lets the arrow buttons take focus by Tab and by click, and FocusMarked then shows
// that focus.
QToolButton *arrowButton(Qt::ArrowType arrow, const QString &name, QWidget *parent)
{
    auto *button = new FocusMarked<QToolButton>(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setAutoRepeat(true); // held down, the range keeps moving
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// m_race is a TPlayer value member, so it holds its own copy of the slot's record; edits reach the
// workspace only through Button1Click.
TdfmRace::TdfmRace(Workspace &ws, int slot, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_ws(ws), m_slot(slot), m_race(ws.Players[size_t(slot)])
{
    Q_ASSERT(slot >= 0 && slot <= MaxPlayers);
    setObjectName(QStringLiteral("dfmRace"));
    createControls();

    // Opening only shows the copy: the rules for user changes do not run.
    setWindowTitle(QStringLiteral("Zenthra! Korvane - Hab range for the ") + m_race.Name);
    UpdateHabRange(m_race);
    rangeUnknownCheck->setChecked(m_race.HabUnknown);
    // The hab group is disabled while the range is unknown, the same rule cbUnknownClick applies
    // when the box is clicked.
    habRangeGroup->setEnabled(!m_race.HabUnknown);
    claimAdjusterCheck->setChecked(m_race.ClaimAdjuster);
    totalTerraformingCheck->setChecked(m_race.TT);
    // Runs after the total terraforming box is set, because the level list it fills depends on
    // that box.
    fillTerraformLists();
    // The immune boxes are set before refreshRows, which enables the row buttons from the copy's
    // Immune flags.
    for (HabDimension dim : HabDimensions)
        row(dim).immune->setChecked(habRange(m_race, dim).Immune);
    refreshRows();
}

// Widths are measured before positions are set: the flag boxes set where the terraform group
// starts, and the captions and value texts set the row shift and the hab group width.
void TdfmRace::createControls()
{
    const QString caHint = QStringLiteral("Check this if your race is a CA.");
    claimAdjusterCheck = new QCheckBox(QStringLiteral("&Claim Adjuster"), this);
    claimAdjusterCheck->setObjectName(QStringLiteral("cbClaimAdj"));
    claimAdjusterCheck->setToolTip(caHint);
    totalTerraformingCheck = new QCheckBox(QStringLiteral("T&otal Terraforming"), this);
    totalTerraformingCheck->setObjectName(QStringLiteral("cbTT"));
    totalTerraformingCheck->setToolTip(caHint);
    rangeUnknownCheck = new QCheckBox(QStringLiteral("Hab range &unknown"), this);
    rangeUnknownCheck->setObjectName(QStringLiteral("cbUnknown"));
    int flagsWidth = 152;
    int top = 8;
    // The flags are stacked 22 pixels apart at tops 8, 30 and 52; the second loop then gives all
    // three the widest width, at least 152.
    for (QCheckBox *flag : {claimAdjusterCheck, totalTerraformingCheck, rangeUnknownCheck}) {
        flagsWidth = std::max(flagsWidth, flag->sizeHint().width());
        flag->move(8, top);
        top += 22;
    }
    for (QCheckBox *flag : {claimAdjusterCheck, totalTerraformingCheck, rangeUnknownCheck})
        flag->resize(flagsWidth, 20);

    // The places of the rows suit the classic 8 pt dialog font; a wider font
    // moves the rows right rather than cutting their captions off.
    const QFontMetrics metrics(font());
    int captionWidth = 0;
    for (HabDimension dim : HabDimensions)
        captionWidth = std::max(captionWidth, metrics.horizontalAdvance(QString::fromLatin1(textOf(dim).caption)));
    // Example: if the widest caption measures 80 pixels, the shift is 80 + 10 - 72 = 18; captions
    // up to 62 pixels leave the shift at 0.
    m_rowShift = std::max(0, captionWidth + 10 - ArrowLeftX);
    int valueWidth = 0;
    // The value label must fit the widest text of each dimension, plus 8 pixels of margin.
    for (const QString &widest : {QStringLiteral("-200") + QChar(0x00B0) + u'C', QStringLiteral("8.00g"),
                                  QStringLiteral("100mR")})
        valueWidth = std::max(valueWidth, metrics.horizontalAdvance(widest) + 8);
    // Example: with no shift and a value width of 45, 438 + 0 + 45 + 4 = 487, so the classic width
    // of 487 holds.
    const int habWidth = std::max(487, ValueLabelX + m_rowShift + valueWidth + 4);

    // The terraform group starts at least 8 pixels right of the flags and ends at the hab group's
    // right edge, 8 + habWidth.
    const int terraX = std::max(168, 8 + flagsWidth + 8);
    terraformGroup = new QGroupBox(QStringLiteral("&Terraform level"), this);
    terraformGroup->setObjectName(QStringLiteral("GroupBox2"));
    terraformGroup->setGeometry(terraX, 4, 8 + habWidth - terraX, 70);
    // Example: at x 168 and a group width of 327, each column is (327 - 20) / 3 = 102, so the
    // labels and lists sit at x 10, 112 and 214, each 92 wide.
    const int terraColumn = (terraformGroup->width() - 20) / 3;

    habRangeGroup = new QGroupBox(QStringLiteral("Hab Range"), this);
    habRangeGroup->setObjectName(QStringLiteral("gbHabRange"));
    habRangeGroup->setGeometry(8, 80, habWidth, 230);

    // Runs after m_rowShift and the hab group's geometry are set, because createRangeRow places
    // widgets by both.
    for (HabDimension dim : HabDimensions) {
        const int index = int(dim);
        RangeRow r = createRangeRow(dim, FirstRowTop + index * RowSpacing);
        auto *terraLabel = new QLabel(QString::fromLatin1(textOf(dim).caption), terraformGroup);
        terraLabel->setGeometry(10 + index * terraColumn, 20, terraColumn - 10, 16);
        r.terraform = new QComboBox(terraformGroup);
        r.terraform->setObjectName(QStringLiteral("cbTerra") + QLatin1String(textOf(dim).suffix));
        r.terraform->setGeometry(10 + index * terraColumn, 38, terraColumn - 10, 24);
        terraLabel->setBuddy(r.terraform);
        // Rows are stored at the dimension's integer value, which is how row() finds them again.
        m_rows[size_t(index)] = r;
    }

    // The dialog is the hab group plus 8-pixel margins on each side; Done and Cancel are
    // right-aligned, so a width of 503 puts them at x 332 and 420.
    const int width = habWidth + 16;
    doneButton = new QPushButton(QStringLiteral("Done"), this);
    doneButton->setObjectName(QStringLiteral("Button1"));
    doneButton->setDefault(true);
    doneButton->setGeometry(width - 171, 318, 75, 25);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Button2"));
    cancelButton->setAutoDefault(false);
    cancelButton->setGeometry(width - 83, 318, 75, 25);

    // clicked is emitted only when the user acts, not on setChecked, so the constructor's
    // setChecked calls do not run these slots.
    connect(rangeUnknownCheck, &QCheckBox::clicked, this, &TdfmRace::cbUnknownClick);
    connect(totalTerraformingCheck, &QCheckBox::clicked, this, &TdfmRace::cbTTClick);
    connect(doneButton, &QPushButton::clicked, this, &TdfmRace::Button1Click);
    connect(cancelButton, &QPushButton::clicked, this, &TdfmRace::Button2Click);

    setFixedSize(width, 352);
}

// Lays out one row in two lines: caption, left arrow, bar, right arrow and value label on top,
// then widen, immune and narrow 30 pixels below, all shifted right by m_rowShift.
TdfmRace::RangeRow TdfmRace::createRangeRow(HabDimension dim, int top)
{
    const DimensionText text = textOf(dim);
    const QString suffix = QLatin1String(text.suffix);
    const QString caption = QString::fromLatin1(text.caption);
    const QString lower = caption.toLower();
    RangeRow r;

    auto *rowLabel = new QLabel(caption, habRangeGroup);
    // The caption ends 6 pixels before the left arrow, so a wider caption is what pushes the arrow
    // right.
    rowLabel->setGeometry(4, top, ArrowLeftX + m_rowShift - 6, ButtonSize);

    r.left = arrowButton(Qt::LeftArrow, QStringLiteral("sbtnLeft") + suffix, habRangeGroup);
    r.left->setGeometry(ArrowLeftX + m_rowShift, top, ButtonSize, ButtonSize);
    r.left->setToolTip(QStringLiteral("Move the %1 range one click left").arg(lower));
    // The arrows show no text, so their tooltip also serves as their accessible name.
    r.left->setAccessibleName(r.left->toolTip());

    r.bar = new HabBar(text.barColor, habRangeGroup);
    r.bar->setObjectName(QStringLiteral("background") + suffix);
    r.bar->move(ScaleX + m_rowShift, top);

    r.right = arrowButton(Qt::RightArrow, QStringLiteral("sbtnRight") + suffix, habRangeGroup);
    r.right->setGeometry(ArrowRightX + m_rowShift, top, ButtonSize, ButtonSize);
    r.right->setToolTip(QStringLiteral("Move the %1 range one click right").arg(lower));
    r.right->setAccessibleName(r.right->toolTip());

    r.value = new QLabel(habRangeGroup);
    r.value->setObjectName(QStringLiteral("lbl") + suffix);
    r.value->setAlignment(Qt::AlignCenter);
    const int valueX = ValueLabelX + m_rowShift;
    // The value label reaches from 10 pixels above the row to 2 pixels before the group's right
    // edge, so it depends on the group width set in createControls.
    r.value->setGeometry(valueX, top - 10, habRangeGroup->width() - valueX - 2, 48);

    const int buttonTop = top + ButtonSize + 5;
    r.enlarge = rangeSizeButton(QStringLiteral("<<     >>"), QStringLiteral("btnEnlarge") + suffix, habRangeGroup);
    r.enlarge->setGeometry(ArrowLeftX + m_rowShift, buttonTop, 75, ButtonSize);
    r.enlarge->setToolTip(QStringLiteral("Widen the %1 range").arg(lower));
    r.enlarge->setAccessibleName(r.enlarge->toolTip());

    r.immune = new QCheckBox(QString::fromLatin1(text.immune), habRangeGroup);
    r.immune->setObjectName(QStringLiteral("cbImmune") + suffix);
    r.immune->setGeometry(160 + m_rowShift, buttonTop, 195, ButtonSize);

    r.shrink = rangeSizeButton(QStringLiteral(">>     <<"), QStringLiteral("btnShrink") + suffix, habRangeGroup);
    r.shrink->setGeometry(360 + m_rowShift, buttonTop, 75, ButtonSize);
    r.shrink->setToolTip(QStringLiteral("Narrow the %1 range").arg(lower));
    r.shrink->setAccessibleName(r.shrink->toolTip());

    // Each lambda captures its row's dimension, so one slot per action serves all three rows.
    connect(r.left, &QToolButton::clicked, this, [this, dim] { sbtnLeftClick(dim); });
    connect(r.right, &QToolButton::clicked, this, [this, dim] { sbtnRightClick(dim); });
    connect(r.enlarge, &QPushButton::clicked, this, [this, dim] { btnEnlargeClick(dim); });
    connect(r.shrink, &QPushButton::clicked, this, [this, dim] { btnShrinkClick(dim); });
    connect(r.immune, &QCheckBox::clicked, this, [this, dim] { cbImmuneClick(dim); });
    return r;
}

// Replacing the items of each list also resets the selection, so every list is set back to the
// copy's stored level.
void TdfmRace::fillTerraformLists()
{
    const QStringList levels = TerraformLevels(totalTerraformingCheck->isChecked());
    for (HabDimension dim : HabDimensions) {
        QComboBox *list = row(dim).terraform;
        list->clear();
        list->addItems(levels);
        // The stored level, not a choice made since opening: only Done stores.
        list->setCurrentIndex(TerraformEntry(levels, habRange(m_race, dim).Terraform));
    }
}

// All three rows are redrawn after any single change; an immune dimension gets its four range
// buttons disabled and its bar's range hidden.
void TdfmRace::refreshRows()
{
    for (HabDimension dim : HabDimensions) {
        const THabRange &range = habRange(m_race, dim);
        RangeRow &r = row(dim);
        for (QWidget *button : {static_cast<QWidget *>(r.left), static_cast<QWidget *>(r.right),
                                static_cast<QWidget *>(r.enlarge), static_cast<QWidget *>(r.shrink)})
            button->setEnabled(!range.Immune);
        r.bar->setRangeVisible(!range.Immune);
        r.bar->setRange(range.Left, range.Width);
        r.value->setText(RangeLabelText(dim, range));
    }
}

// The edit goes to the copy, then the whole copy is updated, and only then are the rows redrawn,
// so they show the updated values.
void TdfmRace::editRange(HabDimension dim, void (*edit)(THabRange &))
{
    edit(habRange(m_race, dim));
    UpdateHabRange(m_race);
    refreshRows();
}

void TdfmRace::sbtnLeftClick(HabDimension dim) { editRange(dim, MoveRangeLeft); }

void TdfmRace::sbtnRightClick(HabDimension dim) { editRange(dim, MoveRangeRight); }

void TdfmRace::btnEnlargeClick(HabDimension dim) { editRange(dim, EnlargeRange); }

void TdfmRace::btnShrinkClick(HabDimension dim) { editRange(dim, ShrinkRange); }

// Unlike the range edits, this runs refreshRows without calling UpdateHabRange.
void TdfmRace::cbImmuneClick(HabDimension dim)
{
    SetImmune(m_race, dim, row(dim).immune->isChecked());
    refreshRows();
}

void TdfmRace::cbUnknownClick()
{
    SetHabUnknown(m_race, rangeUnknownCheck->isChecked());
    habRangeGroup->setEnabled(!m_race.HabUnknown);
    refreshRows();
}

// Only the level lists change here; m_race.TT is set from the box in Button1Click.
void TdfmRace::cbTTClick() { fillTerraformLists(); }

// Reads the flags, terraform levels and immune boxes into the copy, then replaces the slot's
// record with the whole copy, range edits included.
void TdfmRace::Button1Click()
{
    m_race.ClaimAdjuster = claimAdjusterCheck->isChecked();
    m_race.TT = totalTerraformingCheck->isChecked();
    for (HabDimension dim : HabDimensions) {
        THabRange &range = habRange(m_race, dim);
        // QString::toInt gives 0 for a level text that is not a number.
        range.Terraform = row(dim).terraform->currentText().toInt();
        range.Immune = row(dim).immune->isChecked();
    }
    m_ws.Players[size_t(m_slot)] = m_race;
    accept();
}

void TdfmRace::Button2Click() { reject(); }

} // namespace korvane
