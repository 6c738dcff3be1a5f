// The project and its window as the targets panel and the statistics and history sheets see them.
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMStatisticsProjectPort.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "app/window/PLMWindowMakers.h"
#include "platform/foundation/IndexSet.h"

#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/document/PLMCompositionMode.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "app/ports/PLMProjectTargetsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMProjectWritingSessionPort.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"

#include <QFileInfo>
#include <QScrollArea>
namespace {

// Adapts one project document to what the statistics and targets views ask for. The methods look
// up the matching narrower port of m_document at the moment of the call and keep no results here,
// so an answer follows the project as it then is.
class PLMWindowStatisticsProject final : public PLMStatisticsProjectPort {
public:
    explicit PLMWindowStatisticsProject(PLMProjectPort& document)
        : m_document(document)
    {
    }

    const void* notificationObject() const override
    {
        return PLMProjectNotificationsPort::of(m_document).notificationObject();
    }
    QString projectPath() const override { return PLMProjectPathPort::of(m_document).projectPath(); }
    QString projectName() const override
    {
        return QFileInfo(PLMProjectPathPort::of(m_document).projectPath()).completeBaseName();
    }
    // The composition window comes first while composition mode is showing, so that a sheet opens
    // over the window in use. Otherwise the main window is taken, or null where the project has no
    // main window controller, which a caller must allow for.
    QWidget* sheetParentWindow() const override
    {
        // The unchecked dereference relies on this test: isInCompositionMode is true only when the
        // mode object exists and is showing.
        if (isInCompositionMode())
            return compositionModeOfDocument(m_document)->compositionWindow();
        const std::shared_ptr<platform::WindowController> window
            = PLMProjectMainWindowPort::of(m_document).mainWindowController();
        return window ? window->window() : nullptr;
    }
    bool isInCompositionMode() const override
    {
        const PLMCompositionMode* mode = compositionModeOfDocument(m_document);
        return mode && mode->isShowing();
    }
    QDateTime now() const override { return PLMProjectItemsPort::now(); }
    void setHasChanges() override { PLMProjectChangesPort::of(m_document).setHasChanges(true); }
    QVariant UIStateForKey(const QString& key) const override
    {
        return PLMProjectUIStatesPort::of(m_document).UIStateForKey(key);
    }
    void setUIElementState_forKey(const QVariant& value, const QString& key) override
    {
        PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(value, key);
    }

    const PLMProjectTargetSettings& targetSettings() const override
    {
        return PLMProjectTargetValuesPort::of(m_document).projectTargetSettings();
    }
    PLMProjectTargetsPort& targets() override { return PLMProjectTargetsPort::of(m_document); }

    qint64 sessionWordCount() const override { return PLMProjectWritingSessionPort::of(m_document).sessionWordCount(); }
    qint64 sessionCharacterCount() const override
    {
        return PLMProjectWritingSessionPort::of(m_document).sessionCharacterCount();
    }

    // Picks the binder item whose contents are counted: the current compile group, or the draft
    // folder of the binder. Without a binder controller the draft folder is null, so the methods
    // built on this one test the result before using it.
    PLMBinderDocumentPointer group(bool compileGroup) const
    {
        if (compileGroup)
            return PLMProjectObjectsPort::of(m_document).compileDraftHelper().currentCompileGroup();
        return PLMProjectBinderPort::of(m_document).binderController()
            ? PLMProjectBinderPort::of(m_document).binderController()->draftFolder()
            : nullptr;
    }
    // Two choices decide the list: whether the target counts the compile group or the draft
    // folder, and whether just exportable items count. A missing group gives an empty list.
    PLMBinderDocumentList draftTargetItems() const override
    {
        const PLMBinderDocumentPointer counted
            = group(PLMProjectTargetValuesPort::of(m_document).draftTargetCountsCurrentCompileGroup());
        if (!counted)
            return {};
        // A collection contributes just its direct children, whereas a group in the binder
        // contributes its descendants at every depth. The same split applies to the exportable and
        // the unfiltered lists.
        const bool collection = counted->isRepresentedCollectionType();
        if (PLMProjectTargetValuesPort::of(m_document).draftTargetOnlyCountsExportable())
            return collection ? counted->exportableChildren() : counted->exportableDescendants();
        if (collection)
            return counted->binderChildren();
        PLMBinderDocumentList items = counted->binderDescendants();
        // The group is taken out of its own descendants, so that its own text does not count
        // towards the target set for its contents.
        items.removeAll(counted);
        return items;
    }
    QString countedGroupTitle(bool compileGroup) const override
    {
        const PLMBinderDocumentPointer counted = group(compileGroup);
        return counted ? counted->displayTitleForMainDocument(&m_document) : QString();
    }
    qint64 wordCountForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return qint64(PLMItemTextQueriesPort::of(m_document).wordCountForBinderDocument(item));
    }
    qint64 characterCountForBinderDocument(const PLMBinderDocumentPointer& item) const override
    {
        return qint64(PLMItemTextQueriesPort::of(m_document).characterCountForBinderDocument(item));
    }
    PLMBinderDocumentList compilableBinderDocuments(bool compileGroup) override
    {
        PLMCompileDraftHelper& compile = PLMProjectObjectsPort::of(m_document).compileDraftHelper();
        const PLMBinderDocumentPointer counted = group(compileGroup);
        return counted ? compile.compilableBinderDocumentsInCompileGroup(counted) : PLMBinderDocumentList();
    }
    void clearCachedCompileGroup() override
    {
        PLMProjectObjectsPort::of(m_document).compileDraftHelper().clearCachedCompileGroup();
    }
    // Follows the window the user is working in. Composition mode answers while it shows, unless
    // the main window has the keyboard, in which case the main window's selection counts even
    // though composition mode is still open.
    PLMBinderDocumentList selectedBinderDocuments() const override
    {
        const PLMCompositionMode* mode = compositionModeOfDocument(m_document);
        const std::shared_ptr<platform::WindowController> controller
            = PLMProjectMainWindowPort::of(m_document).mainWindowController();
        // With no main window controller there is no window to compare with, so composition mode
        // answers whichever window is key.
        if (mode && mode->isShowing() && (!controller || platform::Application::keyWindow() != controller->window()))
            return mode->binderDocuments();
        // The cast of a null controller gives null too, so a missing controller and one of another
        // class both end in an empty list.
        const auto* window = dynamic_cast<const PLMMainWindowController*>(controller.get());
        return window ? window->currentSelectionIncludingAllEditorDocuments() : PLMBinderDocumentList();
    }
    // Prepares an item's text for counting in three steps: take the text, turn margin comments
    // into inline annotations if annotations count, then strip the notes that do not. A null item
    // or a missing storage gives empty text.
    platform::AttributedString textForCounting(
        const PLMBinderDocumentPointer& item, bool excludeAnnotations, bool excludeFootnotes) override
    {
        if (!item)
            return {};
        // Items that are not text have just a plain string to offer, so the two exclude flags have
        // no effect on them.
        if (!item->isTextType())
            return platform::AttributedString(PLMItemTextQueriesPort::of(m_document).textStringForBinderDocument(item));
        const std::shared_ptr<JXTextStorage> storage
            = PLMItemTextStoragesPort::of(m_document).mainTextStorageForBinderDocument(item);
        if (!storage)
            return {};
        // The conversion changes its argument in place, so it works on a separate mutable string
        // and not on the item's main text storage.
        platform::MutableAttributedString text(static_cast<const platform::AttributedString&>(*storage));
        // Comments in the margin are not part of the running text, so they have to be made inline
        // to be counted. When annotations are excluded this step is skipped, and the stripping
        // below deals with linked notes through its last argument.
        if (!excludeAnnotations)
            JXMutableAttributedStringPlumener::convertMarginCommentsToInlineAnnotations(text);
        if (excludeAnnotations || excludeFootnotes)
            return JXAttributedStringAdditions::
                attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
                    text, excludeAnnotations, excludeFootnotes, true);
        return text;
    }
    QString textStringForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return PLMItemTextQueriesPort::of(m_document).textStringForBinderDocument(item);
    }
    PLMCompiledStatistics compiledStatistics(const PLMBinderDocumentList& items, bool includeFootnotes) override
    {
        PLMCompileDraftHelper& compile = PLMProjectObjectsPort::of(m_document).compileDraftHelper();
        PLMCompiledStatistics result;
        // This call must come first: it compiles the items and leaves the counts in fields of the
        // shared helper. They are copied out straight after it, because another compile through
        // the same helper would replace them.
        result.text = compile.compiledAttributedStringForStatisticsFromBinderDocuments_includeFootnotes(
            items, includeFootnotes);
        result.words = qint64(compile.compiledWordCount);
        result.characters = qint64(compile.compiledCharacterCount);
        result.charactersWithoutSpaces = qint64(compile.compiledCharacterCountExcludingSpaces);
        result.paragraphs = qint64(compile.compiledParagraphCount);
        result.sentences = qint64(compile.compiledSentenceCount);
        return result;
    }
    qint64 printedPageCount(const platform::AttributedString& text) override
    {
        // A small view in a scroll area, as the compile lays out its print: only the page count is read.
        QScrollArea scroll;
        scroll.resize(100, 100);
        auto* view = new JXPageLayoutView(QRectF(0, 0, 100, 100));
        // The scroll area takes ownership of the view here and deletes it when it goes out of
        // scope, so the view must not be deleted separately.
        scroll.setWidget(view);
        // The paper and margins have to be known before the text is laid out, since the page count
        // read at the end depends on them.
        view->setPrintInfo(PLMProjectObjectsPort::of(m_document).compileDraftHelper().printInfoModifiedForPrinting());
        view->setUpForPrintingWithText_processFootnotes(text, false);
        return qint64(view->realPageCount());
    }

    QVariantList writingHistory() const override
    {
        return PLMProjectWritingSessionPort::of(m_document).writingHistory();
    }
    void bringWritingHistoryUpToDate() override
    {
        PLMProjectWritingSessionPort::of(m_document).updateWritingHistoryForcingTotalDraftCountUpdates(true);
    }

private:
    // Held by reference and not owned, so the document has to outlive this object.
    PLMProjectPort& m_document;
};

} // namespace

void PLMWindowMakers::installStatisticsProjectMaker()
{
    // Each call makes a new adapter owned by the caller. It keeps a reference to the document, so
    // the caller must let go of it before the document is destroyed.
    setStatisticsProjectMaker([](PLMProjectPort& document) -> std::unique_ptr<PLMStatisticsProjectPort> {
        return std::make_unique<PLMWindowStatisticsProject>(document);
    });
}
