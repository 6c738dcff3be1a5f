/*
 * Puts a forwarding wrapper around the real project services that composition mode works with, so
 * that tests run on a real project and still can make the hand-back or a picture save fail, supply
 * a backdrop and count calls. The fixture at the end sets a maker that builds the window
 * controller from this wrapper and a counting loading panel. Both fakes hold references to members
 * of the fixture, while further switches and records are static and are reset in TearDown. A test
 * opens the project window, enters with enterWith or with showing, and then works on
 * composition().
 */
#pragma once

// The fixture of the composition tests: a project with its window, and composition mode made with fakes that
// count what the tests look for.

#include "tests/app/window/WindowTestSupport.h"

#include "app/commands/PLMCompositionModeCommandIds.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/composition/PLMCompositionDisplayFade.h"
#include "app/composition/PLMCompositionPaperGeometry.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/composition/PLMFullScreenWindowController.h"
#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMCompositionTextActions.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/shell/PLMApplication.h"
#include "app/textview/ZRTTextView.h"
#include "framework/fullscreen/JXFullScreenContentView.h"
#include "framework/fullscreen/JXFullScreenControlPanel.h"
#include "framework/fullscreen/JXFullScreenWindow.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/text/AttributedString.h"

#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <stdexcept>

namespace compositiontests {

// A loading panel that only counts.
class CountingLoadingPanel final : public PLMCompositionLoadingPanel {
public:
    explicit CountingLoadingPanel(int& shows)
        : m_shows(shows)
    {
    }
    void show(QWidget*) override
    {
        // Counts calls, not changes of visibility: two calls in a row without a hide between them
        // count as two. A test that expects 1 therefore also finds out about a needless second
        // show.
        ++m_shows;
        // No widget is made; the flag alone answers isVisible, so a test can see that a show was
        // followed by a hide.
        m_visible = true;
    }
    void hide() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }

private:
    // The number belongs to whoever made the panel. The controller owns the panel itself, so a
    // test reads the count from its own variable, which has to outlive the panel.
    int& m_shows;
    bool m_visible = false;
};

// The real project's services, except that handing back can be made to fail.
class FailingHandBack final : public PLMCompositionProject {
public:
    // Takes over the real services but keeps a reference to the flag. A test can thus turn failing
    // on or off long after the controller has been built and has taken ownership of this object.
    FailingHandBack(std::unique_ptr<PLMCompositionProject> real, bool& fails)
        : m_real(std::move(real))
        , m_fails(fails)
    {
    }
    PLMProjectPort* mainDocument() const override { return m_real->mainDocument(); }
    // The real project's pointer is handed through. An address of the wrapper's own would not
    // match observers that were registered for the project's object.
    const void* notificationObject() const override { return m_real->notificationObject(); }
    platform::Responder* projectResponder() const override { return m_real->projectResponder(); }
    QString projectName() const override { return m_real->projectName(); }
    QString projectFilePath() const override { return m_real->projectFilePath(); }
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        return m_real->binderDocumentForUniqueID(uuid);
    }
    PLMBinderDocumentList allTextBinderDocuments() const override { return m_real->allTextBinderDocuments(); }
    std::shared_ptr<platform::TextStorage> mainTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item) override
    {
        return m_real->mainTextStorageForBinderDocument(item);
    }
    platform::UndoManager* undoManagerForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return m_real->undoManagerForBinderDocument(item);
    }
    platform::UndoManager* projectUndoManager() override { return m_real->projectUndoManager(); }
    platform::Attributes typingAttributesForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_real->typingAttributesForBinderDocument(item);
    }
    platform::Attributes defaultTextAttributes() const override { return m_real->defaultTextAttributes(); }
    quint64 characterCountForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_real->characterCountForBinderDocument(item);
    }
    bool editPlumeningsShowsTitles() const override { return m_real->editPlumeningsShowsTitles(); }
    bool plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return m_real->plumeningsShouldShowTitleForBinderDocument(item);
    }
    void updateRecentDocumentsWithBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        m_real->updateRecentDocumentsWithBinderDocument(item);
    }
    void setTitleOfBinderDocument(const QString& uuid, const QString& title) override
    {
        m_real->setTitleOfBinderDocument(uuid, title);
    }
    QVariant UIStateForKey(const QString& key) const override { return m_real->UIStateForKey(key); }
    void setUIElementState_forKey(const QVariant& value, const QString& key) override
    {
        m_real->setUIElementState_forKey(value, key);
    }
    void autosave() override { m_real->autosave(); }
    void setHasChanges() override { m_real->setHasChanges(); }
    // A null image means that no test has set a picture, and then the real project decides. With a
    // 400 by 100 picture in backdrop that picture is returned and the real project is not asked.
    QImage fullScreenBackgroundImage() const override
    {
        return backdrop.isNull() ? m_real->fullScreenBackgroundImage() : backdrop;
    }
    // Static because the wrapper is built inside the maker, where a test has no handle on it. Set
    // it before entering composition mode, so that the picture is there when the window is
    // prepared.
    static inline QImage backdrop;
    PLMTextEditorTextSettings compositionTextSettings() const override { return m_real->compositionTextSettings(); }
    void setCompositionTextSettings(const PLMTextEditorTextSettings& settings) override
    {
        m_real->setCompositionTextSettings(settings);
    }
    QWidget* projectWindow() const override { return m_real->projectWindow(); }
    PLMCompositionEditorState currentEditorState() const override { return m_real->currentEditorState(); }
    void removeEmptyTitlesInCurrentEditor() override { m_real->removeEmptyTitlesInCurrentEditor(); }
    QList<const platform::TextStorage*> textStoragesShownInProjectWindow() const override
    {
        return m_real->textStoragesShownInProjectWindow();
    }
    // Throws before anything is passed on, so the real project hears nothing of a failed hand-back
    // and its window keeps its state. The flag is read at each call: once it is false again, the
    // next closing goes through to the project.
    void compositionWindowWillClose(
        const PLMBinderDocumentList& shown, bool onSameScreen, JXBaseTextView* firstTextView) override
    {
        if (m_fails)
            throw std::runtime_error("the project window could not take the documents");
        m_real->compositionWindowWillClose(shown, onSameScreen, firstTextView);
    }
    PLMInspectorWindowPort* inspectorWindowServices() const override { return m_real->inspectorWindowServices(); }
    // With savesFail set, the && stops at its left side: the result is false and the real project
    // is not called, so no picture data reaches it. Otherwise the answer is the real project's
    // own.
    bool saveIndexCardPictureData(
        const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename) override
    {
        return !savesFail && m_real->saveIndexCardPictureData(item, data, filename);
    }
    static inline bool savesFail = false;
    std::optional<platform::AttributedString> textFromFlatRTFD(const QByteArray& data) const override
    {
        return m_real->textFromFlatRTFD(data);
    }
    void setIndexCardImageScaling_alignment_forBinderDocument_editedImageView(
        quint64 scaling, quint64 alignment, const PLMBinderDocumentPointer& item, const QWidget* imageView) override
    {
        m_real->setIndexCardImageScaling_alignment_forBinderDocument_editedImageView(
            scaling, alignment, item, imageView);
    }
    QVariantList projectBookmarks() const override { return m_real->projectBookmarks(); }
    void setProjectBookmarks(const QVariantList& bookmarks) override { m_real->setProjectBookmarks(bookmarks); }
    QColor currentRevisionColor() const override { return m_real->currentRevisionColor(); }
    QColor labelColorForTag(qint64 tag) const override { return m_real->labelColorForTag(tag); }
    // Not passed on, unlike its neighbours: the call is counted and no popover opens that could
    // take the focus or stay on the screen. The two casts keep the compiler from warning about
    // unused parameters.
    void showCommentPopover(const std::shared_ptr<JXComment>& comment, platform::TextView& textView) override
    {
        ++popoversShown;
        (void)comment;
        (void)textView;
    }
    // Shared by all wrappers made during a test, so the count goes on if a project is closed and
    // opened again within it.
    static inline int popoversShown = 0;
    PLMBinderDocumentPointer preparedNewBinderDocument(
        NewItemKind kind, quint64 textMode, const PLMBinderDocumentPointer& group) override
    {
        return m_real->preparedNewBinderDocument(kind, textMode, group);
    }
    void insertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index) override
    {
        m_real->insertBinderDocument_inParent_atIndex(item, parent, index);
    }
    PLMBinderDocumentList topLevelBinderDocuments() const override { return m_real->topLevelBinderDocuments(); }
    bool isInTrash(const PLMBinderDocumentPointer& item) const override { return m_real->isInTrash(item); }
    bool canAddNewTextFilesToParent(const PLMBinderDocumentPointer& parent) const override
    {
        return m_real->canAddNewTextFilesToParent(parent);
    }
    std::unique_ptr<platform::Menu> goToMenu(
        const PLMBinderDocumentList& shownItems, const QString& tickedUUID, const platform::CommandId& action) override
    {
        return m_real->goToMenu(shownItems, tickedUUID, action);
    }
    quint64 cumulativeTargetForBinderDocuments(const PLMBinderDocumentList& items, qint64* type) const override
    {
        return m_real->cumulativeTargetForBinderDocuments(items, type);
    }
    void toggleFullScreenCompositionMode() override { m_real->toggleFullScreenCompositionMode(); }
    PLMBinderDocumentPointer binderDocumentForRepresentedObject(const QVariant& representedObject) const override
    {
        return m_real->binderDocumentForRepresentedObject(representedObject);
    }
    // Moved on, not copied, so the wrapper keeps no share in the actions and does not lengthen
    // their life.
    void setCompositionTextActions(std::shared_ptr<PLMCompositionTextActions> actions) override
    {
        m_real->setCompositionTextActions(std::move(actions));
    }

    void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) override
    {
        m_real->revealBinderDocumentsInBinder(items);
    }
    void showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items) override
    {
        m_real->showQuickReferencePanelsForBinderDocuments(items);
    }
    QColor currentHighlightColor() const override { return m_real->currentHighlightColor(); }
    bool hasArbitraryCollection(const QString& identifier) const override
    {
        return m_real->hasArbitraryCollection(identifier);
    }
    bool arbitraryCollection_containsBinderDocument(
        const QString& identifier, const PLMBinderDocumentPointer& item) const override
    {
        return m_real->arbitraryCollection_containsBinderDocument(identifier, item);
    }
    void addBinderDocument_toArbitraryCollection(
        const PLMBinderDocumentPointer& item, const QString& identifier) override
    {
        m_real->addBinderDocument_toArbitraryCollection(item, identifier);
    }
    void addNewBinderDocumentToShownArbitraryCollection(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& after) override
    {
        m_real->addNewBinderDocumentToShownArbitraryCollection(item, after);
    }
    // Noted first and then passed on, so the real icons are still updated. The parameters arrive
    // as new, old, but the pair is stored as old, new: a text growing from 8 to 9 characters is
    // noted as {8, 9}.
    void updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength) override
    {
        iconUpdates.append({oldLength, newLength});
        m_real->updateIconsAfterTextChangeWithNewLength_oldLength(newLength, oldLength);
    }
    // In the order of the calls, with the old length first in each pair. Repeated equal changes
    // stay as separate entries.
    static inline QList<std::pair<qsizetype, qsizetype>> iconUpdates;
    bool autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
        platform::TextView& textView, const QList<platform::Range>& ranges, const std::optional<QStringList>& strings,
        const PLMBinderDocumentPointer& item) override
    {
        return m_real->autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
            textView, ranges, strings, item);
    }
    platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        JXBaseTextView& textView, const QVariant& link, platform::Responder* controller, int menuType) override
    {
        return m_real->customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
            textView, link, controller, menuType);
    }
    // Keeps the menu type asked for and still returns the real project's items. The methods for
    // link and look-up items beside it keep no such record, so a menu that calls all three adds
    // one entry.
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        JXBaseTextView& textView, platform::Responder* controller, int menuType, bool isTextTable) override
    {
        menuTypesAsked.append(menuType);
        return m_real->customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
            textView, controller, menuType, isTextTable);
    }
    static inline QList<int> menuTypesAsked;
    QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        JXBaseTextView& textView, const QString& lookUp, platform::Responder* controller, int menuType) override
    {
        return m_real->customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
            textView, lookUp, controller, menuType);
    }
    bool showLabelColorsInPlumenings() const override { return m_real->showLabelColorsInPlumenings(); }
    QColor tintedLabelColorForBinderDocument_backgroundColor_view(
        const PLMBinderDocumentPointer& item, const QColor& background, QWidget* view) const override
    {
        return m_real->tintedLabelColorForBinderDocument_backgroundColor_view(item, background, view);
    }
    void createPlumenerLinkInTextView_forBinderDocument_linkID(
        platform::TextView& textView, const PLMBinderDocumentPointer& item, const QString& targetUUID) override
    {
        m_real->createPlumenerLinkInTextView_forBinderDocument_linkID(textView, item, targetUUID);
    }
    bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const override
    {
        return m_real->textViewContainsPlumenerLinksInSelectedRanges(textView);
    }
    void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView) override
    {
        m_real->updatePlumenerLinksInTextViewToUseTargetTitles(textView);
    }
    QString binderDocumentUniqueIDForSender(const QObject* sender) const override
    {
        return m_real->binderDocumentUniqueIDForSender(sender);
    }

private:
    // Owned here and used without a check for null, so the constructor must be given an object.
    std::unique_ptr<PLMCompositionProject> m_real;
    // Refers to the fixture's handBackFails, which has to live as long as this object.
    bool& m_fails;
};

} // namespace compositiontests

using compositiontests::CountingLoadingPanel;
using compositiontests::FailingHandBack;

// The fixture for tests of composition mode. The base class supplies the project document, its
// window controller and the lookup of items by title; this class adds the fakes, preferences that
// keep a test free of fades and questions, and the ways into composition mode.
class CompositionWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        // Runs before the rest, so that the preferences and the maker below are put on top of what
        // the base has prepared.
        ProjectWindowTest::SetUp();
        // The program's preference defaults, as at launch.
        platform::UserDefaults::standard().registerDefaults(PLMPreferencesPanelController::initializedDefaults());
        // As at launch; then the maker of this test, with its fakes.
        PLMFullScreenWindowController::install();
        // Has to follow install(), or the program's own maker could take its place and the fakes
        // would not be used. The lambda captures this fixture, because the objects it makes refer
        // to handBackFails and loadingPanelShows.
        setCompositionModeMaker([this](PLMProjectPort& project) -> std::unique_ptr<PLMCompositionMode> {
            // Ownership is nested: the controller owns the wrapper, and the wrapper owns the real
            // services made for the project.
            auto made = std::make_unique<PLMFullScreenWindowController>(
                std::make_unique<FailingHandBack>(makeCompositionProject(project), handBackFails));
            // Replaced before the controller is handed out, so that no text can be loaded with the
            // program's own panel in place.
            made->setLoadingPanel(std::make_unique<CountingLoadingPanel>(loadingPanelShows));
            return made;
        });
        // No fade unless a test asks for one, and the project window stays.
        setDefault(PLMFullScreenFadeBetweenModes, false);
        // The typewriter notice is a modal question: answered once already.
        setDefault(QStringLiteral("PLMTypewriterScrollingInformation"), true);
        // A test that needs the window hidden sets this to true itself before it enters.
        setDefault(PLMFullScreenShouldHideMainWindow, false);
    }
    void TearDown() override
    {
        // Statics outlive the fixture object. Without these resets a picture, a failing save or
        // old records would carry over into the next test of the same process.
        FailingHandBack::backdrop = QImage();
        FailingHandBack::savesFail = false;
        FailingHandBack::popoversShown = 0;
        FailingHandBack::iconUpdates.clear();
        FailingHandBack::menuTypesAsked.clear();
        ProjectWindowTest::TearDown();
        // The maker holds the address of this fixture, so it must not stay set once the fixture is
        // destroyed.
        setCompositionModeMaker(nullptr);
        // Like the handler cleared next, this is a static hook that would otherwise stay in force
        // for tests that do not use composition mode.
        PLMApplication::setCompositionModeTest(nullptr);
        JXFullScreenWindow::setFlagsChangedHandler(nullptr);
    }

    PLMFullScreenWindowController& composition()
    {
        // The cast's result is used unchecked, so a document must be open and its mode must come
        // from the maker in SetUp. The controller can be reached before composition mode shows,
        // which some tests use to prepare it.
        return *dynamic_cast<PLMFullScreenWindowController*>(PLMProjectObjectsPort::of(*document).compositionMode());
    }
    QStringList shownTitles() { return titlesOf(composition().binderDocuments()); }
    // Keeps the order of the names and any repeats. The order matters for joined texts: with s1,
    // s2, s3 the item s3 becomes the component at index 2.
    PLMBinderDocumentList items(const QStringList& names) const
    {
        PLMBinderDocumentList list;
        for (const QString& name : names)
            list << item(name);
        return list;
    }
    // Enters through the project's own command, with the binder's selection when several are named.
    void enterWith(const QStringList& names)
    {
        // The list must not be empty, since its first name decides which document the editor has
        // to reach.
        PLMDocumentViewController* editor = controller->mainDocumentViewController();
        controller->window()->activateWindow();
        // ASSERT macros return from the function they stand in, which must be void. A failure here
        // ends this helper but not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
        binder().setFocus();
        selectInBinder(names);
        // The editor follows the binder's selection through the event loop, so the command must
        // wait until the first named item has arrived. Run earlier, it could find the previous
        // document.
        ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(names.first()); }))
            << editor->binderDocuments().size() << " " << row(names.first());
        // Loading the editor may have moved the focus. It is put back into the binder, and pending
        // events are handled, before the command runs.
        binder().setFocus();
        QApplication::processEvents();
        document->runCommand(plmcommand::toggleFullScreenCompositionMode, nullptr);
        ASSERT_TRUE(composition().isShowing());
    }
    // Composition mode on the items, shown joined when there are several.
    PLMFullScreenWindowController& showing(const QStringList& names)
    {
        openWindow();
        // Enters with the first item alone and changes to the full list afterwards. For s1 and s2
        // composition mode opens on s1 and then shows both joined. The project window is opened
        // here too, so the caller does not do it.
        enterWith({names.first()});
        composition().setBinderDocuments(items(names));
        return composition();
    }

    // Needs no reset in TearDown, because GoogleTest makes a new fixture object for each test. The
    // same holds for the count below.
    bool handBackFails = false;
    int loadingPanelShows = 0;
};
