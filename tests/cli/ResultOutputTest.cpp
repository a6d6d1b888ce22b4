/*
 * Checks the JSON and TSV text written for a result grid, byte for byte or by fragment, using
 * small grids built by oneRow. The data-driven cases feed cells with escapes, non-ASCII text,
 * surrogates and long runs that expand many times in size. Other cases cover colours, cell
 * classes, owner slots and the races list. The last test runs the demo settings through the sniff
 * and sorts the result. It records the JSON, TSV, HTML page and settle rankings, wipes the
 * workspace side tables, and requires every output to come out the same.
 */
#include "ResultOutput.h"

#include "CellColors.h"
#include "HtmlExport.h"
#include "SettingsFile.h"
#include "SettleRanking.h"
#include "SortFilter.h"
#include "RecordingReporter.h"
#include "ResultRows.h"
#include "Values.h"

#include <QTest>

using namespace korvane;
using korvane::testing::ResultRows;
using korvane::testing::wipeSideTables;

namespace {

// A grid of a header row and one planet row of the given cells, the owner
// slot taken from the planet as the sniff takes it.
ResultRows oneRow(const Workspace &ws, int slot, const QStringList &cells)
{
    // Headers are named H0, H1 and so on, one per cell, so the expected texts can rebuild them
    // from the cell count alone.
    QStringList headers;
    for (qsizetype c = 0; c < cells.size(); ++c)
        headers << QStringLiteral("H%1").arg(c);
    ResultRows rows(headers);
    // The row's owner slot is looked up from the planet's owner name. On a default Workspace this
    // gives the "owner": 0 that the expected texts show.
    rows.add(slot, cells).owner = OwnerSlot(ws, ws.Planets[size_t(slot)].Owner);
    return rows;
}

} // namespace

class ResultOutputTest : public QObject {
    Q_OBJECT

private slots:
    void jsonCellText_data();
    void jsonCellText();
    void jsonCellsOfARow_data();
    void jsonCellsOfARow();
    void jsonWholeDocument();
    void jsonWithoutRows();
    void jsonColoursBeyondTheStoredOnes();
    void jsonClassWords_data();
    void jsonClassWords();
    void jsonOwnerSlot_data();
    void jsonOwnerSlot();
    void jsonRaces();
    void tsvRows_data();
    void tsvRows();
    void tsvTrimHeaders_data();
    void tsvTrimHeaders();
    void outputsReadTheResultNotThePlanetTable();
};

void ResultOutputTest::jsonCellText_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("plain") << QStringLiteral("Planet 7") << QByteArray(R"("Planet 7")");
    QTest::newRow("empty") << QString() << QByteArray(R"("")");
    QTest::newRow("quote and backslash") << QStringLiteral(R"(a"b\c)") << QByteArray(R"("a\"b\\c")");
    QTest::newRow("line ends and tab") << QStringLiteral("a\nb\rc\td") << QByteArray(R"("a\nb\rc\td")");
    QTest::newRow("other control characters")
        << QString(QChar(1)) + QChar(0x1f) + QChar(0x7f) << QByteArray("\"\\u0001\\u001f\x7f\"");
    // Non-ASCII text is written as raw UTF-8 and not escaped. Quotes inside it are still escaped.
    QTest::newRow("non-ASCII as UTF-8") << QStringLiteral("Caf\u00e9 \"\u20ac\"")
                                        << QByteArray("\"Caf\xc3\xa9 \\\"\xe2\x82\xac\\\"\"");
    // The surrogate pair becomes one four-byte UTF-8 sequence, and the control character after it
    // is still escaped.
    QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600\x01")
                                    << QByteArray("\"\xf0\x9f\x98\x80\\u0001\"");
    QTest::newRow("long text grows the buffer") << QString(5000, QChar(2))
                                                << "\"" + QByteArray("\\u0002").repeated(5000) + "\"";
}

void ResultOutputTest::jsonCellText()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, json);
    Workspace ws;
    const QByteArray out = gridAsJson(ws, oneRow(ws, 3, {cell}));
    // A default Workspace gives x 0, y 0 and owner 0. A row with no stored colours or classes gets
    // black on white and null for each cell.
    const QByteArray expected = "{\"columns\": [\"H0\"], \"rows\": [\n  {\"slot\": 3, \"cells\": [" + json
                                + "], \"colors\": [[\"#000000\", \"#FFFFFF\"]], \"x\": 0, \"y\": 0, \"owner\": 0, "
                                  "\"classes\": [null]}\n], \"races\": []}\n";
    QCOMPARE(out, expected);
}

// Rows of several cells, written in one piece: a text beyond ASCII after
// plain ones, and rows that take the most bytes a unit can.
void ResultOutputTest::jsonCellsOfARow_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("numbers and marks") << QStringList{"0", "1023", "1024", "-5", "???", "+++"}
                                       << QByteArray(R"(["0", "1023", "1024", "-5", "???", "+++"])");
    QTest::newRow("non-ASCII after plain characters")
        << QStringList{"12", QStringLiteral("ab\"\u00e9\n"), "x"}
        << QByteArray("[\"12\", \"ab\\\"\xc3\xa9\\n\", \"x\"]");
    QTest::newRow("a lone surrogate as Qt writes it")
        << QStringList{"a", QString(QChar(0xd800)) + QLatin1Char('b')}
        << "[\"a\", \"" + (QString(QChar(0xd800)) + QLatin1Char('b')).toUtf8() + "\"]";
    // 300 cells of seven U+001F each: every cell expands to 42 bytes of escapes.
    QStringList controls(300, QString(7, QChar(0x1f)));
    QTest::newRow("control characters only, many cells")
        << controls << "[" + QByteArray("\"" + QByteArray("\\u001f").repeated(7) + "\", ").repeated(299)
                               + "\"" + QByteArray("\\u001f").repeated(7) + "\"]";
    // Each euro sign is three UTF-8 bytes, so each cell is six bytes between its quotes.
    QStringList euros(300, QStringLiteral("\u20ac\u20ac"));
    QTest::newRow("three bytes a unit, many cells")
        << euros << "[" + QByteArray("\"\xe2\x82\xac\xe2\x82\xac\", ").repeated(299) + "\"\xe2\x82\xac\xe2\x82\xac\"]";
}

void ResultOutputTest::jsonCellsOfARow()
{
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, json);
    Workspace ws;
    const QByteArray out = gridAsJson(ws, oneRow(ws, 3, cells));
    const qsizetype n = cells.size();
    QByteArray headers;
    for (qsizetype c = 0; c < n; ++c)
        headers += (c ? ", \"H" : "\"H") + QByteArray::number(c) + '"';
    const QByteArray expected = "{\"columns\": [" + headers + "], \"rows\": [\n  {\"slot\": 3, \"cells\": " + json
                                + ", \"colors\": [" + QByteArray("[\"#000000\", \"#FFFFFF\"], ").repeated(n).chopped(2)
                                + "], \"x\": 0, \"y\": 0, \"owner\": 0, \"classes\": ["
                                + QByteArray("null, ").repeated(n).chopped(2) + "]}\n], \"races\": []}\n";
    QCOMPARE(out, expected);
}

void ResultOutputTest::jsonWholeDocument()
{
    Workspace ws;
    ws.Planets[2].X = 1200;
    ws.Planets[2].Y = -7;
    // An unoccupied owner maps to slot 0, like a planet with no owner text.
    ws.Planets[1000].Owner = UnoccupiedName;
    ResultRows grid = oneRow(ws, 2, {QStringLiteral("Alpha"), QStringLiteral("12")});
    SniffResult::Row &alpha = grid.row(2);
    alpha.colors[0] = {Colors::Red, Colors::Green};
    // 0x123456 comes out as #563412, because the low byte is written first, as red.
    alpha.colors[1] = {0x123456, Colors::White};
    alpha.classes = {CellClass::None, CellClass::Near};
    // Rows follow one another, separated by ",\n". Planet 1000 keeps its default position of 0, 0.
    grid.add(1000, {QStringLiteral("Beta"), QStringLiteral("???")}).owner = OwnerSlot(ws, ws.Planets[1000].Owner);
    QCOMPARE(gridAsJson(ws, grid),
             QByteArray("{\"columns\": [\"H0\", \"H1\"], \"rows\": [\n"
                        "  {\"slot\": 2, \"cells\": [\"Alpha\", \"12\"], \"colors\": [[\"#FF0000\", \"#008000\"], "
                        "[\"#563412\", \"#FFFFFF\"]], \"x\": 1200, \"y\": -7, \"owner\": 0, "
                        "\"classes\": [null, \"near\"]},\n"
                        "  {\"slot\": 1000, \"cells\": [\"Beta\", \"???\"], \"colors\": [[\"#000000\", \"#FFFFFF\"], "
                        "[\"#000000\", \"#FFFFFF\"]], \"x\": 0, \"y\": 0, \"owner\": 0, \"classes\": [null, null]}\n"
                        "], \"races\": []}\n"));
}

void ResultOutputTest::jsonWithoutRows()
{
    Workspace ws;
    const ResultRows headersOnly({QStringLiteral("Planet Name")});
    QCOMPARE(gridAsJson(ws, headersOnly),
             QByteArray("{\"columns\": [\"Planet Name\"], \"rows\": [], \"races\": []}\n"));
    // A default-made ResultGrid has no headers at all, so even the column list is empty.
    QCOMPARE(gridAsJson(ws, ResultGrid()), QByteArray("{\"columns\": [], \"rows\": [], \"races\": []}\n"));
}

void ResultOutputTest::jsonColoursBeyondTheStoredOnes()
{
    // A row with more cells than its planet has colours: black on white.
    Workspace ws;
    ResultRows grid = oneRow(ws, 5, {QStringLiteral("a"), QStringLiteral("b")});
    // Only one colour pair is stored for two cells.
    grid.row(5).colors = {{Colors::Red, Colors::Yellow}};
    const QByteArray out = gridAsJson(ws, grid);
    QVERIFY2(out.contains("\"colors\": [[\"#FF0000\", \"#FFFF00\"], [\"#000000\", \"#FFFFFF\"]]"), out.constData());
}

void ResultOutputTest::jsonClassWords_data()
{
    QTest::addColumn<CellClass>("cls");
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("none") << CellClass::None << QByteArray("null");
    QTest::newRow("inside") << CellClass::Inside << QByteArray(R"("inside")");
    QTest::newRow("terraformable") << CellClass::Terraformable << QByteArray(R"("terraformable")");
    QTest::newRow("near") << CellClass::Near << QByteArray(R"("near")");
    QTest::newRow("out") << CellClass::Out << QByteArray(R"("out")");
    QTest::newRow("unknown") << CellClass::Unknown << QByteArray(R"("unknown")");
    QTest::newRow("rival better") << CellClass::RivalBetter << QByteArray(R"("rival-better")");
    QTest::newRow("rival equal") << CellClass::RivalEqual << QByteArray(R"("rival-equal")");
    QTest::newRow("rival worse") << CellClass::RivalWorse << QByteArray(R"("rival-worse")");
}

void ResultOutputTest::jsonClassWords()
{
    // The class stands beside the colours; cells beyond the stored classes
    // have none.
    QFETCH(CellClass, cls);
    QFETCH(QByteArray, word);
    Workspace ws;
    ResultRows grid = oneRow(ws, 4, {QStringLiteral("a"), QStringLiteral("b")});
    // One class is stored for two cells, so the second one writes null.
    grid.row(4).classes = {cls};
    const QByteArray out = gridAsJson(ws, grid);
    QVERIFY2(out.contains(", \"classes\": [" + word + ", null]}"), out.constData());
}

void ResultOutputTest::jsonOwnerSlot_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QByteArray>("slot");
    // An owner maps to slot 0 when unoccupied or empty. A player's name, in any letter case, gives
    // that player's slot, and a name no slot holds gives null.
    QTest::newRow("unoccupied") << UnoccupiedName << QByteArray("0");
    QTest::newRow("no owner text") << QString() << QByteArray("0");
    QTest::newRow("a player") << QStringLiteral("Humans") << QByteArray("3");
    QTest::newRow("a player, other case") << QStringLiteral("hUMANS") << QByteArray("3");
    QTest::newRow("a name no slot holds") << QStringLiteral("Strangers") << QByteArray("null");
}

void ResultOutputTest::jsonOwnerSlot()
{
    QFETCH(QString, owner);
    QFETCH(QByteArray, slot);
    Workspace ws;
    Workspace::ClearPlayer(ws.Players[3], QStringLiteral("Humans"), 0);
    ws.Planets[9].Owner = owner;
    ws.Planets[9].X = 31;
    // The position is copied from the planet as it is, here 31 and 2047.
    ws.Planets[9].Y = 2047;
    const QByteArray out = gridAsJson(ws, oneRow(ws, 9, {QStringLiteral("a")}));
    QVERIFY2(out.contains("\"x\": 31, \"y\": 2047, \"owner\": " + slot + ", \"classes\""), out.constData());
}

void ResultOutputTest::jsonRaces()
{
    // Every named slot in slot order; the current race owns the distance
    // columns and its "All" pair, a compared race its "All" pair, a race
    // without columns none.
    Workspace ws;
    Workspace::ClearPlayer(ws.Players[2], QStringLiteral("Humans"), 0);
    Workspace::ClearPlayer(ws.Players[5], QStringLiteral("Bugs \"B\""), 2);
    Workspace::ClearPlayer(ws.Players[7], QStringLiteral("Quiet"), 1);
    ws.curPlayer = 2;
    // Indexes into these headers make up the expected columns. Grav through Rad/O are 2 to 7, "All
    // (2)" is 14 and "All/O (2)" is 16 for player 2, while 15 and 17 belong to player 5.
    const QStringList headers = {"Planet Name", "Owner      ", "Grav", "Temp", "Rad ", "Grav/O", "Temp/O", "Rad/O",
                                 "Source", "Age", "S. Value", "Population", "Distance", " HW ", "All (2)", "All (5)",
                                 "All/O (2)", "All/O (5)"};
    // The grid has headers only, so "rows" is empty. The races come from the workspace players.
    const QByteArray out = gridAsJson(ws, ResultRows(headers));
    const QByteArray races =
        "], \"races\": [\n"
        "  {\"player\": 2, \"name\": \"Humans\", \"relation\": \"friendly\", \"current\": true, "
        "\"columns\": [2, 3, 4, 5, 6, 7, 14, 16]},\n"
        "  {\"player\": 5, \"name\": \"Bugs \\\"B\\\"\", \"relation\": \"enemy\", \"current\": false, "
        "\"columns\": [15, 17]},\n"
        "  {\"player\": 7, \"name\": \"Quiet\", \"relation\": \"neutral\", \"current\": false, \"columns\": []}\n"
        "]}\n";
    QVERIFY2(out.endsWith(races), out.constData());
}

void ResultOutputTest::tsvRows_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("line");
    // TSV does no escaping. Cells are joined by tabs and the line ends with "\n".
    QTest::newRow("plain") << QStringList{"Alpha", "12", "+++"} << QByteArray("Alpha\t12\t+++\n");
    QTest::newRow("empty cells") << QStringList{"", "x", ""} << QByteArray("\tx\t\n");
    QTest::newRow("non-ASCII as UTF-8") << QStringList{QStringLiteral("Caf\u00e9"), "1"}
                                        << QByteArray("Caf\xc3\xa9\t1\n");
    QTest::newRow("non-ASCII after plain characters") << QStringList{"12", QStringLiteral("ab\u00e9cd"), "x"}
                                                      << QByteArray("12\tab\xc3\xa9\x63\x64\tx\n");
    QTest::newRow("numbers and marks") << QStringList{"0", "1023", "1024", "-5", "???", "+++"}
                                       << QByteArray("0\t1023\t1024\t-5\t???\t+++\n");
    // Control characters, quotes and backslashes are written unchanged.
    QTest::newRow("control characters as they are") << QStringList{QString(QChar(1)) + "\"\\", "b"}
                                                     << QByteArray("\x01\"\\\tb\n");
    QTest::newRow("a lone surrogate as Qt writes it")
        << QStringList{"a", QString(QChar(0xdc00)) + QLatin1Char('b')}
        << "a\t" + (QString(QChar(0xdc00)) + QLatin1Char('b')).toUtf8() + '\n';
    // 400 cells of three euro signs each: nine bytes per cell, with tabs between them and none
    // after the last.
    QTest::newRow("three bytes a unit, many cells")
        << QStringList(400, QStringLiteral("\u20ac\u20ac\u20ac"))
        << QByteArray("\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\t").repeated(400).chopped(1) + '\n';
}

void ResultOutputTest::tsvRows()
{
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, line);
    const ResultRows grid = oneRow(Workspace(), 1, cells);
    QByteArray header;
    for (qsizetype c = 0; c < cells.size(); ++c)
        header += (c ? "\tH" : "H") + QByteArray::number(c);
    // The expected header line is H0 to Hn-1 joined by tabs.
    QCOMPARE(gridAsTsv(grid), header + '\n' + line);
}

void ResultOutputTest::tsvTrimHeaders_data()
{
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QByteArray>("tsv");
    QTest::newRow("as the grid pads them")
        << false << QByteArray("Planet Name\tOwner      \tRad \t HW \n Alpha \t Humans \t1\tYes\n");
    // Trimming removes the padding of the header row only. " Alpha " and " Humans " keep their
    // blanks in both cases.
    QTest::newRow("trimmed") << true << QByteArray("Planet Name\tOwner\tRad\tHW\n Alpha \t Humans \t1\tYes\n");
}

void ResultOutputTest::tsvTrimHeaders()
{
    // Only the header row loses its blanks; cells keep theirs.
    QFETCH(bool, trim);
    QFETCH(QByteArray, tsv);
    ResultRows grid({"Planet Name", "Owner      ", "Rad ", " HW "});
    grid.add(1, {" Alpha ", " Humans ", "1", "Yes"});
    QCOMPARE(gridAsTsv(grid, trim), tsv);
}

void ResultOutputTest::outputsReadTheResultNotThePlanetTable()
{
    Workspace ws;
    testing::RecordingReporter quiet;
    SniffResult result;
    QVERIFY(LoadSettings(ws, QStringLiteral(KORVANE_SOURCE_DIR "/examples/demo/demo.kvs"), quiet));
    QVERIFY(RunSniff(ws, quiet, result));
    // More than ten rows make the comparison cover a real sorted table.
    QVERIFY(result.rows.size() > 10);
    ResultView view(ws.Players);
    view.setResult(GridFromResult(result));
    view.setReverseSort(true);
    // The result is sorted in reverse by the same item the command line picks for the key "all".
    view.SortBy(*sortItemForCliKey(QStringLiteral("all")));
    const ResultGrid &grid = view.sgResult;
    HtmlExport html(grid);
    // A fixed clock and the C locale keep the HTML page the same on both calls.
    html.setClock([] { return QDateTime(QDate(2024, 6, 7), QTime(8, 9)); });
    html.setLocale(QLocale::c());
    // The template fills a table with colour, name, owner, gravity and both "All" columns. It ends
    // with the banner tag.
    const QByteArray page = "<table>\r\n<#FillTable Color=1 Planetname=1 Owner=1 Grav=1 All=1 AllO=1>\r\n</table><#Korvane_Banner>";
    auto outputs = [&] {
        // A page that fails to build counts as empty text, and the comparison still runs.
        QByteArrayList out = {gridAsJson(ws, grid), gridAsTsv(grid), html.BuildPage(page, QString(), quiet).value_or("")};
        // The settle ranking is taken both with and without allOwners. Each row's cells are joined
        // by '|' and its colours are written as foreground/background numbers.
        for (bool allOwners : {false, true}) {
            SettleOptions options;
            options.allOwners = allOwners;
            for (const SettleRow &row : SettleRanking(ws, result, options)) {
                out << row.cells.join(QLatin1Char('|')).toUtf8();
                for (const TCellColor &c : row.colors)
                    out << QByteArray::number(c.FColor) + '/' + QByteArray::number(c.BColor);
            }
        }
        return out;
    };
    const QByteArrayList before = outputs();
    // The JSON must carry a class and the page must carry cell colours. Otherwise the comparison
    // could pass on outputs that hold no such data.
    QVERIFY(before[0].contains("\"inside\""));
    QVERIFY(before[2].contains("BGCOLOR"));
    wipeSideTables(ws);
    // After the side tables are wiped, every output must match. This shows they are built from the
    // result and not from the workspace tables.
    QCOMPARE(outputs(), before);
}

QTEST_GUILESS_MAIN(ResultOutputTest)
#include "ResultOutputTest.moc"
