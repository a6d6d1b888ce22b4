#include "ResultOutput.h"

#include <QTest>

using namespace korvane;

namespace {

// A grid of a header row and one planet row of the given cells.
ResultGrid oneRow(int slot, const QStringList &cells)
{
    ResultGrid grid;
    QStringList headers;
    for (qsizetype c = 0; c < cells.size(); ++c)
        headers << QStringLiteral("H%1").arg(c);
    grid.rows.append({0, headers});
    grid.rows.append({slot, cells});
    return grid;
}

} // namespace

class ResultOutputTest : public QObject {
    Q_OBJECT

private slots:
    void jsonCellText_data();
    void jsonCellText();
    void jsonWholeDocument();
    void jsonWithoutRows();
    void jsonColoursBeyondTheStoredOnes();
    void tsvRows_data();
    void tsvRows();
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
    QTest::newRow("non-ASCII as UTF-8") << QStringLiteral("Caf\u00e9 \"\u20ac\"")
                                        << QByteArray("\"Caf\xc3\xa9 \\\"\xe2\x82\xac\\\"\"");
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
    const QByteArray out = gridAsJson(ws, oneRow(3, {cell}));
    const QByteArray expected = "{\"columns\": [\"H0\"], \"rows\": [\n  {\"slot\": 3, \"cells\": [" + json
                                + "], \"colors\": [[\"#000000\", \"#FFFFFF\"]]}\n]}\n";
    QCOMPARE(out, expected);
}

void ResultOutputTest::jsonWholeDocument()
{
    Workspace ws;
    ws.Planets[2].CellColors[0] = {Colors::Red, Colors::Green};
    ws.Planets[2].CellColors[1] = {0x123456, Colors::White};
    ResultGrid grid = oneRow(2, {QStringLiteral("Alpha"), QStringLiteral("12")});
    grid.rows.append({1000, {QStringLiteral("Beta"), QStringLiteral("???")}});
    QCOMPARE(gridAsJson(ws, grid),
             QByteArray("{\"columns\": [\"H0\", \"H1\"], \"rows\": [\n"
                        "  {\"slot\": 2, \"cells\": [\"Alpha\", \"12\"], \"colors\": [[\"#FF0000\", \"#008000\"], "
                        "[\"#563412\", \"#FFFFFF\"]]},\n"
                        "  {\"slot\": 1000, \"cells\": [\"Beta\", \"???\"], \"colors\": [[\"#000000\", \"#FFFFFF\"], "
                        "[\"#000000\", \"#FFFFFF\"]]}\n"
                        "]}\n"));
}

void ResultOutputTest::jsonWithoutRows()
{
    Workspace ws;
    ResultGrid headersOnly;
    headersOnly.rows.append({0, {QStringLiteral("Planet Name")}});
    QCOMPARE(gridAsJson(ws, headersOnly), QByteArray("{\"columns\": [\"Planet Name\"], \"rows\": []}\n"));
    QCOMPARE(gridAsJson(ws, ResultGrid()), QByteArray("{\"columns\": [], \"rows\": []}\n"));
}

void ResultOutputTest::jsonColoursBeyondTheStoredOnes()
{
    // A row with more cells than its planet has colours: black on white.
    Workspace ws;
    ws.Planets[5].CellColors = {{Colors::Red, Colors::Yellow}};
    const QByteArray out = gridAsJson(ws, oneRow(5, {QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY2(out.contains("\"colors\": [[\"#FF0000\", \"#FFFF00\"], [\"#000000\", \"#FFFFFF\"]]"), out.constData());
}

void ResultOutputTest::tsvRows_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << QStringList{"Alpha", "12", "+++"} << QByteArray("Alpha\t12\t+++\n");
    QTest::newRow("empty cells") << QStringList{"", "x", ""} << QByteArray("\tx\t\n");
    QTest::newRow("non-ASCII as UTF-8") << QStringList{QStringLiteral("Caf\u00e9"), "1"}
                                        << QByteArray("Caf\xc3\xa9\t1\n");
}

void ResultOutputTest::tsvRows()
{
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, line);
    const ResultGrid grid = oneRow(1, cells);
    QByteArray header;
    for (qsizetype c = 0; c < cells.size(); ++c)
        header += (c ? "\tH" : "H") + QByteArray::number(c);
    QCOMPARE(gridAsTsv(grid), header + '\n' + line);
}

QTEST_GUILESS_MAIN(ResultOutputTest)
#include "ResultOutputTest.moc"
