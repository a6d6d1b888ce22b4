#pragma once

#include "UserDialogs.h"

#include <QQueue>
#include <QStringList>

// Answers the program's dialogs in tests: records every message, hands out
// queued file names (an empty queue answers "cancelled") and counts beeps.
class FakeDialogs : public korvane::UserDialogs {
public:
    FakeDialogs() { korvane::setDialogs(this); }
    ~FakeDialogs() override { korvane::setDialogs(nullptr); }

    void information(QWidget *, const QString &text) override { infos << text; }
    void error(QWidget *, const QString &text) override { errors << text; }

    QString openFile(QWidget *, const korvane::FileDialogOptions &options) override
    {
        lastOptions = options;
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QStringList openFiles(QWidget *, const korvane::FileDialogOptions &options) override
    {
        lastOptions = options;
        return fileLists.isEmpty() ? QStringList() : fileLists.dequeue();
    }
    QString saveFile(QWidget *, const korvane::FileDialogOptions &options) override
    {
        lastOptions = options;
        return files.isEmpty() ? QString() : files.dequeue();
    }
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override
    {
        if (colors.isEmpty())
            return std::nullopt;
        return colors.dequeue();
    }
    void beep() override { ++beeps; }
    void openUrl(const QString &target) override { opened << target; }

    QStringList infos;
    QStringList errors;
    QStringList opened;
    QQueue<QString> files;
    QQueue<QStringList> fileLists;
    QQueue<QColor> colors;
    korvane::FileDialogOptions lastOptions;
    int beeps = 0;
};
