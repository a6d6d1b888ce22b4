/*
 * Tests loading, building and writing the KVS settings file through LoadSettings, BuildSettings
 * and WriteSettingsFile. On load, keys match in any order and letter case, the first line of a key
 * wins, and values are taken verbatim after the first '='. The file must start with the exact
 * marker NewKVS=1, strict integers fail the whole load and change nothing, and absent keys fall
 * back to defaults. On write, lines end in CR LF, the encoding is Windows-1252 or UTF-8 with a
 * mark, and a failed save leaves the old file in place. init() gives every test a fresh Workspace
 * and RecordingReporter, and load() writes the given bytes to work.kvs in a shared temporary
 * folder before reading them.
 */
#include "SettingsFile.h"
#include "FailDevice.h"
#include "TestSupport.h"
#include "Text.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace korvane;
using namespace korvane::testing;

namespace {

// A player slot as it is stored, for comparing two workspaces.
QStringList storedFields(const TPlayer &p)
{
    // These are exactly the player fields that the file stores. Low and High are left out because
    // load computes them only for the current race, so two workspaces that agree on disk compare
    // equal here.
    QStringList out{p.Name, QString::number(p.BColor), QString::number(p.FColor), QString::number(p.Relation),
                    QString::number(p.ClaimAdjuster), QString::number(p.TT), p.HWName, QString::number(p.HWId),
                    QString::number(p.Show), QString::number(p.HabUnknown)};
    // Each range adds four entries in a fixed order, so a mismatch shows which range and which
    // field differs.
    for (const THabRange *r : {&p.Grav, &p.Temp, &p.Rad})
        out << QString::number(r->Left) << QString::number(r->Width) << QString::number(r->Immune)
            << QString::number(r->Terraform);
    return out;
}

// Slot keys every named slot needs.
QByteArray namedSlot(int n, const QByteArray &name)
{
    // A named slot needs PName, PBColor, PFColor and PRelation, because the three integers are
    // parsed strictly and an absent one fails the load. For example, namedSlot(1, "Elves") yields
    // four CR LF lines, ending with PRelation1=1.
    const QByteArray s = QByteArray::number(n);
    return "PName" + s + "=" + name + "\r\nPBColor" + s + "=16777215\r\nPFColor" + s + "=0\r\nPRelation" + s + "=1\r\n";
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    // init() runs before each test function, so no workspace state or recorded message carries
    // over. m_dir lives for the whole run, and each load() overwrites its work.kvs.
    void init();

    void markerOnlyFile();
    void keysInAnyOrderAndLetterCase();
    void keyLettersOutsideAsciiInUpperCase();
    void firstLineOfAKeyCounts();
    void valueKeepsEqualsSignsAndBlanks();
    void lineEndings_data();
    void lineEndings();
    void obsoleteFile_data();
    void obsoleteFile();
    void unreadableFile();
    void flags_data();
    void flags();
    void immuneOnlyWithWidth();
    void slotWithoutRangeKeys();
    void homeworldKeysAbsent();
    void freeSlotKeepsItsOtherFields();
    void currentRaceRangeEndsComputed();
    void valuesTakenAsRead();
    void malformedInteger_data();
    void malformedInteger();

    void buildSettingsLines();
    void buildSettingsLeavesOutEmptyValues();
    void buildSettingsWritesOnlyTakenSlots();
    void roundTrip();

    void writesCrLfLines();
    void writesWindows1252WhenEverythingFits();
    void writesUtf8WithMarkOtherwise();
    void readsBothEncodings();
    void saveIntoMissingFolderFails();
    void saveIntoFolderSaysSo();
    void saveThroughLinkKeepsTheLink();
    void failedSaveKeepsTheOldFile();
    void shortWriteKeepsTheOldFile();
    void progressClosedOnEveryWayOut();

private:
    // load() returns LoadSettings' result unchanged and lets its exceptions propagate, which
    // malformedInteger relies on.
    bool load(const QByteArray &bytes);
    QString path() const { return m_dir.filePath(QStringLiteral("work.kvs")); }

    // This folder is shared by all tests in the class. Tests that need an empty folder make their
    // own QTemporaryDir.
    QTemporaryDir m_dir;
    Workspace m_ws;
    RecordingReporter m_reporter;
};

void SettingsFileTest::init()
{
    m_ws = Workspace();
    m_reporter = RecordingReporter();
}

bool SettingsFileTest::load(const QByteArray &bytes)
{
    writeFixture(m_dir.path(), QStringLiteral("work.kvs"), bytes);
    return LoadSettings(m_ws, path(), m_reporter);
}

// A file with only the marker and curPlayer still clears the sniff, report and map files. It also
// frees every slot from 0 to MaxPlayers (name "-1"), so a name from before the load never
// survives.
void SettingsFileTest::markerOnlyFile()
{
    m_ws.setSniffFiles(QStringLiteral("old.p1"));
    m_ws.MapFile = QStringLiteral("old.map");
    m_ws.Players[2].Name = QStringLiteral("Old");
    m_ws.curPlayer = 2;

    QVERIFY(load("NewKVS=1\r\ncurPlayer=-1\r\n"));
    QVERIFY(m_reporter.messages.isEmpty());
    QVERIFY(m_ws.SniffFiles.isEmpty());
    QVERIFY(m_ws.ReportFiles.isEmpty());
    QVERIFY(m_ws.MapFile.isEmpty());
    QCOMPARE(m_ws.curPlayer, -1);
    for (int n = 0; n <= MaxPlayers; ++n)
        QCOMPARE(m_ws.Players[n].Name, QStringLiteral("-1"));
}

// The sniff list is split into ReportFiles on blanks, and the quotes group "b c.p2" into one name
// with the quotes removed. SniffFiles keeps the raw text.
void SettingsFileTest::keysInAnyOrderAndLetterCase()
{
    QVERIFY(load("pbcolor2=255\r\nCURPLAYER=2\r\nPRelation2=0\r\nnewkvs=1\r\npname2=Elves\r\nPFCOLOR2=65280\r\n"
                 "sniffFILES=a.p1 \"b c.p2\"\r\nmapfile=u.map\r\npgrav_left2=7\r\n"));
    QCOMPARE(m_ws.curPlayer, 2);
    QCOMPARE(m_ws.Players[2].Name, QStringLiteral("Elves"));
    QCOMPARE(m_ws.Players[2].BColor, 255);
    QCOMPARE(m_ws.Players[2].FColor, 65280);
    QCOMPARE(m_ws.Players[2].Relation, 0);
    QCOMPARE(m_ws.Players[2].Grav.Left, 7);
    QCOMPARE(m_ws.SniffFiles, QStringLiteral("a.p1 \"b c.p2\""));
    QCOMPARE(m_ws.ReportFiles, (QStringList{"a.p1", "b c.p2"}));
    QCOMPARE(m_ws.MapFile, QStringLiteral("u.map"));
}

void SettingsFileTest::keyLettersOutsideAsciiInUpperCase()
{
    // A UTF-8 file: the dotless i and the long s are I and S in upper case,
    // so these keys are "MapFile" and "SniffFiles"; the e with acute is not.
    QVERIFY(load("\xEF\xBB\xBFNewKVS=1\r\ncurPlayer=-1\r\nMapF\xC4\xB1le=u.map\r\n\xC5\xBFniffFiles=a.p1\r\n"
                 "PNam\xC3\xA9" "1=Elves\r\n"));
    QCOMPARE(m_ws.MapFile, QStringLiteral("u.map"));
    QCOMPARE(m_ws.SniffFiles, QStringLiteral("a.p1"));
    // The key spelled with an e with acute matches no PName key, so slot 1 stays free, and its
    // absent color keys raise no error.
    QCOMPARE(m_ws.Players[1].Name, FreeSlotName);
}

// curPlayer and PName1 each appear twice. The second copies are ignored, so curplayer=x raises no
// EConvertError and Second is not taken.
void SettingsFileTest::firstLineOfAKeyCounts()
{
    QVERIFY(load("NewKVS=1\r\ncurPlayer=1\r\n" + namedSlot(1, "First") + "PNAME1=Second\r\ncurplayer=x\r\n"));
    QCOMPARE(m_ws.Players[1].Name, QStringLiteral("First"));
    QCOMPARE(m_ws.curPlayer, 1);
}

// A line with no '=' is skipped. For keys that match, the value keeps every further '=' and its
// leading and trailing blanks.
void SettingsFileTest::valueKeepsEqualsSignsAndBlanks()
{
    QVERIFY(load("NewKVS=1\r\ncurPlayer=-1\r\nno equals sign here\r\n" + namedSlot(1, "A=B =C ")
                 + "MapFile= /x=y.map\r\n"));
    QCOMPARE(m_ws.Players[1].Name, QStringLiteral("A=B =C "));
    QCOMPARE(m_ws.MapFile, QStringLiteral(" /x=y.map"));
}

// LF, CR and CR LF all end lines, and a last line with no break is still read.
void SettingsFileTest::lineEndings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("LF") << QByteArray("NewKVS=1\ncurPlayer=4\nPName4=Elves\nPBColor4=1\nPFColor4=2\nPRelation4=0\n");
    QTest::newRow("CR") << QByteArray("NewKVS=1\rcurPlayer=4\rPName4=Elves\rPBColor4=1\rPFColor4=2\rPRelation4=0");
    QTest::newRow("CR LF, no final break")
        << QByteArray("NewKVS=1\r\ncurPlayer=4\r\nPName4=Elves\r\nPBColor4=1\r\nPFColor4=2\r\nPRelation4=0");
}

void SettingsFileTest::lineEndings()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(load(bytes));
    QCOMPARE(m_ws.curPlayer, 4);
    QCOMPARE(m_ws.Players[4].Name, QStringLiteral("Elves"));
    QCOMPARE(m_ws.Players[4].Relation, 0);
}

// The marker must be exactly "1". The value 2, an empty value, a leading blank and an absent
// marker all count as obsolete.
void SettingsFileTest::obsoleteFile_data()
{
    QTest::addColumn<QByteArray>("marker");
    QTest::newRow("marker 2") << QByteArray("NewKVS=2\r\n");
    QTest::newRow("empty marker") << QByteArray("NewKVS=\r\n");
    QTest::newRow("marker with blank") << QByteArray("NewKVS= 1\r\n");
    QTest::newRow("no marker") << QByteArray();
}

// Slot 1, which the file names, stays "-1". This shows the workspace was not touched.
void SettingsFileTest::obsoleteFile()
{
    QFETCH(QByteArray, marker);
    m_ws.Players[2].Name = QStringLiteral("Old");
    m_ws.curPlayer = 2;
    m_ws.MapFile = QStringLiteral("old.map");

    // An obsolete file makes LoadSettings return false after one Information message, with nothing
    // read and nothing changed.
    QVERIFY(!load(marker + "curPlayer=1\r\n" + namedSlot(1, "Elves")));
    QCOMPARE(m_reporter.texts(), QStringList{QStringLiteral("The KVS file you tried to open is obsolete.")});
    QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Information);
    // Nothing of the file taken, nothing of the workspace lost.
    QCOMPARE(m_ws.curPlayer, 2);
    QCOMPARE(m_ws.Players[1].Name, QStringLiteral("-1"));
    QCOMPARE(m_ws.Players[2].Name, QStringLiteral("Old"));
    QCOMPARE(m_ws.MapFile, QStringLiteral("old.map"));
}

// A missing path and a folder both give the same Information message with the path appended, and
// LoadSettings returns false.
void SettingsFileTest::unreadableFile()
{
    m_ws.Players[2].Name = QStringLiteral("Old");
    m_ws.curPlayer = 2;
    const QString missing = m_dir.filePath(QStringLiteral("missing.kvs"));
    QVERIFY(!LoadSettings(m_ws, missing, m_reporter));
    QCOMPARE(m_reporter.texts(), QStringList{QStringLiteral("Error reading KVS file: ") + missing});
    QCOMPARE(m_reporter.messages[0].kind, RecordingReporter::Kind::Information);
    QCOMPARE(m_ws.Players[2].Name, QStringLiteral("Old"));
    QCOMPARE(m_ws.curPlayer, 2);

    // A folder is no settings file either.
    QVERIFY(!LoadSettings(m_ws, m_dir.path(), m_reporter));
    QCOMPARE(m_reporter.messages.size(), 2);
    QCOMPARE(m_reporter.messages[1].text, QStringLiteral("Error reading KVS file: ") + m_dir.path());
}

// Only the exact text "1" is true. Blanks, "01", "true", "yes" and an empty value all read as
// false.
void SettingsFileTest::flags_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("flag");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("true") << QByteArray("true") << false;
    QTest::newRow("yes") << QByteArray("yes") << false;
    QTest::newRow("leading blank") << QByteArray(" 1") << false;
    QTest::newRow("trailing blank") << QByteArray("1 ") << false;
    QTest::newRow("01") << QByteArray("01") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void SettingsFileTest::flags()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, flag);
    // PRad_Width1 is given so that PRad_Immune1 is read at all. immuneOnlyWithWidth shows why.
    QVERIFY(load("NewKVS=1\r\ncurPlayer=-1\r\n" + namedSlot(1, "Elves") + "PShow1=" + value + "\r\nPTT1=" + value
                 + "\r\nPClaimAdjuster1=" + value + "\r\nPHabUnknown1=" + value + "\r\nPRad_Width1=60\r\nPRad_Immune1="
                 + value + "\r\n"));
    const TPlayer &p = m_ws.Players[1];
    QCOMPARE(p.Show, flag);
    QCOMPARE(p.TT, flag);
    QCOMPARE(p.ClaimAdjuster, flag);
    QCOMPARE(p.HabUnknown, flag);
    QCOMPARE(p.Rad.Immune, flag);
}

// Immune is taken only when the range's Width key is present and not empty. Grav has no width key,
// so its earlier true becomes false, and its Width falls to the default 60.
void SettingsFileTest::immuneOnlyWithWidth()
{
    m_ws.Players[1].Grav.Immune = true;
    QVERIFY(load("NewKVS=1\r\ncurPlayer=-1\r\n" + namedSlot(1, "Elves")
                 + "PGrav_Immune1=1\r\nPTemp_Immune1=1\r\nPTemp_Width1=40\r\nPRad_Width1=\r\nPRad_Immune1=1\r\n"));
    const TPlayer &p = m_ws.Players[1];
    QVERIFY(!p.Grav.Immune);
    QCOMPARE(p.Grav.Width, 60);
    QVERIFY(p.Temp.Immune);
    QCOMPARE(p.Temp.Width, 40);
    QVERIFY(!p.Rad.Immune); // an empty width is an absent one
    QCOMPARE(p.Rad.Width, 60);
}

// Absent range keys reset every range to Left 20, Width 60, not immune and Terraform 0, whatever
// the slot held before.
void SettingsFileTest::slotWithoutRangeKeys()
{
    TPlayer &p = m_ws.Players[3];
    for (THabRange *r : {&p.Grav, &p.Temp, &p.Rad})
        *r = THabRange{1, 2, 0, 0, true, 9};
    QVERIFY(load("NewKVS=1\r\ncurPlayer=-1\r\n" + namedSlot(3, "Elves")));
    for (const THabRange *r : {&p.Grav, &p.Temp, &p.Rad}) {
        QCOMPARE(r->Left, 20);
        QCOMPARE(r->Width, 60);
        QVERIFY(!r->Immune);
        QCOMPARE(r->Terraform, 0);
    }
}

// An empty PHWId reads as -1, an absent PHWName as an empty string, and an absent PShow as false.
void SettingsFileTest::homeworldKeysAbsent()
{
    m_ws.Players[1].HWId = 5;
    m_ws.Players[1].HWName = QStringLiteral("Old home");
    m_ws.Players[1].Show = true;
    QVERIFY(load("NewKVS=1\r\ncurPlayer=-1\r\n" + namedSlot(1, "Elves") + "PHWId1=\r\n"));
    QCOMPARE(m_ws.Players[1].HWId, -1);
    QCOMPARE(m_ws.Players[1].HWName, QString());
    QVERIFY(!m_ws.Players[1].Show);
}

// An empty PName frees the slot, and the slot's other keys are then ignored. PBColor6=999 is not
// taken, and the old color, range and homeworld id are not reset either.
void SettingsFileTest::freeSlotKeepsItsOtherFields()
{
    TPlayer &p = m_ws.Players[6];
    p.Name = QStringLiteral("Gone");
    p.BColor = 123;
    p.Grav.Left = 44;
    p.HWId = 8;
    QVERIFY(load("NewKVS=1\r\ncurPlayer=-1\r\nPName6=\r\nPBColor6=999\r\n"));
    QCOMPARE(p.Name, QStringLiteral("-1"));
    QCOMPARE(p.BColor, 123);
    QCOMPARE(p.Grav.Left, 44);
    QCOMPARE(p.HWId, 8);
}

// Only the current race's ends are computed, using UpdateHabRange's rules. For Grav, 25/18 gives
// 0.50 and 0.77. For Temp, 15/50 gives -140 and 60. Rad has no keys, so it defaults to 20/60 and
// gives 20 and 80.
void SettingsFileTest::currentRaceRangeEndsComputed()
{
    QVERIFY(load("NewKVS=1\r\ncurPlayer=2\r\n" + namedSlot(2, "Elves") + namedSlot(3, "Orcs")
                 + "PGrav_Left2=25\r\nPGrav_Width2=18\r\nPTemp_Left2=15\r\nPTemp_Width2=50\r\n"
                   "PGrav_Left3=25\r\nPGrav_Width3=18\r\n"));
    const TPlayer &cur = m_ws.Players[2];
    QCOMPARE(QString::asprintf("%.2f", cur.Grav.Low), QStringLiteral("0.50"));
    QCOMPARE(QString::asprintf("%.2f", cur.Grav.High), QStringLiteral("0.77"));
    QCOMPARE(cur.Temp.Low, -140.0);
    QCOMPARE(cur.Temp.High, 60.0);
    QCOMPARE(cur.Rad.Low, 20.0);
    QCOMPARE(cur.Rad.High, 80.0);
    // Other races' ends are left as they were.
    QCOMPARE(m_ws.Players[3].Grav.Low, 0.0);
    QCOMPARE(m_ws.Players[3].Grav.High, 0.0);
}

// Integers are checked only for being well-formed 32-bit values. Colors, relation, homeworld id
// and range clicks outside the usual ranges are stored as written. A Grav Width of 400 still gives
// a High of 8.00.
void SettingsFileTest::valuesTakenAsRead()
{
    // No range checks on load, and nothing breaks on the current race's ends.
    QVERIFY(load("NewKVS=1\r\ncurPlayer=1\r\nPName1=Elves\r\nPBColor1=-1\r\nPFColor1=2147483647\r\n"
                 "PRelation1=9\r\nPHWId1=5000\r\nPGrav_Left1=-3\r\nPGrav_Width1=400\r\n"
                 "PTemp_Left1=2147483647\r\nPTemp_Width1=2147483647\r\nPRad_Left1=-2147483648\r\n"));
    const TPlayer &p = m_ws.Players[1];
    QCOMPARE(p.BColor, -1);
    QCOMPARE(p.FColor, 2147483647);
    QCOMPARE(p.Relation, 9);
    QCOMPARE(p.HWId, 5000);
    QCOMPARE(p.Grav.Left, -3);
    QCOMPARE(p.Grav.Width, 400);
    QCOMPARE(p.Temp.Left, 2147483647);
    QCOMPARE(p.Rad.Left, int(-2147483648LL));
    QCOMPARE(QString::asprintf("%.2f", p.Grav.High), QStringLiteral("8.00"));

    // curPlayer is stored as read even though no slot is named.
    QVERIFY(load("NewKVS=1\r\ncurPlayer=40\r\n"));
    QCOMPARE(m_ws.curPlayer, 40);
}

// Each bad value is quoted as read in the message. An absent key reads as '', so a missing
// curPlayer or a missing PFColor on a named slot fails. A trailing blank, 99999999999 and 1.5 are
// all rejected. Slot 2 follows the bad key in every row, so the check also covers keys after it.
void SettingsFileTest::malformedInteger_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");

    const QByteArray head = "NewKVS=1\r\nSniffFiles=a.p1\r\n";
    const QByteArray rest = namedSlot(2, "Orcs");
    QTest::newRow("curPlayer not a number") << head + "curPlayer=abc\r\n" + namedSlot(1, "Elves") + rest
                                            << "'abc' is not a valid integer value";
    QTest::newRow("curPlayer absent") << head + namedSlot(1, "Elves") + rest << "'' is not a valid integer value";
    QTest::newRow("curPlayer with trailing blank") << head + "curPlayer=1 \r\n" + rest
                                                   << "'1 ' is not a valid integer value";
    QTest::newRow("PBColor not a number")
        << head + "curPlayer=1\r\nPName1=Elves\r\nPBColor1=red\r\nPFColor1=0\r\nPRelation1=0\r\n" + rest
        << "'red' is not a valid integer value";
    QTest::newRow("PFColor absent") << head + "curPlayer=1\r\nPName1=Elves\r\nPBColor1=0\r\nPRelation1=0\r\n" + rest
                                    << "'' is not a valid integer value";
    QTest::newRow("PRelation out of range")
        << head + "curPlayer=1\r\nPName1=Elves\r\nPBColor1=0\r\nPFColor1=0\r\nPRelation1=99999999999\r\n" + rest
        << "'99999999999' is not a valid integer value";
    QTest::newRow("PHWId not a number") << head + "curPlayer=1\r\n" + namedSlot(1, "Elves") + "PHWId1=7x\r\n" + rest
                                        << "'7x' is not a valid integer value";
    QTest::newRow("PGrav_Left not an integer")
        << head + "curPlayer=1\r\n" + namedSlot(1, "Elves") + "PGrav_Left1=1.5\r\n" + rest
        << "'1.5' is not a valid integer value";
    QTest::newRow("PRad_Terraform not a number")
        << head + "curPlayer=1\r\n" + namedSlot(1, "Elves") + "PRad_Terraform1=ten\r\n" + rest
        << "'ten' is not a valid integer value";
}

// EConvertError leaves LoadSettings as an exception, not as a reporter message. The workspace
// keeps every value it had, and BaseDir stays empty.
void SettingsFileTest::malformedInteger()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);

    m_ws.setSniffFiles(QStringLiteral("before.p1"));
    m_ws.curPlayer = -7;
    m_ws.Players[1].Name = QStringLiteral("Before");
    m_ws.Players[2].Name = QStringLiteral("Untouched");
    // load()'s result is not checked, because only the exception matters here. QFAIL fires if none
    // is thrown.
    try {
        load(file);
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), message);
    }
    QVERIFY(m_reporter.messages.isEmpty());
    // A file that fails half-way changes nothing, not even what it read
    // before the bad key.
    QCOMPARE(m_ws.SniffFiles, QStringLiteral("before.p1"));
    QCOMPARE(m_ws.ReportFiles, QStringList{QStringLiteral("before.p1")});
    QVERIFY(m_ws.BaseDir.isEmpty());
    QCOMPARE(m_ws.curPlayer, -7);
    QCOMPARE(m_ws.Players[1].Name, QStringLiteral("Before"));
    QCOMPARE(m_ws.Players[2].Name, QStringLiteral("Untouched"));
}

// The header comes first in this order: marker, SniffFiles, MapFile, curPlayer. Then each taken
// slot follows with its fields in a fixed order, flags written as 0 or 1, and no Low or High. Slot
// 0's empty HWName is left out, so it gets 21 lines and slot 1 gets 22.
void SettingsFileTest::buildSettingsLines()
{
    Workspace ws;
    ws.setSniffFiles(QStringLiteral("a.p1,\"my turn.p2\""));
    ws.MapFile = QStringLiteral("game.map");
    ws.curPlayer = 1;
    TPlayer &zero = ws.Players[0];
    zero.Name = QStringLiteral("<Unoccupied>");
    zero.BColor = 16777215;
    zero.FColor = 0;
    zero.Relation = 3;
    zero.HabUnknown = true;
    zero.HWId = -1;
    for (THabRange *r : {&zero.Grav, &zero.Temp, &zero.Rad})
        *r = THabRange{20, 60, 0, 0, false, 0};
    TPlayer &elves = ws.Players[1];
    elves.Name = QStringLiteral("Elves");
    elves.BColor = 255;
    elves.FColor = 16777215;
    elves.Relation = 0;
    elves.ClaimAdjuster = true;
    elves.TT = false;
    elves.HWName = QStringLiteral("Alpha");
    elves.HWId = 12;
    elves.Show = true;
    elves.HabUnknown = false;
    elves.Grav = THabRange{25, 50, 0.5, 2.0, false, 5};
    elves.Temp = THabRange{20, 60, 0, 0, true, 0};
    elves.Rad = THabRange{10, 31, 0, 0, false, 15};

    const QStringList expected{
        "NewKVS=1", "SniffFiles=a.p1,\"my turn.p2\"", "MapFile=game.map", "curPlayer=1",
        "PName0=<Unoccupied>", "PBColor0=16777215", "PFColor0=0", "PRelation0=3", "PClaimAdjuster0=0", "PTT0=0",
        "PHWId0=-1", "PShow0=0", "PHabUnknown0=1",
        "PGrav_Left0=20", "PGrav_Width0=60", "PGrav_Immune0=0", "PGrav_Terraform0=0",
        "PTemp_Left0=20", "PTemp_Width0=60", "PTemp_Immune0=0", "PTemp_Terraform0=0",
        "PRad_Left0=20", "PRad_Width0=60", "PRad_Immune0=0", "PRad_Terraform0=0",
        "PName1=Elves", "PBColor1=255", "PFColor1=16777215", "PRelation1=0", "PClaimAdjuster1=1", "PTT1=0",
        "PHWName1=Alpha", "PHWId1=12", "PShow1=1", "PHabUnknown1=0",
        "PGrav_Left1=25", "PGrav_Width1=50", "PGrav_Immune1=0", "PGrav_Terraform1=5",
        "PTemp_Left1=20", "PTemp_Width1=60", "PTemp_Immune1=1", "PTemp_Terraform1=0",
        "PRad_Left1=10", "PRad_Width1=31", "PRad_Immune1=0", "PRad_Terraform1=15"};
    QCOMPARE(BuildSettings(ws), expected);
}

// Empty values are left out, not written as "Key=". Slot 0 renamed to "-1" counts as free and is
// skipped, so only two header lines and slot 4's 21 lines remain.
void SettingsFileTest::buildSettingsLeavesOutEmptyValues()
{
    Workspace ws;
    ws.Players[0].Name = QStringLiteral("-1");
    ws.Players[4].Name = QStringLiteral("Orcs");
    const QStringList lines = BuildSettings(ws);
    QCOMPARE(lines.mid(0, 3), (QStringList{"NewKVS=1", "curPlayer=-1", "PName4=Orcs"}));
    QCOMPARE(lines.size(), 2 + 21); // PHWName4 left out
    for (const QString &line : lines) {
        QVERIFY2(!line.endsWith(QLatin1Char('=')), qPrintable(line));
        QVERIFY(!line.startsWith(QLatin1String("SniffFiles")));
        QVERIFY(!line.startsWith(QLatin1String("MapFile")));
        QVERIFY(!line.startsWith(QLatin1String("PHWName")));
    }
}

// A default Workspace names slot 0 <Unoccupied>, so slot 0 is written along with slots 1 and 7, 21
// lines each. The result is 2 + 63 lines.
void SettingsFileTest::buildSettingsWritesOnlyTakenSlots()
{
    Workspace ws;
    ws.Players[1].Name = QStringLiteral("Elves");
    ws.Players[7].Name = QStringLiteral("Orcs");
    const QStringList lines = BuildSettings(ws);
    QStringList names;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("PName")))
            names << line;
    }
    QCOMPARE(names, (QStringList{"PName0=<Unoccupied>", "PName1=Elves", "PName7=Orcs"}));
    QCOMPARE(lines.size(), 2 + 3 * 21);

    // Loading that file frees every other slot.
    WriteSettingsFile(path(), lines);
    m_ws.Players[2].Name = QStringLiteral("Stale");
    m_ws.Players[16].Name = QStringLiteral("Stale");
    QVERIFY(LoadSettings(m_ws, path(), m_reporter));
    for (int n = 0; n <= MaxPlayers; ++n)
        QCOMPARE(m_ws.Players[n].Name, ws.Players[n].Name);
}

// Slots 1, 6, 11 and 16 are filled with awkward values: names containing " = ", negative FColor, a
// Temp Width of 0, and an empty HWName for slot 6, which is left out on write and read back empty.
// Building again from the loaded workspace must give the same lines.
void SettingsFileTest::roundTrip()
{
    Workspace ws;
    ws.setSniffFiles(QStringLiteral("\"/games/my game/turn.p1\",turn.p2"));
    ws.MapFile = QStringLiteral("/games/my game/u.map");
    ws.curPlayer = 16;
    for (int n = 1; n <= MaxPlayers; n += 5) {
        TPlayer &p = ws.Players[n];
        p.Name = QStringLiteral("Race %1 = \u00E9\u20AC").arg(n);
        p.BColor = n * 1000;
        p.FColor = -n;
        p.Relation = n % 3;
        p.ClaimAdjuster = n % 2;
        p.TT = !(n % 2);
        p.HWName = n == 6 ? QString() : QStringLiteral("Home %1").arg(n);
        p.HWId = n * 10;
        p.Show = true;
        p.HabUnknown = n == 11;
        p.Grav = THabRange{n, 30, 0, 0, n == 1, 3};
        p.Temp = THabRange{n + 1, 0, 0, 0, false, 7};
        p.Rad = THabRange{0, 100, 0, 0, true, 0};
    }
    const QStringList lines = BuildSettings(ws);
    WriteSettingsFile(path(), lines);
    QVERIFY(LoadSettings(m_ws, path(), m_reporter));
    QVERIFY(m_reporter.messages.isEmpty());

    QCOMPARE(m_ws.SniffFiles, ws.SniffFiles);
    // The quoted path with blanks comes back as one report file without its quotes, next to the
    // unquoted turn.p2.
    QCOMPARE(m_ws.ReportFiles, (QStringList{"/games/my game/turn.p1", "turn.p2"}));
    QCOMPARE(m_ws.MapFile, ws.MapFile);
    QCOMPARE(m_ws.curPlayer, 16);
    for (int n = 0; n <= MaxPlayers; ++n)
        QCOMPARE(storedFields(m_ws.Players[n]), storedFields(ws.Players[n]));
    QCOMPARE(BuildSettings(m_ws), lines);
}

// Every line, the last one included, ends in CR LF, and there is no mark in front.
void SettingsFileTest::writesCrLfLines()
{
    WriteSettingsFile(path(), {"NewKVS=1", "curPlayer=-1"});
    QCOMPARE(readFixture(path()), QByteArray("NewKVS=1\r\ncurPlayer=-1\r\n"));
}

// When every character fits Windows-1252, the file is written in that single-byte encoding with no
// mark.
void SettingsFileTest::writesWindows1252WhenEverythingFits()
{
    WriteSettingsFile(path(), {"NewKVS=1", QStringLiteral("PName1=Zo\u00EB \u20AC")});
    QCOMPARE(readFixture(path()), QByteArray("NewKVS=1\r\nPName1=Zo\xEB \x80\r\n"));
}

// One character outside Windows-1252 makes the whole file UTF-8 with a byte-order mark. The
// MapFile line, which would fit on its own, is written in UTF-8 too.
void SettingsFileTest::writesUtf8WithMarkOtherwise()
{
    Workspace ws;
    ws.Players[1].Name = QStringLiteral("\u03A9mega Zo\u00EB");
    ws.MapFile = QStringLiteral("/games/\u00E9t\u00E9/u.map");
    WriteSettingsFile(path(), BuildSettings(ws));

    const QByteArray bytes = readFixture(path());
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF" "NewKVS=1\r\n"));
    QVERIFY(bytes.contains("PName1=\xCE\xA9mega Zo\xC3\xAB\r\n"));
    QVERIFY(bytes.contains("MapFile=/games/\xC3\xA9t\xC3\xA9/u.map\r\n"));

    QVERIFY(LoadSettings(m_ws, path(), m_reporter));
    QCOMPARE(m_ws.Players[1].Name, ws.Players[1].Name);
    QCOMPARE(m_ws.MapFile, ws.MapFile);
}

// The same name is stored once in Windows-1252 with no mark and once in UTF-8 behind the mark.
// LoadSettings picks the encoding from the mark, and both decode to the same text.
void SettingsFileTest::readsBothEncodings()
{
    QVERIFY(load("NewKVS=1\r\ncurPlayer=-1\r\n" + namedSlot(1, "Zo\xEB \x80")));
    QCOMPARE(m_ws.Players[1].Name, QStringLiteral("Zo\u00EB \u20AC"));

    QVERIFY(load("\xEF\xBB\xBFNewKVS=1\r\ncurPlayer=-1\r\n" + namedSlot(1, "Zo\xC3\xAB \xE2\x82\xAC")));
    QCOMPARE(m_ws.Players[1].Name, QStringLiteral("Zo\u00EB \u20AC"));
}

// The missing folder is not created, and EFileError's message starts with "Cannot create file "
// and the path.
void SettingsFileTest::saveIntoMissingFolderFails()
{
    const QString target = m_dir.filePath(QStringLiteral("no such folder/work.kvs"));
    try {
        WriteSettingsFile(target, {"NewKVS=1"});
        QFAIL("no EFileError");
    } catch (const EFileError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Cannot create file ") + target), qPrintable(e.message()));
    }
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no such folder"))));
}

// When the target path is a folder, the message ends with the reason, and the folder is left as it
// is.
void SettingsFileTest::saveIntoFolderSaysSo()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("work.kvs"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("work.kvs")));
    try {
        WriteSettingsFile(target, {"NewKVS=1"});
        QFAIL("no EFileError");
    } catch (const EFileError &e) {
        QCOMPARE(e.message(), QStringLiteral("Cannot create file ") + target + QStringLiteral(". Is a directory"));
    }
    QVERIFY(QFileInfo(target).isDir());
}

// A workspace kept elsewhere behind a link: the link stays where it is.
void SettingsFileTest::saveThroughLinkKeepsTheLink()
{
    // The link holds a relative target, resolved from the link's own folder. The save writes
    // through to games/real.kvs and leaves work.kvs a symbolic link.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("games")));
    const QString real = writeFixture(dir.filePath(QStringLiteral("games")), QStringLiteral("real.kvs"), "old");
    const QString link = dir.filePath(QStringLiteral("work.kvs"));
    QVERIFY(QFile::link(QStringLiteral("games/real.kvs"), link));
    WriteSettingsFile(link, {"NewKVS=1"});
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFixture(real), QByteArray("NewKVS=1\r\n"));
}

void SettingsFileTest::failedSaveKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    const QByteArray old("NewKVS=1\r\ncurPlayer=3\r\n");
    writeFixture(m_dir.path(), QStringLiteral("work.kvs"), old);

    // Let the disk "fill up" after a few bytes: the write fails half way.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The file-size limit sends SIGXFSZ, which ends the process by default. Ignoring it turns the
    // oversized write into an error return instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    // 16 bytes fit the first line, so the write fails part-way, not on the first byte.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);

    QStringList lines{"NewKVS=1", "curPlayer=1"};
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("PName1=A rather long race name that does not fit");
    QString message;
    try {
        WriteSettingsFile(path(), lines);
    } catch (const EFileError &e) {
        message = e.message();
    }
    // Limit and handler are restored before any QCOMPARE, because a failing QCOMPARE returns at
    // once and would otherwise leave later tests limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(readFixture(path()), old);
    // QDir::Hidden also lists dot files, so no leftover temporary file may remain beside work.kvs.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"work.kvs"});
    QVERIFY2(message.startsWith(QStringLiteral("Cannot create file ") + path()),
             qPrintable(QStringLiteral("no EFileError for a short write; message: '%1'").arg(message)));
#else
    QSKIP("needs a file size limit to make the write fail");
#endif
}

// A disk that fills up part-way through the save: the message names the
// file and the reason, and the workspace file is the old one.
void SettingsFileTest::shortWriteKeepsTheOldFile()
{
    const QByteArray old("NewKVS=1\r\ncurPlayer=3\r\n");
    writeFixture(m_dir.path(), QStringLiteral("work.kvs"), old);
    QString message;
    {
        // full lives only inside this block and ends before the file is read back and the messages
        // are compared.
        FailingWrites full(16);
        try {
            WriteSettingsFile(path(), {"NewKVS=1", "curPlayer=1", "PName1=A race name longer than the room left"});
        } catch (const EFileError &e) {
            message = e.message();
        }
    }
    QCOMPARE(message, QStringLiteral("Cannot create file ") + path() + QStringLiteral(". No space left on device"));
    QCOMPARE(readFixture(path()), old);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"work.kvs"});
}

// Each LoadSettings call must end its progress as often as it begins it, whether it fails to read,
// finds the file obsolete, throws EConvertError or succeeds. Four calls give four begins.
void SettingsFileTest::progressClosedOnEveryWayOut()
{
    // Read error, obsolete file, malformed integer, success.
    LoadSettings(m_ws, m_dir.filePath(QStringLiteral("missing.kvs")), m_reporter);
    QCOMPARE(m_reporter.ends, m_reporter.begins);
    // The marker 0 takes the obsolete-file path, so the false result is not checked.
    load("NewKVS=0\r\n");
    QCOMPARE(m_reporter.ends, m_reporter.begins);
    QVERIFY_THROWS_EXCEPTION(EConvertError, load("NewKVS=1\r\ncurPlayer=x\r\n"));
    QCOMPARE(m_reporter.ends, m_reporter.begins);
    QVERIFY(load("NewKVS=1\r\ncurPlayer=-1\r\n"));
    QCOMPARE(m_reporter.begins, 4);
    QCOMPARE(m_reporter.ends, 4);
    // The label is "Loading KVS: " followed by the path of the file being loaded.
    QCOMPARE(m_reporter.progressLabels.last(), QStringLiteral("Loading KVS: ") + path());
    QCOMPARE(m_reporter.progressMaxima.last(), 19);
}

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "SettingsFileTest.moc"
