#pragma once

#include <QString>

namespace korvane {

// How the engine talks to whoever runs it: the windows show message boxes and
// the progress window, the command-line tool prints, the tests record.
// Line breaks inside messages are LF CR, as the program always wrote them.
class Reporter {
public:
    virtual ~Reporter() = default;

    virtual void information(const QString &text) = 0;
    virtual void error(const QString &text) = 0;

    virtual void progressBegin(const QString &label, int maximum) = 0;
    virtual void progressText(const QString &label) = 0;
    virtual void progressMaximum(int maximum) = 0;
    virtual void progressStep() = 0;
    virtual void progressEnd() = 0;
};

// A reporter that keeps quiet about progress; messages still have to go
// somewhere, so subclasses decide.
class QuietProgress : public Reporter {
public:
    void progressBegin(const QString &, int) override {}
    void progressText(const QString &) override {}
    void progressMaximum(int) override {}
    void progressStep() override {}
    void progressEnd() override {}
};

// Shows the progress window for a scope and closes it however the scope ends.
class ProgressScope {
public:
    ProgressScope(Reporter &reporter, const QString &label, int maximum) : m_reporter(reporter)
    {
        m_reporter.progressBegin(label, maximum);
    }
    ~ProgressScope() { m_reporter.progressEnd(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    Reporter &m_reporter;
};

} // namespace korvane
