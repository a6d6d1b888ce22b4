#pragma once

#include <QString>

namespace korvane {

// Names read from files (planets, races, paths) may hold "<", "&" and the
// like. Labels and message boxes show them with Qt::PlainText; these two
// cover the places that have no such switch.

// A tool tip that shows text as it is, line breaks kept: a tool tip takes
// anything that looks like markup as rich text, so such a text is escaped
// and wrapped; any other text (the empty one too) is returned unchanged.
QString plainToolTip(const QString &text);

// A group box title, button, check box or menu text in which every "&"
// shows as itself instead of marking a shortcut.
QString withLiteralAmpersands(const QString &text);

} // namespace korvane
