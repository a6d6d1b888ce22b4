#pragma once

#include <QString>

namespace korvane {

// A window the find dialog can search: the result grid or the map.
class FindTarget {
public:
    virtual ~FindTarget() = default;
    // text: the dialog's text, not empty.
    virtual void FindNext(const QString &text) = 0;
};

} // namespace korvane
