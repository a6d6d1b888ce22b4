/*
 * Checks the engine's text helpers: integer and floating point parsing, which must throw
 * EConvertError quoting the input, line splitting, Windows-1252 conversion and case folding, and
 * reading a whole file under a size limit. Line splitting is checked against fixed rows and also
 * against linesByRule, a character-by-character reference, over generated texts whose breaks fall
 * on and around the block lengths named in the comments. The file tests build their inputs in a
 * QTemporaryDir (regular files through writeFixture, symbolic links, a named pipe, a folder and a
 * device node) and compare the EFileError message each one gives.
 */
#include "FixtureFiles.h"
#include "Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace korvane;
using korvane::testing::writeFixture;

// Each slot ending in _data fills a table, and Qt Test then runs the slot of the same name without
// the suffix once for each of its rows.
class TextTest : public QObject {
    Q_OBJECT

private slots:
    void strToIntAccepts_data();
    void strToIntAccepts();
    void strToIntRejects_data();
    void strToIntRejects();
    void strToIntOfUnicodeText();
    void strToFloatAccepts_data();
    void strToFloatAccepts();
    void strToFloatRejects_data();
    void strToFloatRejects();
    void splitLines_data();
    void splitLines();
    void splitLinesOfLongTexts();
    void splitLinesAgreeWithTheRule_data();
    void splitLinesAgreeWithTheRule();
    void cp1252RoundTrip_data();
    void cp1252RoundTrip();
    void cp1252RefusesOutsideCharacters();
    void foldingFollowsUnicodeLowerCase();
    void foldIgnoresLetterCase();
    void readWholeFileOfMissingFile();
    void readWholeFileReadsARegularFile();
    void readWholeFileRefusesWhatIsNoFile_data();
    void readWholeFileRefusesWhatIsNoFile();
    void readWholeFileRefusesALargeFile();
};

void TextTest::strToIntAccepts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("negative") << QByteArray("-1") << -1;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("leading blanks") << QByteArray("  42") << 42;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    // The LL suffix is needed because 2147483648 alone does not fit in int and the minus applies
    // only after the literal is read; the cast brings the negated value, which does fit, back to
    // int.
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483648LL);
    // Leading zeros do not count toward the digit limit, so this 22-character text still parses as
    // the smallest int.
    QTest::newRow("many leading zeros") << QByteArray("-000000000002147483648") << int(-2147483648LL);
    QTest::newRow("only zeros") << QByteArray("-0000000000000") << 0;
}

void TextTest::strToIntAccepts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    // Each row goes through all three entry points: the byte view, the QString overload and
    // TryStrToInt, which reports success through its return value and writes the result into v.
    QCOMPARE(StrToInt(QByteArrayView(text)), value);
    QCOMPARE(StrToInt(QString::fromLatin1(text)), value);
    int32_t v = 0;
    QVERIFY(TryStrToInt(text, v));
    QCOMPARE(v, value);
}

void TextTest::strToIntRejects_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blank") << QByteArray(" ");
    QTest::newRow("sign only") << QByteArray("-");
    // A trailing blank is refused although leading blanks are accepted.
    QTest::newRow("trailing blank") << QByteArray("12 ");
    QTest::newRow("decimal point") << QByteArray("1.5");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("digits then letters") << QByteArray("12ab");
    QTest::newRow("two signs") << QByteArray("--1");
    QTest::newRow("exponent") << QByteArray("1e3");
    QTest::newRow("one above the range") << QByteArray("2147483648");
    QTest::newRow("one below the range") << QByteArray("-2147483649");
    QTest::newRow("far out of range") << QByteArray("99999999999999999999");
    QTest::newRow("eleven digits") << QByteArray("10000000000");
    // Skipping leading zeros must not hide an overflow in the digits that follow them.
    QTest::newRow("zeros then out of range") << QByteArray("0002147483648");
    QTest::newRow("zeros then letter") << QByteArray("000x");
    // The length argument keeps the embedded NUL; without it the array would end after "1" and the
    // row would be accepted.
    QTest::newRow("NUL byte") << QByteArray("1\0" "2", 3);
}

void TextTest::strToIntRejects()
{
    QFETCH(QByteArray, text);
    int32_t v = 0;
    // Every row must fail both ways: TryStrToInt returns false, and StrToInt throws instead of
    // returning.
    QVERIFY(!TryStrToInt(text, v));
    try {
        StrToInt(QByteArrayView(text));
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        // The rejected texts are ASCII apart from the NUL, so decoding them as Latin-1 builds the
        // same quote the message carries.
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text)));
    }
}

void TextTest::strToIntOfUnicodeText()
{
    // The message quotes the text as the user sees it, Windows-1252 decoded.
    try {
        // The byte 0xB0 comes back as U+00B0 in the message, so the byte overload quotes its input
        // decoded as Windows-1252 and not byte for byte.
        StrToInt(QByteArrayView("12\xB0"));
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), QStringLiteral("'12\u00B0' is not a valid integer value"));
    }
    try {
        // The QString overload quotes a character that has no Windows-1252 byte unchanged.
        StrToInt(QStringLiteral("\u03A9"));
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), QStringLiteral("'\u03A9' is not a valid integer value"));
    }
}

void TextTest::strToFloatAccepts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("two decimals") << QByteArray("1.23") << 1.23;
    // Unlike StrToInt, blanks are accepted on both sides of a float.
    QTest::newRow("blanks around") << QByteArray(" 1.5 ") << 1.5;
    QTest::newRow("negative") << QByteArray("-0.5") << -0.5;
    QTest::newRow("integer") << QByteArray("8") << 8.0;
    QTest::newRow("no leading digit") << QByteArray(".5") << 0.5;
    QTest::newRow("no trailing digit") << QByteArray("3.") << 3.0;
    QTest::newRow("exponent") << QByteArray("1e2") << 100.0;
    // Underflow yields zero and is accepted, while overflow ("1e999" below) is rejected.
    QTest::newRow("tiny underflows to zero") << QByteArray("1e-400") << 0.0;
}

void TextTest::strToFloatAccepts()
{
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    QCOMPARE(StrToFloat(text), value);
}

void TextTest::strToFloatRejects_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray("");
    // A comma is not taken as a decimal separator.
    QTest::newRow("comma as separator") << QByteArray("1,5");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("two points") << QByteArray("1.2.3");
    QTest::newRow("point only") << QByteArray(".");
    QTest::newRow("exponent without digits") << QByteArray("1e");
    // Neither infinity nor NaN is accepted, so every accepted text gives a finite value.
    QTest::newRow("infinity") << QByteArray("inf");
    QTest::newRow("not a number") << QByteArray("nan");
    QTest::newRow("too large") << QByteArray("1e999");
}

void TextTest::strToFloatRejects()
{
    QFETCH(QByteArray, text);
    try {
        StrToFloat(text);
        QFAIL("no EConvertError");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromLatin1(text)));
    }
}

void TextTest::splitLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("lines");

    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArrayList{"a", "b"};
    QTest::newRow("LF") << QByteArray("a\nb") << QByteArrayList{"a", "b"};
    QTest::newRow("CR") << QByteArray("a\rb") << QByteArrayList{"a", "b"};
    // A final break ends the last line without opening a new one, yet a text made of one break
    // alone yields a single empty line.
    QTest::newRow("final break adds no line") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b"};
    QTest::newRow("empty line kept") << QByteArray("a\r\n\r\nb") << QByteArrayList{"a", "", "b"};
    // Only CR followed by LF counts as one break; LF followed by CR is two, with an empty line
    // between them.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("empty text") << QByteArray("") << QByteArrayList{};
    QTest::newRow("only a break") << QByteArray("\r\n") << QByteArrayList{""};
    QTest::newRow("no break") << QByteArray("abc") << QByteArrayList{"abc"};
    QTest::newRow("tabs stay") << QByteArray("a\tb\n") << QByteArrayList{"a\tb"};
    QTest::newRow("CR LF, then a CR alone") << QByteArray("a\r\nb\rc\r\nd") << QByteArrayList{"a", "b", "c", "d"};
    // A lone CR at the very end is a final break like CR LF and adds no line.
    QTest::newRow("CR alone at the end") << QByteArray("a\r\nb\r") << QByteArrayList{"a", "b"};
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("LF lines, one CR LF") << QByteArray("a\nb\r\n\nc") << QByteArrayList{"a", "b", "", "c"};
    QTest::newRow("empty CR LF lines") << QByteArray("\r\n\r\nx") << QByteArrayList{"", "", "x"};
}

namespace {

// The line rule taken character by character.
QByteArrayList linesByRule(const QByteArray &text)
{
    QByteArrayList lines;
    QByteArray line;
    // open records whether any character has come since the last break, so a text ending in a
    // break adds no extra line but a text ending mid-line keeps its last line.
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines << line;
            line.clear();
            open = false;
            // Only a CR directly followed by LF swallows the LF. Trace of "a\n\rb": 'a' opens a
            // line, \n pushes "a", \r pushes "", 'b' opens a line, and the end pushes "b", giving
            // a, "", b.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
            open = true;
        }
    }
    if (open)
        lines << line;
    return lines;
}

QByteArrayList splitLinesOf(const QByteArray &text)
{
    QByteArrayList got;
    // The views that splitLines yields are copied into QByteArrays so the result can be compared
    // with a QByteArrayList.
    for (QByteArrayView line : korvane::splitLines(text))
        got << line.toByteArray();
    return got;
}

} // namespace

void TextTest::splitLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, lines);
    QCOMPARE(splitLinesOf(text), lines);
}


void TextTest::splitLinesOfLongTexts()
{
    // Breaks of every kind at every place of a text longer than the
    // blocks the split looks at (a CR LF across two of them too), against
    // the rule taken character by character.
    const QByteArray breaks[] = {"\r\n", "\r", "\n", "\n\r", "\r\r\n"};
    for (const QByteArray &brk : breaks) {
        for (int at = 0; at < 200; ++at) {
            // Example for at 10 with "\r": the CR sits at 10, then CR LF goes in at 5 and pushes
            // it to 12, since at / 2 is never past at.
            QByteArray text = QByteArray(260, 'x');
            text.insert(at, brk);
            text.insert(at / 2, "\r\n"); // a second break before it
            // Every third position also gets a final CR LF, so texts both with and without a
            // closing break are covered.
            if (at % 3 == 0)
                text += "\r\n";
            QCOMPARE(splitLinesOf(text), linesByRule(text));
        }
    }
}


void TextTest::splitLinesAgreeWithTheRule_data()
{
    // Every kind of break after texts of lengths around those of the
    // blocks a fast scan would look at (16, 32), at the very end of the
    // text and before lines with no final break, against the rule.
    QTest::addColumn<QByteArray>("text");
    const struct {
        const char *name;
        QByteArray bytes;
    } breaks[] = {{"CR", "\r"}, {"LF", "\n"}, {"CR LF", "\r\n"}, {"LF CR", "\n\r"}, {"CR CR LF", "\r\r\n"},
                  {"empty CR LF lines", "\r\n\r\n\r\n"}};
    for (const auto &brk : breaks) {
        // The offsets sit just below, at and just above 16 and 32, so a break can land on either
        // side of a block boundary.
        for (const int at : {0, 1, 14, 15, 16, 17, 30, 31, 32, 33}) {
            const QByteArray before(at, 'a');
            QTest::addRow("%s after %d bytes, text goes on", brk.name, at) << before + brk.bytes + QByteArray(20, 'b');
            QTest::addRow("%s after %d bytes, at the end", brk.name, at) << before + brk.bytes;
            QTest::addRow("%s after %d bytes, short last line", brk.name, at) << before + brk.bytes + "c";
        }
        // Breaks repeated twenty times with no text test long runs of empty lines.
        QTest::addRow("%s only, many", brk.name) << brk.bytes.repeated(20);
    }
    for (const int size : {15, 16, 17, 32, 47})
        QTest::addRow("no break in %d bytes", size) << QByteArray(size, 'x');
    // The CR is the last byte, so the pair check must stop at the end of the text.
    QTest::addRow("CR as byte 32 of 32") << QByteArray(31, 'x') + "\r";
    QTest::addRow("high bytes and tabs among breaks") << QByteArray("\x8D\x8A\t\x0D\x0A\xFF\x0B\x0C").repeated(5);
}

void TextTest::splitLinesAgreeWithTheRule()
{
    QFETCH(QByteArray, text);
    QCOMPARE(splitLinesOf(text), linesByRule(text));
}

void TextTest::cp1252RoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("euro sign") << QByteArray("\x80") << QStringLiteral("\u20AC");
    QTest::newRow("degree sign") << QByteArray("\xB0") << QStringLiteral("\u00B0");
    QTest::newRow("e acute") << QByteArray("\xE9") << QStringLiteral("\u00E9");
    QTest::newRow("S caron") << QByteArray("\x8A") << QStringLiteral("\u0160");
    QTest::newRow("right single quote") << QByteArray("\x92") << QStringLiteral("\u2019");
    QTest::newRow("ASCII") << QByteArray("Sol 3") << QStringLiteral("Sol 3");
}

void TextTest::cp1252RoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fromCp1252(bytes), text);
    QByteArray out;
    // toCp1252 returns whether every character had a byte and fills out, so the round trip checks
    // both directions.
    QVERIFY(toCp1252(text, out));
    QCOMPARE(out, bytes);
}

void TextTest::cp1252RefusesOutsideCharacters()
{
    QByteArray out;
    // The whole string is refused even though 'A' has a byte, because Omega has none.
    QVERIFY(!toCp1252(QStringLiteral("A\u03A9"), out));
}

void TextTest::foldIgnoresLetterCase()
{
    QCOMPARE(foldedCp1252("ALPHA Centauri"), foldedCp1252("alpha centauri"));
    QCOMPARE(foldedCp1252("\xC9OS"), foldedCp1252("\xE9os"));    // É / é
    QCOMPARE(foldedCp1252("\x8A"), foldedCp1252("\x9A"));        // Š / š
    // Folding does not trim, so a trailing blank still makes names differ.
    QVERIFY(foldedCp1252("Alpha") != foldedCp1252("Alpha "));
}

void TextTest::readWholeFileOfMissingFile()
{
    QTemporaryDir dir;
    // A missing file throws EFileError instead of returning an empty array.
    QVERIFY_THROWS_EXCEPTION(EFileError, readWholeFile(dir.filePath("missing.map")));
}

void TextTest::readWholeFileReadsARegularFile()
{
    QTemporaryDir dir;
    const QByteArray bytes(200000, 'm');
    const QString path = writeFixture(dir.path(), "game.map", bytes);
    QCOMPARE(readWholeFile(path), bytes);
    // The link target is relative, so it resolves against the link's own folder; a link to a
    // regular file is followed and read.
    QVERIFY(QFile::link("game.map", dir.filePath("link.map")));
    QCOMPARE(readWholeFile(dir.filePath("link.map")), bytes);
}

// None of these may hold the reader: a pipe nobody writes to would block the
// open, a device that never ends would fill the memory.
void TextTest::readWholeFileRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    // reason is the text expected after "Cannot open file <path>"; only the device row expects the
    // suffix an oversized file gets.
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << "pipe" << "";
    QTest::newRow("link to a named pipe") << "link" << "";
    QTest::newRow("folder") << "folder" << "";
    QTest::newRow("endless device") << "zero" << ". File too large";
}
void TextTest::readWholeFileRefusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("game.map");
    const QByteArray name = QFile::encodeName(path);
    if (kind == "pipe" || kind == "link") {
        // For "pipe" the fifo itself is game.map; for "link" it is made under another name and
        // game.map becomes a link to it, so both rows open the same path.
        QVERIFY(::mkfifo(kind == "pipe" ? name.constData() : QFile::encodeName(dir.filePath("pipe")).constData(),
                         0600) == 0);
        if (kind == "link")
            QVERIFY(QFile::link("pipe", path));
    } else if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("game.map"));
    } else if (::mknod(name.constData(), S_IFCHR | 0444, makedev(1, 5)) != 0) {
        QSKIP("device nodes can only be made by root");
    }
    try {
        // A limit is passed so that reading the device, if it got that far, would stop at 100000
        // bytes.
        readWholeFile(path, 100000);
        QFAIL("read without failing");
    } catch (const EFileError &e) {
        QCOMPARE(e.message(), "Cannot open file " + path + reason);
    }
}

void TextTest::readWholeFileRefusesALargeFile()
{
    QTemporaryDir dir;
    const QString path = writeFixture(dir.path(), "game.p1", QByteArray(1001, 'r'));
    // The limit is inclusive: a file of exactly 1001 bytes is read with limit 1001 and refused
    // with limit 1000.
    QCOMPARE(readWholeFile(path, 1001).size(), 1001);
    try {
        readWholeFile(path, 1000);
        QFAIL("a file over the limit was read");
    } catch (const EFileError &e) {
        QCOMPARE(e.message(), "Cannot open file " + path + ". File too large");
    }
}

// The folding table compares names as lower-casing their letters would.
void TextTest::foldingFollowsUnicodeLowerCase()
{
    // Each of the 256 bytes is decoded, lower-cased and encoded again; when the lower-case
    // character has no Windows-1252 byte the byte itself is expected.
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString lower = fromCp1252(QByteArrayView(&byte, 1)).toLower();
        QByteArray expected;
        if (!toCp1252(lower, expected))
            expected = QByteArray(1, byte);
        // Both sides are compared as ints so that a mismatch prints numbers and not raw bytes.
        QCOMPARE(int(foldCp1252(uint8_t(b))), int(uint8_t(expected[0])));
    }
}

// Runs the tests without a GUI application; the moc output is included afterwards because
// TextTest, which uses Q_OBJECT, is declared in this .cpp file.
QTEST_GUILESS_MAIN(TextTest)
#include "TextTest.moc"
