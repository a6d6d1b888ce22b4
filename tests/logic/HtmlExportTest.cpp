/*
 * Tests the HTML export: parsing tag parameters, expanding template tags, FillTable rows taken
 * from a fixture grid, building a whole page with its banner check and size limit, and writing the
 * page to disk. Before each test, init builds a fresh fixture with two data rows and an exporter
 * over its grid. The exporter's clock is pinned to FixedNow and its locale to US English, so Date
 * and DateTime expand predictably. A FillTable tag writes one row per pass and writes itself back
 * with its Count advanced, so BuildPage repeats expansion until no tag remains. sameAsPassByPass
 * checks that result against LiteralPasses for many templates.
 */
#include "ExportFixture.h"
#include "HtmlExport.h"
#include "LiteralPasses.h"

#include "FailDevice.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace korvane;
using namespace korvane::testing;

namespace {

// A fixed instant in UTC, so the date and time texts the page writes can be computed in advance.
const QDateTime FixedNow(QDate(2024, 3, 9), QTime(14, 5, 6), Qt::UTC);
const QLocale PageLocale(QLocale::English, QLocale::UnitedStates);

// The Date tag writes only the time of day, in the locale's long format.
QByteArray dateText() { return PageLocale.toString(FixedNow.time(), QLocale::LongFormat).toLatin1(); }
// DateTime is the short date, one blank, then the same long time text that Date writes.
QByteArray dateTimeText()
{
    return (PageLocale.toString(FixedNow.date(), QLocale::ShortFormat) + ' '
            + PageLocale.toString(FixedNow.time(), QLocale::LongFormat))
        .toLatin1();
}

// Flattens parsed parameters into "name=value|name=value", so one comparison covers order, names
// and values; an empty list gives an empty array.
QByteArray paramsText(const TagParams &params)
{
    QByteArrayList parts;
    for (const TagParam &p : params)
        parts << p.name + '=' + p.value;
    return parts.join('|');
}

// Computed once; every expanded <#Korvane_Banner> tag must produce exactly these bytes.
const QByteArray Banner = HtmlBanner();

} // namespace

class HtmlExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ExportFixture> fx;
    std::unique_ptr<HtmlExport> exporter;

    // The old exporter is released before its fixture is replaced, then rebuilt over the new grid,
    // with clock and locale set again each time.
    void useFixture(int dataRows)
    {
        exporter.reset();
        fx = std::make_unique<ExportFixture>(dataRows);
        exporter = std::make_unique<HtmlExport>(fx->grid);
        exporter->setClock([] { return FixedNow; });
        exporter->setLocale(PageLocale);
    }

    // Runs the whole build and returns an empty array when BuildPage gives no page, e.g. when the
    // banner is missing; the reporter's record is dropped.
    QByteArray page(const QByteArray &templateBytes)
    {
        RecordingReporter reporter;
        const std::optional<QByteArray> built = exporter->BuildPage(templateBytes, "t.html", reporter);
        return built.value_or(QByteArray());
    }

private slots:
    void init() { useFixture(2); }

    // A cell's colours as the page writes them: "#RRGGBB" in double quotes,
    // Windows system colours as the default scheme shows them.
    void cellColorsInThePage_data()
    {
        // Colours are stored blue-green-red, so 0x123456 is written "#563412"; values with a high
        // byte of 0xFF or 0x80 pick fixed system colours instead.
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("html");
        QTest::newRow("red") << int(Colors::Red) << "\"#FF0000\"";
        QTest::newRow("green") << int(Colors::Green) << "\"#008000\"";
        QTest::newRow("silver") << int(Colors::Silver) << "\"#C0C0C0\"";
        QTest::newRow("blue-green-red order") << 0x123456 << "\"#563412\"";
        // 0xFF000005 and 0xFF00000F are system colours written as white and light grey.
        QTest::newRow("system window") << int(0xFF000005) << "\"#FFFFFF\"";
        QTest::newRow("system button face") << int(0xFF00000F) << "\"#F0F0F0\"";
        // The older 0x80 high byte form maps to the highlight blue.
        QTest::newRow("old system highlight") << int(0x8000000D) << "\"#0078D7\"";
    }
    void cellColorsInThePage()
    {
        QFETCH(int, color);
        QFETCH(QString, html);
        // The pair is font colour then background, both set to the same value here; Count=1
        // selects the second data row, whose Grav cell reads 7.
        fx->row(7).colors[colGrav] = {TColor(color), TColor(color)};
        QCOMPARE(QString::fromLatin1(exporter->ExpandTag("FillTable", ParseTagParams("Count=1 Color=1 Grav=1"))),
                 "<TR><TD BGCOLOR=" + html + "><FONT COLOR=" + html + ">7</FONT></TD></TR>\n\r");
    }

    void parseTagParams_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("params");
        QTest::newRow("plain") << QByteArray(" Color=1 Count=4") << QByteArray("Color=1|Count=4");
        // Runs of blanks, tabs and line ends all separate parameters, and none are kept at either
        // end.
        QTest::newRow("blanks trimmed and collapsed") << QByteArray("   a=1 \t  b=2 \r\n") << QByteArray("a=1|b=2");
        // Double quotes keep the blanks inside a value and are themselves dropped.
        QTest::newRow("quoted value") << QByteArray(" x=\"a b\" y=2") << QByteArray("x=a b|y=2");
        QTest::newRow("empty quoted value") << QByteArray(" x=\"\"") << QByteArray("x=");
        // A word without an equals sign becomes a parameter with an empty value.
        QTest::newRow("no equals sign") << QByteArray(" flag Grav=1") << QByteArray("flag=|Grav=1");
        // Only the first equals sign splits name from value.
        QTest::newRow("second equals sign in value") << QByteArray(" a=b=c") << QByteArray("a=b=c");
        QTest::newRow("empty name") << QByteArray(" =x") << QByteArray("=x");
        // A quote that never closes takes the rest of the text, inner blanks kept but the last
        // blank dropped.
        QTest::newRow("unclosed quote runs to the end") << QByteArray(" x=\"a  b ") << QByteArray("x=a  b");
        QTest::newRow("nothing") << QByteArray("   ") << QByteArray();
    }
    void parseTagParams()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, params);
        QCOMPARE(paramsText(ParseTagParams(text)), params);
    }

    // Lookup ignores letter case, returns the first matching parameter and gives a null result
    // when the name is absent.
    void parameterNamesIgnoreCaseFirstWins()
    {
        const TagParams params = ParseTagParams("grav=0 GRAV=1 Color=1");
        QVERIFY(FindTagParam(params, "Grav"));
        QCOMPARE(*FindTagParam(params, "Grav"), QByteArray("0"));
        QCOMPARE(*FindTagParam(params, "color"), QByteArray("1"));
        QVERIFY(!FindTagParam(params, "Count"));
    }

    void expandTemplate_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("expanded");
        QTest::newRow("version") << QByteArray("[<#Korvane_Version>]") << QByteArray("[v0.4.9.10]");
        QTest::newRow("version with parameters") << QByteArray("<#Korvane_Version a=1 >") << QByteArray("v0.4.9.10");
        QTest::newRow("banner") << QByteArray("<#Korvane_Banner>") << Banner;
        // Tag names are matched with letter case, and a tag that matches no name expands to
        // nothing.
        QTest::newRow("names are case sensitive") << QByteArray("[<#korvane_version>]") << QByteArray("[]");
        QTest::newRow("unknown tag") << QByteArray("a<#Whatever x=\"1\">b") << QByteArray("ab");
        QTest::newRow("empty name") << QByteArray("a<#>b<# x=1>c") << QByteArray("abc");
        // The name stops at the first character that cannot be part of a name; the rest up to ">"
        // is read as parameters.
        QTest::newRow("name ends at a non-name character")
            << QByteArray("<#Korvane_Version-x>") << QByteArray("v0.4.9.10");
        QTest::newRow("< without #") << QByteArray("a < b <p class=\"x\"> # <<") << QByteArray("a < b <p class=\"x\"> # <<");
        QTest::newRow("no > after <#") << QByteArray("x <#Date never closed") << QByteArray("x <#Date never closed");
        // The tag closes at the first ">", so "<#Date" becomes part of a parameter value and the
        // second ">" stays as plain text.
        QTest::newRow("tag ends at the first >")
            << QByteArray("<#Korvane_Version x=<#Date>>") << QByteArray("v0.4.9.10>");
        // Removing the inner tag leaves a new "<#Korvane_Version>", which one pass does not expand
        // again.
        QTest::newRow("replacements are not rescanned")
            << QByteArray("<<#Nothing>#Korvane_Version>") << QByteArray("<#Korvane_Version>");
        // "Date" tags write only the time of day.
        QTest::newRow("date is the time of day") << QByteArray("<#Date>") << dateText();
        QTest::newRow("date and time") << QByteArray("<#DateTime> <#Date>") << dateTimeText() + ' ' + dateText();
    }
    void expandTemplate()
    {
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, expanded);
        QCOMPARE(exporter->ExpandTemplate(document), expanded);
    }

    // Row 7 is the second data row; its Grav pair sets black text on yellow.
    void fillTableChainTwoRows()
    {
        fx->row(7).colors[colGrav] = {Colors::Black, Colors::Yellow};
        const QByteArray tmpl = "<table>\r\n<#FillTable Color=1 Planetname=1 Grav=1>\r\n</table>\r\n<#Korvane_Banner>\r\n";
        const QByteArray header =
            "<TR><TD BGCOLOR=\"#C0C0C0\">Planetname</TD><TD BGCOLOR=\"#C0C0C0\">Grav</TD></TR>\n\r";

        // Without a Count, the first pass writes a header row with silver cells and puts the tag
        // back with Count=0 in front of its old parameters.
        const QByteArray pass1 = exporter->ExpandTemplate(tmpl);
        QCOMPARE(pass1, "<table>\r\n" + header + "<#FillTable Count=0 Color=1 Planetname=1 Grav=1 >"
                            + "\r\n</table>\r\n" + Banner + "\r\n");
        // The second pass writes data row 0 and puts Count=1 in front again; the first Count wins,
        // so the stale Count=0 behind it is ignored.
        const QByteArray pass2 = exporter->ExpandTemplate(pass1 + "\r\n");
        QVERIFY(pass2.contains("</TR>\n\r<#FillTable Count=1 Count=0 Color=1 Planetname=1 Grav=1 >\r\n</table>"));

        // A full build runs passes until the tags are gone; cell text is HTML-escaped, so "Beta &
        // <Gamma>" is written with entities.
        QCOMPARE(page(tmpl), "<table>\r\n" + header
                                 + "<TR><TD>Alpha</TD><TD BGCOLOR=\"#008000\"><FONT COLOR=\"#FFFFFF\">12</FONT></TD></TR>\n\r"
                                 + "<TR><TD>Beta &amp; &lt;Gamma&gt;</TD><TD BGCOLOR=\"#FFFF00\"><FONT COLOR=\"#000000\">7"
                                   "</FONT></TD></TR>\n\r"
                                 + "\r\n</table>\r\n" + Banner + "\r\n");
    }

    void expandTagFillTable()
    {
        // Count=0 writes the first data row; the lower-case count=7 behind it is never read, since
        // the first matching name wins.
        const QByteArray row = exporter->ExpandTag("FillTable", ParseTagParams("Count=0 Source=1 count=7"));
        QCOMPARE(row, QByteArray("<TR><TD>1</TD></TR>\n\r<#FillTable Count=1 Count=0 Source=1 count=7 >"));
        QCOMPARE(exporter->ExpandTag("FillTable", ParseTagParams("Count=1 Source=1")),
                 QByteArray("<TR><TD>2</TD></TR>\n\r"));
        // Count=2 lies past the two data rows: an empty row is written and no further tag, which
        // ends the table.
        QCOMPARE(exporter->ExpandTag("FillTable", ParseTagParams("Count=2 Source=1")), QByteArray("<TR></TR>\n\r"));
    }

    void countFourStartsAtDataRowFive()
    {
        useFixture(7);
        // Counting starts at 0, so Count=4 with seven data rows writes Planet 4, 5 and 6, and no
        // header because a Count is given.
        QCOMPARE(page("<#FillTable Count=4 Planetname=1><#Korvane_Banner>"),
                 "<TR><TD>Planet 4</TD></TR>\n\r<TR><TD>Planet 5</TD></TR>\n\r<TR><TD>Planet 6</TD></TR>\n\r" + Banner
                     + "\r\n");
    }

    void twoTablesInOneTemplate()
    {
        fx->row(5).colors[colOwner] = {Colors::Black, Colors::Silver};
        fx->row(7).colors[colOwner] = {Colors::White, Colors::Gray};
        RecordingReporter reporter;
        // Both tables advance in the same passes; the first begins with a header, the second
        // starts at data row 0 in colour.
        const std::optional<QByteArray> built = exporter->BuildPage(
            "<#FillTable Planetname=1>|<#FillTable Count=0 Color=1 Owner=1>|<#Korvane_Banner>", "t.html", reporter);
        QVERIFY(built);
        QCOMPARE(*built, "<TR><TD>Planetname</TD></TR>\n\r<TR><TD>Alpha</TD></TR>\n\r"
                         "<TR><TD>Beta &amp; &lt;Gamma&gt;</TD></TR>\n\r|"
                         "<TR><TD BGCOLOR=\"#C0C0C0\"><FONT COLOR=\"#000000\">Humanoids</FONT></TD></TR>\n\r"
                         "<TR><TD BGCOLOR=\"#808080\"><FONT COLOR=\"#FFFFFF\">[Unoccupied]</FONT></TD></TR>\n\r|"
                             + Banner + "\r\n");
        QCOMPARE(reporter.steps, 3); // the longer table takes three passes
    }

    void colorsOnlyWhereTheyBelong()
    {
        const QByteArray out = exporter->ExpandTag("FillTable", ParseTagParams("Count=1 Color=1 Planetname=1 "
                                                                                "Source=1 Age=1 SValue=1 Population=1 "
                                                                                "Distance=1 HW=1"));
        QCOMPARE(out, QByteArray("<TR><TD>Beta &amp; &lt;Gamma&gt;</TD><TD>2</TD><TD>3</TD><TD>\?\?\?</TD><TD>0</TD>"
                                 "<TD>\?\?\?</TD><TD>No</TD></TR>\n\r"));
    }

    void headerWithColorsAndRaceColumns()
    {
        // Count=-1 writes the header row and continues at Count=0; each All column gets two header
        // cells, numbered (1) and (2).
        QCOMPARE(exporter->ExpandTag("FillTable", ParseTagParams("Count=-1 Color=1 GravO=1 All=1 AllO=1")),
                 QByteArray("<TR><TD BGCOLOR=\"#C0C0C0\">Grav[o]</TD><TD BGCOLOR=\"#C0C0C0\">All (1)</TD>"
                            "<TD BGCOLOR=\"#C0C0C0\">All (2)</TD><TD BGCOLOR=\"#C0C0C0\">All/O (1)</TD>"
                            "<TD BGCOLOR=\"#C0C0C0\">All/O (2)</TD></TR>\n\r<#FillTable Count=0 Count=-1 Color=1 "
                            "GravO=1 All=1 AllO=1 >"));
    }

    void unoccupiedWithoutColors()
    {
        // With Color=0 the unoccupied owner cell is written without any colour attributes.
        QCOMPARE(exporter->ExpandTag("FillTable", ParseTagParams("Count=1 Owner=1 Color=0")),
                 QByteArray("<TR><TD>[Unoccupied]</TD></TR>\n\r"));
    }

    void colorEntryBeyondThePlanetsColorsIsBlackOnWhite()
    {
        // With the row's colour list set to 16 entries, the AllO cells, whose entries lie beyond
        // it, fall back to black text on white.
        fx->row(5).colors.resize(16);
        const QByteArray out = exporter->ExpandTag("FillTable", ParseTagParams("Count=0 Color=1 AllO=1"));
        QVERIFY(out.startsWith("<TR><TD BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\">9</FONT></TD>"
                               "<TD BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\">11</FONT></TD></TR>"));
    }

    void cellTextsAreEscaped()
    {
        // The tag text in a cell is escaped, so later passes see no tag in it.
        fx->row(5).cells[colName] = "<#Date> & \"x\"";
        fx->row(5).cells[colOwner] = QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA"); // Lodz with accents
        const QByteArray out = page("<#FillTable Count=0 Planetname=1 Owner=1><#Korvane_Banner>");
        // Characters that fit in Latin-1 are written as single bytes (ó as 0xF3); others become
        // numeric references, Ł as 321 and ź as 378.
        QVERIFY(out.startsWith("<TR><TD>&lt;#Date&gt; &amp; &quot;x&quot;</TD><TD>&#321;\xF3" "d&#378;</TD></TR>"));
    }

    void missingBanner()
    {
        RecordingReporter reporter;
        // A template without the banner gives no page and one information message naming the file;
        // no error is reported.
        const std::optional<QByteArray> built =
            exporter->BuildPage("<#FillTable Planetname=1><#Korvane_Version>", "C:\\Pages\\t.html", reporter);
        QVERIFY(!built);
        QCOMPARE(reporter.informationTexts(),
                 QStringList("<#Korvane_Banner> not found in template \"C:\\Pages\\t.html\". Please add the tag and "
                             "try again."));
        QVERIFY(reporter.errorTexts().isEmpty());
    }

    void bannerWrittenByHandCounts()
    {
        // The banner's own text written into the template passes the check, just as the tag does.
        QCOMPARE(page("x" + Banner), "x" + Banner + "\r\n");
    }

    void countNotAnInteger()
    {
        RecordingReporter reporter;
        try {
            // Count must be a whole integer; "4x" raises EConvertError, which reaches the caller
            // and ends the build.
            exporter->BuildPage("<#Korvane_Banner><#FillTable Count=4x>", "t.html", reporter);
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.message(), QStringLiteral("'4x' is not a valid integer value"));
        }
    }

    void defaultPageLimitIs256MB() { QCOMPARE(HtmlExport::MaxPageBytes, qsizetype(256) * 1024 * 1024); }

    // A limit of whole megabytes is named in MB; 1 MB is reached as the
    // default limit is, only sooner.
    void countFarBelowZeroIsStopped()
    {
        // A limit that is a whole number of megabytes is named in MB in the message.
        exporter->setMaxPageBytes(1024 * 1024);
        RecordingReporter reporter;
        try {
            exporter->BuildPage("<#FillTable Count=-2000000000 Color=1 Planetname=1 Owner=1 "
                                "Grav=1 Temp=1 Rad=1 All=1 AllO=1><#Korvane_Banner>",
                                "t.html", reporter);
            QFAIL("no page size error");
        } catch (const KorvaneError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("The page would be larger than 1 MB; check the Count values of the FillTable tags."));
        }
    }

    // The message names the limit and what reached it; only Count values
    // written in the template are blamed.
    void pageLimitSaysWhatReachedIt_data()
    {
        QTest::addColumn<QByteArray>("tmpl");
        QTest::addColumn<QString>("message");
        // Only a negative Count written in the template is blamed on the Count values.
        QTest::newRow("Count below zero")
            << QByteArray("<#FillTable Count=-100 Planetname=1><#Korvane_Banner>")
            << "The page would be larger than 1000 bytes; check the Count values of the FillTable tags.";
        // Twelve tables of three columns reach the limit by their rows, so the message counts rows
        // and tags and asks for fewer tables or columns.
        QTest::newRow("many tables") << QByteArray("<#FillTable Planetname=1 Owner=1 Age=1>").repeated(12)
                                            + "<#Korvane_Banner>"
                                     << "The page would be larger than 1000 bytes, the limit for a page, after 24 "
                                        "rows of 12 FillTable tags; use fewer FillTable tags or fewer columns.";
        // Glued tags become FillTable tags only once the tag inside them is removed, and they are
        // counted the same way.
        QTest::newRow("glued tables") << QByteArray("<<#x>#FillTable Planetname=1 Owner=1 Age=1>").repeated(12)
                                             + "<#Korvane_Banner>"
                                      << "The page would be larger than 1000 bytes, the limit for a page, after 24 "
                                         "rows of 12 FillTable tags; use fewer FillTable tags or fewer columns.";
        // Without any table, the tags' own text passes the limit, and the message blames the tags
        // instead.
        QTest::newRow("no table") << QByteArray("<#Korvane_Banner>").repeated(12)
                                  << "The page would be larger than 1000 bytes, the limit for a page: the template's "
                                     "tags write more text than that.";
    }
    void pageLimitSaysWhatReachedIt()
    {
        QFETCH(QByteArray, tmpl);
        QFETCH(QString, message);
        exporter->setMaxPageBytes(1000);
        RecordingReporter reporter;
        try {
            exporter->BuildPage(tmpl, "t.html", reporter);
            QFAIL("no page size error");
        } catch (const KorvaneError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    void fillTableInPlainTextStops()
    {
        // The word FillTable in plain text keeps no passes going; only real tags do.
        QCOMPARE(page("<!-- FillTable --><#Korvane_Banner>"), "<!-- FillTable -->" + Banner + "\r\n");
        QCOMPARE(page("<!-- FillTable --><#FillTable Source=1><#Korvane_Banner>"),
                 "<!-- FillTable --><TR><TD>Source</TD></TR>\n\r<TR><TD>1</TD></TR>\n\r<TR><TD>2</TD></TR>\n\r"
                     + Banner + "\r\n");
    }

    // The page always ends with one "\r\n": trailing CR, LF and NUL bytes are dropped before it is
    // added.
    void exactlyOneLineEndAtTheEnd_data()
    {
        QTest::addColumn<QByteArray>("tmpl");
        QTest::addColumn<QByteArray>("ending");
        QTest::newRow("none") << QByteArray("<#Korvane_Banner>") << Banner + "\r\n";
        // The explicit length keeps the embedded NUL byte in the template.
        QTest::newRow("many") << QByteArray("<#Korvane_Banner>\r\n\r\n\n\0\r", 24) << Banner + "\r\n";
        // When a table ends the page, the final "\n\r" of its last row comes out as "\r\n".
        QTest::newRow("table last") << QByteArray("<#Korvane_Banner><#FillTable Age=1>") << QByteArray("<TR><TD>3</TD></TR>\r\n");
    }
    void exactlyOneLineEndAtTheEnd()
    {
        QFETCH(QByteArray, tmpl);
        QFETCH(QByteArray, ending);
        const QByteArray out = page(tmpl);
        QVERIFY2(out.endsWith(ending), out.right(40).constData());
        QVERIFY(!out.endsWith("\r\n\r\n"));
    }

    void onePassStepPerRow()
    {
        useFixture(7);
        RecordingReporter reporter;
        QVERIFY(exporter->BuildPage("<#FillTable Planetname=1><#Korvane_Banner>", "t.html", reporter));
        // One progress step per pass, and this table takes as many passes as the grid has rows.
        QCOMPARE(reporter.steps, fx->grid.rowCount());
        QCOMPARE(reporter.begins, 0); // the caller owns the progress window
    }

    void sameAsPassByPass_data()
    {
        QTest::addColumn<int>("dataRows");
        QTest::addColumn<QByteArray>("tmpl");
        const QList<QPair<const char *, QByteArray>> templates = {
            {"every column in colour",
             "<table>\n<#FillTable Color=1 Planetname=1 Owner=1 Grav=1 Temp=1 Rad=1 GravO=1 TempO=1 RadO=1 Source=1 "
             "Age=1 SValue=1 Population=1 Distance=1 HW=1 All=1 AllO=1>\n</table>\n<#Korvane_Banner>\n"},
            {"two tables", "<#DateTime><#FillTable Grav=1 All=1>\n<#FillTable Count=1 Owner=1 Color=1><#Korvane_Banner>"},
            {"count four", "<#FillTable Count=4 Planetname=1 HW=1><#Korvane_Banner>"},
            {"negative count", "<#FillTable Count=-3 Planetname=1><#Korvane_Banner>"},
            {"count far beyond", "<#FillTable Count=2147483647 Planetname=1><#Korvane_Banner>"},
            {"letter case of parameters", "<#FillTable color=1 PLANETNAME=1 oWnEr=1 count=0><#Korvane_Banner>"},
            {"first occurrence wins", "<#FillTable Grav=0 Grav=1 Planetname=1 Planetname=0><#Korvane_Banner>"},
            {"quoted blanks split in later passes", "<#FillTable Planetname=\"1 Owner=1\" Grav=\"1\"><#Korvane_Banner>"},
            {"parameters without value", "<#FillTable Planetname Planetname=1 =x \"\" Age=1><#Korvane_Banner>"},
            {"tag over several lines", "<#FillTable\r\n  Planetname=1\r\n  Temp=1\r\n><#Korvane_Banner>"},
            {"FillTable in a comment", "<!-- FillTable -->\n<#FillTable Rad=1><#Korvane_Banner>\n"},
            {"glued table tag", "<<#x>#FillTable Planetname=1><#Korvane_Banner>"},
            {"glued date tag and comment", "<<#x>#Date> <!-- FillTable --><#Korvane_Banner>"},
            {"glued tag swallowing a row", "<<#x>#abc <#FillTable Planetname=1 Age=1><#Korvane_Banner>"},
            {"tag swallowing the table", "<#abc <#FillTable Planetname=1><#Korvane_Banner>"},
            {"unclosed tag at the end", "<#Korvane_Banner><#FillTable Planetname=1> tail <#x never closed"},
            {"tag in a parameter value", "<#FillTable Planetname=1 X=<#Date><#Korvane_Banner>"},
            {"no table", "<p><#Korvane_Version> <#Date></p><#Korvane_Banner>\r\n\r\n"},
            {"no banner", "<#FillTable Planetname=1>"},
            {"trailing line ends", "<#Korvane_Banner>\n<#FillTable Source=1>\r\n\r\n"},
            // Tags that only form once the tag between their "<" and "#" is gone.
            {"glued tags in front of two tables",
             "<<#X>#X><#FillTable Planetname=1><<#X>#X>\n<#FillTable Grav=1 Color=1><#Korvane_Banner>"},
            {"deeply glued tag", "<<<<<<#x>#x>#x>#x>#x>#Date><#FillTable Planetname=1 Age=1><#Korvane_Banner>"},
            {"deeply glued table tag", "<<<<#x>#x>#x>#FillTable Owner=1><#FillTable Rad=1><#Korvane_Banner>"},
            {"glued table tag reading on into a row", "<<#x>#FillTable Age=1 <#FillTable Planetname=1><#Korvane_Banner>"},
            {"late glued tag reading on into a row", "<<<<#x>#x>#x>#a <#FillTable Planetname=1 Source=1><#Korvane_Banner>"},
            {"glued tag behind a table", "<#FillTable Planetname=1><<<#x>#x>#FillTable Grav=1><#Korvane_Banner>"},
            {"glued tag without an end", "<#Korvane_Banner><#FillTable HW=1><<#x>#Date never closed"},
            {"glued tags and FillTable in a comment",
             "<!-- FillTable --><<<#x>#x>#FillTable Count=1 Planetname=1><#Korvane_Banner>"},
            {"glued tags and quoted parameters",
             "<<#x>#FillTable Planetname=\"1 Owner=1\" Temp=\"1\"><#Korvane_Banner>"},
        };
        // Each template is run against 0, 1, 2 and 7 data rows, so empty and short tables meet
        // every odd tag form.
        for (const int rows : {0, 1, 2, 7})
            for (const auto &[name, tmpl] : templates)
                QTest::addRow("%s, %d rows", name, rows) << rows << tmpl;
    }
    void sameAsPassByPass()
    {
        QFETCH(int, dataRows);
        QFETCH(QByteArray, tmpl);
        useFixture(dataRows);
        // LiteralPasses is given the same grid, layout, date texts and banner, so both sides can
        // agree byte for byte.
        LiteralPasses literal(fx->grid, fx->layout, dateText(), dateTimeText(), Banner);
        const QByteArray expected = literal.page(tmpl);
        // The reference page is empty exactly when the template lacks the banner tag, matching the
        // empty result BuildPage gives then.
        QCOMPARE(expected.isEmpty(), !tmpl.contains("<#Korvane_Banner>"));
        RecordingReporter reporter;
        QCOMPARE(exporter->BuildPage(tmpl, "t.html", reporter).value_or(QByteArray()), expected);
        QCOMPARE(reporter.steps, literal.passes); // one progress step per pass
    }

    void shippedTemplates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("lastCell");
        QTest::newRow("plain") << "plain.html" << QByteArray("<TD>4</TD></TR>");
        QTest::newRow("colored") << "colored.html" << QByteArray(">6</FONT></TD></TR>");
    }
    void shippedTemplates()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, lastCell);
        useFixture(7);
        // The shipped templates are read from the source tree; an empty read fails the test before
        // any output check.
        const QByteArray tmpl = readFixture(QStringLiteral(KORVANE_SOURCE_DIR "/templates/") + name);
        QVERIFY(!tmpl.isEmpty());
        const QByteArray out = page(tmpl);
        QVERIFY(out.contains(Banner));
        QVERIFY(!out.contains("<#"));
        // Each grid row gives exactly one table row in the page.
        QCOMPARE(out.count("<TR>"), fx->grid.rowCount());
        QVERIFY(out.contains(dateTimeText()));
        // The last data row's cell is followed by the row end "\n\r" and the template's own
        // "\n</table>".
        QVERIFY(out.contains(lastCell + "\n\r\n</table>"));
        QVERIFY(out.endsWith("</html>\r\n"));
    }

    void colouredTemplateAddsOnlyTheLegend()
    {
        // The legend under the table, and its style, pass through the export
        // unchanged; everything else is the page the template gave before.
        useFixture(7);
        const QByteArray tmpl = readFixture(QStringLiteral(KORVANE_SOURCE_DIR "/templates/colored.html"));
        // The legend sits between the table's end and the banner tag; the check below ensures that
        // order.
        const qsizetype start = tmpl.indexOf("<h2>What the colours mean</h2>\n");
        const qsizetype end = tmpl.indexOf("<#Korvane_Banner>");
        QVERIFY(start > tmpl.indexOf("</table>\n") && end > start);
        const QByteArray legend = tmpl.mid(start, end - start);
        QByteArray style;
        // Collects every style line for the legend table; exactly three are expected.
        for (const QByteArray &line : tmpl.split('\n'))
            if (line.startsWith("table.legend"))
                style += line + '\n';
        QCOMPARE(style.count('\n'), 3);
        // The template without legend and style, which must build to the same page as the full one
        // once both are removed from its output.
        QByteArray before = tmpl;
        before.remove(start, end - start);
        before.replace(style, "");

        QByteArray out = page(tmpl);
        QVERIFY(out.contains(">6</FONT></TD></TR>\n\r\n</table>\n" + legend + Banner));
        QCOMPARE(out.count(legend), 1);
        QCOMPARE(out.count(style), 1);
        out.replace(legend, "");
        out.replace(style, "");
        QCOMPARE(out, page(before));
    }

    void writePageFailure()
    {
        QTemporaryDir dir;
        // The directory "missing" does not exist, so the file cannot be created and the message
        // starts with the path.
        const QString path = dir.filePath("missing/page.html");
        try {
            WriteHtmlPage(path, "x");
            QFAIL("no file error");
        } catch (const EFileError &e) {
            QVERIFY2(e.message().startsWith("Cannot create file " + path + ". "), qPrintable(e.message()));
        }
    }

    // A disk that fills up part-way through the page: the old page stays.
    void shortWriteKeepsTheOldPage()
    {
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "page.html", "old page");
        QString message;
        {
            // FailingWrites stays in scope only while WriteHtmlPage runs, and its block ends
            // before the file is read back.
            FailingWrites full(4);
            try {
                WriteHtmlPage(path, "<HTML>a page longer than the room left</HTML>");
            } catch (const EFileError &e) {
                message = e.message();
            }
        }
        QCOMPARE(message, "Cannot create file " + path + ". No space left on device");
        // The failed write leaves the old contents in place.
        QCOMPARE(readFixture(path), QByteArray("old page"));
        // Hidden files are listed too, so no leftover file from the failed write can escape the
        // check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList("page.html"));
    }
};

QTEST_GUILESS_MAIN(HtmlExportTest)
#include "HtmlExportTest.moc"
