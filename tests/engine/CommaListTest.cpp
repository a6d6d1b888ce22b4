/*
 * Checks parseCommaList and formatCommaList, the pair that splits a text into items and joins
 * items back, using double quotes for quoting. The parse rows fix how commas, blanks, control
 * characters and quotes separate or form items. The format rows fix when an item gets quoted. The
 * round-trip rows require that parsing formatted text gives the same items back, empty ones
 * included.
 */
#include "CommaList.h"

#include <QTest>

using namespace korvane;

class CommaListTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void format_data();
    void format();
    void formatThenParseGivesTheItemsBack_data();
    void formatThenParseGivesTheItemsBack();
};

void CommaListTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    // Empty or blank-only text gives no items at all, not one empty item.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("only blanks") << "   " << QStringList{};
    QTest::newRow("one item") << "a.p1" << QStringList{"a.p1"};
    QTest::newRow("commas") << "a.p1,b.p2" << QStringList{"a.p1", "b.p2"};
    QTest::newRow("blanks separate too") << "a.p1 b.p2" << QStringList{"a.p1", "b.p2"};
    QTest::newRow("blanks around items skipped") << "  a , b  " << QStringList{"a", "b"};
    QTest::newRow("control characters skipped") << "\ta\r\n,\tb" << QStringList{"a", "b"};
    // Commas mark item boundaries, so two in a row yield an empty item, while blanks alone never
    // do.
    QTest::newRow("two commas give an empty item") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("leading comma") << ",a" << QStringList{"", "a"};
    QTest::newRow("trailing comma") << "a," << QStringList{"a", ""};
    // A trailing comma gives an empty last item, but a comma followed by a blank doesn't: "a, "
    // gives only "a".
    QTest::newRow("comma then blank at the end") << "a, " << QStringList{"a"};
    QTest::newRow("quoted item with blanks and comma")
        << "\"C:\\My Games\\turn 5.p1\",b" << QStringList{"C:\\My Games\\turn 5.p1", "b"};
    // Inside quotes, a doubled quote stands for one quote character.
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\"" << QStringList{"say \"hi\""};
    QTest::newRow("quoted comma") << "\"a,b\"" << QStringList{"a,b"};
    QTest::newRow("two quotes give one empty item") << "\"\"" << QStringList{""};
    // The closing quote ends the item, so the c right after it starts a new one.
    QTest::newRow("quoted then plain without separator") << "\"a b\"c" << QStringList{"a b", "c"};
}

void CommaListTest::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(parseCommaList(text), items);
}

void CommaListTest::format_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");

    QTest::newRow("no items") << QStringList{} << "";
    // Items are joined by a bare comma with no blank after it.
    QTest::newRow("plain items joined without blank") << QStringList{"a.p1", "b.p2"} << "a.p1,b.p2";
    QTest::newRow("blank quoted") << QStringList{"my file.p1"} << "\"my file.p1\"";
    QTest::newRow("comma quoted") << QStringList{"a,b"} << "\"a,b\"";
    QTest::newRow("tab quoted") << QStringList{"a\tb"} << "\"a\tb\"";
    QTest::newRow("inner quotes doubled") << QStringList{"say \"hi\""} << "\"say \"\"hi\"\"\"";
    // A lone empty item needs quotes because empty text parses to no items. Between other items,
    // two commas already carry it.
    QTest::newRow("one empty item") << QStringList{""} << "\"\"";
    QTest::newRow("empty item among others stays bare") << QStringList{"a", "", "b"} << "a,,b";
    QTest::newRow("non-ASCII not quoted") << QStringList{"caf\u00E9.p1"} << "caf\u00E9.p1";
}

void CommaListTest::format()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QCOMPARE(formatCommaList(items), text);
}

void CommaListTest::formatThenParseGivesTheItemsBack_data()
{
    QTest::addColumn<QStringList>("items");

    QTest::newRow("paths with blanks") << QStringList{"/games/my game/turn.p1", "/games/x.p2"};
    QTest::newRow("quotes and commas") << QStringList{"a\"b", "c,d", "e"};
    // Formats as "a,,b,", whose trailing comma gives back the last empty item.
    QTest::newRow("empty items") << QStringList{"a", "", "b", ""};
    QTest::newRow("one empty item") << QStringList{""};
}

void CommaListTest::formatThenParseGivesTheItemsBack()
{
    QFETCH(QStringList, items);
    QCOMPARE(parseCommaList(formatCommaList(items)), items);
}

QTEST_GUILESS_MAIN(CommaListTest)
#include "CommaListTest.moc"
