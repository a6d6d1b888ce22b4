/*
 * Runs the progress window for work done on the GUI thread, plus GuiReporter, which sends an
 * engine's messages to dialogs() and its progress calls to a TdfmWait. begin restarts a clock and
 * marks the window busy; setText, setMaximum and step all pass through progressed, which reveals
 * the window only after ShowDelayMs, sets the bar only when its filled length changes by a pixel,
 * and serves the window system at most every ServeIntervalMs. end clears both flags and hides the
 * window, so the next begin waits out the delay again.
 */
#include "TdfmWait.h"

#include "UserDialogs.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace korvane {

TdfmWait::TdfmWait(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dfmWait"));
    setWindowTitle(QStringLiteral("Zenthra! Korvane"));
    progressLabel = new QLabel(this);
    progressLabel->setObjectName(QStringLiteral("Label1"));
    progressLabel->setTextFormat(Qt::PlainText); // it shows file paths
    progressLabel->setFixedWidth(345);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(progressLabel);
    layout->addWidget(progressBar);
    setFixedSize(369, 59);
    setModal(false);
}

void TdfmWait::begin(const QString &label, int maximum, QWidget *owner)
{
    progressLabel->setText(label);
    // A negative maximum becomes 0, which drawnLength treats as no fill.
    m_maximum = std::max(0, maximum);
    m_position = 0;
    m_drawnLength = 0;
    progressBar->setRange(0, m_maximum);
    progressBar->setValue(0);
    m_owner = owner;
    m_busy = true;
    m_clock.start();
    m_lastServed = 0;
    // begin leaves m_revealed as it is, so a second begin without end keeps the window up and
    // skips the delay.
    if (m_revealed) // begun again while up
        serveWindowSystem();
}

void TdfmWait::setText(const QString &label)
{
    progressLabel->setText(label);
    progressed();
}

void TdfmWait::setMaximum(int maximum)
{
    m_maximum = std::max(0, maximum);
    m_position = 0;
    m_drawnLength = 0;
    progressBar->setRange(0, m_maximum);
    progressBar->setValue(0);
    progressed();
}

void TdfmWait::step()
{
    // Steps beyond the maximum are dropped, so the bar never goes past full.
    if (m_position < m_maximum)
        ++m_position;
    progressed();
}

void TdfmWait::end()
{
    m_busy = false;
    m_revealed = false;
    hide();
}

void TdfmWait::reject()
{
    // While busy, Escape does nothing; after end the dialog rejects as usual.
    if (!m_busy)
        QDialog::reject();
}

int TdfmWait::drawnLength(int position) const
{
    // Filled pixels in 64-bit arithmetic: on a 300-pixel bar with maximum 1000, position 3 gives
    // 900/1000 = 0 and position 4 gives 1, so only every third or fourth step changes the drawing.
    return m_maximum > 0 ? int(qint64(position) * progressBar->width() / m_maximum) : 0;
}

void TdfmWait::progressed()
{
    if (!m_busy)
        return;
    if (!m_revealed) {
        if (m_clock.elapsed() < ShowDelayMs)
            return; // a short task: the window would only flicker
        // Revealing happens on the first progress call after the delay, not on a timer, so work
        // that makes no progress calls never shows the window.
        reveal();
    }
    // The bar is drawn only when its filled part grows by a pixel.
    const int length = drawnLength(m_position);
    if (length != m_drawnLength) {
        m_drawnLength = length;
        progressBar->setValue(m_position);
    }
    serveWindowSystem();
}

void TdfmWait::reveal()
{
    m_revealed = true;
    // Recorded at reveal, so the next progressed compares against what is drawn now.
    m_drawnLength = drawnLength(m_position);
    progressBar->setValue(m_position);
    // Centred on the owner passed to begin, or on the parent once that owner is gone, through the
    // first shown window among them.
    centreWindowOn(this, shownOwnerWindow(m_owner ? m_owner.data() : parentWidget()));
    show();
    raise();
    // The window system maps the window a little later; wait briefly for it,
    // so the label and the bar are drawn rather than an empty frame.
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (windowHandle() && windowHandle()->isExposed())
            break;
        QThread::msleep(2);
    } while (waited.elapsed() < 100);
    // The reveal's event processing counts as a serve, so the next one waits ServeIntervalMs.
    m_lastServed = m_clock.elapsed();
}

void TdfmWait::serveWindowSystem()
{
    const qint64 now = m_clock.elapsed();
    // E.g. calls at 10 ms and 30 ms after a serve at 0 return here; one at 45 ms serves and
    // becomes the new mark.
    if (now - m_lastServed < ServeIntervalMs)
        return;
    m_lastServed = now;
    // Keyboard and mouse wait until the work is done; exposing, resizing
    // and painting of every window go on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void GuiReporter::information(const QString &text) { dialogs().information(m_parent, text); }

void GuiReporter::error(const QString &text) { dialogs().error(m_parent, text); }

void GuiReporter::progressBegin(const QString &label, int maximum)
{
    // Without a progress window, progress calls are ignored while messages still show.
    if (m_wait)
        m_wait->begin(label, maximum, m_parent);
}

void GuiReporter::progressText(const QString &label)
{
    if (m_wait)
        m_wait->setText(label);
}

void GuiReporter::progressMaximum(int maximum)
{
    if (m_wait)
        m_wait->setMaximum(maximum);
}

void GuiReporter::progressStep()
{
    if (m_wait)
        m_wait->step();
}

void GuiReporter::progressEnd()
{
    if (m_wait)
        m_wait->end();
}

} // namespace korvane
