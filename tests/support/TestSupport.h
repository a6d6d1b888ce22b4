#pragma once

// What the engine's and the exports' tests share: the recording reporter,
// the fixture files, and the cell colours of the result by name.

#include "FixtureFiles.h"
#include "RecordingReporter.h"

#include "CellColors.h"
#include "Tables.h"

#include <QMetaType>
#include <QString>

namespace korvane {

// Shown by QCOMPARE when two cell colours differ.
inline char *toString(const TCellColor &c)
{
    const QString text = QStringLiteral("text %1 on %2").arg(ColorToCss(c.FColor), ColorToCss(c.BColor));
    return qstrdup(text.toLatin1().constData());
}

} // namespace korvane

Q_DECLARE_METATYPE(korvane::TCellColor)

namespace korvane::testing {

// The cell colours of the result.
inline const TCellColor PlainCell{Colors::Black, Colors::White};
inline const TCellColor GreenCell{Colors::White, Colors::Green};
inline const TCellColor YellowCell{Colors::Black, Colors::Yellow};
inline const TCellColor RedCell{Colors::White, Colors::Red};
inline const TCellColor BlackCell{Colors::White, Colors::Black};
inline const TCellColor SilverCell{Colors::White, Colors::Silver};
inline const TCellColor GrayCell{Colors::White, Colors::Gray};

// Line breaks inside the program's messages are LF followed by CR.
inline const QString MessageBreak = QStringLiteral("\n\r");

} // namespace korvane::testing
