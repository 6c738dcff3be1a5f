// The Special Folders, Background Images and Backup pages of the project settings sheet, confirmed, saved
// and read back: the folder pop-ups, image files copied into the package (and kept when a copy fails), and
// the backup options.
#include "tests/app/metadata/SettingsSheetTestSupport.h"

#include "app/metadata/PLMMetadataNotifications.h"
#include "app/projectsettings/PLMBackgroundImagesPane.h"
#include "app/projectsettings/PLMBackupPane.h"
#include "app/projectsettings/PLMSpecialFoldersPane.h"
#include "app/shell/PLMAppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/ExternalTool.h"

#include <QCheckBox>
#include <QImage>
#include <sys/stat.h>

namespace settingssheetplacespanetest {

// Writes a 4 by 4 PNG and returns its path, so that it can be made where it is needed. A failed
// write fails the test, but the path is returned all the same.
QString makeImage(const QString& path, const QColor& color)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Tells a file left alone from one written anew under the same name, which name and content cannot
// show. The answer is 0 when the file cannot be examined, for instance because it does not exist.
ino_t inodeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Counts a notification posted with the document as object.
struct PostCounter {
    // The handler captures this, so a counter has to stay where it was made and must not be copied
    // or moved.
    PostCounter(const QString& name, const void* object)
        : token(platform::observe(name, object, [this](const platform::Notification&) { ++count; }))
    {
    }
    // Declared before the token, so it is already 0 when the observer is registered.
    int count = 0;
    platform::ObserverToken token;
};

} // namespace settingssheetplacespanetest

using namespace settingssheetplacespanetest;

class SettingsSheetPlacesPaneTest : public SettingsSheetTest {
protected:
    // Asks the document for its folder at each call, so a path built after a reopen belongs to the
    // document held then.
    QString settingsPath(const QString& name) const { return QDir(document->settingsFolderPath()).filePath(name); }
};

TEST_F(SettingsSheetPlacesPaneTest, FolderPopUpsOfferTheGroupsAndStoreTheChoices)
{
    // Filled in by the callback below, since the identifiers come from the items that the builder
    // adds.
    QString templates, clippings, research, draft, chapter;
    rewriteProject([&](documenttest::ProjectBuilder& builder) {
        templates
            = builder.add(builder.research, PLMBinderDocument::FolderType, QStringLiteral("Templates"))->uniqueID();
        clippings
            = builder.add(builder.research, PLMBinderDocument::FolderType, QStringLiteral("Clippings"))->uniqueID();
        // A folder in the trash, there to show that neither pop-up offers it.
        builder.add(builder.trash, PLMBinderDocument::FolderType, QStringLiteral("Old"));
        research = builder.research->uniqueID();
        draft = builder.draft->uniqueID();
        chapter = project->chapter->uniqueID();
    });
    // The sheet's pages go by number: 6 is special folders, 7 background images and 8 backup.
    PLMSpecialFoldersPane& pane = *openSheet(6).specialFoldersPane();
    // "Templates" comes first as a suggestion, then in its place; the draft, research and trash stay out.
    EXPECT_EQ(pane.templatesFolderChoices(), (QStringList {"", "", templates, "", templates, clippings}));
    // Row 0 stands for no templates folder; in the bookmarks pop-up below it stands for asking
    // each time.
    EXPECT_EQ(pane.templatesFolderPopUp()->currentIndex(), 0);
    // Unlike the templates pop-up, this one offers the draft and research folders and the chapter
    // as well.
    EXPECT_EQ(pane.bookmarksFolderChoices(), (QStringList {"", "", draft, chapter, research, templates, clippings}));
    EXPECT_EQ(pane.bookmarksFolderPopUp()->currentIndex(), 0);

    PostCounter icons(PLMBinderIconSettingsDidChangeNotification, document.get());
    ASSERT_TRUE(pane.selectTemplatesFolder(templates));
    // The research folder stands for no folder, though the question is no longer asked.
    ASSERT_TRUE(pane.selectBookmarksFolder(research));
    document->projectSettingsSheetController()->saveAndClose();
    // One post for the whole save, although both folders were chosen on the page.
    EXPECT_EQ(icons.count, 1);
    saveAndReopen();
    EXPECT_EQ(document->templateBinderDocumentsFolderUUID(), templates);
    // The flag, not the folder, says whether to ask: research is stored as an empty folder with
    // the check suppressed.
    EXPECT_TRUE(document->bookmarksDefaultFolderUUID().isEmpty());
    EXPECT_TRUE(document->suppressBookmarksFolderCheck());

    // The stored templates folder is in the list twice, at row 2 as the suggestion and at row 4 in
    // its place, so taking the first match would select the suggestion.
    PLMSpecialFoldersPane& again = *openSheet(6).specialFoldersPane();
    // The regular entry is selected, not the suggestion; the research folder stands for the unset folder.
    EXPECT_EQ(again.templatesFolderPopUp()->currentIndex(), 4);
    EXPECT_EQ(again.bookmarksFolderPopUp()->currentData().toString(), research);
    ASSERT_TRUE(again.selectBookmarksFolder(clippings));
    document->projectSettingsSheetController()->saveAndClose();
    EXPECT_EQ(document->bookmarksDefaultFolderUUID(), clippings);

    // "Ask Every Time" asks again and keeps the folder; no templates folder clears it.
    PostCounter unchanged(PLMBinderIconSettingsDidChangeNotification, document.get());
    PLMSpecialFoldersPane& last = *openSheet(6).specialFoldersPane();
    // A null string picks the entry without a folder. For bookmarks this turns the question back
    // on, and clippings stays stored; for templates it empties the stored folder.
    ASSERT_TRUE(last.selectBookmarksFolder(QString()));
    ASSERT_TRUE(last.selectTemplatesFolder(QString()));
    document->projectSettingsSheetController()->saveAndClose();
    EXPECT_EQ(unchanged.count, 1);
    saveAndReopen();
    EXPECT_FALSE(document->suppressBookmarksFolderCheck());
    EXPECT_EQ(document->bookmarksDefaultFolderUUID(), clippings);
    EXPECT_TRUE(document->templateBinderDocumentsFolderUUID().isEmpty());
}

TEST_F(SettingsSheetPlacesPaneTest, ABackdropFileIsCopiedOnceAndAFailedCopyKeepsTheOldBackdrop)
{
    QString photo;
    rewriteProject([&](documenttest::ProjectBuilder& builder) {
        photo = builder.add(builder.research, PLMBinderDocument::ImageType, QStringLiteral("Photo"))->uniqueID();
    });
    const QString sky = makeImage(pathFor(QStringLiteral("sky.png")), Qt::blue);
    PLMBackgroundImagesPane& pane = *openSheet(7).backgroundImagesPane();
    EXPECT_EQ(pane.backdropImageItemChoices(), QStringList {photo});
    EXPECT_EQ(pane.compositionBackdropOption(), PLMBackgroundImagesPane::NoBackdrop);
    EXPECT_FALSE(pane.chooseBackdropButton()->isEnabled());
    pane.changeCompositionBackdropOption(PLMBackgroundImagesPane::BackdropFile);
    // The option decides which control can be used: the button for a file, the pop-up for an image
    // item of the binder.
    EXPECT_TRUE(pane.chooseBackdropButton()->isEnabled());
    EXPECT_FALSE(pane.backdropImagePopUp()->isEnabled());
    // Has to be set before the next call, which takes its path from the panel's answer.
    savePanelChoice = sky;
    pane.chooseCompositionBackdrop();
    EXPECT_EQ(pane.backdropPathLabel()->text(), QStringLiteral("sky.png"));
    document->projectSettingsSheetController()->saveAndClose();
    saveAndReopen();
    const QString copy = settingsPath(QStringLiteral("ComposeBackdrop/sky.png"));
    EXPECT_TRUE(QFileInfo::exists(copy));
    // The project records the bare file name, not the path that the picture was chosen from.
    EXPECT_EQ(document->fullScreenBackgroundImageInfo(), (QVariantMap {{"Filename", "sky.png"}}));
    EXPECT_FALSE(document->fullScreenBackgroundImage().isNull());

    // Saved again as it is, the file is not copied again.
    const ino_t before = inodeOf(copy);
    PLMBackgroundImagesPane& again = *openSheet(7).backgroundImagesPane();
    EXPECT_EQ(again.compositionBackdropOption(), PLMBackgroundImagesPane::BackdropFile);
    // The page now names the file inside the package, so the source of the next save and the
    // stored copy are one and the same.
    EXPECT_EQ(again.backdropImagePath(), copy);
    document->projectSettingsSheetController()->saveAndClose();
    EXPECT_EQ(inodeOf(copy), before);

    // Another file into a Settings folder that cannot be written: the project keeps its backdrop.
    const QString dawn = makeImage(pathFor(QStringLiteral("dawn.png")), Qt::yellow);
    PLMBackgroundImagesPane& failing = *openSheet(7).backgroundImagesPane();
    failing.setBackdropImagePath(dawn);
    {
        // The guard covers this block alone, as the later saves need the folder writable again.
        // Permission bits do not hold back a superuser, so the guard is asked whether they took
        // effect.
        ReadOnlyGuard guard(document->settingsFolderPath());
        if (!guard.isReadOnly())
            SKIP_OR_FAIL_IN_CI() << "the settings folder stays writable here";
        // Emptied here, so that the one alert expected below is from this save.
        alerts.clear();
        document->projectSettingsSheetController()->saveAndClose();
    }
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("The background image could not be saved."));
    EXPECT_TRUE(alerts.first().text.contains(QStringLiteral("dawn.png")));
    EXPECT_TRUE(QFileInfo::exists(copy));
    // With sky.png alone in the folder, the failed copy has left no part of dawn.png and has not
    // removed the old picture.
    EXPECT_EQ(QDir(settingsPath(QStringLiteral("ComposeBackdrop"))).entryList(QDir::Files), QStringList {"sky.png"});
    EXPECT_EQ(document->fullScreenBackgroundImageInfo(), (QVariantMap {{"Filename", "sky.png"}}));
    // No half-made folders are left beside it.
    EXPECT_EQ(QDir(document->settingsFolderPath()).entryList({QStringLiteral("ComposeBackdrop*")}, QDir::Dirs),
        QStringList {"ComposeBackdrop"});

    // An image item of the binder replaces the file, whose folder goes.
    PLMBackgroundImagesPane& item = *openSheet(7).backgroundImagesPane();
    item.changeCompositionBackdropOption(PLMBackgroundImagesPane::BackdropImageItem);
    ASSERT_TRUE(item.selectBackdropImageItem(photo));
    document->projectSettingsSheetController()->saveAndClose();
    saveAndReopen();
    EXPECT_FALSE(QFileInfo::exists(settingsPath(QStringLiteral("ComposeBackdrop"))));
    // The key tells the two kinds of backdrop apart: Filename for a copied file, BinderUUID for an
    // item.
    EXPECT_EQ(document->fullScreenBackgroundImageInfo(), (QVariantMap {{"BinderUUID", photo}}));
    PLMBackgroundImagesPane& shown = *openSheet(7).backgroundImagesPane();
    EXPECT_EQ(shown.compositionBackdropOption(), PLMBackgroundImagesPane::BackdropImageItem);
    EXPECT_TRUE(shown.backdropImagePopUp()->isEnabled());
}

TEST_F(SettingsSheetPlacesPaneTest, TheCorkboardBackgroundIsAnnouncedOnlyWhenItChanges)
{
    const QString paper = makeImage(pathFor(QStringLiteral("paper.png")), Qt::white);
    PostCounter posted(PLMFreeformCorkboardBackgroundSettingsDidChangeNotification, document.get());
    struct Step {
        const char* name;
        int choice;
        QString file;
        int posts;
        bool folderAfter;
    };
    // The steps run in order on one project, each starting from what the step before it saved: the
    // second finds the paper in place, the fourth removes it and the fifth has nothing left to
    // remove.
    const Step steps[] = {
        {"a file", PLMBackgroundImagesPane::BackgroundFile, paper, 1, true},
        {"the same file again", PLMBackgroundImagesPane::BackgroundFile, QString(), 0, true},
        {"a file that is gone", PLMBackgroundImagesPane::BackgroundFile, pathFor(QStringLiteral("gone.png")), 0, true},
        {"none", PLMBackgroundImagesPane::NoBackground, QString(), 1, false},
        {"none again", PLMBackgroundImagesPane::NoBackground, QString(), 0, false},
    };
    for (const Step& step : steps) {
        PLMBackgroundImagesPane& pane = *openSheet(7).backgroundImagesPane();
        pane.changeCorkboardBackgroundOption(step.choice);
        // Without a file in the step, the path that the page loaded stays, which is how the same
        // file gets saved again.
        if (!step.file.isEmpty())
            pane.setCorkboardBackgroundImagePath(step.file);
        // Reset after the page is set up, so that only the save itself is counted.
        posted.count = 0;
        alerts.clear();
        document->projectSettingsSheetController()->saveAndClose();
        EXPECT_EQ(posted.count, step.posts) << step.name;
        EXPECT_EQ(QFileInfo::exists(settingsPath(QStringLiteral("FreeformBackground"))), step.folderAfter) << step.name;
        // Only the file that could not be copied is reported; the project keeps the paper.
        EXPECT_EQ(alerts.size(), step.file.endsWith(QStringLiteral("gone.png")) ? 1 : 0) << step.name;
        if (step.folderAfter)
            EXPECT_EQ(
                QFileInfo(document->freeformCorkboardBackgroundImagePath()).fileName(), QStringLiteral("paper.png"));
    }
    saveAndReopen();
    // The last two steps chose no background, and that has to outlast the reopening.
    EXPECT_TRUE(document->freeformCorkboardBackgroundImagePath().isEmpty());
}

TEST_F(SettingsSheetPlacesPaneTest, BackupOptionsAskForTheirOwnFolderBeforeOk)
{
    PLMProjectSettingsSheetController& sheet = openSheet(8);
    PLMBackupPane& pane = *sheet.backupPane();
    EXPECT_FALSE(pane.locationField()->isEnabled());
    pane.setUsesOwnBackupFolder(true);
    EXPECT_TRUE(pane.chooseButton()->isEnabled());
    // Excluded, the own-folder controls are disabled but keep their values.
    pane.setExcludedFromAutomaticBackups(true);
    EXPECT_FALSE(pane.ownFolderCheckBox()->isEnabled());
    EXPECT_FALSE(pane.chooseButton()->isEnabled());
    EXPECT_TRUE(pane.ownFolderCheckBox()->isChecked());
    pane.setExcludedFromAutomaticBackups(false);

    // OK without a folder asks for one; cancelling keeps the sheet open and the project as it was.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.window()));
    savePanelChoice.clear();
    sheet.saveAndClose();
    // The number of panels runs on through the test: 1 for the cancelled one, 2 with the one that
    // gives a folder, and still 2 after the later save, when a folder is already stored.
    EXPECT_EQ(savePanelsShown, 1);
    EXPECT_TRUE(sheet.window()->isVisible());
    EXPECT_FALSE(document->usesCustomBackupFolder());
    const QString folder = pathFor(QStringLiteral("Backups"));
    QDir().mkpath(folder);
    savePanelChoice = folder;
    // The cancelled OK left the sheet open, so the same reference serves for the second try.
    sheet.saveAndClose();
    EXPECT_EQ(savePanelsShown, 2);
    EXPECT_FALSE(sheet.window()->isVisible());
    saveAndReopen();
    EXPECT_TRUE(document->usesCustomBackupFolder());
    EXPECT_FALSE(document->isExcludedFromAutomaticBackups());
    EXPECT_EQ(document->customBackupFolderPath(), folder);

    PLMBackupPane& again = *openSheet(8).backupPane();
    EXPECT_EQ(again.locationField()->text(), folder);
    // Exclusion is stored beside the folder and does not replace it: after the reopening both the
    // flag and the path are there.
    again.setExcludedFromAutomaticBackups(true);
    document->projectSettingsSheetController()->saveAndClose();
    EXPECT_EQ(savePanelsShown, 2);
    saveAndReopen();
    EXPECT_TRUE(document->isExcludedFromAutomaticBackups());
    EXPECT_EQ(document->customBackupFolderPath(), folder);

    // The backup preferences open on their pane once the program has a preferences window.
    PLMBackupPane& last = *openSheet(8).backupPane();
    // A reference to hooks shared by the whole program. The old value is copied before it is
    // replaced and put back at the end; otherwise a later call would reach a lambda whose
    // shownPane no longer exists.
    auto& hooks = PLMAppDelegate::panelHooks();
    const auto previous = hooks.showPreferences;
    hooks.showPreferences = nullptr;
    // The button takes its state from the hook when the controls are updated, so each change of
    // the hook is followed by this call.
    last.updateBackupControls();
    EXPECT_FALSE(last.openPreferencesButton()->isEnabled());
    // Starts at -1, so that a hook that was not called cannot pass for one that got the tag 6.
    qint64 shownPane = -1;
    hooks.showPreferences = [&shownPane](qint64 tag) { shownPane = tag; };
    last.updateBackupControls();
    EXPECT_TRUE(last.openPreferencesButton()->isEnabled());
    last.openBackupPreferences();
    EXPECT_EQ(shownPane, 6);
    // The checks since the hook was replaced are EXPECTs, which carry on after a failure, so a
    // failed one does not skip this line.
    hooks.showPreferences = previous;
}
