#include "TdfmWait.h"

#include "UserDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace korvane {

TdfmWait::TdfmWait(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("dfmWait"));
    setWindowTitle(QStringLiteral("Zenthra! Korvane"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText); // it shows file paths
    Label1->setFixedWidth(345);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    setFixedSize(369, 59);
    setModal(false);
}

void TdfmWait::begin(const QString &label, int maximum)
{
    Label1->setText(label);
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(0);
    show();
    raise();
    repaint();
}

void TdfmWait::setText(const QString &label)
{
    Label1->setText(label);
    Label1->repaint();
}

void TdfmWait::setMaximum(int maximum)
{
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(0);
    ProgressBar1->repaint();
}

void TdfmWait::step()
{
    if (ProgressBar1->value() < ProgressBar1->maximum())
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    ProgressBar1->repaint();
}

void TdfmWait::end() { hide(); }

void GuiReporter::information(const QString &text) { dialogs().information(m_parent, text); }

void GuiReporter::error(const QString &text) { dialogs().error(m_parent, text); }

void GuiReporter::progressBegin(const QString &label, int maximum)
{
    if (m_wait)
        m_wait->begin(label, maximum);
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
