/*
 * Tests the XLSX export with Qt Test: table-driven checks of the helpers that build sheet names,
 * XML text, column widths, cell values, colours, grid cell colours and race lists, then whole
 * ExportXlsx calls into temporary folders. Each *_data slot declares named columns and rows, and
 * the slot of the same name fetches them by those names. Whole-export tests check file mode under
 * a umask, symlink handling, progress calls on the reporter, replacement of an old file, and that
 * a failed export leaves no stray file behind. Two pieces of process-wide state, the umask and the
 * thousands separator, are changed and reset inside a test.
 */
#include "ExportFixture.h"
#include "XlsxExport.h"

#include "FailDevice.h"
#include "TestSupport.h"
#include "Values.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace korvane;
using namespace korvane::testing;

class XlsxExportTest : public QObject {
    Q_OBJECT

private slots:
    void sheetName_data()
    {
        QTest::addColumn<QString>("race");
        QTest::addColumn<QString>("sheet");
        // Expected names are the 21-character prefix "Sniff Result for the " plus the race, cut to
        // 31 characters: "Rabbitoids" (10) fills exactly 31, and "Insectoids of Zed" loses " of
        // Zed".
        QTest::newRow("short") << "Humanoids" << "Sniff Result for the Humanoids";
        QTest::newRow("ten characters fill 31") << "Rabbitoids" << "Sniff Result for the Rabbitoids";
        QTest::newRow("cut to 31") << "Insectoids of Zed" << "Sniff Result for the Insectoids";
        // Each refused character becomes one blank rather than being dropped, so the nine
        // characters of the race stay nine: A, blank, b and six blanks.
        QTest::newRow("characters sheets refuse") << "A[b]:*?/\\" << "Sniff Result for the A b      ";
        // The 16-character race first becomes "x y z 1234567890", and only its first 10 characters
        // fit after the prefix.
        QTest::newRow("replaced before the cut") << "x/y:z[1234567890" << "Sniff Result for the x y z 1234";
        // The cut leaves "Rabbitoid'", and the apostrophe that now ends the name is replaced by a
        // blank.
        QTest::newRow("final apostrophe") << "Rabbitoid's" << "Sniff Result for the Rabbitoid ";
        QTest::newRow("no race") << "" << "Sniff Result for the ";
        // The literal is split so that \x02 is not read together with the hex digit 'a' that
        // follows it.
        QTest::newRow("control character") << "Hum\x02" "ans" << "Sniff Result for the Hum ans";
        // Tab, carriage return and line feed each become a blank, giving two blanks between B and
        // C.
        QTest::newRow("tab and line break") << "A\tB\r\nC" << "Sniff Result for the A B  C";
        // The non-characters U+FFFE and U+FFFF each become a blank.
        QTest::newRow("no XML character") << QString::fromUtf16(u"X\uFFFEY\uFFFF") << "Sniff Result for the X Y ";
    }
    void sheetName()
    {
        QFETCH(QString, race);
        QFETCH(QString, sheet);
        QCOMPARE(XlsxSheetName(race), sheet);
        // Checked on its own so that every row, including any whose expected text is wrong, must
        // respect the 31-character limit.
        QVERIFY(XlsxSheetName(race).size() <= 31);
    }

    void textsAreValidXml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // XlsxText does not escape markup characters; the row expects & < > unchanged.
        QTest::newRow("plain") << "Beta & <Gamma>" << "Beta & <Gamma>";
        // Control characters below 0x20 other than tab, line feed and carriage return become one
        // blank each.
        QTest::newRow("control characters") << "Ka\x01ra\x1F" << "Ka ra ";
        // Built with QChar(0) because a string literal would end at the NUL.
        QTest::newRow("nul") << QString(QChar(0)) + "x" << " x";
        QTest::newRow("tab, line feed, carriage return stay") << "a\tb\nc\rd" << "a\tb\nc\rd";
        QTest::newRow("non-characters") << QString::fromUtf16(u"a\uFFFE\uFFFFb") << "a  b";
        // A valid surrogate pair outside the basic plane is kept as both UTF-16 units.
        QTest::newRow("surrogate pair stays") << QString::fromUtf16(u"\U0001F600") << QString::fromUtf16(u"\U0001F600");
        // An unpaired high or low surrogate becomes a blank.
        QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + "a" + QChar(0xDC00) << " a ";
        // These characters pass through, so only the ranges tested above are replaced.
        QTest::newRow("latin-1") << QString::fromUtf16(u"\u00E9\u00A0\u0080") << QString::fromUtf16(u"\u00E9\u00A0\u0080");
    }
    void textsAreValidXml()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(XlsxText(text), written);
    }

    void columnWidths_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("width");
        // Column 0 gets width 20 whatever its pixel width, even when hidden with 0 pixels.
        QTest::newRow("first column always 20") << 0 << 88 << 20;
        QTest::newRow("first column hidden still 20") << 0 << 0 << 20;
        QTest::newRow("88 pixels") << 1 << 88 << 11;
        // 88 pixels give 11 and 39 give 4, so the fraction is dropped rather than rounded; 0
        // pixels give 0.
        QTest::newRow("truncated") << 2 << 39 << 4;
        QTest::newRow("hidden") << 3 << 0 << 0;
    }
    void columnWidths()
    {
        QFETCH(int, column);
        QFETCH(int, pixels);
        QFETCH(int, width);
        QCOMPARE(SheetColumnWidth(column, pixels), width);
    }

    void cellValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("number");
        // Kinds are stored as int because the data columns are declared as int.
        const int text = int(SheetCell::Kind::Text), number = int(SheetCell::Kind::Number),
                  grouped = int(SheetCell::Kind::GroupedNumber);
        // An optional minus and digits make a Number in any column, leading zeros included.
        QTest::newRow("integer") << "12" << int(colGrav) << number << 12.0;
        QTest::newRow("negative") << "-5" << int(colAll) << number << -5.0;
        QTest::newRow("decimal") << "311.11" << int(colDist) << number << 311.11;
        QTest::newRow("leading zeros") << "007" << int(colName) << number << 7.0;
        // Texts that are not numbers stay Text, and their number must be 0.
        QTest::newRow("zero form") << "+++" << int(colGrav) << text << 0.0;
        QTest::newRow("unknown") << "???" << int(colGrav) << text << 0.0;
        QTest::newRow("percent") << "45%" << int(colSValue) << text << 0.0;
        // A decimal point needs digits on both sides.
        QTest::newRow("point without digits") << "12." << int(colDist) << text << 0.0;
        QTest::newRow("no integer part") << ".5" << int(colDist) << text << 0.0;
        // A leading plus sign or blank makes the cell Text.
        QTest::newRow("plus sign") << "+5" << int(colAll) << text << 0.0;
        QTest::newRow("blank around") << " 5" << int(colAll) << text << 0.0;
        // Sixteen digits are too many for a Number.
        QTest::newRow("too many digits") << "1234567890123456" << int(colName) << text << 0.0;
        // Only the population column accepts thousands grouping, with a comma, point or blank as
        // separator, giving GroupedNumber.
        QTest::newRow("population") << "1,234" << int(colPop) << grouped << 1234.0;
        QTest::newRow("population, other separator") << "1.234.567" << int(colPop) << grouped << 1234567.0;
        QTest::newRow("population, blank separator") << "12 345" << int(colPop) << grouped << 12345.0;
        // Without a separator a population is a plain Number.
        QTest::newRow("small population") << "999" << int(colPop) << number << 999.0;
        // Every group after the first must have exactly three digits, and the separator must be
        // one character, the same throughout.
        QTest::newRow("population, bad group") << "1,23" << int(colPop) << text << 0.0;
        QTest::newRow("population, letter between digits") << "12a345" << int(colPop) << text << 0.0;
        QTest::newRow("population, two-character separator") << "12, 345" << int(colPop) << text << 0.0;
        QTest::newRow("population, mixed separators") << "1,234.567" << int(colPop) << text << 0.0;
        // The same grouped text in another column stays Text.
        QTest::newRow("grouped outside population") << "1,234" << int(colName) << text << 0.0;
        // In the population column a point is always read as grouping: "11.200" is 11200, while
        // "1.5" is Text because its group has one digit.
        QTest::newRow("population, point grouping") << "11.200" << int(colPop) << grouped << 11200.0;
        QTest::newRow("population, one group of points") << "1.100" << int(colPop) << grouped << 1100.0;
        QTest::newRow("population, never a decimal") << "1.5" << int(colPop) << text << 0.0;
        QTest::newRow("negative population") << "-1.234" << int(colPop) << grouped << -1234.0;
        QTest::newRow("name") << "Yes" << int(colHW) << text << 0.0;
    }
    void cellValues()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(int, kind);
        QFETCH(double, number);
        const SheetCell cell = SheetCellOf(text, column);
        QCOMPARE(int(cell.kind), kind);
        // Text cells must also carry 0 as their number.
        QCOMPARE(cell.number, number);
    }

    // The population text is formatted with the locale's thousands separator;
    // the workbook gets back the number it was formatted from.
    void populationKeepsItsValueUnderEveryLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("population");
        // Four locales, each supplying its own group separator.
        for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::French, QLocale::France),
                                      QLocale(QLocale::German, QLocale::Switzerland)}) {
            // Values run from no grouping (0, 999) through the first grouped value (1000) to the
            // int maximum.
            for (qint64 population : {0, 999, 1000, 11200, 999999, 1234567, 2147483647}) {
                const QByteArray row = locale.name().toLatin1() + ' ' + QByteArray::number(population);
                QTest::newRow(row.constData()) << locale << population;
            }
        }
    }
    void populationKeepsItsValueUnderEveryLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(qint64, population);
        // The separator is set only for the formatting call and set back to a comma before any
        // check, so a failing check cannot leave it changed for later rows.
        setThousandsSeparator(locale.groupSeparator());
        const QString text = PopulationText(population);
        setThousandsSeparator(QStringLiteral(","));
        QCOMPARE(text, locale.toString(population));
        const SheetCell cell = SheetCellOf(text, colPop);
        // Small values come back as Number and larger ones as GroupedNumber, so either kind other
        // than Text passes.
        QVERIFY(cell.kind != SheetCell::Kind::Text);
        QCOMPARE(cell.number, double(population));
    }

    // The library takes $RRGGBB and its own value for black (zero is "none").
    void colorsForTheLibrary_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<uint>("rgb");
        // Black maps to 0x1000000 because zero means "none" to the library.
        QTest::newRow("black") << int(Colors::Black) << uint(0x1000000);
        QTest::newRow("white") << int(Colors::White) << uint(0xFFFFFF);
        QTest::newRow("green") << int(Colors::Green) << uint(0x008000);
        QTest::newRow("yellow") << int(Colors::Yellow) << uint(0xFFFF00);
        QTest::newRow("red") << int(Colors::Red) << uint(0xFF0000);
        QTest::newRow("silver") << int(Colors::Silver) << uint(0xC0C0C0);
        // The byte order is reversed: 0x123456 becomes 0x563412.
        QTest::newRow("bytes swapped") << 0x123456 << uint(0x563412);
        // The top byte is dropped before swapping, so 0xFF000005 becomes 0x050000.
        QTest::newRow("high byte ignored, as the grid does") << int(0xFF000005u) << uint(0x050000);
        // 0x010000 swaps to 0x000001 and does not get the value used for black.
        QTest::newRow("near black stays") << 0x010000 << uint(0x000001);
    }
    void colorsForTheLibrary()
    {
        QFETCH(int, color);
        QFETCH(uint, rgb);
        QCOMPARE(uint(XlsxColor(TColor(color))), rgb);
    }

    void gridCellColors_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("slot"); // -1: the row's own; else a row of that slot without colours
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("fill");
        const TCellColor plain;
        QTest::newRow("the planet's colours") << int(colGrav) << 1 << -1 << int(Colors::White) << int(Colors::Green);
        QTest::newRow("another column") << int(colName) << 2 << -1 << 0x010203 << 0xFFFFFF - 0x030201;
        // Column ColorColumns lies past the colour entries, so the default TCellColor is expected.
        QTest::newRow("beyond the planet's entries") << ColorColumns << 1 << -1 << plain.FColor << plain.BColor;
        // Grid row 0 is the header row and gets default colours.
        QTest::newRow("header row") << int(colGrav) << 0 << -1 << plain.FColor << plain.BColor;
        QTest::newRow("row without a planet") << int(colGrav) << 1 << 0 << plain.FColor << plain.BColor;
        QTest::newRow("slot beyond the planets") << int(colGrav) << 1 << MaxPlanets + 5 << plain.FColor
                                                 << plain.BColor;
    }
    void gridCellColors()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, slot);
        QFETCH(int, text);
        QFETCH(int, fill);
        ExportFixture fx(2);
        if (slot >= 0) {
            // Adds a result row with no colours for the slot and points grid row row - 1 at it,
            // because grid rows after the header are offset by one.
            fx.result.add(slot, ExportFixture::headers()).colors.clear();
            fx.result.grid.rows[row - 1] = int(fx.result.result().rows.size()) - 1;
        }
        const TCellColor expected{TColor(text), TColor(fill)};
        QCOMPARE(GridCellColors(fx.grid, column, row), expected);
    }

    void racesOfGrid_data()
    {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<int>>("races");
        QTest::newRow("fixture") << ExportFixture::headers() << QList<int>{1, 2};
        // Race numbers follow the order of the "All (n)" columns; the "All/O" columns repeat the
        // same races and add none.
        QTest::newRow("column order, current first")
            << QStringList{"Planet Name", "All (3)", "All (12)", "All (2)", "All/O (3)", "All/O (12)", "All/O (2)"}
            << QList<int>{3, 12, 2};
        QTest::newRow("no race columns") << QStringList{"Planet Name", "Grav"} << QList<int>{};
        // "All (17)" and "All (0)" are not taken as slots, and "All(1)" lacks the blank before the
        // bracket.
        QTest::newRow("not a slot") << QStringList{"All (17)", "All (0)", "All(1)"} << QList<int>{};
        QTest::newRow("no header row") << QStringList{} << QList<int>{};
    }
    void racesOfGrid()
    {
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, races);
        const testing::ResultRows withHeaders(headers);
        // An empty header list uses a default ResultGrid, which has no header row at all.
        QCOMPARE(RacesOfGrid(headers.isEmpty() ? ResultGrid() : withHeaders.grid), races);
    }

    void newWorkbookFollowsUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // The new file's mode is 0666 without the masked bits: 077 gives 0600 and 002 gives 0664.
        QTest::newRow("077") << 077 << 0600;
        QTest::newRow("002") << 002 << 0664;
    }
    void newWorkbookFollowsUmask()
    {
        QFETCH(int, mask);
        QFETCH(int, mode);
        ExportFixture fx(1);
        QTemporaryDir dir;
        const QString path = dir.filePath("book.xlsx");
        RecordingReporter reporter;
        // The umask applies to the whole process, so it is restored right after the call and
        // before any check can return early.
        const mode_t old = ::umask(mode_t(mask));
        const bool written = ExportXlsx(fx.grid, fx.ws, {}, "Humanoids", path, reporter);
        ::umask(old);
        QVERIFY(written);
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask keeps the permission bits and drops the file-type bits.
        QCOMPARE(int(st.st_mode & 07777), mode);
    }

    void linkStaysAndItsFileIsReplaced()
    {
        ExportFixture fx(1);
        QTemporaryDir dir;
        const QString real = writeFixture(dir.path(), "real.xlsx", "old");
        const QString link = dir.filePath("book.xlsx");
        // The target is relative, so it resolves inside the temporary folder.
        QVERIFY(QFile::link("real.xlsx", link));
        RecordingReporter reporter;
        QVERIFY(ExportXlsx(fx.grid, fx.ws, {}, "Humanoids", link, reporter));
        QVERIFY(QFileInfo(link).isSymLink());
        // The link itself remains, and the file it points to now holds a ZIP archive, which starts
        // with "PK".
        QVERIFY(readFixture(real).startsWith("PK"));
    }

    void writesWithProgress()
    {
        ExportFixture fx(3);
        QTemporaryDir dir;
        const QString path = dir.filePath("book.xlsx");
        RecordingReporter reporter;
        QVERIFY(ExportXlsx(fx.grid, fx.ws, {}, "Humanoids", path, reporter));
        QVERIFY(QFileInfo(path).size() > 0);
        QCOMPARE(reporter.progressLabels, QStringList("Sending data to Excel..."));
        // For a three-planet fixture the maximum and the number of steps are both 4 * 18, so the
        // steps exactly reach the maximum, under one label and one end call.
        QCOMPARE(reporter.progressMaxima, QList<int>{4 * 18});
        QCOMPARE(reporter.steps, 4 * 18);
        QCOMPARE(reporter.ends, 1);
        QVERIFY(reporter.messages.isEmpty());
        // No temporary or hidden file may remain next to the workbook.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList("book.xlsx"));
    }

    void replacesAnExistingFile()
    {
        ExportFixture fx(1);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "book.xlsx", "old");
        RecordingReporter reporter;
        QVERIFY(ExportXlsx(fx.grid, fx.ws, {}, "Humanoids", path, reporter));
        QVERIFY(readFixture(path).startsWith("PK"));
    }

    void failureLeavesNothing()
    {
        ExportFixture fx(1);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("book.xlsx")); // a folder where the file should go
        const QString path = dir.filePath("book.xlsx");
        RecordingReporter reporter;
        QVERIFY(!ExportXlsx(fx.grid, fx.ws, {}, "Humanoids", path, reporter));
        // Exactly one error is reported, and the reporter is still ended once.
        QCOMPARE(reporter.errorTexts().size(), 1);
        QVERIFY2(reporter.errorTexts().first().startsWith("Unable to create the workbook " + path + ": "),
                 qPrintable(reporter.errorTexts().first()));
        QCOMPARE(reporter.ends, 1);
        // Nothing new appears in the folder, and the directory in the file's place is left as it
        // is.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList("book.xlsx"));
        QVERIFY(QFileInfo(path).isDir());
        // The message ends with the system's text for the error of opening a directory as a file.
        QCOMPARE(reporter.errorTexts().first(), "Unable to create the workbook " + path + ": Is a directory");
    }

    // A disk that fills up part-way through the book: the old file stays.
    void shortWriteKeepsTheOldFile()
    {
        ExportFixture fx(1);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "book.xlsx", "old");
        RecordingReporter reporter;
        bool written = true;
        {
            // Writes fail while this object lives; the block ends it before the checks run.
            FailingWrites full(100);
            written = ExportXlsx(fx.grid, fx.ws, {}, "Humanoids", path, reporter);
        }
        QVERIFY(!written);
        QCOMPARE(reporter.errorTexts(),
                 QStringList("Unable to create the workbook " + path + ": No space left on device"));
        QCOMPARE(reporter.ends, 1);
        // The old contents survive, and no partial or temporary file is left beside them.
        QCOMPARE(readFixture(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList("book.xlsx"));
    }

    void missingFolder()
    {
        ExportFixture fx(1);
        QTemporaryDir dir;
        const QString path = dir.filePath("no/book.xlsx");
        RecordingReporter reporter;
        // The parent folder "no" does not exist, so the export fails with the standard prefix.
        QVERIFY(!ExportXlsx(fx.grid, fx.ws, {}, "Humanoids", path, reporter));
        QVERIFY(reporter.errorTexts().value(0).startsWith("Unable to create the workbook " + path + ": "));
        QVERIFY(!QFile::exists(path));
    }
};

// Runs the tests without a GUI application; the moc include follows because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(XlsxExportTest)
#include "XlsxExportTest.moc"
