// Fuzzes the HTML export: the page BuildPage makes from a template must be
// byte for byte the page of the literal pass-by-pass expansion, with one
// progress step per pass, and a Count that is not an integer must fail the
// same way in both.
//
// The first input byte chooses the grid: its low three bits the number of
// data rows (0..7), bit 3 cells whose texts look like markup ("#Date>",
// "FillTable", ...). The rest of the input is the template.

#include "FuzzSupport.h"

#include "ExportFixture.h"
#include "HtmlExport.h"
#include "LiteralPasses.h"
#include "Text.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace korvane;

namespace {

const QDateTime FixedNow(QDate(2024, 3, 9), QTime(14, 5, 6), Qt::UTC);

// Texts that can meet the template's text once a tag has read on into a row.
const std::array<const char *, 8> MarkupTexts = {
    "#Date>", "FillTable", "#", "#FillTable Planetname=1", "<#Korvane_Banner>", "Fill", "a=b \"c\"", "&#",
};

const testing::ExportFixture &fixture(int rows, bool markup)
{
    static std::array<std::unique_ptr<testing::ExportFixture>, 16> fixtures;
    std::unique_ptr<testing::ExportFixture> &fx = fixtures[size_t(rows * 2 + (markup ? 1 : 0))];
    if (!fx) {
        fx = std::make_unique<testing::ExportFixture>(rows);
        if (markup) {
            for (int r = 1; r < fx->grid.rowCount(); ++r) {
                QStringList &cells = fx->row(fx->grid.slot(r)).cells;
                for (int c = 0; c < cells.size(); c += 3)
                    cells[c] = QString::fromLatin1(MarkupTexts[size_t(r + c) % MarkupTexts.size()]);
            }
        }
    }
    return *fx;
}

class StepCounter : public fuzzing::SilentReporter {
public:
    int steps = 0;
    void progressStep() override { ++steps; }
};

[[noreturn]] void mismatch(const char *what, const QByteArray &tmpl)
{
    std::fprintf(stderr, "HTML export differs from the passes (%s) for the template:\n%s\n", what,
                 tmpl.toPercentEncoding(" <>#=\"").constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const testing::ExportFixture &fx = fixture(data[0] & 7, (data[0] & 8) != 0);
    const QByteArray tmpl(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const QLocale locale = QLocale::c();
    HtmlExport exporter(fx.grid);
    exporter.setClock([] { return FixedNow; });
    exporter.setLocale(locale);
    exporter.setMaxPageBytes(1 << 20);
    StepCounter reporter;
    std::optional<QByteArray> page;
    QString convertError;
    try {
        page = exporter.BuildPage(tmpl, QStringLiteral("fuzz.html"), reporter);
    } catch (const EConvertError &e) {
        convertError = e.message();
    } catch (const KorvaneError &) {
        return 0; // the page limit: the literal passes would take far too long
    }
    // Passes far beyond the rows come from Count values far below zero; the
    // literal passes grow a tag by one Count each and would take too long.
    if (reporter.steps > 300)
        return 0;

    const QByteArray date = locale.toString(FixedNow.time(), QLocale::LongFormat).toLatin1();
    const QByteArray dateTime = (locale.toString(FixedNow.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                 + locale.toString(FixedNow.time(), QLocale::LongFormat))
                                    .toLatin1();
    testing::LiteralPasses literal(fx.grid, fx.layout, date, dateTime, HtmlBanner());
    QByteArray expected;
    QString expectedError;
    try {
        expected = literal.page(tmpl);
    } catch (const EConvertError &e) {
        expectedError = e.message();
    }

    if (convertError != expectedError)
        mismatch("conversion error", tmpl);
    if (!convertError.isEmpty())
        return 0;
    if (page.value_or(QByteArray()) != expected)
        mismatch("page", tmpl);
    if (reporter.steps != literal.passes)
        mismatch("passes", tmpl);
    return 0;
}
