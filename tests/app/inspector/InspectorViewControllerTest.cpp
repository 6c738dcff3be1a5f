#include "app/controls/JXBasicHeaderSelectionButton.h"
#include "app/controls/PLMHeaderBackgroundView.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/quickref/PLMQuickReferencePicturePage.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/NotificationCenter.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The project window as the inspector sees it: items by UUID, a followed editor, the stored pane and notes.
class FakeInspectorWindow : public PLMInspectorWindowServices {
public:
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override { return items.value(uuid); }
    bool followedEditorIsDisplayingSnapshot() const override { return editorShowsSnapshot; }
    PLMBinderDocumentPointer followedEditorInspectedBinderDocument() const override { return followed; }
    qint64 storedInspectorViewMode() const override { return storedMode; }
    void setStoredInspectorViewMode(qint64 mode) override { storedMode = mode; }
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        auto& storage = notes[item->uniqueID()];
        if (!storage)
            storage = std::make_shared<JXTextStorage>();
        return storage;
    }
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item) override
    {
        auto& storage = synopses[item->uniqueID()];
        if (!storage)
            storage = std::make_shared<JXTextStorage>(item->synopsisString());
        return storage;
    }
    void setTitleOfBinderDocument(const QString& uuid, const QString& title) override
    {
        renames.append({uuid, title});
        if (const PLMBinderDocumentPointer item = items.value(uuid))
            item->setTitle(title);
    }
    QString pathOfIndexCardPictureForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return cardPictures.value(item->uniqueID());
    }
    QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return files.value(item->uniqueID());
    }
    void setHasChanges() override { ++hasChangesCalls; }
    QList<std::pair<qint64, QString>> labelEntries() const override { return labels; }
    QList<std::pair<qint64, QString>> statusEntries() const override { return statuses; }
    void setLabelOfBinderDocument(const QString& uuid, qint64 tag) override { labelChanges.append({uuid, tag}); }
    void setStatusOfBinderDocument(const QString& uuid, qint64 tag) override { statusChanges.append({uuid, tag}); }
    void setIncludeInCompileOfBinderDocument(const QString& uuid, bool include) override
    {
        includeChanges.append({uuid, include});
    }
    void markBinderDocumentHasChanges(const PLMBinderDocumentPointer& item, quint64 changes) override
    {
        reportedChanges.append({item->uniqueID(), changes});
    }
    bool binderDocumentHasComments(const PLMBinderDocumentPointer&) const override { return false; }
    bool binderDocumentHasCustomMetaData(const PLMBinderDocumentPointer&) const override { return false; }
    bool projectHasProjectBookmarks() const override { return false; }
    QString displayTitleForBinderDocument(const PLMBinderDocument& item) const override { return item.title(); }
    const void* notificationObject() const override { return this; }

    PLMBinderDocumentPointer add(const QString& title, qint64 type)
    {
        PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
        item->setTitle(title);
        item->setType(type);
        items.insert(item->uniqueID(), item);
        return item;
    }

    QHash<QString, PLMBinderDocumentPointer> items;
    QHash<QString, std::shared_ptr<JXTextStorage>> notes;
    QHash<QString, std::shared_ptr<JXTextStorage>> synopses;
    QHash<QString, QString> cardPictures;
    QHash<QString, QString> files;
    QList<std::pair<QString, QString>> renames;
    int hasChangesCalls = 0;
    QList<std::pair<qint64, QString>> labels {
        {3, QStringLiteral("Concept")}, {-1, QStringLiteral("No Label")}, {5, QStringLiteral("Chapter")}};
    QList<std::pair<qint64, QString>> statuses {{-1, QStringLiteral("No Status")}, {1, QStringLiteral("To Do")}};
    QList<std::pair<QString, qint64>> labelChanges;
    QList<std::pair<QString, qint64>> statusChanges;
    QList<std::pair<QString, bool>> includeChanges;
    PLMBinderDocumentPointer followed;
    bool editorShowsSnapshot = false;
    qint64 storedMode = 0;
    QList<std::pair<QString, quint64>> reportedChanges;
};

// Records what the panes of later work are asked to do.
class RecordingInspector : public PLMInspectorViewController {
public:
    using PLMInspectorViewController::PLMInspectorViewController;
    int commentsReloads = 0;
    QList<PLMBinderDocumentPointer> panesGiven;

protected:
    void reloadCommentsView() override { ++commentsReloads; }
    void setBinderDocumentOfPanes(const PLMBinderDocumentPointer& item) override { panesGiven.append(item); }
};

bool buttonShown(const PLMInspectorViewController& inspector, qint64 mode)
{
    return !inspector.tabButton(mode)->isHidden();
}

class InspectorViewControllerTest : public ::testing::Test {
protected:
    FakeInspectorWindow window;
    PLMBinderDocumentPointer chapter = window.add(QStringLiteral("Arrival"), PLMBinderDocument::TextType);
    PLMBinderDocumentPointer scene = window.add(QStringLiteral("Departure"), PLMBinderDocument::TextType);
    RecordingInspector inspector {window};
};

TEST_F(InspectorViewControllerTest, SettingItemsReloadsWhatChanged)
{
    // The same item twice: only the comments reload the second time.
    inspector.setBinderDocument(chapter);
    const int panes = inspector.panesGiven.size();
    const int comments = inspector.commentsReloads;
    inspector.setBinderDocument(chapter);
    EXPECT_EQ(inspector.panesGiven.size(), panes);
    EXPECT_EQ(inspector.commentsReloads, comments + 1);
    EXPECT_EQ(inspector.paneTitle(), QStringLiteral("Arrival"));
    EXPECT_EQ(inspector.inspectableContentType(), PLMInspectorViewController::ItemInspected);

    // No item twice runs the whole no-item path each time.
    inspector.setBinderDocument(nullptr);
    const int afterFirstNone = inspector.panesGiven.size();
    inspector.setBinderDocument(nullptr);
    EXPECT_EQ(inspector.panesGiven.size(), afterFirstNone + 1);
    EXPECT_FALSE(inspector.binderDocument());
    EXPECT_EQ(inspector.inspectorViewMode(), 1);
}

TEST_F(InspectorViewControllerTest, RootFolderShowsProjectBookmarksAndKeepsItsUUID)
{
    const PLMBinderDocumentPointer draft = window.add(QStringLiteral("Draft"), PLMBinderDocument::DraftFolderType);
    window.storedMode = 0;
    inspector.setBinderDocument(draft);
    EXPECT_EQ(inspector.binderDocument(), draft);
    EXPECT_TRUE(inspector.isShowingRootBinderDocumentType());
    EXPECT_EQ(inspector.inspectableContentType(), PLMInspectorViewController::NothingInspected);
    EXPECT_TRUE(inspector.headerView()->isHidden());
    EXPECT_FALSE(inspector.projectHeaderView()->isHidden());
    EXPECT_EQ(inspector.inspectorViewMode(), 1);
    EXPECT_EQ(inspector.currentViewName(), QStringLiteral("Project Bookmarks"));
    EXPECT_EQ(window.storedMode, 0);
}

TEST_F(InspectorViewControllerTest, NonTextItemsOpenOnNotesAndKeepTheStoredMode)
{
    const PLMBinderDocumentPointer picture = window.add(QStringLiteral("Map"), PLMBinderDocument::ImageType);
    for (qint64 stored : {3, 4}) {
        SCOPED_TRACE(stored);
        window.storedMode = stored;
        inspector.setBinderDocument(picture);
        EXPECT_EQ(inspector.inspectorViewMode(), 0);
        EXPECT_FALSE(buttonShown(inspector, 3));
        EXPECT_FALSE(buttonShown(inspector, 4));
        EXPECT_TRUE(buttonShown(inspector, 0));
        EXPECT_EQ(window.storedMode, stored);
        // The next text item opens on the stored pane again.
        inspector.setBinderDocument(chapter);
        EXPECT_EQ(inspector.inspectorViewMode(), stored);
        EXPECT_TRUE(buttonShown(inspector, 3));
        EXPECT_TRUE(inspector.tabButton(stored)->isChecked());
    }
}

TEST_F(InspectorViewControllerTest, ShownSnapshotLeavesBookmarksAndComments)
{
    window.editorShowsSnapshot = true;
    window.storedMode = 4;
    inspector.setBinderDocument(nullptr);
    EXPECT_TRUE(inspector.isDisplayingSnapshot());
    EXPECT_EQ(inspector.inspectableContentType(), PLMInspectorViewController::SnapshotInspected);
    EXPECT_EQ(inspector.inspectorViewMode(), 4);
    for (qint64 mode = 0; mode < 5; ++mode)
        EXPECT_EQ(buttonShown(inspector, mode), mode == 1 || mode == 4) << mode;

    window.storedMode = 0;
    inspector.setBinderDocument(nullptr);
    EXPECT_EQ(inspector.inspectorViewMode(), 1);
}

TEST_F(InspectorViewControllerTest, UnlockingJumpsToTheFollowedEditorsItem)
{
    int posted = 0;
    const platform::ObserverToken token = platform::observe(
        PLMInspectorDidChangeLockedStateNotification, &window, [&](const platform::Notification&) { ++posted; });
    inspector.setBinderDocument(chapter);
    inspector.setLocked(true);
    inspector.setLocked(true);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(inspector.headerView()->backgroundStyle(), PLMHeaderBackgroundView::LockedHeader);
    EXPECT_EQ(inspector.toggleLockedMenuTitle(), QStringLiteral("Unlock Inspector"));

    // Another editor becomes current while locked; unlocking follows it at once.
    window.followed = scene;
    EXPECT_EQ(inspector.binderDocument(), chapter);
    inspector.toggleLocked();
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(inspector.binderDocument(), scene);
    EXPECT_EQ(inspector.headerView()->backgroundStyle(), PLMHeaderBackgroundView::Header);
}

TEST_F(InspectorViewControllerTest, PaneChoicesAreStoredAndVanishedItemsCountAsNone)
{
    inspector.setBinderDocument(chapter);
    inspector.changeTab(2);
    EXPECT_EQ(window.storedMode, 2);
    EXPECT_EQ(inspector.documentTabView()->selectedIdentifier(), QStringLiteral("METADATA"));
    inspector.changeInspectorViewMode(-1);
    EXPECT_EQ(inspector.inspectorViewMode(), 0);
    EXPECT_EQ(window.storedMode, 0);
    EXPECT_EQ(inspector.synopsisViewIfAvailable(), inspector.indexCardView()->textView());
    inspector.showSnapshots();
    EXPECT_TRUE(inspector.isShowingSnapshots());
    EXPECT_EQ(window.storedMode, 3);

    window.items.remove(chapter->uniqueID());
    EXPECT_FALSE(inspector.binderDocument());
    EXPECT_TRUE(inspector.isShowingRootBinderDocumentType());
}

TEST_F(InspectorViewControllerTest, NotesAreTheItemsNotesAndTypingReportsChangeEight)
{
    window.notesTextStorageForBinderDocument(chapter)->replaceCharacters(platform::Range(0, 0), QStringLiteral("Old"));
    inspector.setBinderDocument(chapter);
    platform::TextView* notes = inspector.notesTextView();
    EXPECT_EQ(notes->string(), QStringLiteral("Old"));
    EXPECT_TRUE(inspector.tabButton(0)->showsContentIndicator());

    notes->setSelectedRange(platform::Range(3, 0));
    notes->insertText(QStringLiteral(" notes"));
    EXPECT_EQ(window.notes.value(chapter->uniqueID())->string(), QStringLiteral("Old notes"));
    ASSERT_FALSE(window.reportedChanges.isEmpty());
    EXPECT_EQ(window.reportedChanges.last(), std::make_pair(chapter->uniqueID(), quint64(8)));

    // The selection is kept in the item it was made in, and the next item's notes replace the text.
    inspector.setBinderDocument(scene);
    EXPECT_EQ(chapter->notesSelectedRanges().value(0).location, 9);
    EXPECT_TRUE(notes->string().isEmpty());
    EXPECT_FALSE(inspector.tabButton(0)->showsContentIndicator());
}

TEST_F(InspectorViewControllerTest, CardThemesSetCornersDividerAndLines)
{
    struct Case {
        quint64 theme;
        bool rounded, divider, lines;
    };
    const Case cases[] = {{0, false, true, false}, {1, false, true, true}, {2, false, false, false},
        {3, true, true, false}, {4, true, true, true}};
    JXIndexCardView* card = inspector.indexCardView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        inspector.setIndexCardType(c.theme);
        EXPECT_EQ(card->usesRoundedStyle(), c.rounded);
        EXPECT_EQ(card->drawsTitleDivider(), c.divider);
        EXPECT_EQ(card->drawsLines(), c.lines);
    }
    // Above 4 nothing changes.
    inspector.setIndexCardType(5);
    EXPECT_EQ(inspector.indexCardType(), 5u);
    EXPECT_TRUE(card->usesRoundedStyle());
    EXPECT_TRUE(card->drawsLines());
}

TEST_F(InspectorViewControllerTest, CardShowsAndEditsTitleAndSynopsis)
{
    chapter->setSynopsisString(QStringLiteral("She arrives by train."));
    inspector.setBinderDocument(chapter);
    JXIndexCardView* card = inspector.indexCardView();
    EXPECT_EQ(card->textField()->text(), QStringLiteral("Arrival"));
    EXPECT_EQ(card->textView()->string(), QStringLiteral("She arrives by train."));
    EXPECT_EQ(inspector.synopsisViewIfAvailable(), card->textView());
    // Showing the card is no edit.
    EXPECT_TRUE(window.reportedChanges.isEmpty());

    card->textView()->setSelectedRange(platform::Range(0, 0));
    card->textView()->insertText(QStringLiteral("At dawn "));
    EXPECT_EQ(window.synopses.value(chapter->uniqueID())->string(), QStringLiteral("At dawn She arrives by train."));
    EXPECT_EQ(window.reportedChanges.last(), std::make_pair(chapter->uniqueID(), quint64(4)));

    // Renaming through the title field; an empty title is not taken.
    card->textField()->setText(QString());
    inspector.renameBinderDocument();
    EXPECT_TRUE(window.renames.isEmpty());
    card->textField()->setText(QStringLiteral("Arrival at Dawn"));
    inspector.renameBinderDocument();
    ASSERT_EQ(window.renames.size(), 1);
    EXPECT_EQ(window.renames.first().second, QStringLiteral("Arrival at Dawn"));

    // Another item detaches the synopsis from the card.
    inspector.setBinderDocument(scene);
    EXPECT_TRUE(card->textView()->string().isEmpty());
    EXPECT_EQ(window.synopses.value(chapter->uniqueID())->string(), QStringLiteral("At dawn She arrives by train."));
}

TEST_F(InspectorViewControllerTest, CardPictureComesFromTheStoredPictureOrTheImageItem)
{
    QTemporaryDir folder;
    const QString map = folder.filePath(QStringLiteral("map.png"));
    const QString custom = folder.filePath(QStringLiteral("custom.png"));
    QImage pixels(8, 8, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(map));
    ASSERT_TRUE(pixels.save(custom));
    const PLMBinderDocumentPointer picture = window.add(QStringLiteral("Map"), PLMBinderDocument::ImageType);
    window.files.insert(picture->uniqueID(), map);

    inspector.setBinderDocument(picture);
    EXPECT_TRUE(inspector.indexCardPictureView()->hasImage());
    EXPECT_FALSE(inspector.hasCustomIndexCardImage());
    // Image items show their picture unless told otherwise.
    EXPECT_TRUE(inspector.indexCardView()->showsImage());
    EXPECT_FALSE(inspector.indexCardView()->showsTitleDivider());

    window.cardPictures.insert(chapter->uniqueID(), custom);
    inspector.setBinderDocument(chapter);
    EXPECT_TRUE(inspector.hasCustomIndexCardImage());
    EXPECT_FALSE(inspector.indexCardView()->showsImage());

    // The author's choice is kept in the item and announced.
    int announced = 0;
    const platform::ObserverToken token = platform::observe(
        PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification, &window,
        [&](const platform::Notification& note) {
            ++announced;
            EXPECT_EQ(note.userInfo.value(QStringLiteral("BinderDocument")).value<PLMBinderDocumentPointer>(), chapter);
        });
    inspector.synopsisPictureToggleButton()->click();
    EXPECT_TRUE(inspector.indexCardView()->showsImage());
    EXPECT_TRUE(chapter->showsSynopsisImage());
    EXPECT_EQ(window.hasChangesCalls, 1);
    EXPECT_EQ(announced, 1);

    // A stored picture whose file is gone counts as none.
    window.cardPictures.insert(chapter->uniqueID(), folder.filePath(QStringLiteral("gone.png")));
    inspector.setBinderDocument(scene);
    inspector.setBinderDocument(chapter);
    EXPECT_FALSE(inspector.hasCustomIndexCardImage());
    EXPECT_FALSE(inspector.indexCardPictureView()->hasImage());
}

TEST_F(InspectorViewControllerTest, GeneralMetadataShowsAndChangesLabelStatusAndCompile)
{
    struct Case {
        qint64 label;
        QString shownLabel;
        qint64 status;
        QString shownStatus;
    };
    // A tag missing from its list shows the no-entry, never the first entry.
    const Case cases[] = {{5, QStringLiteral("Chapter"), 1, QStringLiteral("To Do")},
        {-1, QStringLiteral("No Label"), -1, QStringLiteral("No Status")},
        {42, QStringLiteral("No Label"), 7, QStringLiteral("No Status")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        chapter->setLabel(c.label);
        chapter->setStatus(c.status);
        inspector.setBinderDocument(scene);
        inspector.setBinderDocument(chapter);
        EXPECT_EQ(inspector.labelPopup()->currentText(), c.shownLabel);
        EXPECT_EQ(inspector.statusPopup()->currentText(), c.shownStatus);
    }

    inspector.changeLabel(0);
    inspector.changeStatus(1);
    EXPECT_EQ(window.labelChanges.value(0), std::make_pair(chapter->uniqueID(), qint64(3)));
    EXPECT_EQ(window.statusChanges.value(0), std::make_pair(chapter->uniqueID(), qint64(1)));
    EXPECT_TRUE(inspector.includeInCompileButton()->isChecked());
    inspector.includeInCompileButton()->click();
    EXPECT_EQ(window.includeChanges.value(0), std::make_pair(chapter->uniqueID(), false));

    // Roots have no general metadata to change.
    const PLMBinderDocumentPointer trash = window.add(QStringLiteral("Trash"), PLMBinderDocument::TrashFolderType);
    inspector.setBinderDocument(trash);
    inspector.updateMetaDataButtons();
    EXPECT_FALSE(inspector.labelPopup()->isEnabled());
}

} // namespace
