#pragma once

#include "app/PlumenerExport.h"
#include "app/textview/ZRTTextView.h"
#include "framework/text/JXTextImageResizer.h"

#include <QPointer>
#include <optional>

class PLMBinderController;
class PLMBinderDocument;
class PLMProjectPort;
class QDropEvent;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

namespace platform {
class PrintInfo;
} // namespace platform

// Pasteboard types of item lists the main window's copy commands write: item UUIDs to become a table of
// contents, or an indented list of links.
inline const QString PLMPasteboardTypeLinksToC = QStringLiteral("com.quorvane.plumener.pasteboard.links-toc");
inline const QString PLMPasteboardTypeStructuredLinks
    = QStringLiteral("com.quorvane.plumener.pasteboard.structured-links");
// Posted (object: the first text view) before a table of contents is asked for, and after it went in.
inline const QString ZRTTextViewWillInsertToCNotification = QStringLiteral("ZRTTextViewWillInsertToCNotification");
inline const QString ZRTTextViewDidInsertToCNotification = QStringLiteral("ZRTTextViewDidInsertToCNotification");
// User default: a dragged image item goes in as an image linked to its file instead of a copy.
inline const QString PLMBinderImageDraggingCreatesLinks = QStringLiteral("PLMBinderImageDraggingCreatesLinks");
// The prefix of links to items of any project: the package path (percent-encoded) and "?id=" the UUID.
inline const QString PLMExternalItemLinkPrefix = QStringLiteral("x-plumener-item://");

// The editor's text view: the writing view an editor pane, the copyholder and the quick-reference panels
// type in. On top of the writing view it knows the project: binder items dropped or pasted become document
// links, linked lists or tables of contents, image items insert their picture, and items of another open
// project become "x-plumener-item://" links.
class PLM_EXPORT PLMTextView : public ZRTTextView, public JXImageEditorCustomInfo {
    Q_OBJECT
public:
    explicit PLMTextView(QWidget* parent = nullptr);
    explicit PLMTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent = nullptr);
    ~PLMTextView() override;

    // The writing view's settings of the whole text and the binder.
    static QStringList keyPathsToObserveForMultipleTextViewSynchronization();
    void takeSettingsOfWholeTextFrom(const ZRTTextView& other);

    // --- Settings of the whole text (kept on the first text view)

    // The binder of the project whose text is shown (not owned; the owner clears it before the binder goes).
    PLMBinderController* binderController() const;
    void setBinderController(PLMBinderController* controller);
    PLMProjectPort* mainDocument() const;
    // The item whose text holds the selection; none when it cannot be told.
    PLMBinderDocumentPointer currentBinderDocument() const;
    // Completion offers item titles.
    bool completeUsesTitles() const;
    void setCompleteUsesTitles(bool uses);
    // The indent step and page-number tab of a table of contents; below 0 (tab: 0 or below) when never set.
    double tocIndentation() const;
    void setTocIndentation(double indentation);
    double tocRightMargin() const;
    void setTocRightMargin(double margin);
    bool tocUsesPageWidthForRightMargin() const;
    void setTocUsesPageWidthForRightMargin(bool uses);

    // --- Drops

    // Set only while a drop is performed: whether the drag comes from outside this project, and its source.
    bool isDragExternal() const { return m_dragExternal; }
    void setDragExternal(bool external) { m_dragExternal = external; }
    QObject* dragSource() const { return m_dragSource; }
    void setDragSource(QObject* source) { m_dragSource = source; }
    // Performs the drop with the drag's source (the widget that started it in this program, or none).
    bool performDragOperation(QDropEvent* event, QObject* source);

    // --- Pasteboard

    QStringList readablePasteboardTypes() const override;
    QStringList acceptableDragTypes() const override;
    // Item drags: an image item inserts its picture (a link with Option), another item a link (with Option
    // what the writing view would choose); a plain string gives way to item lists.
    QString preferredPasteboardTypeFromArray_restrictedToTypesFromArray(
        const QStringList& offeredTypes, const std::optional<QStringList>& allowedTypes) const override;
    bool readSelectionFromPasteboard_type(const QMimeData& data, const QString& type) override;
    using ZRTTextView::readSelectionFromPasteboard;
    // The items listed under the type as linked titles at the selection: a table of contents (links-toc,
    // "title\t<$p>" with a right tab and indents by binder level), a structured list (structured-links,
    // indented), or a plain list (binder-uuid, one link a line).
    bool readLinkedListFromPasteboard_type(const QMimeData& data, const QString& type);

    // Whether a drop comes from outside the project's own windows.
    static bool dropComesFromOutsideProject(const QDropEvent& event, QObject* source, const PLMProjectPort* document);
    // Whether the range lies inside one of the (non-empty) ranges: it adds nothing to it.
    static bool rangeLiesInsideOneOf(platform::Range range, const QList<platform::Range>& ranges);
    // Drags of an item of another open project: its doc-bookmark-url names a package other than the
    // project's.
    static bool shouldFallBackOnExternalLinkDragFromPasteboard_mainDocument(
        const QMimeData& data, const PLMProjectPort* document);
    // Links the dropped-on selection to the other project's item, or inserts its title linked; false when
    // nothing went in.
    static bool fallBackOnExternalLinkDragFromPasteboard_textView(const QMimeData& data, JXBaseTextView& textView);
    // The package path and item UUID of an "x-plumener-item://" URL; nothing when it is no such URL.
    struct ExternalItemLink {
        QString projectPath;
        QString uniqueID;
    };
    static std::optional<ExternalItemLink> externalItemLinkFromURLString(const QString& urlString);

    // Shared with the notes view: an image item from the binderImage type (its picture, or a link to its
    // file when PLMBinderImageDraggingCreatesLinks says so), and the move of rich text dragged from another
    // of the project's text views (its selection is deleted).
    static bool readBinderImageFromPasteboard_textView(const QMimeData& data, JXBaseTextView& view,
        PLMProjectPort* document, const PLMBinderDocumentPointer& currentItem);
    static void deleteDraggedTextFromSourceView(
        QObject* dragSource, const platform::TextView& target, PLMProjectPort* document);

    // The page a table of contents is laid out for: the compile's print settings when its format has
    // page settings, else the project's; none without a project.
    std::optional<platform::PrintInfo> pageSettingsPrintInfo() const;

    // --- Commands (PLMTextViewCommands.cpp)

    // Undo action names of the commands.
    static const QString PasteAsScreenplayActionName;
    static const QString InsertSceneBreakActionName;
    static const QString MarkRevisedActionName;
    static const QString RemoveRevisionColorActionName;
    static const QString RemoveRevisionsActionName;
    static const QString StrikethroughActionName;

    // A pasted screenplay is plain-text form when a line with content starts with a space.
    static bool isPlainTextScreenplayString(const QString& text);
    // Lines of a screenplay as Fountain spaces them: a blank line between elements, none after a likely
    // character name or a parenthetical. A text that begins with a blank line or holds two in a row is
    // taken as Fountain already and comes back unchanged.
    static QString fountainFormOfScreenplayString(const QString& text);
    // The general clipboard's plain text as script text of the project (beeps without any).
    void pasteAsScreenplay();
    bool pasteScreenplayString(const QString& text);
    // Replace All (tag 4) cannot work across the documents of a joined text: an alert says so.
    void performFindPanelAction(QObject* sender);
    // "#" centred on a line of its own.
    void insertSceneBreak();
    // Colours the selection in the revision colour, or takes the revision colour off (the whole text with
    // an empty selection), putting back the colours of the runs' styles.
    void markRevised();
    // Takes the five revision colours off the selection (the whole text with an empty selection).
    void unmarkAllRevisionsInSelection();
    // In revision mode strikethrough goes on in the revision colour, range by range.
    void strikethroughWithRevisionColor();
    // Copy as Fountain in script mode, else Copy as Markdown.
    void copyAsMarkdownOrFountain();
    void orderFrontLinkPanel();
    bool canEditLinkFromContextualMenu(const QVariant& link) const override;
    bool canRemoveLinkFromContextualMenu(const QVariant& link) const override;
    // Asks whether to make the formatting at the selection the default of this project or of all.
    void makeFormattingDefault();
    // The attributes Make Formatting Default takes.
    platform::Attributes attributesForDefaultFormatting() const;
    // The sender's represented dictionary names an image item's file ("Filepath", "PreferredFilename",
    // "BinderUUID"): a linked image of it goes in at the selection.
    void insertImageLinkedToFileFromMenu(QObject* sender);
    void addBackLinkIfNecessaryToImageDocumentWithUUID(const QString& uniqueID);
    // A linked image of one of the project's image items shows the item's binder path and a button to
    // reveal it.
    std::optional<bool> imageEditorShowsCustomInfoForSymbolicImageFileWrapper_stringValue_customButtonTitle(
        const platform::FileWrapper& fileWrapper, QString* stringValue, QString* customButtonTitle) override;
    bool respondsToImageEditorCustomAction() const override { return true; }
    void performImageEditorCustomActionForSymbolicImageFileWrapper(
        const std::shared_ptr<platform::FileWrapper>& fileWrapper) override;
    // Completion of item titles.
    void completeDocumentTitle();
    QStringList completionsForPartialWordRange(
        platform::Range partialWordRange, qsizetype* indexOfSelectedItem) override;

    // Shared with the notes view: the titles of the project's items that continue the partial word (each
    // once, binder order); the link sheet on the selection's document link (false: not a document link);
    // a linked image's item; an image item's file inserted as a linked image.
    static QStringList itemTitleCompletions(const PLMProjectPort* document, const QString& partialWord);
    static bool orderFrontPlumenerLinkSheetForTextView(
        JXBaseTextView& textView, PLMProjectPort* document, const PLMBinderDocumentPointer& currentItem);
    static bool isDocumentLink(const QVariant& link);
    static PLMBinderDocumentPointer imageItemForSymbolicImage(
        const platform::FileWrapper& fileWrapper, const PLMProjectPort* document);
    static bool insertImageLinkedToFile(JXBaseTextView& textView, const QVariant& representedObject);
    static void addImageBackLink(
        PLMProjectPort* document, const QString& uniqueID, const PLMBinderDocumentPointer& currentItem);
    static void revealImageItemForSymbolicImage(const platform::FileWrapper& fileWrapper, PLMProjectPort* document);
    // Whether link editing may be offered at the selection (the link panel's validation).
    static bool canOrderFrontLinkPanel(const JXBaseTextView& textView);

    // --- Ruler: a tab marker dragged off the ruler does not make the text jump

    bool rulerViewShouldRemoveMarker(platform::RulerView& ruler, const platform::RulerMarker& marker) override;
    void rulerViewDidRemoveMarker(platform::RulerView& ruler, const platform::RulerMarker& marker) override;
    void restoreScrollViewScrolling();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The view's commands, in its registry (PLMTextViewCommands.cpp).
    void registerCommands();
    QColor currentRevisionColor() const;
    PLMTextView& firstPLMTextView();
    const PLMTextView& firstPLMTextView() const;
    bool readBinderImageFromPasteboard(const QMimeData& data);
    bool readTableOfContentsFromPasteboard(const QMimeData& data, const QString& type);
    // An item dropped onto the selection links it; nothing when the drop is no such drop.
    std::optional<bool> linkSelectionToDroppedItem(const QMimeData& data);
    void addBackLinkToBinderDocument(const PLMBinderDocumentPointer& target);
    void deleteDraggedTextFromSource();

    PLMBinderController* m_binderController = nullptr;
    bool m_completeUsesTitles = false;
    double m_tocIndentation = -1;
    double m_tocRightMargin = -1;
    bool m_tocUsesPageWidthForRightMargin = true;
    bool m_dragExternal = false;
    QPointer<QObject> m_dragSource;
};
