// The "&Columns..." menu: visibility, widths and the settings store values.

#include "GridFixture.h"

#include "ColumnSettings.h"
#include "SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace korvane;
using namespace gridtest;

namespace {

// Indexes into columnItems(), in menu order.
constexpr int NameItem = 0, OwnerItem = 1, GravItem = 2, TempItem = 3, AllItem = 5, AllOItem = 9, HWItem = 15;

// Messages reported by LoadColumnSettings and SaveColumnSettings.
const QString NoDataMessage = QStringLiteral("No column data found in registry.");
const QString ReadErrorMessage = QStringLiteral("Error reading column data from registry.");
const QString ReadMessage = QStringLiteral("Column settings read from registry.");
const QString SavedMessage = QStringLiteral("Current column settings saved to registry.");

// Headers of a result with compared races 2 and 5 (current race 1).
QStringList comparedHeaders()
{
    // The first 14 fixed headers, then three All columns and three All/O columns for races 1, 2
    // and 5: 20 headers in all.
    QStringList headers = fixedHeaders().mid(0, 14);
    headers << "All (1)" << "All (2)" << "All (5)" << "All/O (1)" << "All/O (2)" << "All/O (5)";
    return headers;
}

// 14, 17 and 20 are where comparedHeaders starts the All group, starts the All/O group and ends.
const ColumnLayout ComparedLayout{14, 17, 20};

// The checked state of every column item, in item order.
QList<bool> marksOf(const ColumnSettings &settings)
{
    QList<bool> marks;
    for (int i = 0; i < ColumnItemCount; ++i)
        marks << settings.isChecked(i);
    return marks;
}

} // namespace

class ColumnSettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // init gives each test a new temporary folder and store file, and resets settings to the
    // compared headers with every column shown.
    std::unique_ptr<SettingsStore> store;
    ColumnSettings settings;

    // Writes every item's value as unchecked, the way Save would.
    void storeAllUnchecked()
    {
        for (const ColumnItem &item : columnItems()) {
            if (item.storedAsText)
                store->WriteText(item.valueName, QStringLiteral("0"));
            else
                store->WriteFlag(item.valueName, false);
        }
        // VisibleColumnsValue 1 is what makes Load take the stored values; several tests change it
        // afterwards.
        store->WriteInteger(VisibleColumnsValue, 1);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        store = std::make_unique<SettingsStore>(dir->filePath(QStringLiteral("store.conf")));
        settings = ColumnSettings();
        settings.setColumns(comparedHeaders(), ComparedLayout);
    }

    // Pins the object name, caption, store value name and separator of each of the sixteen items.
    void itemsMatchTheMenu()
    {
        QStringList names, captions, values, separatedBefore;
        for (const ColumnItem &item : columnItems()) {
            names << QString::fromLatin1(item.objectName);
            captions << item.caption;
            values << item.valueName;
            if (item.separatorBefore)
                separatedBefore << item.caption;
        }
        QCOMPARE(names, QStringList({"pmRColumnName", "pmRColumnOwner", "pmRColumnGrav", "pmRColumnTemp",
                                     "pmRColumnRad", "pmRColumnAll", "pmRColumnGravO", "pmRColumnTempO",
                                     "pmRColumnRadO", "pmRColumnAllO", "pmRColumnSource", "pmRColumnAge",
                                     "pmRColumnSValue", "pmRColumnPop", "pmRColumnDist", "pmRColumnHW"}));
        QCOMPARE(captions, QStringList({"&Name", "&Owner", "&Gravity", "&Temperature", "&Radiation", "A&ll",
                                        "Gra&vity/O", "T&emperature/O", "Ra&diation/O", "All&/O", "&Source", "&Age",
                                        "So&urce Value", "&Population", "Distan&ce", "&Homeworld"}));
        QCOMPARE(values, QStringList({"VColumn_Name", "VColumn_Owner", "VColumn_Grav", "VColumn_Temp", "VColumn_Rad",
                                      "VColumn_All", "VColumn_OGrav", "VColumn_OTemp", "VColumn_ORad", "VColumn_OAll",
                                      "VColumn_Source", "VColumn_Age", "VColumn_SValue", "VColumn_Pop",
                                      "VColumn_Dist", "VColumn_HW"}));
        // Separators come before Name, Gravity, Gravity/O and Source.
        QCOMPARE(separatedBefore, QStringList({"&Name", "&Gravity", "Gra&vity/O", "&Source"}));
        QCOMPARE(saveSettingsCommand().caption, QStringLiteral("Save settings"));
        QCOMPARE(loadSettingsCommand().caption, QStringLiteral("Load settings"));
    }

    void everyColumnStartsAtItsHeaderWidth()
    {
        // Every item starts checked.
        QCOMPARE(marksOf(settings), QList<bool>(ColumnItemCount, true));
        const QVector<int> &widths = settings.widths();
        QCOMPARE(widths.size(), 20);
        // Each expected width is eight times its header's length; for example, the 11 characters
        // of "Planet Name" give 88.
        QCOMPARE(widths[colName], 88);  // "Planet Name"
        QCOMPARE(widths[colOwner], 88); // "Owner      "
        QCOMPARE(widths[colHW], 32);    // " HW "
        QCOMPARE(widths[16], 56);       // "All (5)"
        QCOMPARE(widths[19], 72);       // "All/O (5)"
    }

    void itemsHideTheirColumns_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("hidden");
        QTest::newRow("name") << NameItem << QList<int>{0};
        QTest::newRow("gravity") << GravItem << QList<int>{2};
        // The All item hides the three All columns, and the All/O item hides the three columns
        // after them.
        QTest::newRow("all") << AllItem << QList<int>{14, 15, 16};
        QTest::newRow("all/o") << AllOItem << QList<int>{17, 18, 19};
        QTest::newRow("homeworld") << HWItem << QList<int>{13};
    }

    void itemsHideTheirColumns()
    {
        QFETCH(int, item);
        QFETCH(QList<int>, hidden);
        // Called with an item, ApplyColumnVisibility toggles it and returns the new widths: 0 for
        // hidden columns and header width for the rest.
        const QVector<int> widths = settings.ApplyColumnVisibility(item);
        QVERIFY(!settings.isChecked(item));
        const QStringList headers = comparedHeaders();
        for (int c = 0; c < widths.size(); ++c)
            QCOMPARE(widths[c], hidden.contains(c) ? 0 : HeaderWidth(headers[c]));

        // A second call with the same item shows the columns again at their header widths.
        settings.ApplyColumnVisibility(item);
        QVERIFY(settings.isChecked(item));
        for (int c = 0; c < widths.size(); ++c)
            QCOMPARE(settings.widths()[c], HeaderWidth(headers[c]));
    }

    void applyWithoutClickTogglesNothing()
    {
        settings.setChecked(OwnerItem, false);
        // Called without an item it only applies the current marks, so the unchecked Owner column
        // goes to width 0.
        settings.ApplyColumnVisibility();
        QVERIFY(!settings.isChecked(OwnerItem));
        QCOMPARE(settings.widths()[colOwner], 0);
    }

    void saveWritesEachValueOfItsKind()
    {
        settings.setChecked(TempItem, false);
        settings.setChecked(HWItem, false);
        RecordingReporter reporter;
        // A successful save reports once.
        settings.SaveColumnSettings(*store, reporter);
        QCOMPARE(reporter.infos, QStringList{SavedMessage});

        SettingsStore reread(store->fileName());
        // A fresh store reads the file again, so the values come from disk.
        QCOMPARE(reread.ReadInteger(VisibleColumnsValue), 1);
        QCOMPARE(reread.ReadInteger(QStringLiteral("VColumn_Name")), 1);
        QCOMPARE(reread.ReadInteger(QStringLiteral("VColumn_Temp")), 0);
        // Homeworld is saved as the text "0", while the other items are saved as flags that read
        // back as the integers 1 and 0.
        QCOMPARE(reread.ReadText(QStringLiteral("VColumn_HW")), QStringLiteral("0"));
        // Reading a value as the other kind throws ESettingsStoreError.
        QVERIFY_THROWS_EXCEPTION(ESettingsStoreError, reread.ReadInteger(QStringLiteral("VColumn_HW")));
        QVERIFY_THROWS_EXCEPTION(ESettingsStoreError, reread.ReadText(QStringLiteral("VColumn_OAll")));
    }

    void saveToAStoreThatCannotBeWritten()
    {
        // The store's folder is a file: nothing can be written there.
        const QString blocker = dir->filePath(QStringLiteral("blocker"));
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SettingsStore broken(blocker + QStringLiteral("/store.conf"));
        RecordingReporter reporter;
        settings.SaveColumnSettings(broken, reporter);
        // The failed save reports an error naming the store file and gives no success info.
        QVERIFY(reporter.infos.isEmpty());
        QCOMPARE(reporter.errors,
                 QStringList{QStringLiteral("Cannot save the settings to %1/store.conf.").arg(blocker)});

        // Once the folder can be made, the next Save writes and says so.
        QVERIFY(QFile::remove(blocker));
        RecordingReporter again;
        settings.SaveColumnSettings(broken, again);
        QVERIFY(again.errors.isEmpty());
        QCOMPARE(again.infos, QStringList{SavedMessage});
        // A fresh store proves that the second save reached the disk.
        QCOMPARE(SettingsStore(broken.fileName()).ReadInteger(VisibleColumnsValue), 1);
    }

    void savedChoiceLoadsSilently()
    {
        for (int item : {OwnerItem, AllItem, HWItem})
            settings.setChecked(item, false);
        RecordingReporter reporter;
        settings.SaveColumnSettings(*store, reporter);

        ColumnSettings next;
        next.setColumns(comparedHeaders(), ComparedLayout);
        RecordingReporter silent;
        // With fromMenu false, a successful load reports nothing.
        next.LoadColumnSettings(SettingsStore(store->fileName()), silent, false);
        QCOMPARE(marksOf(next), marksOf(settings));
        QVERIFY(silent.infos.isEmpty());
        QCOMPARE(next.widths()[colOwner], 0);
        // Column 15, All (2), is hidden along with the rest of the All group.
        QCOMPARE(next.widths()[15], 0);
        QCOMPARE(next.widths()[colHW], 0);
        QCOMPARE(next.widths()[colName], 88);
    }

    void loadFromTheMenuSaysSo()
    {
        storeAllUnchecked();
        RecordingReporter reporter;
        // With fromMenu true the read is announced, and every column goes to width 0.
        settings.LoadColumnSettings(*store, reporter, true);
        QCOMPARE(reporter.infos, QStringList{ReadMessage});
        QCOMPARE(marksOf(settings), QList<bool>(ColumnItemCount, false));
        QCOMPARE(settings.widths(), QVector<int>(20, 0));
    }

    void loadWithoutStoredChoice_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("menu") << true << QStringList{NoDataMessage};
        QTest::newRow("window shown") << false << QStringList{};
    }

    void loadWithoutStoredChoice()
    {
        QFETCH(bool, fromMenu);
        QFETCH(QStringList, messages);
        // Only an item value is stored. Without VisibleColumnsValue nothing is loaded, so Name
        // stays checked.
        store->WriteFlag(QStringLiteral("VColumn_Name"), false);
        settings.setChecked(GravItem, false); // a mark not yet applied stays unapplied
        RecordingReporter reporter;
        // The missing data is reported from the menu, but not when the window is shown.
        settings.LoadColumnSettings(*store, reporter, fromMenu);
        QCOMPARE(reporter.infos, messages);
        QVERIFY(settings.isChecked(NameItem));
        QCOMPARE(settings.widths()[colGrav], HeaderWidth(QStringLiteral("Grav")));
    }

    void visibleColumnsStoredAsTextCountsAsAbsent()
    {
        storeAllUnchecked();
        // A VisibleColumnsValue stored as text counts as no stored data.
        store->WriteText(VisibleColumnsValue, QStringLiteral("1"));
        RecordingReporter reporter;
        settings.LoadColumnSettings(*store, reporter, true);
        QCOMPARE(reporter.infos, QStringList{NoDataMessage});
        QCOMPARE(marksOf(settings), QList<bool>(ColumnItemCount, true));
    }

    void visibleColumnsZeroDoesNothing()
    {
        storeAllUnchecked();
        // A zero VisibleColumnsValue makes the load do nothing, not even report a message.
        store->WriteInteger(VisibleColumnsValue, 0);
        RecordingReporter reporter;
        settings.LoadColumnSettings(*store, reporter, true);
        QVERIFY(reporter.infos.isEmpty());
        QCOMPARE(marksOf(settings), QList<bool>(ColumnItemCount, true));
    }

    void anyNonZeroIntegerIsChecked()
    {
        storeAllUnchecked();
        // Any non-zero integer counts: 7 turns the load on, and -3 leaves Owner checked.
        store->WriteInteger(VisibleColumnsValue, 7);
        store->WriteInteger(QStringLiteral("VColumn_Owner"), -3);
        store->WriteText(QStringLiteral("VColumn_HW"), QStringLiteral("yes"));
        RecordingReporter reporter;
        settings.LoadColumnSettings(*store, reporter, true);
        QCOMPARE(reporter.infos, QStringList{ReadMessage});
        QVERIFY(!settings.isChecked(NameItem));
        QVERIFY(settings.isChecked(OwnerItem));
        QVERIFY(!settings.isChecked(HWItem)); // only "1" counts
    }

    void homeworldStoredAsIntegerIsAnError()
    {
        storeAllUnchecked();
        store->WriteInteger(QStringLiteral("VColumn_HW"), 0);
        RecordingReporter reporter;
        // Homeworld is the last item. The items before it are applied unchecked, while Homeworld
        // keeps its mark and its width of 32.
        settings.LoadColumnSettings(*store, reporter, true);
        QCOMPARE(reporter.infos, QStringList{ReadErrorMessage});
        QList<bool> expected(ColumnItemCount, false);
        expected[HWItem] = true;
        QCOMPARE(marksOf(settings), expected);
        QCOMPARE(settings.widths()[colName], 0);
        QCOMPARE(settings.widths()[colHW], 32);
    }

    void missingValueLeavesTheRestAlone()
    {
        storeAllUnchecked();
        // Items are read in order. Name, Owner and Gravity are applied unchecked, Temperature is
        // missing, and every item from there on keeps its mark.
        store->remove(QStringLiteral("VColumn_Temp"));
        RecordingReporter reporter;
        settings.LoadColumnSettings(*store, reporter, true);
        QCOMPARE(reporter.infos, QStringList{ReadErrorMessage});
        QList<bool> expected(ColumnItemCount, true);
        expected[NameItem] = expected[OwnerItem] = expected[GravItem] = false;
        QCOMPARE(marksOf(settings), expected);
    }

    void failedReadIsSilentWhenTheWindowIsShown()
    {
        storeAllUnchecked();
        // An integer Homeworld is a read error here too, but with fromMenu false nothing is
        // reported; Name, read before it, is still applied.
        store->WriteInteger(QStringLiteral("VColumn_HW"), 1);
        RecordingReporter reporter;
        settings.LoadColumnSettings(*store, reporter, false);
        QVERIFY(reporter.infos.isEmpty());
        QVERIFY(!settings.isChecked(NameItem));
    }
};

QTEST_GUILESS_MAIN(ColumnSettingsTest)
#include "ColumnSettingsTest.moc"
