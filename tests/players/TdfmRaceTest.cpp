/*
 * Tests the dialog that edits one race's habitat ranges on a copy of its player record. Each test
 * gets a fresh workspace whose race in slot Slot has three ranges from click 20 to 80, then builds
 * the dialog on it and works it through its buttons, checkboxes and combo boxes. The dialog's own
 * state is read through race(), and the workspace table is checked to stay unchanged until Done is
 * clicked. Range bars are compared as rectangles on a 0..100 click scale drawn 3 pixels per click,
 * so a range with left 20 and width 60 gives QRect(60, 1, 180, 23).
 */
#include "FakeDialogs.h"
#include "FindChild.h"
#include "HabBar.h"
#include "TdfmRace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <climits>
#include <QToolButton>

using namespace korvane;
using korvane::testing::FakeDialogs;

class TdfmRaceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openingShowsTheCopy();
    void openingAnUnknownRaceLeavesTheRangesInactive();
    void rangeBarsOfStoredValues_data();
    void rangeBarsOfStoredValues();
    void rangeButtons_data();
    void rangeButtons();
    void buttonsWorkFromTheKeyboard();
    void immunityHidesTheBarAndClearingResetsIt();
    void clearingHabUnknownResetsAllRanges();
    void totalTerraformingSwapsTheLists();
    void cancelLeavesTheTable();
    void doneStoresTheCopy();
    void closingLeavesTheTable();

private:
    // Reset by init() before every test, so edits made in one test never reach the next.
    Workspace ws;
    FakeDialogs fakeDialogs;
    // Player index of the race every test edits; the other players are never set up.
    static constexpr int Slot = 3;
};

namespace {

// Line separator the dialog puts between the parts of a range label, written carriage return last.
const QString NL = QStringLiteral("\n\r");
// Degree sign followed by C, as in the temperature labels.
const QString Deg = QString(QChar(0x00B0)) + u'C';

// Immune is cleared too, so every range set here starts with its bar visible and its buttons
// enabled.
void setRange(THabRange &r, int left, int width, int terraform)
{
    r.Left = left;
    r.Width = width;
    r.Terraform = terraform;
    r.Immune = false;
}

// Collects the combo box entries in order, so whole lists can be compared at once, order included.
QStringList items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

} // namespace

// Ranges start at click 20 with width 60. The terraforming values 7, 20 and 3 are picked so that
// Temp's 20 is in the Total Terraforming list only.
void TdfmRaceTest::init()
{
    ws.ResetWorkspace();
    TPlayer &race = ws.Players[Slot];
    race.Name = "Humanoids";
    race.HabUnknown = false;
    race.TT = false;
    race.ClaimAdjuster = false;
    setRange(race.Grav, 20, 60, 7);
    setRange(race.Temp, 20, 60, 20);
    setRange(race.Rad, 20, 60, 3);
}

void TdfmRaceTest::openingShowsTheCopy()
{
    TdfmRace dialog(ws, Slot);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zenthra! Korvane - Hab range for the Humanoids"));
    QVERIFY(!child<QCheckBox>(&dialog, "cbUnknown")->isChecked());
    QVERIFY(child<QGroupBox>(&dialog, "gbHabRange")->isEnabled());
    QVERIFY(!child<QCheckBox>(&dialog, "cbClaimAdj")->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, "cbTT")->isChecked());
    // The stored 7 is in the short list, so it is shown unchanged.
    QCOMPARE(child<QComboBox>(&dialog, "cbTerraGrav")->currentText(), QStringLiteral("7"));
    // 20 needs Total Terraforming.
    QCOMPARE(child<QComboBox>(&dialog, "cbTerraTemp")->currentText(), QStringLiteral("0"));
    QCOMPARE(child<QComboBox>(&dialog, "cbTerraRad")->currentText(), QStringLiteral("3"));
    QCOMPARE(child<QLabel>(&dialog, "lblGrav")->text(), "0.31g" + NL + "to" + NL + "3.20g");
    QCOMPARE(child<QLabel>(&dialog, "lblTemp")->text(), "-120" + Deg + NL + "to" + NL + "120" + Deg);
    QCOMPARE(child<QLabel>(&dialog, "lblRad")->text(), "20mR" + NL + "to" + NL + "80mR");
    // Left 20 and width 60 give x = 3 * 20 = 60 and width 3 * 60 = 180, placed one pixel down with
    // height 23.
    QCOMPARE(child<HabBar>(&dialog, "backgroundGrav")->rangeRect(), QRect(60, 1, 180, 23));
    QVERIFY(child<HabBar>(&dialog, "backgroundGrav")->isRangeVisible());
    QCOMPARE(child<HabBar>(&dialog, "backgroundGrav")->rangeColor(), QColor(0, 0, 128));
    QCOMPARE(child<HabBar>(&dialog, "backgroundTemp")->rangeColor(), QColor(255, 0, 0));
    QCOMPARE(child<HabBar>(&dialog, "backgroundRad")->rangeColor(), QColor(0, 128, 0));
    // The classic size, wider when the font needs it.
    QCOMPARE(dialog.height(), 352);
    QVERIFY(dialog.width() >= 503);
}

void TdfmRaceTest::openingAnUnknownRaceLeavesTheRangesInactive()
{
    ws.Players[Slot].HabUnknown = true;
    TdfmRace dialog(ws, Slot);
    QVERIFY(child<QCheckBox>(&dialog, "cbUnknown")->isChecked());
    QVERIFY(!child<QGroupBox>(&dialog, "gbHabRange")->isEnabled());
    // race() is the dialog's copy, and it still holds the stored left of 20 even though the ranges
    // are shown as unknown.
    QCOMPARE(dialog.race().Grav.Left, 20); // showing resets nothing
}

void TdfmRaceTest::rangeBarsOfStoredValues_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("bar");

    // The bar is the part of the range on the scale of clicks 0..100.
    QTest::newRow("far past the top") << 2147483600 << 60 << QRect(300, 1, 0, 23);
    // Clicks 90..120 are cut to 90..100, so the bar is 3 * 90 = 270 with width 3 * 10 = 30.
    QTest::newRow("reaching past the top") << 90 << 30 << QRect(270, 1, 30, 23);
    // Clicks -10..20 are cut to 0..20, giving width 60.
    QTest::newRow("from below the scale") << -10 << 30 << QRect(0, 1, 60, 23);
    // INT_MIN + INT_MAX = -1, so the range ends below click 0 and the bar is empty.
    QTest::newRow("smallest left, largest width") << INT_MIN << INT_MAX << QRect(0, 1, 0, 23);
    // INT_MIN + 10 + INT_MAX = 9, so clicks 0..9 give width 27.
    QTest::newRow("smallest left, reaching the scale") << INT_MIN + 10 << INT_MAX << QRect(0, 1, 27, 23);
    QTest::newRow("largest left and width") << INT_MAX << INT_MAX << QRect(300, 1, 0, 23);
    // A negative width leaves an empty bar placed at the left end, 3 * 50 = 150.
    QTest::newRow("negative width") << 50 << -10 << QRect(150, 1, 0, 23);
}

void TdfmRaceTest::rangeBarsOfStoredValues()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(QRect, bar);
    // The same values go into all three ranges with terraforming 0, so each bar must give the same
    // rectangle.
    for (THabRange *r : {&ws.Players[Slot].Grav, &ws.Players[Slot].Temp, &ws.Players[Slot].Rad})
        setRange(*r, left, width, 0);
    TdfmRace dialog(ws, Slot);
    dialog.show();
    // The bar must be exposed before grab() shows what was really painted.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const char *name : {"backgroundGrav", "backgroundTemp", "backgroundRad"})
        QCOMPARE(child<HabBar>(&dialog, name)->rangeRect(), bar);

    // Drawn as such: range colour inside the bar, black elsewhere.
    const QImage image = child<HabBar>(&dialog, "backgroundRad")->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Samples the row at y 12 at both ends and in the middle. A bar of width 0 contains no pixel,
    // so all five samples are then black. Positions are scaled by the device pixel ratio because
    // grab() returns physical pixels.
    for (int x : {0, 1, 150, 298, 299}) {
        const QColor expected = bar.contains(x, 12) ? QColor(0, 128, 0) : QColor(Qt::black);
        QCOMPARE(image.pixelColor(int(x * ratio), int(12 * ratio)), expected);
    }

    // Every button works on them, in 64 bits.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(child<QToolButton>(&dialog, "sbtnLeftGrav")),
                                    static_cast<QAbstractButton *>(child<QToolButton>(&dialog, "sbtnRightGrav")),
                                    static_cast<QAbstractButton *>(child<QPushButton>(&dialog, "btnEnlargeGrav")),
                                    static_cast<QAbstractButton *>(child<QPushButton>(&dialog, "btnShrinkGrav"))})
        click(button);
    // The clicks go to the dialog's copy, and the workspace must still hold the extreme stored
    // left afterwards.
    QCOMPARE(ws.Players[Slot].Grav.Left, left); // the table waits for Done
}

void TdfmRaceTest::rangeButtons_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("newLeft");
    QTest::addColumn<int>("newWidth");
    QTest::addColumn<QString>("label");

    const QString to = NL + "to" + NL;
    // Each row gives the stored range, the buttons to press in order (L left, R right, E enlarge,
    // S shrink), and the expected new left, width and gravity label.
    QTest::newRow("enlarge") << 20 << 60 << "E" << 19 << 62 << "0.29g" + to + "3.44g";
    QTest::newRow("shrink") << 20 << 60 << "S" << 21 << 58 << "0.33g" + to + "2.96g";
    // 25 presses would reach -5, but left stops at click 0.
    QTest::newRow("left arrow to click 0") << 20 << 60 << QString(25, u'L') << 0 << 60 << "0.12g" + to + "1.40g";
    // The right end 20 + 60 may not pass 100, so left stops at 40 after 20 presses.
    QTest::newRow("right arrow to click 100") << 20 << 60 << QString(25, u'R') << 40 << 60 << "0.71g" + to + "8.00g";
    QTest::newRow("shrink at click 100") << 40 << 60 << "S" << 41 << 58 << "0.73g" + to + "7.76g";
    // At click 0 the left cannot move, yet the width still grows by two.
    QTest::newRow("enlarge at click 0") << 0 << 60 << "E" << 0 << 62 << "0.12g" + to + "1.48g";
    // At the top the right end stays at 100, so left moves down two: 40/60 becomes 38/62.
    QTest::newRow("enlarge at click 100") << 40 << 60 << "E" << 38 << 62 << "0.67g" + to + "8.00g";
    // A width of 20 is not shrunk further, and nothing changes.
    QTest::newRow("shrink at width 20") << 30 << 20 << "S" << 30 << 20 << "0.55g" + to + "1.00g";
}

void TdfmRaceTest::rangeButtons()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(QString, buttons);
    QFETCH(int, newLeft);
    QFETCH(int, newWidth);
    setRange(ws.Players[Slot].Grav, left, width, 0);
    TdfmRace dialog(ws, Slot);
    // Letters outside L, R, E and S are skipped by the switch.
    for (QChar b : buttons) {
        switch (b.unicode()) {
        case 'L': click(child<QToolButton>(&dialog, "sbtnLeftGrav")); break;
        case 'R': click(child<QToolButton>(&dialog, "sbtnRightGrav")); break;
        case 'E': click(child<QPushButton>(&dialog, "btnEnlargeGrav")); break;
        case 'S': click(child<QPushButton>(&dialog, "btnShrinkGrav")); break;
        }
    }
    QCOMPARE(dialog.race().Grav.Left, newLeft);
    QCOMPARE(dialog.race().Grav.Width, newWidth);
    // After any button the bar again follows the 3-pixels-per-click rule.
    QCOMPARE(child<HabBar>(&dialog, "backgroundGrav")->rangeRect(), QRect(3 * newLeft, 1, 3 * newWidth, 23));
    QTEST(child<QLabel>(&dialog, "lblGrav")->text(), "label");
    QCOMPARE(ws.Players[Slot].Grav.Left, left); // the table waits for Done
    // Only the gravity buttons were pressed, so temperature keeps its left of 20.
    QCOMPARE(dialog.race().Temp.Left, 20);
}

void TdfmRaceTest::buttonsWorkFromTheKeyboard()
{
    TdfmRace dialog(ws, Slot);
    // Space on a focused button activates it like a click, moving Temp right one click to 21 and
    // widening Rad to 62.
    QTest::keyClick(child<QToolButton>(&dialog, "sbtnRightTemp"), Qt::Key_Space);
    QTest::keyClick(child<QPushButton>(&dialog, "btnEnlargeRad"), Qt::Key_Space);
    QCOMPARE(dialog.race().Temp.Left, 21);
    QCOMPARE(dialog.race().Rad.Width, 62);
    // The tool buttons must take Tab focus to be reached from the keyboard at all.
    QCOMPARE(child<QToolButton>(&dialog, "sbtnRightTemp")->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    dialog.show();
    dialog.activateWindow();
    // Alt shortcuts are only delivered to an active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_G, Qt::AltModifier); // "Immune to &Gravity"
    // QTRY_VERIFY polls until the event loop has delivered the shortcut to the checkbox.
    QTRY_VERIFY(dialog.race().Grav.Immune);
}

void TdfmRaceTest::immunityHidesTheBarAndClearingResetsIt()
{
    // A stored range of 30/40 that differs from the default shows that clearing immunity resets
    // rather than restores.
    setRange(ws.Players[Slot].Grav, 30, 40, 0);
    TdfmRace dialog(ws, Slot);
    click(child<QCheckBox>(&dialog, "cbImmuneGrav"));
    QVERIFY(dialog.race().Grav.Immune);
    QVERIFY(!child<HabBar>(&dialog, "backgroundGrav")->isRangeVisible());
    QCOMPARE(child<QLabel>(&dialog, "lblGrav")->text(), QStringLiteral("N/A"));
    for (const char *name : {"sbtnLeftGrav", "sbtnRightGrav", "btnEnlargeGrav", "btnShrinkGrav"})
        QVERIFY2(!child<QWidget>(&dialog, name)->isEnabled(), name);
    QVERIFY(child<QToolButton>(&dialog, "sbtnLeftTemp")->isEnabled());
    // Turning immunity on keeps left and width as they were.
    QCOMPARE(dialog.race().Grav.Left, 30);
    QCOMPARE(dialog.race().Grav.Width, 40);

    click(child<QCheckBox>(&dialog, "cbImmuneGrav"));
    QVERIFY(!dialog.race().Grav.Immune);
    QVERIFY(child<HabBar>(&dialog, "backgroundGrav")->isRangeVisible());
    QVERIFY(child<QPushButton>(&dialog, "btnShrinkGrav")->isEnabled());
    // Clearing immunity puts back the default 20/60 and drops the 30/40 kept while immune.
    QCOMPARE(dialog.race().Grav.Left, 20);
    QCOMPARE(dialog.race().Grav.Width, 60);
    QCOMPARE(child<QLabel>(&dialog, "lblGrav")->text(), "0.31g" + NL + "to" + NL + "3.20g");
}

void TdfmRaceTest::clearingHabUnknownResetsAllRanges()
{
    TPlayer &race = ws.Players[Slot];
    race.HabUnknown = true;
    // Zero ranges show that clearing the unknown flag sets all three to the default, not to the
    // stored values.
    setRange(race.Grav, 0, 0, 0);
    setRange(race.Temp, 0, 0, 0);
    setRange(race.Rad, 0, 0, 0);
    TdfmRace dialog(ws, Slot);
    click(child<QCheckBox>(&dialog, "cbUnknown"));
    QVERIFY(!dialog.race().HabUnknown);
    QVERIFY(child<QGroupBox>(&dialog, "gbHabRange")->isEnabled());
    for (const THabRange *r : {&dialog.race().Grav, &dialog.race().Temp, &dialog.race().Rad}) {
        QCOMPARE(r->Left, 20);
        QCOMPARE(r->Width, 60);
    }
    QCOMPARE(child<QLabel>(&dialog, "lblRad")->text(), "20mR" + NL + "to" + NL + "80mR");
    QCOMPARE(child<HabBar>(&dialog, "backgroundTemp")->rangeRect(), QRect(60, 1, 180, 23));

    // Checking the box again only disables the range group; the ranges set a moment ago stay in
    // the copy.
    click(child<QCheckBox>(&dialog, "cbUnknown"));
    QVERIFY(dialog.race().HabUnknown);
    QVERIFY(!child<QGroupBox>(&dialog, "gbHabRange")->isEnabled());
}

void TdfmRaceTest::totalTerraformingSwapsTheLists()
{
    TdfmRace dialog(ws, Slot);
    QCOMPARE(items(child<QComboBox>(&dialog, "cbTerraTemp")), QStringList({"0", "3", "7", "11", "15"}));
    // A choice made before Total Terraforming is switched on, checked below to be dropped.
    child<QComboBox>(&dialog, "cbTerraGrav")->setCurrentIndex(child<QComboBox>(&dialog, "cbTerraGrav")->findText("15"));

    click(child<QCheckBox>(&dialog, "cbTT"));
    // The long list is the same for all three kinds.
    const QStringList total = {"0", "3", "5", "7", "10", "11", "15", "20", "25", "30"};
    for (const char *name : {"cbTerraGrav", "cbTerraTemp", "cbTerraRad"})
        QCOMPARE(items(child<QComboBox>(&dialog, name)), total);
    // The choice since opening is dropped.
    QCOMPARE(child<QComboBox>(&dialog, "cbTerraGrav")->currentText(), QStringLiteral("7"));
    QCOMPARE(child<QComboBox>(&dialog, "cbTerraTemp")->currentText(), QStringLiteral("20"));
    QCOMPARE(child<QComboBox>(&dialog, "cbTerraRad")->currentText(), QStringLiteral("3"));

    click(child<QCheckBox>(&dialog, "cbTT"));
    QCOMPARE(items(child<QComboBox>(&dialog, "cbTerraTemp")), QStringList({"0", "3", "7", "11", "15"}));
    // Back on the short list, the stored 20 is missing again and 0 is shown.
    QCOMPARE(child<QComboBox>(&dialog, "cbTerraTemp")->currentText(), QStringLiteral("0"));
}

void TdfmRaceTest::cancelLeavesTheTable()
{
    TdfmRace dialog(ws, Slot);
    // Changes every kind of field before Button2, so that a rejected dialog can be shown to keep
    // each of them out of the table.
    click(child<QPushButton>(&dialog, "btnEnlargeGrav"));
    click(child<QCheckBox>(&dialog, "cbImmuneRad"));
    click(child<QCheckBox>(&dialog, "cbUnknown"));
    click(child<QCheckBox>(&dialog, "cbClaimAdj"));
    click(child<QPushButton>(&dialog, "Button2"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    const TPlayer &race = ws.Players[Slot];
    QCOMPARE(race.Grav.Left, 20);
    QCOMPARE(race.Grav.Width, 60);
    QVERIFY(!race.Rad.Immune);
    QVERIFY(!race.HabUnknown);
    QVERIFY(!race.ClaimAdjuster);
}

void TdfmRaceTest::doneStoresTheCopy()
{
    TdfmRace dialog(ws, Slot);
    click(child<QToolButton>(&dialog, "sbtnLeftTemp"));
    click(child<QPushButton>(&dialog, "btnShrinkRad"));
    click(child<QCheckBox>(&dialog, "cbImmuneGrav"));
    click(child<QCheckBox>(&dialog, "cbClaimAdj"));
    click(child<QCheckBox>(&dialog, "cbTT"));
    child<QComboBox>(&dialog, "cbTerraRad")->setCurrentIndex(child<QComboBox>(&dialog, "cbTerraRad")->findText("25"));
    // Done copies the edited race back into the workspace table, derived values included.
    click(child<QPushButton>(&dialog, "Button1"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const TPlayer &race = ws.Players[Slot];
    QCOMPARE(race.Name, QStringLiteral("Humanoids"));
    QCOMPARE(race.Temp.Left, 19);
    // One click down from the label's -120 at left 20 stores a lower bound of -124.
    QCOMPARE(race.Temp.Low, -124.0);
    QCOMPARE(race.Rad.Left, 21);
    QCOMPARE(race.Rad.Width, 58);
    QVERIFY(race.Grav.Immune);
    QVERIFY(race.ClaimAdjuster);
    QVERIFY(race.TT);
    // Grav keeps its stored 7, Temp's 20 is now valid with Total Terraforming, and Rad takes the
    // 25 picked.
    QCOMPARE(race.Grav.Terraform, 7);
    QCOMPARE(race.Temp.Terraform, 20);
    QCOMPARE(race.Rad.Terraform, 25);
}

void TdfmRaceTest::closingLeavesTheTable()
{
    TdfmRace dialog(ws, Slot);
    dialog.show();
    click(child<QPushButton>(&dialog, "btnEnlargeTemp"));
    // Closing the window counts as a rejection, so the enlarged width never reaches the table.
    dialog.close();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(ws.Players[Slot].Temp.Width, 60);
}

QTEST_MAIN(TdfmRaceTest)
#include "TdfmRaceTest.moc"
