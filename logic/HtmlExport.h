#pragma once

#include "KorvaneConfig.h"
#include "Reporter.h"
#include "ResultGrid.h"
#include "Tables.h"
#include "Workspace.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace korvane {

// The build number the "Korvane_Version" tag writes and the banner names.
inline constexpr char KorvaneBuild[] = "v" KORVANE_BUILD;

// The banner the "Korvane_Banner" tag writes. A page is saved only when it
// carries this text.
QByteArray HtmlBanner();

// A Windows system colour ($FF0000nn or $800000nn, nn the colour's index)
// as the RGB value of the default Windows scheme; other colours unchanged.
TColor ResolveSystemColor(TColor color);

// One parameter of a template tag: Name=Value, quotes removed.
struct TagParam {
    QByteArray name;
    QByteArray value;
    bool operator==(const TagParam &) const = default;
};
using TagParams = QVector<TagParam>;

// Splits a tag's parameter text at blanks (any byte up to the space) into
// Name=Value parameters. A double quote opens or closes a quoted stretch,
// in which blanks do not split; the quotes themselves are dropped. A
// parameter without "=" is a name with an empty value.
TagParams ParseTagParams(QByteArrayView text);

// The value of the first parameter of that name, letter case ignored;
// nullptr when there is none.
const QByteArray *FindTagParam(const TagParams &params, QByteArrayView name);

// Texts of the export: the progress window's label while a template is
// expanded, and the message for a template without the banner tag.
QString HtmlProgressLabel(const QString &templatePath);
QString BannerMissingMessage(const QString &templatePath);

// Expands HTML templates over a result grid as it is shown (filtered,
// sorted, hidden columns included). Template and page are bytes in
// Windows-1252: text outside tags is copied byte for byte, and everything
// the tags write is HTML-escaped Windows-1252 (characters the code page
// lacks are written as numeric character references).
//
// A tag is "<#", a name of letters, digits and underscores (possibly
// empty), then parameter text up to the first ">". Unknown names, the empty
// one included, expand to nothing; a "<#" with no ">" anywhere after it is
// plain text.
class HtmlExport {
public:
    using Clock = std::function<QDateTime()>;

    // The texts, colours and column layout come from the grid's result.
    explicit HtmlExport(const ResultGrid &grid);

    // "Date" and "DateTime" read the clock (the current local time unless
    // set) and format with the locale (the system's unless set).
    void setClock(Clock clock);
    void setLocale(const QLocale &locale);

    // The replacement text of one tag. A "FillTable" gives one table row
    // and, while rows remain, the tag for the next row. Throws
    // EConvertError when "Count" is not an integer.
    QByteArray ExpandTag(QByteArrayView name, const TagParams &params) const;

    // One pass over a document: every tag replaced, left to right; what a
    // tag writes is not scanned again in the same pass.
    QByteArray ExpandTemplate(QByteArrayView document) const;

    // The whole page from a template's bytes: the same page as expanding
    // pass after pass (each further pass on the document plus CR LF) while
    // the document holds "FillTable" and the last pass expanded a FillTable
    // tag, but in time linear in the rows. The page ends in exactly one CR LF.
    //
    // Without the banner the message BannerMissingMessage goes to the
    // reporter as information and nothing is returned. Each pass is one
    // progress step; the caller opens the progress window (HtmlProgressLabel,
    // maximum grid.rowCount()) and closes it. Throws EConvertError for a
    // "Count" that is not an integer and KorvaneError for a page that would
    // grow beyond the page limit.
    std::optional<QByteArray> BuildPage(QByteArrayView templateBytes, const QString &templatePath,
                                        Reporter &reporter) const;

    // A template whose Count values ask for absurd numbers of rows would
    // otherwise exhaust memory.
    static constexpr qsizetype MaxPageBytes = qsizetype(256) * 1024 * 1024;
    // A smaller limit, so that reaching it costs a test little.
    void setMaxPageBytes(qsizetype bytes) { m_maxPageBytes = bytes; }

private:
    class PagePasses;

    struct RowCell {
        int column;
        bool colored;         // takes the cell's colours when Color=1
        QByteArrayView label; // header text; empty: the grid's header cell
    };
    struct RowSpec {
        bool color = false;
        QVector<RowCell> cells;
    };

    void expandInto(QByteArrayView document, QByteArray &out) const;
    void appendTag(QByteArray &out, QByteArrayView name, const TagParams &params) const;
    void appendFillTable(QByteArray &out, const TagParams &params) const;
    RowSpec rowSpecOf(const TagParams &params) const;
    void appendRow(QByteArray &out, const RowSpec &rowSpec, qint64 count) const;
    void appendCellText(QByteArray &out, int column, int row) const;
    TCellColor cellColor(int column, int row) const;
    qint64 lastCount() const; // data rows: Count values below it make rows

    const ResultGrid &m_grid;
    ColumnLayout m_layout;
    Clock m_clock;
    QLocale m_locale;
    qsizetype m_maxPageBytes = MaxPageBytes;
};

// Writes a page through a temporary file that replaces the target only when
// complete. Throws EFileError ("Cannot create file " + path) on failure.
void WriteHtmlPage(const QString &path, const QByteArray &page);

} // namespace korvane
