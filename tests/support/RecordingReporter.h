#pragma once

// A reporter that records what the program tells the user: the messages in
// order with their kind, the same split into informations and errors, and
// what the progress window was asked to show.

#include "Reporter.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace korvane::testing {

class RecordingReporter : public Reporter {
public:
    enum class Kind { Information, Error };
    struct Message {
        Kind kind;
        QString text;
    };

    QList<Message> messages; // both kinds, in order
    QStringList infos;
    QStringList errors;
    QStringList progressLabels; // progressBegin and progressText labels, in order
    QList<int> progressMaxima;  // progressBegin and progressMaximum values, in order
    int begins = 0;
    int ends = 0;
    int steps = 0;

    void information(const QString &text) override
    {
        messages.append({Kind::Information, text});
        infos << text;
    }
    void error(const QString &text) override
    {
        messages.append({Kind::Error, text});
        errors << text;
    }

    void progressBegin(const QString &label, int maximum) override
    {
        ++begins;
        progressLabels << label;
        progressMaxima << maximum;
    }
    void progressText(const QString &label) override { progressLabels << label; }
    void progressMaximum(int maximum) override { progressMaxima << maximum; }
    void progressStep() override { ++steps; }
    void progressEnd() override { ++ends; }

    QStringList texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.text;
        return out;
    }
    QStringList informationTexts() const { return infos; }
    QStringList errorTexts() const { return errors; }
};

} // namespace korvane::testing
