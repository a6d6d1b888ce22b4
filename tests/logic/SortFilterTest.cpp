// Sorting, filters and Restore of the result grid, driven without a window.

#include "GridFixture.h"

#include "SortFilter.h"
#include "Text.h"

#include <QCollator>
#include <QLocale>
#include <QtTest>

using namespace korvane;
using namespace gridtest;

// Registered so that SortKeyKind and Planet can be QTest data columns.
Q_DECLARE_METATYPE(korvane::SortKeyKind)
Q_DECLARE_METATYPE(gridtest::Planet)

namespace {

// Every row from 0, the header row included, for comparing whole grids.
QList<QStringList> cellsOf(const ResultGrid &grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows << grid.cells(r);
    return rows;
}

// Planets of every kind of owner, in slot order.
QList<Planet> mixedOwners()
{
    // Slots 1 to 7 in this order: one planet per race, two unoccupied ones, one owner in no slot
    // and one owner that is a prefix of a race name.
    return {
        {QStringLiteral("Alba"), QStringLiteral("Humans")},
        {QStringLiteral("Brix"), UnoccupiedName},
        {QStringLiteral("Cora"), QStringLiteral("Rabbits")},
        {QStringLiteral("Dune"), QStringLiteral("Bugs")},
        {QStringLiteral("Echo"), QStringLiteral("Pirates")}, // in no player slot
        {QStringLiteral("Fern"), QStringLiteral("Hum")},     // part of "Humans"
        {QStringLiteral("Gale"), UnoccupiedName},
    };
}

QStringList allNames(const QList<Planet> &planets)
{
    QStringList names;
    for (const Planet &p : planets)
        names << p.name;
    return names;
}

} // namespace

class SortFilterTest : public QObject {
    Q_OBJECT

    PlayerSlots players;
    // viewOf appends one grid per call, and the grids live as long as the test object.
    std::vector<testing::ResultRows> m_results; // what the views show

    // Gates the checks whose expected order follows the C locale's collation.
    static bool inCLocale() { return QLocale::system().language() == QLocale::C; }

    ResultView viewOf(const QList<Planet> &planets)
    {
        ResultView view(players);
        m_results.push_back(gridOf(planets));
        view.setResult(m_results.back());
        return view;
    }

    // Uses a fresh view on each call, so a plain and a reversed sort start from the same rows.
    QStringList sortedNames(const QList<Planet> &planets, int column, SortKeyKind kind, bool reverse)
    {
        ResultView view = viewOf(planets);
        view.setReverseSort(reverse);
        view.SortByColumn(column, kind);
        return namesOf(view.sgResult);
    }

private slots:
    void init()
    {
        players = PlayerSlots{};
        // As the filter tests bear out: relation 0 is friendly (Humans), 1 neutral (Rabbits) and 2
        // enemy (Bugs). Slot 0 holds the unoccupied name with 3.
        setPlayer(players, 0, UnoccupiedName, 3);
        setPlayer(players, 1, QStringLiteral("Humans"), 0);
        setPlayer(players, 2, QStringLiteral("Rabbits"), 1);
        setPlayer(players, 3, QStringLiteral("Bugs"), 2);
    }

    // Each command of the Sort menu sorts by its own column, as numbers, as
    // signed percentages or as text. The grid has three "All" columns
    // (colAll 14, colAllO 17); every column but the one sorted by holds
    // values that would order the planets Dov, Cyr, Bix, Ada.
    void sortByEachCommand_data()
    {
        QTest::addColumn<QString>("cliKey");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("cells"); // of Ada, Bix, Cyr, Dov in that column
        QTest::addColumn<QStringList>("order");
        // As text "10" < "2" < "30" < "9" would give Ada, Dov, Cyr, Bix.
        const QStringList numbers = {"10", "9", "30", "2"};
        // By number 2 < 9 < 10 < 30, which gives Dov, Bix, Ada, Cyr.
        const QStringList byNumber = {"Dov", "Bix", "Ada", "Cyr"};
        // The command key and the grid column each numeric sort command must use.
        const struct {
            const char *key;
            int column;
        } numeric[] = {{"gravity", 2},    {"temperature", 3},  {"radiation", 4}, {"all", 14},
                       {"ogravity", 5},   {"otemperature", 6}, {"oradiation", 7}, {"oall", 17},
                       {"age", 9},        {"source", 8},       {"population", 11}, {"distance", 12}};
        for (const auto &n : numeric)
            QTest::newRow(n.key) << n.key << n.column << numbers << byNumber;
        // Letter case ignored: as plain text Alpha < Gamma < beta < delta.
        const QStringList words = {"beta", "Alpha", "delta", "Gamma"};
        // Ignoring case: Alpha (Bix), beta (Ada), delta (Cyr), Gamma (Dov).
        const QStringList byText = {"Bix", "Ada", "Cyr", "Dov"};
        QTest::newRow("owner") << "owner" << 1 << words << byText;
        QTest::newRow("homeworld") << "homeworld" << 13 << words << byText;
        // Percentages as numbers: as text "100%" would come first.
        QTest::newRow("value") << "value" << 10 << QStringList{"30%", "9%", "100%", "2%"} << byNumber;
    }

    void sortByEachCommand()
    {
        QFETCH(QString, cliKey);
        QFETCH(int, column);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, order);
        const QStringList names = {"Ada", "Bix", "Cyr", "Dov"};
        QStringList header;
        // Twenty header texts, H0 to H19, so that every column index used above exists.
        for (int c = 0; c < 20; ++c)
            header << QStringLiteral("H%1").arg(c);
        testing::ResultRows grid(header, ColumnLayout{14, 17, 20});
        for (int r = 0; r < names.size(); ++r) {
            // Every other cell holds 4 - r: Ada 4, Bix 3, Cyr 2, Dov 1. A sort by the wrong column
            // therefore gives Dov, Cyr, Bix, Ada, which matches none of the expected orders.
            QStringList row(20, QString::number(4 - r)); // Dov first, Ada last
            row[colName] = names[r];
            row[column] = cells[r];
            // Rows get slots 1 to 4 in name order.
            grid.add(r + 1, row);
        }
        ResultView view(players);
        view.setResult(grid);
        // Looks up the command by its command-line key. A null result means the key is unknown,
        // and the test stops there.
        const SortItem *item = sortItemForCliKey(cliKey);
        QVERIFY(item);
        view.SortBy(*item);
        QCOMPARE(namesOf(view.sgResult), order);
    }

    void sortItemsComeInMenuOrder()
    {
        QStringList keys, separatorsAfter;
        for (const SortItem &item : sortItems()) {
            keys << item.cliKey;
            if (item.separatorAfter)
                separatorsAfter << item.cliKey;
        }
        // Fifteen keys in menu order, with separators after the two All commands.
        QCOMPARE(keys, QStringList({"gravity", "temperature", "radiation", "all", "ogravity", "otemperature",
                                    "oradiation", "oall", "owner", "age", "source", "value", "population",
                                    "distance", "homeworld"}));
        QCOMPARE(separatorsAfter, QStringList({"all", "oall"}));
    }

    void sortKeys_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<SortKeyKind>("kind");
        QTest::addColumn<QString>("key");
        using K = SortKeyKind;
        QTest::newRow("number") << "45" << K::Number << "000000000045";
        QTest::newRow("unknown") << "???" << K::Number << "000000000???";
        QTest::newRow("zero distance") << "+++" << K::Number << "000000000+++";
        QTest::newRow("thousands") << "1,234" << K::Number << "00000001,234";
        QTest::newRow("12 characters") << "123456789012" << K::Number << "123456789012";
        // Thirteen characters, already past twelve, so the key is the cell unchanged.
        QTest::newRow("longer") << "1234567890123" << K::Number << "1234567890123";
        // Signed keys drop the "%" and pad the digits to six characters. A minus sign becomes a
        // leading "?", so -5% gives ?000005.
        QTest::newRow("value 45%") << "45%" << K::Signed << "000045";
        QTest::newRow("value -5%") << "-5%" << K::Signed << "?000005";
        QTest::newRow("value 0%") << "0%" << K::Signed << "000000";
        QTest::newRow("value 100%") << "100%" << K::Signed << "000100";
        QTest::newRow("value -45") << "-45" << K::Signed << "?000045";
        QTest::newRow("value unknown") << "???" << K::Signed << "???";
        QTest::newRow("value wide") << "1234567%" << K::Signed << "1234567";
        // Text keys are the cell itself, the empty cell included.
        QTest::newRow("text") << "Humans" << K::Text << "Humans";
        QTest::newRow("empty text") << "" << K::Text << "";
    }

    void sortKeys()
    {
        QFETCH(QString, cell);
        QFETCH(SortKeyKind, kind);
        QFETCH(QString, key);
        QCOMPARE(SortKeyText(cell, kind), key);
    }

    void sourceValueThatIsNoInteger_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("word") << "n/a" << "'n/a' is not a valid integer value";
        // The message quotes the cell with one trailing "%" removed: "4.5%" becomes '4.5', "5%%"
        // becomes '5%', and "%" alone becomes ''.
        QTest::newRow("decimal") << "4.5%" << "'4.5' is not a valid integer value";
        QTest::newRow("only percent") << "%" << "'' is not a valid integer value";
        QTest::newRow("two percent") << "5%%" << "'5%' is not a valid integer value";
    }

    void sourceValueThatIsNoInteger()
    {
        QFETCH(QString, cell);
        QFETCH(QString, message);
        // Only Ash holds the cell under test; Cork and Birch have valid signed values.
        ResultView view = viewOf({{"Cork", UnoccupiedName, "1", "12%"}, {"Ash", UnoccupiedName, "1", cell},
                                  {"Birch", UnoccupiedName, "1", "-3%"}});
        // A first sort by gravity fixes a known grid to compare against after the failed sort.
        view.SortByColumn(colGrav, SortKeyKind::Number);
        const QList<QStringList> before = cellsOf(view.sgResult);
        try {
            // The Signed sort must throw EConvertError on Ash's cell and leave every row where it
            // was.
            view.SortByColumn(colSValue, SortKeyKind::Signed);
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(cellsOf(view.sgResult), before);
    }

    void numbersAscendWithMarkersByCollation()
    {
        if (!inCLocale())
            QSKIP("the expected order is that of the C locale's collation (run through ctest)");
        // In the C locale "+" comes before the digits and "?" after them.
        const QList<Planet> planets = {{"Ash", UnoccupiedName, "12"}, {"Birch", UnoccupiedName, "3"},
                                       {"Cedar", UnoccupiedName, "+++"}, {"Dale", UnoccupiedName, "???"},
                                       {"Elm", UnoccupiedName, "100"}};
        QCOMPARE(sortedNames(planets, colGrav, SortKeyKind::Number, false),
                 QStringList({"Cedar", "Birch", "Ash", "Elm", "Dale"}));
    }

    void sourceValuesOrderByTheirKeys()
    {
        if (!inCLocale())
            QSKIP("the expected order is that of the C locale's collation (run through ctest)");
        // "?" sorts after the digits here, so the negative values come last.
        const QList<Planet> planets = {{"Ash", UnoccupiedName, "1", "45%"}, {"Birch", UnoccupiedName, "1", "-5%"},
                                       {"Cedar", UnoccupiedName, "1", "0%"}, {"Dale", UnoccupiedName, "1", "100%"},
                                       {"Elm", UnoccupiedName, "1", "-45%"}, {"Fir", UnoccupiedName, "1", "???"}};
        QCOMPARE(sortedNames(planets, colSValue, SortKeyKind::Signed, false),
                 QStringList({"Cedar", "Ash", "Dale", "Birch", "Elm", "Fir"}));
    }

    void textOrderIgnoresLetterCase()
    {
        const QList<Planet> planets = {{"Ash", "beta"}, {"Birch", "Alpha"}, {"Cedar", "gamma"}, {"Dale", "Delta"}};
        // Ignoring case: Alpha, beta, Delta, gamma, which gives Birch, Ash, Dale, Cedar.
        QCOMPARE(sortedNames(planets, colOwner, SortKeyKind::Text, false),
                 QStringList({"Birch", "Ash", "Dale", "Cedar"}));
    }

    void orderAgreesWithTheCollator()
    {
        // Owners mixing case, accented letters, blanks, hyphens, the ? and + markers, and digit
        // strings.
        const QStringList owners = {"beta", "Alpha", "alpha x", "\u00C4rger", "zeta", "Zeta-2", "\u00E9mile",
                                    "Emile", "a b", "a-b", "+x", "?y", "0", "10", "9", "Owner"};
        QList<Planet> planets;
        QStringList entries;
        for (qsizetype i = 0; i < owners.size(); ++i) {
            planets << Planet{QStringLiteral("P%1").arg(i), owners[i]};
            // Each entry joins owner and planet name with "=", so sorting the joined strings with
            // the collator gives the expected order, equal owners included.
            entries << owners[i] + QLatin1Char('=') + planets.last().name;
        }
        // The collator the view is expected to match: the system locale, ignoring case.
        QCollator collator(QLocale::system());
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
        QStringList expected;
        for (const QString &entry : entries)
            expected << entry.section(QLatin1Char('='), 1);
        QCOMPARE(sortedNames(planets, colOwner, SortKeyKind::Text, false), expected);
    }

    void reverseIsTheMirror_data()
    {
        QTest::addColumn<QList<Planet>>("planets");
        QTest::addColumn<int>("column");
        QTest::addColumn<SortKeyKind>("kind");
        QTest::addColumn<QStringList>("ascending");
        // Dale's 1 comes first. The three 5s go by name ignoring case: ash, Birch, Cork.
        QTest::newRow("equal gravities by name")
            << QList<Planet>{{"Cork", UnoccupiedName, "5"}, {"ash", UnoccupiedName, "5"},
                             {"Birch", UnoccupiedName, "5"}, {"Dale", UnoccupiedName, "1"}}
            << int(colGrav) << SortKeyKind::Number << QStringList{"Dale", "ash", "Birch", "Cork"};
        // Elm's "<Unoccupied>" comes first, then Bugs, then the two Humans planets by name.
        QTest::newRow("owners then names")
            << QList<Planet>{{"Fir", "Humans"}, {"Elm", UnoccupiedName}, {"Ash", "Humans"}, {"Oak", "Bugs"}}
            << int(colOwner) << SortKeyKind::Text << QStringList{"Elm", "Oak", "Ash", "Fir"};
    }

    void reverseIsTheMirror()
    {
        QFETCH(QList<Planet>, planets);
        QFETCH(int, column);
        QFETCH(SortKeyKind, kind);
        QFETCH(QStringList, ascending);
        QCOMPARE(sortedNames(planets, column, kind, false), ascending);
        // Reversing the whole ascending list, ties included, must give the reversed sort.
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(sortedNames(planets, column, kind, true), descending);
    }

    void sortingTwiceKeepsTheOrder()
    {
        ResultView view = viewOf({{"Cork", UnoccupiedName, "5"}, {"Ash", UnoccupiedName, "5"},
                                  {"Birch", UnoccupiedName, "2"}});
        view.SortByColumn(colGrav, SortKeyKind::Number);
        const QList<QStringList> once = cellsOf(view.sgResult);
        view.SortByColumn(colGrav, SortKeyKind::Number);
        QCOMPARE(cellsOf(view.sgResult), once);
        // Birch's 2 comes first, and Ash precedes Cork by name on the tied 5. The second sort
        // changed nothing.
        QCOMPARE(namesOf(view.sgResult), QStringList({"Birch", "Ash", "Cork"}));
    }

    void sortMovesWholeRows()
    {
        ResultView view = viewOf({{"Cork", "Bugs", "5", "7%"}, {"Ash", "Humans", "2", "-1%"}});
        view.SortByColumn(colGrav, SortKeyKind::Number);
        // Row 1 is now Ash from slot 2. sgCopy keeps the unsorted grid, where row n is slot n.
        QCOMPARE(view.sgResult.slot(1), 2);
        QCOMPARE(view.sgResult.cells(1), view.sgCopy.cells(2));
        QCOMPARE(view.sgResult.cells(2), view.sgCopy.cells(1));
        // Row 0 stays the header row through the sort.
        QCOMPARE(view.sgResult.cells(0), fixedHeaders());
    }

    // A sort keeps exactly the rows it started with, whatever the texts
    // hold. Entries that collate equal keep planet-slot order (mirrored when
    // reversed); the sort once dropped all but one of them and showed
    // another row twice.
    void sortKeepsEveryRow_data()
    {
        QTest::addColumn<QList<Planet>>("planets");
        QTest::addColumn<int>("column");
        QTest::addColumn<SortKeyKind>("kind");
        QTest::addColumn<QList<int>>("order"); // ascending, in the C locale
        using K = SortKeyKind;
        const QString none = UnoccupiedName;
        QTest::newRow("= in the owner")
            << QList<Planet>{{"Alba", "Ka=ra"}, {"Brix", "Ka"}, {"Cora", "Kara"}} << int(colOwner) << K::Text
            << QList<int>{2, 1, 3};
        QTest::newRow("= in a number cell")
            << QList<Planet>{{"Alba", none, "1=2"}, {"Brix", none, "3"}} << int(colGrav) << K::Number
            << QList<int>{2, 1};
        // Owner X=B with name c, and owner X with name B=c, read the same once owner and name are
        // joined with "=". The tie keeps slot order 1, 2, and Y comes last.
        QTest::newRow("= moving the border to the name")
            << QList<Planet>{{"c", "X=B"}, {"B=c", "X"}, {"a", "Y"}} << int(colOwner) << K::Text
            << QList<int>{1, 2, 3};
        // Two identical rows in slots 1 and 3 both stay. The tie keeps slot order, and Birch's 7
        // comes after them.
        QTest::newRow("one name in two slots")
            << QList<Planet>{{"Ash", none, "5"}, {"Birch", none, "7"}, {"Ash", none, "5"}} << int(colGrav)
            << K::Number << QList<int>{1, 3, 2};
        // ASH and Ash compare equal ignoring case, so the order is again 1, 3, 2.
        QTest::newRow("names equal but for case")
            << QList<Planet>{{"Ash", none, "5"}, {"Birch", none, "7"}, {"ASH", none, "5"}} << int(colGrav)
            << K::Number << QList<int>{1, 3, 2};
        // The three rows with no name tie and keep slot order 1, 2, 4; Z comes after them.
        QTest::newRow("empty names and owners")
            << QList<Planet>{{"", ""}, {"", ""}, {"Z", ""}, {"", ""}} << int(colOwner) << K::Text
            << QList<int>{1, 2, 4, 3};
        // "5%" and "5" both give the key 000005, so Ash and ash keep slot order. -5% has the key
        // ?000005 and comes last.
        QTest::newRow("equal source values")
            << QList<Planet>{{"Ash", none, "1", "5%"}, {"ash", none, "1", "5"}, {"Elm", none, "1", "-5%"}}
            << int(colSValue) << K::Signed << QList<int>{1, 2, 3};
        // In C order the quote characters come first. \x01 sorts before the tab, so Cora precedes
        // Alba and Fern. Alba and Fern tie ignoring case and go by name, and plain Humans is last.
        QTest::newRow("tabs, quotes and control characters")
            << QList<Planet>{{"Alba", "Hu\tmans"}, {"Brix", "\"Q\""}, {"Cora", "Hu\x01mans"}, {"Dune", "'Q'"},
                             {"Echo", "Humans"}, {"Fern", "hu\tMANS"}}
            << int(colOwner) << K::Text << QList<int>{2, 4, 3, 1, 6, 5};
        const QString nul(QChar(0));
        // NUL counts as a character: NUL NUL sorts before NUL a, which sorts before NUL b.
        QTest::newRow("NUL characters")
            << QList<Planet>{{"P1", nul + "b"}, {"P2", nul + "a"}, {"P3", nul + nul}} << int(colOwner) << K::Text
            << QList<int>{3, 2, 1};
    }

    void sortKeepsEveryRow()
    {
        QFETCH(QList<Planet>, planets);
        QFETCH(int, column);
        QFETCH(SortKeyKind, kind);
        QFETCH(QList<int>, order);
        for (const bool reverse : {false, true}) {
            ResultView view = viewOf(planets);
            view.setReverseSort(reverse);
            view.SortByColumn(column, kind);
            // The header plus one row per planet: nothing is dropped or doubled.
            QCOMPARE(view.sgResult.rowCount(), planets.size() + 1);
            QList<int> sorted;
            for (int r = 1; r < view.sgResult.rowCount(); ++r) {
                const int slot = view.sgResult.slot(r);
                sorted << slot;
                QCOMPARE(view.sgResult.cells(r), view.sgCopy.cells(slot)); // whole rows move
            }
            // The sorted slots, put in order, must be exactly 1 to n, each once.
            QList<int> each = sorted;
            std::sort(each.begin(), each.end());
            for (int i = 0; i < each.size(); ++i)
                QCOMPARE(each[i], i + 1);
            if (!inCLocale())
                continue; // the order of the C locale's collation (run through ctest)
            QList<int> expected = order;
            if (reverse)
                std::reverse(expected.begin(), expected.end());
            QCOMPARE(sorted, expected);
        }
    }

    void setResultNamesEveryPlayer()
    {
        ResultView view = viewOf(mixedOwners());
        // After setResult the text names slot 0 and the three races joined by "|", starting with a
        // "|". BuildFilterText with all four marks gives the same names without the leading "|".
        QCOMPARE(view.filterText, QStringLiteral("|<Unoccupied>|Humans|Rabbits|Bugs"));
        QCOMPARE(cellsOf(view.sgCopy), cellsOf(view.sgResult));
        // Every filter starts checked and the sort starts ascending.
        for (const FilterItem &item : filterItems())
            QVERIFY(view.isChecked(item.kind));
        QVERIFY(!view.reverseSort());
    }

    void buildFilterText_data()
    {
        QTest::addColumn<QList<bool>>("marks"); // friendly, neutral, enemy, unoccupied
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << QList<bool>{true, true, true, true} << "<Unoccupied>|Humans|Rabbits|Bugs";
        // With Unoccupied unchecked, the text keeps a leading "|" before the race names.
        QTest::newRow("relations") << QList<bool>{true, true, true, false} << "|Humans|Rabbits|Bugs";
        QTest::newRow("unoccupied") << QList<bool>{false, false, false, true} << "<Unoccupied>";
        QTest::newRow("enemy") << QList<bool>{false, false, true, false} << "|Bugs";
        // No marks: the text is empty and BuildFilterText returns false.
        QTest::newRow("none") << QList<bool>{false, false, false, false} << "";
    }

    void buildFilterText()
    {
        QFETCH(QList<bool>, marks);
        QFETCH(QString, text);
        ResultView view = viewOf(mixedOwners());
        const FilterKind kinds[] = {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy,
                                    FilterKind::Unoccupied};
        for (int i = 0; i < 4; ++i)
            view.setChecked(kinds[i], marks[i]);
        // The return value tells whether any name made it into the text.
        QCOMPARE(view.BuildFilterText(), !text.isEmpty());
        QCOMPARE(view.filterText, text);
    }

    void freeSlotsPassNothing()
    {
        // Slot 2 is renamed to FreeSlotName and drops out of the text, although neutral stays
        // checked.
        setPlayer(players, 2, FreeSlotName, 1);
        ResultView view = viewOf(mixedOwners());
        QVERIFY(view.BuildFilterText());
        QCOMPARE(view.filterText, QStringLiteral("<Unoccupied>|Humans|Bugs"));
    }

    void filterKeepsOwnersOfCheckedRelations_data()
    {
        QTest::addColumn<QList<bool>>("marks"); // friendly, neutral, enemy, unoccupied
        QTest::addColumn<QStringList>("names");
        // Echo's owner is in no slot; Fern's owner "Hum" is part of "Humans".
        QTest::newRow("all four") << QList<bool>{true, true, true, true}
                                  << QStringList{"Alba", "Brix", "Cora", "Dune", "Fern", "Gale"};
        QTest::newRow("unoccupied only") << QList<bool>{false, false, false, true} << QStringList{"Brix", "Gale"};
        // Friendly covers Humans only, yet Fern passes with Alba. Echo fails every row here, even
        // with all four marks.
        QTest::newRow("friendly only") << QList<bool>{true, false, false, false} << QStringList{"Alba", "Fern"};
        QTest::newRow("no friendly") << QList<bool>{false, true, true, true}
                                     << QStringList{"Brix", "Cora", "Dune", "Gale"};
        // Neutral and enemy keep Rabbits' Cora and Bugs' Dune.
        QTest::newRow("neutral and enemy") << QList<bool>{false, true, true, false} << QStringList{"Cora", "Dune"};
    }

    void filterKeepsOwnersOfCheckedRelations()
    {
        QFETCH(QList<bool>, marks);
        QFETCH(QStringList, names);
        ResultView view = viewOf(mixedOwners());
        const FilterKind kinds[] = {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy,
                                    FilterKind::Unoccupied};
        for (int i = 0; i < 4; ++i)
            view.setChecked(kinds[i], marks[i]);
        RecordingReporter reporter;
        // When some name passes, ApplyFilter on the owner column returns true and reports nothing.
        QVERIFY(view.ApplyFilter(colOwner, reporter));
        QCOMPARE(namesOf(view.sgResult), names);
        QVERIFY(reporter.infos.isEmpty());
    }

    void filterWithNoNameIsRefused()
    {
        ResultView view = viewOf(mixedOwners());
        for (FilterKind kind : {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy, FilterKind::Unoccupied})
            view.setChecked(kind, false);
        RecordingReporter reporter;
        // With no marks the filter is refused with FilterRefusedMessage, and the grid keeps every
        // planet in slot order.
        QVERIFY(!view.ApplyFilter(colOwner, reporter));
        QCOMPARE(reporter.infos, QStringList{FilterRefusedMessage});
        QCOMPARE(namesOf(view.sgResult), allNames(mixedOwners()));
    }

    void filterActionTogglesItsMark()
    {
        ResultView view = viewOf(mixedOwners());
        RecordingReporter reporter;
        // FilterExecute flips the mark and filters again. Cora, the only neutral planet, goes and
        // then comes back in slot order.
        QVERIFY(view.FilterExecute(FilterKind::Neutral, reporter));
        QVERIFY(!view.isChecked(FilterKind::Neutral));
        QCOMPARE(namesOf(view.sgResult), QStringList({"Alba", "Brix", "Dune", "Fern", "Gale"}));
        QVERIFY(view.FilterExecute(FilterKind::Neutral, reporter));
        QVERIFY(view.isChecked(FilterKind::Neutral));
        QCOMPARE(namesOf(view.sgResult), QStringList({"Alba", "Brix", "Cora", "Dune", "Fern", "Gale"}));
        QVERIFY(reporter.infos.isEmpty());
    }

    void filterAfterSortShowsSlotOrder()
    {
        ResultView view = viewOf(mixedOwners());
        view.SortByColumn(colOwner, SortKeyKind::Text);
        QCOMPARE(namesOf(view.sgResult).first(), QStringLiteral("Brix")); // "<Unoccupied>" first
        RecordingReporter reporter;
        QVERIFY(view.FilterExecute(FilterKind::Friendly, reporter));
        // The filter rebuilds from slot order, dropping the owner sort, and removes the friendly
        // Alba and Fern.
        QCOMPARE(namesOf(view.sgResult), QStringList({"Brix", "Cora", "Dune", "Gale"}));
    }

    void sortAfterFilterKeepsTheFilteredRows()
    {
        ResultView view = viewOf(mixedOwners());
        RecordingReporter reporter;
        QVERIFY(view.FilterExecute(FilterKind::Unoccupied, reporter));
        view.SortByColumn(colOwner, SortKeyKind::Text);
        // Bugs first, then Fern's "Hum" before Alba's "Humans", then Rabbits; the unoccupied rows
        // stay filtered out.
        QCOMPARE(namesOf(view.sgResult), QStringList({"Dune", "Fern", "Alba", "Cora"}));
    }

    void unoccupiedRefusedWhenNothingWouldRemain()
    {
        ResultView view = viewOf(mixedOwners());
        RecordingReporter reporter;
        // OccupiedExecute hides every owned planet, leaving the unoccupied Brix and Gale.
        QVERIFY(view.OccupiedExecute(reporter));
        QCOMPARE(namesOf(view.sgResult), QStringList({"Brix", "Gale"}));

        // Turning Unoccupied off as well would leave no row. The call is refused, the mark stays
        // checked and the rows are unchanged.
        QVERIFY(!view.FilterExecute(FilterKind::Unoccupied, reporter));
        QCOMPARE(reporter.infos, QStringList{FilterRefusedMessage});
        QVERIFY(view.isChecked(FilterKind::Unoccupied));
        QCOMPARE(namesOf(view.sgResult), QStringList({"Brix", "Gale"}));
    }

    void occupiedSetsTheThreeRelationsTogether()
    {
        ResultView view = viewOf(mixedOwners());
        RecordingReporter reporter;
        QVERIFY(view.FilterExecute(FilterKind::Enemy, reporter));
        // Enemy was already off. Occupied then clears all three relation marks and its own.
        QVERIFY(view.OccupiedExecute(reporter));
        for (FilterKind kind : {FilterKind::Occupied, FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy})
            QVERIFY(!view.isChecked(kind));
        QVERIFY(view.isChecked(FilterKind::Unoccupied));

        // A second OccupiedExecute checks every filter item again and shows all planets except
        // Echo.
        QVERIFY(view.OccupiedExecute(reporter));
        for (const FilterItem &item : filterItems())
            QVERIFY(view.isChecked(item.kind));
        QCOMPARE(namesOf(view.sgResult), QStringList({"Alba", "Brix", "Cora", "Dune", "Fern", "Gale"}));
        QVERIFY(reporter.infos.isEmpty());
    }

    void occupiedRollsBackWhenNothingWouldRemain()
    {
        // Only a friendly and a neutral planet, so hiding both would leave nothing.
        ResultView view = viewOf({{"Alba", "Humans"}, {"Cora", "Rabbits"}});
        RecordingReporter reporter;
        QVERIFY(view.FilterExecute(FilterKind::Friendly, reporter));
        // With Friendly already off, the Occupied action would hide Cora too, so it is refused.
        QVERIFY(!view.OccupiedExecute(reporter));
        QCOMPARE(reporter.infos, QStringList{FilterRefusedMessage});
        QVERIFY(!view.isChecked(FilterKind::Friendly));
        QVERIFY(view.isChecked(FilterKind::Neutral));
        QVERIFY(view.isChecked(FilterKind::Enemy));
        // The refused call left the marks as they were before it: Friendly off, and the rest,
        // Occupied included, checked.
        QVERIFY(view.isChecked(FilterKind::Occupied));
        QCOMPARE(namesOf(view.sgResult), QStringList({"Cora"}));
    }

    void occupiedThroughTheFilterAction()
    {
        ResultView view = viewOf(mixedOwners());
        RecordingReporter reporter;
        // The Occupied filter item does what OccupiedExecute does, unchecking the relations and
        // leaving Brix and Gale.
        QVERIFY(view.FilterExecute(FilterKind::Occupied, reporter));
        QVERIFY(!view.isChecked(FilterKind::Friendly));
        QCOMPARE(namesOf(view.sgResult), QStringList({"Brix", "Gale"}));
    }

    void restoreShowsEveryRowInSlotOrder()
    {
        ResultView view = viewOf(mixedOwners());
        RecordingReporter reporter;
        QVERIFY(view.OccupiedExecute(reporter));
        view.setReverseSort(true);
        view.SortByColumn(colName, SortKeyKind::Text);
        // The filter leaves Brix and Gale, and the reversed name sort puts Gale first.
        QCOMPARE(namesOf(view.sgResult), QStringList({"Gale", "Brix"}));

        // Restore shows all seven planets in slot order, checks the four kinds and unchecks
        // Occupied, undoing both the filter and the sort.
        view.RestoreExecute();
        QCOMPARE(namesOf(view.sgResult), allNames(mixedOwners()));
        for (FilterKind kind : {FilterKind::Friendly, FilterKind::Neutral, FilterKind::Enemy, FilterKind::Unoccupied})
            QVERIFY(view.isChecked(kind));
        QVERIFY(!view.isChecked(FilterKind::Occupied));
    }

    void filterItemsMatchTheToolBar()
    {
        QStringList captions, hints, buttons, menuItems;
        for (const FilterItem &item : filterItems()) {
            captions << item.action.caption;
            hints << item.action.hint;
            buttons << QString::fromLatin1(item.action.toolButtonName);
            menuItems << QString::fromLatin1(item.action.menuItemName);
        }
        // Five filter items in this order, each with its caption, hint, tool button name and menu
        // item name.
        QCOMPARE(captions, QStringList({"&Friendly planets", "&Neutral planets", "&Enemy planets",
                                        "&Unoccupied planets", "&Occupied planets"}));
        QCOMPARE(hints, QStringList({"Show Friendly Planets", "Show Neutral Planets", "Show Enemy Planets",
                                     "Show Unoccupied Planets", "Show Occupied Planets"}));
        QCOMPARE(buttons,
                 QStringList({"tbFilterFriendly", "tbFilterNeutral", "tbFilterEnemy", "tbUnoccupied", "tbOccupied"}));
        QCOMPARE(menuItems, QStringList({"pmRShowFriendly", "pmRShowNeutral", "pmRShowEnemy", "pmRShowUnoccupied",
                                         "pmRShowOccupied"}));
        // The Restore item carries its own caption and hint apart from the filter items.
        QCOMPARE(restoreItem().caption, QStringLiteral("Re&store"));
        QCOMPARE(restoreItem().hint, QStringLiteral("Restore Sniff"));
    }
};

QTEST_GUILESS_MAIN(SortFilterTest)
#include "SortFilterTest.moc"
