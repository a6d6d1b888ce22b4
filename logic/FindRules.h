#pragma once

#include <QString>

namespace korvane {

// Lower case of the letters A-Z only, as the find rule compares names.
QString asciiLower(const QString &text);
// True when name begins with t (already in lower case), A-Z compared in
// lower case, every other character exactly.
bool NameStartsWith(const QString &name, const QString &t);

} // namespace korvane
