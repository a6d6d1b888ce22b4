#pragma once

#include <QDialog>

namespace korvane {

// "Korvane - About": the logo (a click opens the maker's web page), the
// product name, the version and a "Done" button.
class TdfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TdfmAbout(QWidget *parent = nullptr);
};

// The program's logo, drawn: a ringed planet on a night sky.
QPixmap KorvaneLogo(const QSize &size);

} // namespace korvane
