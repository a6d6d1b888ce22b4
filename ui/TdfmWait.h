#pragma once

#include "Reporter.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;

namespace korvane {

// The small progress window long operations show while they work. The work
// runs on this thread: the window shows only once the work has taken more
// than a moment, and from then on the window system's own events (expose,
// resize, paint) are served now and then, so every window stays drawn. The
// user's input waits until the work is done, so no second command starts.
class TdfmWait : public QDialog {
    Q_OBJECT
public:
    // Work shorter than this never shows the window.
    static constexpr int ShowDelayMs = 200;
    // While the window is up, the window system is served at least this often.
    static constexpr int ServeIntervalMs = 40;

    explicit TdfmWait(QWidget *parent = nullptr);

    // owner: the window the work belongs to; the progress window opens
    // centred on it (on its parent window when it has none).
    void begin(const QString &label, int maximum, QWidget *owner = nullptr);
    void setText(const QString &label);
    void setMaximum(int maximum);
    void step();
    void end();

    // True from begin to end: the windows refuse to close meanwhile.
    bool isBusy() const { return m_busy; }

public slots:
    // Escape: the work cannot be cancelled, and the window stays up with it.
    void reject() override;

private:
    void progressed();
    void reveal();
    void serveWindowSystem();
    int drawnLength(int position) const;

    QElapsedTimer m_clock;
    qint64 m_lastServed = 0;
    QPointer<QWidget> m_owner;
    bool m_busy = false;
    bool m_revealed = false;
    int m_position = 0;
    int m_maximum = 100;
    int m_drawnLength = 0;

    // The widgets; their object names are the classic form names, by which
    // tests and scripts find them.
    QLabel *progressLabel = nullptr;
    QProgressBar *progressBar = nullptr;
};

// The engine's reporter for the windows: messages in message boxes,
// progress in the progress window, centred on the window of the messages.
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
