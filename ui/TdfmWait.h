#pragma once

#include "Reporter.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace korvane {

// The small progress window long operations show while they work. The
// work runs on this thread, so each change is painted at once.
class TdfmWait : public QDialog {
    Q_OBJECT
public:
    explicit TdfmWait(QWidget *parent = nullptr);

    void begin(const QString &label, int maximum);
    void setText(const QString &label);
    void setMaximum(int maximum);
    void step();
    void end();

    QLabel *Label1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
};

// The engine's reporter for the windows: messages in message boxes,
// progress in the progress window.
class GuiReporter : public Reporter {
public:
    GuiReporter(QWidget *messageParent, TdfmWait *wait) : m_parent(messageParent), m_wait(wait) {}

    void information(const QString &text) override;
    void error(const QString &text) override;
    void progressBegin(const QString &label, int maximum) override;
    void progressText(const QString &label) override;
    void progressMaximum(int maximum) override;
    void progressStep() override;
    void progressEnd() override;

private:
    QWidget *m_parent;
    TdfmWait *m_wait;
};

} // namespace korvane
