// The settings store of the windows: texts and flags kept apart by kind.

#include "SettingsStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace korvane;

class SettingsStoreTest : public QObject {
    Q_OBJECT
private slots:
    void settingsStoreKeepsKindsApart();
};

void SettingsStoreTest::settingsStoreKeepsKindsApart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("store.conf");
    {
        SettingsStore store(file);
        QCOMPARE(store.ReadText(QStringLiteral("Never")), QString());
        QVERIFY_THROWS_EXCEPTION(ESettingsStoreError, store.ReadFlag(QStringLiteral("Never")));
        store.WriteText(QStringLiteral("LastKVS"), QStringLiteral("C:\\games\\a=b.kvs\nsecond"));
        store.WriteText(QStringLiteral("AsText"), QStringLiteral("1"));
        store.WriteFlag(QStringLiteral("VisibleColumns"), true);
        store.WriteFlag(QStringLiteral("VColumn_Name"), false);
    }
    SettingsStore store(file);
    QCOMPARE(store.ReadText(QStringLiteral("LastKVS")), QStringLiteral("C:\\games\\a=b.kvs\nsecond"));
    QVERIFY(store.ReadFlag(QStringLiteral("VisibleColumns")));
    QVERIFY(!store.ReadFlag(QStringLiteral("VColumn_Name")));
    // A flag stored as text, or a text stored as a flag, is an error.
    QVERIFY_THROWS_EXCEPTION(ESettingsStoreError, store.ReadFlag(QStringLiteral("AsText")));
    QVERIFY_THROWS_EXCEPTION(ESettingsStoreError, store.ReadText(QStringLiteral("VisibleColumns")));
}

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "SettingsStoreTest.moc"
