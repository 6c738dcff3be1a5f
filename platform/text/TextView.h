#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/RulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/TextKeyCommandIds.h"
#include "platform/text/TextMovement.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QContextMenuEvent;
class QMimeData;
class QTimer;

namespace platform {

class LayoutManager;
class Menu;
class ParagraphStyle;
class TextContainer;
class TextList;
class TextStorage;
class TextView;
class TextViewAccessibility;
class UndoManager;

// Notifications of a text view (object: the view), with the platform's names. The selection notification
// carries the old selected range's string form under "NSOldSelectedCharacterRange".
inline const QString TextDidBeginEditingNotification = QStringLiteral("NSTextDidBeginEditingNotification");
inline const QString TextDidChangeNotification = QStringLiteral("NSTextDidChangeNotification");
inline const QString TextDidEndEditingNotification = QStringLiteral("NSTextDidEndEditingNotification");
inline const QString TextViewDidChangeSelectionNotification
    = QStringLiteral("NSTextViewDidChangeSelectionNotification");
inline const QString TextViewDidChangeTypingAttributesNotification
    = QStringLiteral("NSTextViewDidChangeTypingAttributesNotification");

// Which side of a line wrap (or bidi boundary) an insertion point belongs to.
enum class SelectionAffinity { Upstream = 0, Downstream = 1 };
// The unit a mouse selection grows by.
enum class SelectionGranularity { Character = 0, Word = 1, Paragraph = 2 };

// The delegate of a text view; every operation is optional (std::nullopt: no answer).
class PLM_PLATFORM_EXPORT TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    // Before a change: the ranges it replaces and, for a change of characters, the strings that replace
    // them; std::nullopt strings mean an attribute change. false refuses the change.
    virtual std::optional<bool> textViewShouldChangeTextInRanges(
        TextView& textView, const QList<Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
    {
        return std::nullopt;
    }
    virtual void textDidBeginEditing(TextView& textView) { }
    virtual void textDidChange(TextView& textView) { }
    virtual void textDidEndEditing(TextView& textView) { }
    // May change a selection before it is made.
    virtual std::optional<QList<Range>> textViewWillChangeSelection(
        TextView& textView, const QList<Range>& oldSelectedRanges, const QList<Range>& newSelectedRanges)
    {
        return std::nullopt;
    }
    virtual void textViewDidChangeSelection(TextView& textView, const QList<Range>& oldSelectedRanges) { }
    // May change (or refuse, answering the old ones) new typing attributes.
    virtual std::optional<Attributes> textViewShouldChangeTypingAttributes(
        TextView& textView, const Attributes& oldTypingAttributes, const Attributes& newTypingAttributes)
    {
        return std::nullopt;
    }
    virtual void textViewDidChangeTypingAttributes(TextView& textView) { }
    // A command ("insertNewline:", "moveLeft:" ...) before the view performs it; true when the delegate
    // did it instead.
    virtual std::optional<bool> textViewDoCommand(TextView& textView, const CommandId& command) { return std::nullopt; }
    // The undo manager the view registers its changes with; nullptr: the view's own.
    virtual UndoManager* undoManagerForTextView(TextView& textView) { return nullptr; }
    // The words a completion list offers for the partial word at the range (the view's own proposal given),
    // and which one it selects first (-1: none).
    virtual std::optional<QStringList> textViewCompletionsForPartialWordRange(
        TextView& textView, const QStringList& words, Range partialWordRange, qsizetype* indexOfSelectedItem)
    {
        return std::nullopt;
    }
    // A click on a link; true when handled (otherwise the view opens URLs).
    virtual std::optional<bool> textViewClickedOnLink(
        TextView& textView, const QVariant& link, qsizetype characterIndex)
    {
        return std::nullopt;
    }
    // The tool tip shown while the pointer rests over the character (the view's own tool tip given); an
    // empty answer shows none.
    virtual std::optional<QString> textViewWillDisplayToolTipForCharacterAtIndex(
        TextView& textView, const QString& toolTip, qsizetype characterIndex)
    {
        return std::nullopt;
    }
};

// What a paste or drop can read, in the order it is tried: file URLs, other URLs (file URLs too), rich
// text, plain strings, images. The first type whose read answers yes wins.
enum class PasteboardType { FileURL = 0, URL = 1, RichText = 2, String = 3, Image = 4 };

// What checking found in text: a result type (the checking type bits below), the range and, for
// substitutions and corrections, the replacement.
struct TextCheckingResult {
    quint64 resultType = 0;
    Range range;
    QString replacementString;
    bool operator==(const TextCheckingResult&) const = default;
};
namespace TextCheckingType {
inline constexpr quint64 Spelling = 1u << 1;
inline constexpr quint64 Quote = 1u << 6;
inline constexpr quint64 Dash = 1u << 7;
inline constexpr quint64 Correction = 1u << 9;
} // namespace TextCheckingType

// Reads and writes rich text on the pasteboard: RTF ("text/rtf") unless another codec is installed.
struct PLM_PLATFORM_EXPORT RichTextPasteboardCodec {
    QString mimeType;
    std::function<QByteArray(const AttributedString&)> write;
    std::function<std::optional<AttributedString>(const QByteArray&)> read;
};

// A widget that shows and edits the text of one text container. Several views on one layout manager (the
// pages of a page view) share one selection, typing attributes, delegate and undo manager: those of the
// first view. Coordinates are the container's, offset by the inset and scaled by the scale factor.
//
// Changes go through the change protocol: shouldChangeTextInRanges (the delegate's answer; the undo of the
// change is registered there), the change to the storage, didChangeText. Commands are the platform's
// names ("moveWordRightAndModifySelection:") dispatched by doCommand; the key bindings are a Linux
// editor's.
//
// The view is a responder: with the keyboard focus it answers the Edit menu's commands ("undo", "redo",
// "cut", "copy", "paste", "pasteAsPlainText", "delete", "selectAll"), "underline" and the colour panel's
// "changeColor", and enables them by its state (TextViewResponder.cpp).
//
// In a ScrollView the view paints its background over what the clip view shows beyond its frame (the
// overhang), and it serves the scroll view's horizontal ruler: the indents and tab stops of the paragraph at
// the selection as markers that change the selected paragraphs when dragged (TextViewRuler.cpp).
class PLM_PLATFORM_EXPORT TextView : public QWidget,
                                     public Responder,
                                     public RulerClient,
                                     public BackgroundOverhangDrawing {
    Q_OBJECT
public:
    // A view with a text system of its own: a new storage, layout manager and container that tracks the
    // view's width, in a view that grows with its text.
    explicit TextView(QWidget* parent = nullptr);
    // A view on a container of an existing layout manager.
    explicit TextView(std::shared_ptr<TextContainer> textContainer, QWidget* parent = nullptr);
    ~TextView() override;

    // --- The text system

    TextContainer* textContainer() const { return m_textContainer.get(); }
    void replaceTextContainer(std::shared_ptr<TextContainer> textContainer);
    LayoutManager* layoutManager() const;
    TextStorage* textStorage() const;
    QString string() const;
    // Replaces the whole text (no undo, no change protocol), as a document loads its text.
    void setString(const QString& string);
    void setAttributedString(const AttributedString& text);

    // --- Geometry

    QSizeF textContainerInset() const { return m_textContainerInset; }
    void setTextContainerInset(QSizeF inset);
    // The container's origin in unscaled view coordinates.
    QPointF textContainerOrigin() const;
    // Magnification of the drawing (1 = one point per pixel).
    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double scale);
    QPointF containerPointFromViewPoint(QPointF viewPoint) const;
    QRectF viewRectFromContainerRect(QRectF containerRect) const;
    // Whether the view grows (sizeToFit) with its text in each direction, within its minimum and maximum.
    bool isVerticallyResizable() const { return m_verticallyResizable; }
    void setVerticallyResizable(bool resizable) { m_verticallyResizable = resizable; }
    bool isHorizontallyResizable() const { return m_horizontallyResizable; }
    void setHorizontallyResizable(bool resizable) { m_horizontallyResizable = resizable; }
    void sizeToFit();
    // The least size sizeToFit gives the view, in the view's unscaled coordinates (the frame is at least this
    // times the scale factor).
    QSizeF minSize() const { return m_minSize; }
    virtual void setMinSize(QSizeF size);
    // Every size change of the view's own making (sizeToFit) goes through here.
    virtual void setFrameSize(QSize size);
    // Scrolls the enclosing scroll area (if any) so the range shows.
    void scrollRangeToVisible(Range range);
    // The characters in the visible part of the view.
    Range visibleCharacterRange();
    // Highlights the range for a moment, as a find shows what it found; a later call moves the highlight.
    void showFindIndicatorForRange(Range range);
    // The range highlighted now; NotFound when none.
    Range findIndicatorRange() const { return m_findIndicatorRange; }

    // --- Settings

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool isRichText() const { return m_richText; }
    void setRichText(bool richText) { m_richText = richText; }
    bool importsGraphics() const { return m_importsGraphics; }
    void setImportsGraphics(bool imports) { m_importsGraphics = imports; }
    bool allowsUndo() const { return m_allowsUndo; }
    void setAllowsUndo(bool allows) { m_allowsUndo = allows; }
    bool drawsBackground() const { return m_drawsBackground; }
    virtual void setDrawsBackground(bool draws);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor insertionPointColor() const { return m_insertionPointColor; }
    void setInsertionPointColor(const QColor& color) { m_insertionPointColor = color; }
    // The selection's highlight (a lighter one when the view is not focused).
    virtual QColor selectionBackgroundColor() const;
    // The attributes links are shown with (only their foreground colour is drawn); empty by default, so
    // links show in their own attributes.
    Attributes linkTextAttributes() const { return m_linkTextAttributes; }
    void setLinkTextAttributes(const Attributes& attributes);
    bool isContinuousSpellCheckingEnabled() const { return m_continuousSpellChecking; }
    void setContinuousSpellCheckingEnabled(bool enabled);
    // The view's spell document (the words the user ignores here); made on first use.
    qint64 spellDocumentTag();

    TextViewDelegate* delegate() const;
    void setDelegate(TextViewDelegate* delegate);
    // The delegate's undo manager, else the view's own.
    UndoManager* undoManager();
    // The undo manager the view keeps for itself when no delegate gives one (made on first use), handed from a
    // view that stops showing a text to the view that shows it next, so that the text's history stays.
    std::unique_ptr<UndoManager> takeOwnUndoManager();
    void adoptOwnUndoManager(std::unique_ptr<UndoManager> undoManager);

    // --- Selection

    QList<Range> selectedRanges() const;
    Range selectedRange() const;
    SelectionAffinity selectionAffinity() const;
    SelectionGranularity selectionGranularity() const;
    void setSelectionGranularity(SelectionGranularity granularity);
    void setSelectedRange(Range range);
    void setSelectedRange(Range range, SelectionAffinity affinity, bool stillSelecting);
    // The end of the (first) selected range that moves when the selection is extended: the insertion point.
    qsizetype selectionMovingEnd() const { return movingEnd(); }
    // Sets the selection (ranges are sorted, clipped and merged; an empty list leaves an insertion point at
    // 0). stillSelecting is true during a mouse drag: the did-change notice then waits for the end.
    virtual void setSelectedRanges(const QList<Range>& ranges, SelectionAffinity affinity, bool stillSelecting);
    // The range the granularity makes of a proposed one (whole words or paragraphs); the mouse asks it.
    virtual Range selectionRangeForProposedRange(Range proposedRange, SelectionGranularity granularity) const;

    // Marks of the character's run that assistive software is told of beside its formatting (a comment's
    // anchor, a note), as "name:value" text attributes whose values hold no ':' or ';'; none by default.
    virtual QStringList accessibilityMarksOfRun(const Attributes& attributes) const { return {}; }
    // A text attribute's value as the desktop's bridge passes it on whole: '%', ':' and ';' in URL escapes, line
    // ends as blanks.
    static QString accessibilityAttributeValue(const QString& value)
    {
        QString escaped;
        escaped.reserve(value.size());
        for (const QChar c : value) {
            if (c == u'%')
                escaped += QStringLiteral("%25");
            else if (c == u':')
                escaped += QStringLiteral("%3A");
            else if (c == u';')
                escaped += QStringLiteral("%3B");
            else if (c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x2028))
                escaped += u' ';
            else
                escaped += c;
        }
        return escaped;
    }

    // --- Typing attributes

    Attributes typingAttributes() const;
    // Asks the delegate, stores, notifies. Overrides call the base.
    virtual void setTypingAttributes(const Attributes& attributes);

    // --- The change protocol

    // Asked before every change; registers the undo of the change when it is allowed. false when the view
    // is not editable or the delegate refuses.
    virtual bool shouldChangeTextInRanges(
        const QList<Range>& affectedRanges, const std::optional<QStringList>& replacementStrings);
    bool shouldChangeTextInRange(Range affectedRange, const std::optional<QString>& replacementString);
    // Called after every change: the notifications and the delegate.
    virtual void didChangeText();
    // The ranges a user command changes: characters (none when not editable), character attributes (the
    // selection) and paragraph attributes (the selection's whole paragraphs).
    QList<Range> rangesForUserTextChange() const;
    QList<Range> rangesForUserCharacterAttributeChange() const;
    QList<Range> rangesForUserParagraphAttributeChange() const;
    // The next typing starts a new undo step.
    void breakUndoCoalescing();
    // Replaces the characters through the change protocol, as a command does; false when refused.
    bool replaceCharactersWithUserAction(
        Range range, const AttributedString& replacement, const QString& actionName = QString());

    // --- Marked text (input methods)

    bool hasMarkedText() const;
    Range markedRange() const;
    // Shows text being composed in place of the selection (or of the marked text), with the insertion point
    // at selectedRange within it. Committing inserts it as typing.
    virtual void setMarkedText(const QString& text, Range selectedRange);
    virtual void unmarkText();

    // --- Commands

    // Runs a key command (platform::keycommand; the delegate first); false when neither knows it.
    virtual bool doCommand(const CommandId& command);
    // The key command a key press stands for in a Linux editor, null when none.
    static CommandId commandForKey(int key, Qt::KeyboardModifiers modifiers);
    // Whether the key command only moves the insertion point or extends the selection: by a character, word,
    // line, paragraph or to an edge ("moveLeft:", "moveToEndOfDocumentAndModifySelection:"), or by a page.
    static bool isMovementCommand(const CommandId& command);
    static bool isPagingCommand(const CommandId& command);
    // The modifier keys of the key press a text view is handling now (what a change made by typing sees);
    // outside a key press the keys held now.
    static Qt::KeyboardModifiers currentKeyModifiers();
    // Whether the press (or double click) is one a text view was given and ignored (the right button): Qt
    // then hands a copy of it to the view's parents, and a parent that forwards clicks to the text must not
    // send it back.
    static bool ignoredPress(const QMouseEvent& event);

    virtual void insertText(const QString& text);
    virtual void insertAttributedText(const AttributedString& text);
    virtual void insertNewline();
    virtual void insertLineBreak();
    virtual void insertTab();
    virtual void insertBacktab();
    virtual void deleteBackward();
    virtual void deleteForward();
    virtual void deleteWordBackward();
    virtual void deleteWordForward();
    virtual void selectAll();
    virtual void cut();
    virtual void copy();
    virtual void paste();
    virtual void pasteAsPlainText();
    virtual void undo();
    virtual void redo();
    // Deletes the selected characters (the Edit menu's Delete).
    virtual void deleteSelection();
    // Underlines the selection with a single line, or removes the underline when its first character (the
    // typing attributes at an insertion point) has one.
    virtual void underline();
    // Gives the selection (and the typing attributes) the text colour; an invalid or fully transparent colour
    // removes it.
    virtual void changeColor(const QColor& color);
    // Copy Font and Copy Ruler keep the character attributes (all but attachments and links), or the
    // paragraph style, at the selection's start (the typing attributes' at an insertion point) in stores of
    // this process, one for each, shared by every view. Paste Font gives the selection and the typing
    // attributes the copied character attributes ("Paste Font"); Paste Ruler gives the selected paragraphs
    // the copied paragraph style ("Paste Ruler"). A paste with nothing copied, or in a view that is not an
    // editable rich text, beeps.
    virtual void copyFont();
    virtual void pasteFont();
    virtual void copyRuler();
    virtual void pasteRuler();
    static bool hasCopiedFont();
    static bool hasCopiedRuler();
    // The font "Copy Font" copied; none when nothing was copied or the copy held no font.
    static std::optional<QFont> copiedFont();
    // Converts the font of every run of the selection and of the typing attributes, as the font manager's
    // commands do (a run without a font has the layout manager's default font); one undo step. Nothing in a
    // view that is not editable or not rich text.
    void changeFont(const std::function<QFont(const QFont&)>& conversion);

    // --- Word completion (TextViewCompletion.cpp)

    // The partial word before the insertion point that a completion replaces; NotFound when there is none
    // (a selection, no word before the caret).
    virtual Range rangeForUserCompletion() const;
    // The words of the text that begin with the partial word (compared without case) and are longer, in
    // order of first appearance, or the delegate's list instead.
    virtual QStringList completionsForPartialWordRange(Range partialWordRange, qsizetype* indexOfSelectedItem);
    // Puts a completion in place of the partial word when the list ended with it (isFinal) by a movement
    // other than cancelling; a cancelled list leaves the partial word as it was.
    virtual void insertCompletion(const QString& completion, Range partialWordRange, qint64 movement, bool isFinal);
    // Opens the list of completions under the insertion point (a beep when there is none). While it shows,
    // Up and Down choose, Return and Tab accept, Escape cancels and any other key closes it and goes on.
    virtual void complete();
    bool isShowingCompletionList() const;
    // The words the open list offers and the chosen one; empty and -1 when none shows.
    QStringList completionListWords() const;
    qsizetype completionListSelectedIndex() const;

    // --- Text checking while typing (TextViewChecking.cpp)

    // Straight quotes become typographic ones and "--" an em dash as they are typed.
    bool isAutomaticQuoteSubstitutionEnabled() const { return m_automaticQuoteSubstitution; }
    void setAutomaticQuoteSubstitutionEnabled(bool enabled) { m_automaticQuoteSubstitution = enabled; }
    bool isAutomaticDashSubstitutionEnabled() const { return m_automaticDashSubstitution; }
    void setAutomaticDashSubstitutionEnabled(bool enabled) { m_automaticDashSubstitution = enabled; }
    // The desktop has no automatic spelling correction: off, and nothing produces corrections.
    bool isAutomaticSpellingCorrectionEnabled() const { return m_automaticSpellingCorrection; }
    void setAutomaticSpellingCorrectionEnabled(bool enabled) { m_automaticSpellingCorrection = enabled; }
    // The quote and dash results for what was just typed before the location (ranges in the text).
    QList<TextCheckingResult> textCheckingResultsForTypingAt(qsizetype location, quint64* checkingTypes) const;
    // Applies the replacements of the results (from the last to the first) through the change protocol,
    // as one undo step; subclasses filter the list first.
    virtual void handleTextCheckingResults(
        QList<TextCheckingResult>& results, Range checkedRange, quint64 checkingTypes);

    // Reads the selection aloud (the whole text when nothing is selected); a beep when nothing can speak.
    virtual void startSpeaking();
    virtual void stopSpeaking();

    // --- Contextual menu and spelling (TextViewContextMenu.cpp)

    // The menu a right click or the Menu key shows, made fresh for each request (the caller owns it; none:
    // no menu): Undo, Redo, Cut, Copy, Paste, Delete and Select All, sent to this view. The event is
    // nullptr when the menu is asked for outside an event. Subclasses build their own from this one.
    virtual std::unique_ptr<Menu> menuForEvent(const QContextMenuEvent* event);
    // Check Document Now: selects the next misspelled word after the selection (searching again from the
    // start after the last one) and shows it; a beep when the text has none.
    void checkSpelling();
    // Show Spelling and Grammar: the spelling panel, on this view.
    void showGuessPanel();

    // --- Responder

    // The text view's own form of its standard commands (Undo, Cut, Copy, Paste, Select All, Underline,
    // Show Fonts...), all of them also in its registry. A subclass that answers some of them differently
    // registers its own form over them and falls back on these, which stay as the text view answers them.
    const CommandRegistry& standardCommands() const { return m_standardCommands; }
    // Gives every character-attribute range of the selection a change through the change protocol (one
    // undo step with the action name) and the typing attributes theirs; false when nothing could change.
    bool changeCharacterAttributes(const std::function<void(TextStorage& storage, Range range)>& change,
        const std::function<void(Attributes& typingAttributes)>& typingChange, const QString& actionName);
    // The same for one attribute set to the value (an invalid value removes it).
    void setCharacterAttribute(const QString& name, const QVariant& value, const QString& actionName);

    // --- Pasteboard

    virtual void writeSelectionToPasteboard(QMimeData& data);
    // Tries the types the data offers, in order (only strings for plain text), until one is read.
    virtual bool readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly);
    // Reads one type over the selection: files become attachments (images, or any file with graphics
    // allowed) in a rich text that imports graphics; a URL is inserted as its text (linked in rich text); rich
    // text, strings and images as they come. false when the data lacks the type or the view cannot take it.
    virtual bool readSelectionFromPasteboard(const QMimeData& data, PasteboardType type);
    // The types the data offers, in the order a paste tries them.
    static QList<PasteboardType> readablePasteboardTypes(const QMimeData& data);
    // The rich text the data holds (this process's copy, else the installed codec's), if any.
    static std::optional<AttributedString> richTextFromPasteboard(const QMimeData& data);
    // The spaces smart insertion puts around a pasted word: one before when a word character comes before
    // the range and the string starts with one, likewise after.
    void smartInsertForString_replacingRange(
        const QString& string, Range range, QString* beforeString, QString* afterString) const;
    static void setRichTextPasteboardCodec(const RichTextPasteboardCodec& codec);
    static const RichTextPasteboardCodec& richTextPasteboardCodec();

    // --- Drawing (hooks for subclasses)

    // Draws the part of the view in the rectangle (unscaled view coordinates) with the painter, as a paint
    // event does: the background, the text and the insertion point. Subclasses draw before or after.
    virtual void drawRect(QPainter& painter, QRectF rect);

    virtual void drawViewBackgroundInRect(QPainter& painter, QRectF rect);
    virtual void drawInsertionPointInRect(QPainter& painter, QRectF rect, const QColor& color, bool turnedOn);
    // The insertion point's rectangle in unscaled view coordinates (null when none shows).
    QRectF insertionPointRect();
    // Marks the rectangle (unscaled view coordinates) for drawing; avoidAdditionalLayout: nothing is laid
    // out for it (nothing here lays out on invalidation, so the flag only tells overrides why they are asked).
    virtual void setNeedsDisplayInRect(QRectF rect, bool avoidAdditionalLayout);
    // Whether the insertion point blinks (with the desktop's cursor flash time); a caret that does not
    // blink stays on.
    virtual bool insertionPointBlinks() const { return true; }
    // Starts the caret's blinking again from "on" (after a change of the blink setting).
    void updateInsertionPointStateAndRestartTimer(bool restartFlag);
    // Paints the background over the part of a clip view the view does not cover (view coordinates).
    void drawBackgroundOverhangInRect(QPainter& painter, QRectF rect) override;

    // --- Ruler

    // Whether the view works with a ruler at all (rich text views do by default).
    bool usesRuler() const { return m_usesRuler; }
    void setUsesRuler(bool uses);
    // The enclosing scroll view's horizontal ruler shows.
    bool isRulerVisible() const;
    void setRulerVisible(bool visible);
    void toggleRuler();
    // The ruler this view serves now (shown, and this view its client), or none.
    RulerView* activeRuler() const;
    // Makes the shown ruler show this view's markers (the paragraph at the selection).
    void updateRuler();
    // The ruler location (view coordinates) of an indent of 0.
    double rulerIndentOrigin() const;
    // The markers for a paragraph style.
    QList<RulerMarker> rulerMarkersForParagraphStyle(const ParagraphStyle& style) const;

    double rulerViewClientScale(RulerView& ruler) override { return m_scaleFactor; }
    // Only an editable rich text's markers move, and only there are tabs added.
    bool rulerViewShouldMoveMarker(RulerView& ruler, const RulerMarker& marker) override;
    bool rulerViewShouldAddMarker(RulerView& ruler, const RulerMarker& marker) override;
    double rulerViewWillMoveMarkerToLocation(RulerView& ruler, const RulerMarker& marker, double location) override;
    double rulerViewWillAddMarkerAtLocation(RulerView& ruler, const RulerMarker& marker, double location) override;
    void rulerViewDidMoveMarker(RulerView& ruler, const RulerMarker& marker) override;
    void rulerViewDidRemoveMarker(RulerView& ruler, const RulerMarker& marker) override;
    void rulerViewDidAddMarker(RulerView& ruler, const RulerMarker& marker) override;
    void rulerViewHandleMouseDown(RulerView& ruler, double location) override;
    // Changes the paragraph style of the selected paragraphs (and of the typing attributes) through the
    // change protocol, as one undo step with the action name; false when nothing could change.
    bool changeSelectedParagraphStyles(
        const std::function<void(ParagraphStyle& style)>& change, const QString& actionName);

    // --- Lists (TextViewLists.cpp)

    // Makes the selected paragraphs items of the list, at the depth of the first of them (a paragraph in no
    // list joins at the top), or with none takes them out of every list. Markers ("\t1.\t") are written
    // and every list around renumbered; one undo step with the action name. false when nothing changed (not
    // an editable rich text, or refused).
    bool setTextListForSelectedParagraphs(const std::shared_ptr<TextList>& list, const QString& actionName);
    // Writes the markers of the list items around the index again, numbers counted anew.
    void renumberTextListAtIndex(qsizetype index);
    // Nests the list items of the selection's paragraphs one level deeper, or takes them one level out (out
    // of the list at the top level); false when not every such paragraph is a list item.
    bool changeListLevelOfSelectedParagraphs(bool deeper);
    // Whether Tab and Back-tab nest list items here: a selection of list items only, or an insertion point at
    // the start of an item's text.
    bool selectionNestsListItems() const;
    // How many lists the paragraph of an insertion point belongs to in an editable rich text: 0 outside any
    // list, with a selection or several.
    qsizetype listDepthAtInsertionPoint() const;

    // --- Called by the layout manager

    void setNeedsDisplayInContainerRect(QRectF rect);
    void layoutManagerDidLayOutMore();
    // What the next paint will draw again (view coordinates): the parts marked since the last paint.
    QRegion needsDisplayRegion() const { return m_needsDisplayRegion; }

    // What assistive software hears of the view (TextViewAccessibility.cpp).
    TextViewAccessibility& accessibility() const { return *m_accessibility; }

    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A right click outside the selection first puts the selection on the word there (an insertion point
    // elsewhere), so that the menu speaks of what was clicked; the Menu key opens it at the selection.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;
    // Tab and Backtab are typing in an editable view, not moves to the next widget.
    bool focusNextPrevChild(bool next) override;

private:
    struct SharedState;
    struct TypingRecord;
    enum class TypingKind { Insert, DeleteBackward, DeleteForward };
    friend class TextViewCommands;
    struct CompletionList;
    std::shared_ptr<CompletionList> m_completionList;
    // The open completion list takes the key: true when it used it.
    bool completionListHandledKey(QKeyEvent* event);
    void endCompletionList(qint64 movement, bool accept);

    std::shared_ptr<TextStorage> m_ownedTextStorage;
    std::shared_ptr<TextContainer> m_textContainer;
    std::shared_ptr<SharedState> m_sharedState;
    std::unique_ptr<TextViewAccessibility> m_accessibility;
    // The announcements of the views of one layout manager are the first view's.
    TextViewAccessibility& sharedAccessibility() const;
    QSizeF m_textContainerInset;
    double m_scaleFactor = 1.0;
    bool m_verticallyResizable = false;
    bool m_horizontallyResizable = false;
    bool m_editable = true;
    bool m_selectable = true;
    bool m_richText = true;
    bool m_importsGraphics = false;
    bool m_allowsUndo = true;
    bool m_drawsBackground = true;
    bool m_continuousSpellChecking = false;
    bool m_automaticQuoteSubstitution = false;
    bool m_automaticDashSubstitution = false;
    bool m_automaticSpellingCorrection = false;
    bool m_usesRuler = true;
    QSizeF m_minSize;
    QColor m_backgroundColor = Qt::white;
    Attributes m_linkTextAttributes;
    QColor m_insertionPointColor = Qt::black;
    QTimer* m_caretTimer = nullptr;
    Range m_findIndicatorRange = Range::notFound();
    QTimer* m_findIndicatorTimer = nullptr;
    bool m_caretVisible = true;
    QRectF m_lastCaretRect;
    QRegion m_needsDisplayRegion;
    // The size the view had when all of it came to wait to be drawn (empty when it does not): a layout
    // change asks every view after it to draw again, and for a long book laid out for printing it asks the
    // same views again for each page before them.
    QSize m_wholeViewNeedsDisplayAtSize;
    // Mouse tracking.
    qsizetype m_mouseAnchor = 0;
    Range m_mouseAnchorRange;
    bool m_mouseSelecting = false;
    bool m_mouseAddsRange = false;
    QList<Range> m_rangesBeforeMouse;
    int m_clickCount = 0;
    qint64 m_lastClickTime = 0;
    QPointF m_lastClickPoint;
    bool m_mayStartDrag = false;
    QPointF m_dragStartPoint;
    qsizetype m_clickIndex = 0;
    Range m_lastSpellCheckedRange = Range::notFound();

    CommandRegistry m_standardCommands;

    void setUp();
    void registerStandardCommands();
    void drawFindIndicator(QPainter& painter);
    // Deletes the selected characters through the change protocol, as one undo step with the action name.
    void deleteSelectedCharacters(const QString& actionName);
    SharedState& shared();
    const SharedState& shared() const;
    void updateTypingAttributesFromSelection();
    Attributes typingAttributesForInsertionAt(qsizetype index) const;
    void restartCaretBlink();
    void invalidateCaret();
    void invalidateSelectionChange(const QList<Range>& oldRanges, const QList<Range>& newRanges);
    void registerUndoForChange(const QList<Range>& ranges, const std::optional<QStringList>& strings);
    void applyReplacementsRegisteringUndo(
        const QList<std::pair<Range, AttributedString>>& replacements, const QString& actionName);
    void undoTypingRecord(const std::shared_ptr<TypingRecord>& record);
    void recordTyping(Range range, const QString& text);
    void recordDeletion(Range range, bool backward);
    // Opens a typing undo record and registers its undo.
    std::shared_ptr<TypingRecord> startTypingRecord(
        TypingKind kind, qsizetype location, const AttributedString& replaced);
    qsizetype movingEnd() const;
    bool m_keepAnchor = false;
    bool typeText(const AttributedString& text, bool isTyping);
    void deleteRange(Range range, bool backward);
    bool markedTextReplaced();
    void commitMarkedText(const QString& text);
    void moveSelection(qsizetype index, bool extend, SelectionAffinity affinity = SelectionAffinity::Downstream);
    qsizetype characterIndexForViewPoint(QPointF viewPoint, bool* upstream = nullptr) const;
    void selectWithMouse(QPointF viewPoint, bool finished);
    void scheduleSpellCheck();
    // Quote and dash substitution after a typed character.
    void checkTextAfterTyping();
    void checkSpellingInVisibleRange();
};

} // namespace platform
