#pragma once

#include <QString>

namespace korvane {

// Lower case of the letters A-Z only, as the find rule compares names.
QString asciiLower(const QString &text);
// True when name begins with t (already in lower case), A-Z compared in
// lower case, every other character exactly.
bool NameStartsWith(const QString &name, const QString &t);

// The find-next rule the grid and the map share: a search with the same
// text as the last one moves on to the next name that begins with it; past
// the last such name it stays there, with a beep.
class FindNextRule {
public:
    // "&Find..." starts over.
    void reset();

    QString LastSearch = QStringLiteral("-1");
    int SearchCount = 0;

protected:
    struct Match {
        QString text;      // the search text, in lower case
        int found = -1;    // the index wanted, or the last match; -1: none
        bool beep = false; // fewer matches than asked for
    };
    // Counts the search and walks the names of indexes first..last.
    template <typename NameAt> Match match(const QString &text, int first, int last, NameAt nameAt)
    {
        Match m;
        m.text = asciiLower(text);
        SearchCount = (m.text == LastSearch) ? SearchCount + 1 : 0;
        int matches = 0;
        for (int i = first; i <= last; ++i) {
            if (!NameStartsWith(nameAt(i), m.text))
                continue;
            m.found = i;
            if (++matches == SearchCount + 1)
                break;
        }
        m.beep = m.found >= 0 && matches < SearchCount + 1;
        return m;
    }
};

} // namespace korvane
