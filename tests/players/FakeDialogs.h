#pragma once

// A stand-in for the program's message boxes and colour picker: records what
// the dialogs tell the user and answers the colour picker from a queue.

#include "UserDialogs.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <optional>

namespace korvane::testing {

class FakeDialogs : public UserDialogs {
public:
    FakeDialogs() { setDialogs(this); }
    ~FakeDialogs() override { setDialogs(nullptr); }
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;

    QStringList informations;
    QStringList errors;
    int beeps = 0;
    // Answers of the colour picker, in order; an empty answer cancels. With
    // the queue empty the picker is cancelled.
    QList<std::optional<QColor>> colorAnswers;
    QList<QColor> colorStarts; // the colour each picker started with

    void information(QWidget *, const QString &text) override { informations << text; }
    void error(QWidget *, const QString &text) override { errors << text; }
    QString openFile(QWidget *, const FileDialogOptions &) override { return {}; }
    QStringList openFiles(QWidget *, const FileDialogOptions &) override { return {}; }
    QString saveFile(QWidget *, const FileDialogOptions &) override { return {}; }
    std::optional<QColor> chooseColor(QWidget *, const QColor &initial) override
    {
        colorStarts << initial;
        return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
    }
    void beep() override { ++beeps; }
    void openUrl(const QString &) override {}
};

} // namespace korvane::testing
