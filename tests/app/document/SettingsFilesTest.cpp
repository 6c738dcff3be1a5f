// The project's settings files through a close and a reopen: the shared UI state, the platform-specific
// UI states (only a text view's zoom goes there), the favourites and the project preferences.

#include "DocumentTestSupport.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/projectfiles/PLMProjectPreferences.h"
#include "app/projectfiles/PLMXMLGenerator.h"

using documenttest::readBytes;

// Carries one opened project through a full cycle: values are put into the live document, the
// document is cleaned up, closed and released, and a second open reads them back. Between the two,
// the files in the project's Settings folder are examined directly. That middle step is needed
// because a round trip alone would pass whichever file a value had landed in.
class SettingsFilesOfAProject : public OpenedProjectTest {
protected:
    QString settingsPath(const QString& name) const
    {
        return QDir(project->builder.path).filePath(QStringLiteral("Settings/") + name);
    }
};

TEST_F(SettingsFilesOfAProject, AClosedAndReopenedProjectKeepsItsThreeFilesAndOnlyTheZoomGoesToUIPlist)
{
    // The check of "ui.plist" below runs Python's plistlib, a reader independent of the program's
    // own code.
    REQUIRE_TOOL("python3");
    PLMProjectPreferences preferences;
    preferences.overrideFormattingPreferences = true;
    preferences.footnoteMarker = QStringLiteral("*");
    // An empty name yields the path "Settings/", so this creates the folder that the preferences
    // are saved into.
    QDir().mkpath(settingsPath({}));
    ASSERT_TRUE(PLMXMLGenerator::sharedInstance().saveProjectPreferences_toPath(
        preferences, settingsPath(QStringLiteral("projectpreferences.xml"))));
    // Nothing below edits the preferences, so these bytes must still match after the close and the
    // reopen.
    const QByteArray preferencesBytes = readBytes(settingsPath(QStringLiteral("projectpreferences.xml")));

    const QDateTime chosen(QDate(2024, 3, 1), QTime(10, 30));
    const QVariantMap favorites {{QStringLiteral("MoveTo"),
        QVariantMap {{PLMFavoritesRecentKey,
            QVariantList {
                QVariantMap {{PLMFavoritesBinderUUIDKey, project->scene->uniqueID()}, {u"Date"_qs, chosen}}}}}}};
    // The accessor gives access to the document's own lists, so the assignment changes them in
    // place; the next call writes them out.
    document->favoritesLists() = favorites;
    document->saveFavoritesListsToProjectURL(document->fileURL());

    PLMCrossPlatformUIStates& states = PLMProjectDisplayPort::of(*document).crossPlatformUIStates();
    states.inspectorViewMode = 3;
    states.searchResultsSortType = 2;
    states.keywordExpandedItemIDs = {5};
    states.fullScreenTextEditorSettingsManager().setRulerVisible(true);
    states.mainEditorStates.corkboardCardsAcross = 6;
    PLMTextEditorSettingsManager& text = states.mainEditorStates.textEditorSettingsManager();
    text.setShowsLineNumbers(true);
    // 1.75 is exact in binary floating point, so it prints as "1.75" and can be searched for as
    // text in the files.
    text.setTextScaleFactor(1.75);

    // The references states and text were obtained through this document, so nothing may use them
    // once it is released.
    document->cleanUpProjectBeforeClose();
    document->close();
    document.reset();

    // The zoom is the only text setting of the editor in "ui.plist"; the rest is in "ui-common.xml".
    const testtools::ToolResult plist = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb'));"
                           "print(sorted(d['mainDocumentEditor.textEditorState'].items()))"),
            settingsPath(QStringLiteral("ui.plist"))});
    // The whole list of pairs is compared, so a second key in the editor's state, such as one for
    // line numbers, would fail here.
    EXPECT_EQ(plist.standardOutput.trimmed(), "[('textScaleFactor', 1.75)]") << plist.standardError.toStdString();
    const QByteArray common = readBytes(settingsPath(QStringLiteral("ui-common.xml")));
    EXPECT_FALSE(common.contains("1.75"));
    EXPECT_TRUE(common.contains("<LineNumbers Interval=\"1\">Yes</LineNumbers>"));

    auto reopened = open(project->builder.path);
    ASSERT_TRUE(reopened);
    const PLMCrossPlatformUIStates& back = PLMProjectDisplayPort::of(*reopened).crossPlatformUIStates();
    EXPECT_EQ(back.inspectorViewMode, 3);
    EXPECT_EQ(back.searchResultsSortType, 2);
    EXPECT_EQ(back.keywordExpandedItemIDs, QList<qint64> {5});
    EXPECT_TRUE(back.fullScreenTextEditorSettingsManager().isRulerVisible());
    EXPECT_EQ(back.mainEditorStates.corkboardCardsAcross, 6);
    EXPECT_TRUE(back.mainEditorStates.textEditorSettingsManager().showsLineNumbers());
    EXPECT_DOUBLE_EQ(back.mainEditorStates.textEditorSettingsManager().textScaleFactor(), 1.75);
    EXPECT_EQ(reopened->favoritesLists(), favorites);
    EXPECT_EQ(readBytes(settingsPath(QStringLiteral("projectpreferences.xml"))), preferencesBytes);
    const PLMProjectPreferences preferencesBack = PLMXMLGenerator::sharedInstance().projectPreferencesAtPath(
        settingsPath(QStringLiteral("projectpreferences.xml")));
    EXPECT_EQ(preferencesBack.overrideFormattingPreferences, true);
    EXPECT_EQ(preferencesBack.footnoteMarker, QStringLiteral("*"));
}
