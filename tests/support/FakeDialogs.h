#pragma once

// Answers the program's dialogs in tests: records every message, hands out
// queued file names (an empty queue answers "cancelled"), answers the colour
// picker from a queue, and counts beeps and the pages opened.

#include "UserDialogs.h"

#include <QColor>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <optional>

namespace korvane::testing {

class FakeDialogs : public UserDialogs {
public:
    FakeDialogs() { setDialogs(this); }
    ~FakeDialogs() override { setDialogs(nullptr); }
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;

    void information(QWidget *, const QString &text) override { infos << text; }
    void error(QWidget *, const QString &text) override { errors << text; }

    QString openFile(QWidget *, const FileDialogOptions &options) override
    {
        lastOptions = options;
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QStringList openFiles(QWidget *, const FileDialogOptions &options) override
    {
        lastOptions = options;
        return fileLists.isEmpty() ? QStringList() : fileLists.dequeue();
    }
    QString saveFile(QWidget *, const FileDialogOptions &options) override
    {
        lastOptions = options;
        return files.isEmpty() ? QString() : files.dequeue();
    }
    std::optional<QColor> chooseColor(QWidget *, const QColor &initial) override
    {
        colorStarts << initial;
        return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
    }
    void beep() override { ++beeps; }
    void openUrl(const QString &target) override { opened << target; }

    QStringList infos;
    QStringList errors;
    QStringList opened;
    QQueue<QString> files;
    QQueue<QStringList> fileLists;
    // Answers of the colour picker, in order; an empty answer cancels. With
    // the queue empty the picker is cancelled.
    QList<std::optional<QColor>> colorAnswers;
    QList<QColor> colorStarts; // the colour each picker started with
    FileDialogOptions lastOptions;
    int beeps = 0;
};

} // namespace korvane::testing
