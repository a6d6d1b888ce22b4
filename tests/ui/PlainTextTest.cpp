// Names read from files shown by the windows: as plain text, never as markup
// or shortcut marks.

#include "FindChild.h"
#include "PlainText.h"
#include "PlanetPanelView.h"
#include "TdfmWait.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using namespace korvane;

namespace {

// What a tool tip shows for tip, the way QToolTip decides.
QString shownToolTip(const QString &tip)
{
    // QToolTip treats a tip as rich text only when Qt::mightBeRichText says so; any other string
    // is shown as it is.
    if (!Qt::mightBeRichText(tip))
        return tip;
    // Rendering through QTextDocument gives what the user would read: tags dropped, entities
    // decoded.
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

class PlainTextTest : public QObject {
    Q_OBJECT
private slots:
    void toolTips_data();
    void toolTips();
    void literalAmpersands_data();
    void literalAmpersands();
    void planetPanelValues();
    void planetPanelHint();
    void waitWindowLabel();
    void messageBoxes_data();
    void messageBoxes();
};

void PlainTextTest::toolTips_data()
{
    // Each text must come back unchanged after plainToolTip and the tool tip's own rendering, so
    // its tags, entities and runs of blanks show literally.
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("plain lines") << QStringLiteral("Gate Range: +++\nNo Massdriver");
    QTest::newRow("tag") << QStringLiteral("Driver Target: R&D<i>");
    QTest::newRow("tag first") << QStringLiteral("<b>Castor</b>\nUndamaged");
    QTest::newRow("entity and blanks") << QStringLiteral("<p>a  &amp;  b</p>");
}

void PlainTextTest::toolTips()
{
    QFETCH(QString, text);
    // The round trip only holds if plainToolTip escapes everything the rendering would otherwise
    // read as markup.
    QCOMPARE(shownToolTip(plainToolTip(text)), text);
}

void PlainTextTest::literalAmpersands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("none") << QStringLiteral("Humanoids") << QStringLiteral("Humanoids");
    QTest::newRow("one") << QStringLiteral("R&D") << QStringLiteral("R&&D");
    // Every ampersand doubles: the three in "A&&B&" become six.
    QTest::newRow("doubled") << QStringLiteral("A&&B&") << QStringLiteral("A&&&&B&&");
}

void PlainTextTest::literalAmpersands()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(withLiteralAmpersands(text), escaped);
    // With every ampersand doubled, no character is marked as a shortcut, so the mnemonic is an
    // empty key sequence.
    QCOMPARE(QKeySequence::mnemonic(withLiteralAmpersands(text)), QKeySequence());
}

void PlainTextTest::planetPanelValues()
{
    PlanetPanelView panel;
    PlanetPanelTexts texts;
    texts.lblName.text = QStringLiteral("<b>Castor</b>");
    texts.lblOwner.text = QStringLiteral("R&D<i>");
    panel.ShowTexts(texts);
    // lblRoute's format is checked too, though no text was set for it.
    const QList<QLabel *> values = {panel.findChild<QLabel *>(QStringLiteral("lblName")),
                                    panel.findChild<QLabel *>(QStringLiteral("lblOwner")),
                                    panel.findChild<QLabel *>(QStringLiteral("lblRoute"))};
    for (QLabel *label : values) {
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    // The owner shows its markup and its ampersand as written.
    QCOMPARE(values[1]->text(), QStringLiteral("R&D<i>"));
}

void PlainTextTest::planetPanelHint()
{
    PlanetPanelView panel;
    // Markup in the first line is what makes a tool tip rich text.
    const QString hint = QStringLiteral("<b>R&D</b> Target\n\rUndamaged");
    panel.setStarbaseHintSource([hint] { return hint; });
    QLabel *sbase = panel.findChild<QLabel *>(QStringLiteral("lblSBase"));
    // The Enter event is sent straight to the label; the test expects it to make the panel ask the
    // hint source and set the label's tool tip.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(sbase, &enter);
    // The markup must show literally, and the LF followed by CR comes back as a single line break.
    QCOMPARE(shownToolTip(sbase->toolTip()), QStringLiteral("<b>R&D</b> Target\nUndamaged"));
}

void PlainTextTest::waitWindowLabel()
{
    TdfmWait wait;
    // The file name holds markup and an ampersand; the label must keep both as written.
    wait.begin(QStringLiteral("Loading KVS: /games/<b>R&D</b>.kvs"), 19);
    QCOMPARE(child<QLabel>(&wait, "Label1")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(&wait, "Label1")->text(), QStringLiteral("Loading KVS: /games/<b>R&D</b>.kvs"));
    wait.end();
}

void PlainTextTest::messageBoxes_data()
{
    QTest::addColumn<bool>("error");
    QTest::newRow("information") << false;
    QTest::newRow("error") << true;
}

void PlainTextTest::messageBoxes()
{
    QFETCH(bool, error);
    const QString text = QStringLiteral("Owner of planet <i>R&D</i> unknown");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    // Read the box as soon as it shows, then close it.
    QTimer poll;
    // information() and error() block in the box's own loop until it closes, so the box is read
    // from this timer; format and shown are captured by reference and still live when the call
    // returns after done().
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        format = box->textFormat();
        shown = box->text();
        box->done(QMessageBox::Ok);
    });
    // Polls every 10 ms until a message box is the active modal widget.
    poll.start(10);
    if (error)
        dialogs().error(nullptr, text);
    else
        dialogs().information(nullptr, text);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
}

QTEST_MAIN(PlainTextTest)
#include "PlainTextTest.moc"
