// Writes the workbooks that check_workbooks.py reads back with a real
// spreadsheet reader: make_test_workbooks OUTPUT_FOLDER.

#include "ExportFixture.h"
#include "RecordingReporter.h"

#include "XlsxExport.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace korvane;

namespace {

// The messages of a failed export, for whoever reads the test's log.
int failed(const testing::RecordingReporter &reporter)
{
    for (const QString &text : reporter.texts())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_workbooks OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("."));
    testing::RecordingReporter reporter;

    // 18 columns; the grid's own widths, with "Temp" (column 3) hidden.
    // Its races: slot 1 with ranges, slot 2 immune to radiation, slot 4 with
    // no column of its own (not listed).
    testing::ExportFixture fx(3);
    TPlayer &humanoids = fx.ws.Players[1];
    humanoids.Name = QStringLiteral("Humanoids");
    humanoids.HabUnknown = false;
    // Ranges in clicks; the degrees the workspace holds are stale.
    humanoids.Grav = {25, 18, 0, 0, false, 3};
    humanoids.Temp = {15, 70, 0, 0, false, 15};
    humanoids.Rad = {15, 70, 0, 0, false, 0};
    TPlayer &bugs = fx.ws.Players[2];
    bugs = humanoids;
    bugs.Name = QStringLiteral("Bug:[x] & <y>");
    bugs.Rad.Immune = true;
    fx.ws.Players[4].Name = QStringLiteral("Silicanoids");
    QVector<int> widths;
    for (int c = 0; c < fx.grid.columnCount(); ++c)
        widths << (c == colTemp ? 0 : HeaderWidth(fx.grid.cell(c, 0)));
    if (!ExportXlsx(fx.grid, fx.ws, widths, QStringLiteral("Bug:[x] of the Great Hive"),
                    out.filePath(QStringLiteral("fixture.xlsx")), reporter))
        return failed(reporter);

    // 28 columns: six compared races.
    QStringList wideHeaders;
    for (int c = 0; c < 28; ++c)
        wideHeaders << QStringLiteral("H%1").arg(c);
    testing::ResultRows wide(wideHeaders);
    for (int r = 1; r < 3; ++r) {
        QStringList cells;
        for (int c = 0; c < 28; ++c)
            cells << QString::number(r * 100 + c);
        wide.add(r, cells).colors.clear(); // rows of no planet: no colours
    }
    const Workspace noPlanets;
    if (!ExportXlsx(wide, noPlanets, QVector<int>(28, 32), QStringLiteral("Wide"), out.filePath(QStringLiteral("wide.xlsx")),
                    reporter))
        return failed(reporter);

    // Control characters in the race and in cell texts: none may reach the
    // workbook's XML.
    testing::ExportFixture control(2);
    control.row(5).cells[colName] = QStringLiteral("Ka\x01ra");
    control.row(5).cells[colOwner] = QStringLiteral("Hum\x02" "ans");
    control.row(7).cells[colName] = QStringLiteral("Tab\there");
    control.ws.Players[2].Name = QStringLiteral("Rab\x03" "bitoids");
    if (!ExportXlsx(control.grid, control.ws, {}, QStringLiteral("Hum\x02" "ans"), out.filePath(QStringLiteral("control.xlsx")),
                    reporter))
        return failed(reporter);
    return 0;
}
