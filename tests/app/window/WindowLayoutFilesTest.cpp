/*
 * Captures a window's layout as a property list, writes it to a file, loads it back and checks
 * what the window takes over. Tools outside the program read the written file as well, so that an
 * error shared by writer and reader would show. Separate tests feed single values to the functions
 * that sanitize a layout, and damaged files to the loader. Tests that load a layout first move the
 * window to another state, since a load that did nothing would otherwise pass.
 */
#include "WindowTestSupport.h"

#include "app/window/PLMLayoutSettings.h"
#include "app/window/PLMWindowLayouts.h"
#include "platform/foundation/PropertyList.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QScreen>

namespace windowlayoutfilestest {

using namespace PLMLayoutKeys;

QString schemaPath()
{
    // The data directory comes from the environment. When the variable is unset the result is the
    // bare path "/layouts/plmlayout.rng".
    return qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/layouts/plmlayout.rng");
}

// The layout without what differs by nature between two captures: its title and picture.
QVariantMap comparable(QVariantMap layout)
{
    // The map is taken by value, so removing entries here leaves the caller's layout whole.
    layout.remove(Title);
    layout.remove(ScreenshotData);
    return layout;
}

} // namespace windowlayoutfilestest

// Adds only a way to name files in the fixture's folder; the window, controller and document come
// from ProjectWindowTest.
class WindowLayoutFilesTest : public ProjectWindowTest {
protected:
    QString pathFor(const QString& name) const { return folder.filePath(name); }
};

TEST_F(WindowLayoutFilesTest, ALayoutWrittenToAFileIsAValidPropertyListAndLoadsBackIntoTheSameArrangement)
{
    using namespace windowlayoutfilestest;
    // The written file is checked with programs outside this code; python3 and identify are run
    // directly further down.
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("identify");
    openWindow();
    // A window inside its screen, so that its frame comes back as it was.
    const QRect visible = controller->window()->screen()->availableGeometry();
    // Keeps a margin on every side. On a free area of 1920 by 1080 at the origin, the window is
    // 1880 by 1000 at (10, 40), ending 30 short of the right edge and 40 short of the bottom.
    controller->window()->setGeometry(visible.x() + 10, visible.y() + 40, visible.width() - 40, visible.height() - 80);
    // Gives the window system time to apply the new frame before the layout records it.
    QTest::qWait(50);
    // An arrangement unlike the one the window opens with (one editor above the other fits a small screen).
    controller->setDocumentSplitType(1);
    controller->mainSplitController()->setInspectorVisible_allowWindowResize(false, false);
    controller->supportingDocumentViewController()->toggleHeaderView();
    controller->supportingDocumentViewController()->setLockedInPlace(true);
    controller->mainDocumentViewController()->setSelectionAffectsMode(1);
    controller->setBinderSelectionMode(4);
    QTest::qWait(300);
    // Captured only after the wait, when the split, the inspector and the header have settled,
    // with both optional groups of settings asked for.
    QVariantMap layout
        = controller->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            true, true);
    // The capture is completed by hand with a title and a picture. These are the two entries
    // comparable() leaves out at the end, as a new capture is compared without them.
    layout.insert(Title, QStringLiteral("Writing"));
    const std::optional<QByteArray> picture = PLMWindowLayouts::of(controller)->currentScreenshotTIFFData();
    ASSERT_TRUE(picture);
    layout.insert(ScreenshotData, *picture);
    const QString file = pathFor(QStringLiteral("Writing.plmlayout"));
    ASSERT_TRUE(platform::writePropertyListFile(layout, file));

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The raw bytes are checked against the schema, apart from whether the program can read its
    // own file.
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(written.readAll(), schemaPath()));

    // Another reader of property lists finds every entry, and the picture is a small TIFF.
    const QString pictureFile = pathFor(QStringLiteral("picture.tiff"));
    // The arguments after the script reach it as argv[1], the layout file, and argv[2], where it
    // writes the picture's bytes. It then prints the number of entries, the split type, the
    // full-screen value and the lock of the second editor.
    const testtools::ToolResult python = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys\n"
                           "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
                           "open(sys.argv[2], 'wb').write(d['PLMScreenshotData'])\n"
                           "print(len(d), d['PLMLayout']['PLMEditorSplitType'], d['PLMFullScreen'],"
                           " d['PLMLayout']['PLMSecondaryEditorLockedInPlace'])"),
            file, pictureFile});
    EXPECT_EQ(python.exitCode, 0) << python.standardError.toStdString();
    // The printed forms also show the stored types: the split type 1 set above, full screen as the
    // integer 0, and the lock as a real boolean, which Python prints as True.
    EXPECT_EQ(python.standardOutput.trimmed(), QByteArray::number(layout.size()) + " 1 0 True");
    const testtools::ToolResult identify = testtools::runTool(
        QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), pictureFile});
    const QList<QByteArray> fields = identify.standardOutput.trimmed().split(' ');
    // Format, width and height; the checks below index these three fields, so a different count
    // has to stop the test.
    ASSERT_EQ(fields.size(), 3) << identify.standardOutput.toStdString();
    EXPECT_EQ(fields[0], "TIFF");
    // The longer side is 300 whichever way the window is shaped. A window of 1880 by 1000 would
    // give a picture about 160 high.
    EXPECT_EQ(std::max(fields[1].toInt(), fields[2].toInt()), 300);

    // Back to another arrangement, then the file again.
    controller->setDocumentSplitType(0);
    // Undoes the split, the inspector, the header and the binder mode, so that the values checked
    // after loading must come from the file.
    controller->mainSplitController()->setInspectorVisible_allowWindowResize(true, false);
    controller->supportingDocumentViewController()->toggleHeaderView();
    controller->setBinderSelectionMode(0);
    ASSERT_TRUE(PLMWindowLayouts::of(controller)->loadLayoutFileAtPath(file));
    QTest::qWait(300);
    EXPECT_EQ(controller->documentSplitType(), 1u);
    EXPECT_FALSE(controller->isInspectorVisible());
    EXPECT_TRUE(controller->supportingDocumentViewController()->lockedInPlace());
    const QVariantMap again
        = controller->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            true, true);
    // A file that cannot be read gives an empty map here, so the comparison fails instead of
    // throwing.
    const QVariantMap readBack = platform::readPropertyListFile(file).value_or(QVariant()).toMap();
    // Covers the settings not checked one by one above, such as the header view and the selection
    // modes. On failure both maps are printed as XML.
    EXPECT_TRUE(platform::propertyListsEqual(comparable(again), comparable(readBack)))
        << platform::writeXMLPropertyList(comparable(again)).toStdString() << "\n---\n"
        << platform::writeXMLPropertyList(comparable(readBack)).toStdString();
}

TEST_F(WindowLayoutFilesTest, ValuesOfTheWrongTypeOrOutOfRangeCountAsMissing)
{
    // A single key with a value, and whether the key is still in the map after sanitizing.
    struct Case {
        const char* key;
        QVariant value;
        bool kept;
    };
    // Types are not converted: the number 2 is a valid split type, the string "2" is not. Lists
    // are judged by their elements as well, so a list holding "wide" is dropped while one holding
    // a rectangle string stays.
    const Case viewCases[] = {{"PLMEditorSplitType", qint64(7), false}, {"PLMEditorSplitType", qint64(2), true},
        {"PLMEditorSplitType", QStringLiteral("2"), false}, {"PLMBinderMode", qint64(6), false},
        {"PLMBinderMode", qint64(5), true}, {"PLMMainEditorSelectionAffectsMode", qint64(3), false},
        {"PLMSecondaryEditorSelectionAffectsMode", qint64(-1), false},
        {"PLMBinderVisible", QStringLiteral("yes"), false}, {"PLMInspectorVisible", true, true},
        {"PLMCollectionsSplitFrames", QVariantList {QStringLiteral("wide")}, false},
        {"PLMCollectionsSplitFrames", QVariantList {QStringLiteral("{{0, 0}, {200, 300}}")}, true},
        {"PLMMainEditorCopyholderSplitFrames", QStringLiteral("{{0, 0}, {200, 300}}"), false}};
    for (const Case& entry : viewCases) {
        // Each value goes in alone, so no other entry can influence whether it is kept.
        const QVariantMap layout
            = PLMLayoutSettings::sanitizedViewLayout({{QString::fromLatin1(entry.key), entry.value}});
        EXPECT_EQ(layout.contains(QString::fromLatin1(entry.key)), entry.kept) << entry.key;
    }
    // These keys sit at the top level of a layout, beside the nested PLMLayout dictionary. The
    // full-screen value may be 1 but not 2, and an options dictionary whose only entry has the
    // wrong type disappears altogether.
    const Case topCases[] = {{"PLMMainEditorViewMode", qint64(9), false},
        {"PLMSupportingEditorViewMode", qint64(3), true}, {"PLMWindowFrame", QStringLiteral("not a frame"), false},
        {"PLMWindowFrame", QStringLiteral("10 20 800 600 0 0 1920 1080"), true},
        {"PLMLayout", QStringLiteral("dictionary"), false}, {"PLMFullScreen", qint64(2), false},
        {"PLMFullScreen", qint64(1), true},
        {"PLMMetaDataAppearanceOptions", QVariantMap {{QStringLiteral("PLMTintIcons"), QStringLiteral("on")}}, false},
        {"PLMScreenshotData", QStringLiteral("picture"), false}};
    for (const Case& entry : topCases) {
        const QVariantMap layout
            = PLMLayoutSettings::sanitizedLayoutSettings({{QString::fromLatin1(entry.key), entry.value}});
        EXPECT_EQ(layout.contains(QString::fromLatin1(entry.key)), entry.kept) << entry.key;
    }
    // The count of cards across accepts 100 but not 101, and -1 but not 0, so the accepted values
    // are not one unbroken range.
    const Case corkboardCases[]
        = {{"PLMCorkboardCardsAcross", qint64(0), false}, {"PLMCorkboardCardsAcross", qint64(101), false},
            {"PLMCorkboardCardsAcross", qint64(-1), true}, {"PLMCorkboardCardsAcross", qint64(100), true},
            {"PLMCorkboardInterCardSpacing", -4.0, false}, {"PLMCorkboardSizeCardsToFit", qint64(1), true}};
    for (const Case& entry : corkboardCases) {
        const QVariantMap settings
            = PLMLayoutSettings::sanitizedCorkboardSettings({{QString::fromLatin1(entry.key), entry.value}});
        EXPECT_EQ(settings.contains(QString::fromLatin1(entry.key)), entry.kept) << entry.key;
    }
}

TEST_F(WindowLayoutFilesTest, AFileWithASplitTypeAndViewModeOutOfRangeLoadsThemAsZero)
{
    openWindow();
    // Split type and view mode both start at 2, so finding 0 afterwards shows that the load set
    // them and did not merely skip the bad entries.
    controller->setDocumentSplitType(2);
    controller->mainDocumentViewController()->setEditorAndGroupsViewMode(2);
    QVariantMap layout
        = controller->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            false, false);
    // toMap() returns a copy, so the changed dictionary has to be inserted into the layout again
    // to have any effect.
    QVariantMap view = layout.value(QStringLiteral("PLMLayout")).toMap();
    view.insert(QStringLiteral("PLMEditorSplitType"), qint64(7));
    layout.insert(QStringLiteral("PLMLayout"), view);
    // The view mode belongs to the top level, the split type to the nested dictionary; the file is
    // out of range in both places.
    layout.insert(QStringLiteral("PLMMainEditorViewMode"), qint64(9));
    const QString file = pathFor(QStringLiteral("Odd.plmlayout"));
    ASSERT_TRUE(platform::writePropertyListFile(layout, file));
    ASSERT_TRUE(PLMWindowLayouts::of(controller)->loadLayoutFileAtPath(file));
    EXPECT_EQ(controller->documentSplitType(), 0u);
    EXPECT_EQ(controller->mainDocumentViewController()->editorViewMode(), 0u);

    // A file that is no dictionary leaves the window alone and says so.
    std::vector<QString> alerts;
    // Collects the alert texts in place of showing them, so no dialog waits for an answer during
    // the test.
    const auto previous = platform::Alert::setPresenter([&alerts](const platform::Alert& alert) {
        alerts.push_back(alert.messageText);
        return platform::Alert::Response {};
    });
    QFile broken(pathFor(QStringLiteral("Broken.plmlayout")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A well-formed property list whose root is an array: it must be refused for its kind, not for
    // a syntax error.
    broken.write("<plist version=\"1.0\"><array/></plist>");
    // Closing flushes the text to disk before the loader opens the same path.
    broken.close();
    // A value other than the 0 left by the first load, so an untouched window can be told from a
    // reset one.
    controller->setDocumentSplitType(1);
    EXPECT_FALSE(PLMWindowLayouts::of(controller)->loadLayoutFileAtPath(broken.fileName()));
    // Put back before the checks, because the presenter refers to the local list of alerts and
    // must not outlive it.
    platform::Alert::setPresenter(previous);
    EXPECT_EQ(alerts, std::vector<QString> {QStringLiteral("Invalid layout.")});
    EXPECT_EQ(controller->documentSplitType(), 1u);
}

TEST_F(WindowLayoutFilesTest, OptionsAreAppliedOnlyWhenTheLayoutAsksAndAnUnsplitLayoutUnlocksTheSupportingEditor)
{
    openWindow();
    PLMGroupViewController* corkboard = controller->mainDocumentViewController()->corkboardController();
    ASSERT_TRUE(corkboard);
    // Four cards across go into the captured layout; the later change to seven makes it visible
    // whether a load applies them.
    corkboard->setIndexCardsAcross(4);
    controller->setDocumentSplitType(0);
    const QVariantMap layout
        = controller->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            false, false);
    // A layout captured without a split says nothing of the second editor's copyholder.
    EXPECT_FALSE(layout.value(QStringLiteral("PLMLayout"))
                     .toMap()
                     .contains(QStringLiteral("PLMSecondaryEditorCopyholderVisible")));
    // The corkboard settings are captured even with both arguments false. Whether they are used is
    // decided on loading.
    EXPECT_EQ(layout.value(QStringLiteral("PLMMainEditorCorkboardSettings"))
                  .toMap()
                  .value(QStringLiteral("PLMCorkboardCardsAcross")),
        QVariant(qint64(4)));

    corkboard->setIndexCardsAcross(7);
    controller->setDocumentSplitType(2);
    controller->supportingDocumentViewController()->setLockedInPlace(true);
    // The layout does not ask for its options, so the corkboard stays at 7 and not the captured 4.
    // The supporting editor's lock is lifted all the same, since the layout is unsplit.
    PLMWindowLayouts::of(controller)->loadLayout_optionKeyHeld(layout, false);
    EXPECT_EQ(corkboard->indexCardsAcross(), 7);
    EXPECT_FALSE(controller->supportingDocumentViewController()->lockedInPlace());

    QVariantMap withOptions = layout;
    // This entry is the only difference from the first load, so it alone accounts for the change
    // from 7 to 4.
    withOptions.insert(QStringLiteral("PLMRestoreOutlinerAndCorkboardOptions"), true);
    PLMWindowLayouts::of(controller)->loadLayout_optionKeyHeld(withOptions, false);
    EXPECT_EQ(corkboard->indexCardsAcross(), 4);
}
