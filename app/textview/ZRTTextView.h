#pragma once

#include "app/PlumenerExport.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/foundation/Range.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <functional>
#include <optional>

class JXComment;
class QMimeData;
class ZRTTextView;

namespace platform {
class MutableAttributedString;
} // namespace platform

// Posted (object: the view that holds the colour) when the annotation colour changed. The name keeps its
// misspelling ("Notifcation"): it is the name observers already listen for.
inline const QString JXTextViewAnnotationColorDidChangeNotifcation
    = QStringLiteral("JXTextViewAnnotationColorDidChangeNotifcation");
// Posted (object: the view) after its command turned typewriter scrolling on or off.
inline const QString JXTextViewDidToggleTypewriterScrollingNotification
    = QStringLiteral("JXTextViewDidToggleTypewriterScrollingNotification");
// Posted (object: the first text view) after a command changed the text focus mode.
inline const QString JXTextViewDidChangeTextFocusModeNotification
    = QStringLiteral("JXTextViewDidChangeTextFocusModeNotification");
// User default: the text focus mode last chosen (0 or unset: paragraphs).
inline const QString ZRTDefaultTextFocusModeKey = QStringLiteral("DefaultTextFocusMode");
// Undo action names of the typing aids and the notes commands.
inline const QString ZRTAutoCapitalizeActionName = QStringLiteral("AutoCapitalize");
inline const QString ZRTSuperscriptActionName = QStringLiteral("Superscript");
inline const QString ZRTPreserveFormattingActionName = QStringLiteral("Preserve Formatting");
inline const QString ZRTSetAnnotationColorActionName = QStringLiteral("Set Annotation Color");
inline const QString ZRTToggleQuotesActionName = QStringLiteral("Toggle Quotes");
// Posted (object: the first text view) after the ruler was shown or hidden.
inline const QString JXTextViewDidToggleRulerNotification = QStringLiteral("JXTextViewDidToggleRulerNotification");

// Pasteboard types as other programs name them (the older names are read, never written), and the
// program's formatted text.
inline const QString ZRTPasteboardTypeRTF = QStringLiteral("text/rtf");
inline const QString ZRTPasteboardTypeOlderRTF = QStringLiteral("application/rtf");
inline const QString ZRTPasteboardTypeString = QStringLiteral("text/plain");
inline const QString ZRTPasteboardTypeOlderString = QStringLiteral("text/plain;charset=utf-8");
inline const QString ZRTPasteboardTypeFileURL = QStringLiteral("text/uri-list");
inline const QString ZRTPasteboardTypeImage = QStringLiteral("application/x-qt-image");
// Undo action names of a comment card's drop.
inline const QString ZRTAddCommentActionName = QStringLiteral("Add Comment");
inline const QString ZRTAddFootnoteActionName = QStringLiteral("Add Footnote");
inline const QString ZRTMoveCommentActionName = QStringLiteral("Move Comment");
inline const QString ZRTMoveFootnoteActionName = QStringLiteral("Move Footnote");

// One range of the latest text change: where it was, and where its replacement stands once the change is
// made (moved by the replacements before it, the replacement's length). An attribute change has the same
// range twice.
struct ZRTEditRecord {
    platform::Range oldRange;
    platform::Range newRange;
    bool operator==(const ZRTEditRecord&) const = default;
};

// What the writing view asks of its owner; every operation is optional (std::nullopt / nullptr: the view's
// own default: no cursor, allow, the proposed range, insert, capitalise, add, hide, not in script mode).
class PLM_EXPORT ZRTTextViewDelegate : public JXBaseTextViewDelegate {
public:
    virtual std::optional<QCursor> cursorForTextView(ZRTTextView& textView) { return std::nullopt; }
    virtual std::optional<bool> textView_shouldAllowAutoCompletionForRange(ZRTTextView& textView, platform::Range range)
    {
        return std::nullopt;
    }
    virtual std::optional<platform::Range> textView_rangeForUserCompletion(
        ZRTTextView& textView, platform::Range proposedRange)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> textView_shouldInsertAutoCompletionString_forPartialWordRange_movement_isFinal(
        ZRTTextView& textView, const QString& completion, platform::Range partialWordRange, qint64 movement,
        bool isFinal)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> textView_shouldAutoCapitalizeRange_isCapitalizingI(
        ZRTTextView& textView, platform::Range range, bool isCapitalizingI)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> textView_shouldAddCommentAtRange_isFootnote(
        ZRTTextView& textView, platform::Range range, bool isFootnote)
    {
        return std::nullopt;
    }
    virtual void textView_didAddComment(ZRTTextView& textView, const std::shared_ptr<JXComment>& comment) { }
    virtual std::optional<bool> textViewShouldHideRuler(ZRTTextView& firstTextView) { return std::nullopt; }
    virtual std::optional<bool> textViewIsInScriptMode(ZRTTextView& textView) { return std::nullopt; }
};

// The program's writing view: the framework's base text view with the settings of a whole text (kept on the
// layout manager's first text view, so that the pages of a page view share them), the record of the ranges
// each change touched, the current-line highlight and scrolling a range to the top. The editor's own view
// (PLMTextView) and the other writing places build on it. Main thread only.
class PLM_EXPORT ZRTTextView : public JXBaseTextView {
    Q_OBJECT
public:
    explicit ZRTTextView(QWidget* parent = nullptr);
    explicit ZRTTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent = nullptr);
    ~ZRTTextView() override;

    // The platform delegate when it is a ZRTTextViewDelegate.
    ZRTTextViewDelegate* writingDelegate() const;
    // Text checking may capitalise a range only when the delegate agrees (yes without an answer).
    bool jxShouldAutoCapitalizeRange_isCapitalizingI(platform::Range range, bool isCapitalizingI) override;

    // --- The first text view rule: settings of the whole text live on the layout manager's first view

    bool isFirstTextView() const;
    // The layout manager's first text view (this view without a layout manager or when that view is no
    // writing view).
    ZRTTextView* firstTextView() const;

    platform::Attributes defaultCommentAttributes() const { return first().m_defaultCommentAttributes; }
    void setDefaultCommentAttributes(const platform::Attributes& attributes);
    platform::Attributes defaultFootnoteAttributes() const { return first().m_defaultFootnoteAttributes; }
    void setDefaultFootnoteAttributes(const platform::Attributes& attributes);
    bool usesCustomFootnotesFont() const { return first().m_usesCustomFootnotesFont; }
    void setUsesCustomFootnotesFont(bool uses);
    QFont footnotesFont() const { return first().m_footnotesFont; }
    void setFootnotesFont(const QFont& font);
    QString footnoteMarker() const { return first().m_footnoteMarker; }
    void setFootnoteMarker(const QString& marker);
    // Copy as Markdown converts linked footnotes with this view's marker.
    std::optional<QString> footnoteMarkerForCopying() const override { return footnoteMarker(); }
    bool drawsNotepadLines() const { return first().m_drawsNotepadLines; }
    void setDrawsNotepadLines(bool draws);
    bool drawsTextOnLine() const { return first().m_drawsTextOnLine; }
    void setDrawsTextOnLine(bool draws);
    bool highlightsCurrentLine() const { return first().m_highlightsCurrentLine; }
    void setHighlightsCurrentLine(bool highlights);
    // Invalid: derived from the insertion point and background colours.
    QColor currentLineHighlightColor() const { return first().m_currentLineHighlightColor; }
    void setCurrentLineHighlightColor(const QColor& color);
    bool currentLineHighlightHasBorder() const { return first().m_currentLineHighlightHasBorder; }
    void setCurrentLineHighlightHasBorder(bool hasBorder);
    bool superscriptsOrdinals() const { return first().m_superscriptsOrdinals; }
    void setSuperscriptsOrdinals(bool superscripts);
    bool autoCapitalizesSentences() const { return first().m_autoCapitalizesSentences; }
    void setAutoCapitalizesSentences(bool capitalizes);
    bool autoCapitalizesI() const { return first().m_autoCapitalizesI; }
    void setAutoCapitalizesI(bool capitalizes);
    bool allowsAnnotationsAndFootnotes() const { return first().m_allowsAnnotationsAndFootnotes; }
    void setAllowsAnnotationsAndFootnotes(bool allows);
    QColor annotationColor() const { return first().m_annotationColor; }
    // An invalid colour stands for the red annotation colour; an equal colour changes nothing; otherwise
    // JXTextViewAnnotationColorDidChangeNotifcation is posted.
    void setAnnotationColor(const QColor& color);
    static QColor redAnnotationColor();
    // The pasteboard types the base view reads, richest first; and the types pasteboard data holds, with the
    // platform's own forms of strings, files and pictures named as well (shared with the notes view).
    static const QStringList& baseReadablePasteboardTypes();
    static QStringList pasteboardTypesOfData(const QMimeData& data);
    // Whether the list allows the type (no list allows every type); the string and RTF types in their forms.
    static bool pasteboardTypeIsAllowed(const std::optional<QStringList>& allowed, const QString& type);
    static bool isStringPasteboardType(const QString& type);
    static bool isRTFPasteboardType(const QString& type);
    // The richest of the base types that is offered and allowed; empty when there is none.
    static QString richestBasePasteboardType(const QStringList& offered, const std::optional<QStringList>& allowed);
    // How a drop of addresses reads: as files when one of them is a local file, else as addresses. Nothing
    // when a rich text view is given a local file that is not a picture: files come in only when each is one.
    static std::optional<platform::PasteboardType> fileURLPasteboardReading(const QMimeData& data, bool richText);
    bool usesTypewriterScrolling() const { return first().m_usesTypewriterScrolling; }
    void setUsesTypewriterScrolling(bool uses);
    bool allowsTypewriterScrolling() const { return first().m_allowsTypewriterScrolling; }
    void setAllowsTypewriterScrolling(bool allows);
    // 0 a quarter, 1 a third, 2 half, 3 two thirds, 4 three quarters of the visible height.
    quint64 typewriterScrollingPosition() const { return first().m_typewriterScrollingPosition; }
    void setTypewriterScrollingPosition(quint64 position);
    bool allowsTextFocus() const { return first().m_allowsTextFocus; }
    void setAllowsTextFocus(bool allows);
    // 0 off, 1 line, 2 sentence, 3 paragraph.
    qint64 textFocusMode() const { return first().m_textFocusMode; }
    void setTextFocusMode(qint64 mode);
    bool autoCompletionEnabled() const { return first().m_autoCompletionEnabled; }
    void setAutoCompletionEnabled(bool enabled);
    // The selection is drawn with the background colour of these attributes (the platform's highlight
    // without one).
    platform::Attributes selectedTextAttributes() const { return m_selectedTextAttributes; }
    void setSelectedTextAttributes(const platform::Attributes& attributes);
    QColor selectionBackgroundColor() const override;
    // Writing switches the preferences set; the desktop has no engine for them yet, so they are kept only.
    bool smartInsertDeleteEnabled() const { return m_smartInsertDeleteEnabled; }
    void setSmartInsertDeleteEnabled(bool enabled) { m_smartInsertDeleteEnabled = enabled; }
    bool isAutomaticTextReplacementEnabled() const { return m_automaticTextReplacementEnabled; }
    void setAutomaticTextReplacementEnabled(bool enabled) { m_automaticTextReplacementEnabled = enabled; }
    bool isAutomaticLinkDetectionEnabled() const { return m_automaticLinkDetectionEnabled; }
    void setAutomaticLinkDetectionEnabled(bool enabled) { m_automaticLinkDetectionEnabled = enabled; }
    bool isAutomaticDataDetectionEnabled() const { return m_automaticDataDetectionEnabled; }
    void setAutomaticDataDetectionEnabled(bool enabled) { m_automaticDataDetectionEnabled = enabled; }
    bool isGrammarCheckingEnabled() const { return m_grammarCheckingEnabled; }
    void setGrammarCheckingEnabled(bool enabled) { m_grammarCheckingEnabled = enabled; }
    // The ranges the change being reported touched (on the first text view); empty outside a report.
    const QList<ZRTEditRecord>& editedTextRanges() const { return first().m_editedTextRanges; }
    void clearEditedTextRanges();
    void addObjectToEditedTextRanges(const ZRTEditRecord& record);
    void addObjectsToEditedTextRanges(const QList<ZRTEditRecord>& records);
    void removeLastObjectFromEditedTextRanges();

    // The names of the settings of the whole text, which the text editor copies when it replaces its views.
    static QStringList keyPathsToObserveForMultipleTextViewSynchronization();
    // Copies the settings of the whole text from another view onto this one.
    void takeSettingsOfWholeTextFrom(const ZRTTextView& other);

    // --- Process-wide state

    static bool isChangingSelection();
    static bool isStillSelecting();

    // --- Queries

    qint64 wordCount() const;
    // This view is one page of a page view.
    bool isPage() const { return m_isPage; }
    void setIsPage(bool isPage) { m_isPage = isPage; }
    bool isInScriptMode();
    bool isInsertingCompletion() const { return m_insertingCompletion; }

    // --- Current line, redisplay, scrolling

    // The line of the insertion point across the view's width; null unless this view shows the start of an
    // empty selection.
    QRectF highlightedLineRect();
    void redrawOldHighlightedLineRect();
    QRectF lastHighlightedLineRect() const { return m_lastHighlightedLineRect; }
    // Marks the visible part of every view of the layout manager for drawing.
    void redisplayVisibleTextViewsAvoidingAdditionalLayout(bool avoidAdditionalLayout);
    // Scrolls so that the range's first line stands at the top of the visible area.
    void scrollRangeToTop(platform::Range range);
    // The colour the highlight is filled with, and its border's.
    QColor effectiveCurrentLineHighlightColor() const;
    QColor currentLineHighlightBorderColor() const;

    // --- Typewriter scrolling (ZRTTextViewTypewriter.cpp): the typing line is kept at a fixed height of the
    // visible area, and the view is padded below its text so that the last line reaches that height too.

    // Per view (default yes): an edit away from the typewriter line scrolls only as far as its line moved.
    bool typewriterScrollingScrollsInPlaceUponEditRangeChanges() const { return m_typewriterScrollsInPlace; }
    void setTypewriterScrollingScrollsInPlaceUponEditRangeChanges(bool inPlace)
    {
        m_typewriterScrollsInPlace = inPlace;
    }
    // The fraction of the visible height, from the top, at which the typing line's bottom is kept.
    static double typewriterLineFraction(quint64 position);
    void toggleTypewriterScrolling();
    // Scrolls the selection's line to the typewriter line (editing: after a text change, where an edit away
    // from that line may only follow its line's movement).
    void jumpToSelectionForTypewriterScrollingWhileEditing(bool editing);
    // The system's jump to the selection, or the typewriter jump while typewriter scrolling is on.
    void centerSelectionInVisibleArea();
    // The selection's first line in this view's unscaled coordinates; null when there is none.
    QRectF selectedLineRect();
    // The band round the typewriter line that counts as being on it (30 points high when editing, else 10).
    QRectF typewriterLineRectForJumpCheck(bool editing);
    // Scrolls so that the point (unscaled view coordinates) is the visible area's top left.
    void scrollToPointValAfterDelay(QPointF point);
    // The visible part of the view in its unscaled coordinates.
    QRectF visibleRectInViewCoordinates() const;
    // Adds the typewriter padding while typewriter scrolling is on.
    void setFrameSize(QSize size) override;

    // --- Text focus: only the current line, sentence or paragraph shows at full strength

    bool canUseTextFocus() const { return allowsTextFocus() && textFocusMode() != 0; }
    // The command of the focus mode menu items (their tags are the modes): choosing the current mode turns
    // focus off.
    void changeTextFocusMode(qint64 tag);
    void toggleCurrentTextFocusMode();
    // The mode the toggle turns on (remembered for the process, read from the defaults the first time).
    static qint64 rememberedTextFocusMode();
    void updateTextFocusIfNecessary();
    void updateTextFocusRangeForCurrentSelection();
    void clearTextFocus();
    void updateMonitorLiveScrollingForTextFocusMode();
    void scrollViewDidLiveScrollNotification(const platform::Notification& notification);
    // The range focus gives the layout manager for the selection in a mode; NotFound for none.
    platform::Range textFocusRangeForSelection(qint64 mode);

    // --- Typing aids (ZRTTextViewTypingAids.cpp)

    // Capitals after sentence ends and for a lone "i", run after a single typed character.
    void autoCapitalize();
    // Raises the suffix of an ordinal number ("1st") just completed.
    void superscriptOrdinals();
    // Swaps the case of one character, undoably.
    void toggleCapitalizationForCharacterAtIndex(qsizetype index);
    static QStringList phrasesNotToCapitalize();
    // Re-runs the text checking over the range.
    void updateSubstitutionsWithRange(platform::Range range);
    // The quotation marks of the spell checker's language: opening and closing double, opening and closing
    // single.
    static QStringList userQuotationMarks();
    // Opens the completion list the typing pause asked for.
    void triggerAutoComplete();
    static bool completionWasSuggestedWhileTyping();
    void setInsertingCompletion(bool inserting) { m_insertingCompletion = inserting; }
    // How the typing pause is timed: a scheduler asked to run the trigger after the delay (a negative delay
    // cancels the pending one); nullptr restores the event loop's timers. Answers the previous one.
    using AutoCompleteScheduler = std::function<void(ZRTTextView& view, double seconds)>;
    static AutoCompleteScheduler setAutoCompleteScheduler(AutoCompleteScheduler scheduler);
    void preserveFormattingOfSelectedText();
    void performQuoteToggles();
    // The colour commands: the annotation under the selection takes the new colour, which becomes the
    // colour of new annotations.
    void changeColor(const QColor& color) override;
    void changeForegroundColorFromMenu(QObject* sender);
    void changeBackgroundColorFromMenu(QObject* sender);
    platform::Range rangeForUserCompletion() const override;
    void insertCompletion(
        const QString& completion, platform::Range partialWordRange, qint64 movement, bool isFinal) override;

    // --- Inline and linked notes (ZRTTextViewNotes.cpp)

    void inlineAnnotationFromSelectedText();
    void inlineFootnoteFromSelectedText();
    void addCommentAtSelection();
    void addFootnoteAtSelection();
    bool canAddCommentOrFootnote() const;
    platform::Range rangeForNewComment() const;
    platform::Range rangeForNewFootnote() const;
    // Whether the selection can grow to the whole annotation, footnote or linked note under it, and the
    // command's title for it.
    bool canExpandSelectionToEncloseMarkUp(QString* title = nullptr) const;
    void expandSelectionToEncloseAllMarkUp();
    void convertInlineAnnotationsToMarginCommentsInSelection();
    void convertMarginCommentsToInlineAnnotationsInSelection();
    void convertInlineFootnotesToMarginFootnotesInSelection();
    void convertMarginFootnotesToInlineFootnotesInSelection();
    // In a joined text, the ranges cut at the component boundaries (titles and separators left out).
    QList<platform::Range> rangesIntersectingAggregatedTextStoragesFromRanges(
        const QList<platform::Range>& ranges) const;

    // --- Commands

    // Scrolling a page or to either end of the text drops the text focus until the selection changes.
    bool doCommand(const platform::CommandId& command) override;

    // --- Ruler

    bool isRulerVisible() const { return first().m_rulerVisible; }
    // Records whether the ruler shows, for the text editor that shows it; unlike toggleRuler it neither asks
    // nor posts.
    void setRulerVisible(bool visible) { first().m_rulerVisible = visible; }
    void toggleRuler();

    // --- Pasteboard (ZRTTextViewPasteboard.cpp): between the program's views rich text travels in the
    // formatted-text flavour (styles, inline notes, linked comments); other programs get RTF and plain text
    // with the linked notes inline. Pictures travel inside the RTF. A plain-text view is the base view.

    // Types named by their identifiers, each the order the view tries or offers them in.
    virtual QStringList readablePasteboardTypes() const;
    virtual QStringList writablePasteboardTypes() const;
    virtual QStringList acceptableDragTypes() const;
    // The type a paste or drop reads of the offered ones; empty for none. allowed: every type when none.
    virtual QString preferredPasteboardTypeFromArray_restrictedToTypesFromArray(
        const QStringList& offeredTypes, const std::optional<QStringList>& allowedTypes) const;
    virtual bool readSelectionFromPasteboard_type(const QMimeData& data, const QString& type);
    virtual bool writeSelectionToPasteboard_type(QMimeData& data, const QString& type);
    // Offers the preferred readable type of the data (the base view's choice for plain text).
    bool readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly) override;
    using JXBaseTextView::readSelectionFromPasteboard;
    // Writes every writable type (the base view's for plain text).
    void writeSelectionToPasteboard(QMimeData& data) override;
    // The copy the flavours are made of: the selected ranges in order, joined by line feeds, without the
    // separator marks of a joined text.
    platform::MutableAttributedString attributedStringForPasteboardCopy() const;
    // While a drop is being read: its data is the drag's, not the clipboard's.
    bool isReadingDragPasteboard() const { return m_readingDragPasteboard; }
    // Whether Option (Alt) is held in the current event.
    virtual bool optionKeyHeld() const;
    // A dragged comment card dropped on the text: anchors the comment there (with a new unique ID), moving it
    // when it is anchored in this text already. Every change is asked for first; when one is refused,
    // nothing changes and the answer is false.
    bool readCommentFromPasteboard(const QMimeData& data);

    // --- Overrides

    bool shouldChangeTextInRanges(
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
    // The records describe the change being reported and are dropped after it: a change made without the
    // change protocol (undo, redo) reports none, and its owner looks at the selection it left.
    void didChangeText() override;
    void setSelectedRanges(
        const QList<platform::Range>& ranges, platform::SelectionAffinity affinity, bool stillSelecting) override;
    void setTypingAttributes(const platform::Attributes& attributes) override;
    void drawViewBackgroundInRect(QPainter& painter, QRectF rect) override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Over an image, a double click opens the image inspector and a right click gives the image menu
    // (ZRTTextViewImages.cpp).
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void initZRTTextView();
    // The writing aids' and notes' commands, in the view's registry.
    void registerWritingCommands();
    const ZRTTextView& first() const;
    ZRTTextView& first();
    bool forwardsToFirst() const { return !isFirstTextView(); }
    ZRTTextView* viewForBeginningOfSelection() const;

    platform::Attributes m_defaultCommentAttributes;
    platform::Attributes m_defaultFootnoteAttributes;
    bool m_usesCustomFootnotesFont = true;
    QFont m_footnotesFont;
    QString m_footnoteMarker;
    bool m_drawsNotepadLines = false;
    bool m_drawsTextOnLine = true;
    bool m_highlightsCurrentLine = false;
    QColor m_currentLineHighlightColor;
    bool m_currentLineHighlightHasBorder = true;
    bool m_superscriptsOrdinals = false;
    bool m_autoCapitalizesSentences = true;
    bool m_autoCapitalizesI = true;
    bool m_allowsAnnotationsAndFootnotes = true;
    QColor m_annotationColor;
    bool m_usesTypewriterScrolling = false;
    bool m_allowsTypewriterScrolling = true;
    quint64 m_typewriterScrollingPosition = 2;
    bool m_allowsTextFocus = true;
    qint64 m_textFocusMode = 0;
    bool m_autoCompletionEnabled = false;
    platform::Attributes m_selectedTextAttributes;
    bool m_smartInsertDeleteEnabled = true;
    bool m_automaticTextReplacementEnabled = false;
    bool m_automaticLinkDetectionEnabled = false;
    bool m_automaticDataDetectionEnabled = false;
    bool m_grammarCheckingEnabled = false;
    QList<ZRTEditRecord> m_editedTextRanges;
    QRectF m_lastHighlightedLineRect;
    bool m_rulerVisible = false;
    bool m_isPage = false;
    bool m_insertingCompletion = false;
    bool m_readingDragPasteboard = false;
    // Typewriter scrolling: the outcome of one jump carried to the next.
    bool m_typewriterScrollsInPlace = true;
    // The open completion list was opened by the typing pause.
    bool m_completionListFromTyping = false;
    bool m_typewriterModeWasUsingPreferredScrollPoint = false;
    platform::Range m_previousTypewriterLineSelection = platform::Range::notFound();
    double m_typewriterLineOriginYBeforeEdit = 0;
    bool m_textChangeShouldTriggerTypewriterJump = false;
    platform::ObserverToken m_liveScrollObservation;

    // The frame sizing with the typewriter padding.
    void applyFrameSize(QSize size);
    // After-change steps of didChangeText.
    void runTypingAidsAfterChange();
    void scheduleAutoCompleteAfterChange();
    // The annotation step of the colour commands; false when no annotation took the colour.
    bool annotateWithColor(const QColor& color);
    void convertSelectionWith(const QString& sourceAttribute, bool widenToRuns, const QString& actionName,
        const std::function<void(platform::MutableAttributedString&)>& conversion);
};
