#include "app/binder/PLMBinderNotifications.h"
#include "app/controls/JXBasicHeaderSelectionButton.h"
#include "app/controls/PLMHeaderBackgroundView.h"
#include "app/document/PLMCommentsNotifications.h"
#include "app/inspector/PLMInspectorBookmarksPane.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/corkboard/JXIndexCardView.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXNotesTextView.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextView.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/app/InspectorWindowStandIn.h"

#include <cmath>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDateTimeEdit>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The window's project search as the inspector sees it.
class FakeSearch : public PLMSearchResultsPort {
public:
    // Returns a copy, so writing to the member changes nothing in the inspector by itself. The new
    // search is noticed when the search notification is posted or another item is loaded and the
    // parameters are asked for again.
    PLMSearchParameters searchParameters() const override { return parameters; }
    PLMSearchParameters parameters;
};

// The project window as the inspector sees it: items by UUID, a followed editor, the stored pane and notes.
class FakeInspectorWindow : public InspectorWindowStandIn {
public:
    // An unknown UUID gives a null pointer. Taking an entry out of the table is therefore enough
    // to make an item vanish from the project, with no notification, while the test still holds
    // the item itself.
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override { return items.value(uuid); }
    bool followedEditorIsDisplayingSnapshot() const override { return editorShowsSnapshot; }
    PLMBinderDocumentPointer followedEditorInspectedBinderDocument() const override { return followed; }
    qint64 storedInspectorViewMode() const override { return storedMode; }
    // Kept apart from the inspector's current mode, so tests can tell a pane that was chosen,
    // which is stored, from one the inspector merely fell back to, which must leave this value
    // alone.
    void setStoredInspectorViewMode(qint64 mode) override { storedMode = mode; }
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        // operator[] adds an empty entry on the first request, and the reference lets the new
        // storage be put straight into the table. Later requests get the same object, which is why
        // text typed in the notes view can be read back from the table, and text put in before the
        // item is inspected shows up in the view.
        auto& storage = notes[item->uniqueID()];
        if (!storage)
            storage = std::make_shared<JXTextStorage>();
        return storage;
    }
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item) override
    {
        // The storage is seeded from the item's synopsis once, at the first request. A later
        // setSynopsisString on the item would not reach it, so tests set the synopsis before they
        // first inspect the item.
        auto& storage = synopses[item->uniqueID()];
        if (!storage)
            storage = std::make_shared<JXTextStorage>(item->synopsisString());
        return storage;
    }
    void setTitleOfBinderDocument(const QString& uuid, const QString& title) override
    {
        // Logged before the lookup, so a rename for an unknown UUID is recorded too, though no
        // item changes. An empty list therefore proves that the inspector never asked for a
        // rename.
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
    // Only records the request; the item keeps its old label. The same holds for the status, the
    // compile flag and the section types below, so a test that wants the panes to show a new value
    // must set it on the item itself.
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
    // The method is const but the port is handed out as non-const, hence the cast. The address
    // returned is that of the member, which the search test also uses as the sender of its
    // notification.
    PLMSearchResultsPort* searchResultsController() const override { return const_cast<FakeSearch*>(&search); }
    QString binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return QStringLiteral("Draft/") + item->title();
    }
    platform::TextView* followedEditorInspectedTextView() const override { return followedText; }
    bool followedEditorShowsJoinedTexts() const override { return joined; }
    // In the joined text, the first ten characters are the first item's.
    PLMBinderDocumentList followedEditorBinderDocumentsAffectedByChangesToRanges(
        const QList<platform::Range>& ranges) const override
    {
        // One entry is added for each range, without merging: ranges at 1 and 14 give the first
        // item and then the second, and two ranges below 10 would give the first item twice. With
        // too few joined items, value() yields a null pointer.
        PLMBinderDocumentList affected;
        for (const platform::Range& range : ranges)
            affected.append(range.location < 10 ? joinedItems.value(0) : joinedItems.value(1));
        return affected;
    }
    double followedEditorTextScaleFactor() const override { return editorScale; }
    // Moves the scale by a fixed quarter in either direction, so one zoom in from 1.0 gives
    // exactly 1.25, a value the comments' scale can be compared with.
    void zoomFollowedEditorText(bool zoomIn) override { editorScale += zoomIn ? 0.25 : -0.25; }
    bool commentsUseTextScale() const override { return commentsFollowEditor; }
    double commentsScaleFactor() const override { return 1.5; }
    QString inspectorFootnoteMarker() const override { return QStringLiteral("†"); }
    bool saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path) override
    {
        // Checked before anything is touched, so a failing save leaves the earlier picture, its
        // table entry and the item's extension as they were.
        if (savesFail)
            return false;
        // An empty path means removal: the table entry and the item's extension go, and the call
        // counts as a success. The copied file stays in the temporary folder, but nothing refers
        // to it after that.
        if (path.isEmpty()) {
            cardPictures.remove(item->uniqueID());
            item->setIndexCardImagePathExtension(QString());
            return true;
        }
        // The copy is named after the item, so an item has at most one picture and a second one
        // replaces the first. QFile::copy refuses to overwrite an existing file, so the old copy
        // has to be removed first.
        const QString copy = pictureFolder.filePath(item->uniqueID() + QStringLiteral(".png"));
        QFile::remove(copy);
        if (!QFile::copy(path, copy))
            return false;
        cardPictures.insert(item->uniqueID(), copy);
        item->setIndexCardImagePathExtension(QStringLiteral("png"));
        return true;
    }
    bool saveIndexCardPictureData(
        const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename) override
    {
        // Recorded before the save can fail, so the list shows what was asked for and not what
        // succeeded. Only pictures handed over as data are listed; those given by path go through
        // the method above and leave no name here.
        savedPictureNames.append(filename);
        const QString copy = pictureFolder.filePath(item->uniqueID() + QStringLiteral(".png"));
        QFile file(copy);
        // savesFail comes first in the chain because opening for writing would already truncate
        // the picture stored earlier. Bytes may stay buffered until the file object is destroyed
        // on return, so the path is good for reading once the call is over.
        if (savesFail || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return false;
        cardPictures.insert(item->uniqueID(), copy);
        item->setIndexCardImagePathExtension(QStringLiteral("png"));
        return true;
    }
    std::optional<PLMBinderDocumentPointer> firstLocallyDraggedBinderDocument(
        const platform::DraggingInfo& info) const override
    {
        // Three answers are possible: nullopt when the drag carries no binder items at all, a null
        // pointer when it carries items that are not this project's, and otherwise the dragged
        // item. Only the presence of the format is looked at; the bytes are never parsed.
        if (!info.data || !info.data->hasFormat(PLMPasteboardTypeBinderItem))
            return std::nullopt;
        return dragged;
    }
    QColor tintedIndexCardColorForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return tints.value(item->uniqueID());
    }
    QList<std::pair<QString, QString>> sectionTypeEntries() const override { return sectionTypes; }
    QString effectiveSectionTypeNameForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        // Looks for the item's own type in the list and falls back to "Scene" when it has none or
        // one that is not listed. "ch" gives "Chapter", "gone" gives "Scene", and "x" gives an
        // empty string because its entry has an empty name.
        for (const auto& [identifier, name] : sectionTypes)
            if (identifier == item->sectionType())
                return name;
        return QStringLiteral("Scene");
    }
    PLMBinderDocumentPointer ancestorDeterminingDefaultSectionTypeForBinderDocument(
        const PLMBinderDocumentPointer&) const override
    {
        return decidingAncestor;
    }
    void setSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier) override
    {
        sectionTypeChanges.append({uuid, identifier});
    }
    void setDefaultSubdocumentSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier) override
    {
        subdocumentTypeChanges.append({uuid, identifier});
    }
    void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) override { settingsTabs.append(tab); }
    PLMInspectorTextOptions projectTextOptions() const override { return textOptions; }
    bool hasMediaPlayerForTimeStamp() const override { return showsPlayer; }
    bool insertMediaFileTimeStampIntoTextView(platform::TextView& textView) override
    {
        // Without a player the text stays untouched and the caller learns it from the result. With
        // one, the stamp goes through the view's insertText, so it takes the same way into the
        // item's notes as typed text.
        if (!showsPlayer)
            return false;
        textView.insertText(QStringLiteral("[00:01:02]"));
        return true;
    }

    PLMBinderDocumentPointer add(const QString& title, qint64 type)
    {
        // Items start as leaves whatever type is passed, so a test that needs a container must
        // call setLeaf(false) itself. The type is set before the item is entered in the table,
        // from which the inspector can find it by UUID.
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
    // The entry for "no label" stands second, not first. A lookup that fell back to row 0 would
    // show "Concept" and be caught, and a row can't be mistaken for a tag: row 0 carries tag 3.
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
    FakeSearch search;
    platform::TextView* followedText = nullptr;
    bool joined = false;
    PLMBinderDocumentList joinedItems;
    double editorScale = 1.0;
    bool commentsFollowEditor = true;
    // The folder and the copies in it are deleted when the window is destroyed, so each test
    // starts without stored pictures.
    QTemporaryDir pictureFolder;
    bool savesFail = false;
    QStringList savedPictureNames;
    PLMBinderDocumentPointer dragged;
    QHash<QString, QColor> tints;
    // The last entry has an empty name, which the menu has to show as "(Unnamed section type)" and
    // not as a blank line.
    QList<std::pair<QString, QString>> sectionTypes {{QStringLiteral("ch"), QStringLiteral("Chapter")},
        {QStringLiteral("sc"), QStringLiteral("Scene")}, {QStringLiteral("x"), QString()}};
    PLMBinderDocumentPointer decidingAncestor;
    QList<std::pair<QString, QString>> sectionTypeChanges;
    QList<std::pair<QString, QString>> subdocumentTypeChanges;
    QList<qint64> settingsTabs;
    bool showsPlayer = false;
    PLMInspectorTextOptions textOptions;
};

// Records what the panes of later work are asked to do.
class RecordingInspector : public PLMInspectorViewController {
public:
    using PLMInspectorViewController::PLMInspectorViewController;
    int commentsReloads = 0;
    QList<PLMBinderDocumentPointer> panesGiven;

protected:
    // Neither override calls the base class: the calls are counted or collected and go no further.
    // Calls made while the base constructor runs do not arrive here, as virtual dispatch does not
    // reach a derived class that early.
    void reloadCommentsView() override { ++commentsReloads; }
    void setBinderDocumentOfPanes(const PLMBinderDocumentPointer& item) override { panesGiven.append(item); }
};

// Asks isHidden() and not isVisible(), because most tests never show the inspector's window. A
// widget in a window that is not shown is never visible, while isHidden() still tells whether the
// button itself was hidden.
bool buttonShown(const PLMInspectorViewController& inspector, qint64 mode)
{
    return !inspector.tabButton(mode)->isHidden();
}

// The order of the members matters. The window must exist before the two items, whose initialisers
// register them in it, and before the inspector, which is constructed with a reference to it.
// Destruction runs backwards, so the inspector goes while its window is still there. GoogleTest
// builds a new fixture for each test, so tables and counters start afresh.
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
    // Both counts are taken after the first load and only the difference is checked, so it does
    // not matter how many calls that first load needed. The second load must leave the panes'
    // count alone and add exactly one to the comments' count.
    const int panes = inspector.panesGiven.size();
    const int comments = inspector.commentsReloads;
    inspector.setBinderDocument(chapter);
    EXPECT_EQ(inspector.panesGiven.size(), panes);
    EXPECT_EQ(inspector.commentsReloads, comments + 1);
    EXPECT_EQ(inspector.paneTitle(), QStringLiteral("Arrival"));
    EXPECT_EQ(inspector.inspectableContentType(), PLMInspectorViewController::ItemInspected);

    // No item twice runs the whole no-item path each time.
    inspector.setBinderDocument(nullptr);
    // Unlike a repeated item, a repeated null is not cut short: the panes are handed null again,
    // so the count grows by one. Code that skips equal values must keep this exception.
    const int afterFirstNone = inspector.panesGiven.size();
    inspector.setBinderDocument(nullptr);
    EXPECT_EQ(inspector.panesGiven.size(), afterFirstNone + 1);
    EXPECT_FALSE(inspector.binderDocument());
    EXPECT_EQ(inspector.inspectorViewMode(), 1);
}

// The draft folder is held as the inspected document and yet counts as nothing inspected: the
// project header replaces the item header, and pane 1 shows the project's bookmarks. The stored
// mode was 0 and has to remain 0, since falling back to pane 1 is not a choice to remember.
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
    // Panes 3 and 4 do not exist for an image item, so with either stored the inspector opens pane
    // 0 and hides both buttons. The stored number must survive that, which the text item loaded
    // next proves by opening on it again. Each round therefore ends on the text item, ready for
    // the picture of the next round.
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
    // With a snapshot in the editor the inspector is given no item, yet it must not treat this as
    // the plain empty case. Panes 1 and 4 stay on offer, so a stored 4 is honoured, while a stored
    // 0 has no button and leads to pane 1.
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
    // Locking an inspector that is already locked must not post again: the count stays at 1 after
    // both calls. The unlocking further down brings it to 2.
    inspector.setLocked(true);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(inspector.headerView()->backgroundStyle(), PLMHeaderBackgroundView::LockedHeader);
    EXPECT_EQ(inspector.toggleLockedMenuTitle(), QStringLiteral("Unlock Inspector"));

    // Another editor becomes current while locked; unlocking follows it at once.
    window.followed = scene;
    // Only the window's answer has changed here and the inspector has been told nothing, so this
    // checks the starting point. The move to the other item comes from unlocking, which asks the
    // window for the followed editor's item.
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
    // A mode below zero is no pane and leads to pane 0. As this is an explicit choice and not a
    // fallback, the 0 is stored in place of the 2 chosen before.
    inspector.changeInspectorViewMode(-1);
    EXPECT_EQ(inspector.inspectorViewMode(), 0);
    EXPECT_EQ(window.storedMode, 0);
    EXPECT_EQ(inspector.synopsisViewIfAvailable(), inspector.indexCardView()->textView());
    inspector.showSnapshots();
    EXPECT_TRUE(inspector.isShowingSnapshots());
    EXPECT_EQ(window.storedMode, 3);

    // The inspector must find its item through the window each time it is asked and not keep it
    // alive on its own: once the UUID is gone from the table, binderDocument() is null and the
    // inspector counts as showing a root, with no notification in between.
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

    // Places the cursor behind the three characters of "Old". Typing the six characters of "
    // notes" moves it to 9, the position expected in the item once another item has been loaded.
    notes->setSelectedRange(platform::Range(3, 0));
    notes->insertText(QStringLiteral(" notes"));
    EXPECT_EQ(window.notes.value(chapter->uniqueID())->string(), QStringLiteral("Old notes"));
    ASSERT_FALSE(window.reportedChanges.isEmpty());
    // The change is reported with the item's UUID and the mask 8, the value for notes. The
    // synopsis reports 4 and the comments test passes 2, so the mask tells the window which of the
    // item's texts changed.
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
    // Each row gives a theme and the look it must produce. Rounded corners begin with theme 3,
    // theme 2 alone has no divider, and lines appear for 1 and 4. All three are checked for each
    // theme because the card keeps its settings from the theme before.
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
    // The number is kept although it names no look. The card still has what theme 4, the last one
    // in the loop, gave it: rounded corners and lines.
    EXPECT_EQ(inspector.indexCardType(), 5u);
    EXPECT_TRUE(card->usesRoundedStyle());
    EXPECT_TRUE(card->drawsLines());
}

TEST_F(InspectorViewControllerTest, CardShowsAndEditsTitleAndSynopsis)
{
    // Must come before the item is inspected, because the window builds the synopsis storage from
    // this string at the first request and keeps it from then on.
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
    // The card must let go of the storage and not clear its text. Emptying the view while the old
    // storage was still attached would wipe the first item's synopsis, which the next line would
    // show.
    EXPECT_TRUE(card->textView()->string().isEmpty());
    EXPECT_EQ(window.synopses.value(chapter->uniqueID())->string(), QStringLiteral("At dawn She arrives by train."));
}

TEST_F(InspectorViewControllerTest, CardPictureComesFromTheStoredPictureOrTheImageItem)
{
    QTemporaryDir folder;
    const QString map = folder.filePath(QStringLiteral("map.png"));
    const QString custom = folder.filePath(QStringLiteral("custom.png"));
    // A QImage made from a size has undefined contents until it is filled, so the fill is needed
    // before the picture is saved.
    QImage pixels(8, 8, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(map));
    ASSERT_TRUE(pixels.save(custom));
    const PLMBinderDocumentPointer picture = window.add(QStringLiteral("Map"), PLMBinderDocument::ImageType);
    // The image item's picture is its own file, not a stored card picture. That is why the card
    // has an image here while hasCustomIndexCardImage() is false.
    window.files.insert(picture->uniqueID(), map);

    inspector.setBinderDocument(picture);
    EXPECT_TRUE(inspector.indexCardPictureView()->hasImage());
    EXPECT_FALSE(inspector.hasCustomIndexCardImage());
    // Image items show their picture unless told otherwise.
    EXPECT_TRUE(inspector.indexCardView()->showsImage());
    EXPECT_FALSE(inspector.indexCardView()->showsTitleDivider());

    window.cardPictures.insert(chapter->uniqueID(), custom);
    inspector.setBinderDocument(chapter);
    // Having a picture and showing it are two things: the text item has its own picture at once,
    // but its card stays on the synopsis until the toggle is clicked.
    EXPECT_TRUE(inspector.hasCustomIndexCardImage());
    EXPECT_FALSE(inspector.indexCardView()->showsImage());

    // The author's choice is kept in the item and announced.
    int announced = 0;
    const platform::ObserverToken token = platform::observe(
        PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification, &window,
        [&](const platform::Notification& note) {
            // Runs inside the click below if the notification is delivered at once, so by the time
            // the counter is checked both the number of posts and the item named in them have been
            // seen.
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
    // The detour over the other item is needed because setting the same item again would not look
    // for the picture again. The table still names a path, but no file is there, so the card must
    // show none.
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
        // Loading the other item first forces the popups to be filled again; the new label and
        // status were set on the item without any notification. The last case uses tags 42 and 7,
        // which are in neither list, and must end at "No Label" and "No Status".
        inspector.setBinderDocument(scene);
        inspector.setBinderDocument(chapter);
        EXPECT_EQ(inspector.labelPopup()->currentText(), c.shownLabel);
        EXPECT_EQ(inspector.statusPopup()->currentText(), c.shownStatus);
    }

    // The argument is the row in the popup, not the tag. Row 0 of the labels carries tag 3 and row
    // 1 of the statuses carries tag 1, and these tags are what the window must receive.
    inspector.changeLabel(0);
    inspector.changeStatus(1);
    EXPECT_EQ(window.labelChanges.value(0), std::make_pair(chapter->uniqueID(), qint64(3)));
    EXPECT_EQ(window.statusChanges.value(0), std::make_pair(chapter->uniqueID(), qint64(1)));
    EXPECT_TRUE(inspector.includeInCompileButton()->isChecked());
    inspector.includeInCompileButton()->click();
    EXPECT_EQ(window.includeChanges.value(0), std::make_pair(chapter->uniqueID(), false));

    // Roots have no general metadata to change.
    const PLMBinderDocumentPointer trash = window.add(QStringLiteral("Trash"), PLMBinderDocument::TrashFolderType);
    // A root is still held as the inspected document, so a null check alone would leave the popups
    // enabled. The update is asked for explicitly so that the state comes from
    // updateMetaDataButtons() itself.
    inspector.setBinderDocument(trash);
    inspector.updateMetaDataButtons();
    EXPECT_FALSE(inspector.labelPopup()->isEnabled());
}

bool waitForFocus(QWidget* widget)
{
    // Focus changes arrive as events, so the queue is worked off until the widget has the focus or
    // 100 rounds are over. Each round may take up to 10 milliseconds but returns earlier when
    // nothing is pending. The result is read once more at the end, so running out of rounds gives
    // false and not an endless wait.
    for (int i = 0; i < 100 && QApplication::focusWidget() != widget; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return QApplication::focusWidget() == widget;
}

// The ranges of the text that carry the search's thick underline.
QList<platform::Range> markedRanges(JXLayoutManager& layout, qsizetype length)
{
    QList<platform::Range> ranges;
    qsizetype index = 0;
    // Goes from one attribute run to the next and not character by character. With a mark on 10 to
    // 13, the walk visits 0, finds no style up to 10, adds (10, 4) and goes on at 14.
    while (index < length) {
        platform::Range effective;
        const QVariant style = layout.temporaryAttribute(platform::UnderlineStyleAttributeName, index, &effective);
        // An empty run would leave the index where it is and the loop would never end, so at least
        // one character is always consumed.
        if (effective.length <= 0)
            effective = platform::Range(index, 1);
        // The range starts at the index and not at the start of the run, as a run may begin before
        // the position asked about. Only a valid value counts; an invalid one means that the
        // attribute is absent.
        if (style.isValid())
            ranges.append(platform::Range(index, effective.max() - index));
        index = effective.max();
    }
    return ranges;
}

TEST_F(InspectorViewControllerTest, SearchMarksFollowTheSearchInNotesAndSynopsis)
{
    const QString notesText = QStringLiteral("The \u201Cold\u201D mill and the windmill.");
    window.notesTextStorageForBinderDocument(chapter)->replaceCharacters(platform::Range(0, 0), notesText);
    chapter->setSynopsisString(QStringLiteral("A mill by the river."));
    using P = PLMSearchParameters;
    struct Case {
        const char* name;
        QStringList phrases;
        quint64 op;
        bool notes, synopses;
        QList<platform::Range> notesMarks, synopsisMarks;
    };
    // In the notes the opening curly quote is at 4, "mill" at 10, and the end of "windmill" at 27.
    // So a whole-word search gives one mark and a search for any part gives two. The quoted word
    // is marked with its quotes, five characters from 4. The synopsis has its only "mill" at 2,
    // and is marked only where the search covers synopses or uses a pattern.
    const Case cases[] = {
        {"everything", {QStringLiteral("*")}, P::ExactPhrase, true, true, {}, {}},
        {"whole word", {QStringLiteral("mill")}, P::WholeWord, true, false, {platform::Range(10, 4)}, {}},
        {"any part", {QStringLiteral("mill")}, P::ExactPhrase, true, true,
            {platform::Range(10, 4), platform::Range(27, 4)}, {platform::Range(2, 4)}},
        // A pattern marks both texts, whatever the search looked at.
        {"pattern", {QStringLiteral("m[a-z]ll")}, P::RegularExpression, false, false,
            {platform::Range(10, 4), platform::Range(27, 4)}, {platform::Range(2, 4)}},
        // Straight quotes find curly ones.
        {"loose quotes", {QStringLiteral("\"old\"")}, P::ExactPhrase, true, false, {platform::Range(4, 5)}, {}},
        {"outside the scope", {QStringLiteral("mill")}, P::ExactPhrase, false, false, {}, {}},
    };
    inspector.setBinderDocument(chapter);
    // The cast is unchecked and relies on the inspector giving its notes view a JXLayoutManager.
    // Marks are read from the layout managers because they are temporary attributes of the display
    // and never become part of the text.
    JXLayoutManager& notes = *static_cast<JXLayoutManager*>(inspector.notesTextView()->layoutManager());
    JXLayoutManager& synopsis = *inspector.indexCardView()->layoutManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.search.parameters.searchPhrases = c.phrases;
        window.search.parameters.searchOperator = c.op;
        window.search.parameters.searchIncludesNotes = c.notes;
        window.search.parameters.searchIncludesSynopses = c.synopses;
        // The notification carries no parameters, so all four must be set before it is posted. Its
        // sender is the search object, not the window.
        platform::NotificationCenter::defaultCenter().post(
            PLMSearchResultsControllerDidPerformSearchNotification, &window.search);
        EXPECT_EQ(markedRanges(notes, notesText.size()), c.notesMarks);
        EXPECT_EQ(markedRanges(synopsis, 20), c.synopsisMarks);
        // One flag covers both texts: a mark in either sets it, and a search that marks nothing
        // must clear it again, as the last case does after one that had marks.
        EXPECT_EQ(inspector.didApplySearchHighlighting(), !c.notesMarks.isEmpty() || !c.synopsisMarks.isEmpty());
    }

    // The marks go with an edit when so configured, in every view of the item.
    window.search.parameters = {};
    window.search.parameters.searchPhrases = {QStringLiteral("mill")};
    window.search.parameters.searchIncludesNotes = true;
    // No search notification is posted this time. The marks must come from loading the item, since
    // a search may have been run before the item was inspected.
    inspector.setBinderDocument(scene);
    inspector.setBinderDocument(chapter);
    ASSERT_TRUE(inspector.didApplySearchHighlighting());
    platform::UserDefaults::standard().setBool(PLMRemoveSearchHighlightsOnEdit, true);
    int cleared = 0;
    const platform::ObserverToken token
        = platform::observe(PLMClearSearchHighlightingNotification, &window, [&](const platform::Notification& n) {
              ++cleared;
              EXPECT_EQ(n.userInfo.value(PLMClearSearchHighlightingBinderDocumentKey).value<PLMBinderDocumentPointer>(),
                  chapter);
          });
    inspector.notesTextView()->setSelectedRange(platform::Range(0, 0));
    // One typed character must clear the marks and post once, naming the item so that other views
    // of it can follow. The text has grown by one, which is why the marks are looked for over one
    // character more than before.
    inspector.notesTextView()->insertText(QStringLiteral("X"));
    platform::UserDefaults::standard().removeObject(PLMRemoveSearchHighlightsOnEdit);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(inspector.didApplySearchHighlighting());
    EXPECT_TRUE(markedRanges(notes, notesText.size() + 1).isEmpty());
}

TEST_F(InspectorViewControllerTest, LinkToolTipsNameWhereTheItemSits)
{
    // This item is never entered in the window's table, so its link is well formed but leads to
    // nothing.
    const PLMBinderDocumentPointer gone = PLMBinderDocument::initLeaf();
    auto notes = window.notesTextStorageForBinderDocument(chapter);
    notes->replaceCharacters(platform::Range(0, 0), QStringLiteral("see one two"));
    notes->addAttribute(platform::LinkAttributeName,
        QUrl(JXURLAdditions::plumenerLinkURLFromUniqueID(scene->uniqueID())), platform::Range(4, 3));
    notes->addAttribute(platform::LinkAttributeName,
        QUrl(JXURLAdditions::plumenerLinkURLFromUniqueID(gone->uniqueID())), platform::Range(8, 3));
    inspector.setBinderDocument(chapter);
    const platform::TextView& view = *inspector.notesTextView();
    // In "see one two" the first link covers 4 to 6 and the second 8 to 10. Index 5 gives the
    // item's path, index 9 an empty string because the linked item is gone, and index 1 nullopt
    // because there is no link. The caller must keep the last two apart: one answers for a link,
    // the other says there is none.
    EXPECT_EQ(inspector.toolTipForCharacterAtIndex(view, 5), std::optional<QString>(QStringLiteral("Draft/Departure")));
    EXPECT_EQ(inspector.toolTipForCharacterAtIndex(view, 9), std::optional<QString>(QString()));
    EXPECT_EQ(inspector.toolTipForCharacterAtIndex(view, 1), std::nullopt);
}

TEST_F(InspectorViewControllerTest, CommentEditsAreReportedToTheItemsWhoseTextsHoldThem)
{
    // The window keeps only a plain pointer to this local view, while the fixture's window and
    // inspector outlive the test body. The pointer is therefore reset in the last line, before the
    // view is destroyed.
    platform::TextView followed;
    followed.setEditable(true);
    window.followedText = &followed;
    window.joinedItems = {chapter, scene};
    inspector.setBinderDocument(chapter);
    JXTextCommentsView& comments = *inspector.commentsView();
    EXPECT_EQ(comments.textView(), &followed);
    struct Case {
        bool joined;
        QList<platform::Range> ranges;
        QStringList reported;
    };
    // A range at 12 belongs to the inspected item when the editor shows one text, but to the
    // second item in a joined text, whose first ten characters are the first item's. The third
    // case has a range on either side of 10 and must report both items in the order of the ranges.
    const Case cases[] = {
        {false, {platform::Range(12, 2)}, {chapter->uniqueID()}},
        {true, {platform::Range(12, 2)}, {scene->uniqueID()}},
        {true, {platform::Range(1, 2), platform::Range(14, 1)}, {chapter->uniqueID(), scene->uniqueID()}},
    };
    for (const Case& c : cases) {
        window.joined = c.joined;
        // Cleared for each case, because the log keeps growing and the earlier cases' reports
        // would otherwise be counted again.
        window.reportedChanges.clear();
        inspector.commentsDidChangeInTextCommentsView_commentRanges_changeType(comments, c.ranges, 2);
        QStringList reported;
        for (const auto& [uuid, mask] : window.reportedChanges) {
            reported.append(uuid);
            EXPECT_EQ(mask, 2u);
        }
        EXPECT_EQ(reported, c.reported);
    }
    // A text that cannot be edited reports nothing.
    followed.setEditable(false);
    window.reportedChanges.clear();
    inspector.commentsDidChangeInTextCommentsView_commentRanges_changeType(comments, {platform::Range(0, 1)}, 2);
    EXPECT_TRUE(window.reportedChanges.isEmpty());

    // Nothing inspected: no text, no comments.
    inspector.setBinderDocument(nullptr);
    EXPECT_EQ(comments.textView(), nullptr);
    window.followedText = nullptr;
}

TEST_F(InspectorViewControllerTest, CommentsZoomWithTheEditorOrKeepTheProjectsScale)
{
    inspector.setBinderDocument(chapter);
    JXTextCommentsView& comments = *inspector.commentsView();
    EXPECT_EQ(comments.footnoteMarker(), QStringLiteral("†"));
    ASSERT_TRUE(comments.usesEditorScale());
    // The result tells the comments view whether to zoom itself. While it follows the editor the
    // answer is false, because the inspector has zoomed the editor already: 1.0 and a quarter give
    // 1.25, which the comments take over.
    EXPECT_EQ(inspector.textCommentsViewShouldZoomIn(comments), std::optional<bool>(false));
    EXPECT_DOUBLE_EQ(window.editorScale, 1.25);
    EXPECT_DOUBLE_EQ(comments.scaleFactor(), 1.25);

    window.commentsFollowEditor = false;
    // Changing the window's answer is not enough; the setting is read again when this is posted.
    // From then on the comments use the project's 1.5, and zooming them answers true and leaves
    // the editor at 1.25.
    platform::NotificationCenter::defaultCenter().post(PLMCommentsScaleSettingsDidChangeNotification, &window);
    EXPECT_FALSE(comments.usesEditorScale());
    EXPECT_DOUBLE_EQ(comments.scaleFactor(), 1.5);
    EXPECT_EQ(inspector.textCommentsViewShouldZoomOut(comments), std::optional<bool>(true));
    EXPECT_DOUBLE_EQ(window.editorScale, 1.25);

    // The project's text switches reach the cards and the notes with the next item.
    window.textOptions = {false, true, true, true};
    inspector.setBinderDocument(scene);
    EXPECT_TRUE(comments.showsFootnoteNumbers());
    EXPECT_FALSE(comments.isContinuousSpellCheckingEnabled());
    EXPECT_TRUE(inspector.notesTextView()->isAutomaticQuoteSubstitutionEnabled());
    EXPECT_TRUE(inspector.indexCardView()->textView()->isAutomaticDashSubstitutionEnabled());
}

// The menu's entries as (text, tag, checked), the separators as "-".
QStringList menuEntries(const QMenu& menu)
{
    // Each entry has a fourth part, whether it is enabled: "Chapter|0|1|1" is an own type, ticked
    // and enabled. Texts are trimmed, so indentation in the menu does not show here. An action
    // without the tag property reads as 0, the same as the tag of the item's own types.
    QStringList entries;
    for (const QAction* action : menu.actions())
        entries.append(action->isSeparator() ? QStringLiteral("-")
                                             : QStringLiteral("%1|%2|%3|%4")
                                                   .arg(action->text().trimmed())
                                                   .arg(action->property("sectionTypeTag").toInt())
                                                   .arg(action->isChecked() ? 1 : 0)
                                                   .arg(action->isEnabled() ? 1 : 0));
    return entries;
}

TEST_F(InspectorViewControllerTest, SectionTypeMenuOffersOwnAndSubdocumentTypes)
{
    QToolButton* pullDown = inspector.sectionTypePullDown();
    QMenu* menu = pullDown->menu();
    const PLMBinderDocumentPointer folder = window.add(QStringLiteral("Part"), PLMBinderDocument::FolderType);
    // The window makes leaves only. Without this the folder would get the short menu, with no
    // types for its subdocuments.
    folder->setLeaf(false);
    // The item's own types carry tag 0, the subdocuments' types -2 and the settings entry -1. With
    // no type set, "Structure-Based" is ticked, while the button shows the name of the effective
    // type, "Scene", in italics.
    const QStringList own {QStringLiteral("Structure-Based|0|1|1"), QStringLiteral("-"),
        QStringLiteral("Chapter|0|0|1"), QStringLiteral("Scene|0|0|1"), QStringLiteral("(Unnamed section type)|0|0|1")};
    const QStringList settings {QStringLiteral("-"), QStringLiteral("Edit Section Types…|-1|0|1")};

    // A leaf without children: its own type only, structure-based shown in italics as the effective type.
    inspector.setBinderDocument(chapter);
    EXPECT_EQ(menuEntries(*menu), own + settings);
    EXPECT_EQ(pullDown->text(), QStringLiteral("Scene"));
    EXPECT_TRUE(pullDown->font().italic());
    EXPECT_TRUE(pullDown->isEnabled());

    // A container also sets the type of its subdocuments; the open menu names the deciding ancestor.
    folder->setSectionType(QStringLiteral("ch"));
    folder->setDefaultSubdocumentSectionType(QStringLiteral("sc"));
    window.decidingAncestor = chapter;
    inspector.setBinderDocument(folder);
    // Stands for opening the menu. The text naming the ancestor that decides the default type is
    // checked after this call, not straight after the item was loaded.
    inspector.sectionTypeMenuNeedsUpdate();
    const QStringList entries = menuEntries(*menu);
    EXPECT_EQ(entries.value(0), QStringLiteral("Structure-Based (from \"Arrival\")|0|0|1"));
    EXPECT_EQ(entries.value(2), QStringLiteral("Chapter|0|1|1"));
    // Five entries for the own type come first, at 0 to 4. The six that follow, 5 to 10, are the
    // separator, the disabled heading and the four choices for the subdocuments, among which
    // "Scene" is ticked because the folder's default is "sc".
    EXPECT_EQ(entries.mid(5, 6),
        (QStringList {QStringLiteral("-"), QStringLiteral("Default Subdocument Type|-2|0|0"),
            QStringLiteral("Structure-Based|-2|0|1"), QStringLiteral("Chapter|-2|0|1"), QStringLiteral("Scene|-2|1|1"),
            QStringLiteral("(Unnamed section type)|-2|0|1")}));
    EXPECT_EQ(pullDown->text(), QStringLiteral("Chapter"));
    EXPECT_FALSE(pullDown->font().italic());

    // Choosing: own type, subdocuments' type, the settings.
    const QList<QAction*> actions = menu->actions();
    // The names appear twice in the menu, so the tag must decide what is changed. Position 3 is
    // "Scene" among the own types and sets "sc"; position 8 is "Chapter" among the subdocument
    // types and sets "ch"; the last entry opens the settings on tab 0 and changes no type.
    inspector.changeSectionType(actions.value(3));
    inspector.changeSectionType(actions.value(8));
    inspector.changeSectionType(actions.last());
    EXPECT_EQ(window.sectionTypeChanges.value(0), std::make_pair(folder->uniqueID(), QStringLiteral("sc")));
    EXPECT_EQ(window.subdocumentTypeChanges.value(0), std::make_pair(folder->uniqueID(), QStringLiteral("ch")));
    EXPECT_EQ(window.settingsTabs, QList<qint64> {0});

    // A type that vanished from the list shows the effective type's name.
    folder->setSectionType(QStringLiteral("gone"));
    inspector.updateCurrentSectionType();
    EXPECT_EQ(pullDown->text(), QStringLiteral("Scene"));
    EXPECT_FALSE(pullDown->font().italic());

    // Items without text: "N/A", nothing ticked, the controls off.
    const PLMBinderDocumentPointer picture = window.add(QStringLiteral("Map"), PLMBinderDocument::ImageType);
    inspector.setBinderDocument(picture);
    EXPECT_EQ(pullDown->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(pullDown->isEnabled());
    EXPECT_FALSE(inspector.includeInCompileButton()->isEnabled());
    for (const QString& entry : menuEntries(*menu))
        EXPECT_FALSE(entry.contains(QStringLiteral("|1|1")) && !entry.startsWith(QStringLiteral("Edit")))
            << entry.toStdString();
}

QByteArray pngData(const QColor& colour)
{
    // The colour shows where a stored picture came from: green is the image item's file, blue the
    // picture held in a text.
    return testpictures::png(QSize(4, 4), colour);
}

TEST_F(InspectorViewControllerTest, PicturesDroppedOnTheCardBecomeTheItemsOwn)
{
    QTemporaryDir folder;
    const QString mapFile = folder.filePath(QStringLiteral("map.png"));
    QFile out(mapFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pngData(Qt::green));
    // Closing writes the buffered bytes out. The file is read by path further down while this
    // object still exists, so it can't be left to the destructor.
    out.close();
    const PLMBinderDocumentPointer map = window.add(QStringLiteral("Map"), PLMBinderDocument::ImageType);
    window.files.insert(map->uniqueID(), mapFile);
    inspector.setBinderDocument(chapter);

    // A binder item of this project: only an image item.
    QMimeData binderItems;
    // The bytes are a placeholder. The window looks only at whether the format is present and
    // answers with the item set in its dragged member, so the cases below change that member and
    // keep the same drag.
    binderItems.setData(PLMPasteboardTypeBinderItem, QByteArray("items"));
    platform::DraggingInfo drag;
    drag.data = &binderItems;
    window.dragged = scene;
    EXPECT_FALSE(inspector.imageView_validateDrop(drag));
    EXPECT_FALSE(inspector.imageView_acceptDrop(drag));
    // The drag still carries binder items, but the window can't name one of its own. That differs
    // from a drag without binder items, and both asking and dropping have to cope with the null
    // pointer.
    window.dragged = nullptr; // from another project
    EXPECT_FALSE(inspector.imageView_validateDrop(drag));
    window.dragged = map;
    EXPECT_TRUE(inspector.imageView_validateDrop(drag));
    // A copy that fails changes nothing but takes the drop.
    window.savesFail = true;
    // The result says that the drop was handled, not that the picture was stored. It is true
    // although the save fails, and the card must still have no picture of its own afterwards.
    EXPECT_TRUE(inspector.imageView_acceptDrop(drag));
    EXPECT_FALSE(inspector.hasCustomIndexCardImage());
    window.savesFail = false;
    EXPECT_TRUE(inspector.imageView_acceptDrop(drag));
    EXPECT_TRUE(inspector.hasCustomIndexCardImage());
    EXPECT_EQ(QImage(window.cardPictures.value(chapter->uniqueID())).pixelColor(0, 0), QColor(Qt::green));

    // A one-character text holding a picture; two characters are refused.
    platform::MutableAttributedString imageText(QString(platform::AttachmentCharacter),
        {{platform::AttachmentAttributeName,
            platform::identityValue(platform::TextAttachment::make(
                platform::FileWrapper::regularFile(pngData(Qt::blue), QStringLiteral("photo.png"))))}});
    QMimeData formatted;
    formatted.setData(JXPasteboardTypeFormattedText, JXFormattedTextPasteboard::dataWithAttributedString(imageText));
    // The drag holds a plain pointer to data on the test's stack, so the data must be declared
    // outside any narrower scope than the drag's use. Pointing it elsewhere also ends the binder
    // case, as this data has no such format.
    drag.data = &formatted;
    EXPECT_TRUE(inspector.imageView_validateDrop(drag));
    EXPECT_TRUE(inspector.imageView_acceptDrop(drag));
    // Exactly one name, although two pictures were stored: the one from the binder was copied by
    // path and leaves no name. It also shows that the name in the text's attachment is passed on.
    EXPECT_EQ(window.savedPictureNames, QStringList {QStringLiteral("photo.png")});
    EXPECT_EQ(QImage(window.cardPictures.value(chapter->uniqueID())).pixelColor(0, 0), QColor(Qt::blue));
    platform::MutableAttributedString twoCharacters(imageText);
    twoCharacters.append(platform::AttributedString(QStringLiteral("x")));
    QMimeData longer;
    longer.setData(JXPasteboardTypeFormattedText, JXFormattedTextPasteboard::dataWithAttributedString(twoCharacters));
    drag.data = &longer;
    EXPECT_FALSE(inspector.imageView_validateDrop(drag));
    EXPECT_FALSE(inspector.imageView_acceptDrop(drag));

    // "Clear Image" is offered while the item's own picture shows, and brings back what was there before.
    EXPECT_FALSE(inspector.canClearIndexCardImage());
    // The picture is stored but the card still shows the synopsis, which is why clearing was
    // refused a line earlier. Only with the picture in view may the command be offered.
    inspector.setSynopsisShowsImage(true);
    ASSERT_TRUE(inspector.canClearIndexCardImage());
    QMenu menu;
    inspector.indexCardPictureView()->extendMenu(menu);
    ASSERT_FALSE(menu.actions().isEmpty());
    EXPECT_EQ(menu.actions().last()->text(), QStringLiteral("Clear Image"));
    menu.actions().last()->trigger();
    EXPECT_FALSE(inspector.hasCustomIndexCardImage());
    EXPECT_FALSE(inspector.indexCardPictureView()->hasImage());
    EXPECT_FALSE(inspector.canClearIndexCardImage());
}

TEST_F(InspectorViewControllerTest, CardTakesTheLabelTintTitleHeightAndDates)
{
    window.tints.insert(scene->uniqueID(), QColor(200, 220, 255));
    inspector.setBinderDocument(scene);
    EXPECT_EQ(inspector.indexCardView()->backgroundColor(), QColor(200, 220, 255));
    // This item has no entry in the tints, so the window answers with an invalid colour. The card
    // must drop the colour of the item before and not keep it.
    inspector.setBinderDocument(chapter);
    EXPECT_NE(inspector.indexCardView()->backgroundColor(), QColor(200, 220, 255));
    // The title band follows the title font: its line height, rounded, and two points.
    EXPECT_GE(inspector.indexCardView()->headerHeight(), 10);
    EXPECT_EQ(inspector.indexCardView()->headerHeight(), std::round(inspector.indexCardView()->headerHeight()));

    const QDateTime created = QDateTime::fromSecsSinceEpoch(1700000000);
    chapter->setCreatedDate(created);
    inspector.setBinderDocument(scene);
    inspector.setBinderDocument(chapter);
    // Compared in whole minutes, so the seconds need not survive the date field. 1700000000 lies
    // 20 seconds past a full minute, and both sides divide to 28333333 whether or not these 20
    // seconds are kept.
    EXPECT_EQ(inspector.createdDateTextField()->dateTime().toSecsSinceEpoch() / 60, created.toSecsSinceEpoch() / 60);
    EXPECT_TRUE(inspector.modifiedDateTextField()->isReadOnly());

    // The notes' lines and the card's theme follow their preferences at once.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    auto* notes = static_cast<JXNotesTextView*>(inspector.notesTextView());
    // The current value is read and then turned round, so the test holds whatever the default is.
    // A fixed value could equal the default, and then no change would be seen.
    const bool lines = notes->drawsNotepadLines();
    defaults.setBool(QStringLiteral("PLMNotesHaveLines"), !lines);
    EXPECT_EQ(notes->drawsNotepadLines(), !lines);
    defaults.setInteger(QStringLiteral("PLMIndexCardTheme"), 3);
    EXPECT_EQ(inspector.indexCardType(), 3u);
    EXPECT_TRUE(inspector.indexCardView()->usesRoundedStyle());
    defaults.removeObject(QStringLiteral("PLMNotesHaveLines"));
    defaults.removeObject(QStringLiteral("PLMIndexCardTheme"));
}

TEST_F(InspectorViewControllerTest, MediaTimeStampsGoIntoTheFocusedNotes)
{
    inspector.setBinderDocument(chapter);
    QWidget* view = inspector.view();
    // Keyboard focus exists only in an active window, so the view has to be shown and active
    // before any widget can take it. The assertion ends the test early if that fails, since the
    // checks below would mean nothing.
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    // Without the focus the command is the editors'.
    EXPECT_FALSE(inspector.canInsertMediaFileTimeStamp());
    EXPECT_FALSE(inspector.insertMediaFileTimeStamp());
    inspector.notesTextView()->setFocus();
    ASSERT_TRUE(waitForFocus(inspector.notesTextView()));
    // The notes have the focus now but there is no player, so the command is still off. It takes
    // both: the check above lacked the focus, this one lacks the player, and the next one has
    // both.
    EXPECT_FALSE(inspector.canInsertMediaFileTimeStamp());
    window.showsPlayer = true;
    EXPECT_TRUE(inspector.canInsertMediaFileTimeStamp());
    EXPECT_TRUE(inspector.insertMediaFileTimeStamp());
    EXPECT_EQ(window.notes.value(chapter->uniqueID())->string(), QStringLiteral("[00:01:02]"));
    view->hide();
}

} // namespace

TEST_F(InspectorViewControllerTest, TheSortCommandIsOffInAnEmptyBookmarkTableAndLeftToTheWindowElsewhere)
{
    QWidget* view = inspector.view();
    view->resize(300, 600);
    view->show();
    inspector.setBinderDocument(chapter);
    inspector.changeTab(1);
    view->activateWindow();
    // Makes the window active for Qt without waiting for the window system, so that the focus
    // checks below have an active window to work with.
    QApplication::setActiveWindow(view->window());
    // Nothing in the inspector has the focus: the window decides.
    view->clearFocus();
    // The answer has three states: nullopt leaves the command to the window, while true or false
    // is the inspector's own decision. The sort itself mirrors this, and its false here means that
    // it was not taken.
    EXPECT_EQ(inspector.canSortFocusedList(), std::nullopt);
    EXPECT_FALSE(inspector.sortFocusedList(true));

    JXTableView* table = inspector.bookmarksPane()->bookmarksTableView();
    table->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == table; }, 2000));
    EXPECT_EQ(table->numberOfRows(), 0);
    // With the table focused the inspector answers for itself, and false because there are no
    // rows. Returning nullopt here would hand the command on to the window.
    EXPECT_EQ(inspector.canSortFocusedList(), std::optional<bool>(false));
    // Taken (nothing to sort), so the binder's sort never runs for it.
    EXPECT_TRUE(inspector.sortFocusedList(true));
}

// The bookmarks pane is made when its page first shows: an inspector that opened on an item's notes has none,
// and choosing the pane makes it, shown at once, for the item inspected then.
TEST_F(InspectorViewControllerTest, TheBookmarksPaneIsMadeWhenItFirstShowsForTheInspectedItem)
{
    inspector.setBinderDocument(chapter);
    // Chosen explicitly, so that the inspector stands on the notes whatever pane it would have
    // opened on. Otherwise the bookmarks pane might exist before the first check.
    inspector.changeTab(0);
    QWidget* view = inspector.view();
    view->resize(300, 600);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_FALSE(inspector.isBookmarksPaneMade());
    inspector.changeTab(1);
    ASSERT_TRUE(inspector.isBookmarksPaneMade());
    PLMInspectorBookmarksPane* pane = inspector.bookmarksPane();
    // The pane did not exist when the item was set, so it can't have received it then. It must be
    // given the inspected item at the moment it is made.
    EXPECT_EQ(pane->binderDocument(), chapter);
    EXPECT_TRUE(pane->view()->isVisible());
    EXPECT_EQ(inspector.currentView(), pane->view());
}

// Each notification the inspector follows, sent about the inspected item, about another item, from another
// project, and without user info: only the first (and, where the notification may leave its items out, the
// last) brings the change into the panes.
TEST_F(InspectorViewControllerTest, NotificationsChangeThePanesOnlyForTheirProjectAndItem)
{
    // How a notification says which item it is about: a single item under "BinderDocument", a list
    // under the key for changed or for deleted items, the item itself as the sender, or not at all
    // because it concerns the whole project.
    enum Naming { ByBinderDocument, ByChangedList, ByDeletedList, ByObject, ProjectWide };
    struct Case {
        const char* name;
        QString notification;
        Naming naming;
        bool actsWithoutUserInfo;
        std::function<void()> change; // what the project changed before telling
        std::function<bool()> shown; // whether the panes show it
        std::function<void()> undo;
    };
    const PLMBinderDocumentPointer item = chapter;
    // Several cases look at something other than what their notification is named for, such as the
    // compile checkbox for the custom metadata settings. What counts is whether the panes were
    // loaded again, and any value that was changed on the item shows that. The setters alone must
    // not move the panes, or the variants that expect no change would fail.
    const QList<Case> cases {
        {"title", PLMBinderDocumentTitleDidChangeNotification, ByBinderDocument, false,
            [&] { item->setTitle(QStringLiteral("Return")); },
            [&] { return inspector.indexCardView()->textField()->text() == QStringLiteral("Return"); },
            [&] { item->setTitle(QStringLiteral("Arrival")); }},
        {"label or status", PLMBinderDocumentsLabelOrStatusDidChangeNotification, ByChangedList, true,
            [&] { item->setLabel(5); },
            [&] { return inspector.labelPopup()->currentText() == QStringLiteral("Chapter"); },
            [&] { item->setLabel(-1); }},
        {"metadata", PLMBinderDocumentsMetaDataDidChangeNotification, ByChangedList, true,
            [&] { item->setIncludeInExport(false); }, [&] { return !inspector.includeInCompileButton()->isChecked(); },
            [&] { item->setIncludeInExport(true); }},
        {"metadata by item", PLMBinderDocumentsMetaDataDidChangeNotification, ByBinderDocument, true,
            [&] { item->setIncludeInExport(false); }, [&] { return !inspector.includeInCompileButton()->isChecked(); },
            [&] { item->setIncludeInExport(true); }},
        {"custom metadata settings", PLMCustomMetaDataSettingsDidChangeNotification, ProjectWide, true,
            [&] { item->setIncludeInExport(false); }, [&] { return !inspector.includeInCompileButton()->isChecked(); },
            [&] { item->setIncludeInExport(true); }},
        {"section type of items", PLMBinderDocumentsSectionTypesDidChangeNotification, ByChangedList, true,
            [&] { item->setSectionType(QStringLiteral("ch")); },
            [&] { return inspector.sectionTypePullDown()->text().contains(QStringLiteral("Chapter")); },
            [&] { item->setSectionType(QString()); }},
        {"items inserted", PLMBinderDocumentsWereInsertedNotification, ProjectWide, true,
            [&] { item->setSectionType(QStringLiteral("ch")); },
            [&] { return inspector.sectionTypePullDown()->text().contains(QStringLiteral("Chapter")); },
            [&] { item->setSectionType(QString()); }},
        {"modified date", PLMBinderDocumentModifiedDateDidChangeNotification, ByObject, false,
            [&] { item->setIncludeInExport(false); }, [&] { return !inspector.includeInCompileButton()->isChecked(); },
            [&] { item->setIncludeInExport(true); }},
        {"type converted", QStringLiteral("PLMBinderDocumentTypeWasConvertedNotification"), ByBinderDocument, false,
            [&] { inspector.panesGiven.clear(); },
            [&] {
                // Emptied, then filled again.
                return inspector.panesGiven.size() >= 2 && !inspector.panesGiven.first()
                    && inspector.panesGiven.last() == item && inspector.binderDocument() == item;
            },
            [] {}},
        {"bookmarks updated", QStringLiteral("PLMBinderDocumentBookmarksWereUpdatedNotification"), ByBinderDocument,
            false,
            [&] {
                // The keywords serve as the visible sign: they light the indicator on pane 2's
                // button, but only if the buttons are updated after this change.
                item->setKeywords({QVariantMap {{QStringLiteral("keywordID"), 1}}});
            },
            [&] { return inspector.tabButton(2)->showsContentIndicator(); }, [&] { item->setKeywords({}); }},
        {"to be deleted", PLMBinderDocumentWillBeDeletedNotification, ByDeletedList, false, [] {},
            [&] { return !inspector.binderDocument(); }, [] {}},
    };
    // Only the address matters. It is a sender that is not this project's object, which is all
    // that tells a notification from another project apart.
    int otherProject = 0;
    const void* project = window.notificationObject();
    for (const Case& c : cases) {
        for (const char* variant : {"item", "other item", "other project", "no user info"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + variant);
            // Undoing a case restores the item but not the panes, and setting the same item again
            // would not reload them. Going through null makes each variant start from panes that
            // show the item as it is.
            inspector.setBinderDocument(nullptr);
            inspector.setBinderDocument(item);
            const bool forItem = variant == std::string("item");
            const bool withoutInfo = variant == std::string("no user info");
            const PLMBinderDocumentPointer named = variant == std::string("other item") ? scene : item;
            QVariantMap info;
            switch (c.naming) {
            case ByBinderDocument:
                info.insert(QStringLiteral("BinderDocument"), QVariant::fromValue(named));
                break;
            case ByChangedList:
                info.insert(PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {named}));
                break;
            case ByDeletedList:
                info.insert(PLMBinderDocumentsToBeDeletedKey, QVariant::fromValue(PLMBinderDocumentList {named}));
                break;
            case ByObject:
            case ProjectWide:
                break;
            }
            const void* object = variant == std::string("other project") ? &otherProject : project;
            // When the item is the sender, there is no project object to compare. Another item and
            // another project then look the same, and both are sent with the other item's address.
            if (c.naming == ByObject)
                object = variant == std::string("other project") || variant == std::string("other item")
                    ? static_cast<const void*>(scene.get())
                    : static_cast<const void*>(item.get());
            // For the project-wide cases everything but the other project acts. With the item as
            // sender, missing user info changes nothing, as the sender still names it. For the
            // rest, the inspected item acts, another item or project does not, and missing user
            // info follows the flag: the title case then stays still, the label case reloads.
            const bool expected = c.naming == ProjectWide
                ? (forItem || withoutInfo || variant == std::string("other item"))
                : c.naming == ByObject ? (forItem || withoutInfo)
                : withoutInfo          ? c.actsWithoutUserInfo
                                       : forItem;
            // The change comes before the post, as a project changes first and tells afterwards.
            // The panes are read straight after the post and before the undo, so the inspector has
            // to react within the notification and not in a later turn of the event loop.
            c.change();
            platform::NotificationCenter::defaultCenter().post(
                c.notification, object, withoutInfo ? QVariantMap() : info);
            EXPECT_EQ(c.shown(), expected);
            c.undo();
        }
    }
}

TEST_F(InspectorViewControllerTest, PreferencesAndTheAppearanceReachTheNotesAndTheCard)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Every key is registered through the preferences' observation.
    for (const QString& key : PLMInspectorViewController::preferencesToObserve())
        EXPECT_TRUE(PLMPreferencesPanelController::preferenceKeysObservedBy(&inspector).contains(key))
            << key.toStdString();

    // The notes font reaches empty notes only.
    inspector.setBinderDocument(chapter);
    const QString fontKey = QStringLiteral("PLMNotesFont");
    QFont font = QApplication::font();
    // An unusual size, so that finding it in the typing attributes can only mean that the
    // preference arrived. The 33 set further down plays the same part, and there the old 12 must
    // remain because the notes are no longer empty.
    font.setPointSizeF(31);
    defaults.setObject(fontKey, PLMPreferenceValues::fontValue(font));
    EXPECT_EQ(
        inspector.notesTextView()->typingAttributes().value(platform::FontAttributeName).value<QFont>().pointSizeF(),
        31);
    // Text goes straight into the storage that the view shows. From here on the notes count as
    // written, and a new default font must leave the typing attributes alone.
    window.notes.value(chapter->uniqueID())->replaceCharacters(platform::Range(0, 0), QStringLiteral("Written."));
    QFont written = QApplication::font();
    written.setPointSizeF(12);
    inspector.notesTextView()->setTypingAttributes({{platform::FontAttributeName, written}});
    font.setPointSizeF(33);
    defaults.setObject(fontKey, PLMPreferenceValues::fontValue(font));
    EXPECT_EQ(
        inspector.notesTextView()->typingAttributes().value(platform::FontAttributeName).value<QFont>().pointSizeF(),
        12);
    defaults.removeObject(fontKey);

    // In the dark appearance the notes take the override colour while the preference asks for it.
    defaults.setBool(QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor"), true);
    defaults.setColor(QStringLiteral("PLMDarkModeInspectorTextColor"), QColor(200, 180, 40));
    EXPECT_FALSE(inspector.notesLayoutManager()->overrideTextColor().isValid()); // light: none
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    // Nothing but the palette is changed, so the dark appearance must be recognised from it. The
    // events are processed afterwards to let the change reach the inspector before the colour is
    // read.
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    QApplication::setPalette(dark);
    QApplication::processEvents();
    EXPECT_EQ(inspector.notesLayoutManager()->overrideTextColor(), QColor(200, 180, 40));
    // Switching the preference off must remove the colour at once, while the palette is still
    // dark. So both the appearance and the preference are needed, and a change to either has to
    // bring a new decision.
    defaults.setBool(QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor"), false);
    EXPECT_FALSE(inspector.notesLayoutManager()->overrideTextColor().isValid());
    // The palette belongs to the application and not to the fixture. Left dark, it would carry
    // over into the tests that follow.
    QApplication::setPalette(light);
    QApplication::processEvents();
    defaults.removeObject(QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor"));
    defaults.removeObject(QStringLiteral("PLMDarkModeInspectorTextColor"));

    // Closing the project ends the observation.
    platform::NotificationCenter::defaultCenter().post(
        PLMBinderDocumentWillCloseNotification, window.notificationObject());
    // No observed key may remain after the project closes, or a later preference change would
    // still call an inspector that has let go of its item.
    EXPECT_TRUE(PLMPreferencesPanelController::preferenceKeysObservedBy(&inspector).isEmpty());
    EXPECT_FALSE(inspector.binderDocument());
}

TEST_F(InspectorViewControllerTest, ADelayedUpdateAfterASnapshotNeverOutlivesTheInspector)
{
    // The view stays with the window when the inspector goes; the update the snapshot asked for goes too
    // (had it run, it would have lit the keywords button of the view left behind).
    auto doomed = std::make_unique<PLMInspectorViewController>(window);
    // Becomes the parent of the inspector's view, so the view is owned by it and can remain when
    // the inspector is destroyed.
    QWidget windowStandIn;
    doomed->view()->setParent(&windowStandIn);
    doomed->setBinderDocument(chapter);
    // A QPointer turns null when its widget is destroyed. The check at the end can thus tell a
    // button that stayed dark from one that no longer exists.
    const QPointer<JXBasicHeaderSelectionButton> leftBehind = doomed->tabButton(2);
    ASSERT_TRUE(leftBehind);
    chapter->setKeywords({QVariantMap {{QStringLiteral("keywordID"), 1}}});
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentSnapshotWasTakenNotification,
        window.notificationObject(), {{QStringLiteral("BinderDocument"), QVariant::fromValue(chapter)}});
    EXPECT_FALSE(leftBehind->showsContentIndicator());
    // Destroyed before the event loop turns, so the update is still waiting at this point. The
    // inspector must cancel it on its way out.
    doomed.reset();
    chapter->setKeywords({});

    // While the inspector lives, the pane buttons follow once the event loop turns.
    inspector.setBinderDocument(chapter);
    // The keywords are set again before the event loop has turned. A leftover update of the
    // destroyed inspector would run in the same loop as the living one's, find these keywords and
    // light the old button.
    chapter->setKeywords({QVariantMap {{QStringLiteral("keywordID"), 1}}});
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentSnapshotWasTakenNotification,
        window.notificationObject(), {{QStringLiteral("BinderDocument"), QVariant::fromValue(chapter)}});
    EXPECT_FALSE(inspector.tabButton(2)->showsContentIndicator());
    // Waiting turns the event loop, which the delayed update needs. The check just before it shows
    // that the update is not done within the notification.
    EXPECT_TRUE(QTest::qWaitFor([&] { return inspector.tabButton(2)->showsContentIndicator(); }, 2000));
    // By now the cancelled update would have run as well.
    ASSERT_TRUE(leftBehind) << "the view left with the window went with the inspector";
    EXPECT_FALSE(leftBehind->showsContentIndicator());
    chapter->setKeywords({});
}
