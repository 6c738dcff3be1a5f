#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXScrollView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextView.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class JXBaseTextView;
class JXStylesManager;
class JXTextListPopUp;

namespace platform {
class Image;
class MutableAttributedString;
class ParagraphStyle;
class TextList;
class Menu;
class MenuItem;
} // namespace platform

// Notifications of the base text view (object: the view).
inline const QString JXBaseTextViewWillDrawNotification = QStringLiteral("JXBaseTextViewWillDrawNotification");
inline const QString JXBaseTextViewDidDrawNotification = QStringLiteral("JXBaseTextViewDidDrawNotification");
inline const QString JXBaseTextViewWillBeRemovedFromWindowNotification
    = QStringLiteral("JXBaseTextViewWillBeRemovedFromWindowNotification");
inline const QString JXBaseTextViewDidMoveToWindowNotification
    = QStringLiteral("JXBaseTextViewDidMoveToWindowNotification");
inline const QString JXBaseTextViewSelectionIsChangingNotification
    = QStringLiteral("JXBaseTextViewSelectionIsChangingNotification");
// After a text or highlight colour change; "Color": the colour, when there is one.
inline const QString JXBaseTextViewDidChangeForegroundColorNotification
    = QStringLiteral("JXBaseTextViewDidChangeForegroundColorNotification");
inline const QString JXBaseTextViewDidChangeBackgroundColorNotification
    = QStringLiteral("JXBaseTextViewDidChangeBackgroundColorNotification");

// The keep-with-next value of a copied ruler on the clipboard, as plain text ("0", "1" or "2").
inline const QString JXPasteboardTypeKeepWithNext = QStringLiteral("com.quorvane.plumener.pasteboard.keep-with-next");

// How the base text view reaches the program. Every operation is optional: the defaults answer "no answer"
// (std::nullopt, nullptr or an empty list) and the view then uses its own default.
class JX_EXPORT JXBaseTextViewDelegate : public platform::TextViewDelegate {
public:
    // Contextual menu: an item to show in place of the view's own open-link item (the menu takes it), extra
    // items (inside a table or not), extra look-up items, and whether to show formatting items only.
    virtual platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link(
        JXBaseTextView& textView, const QVariant& link)
    {
        return nullptr;
    }
    virtual QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_isTextTable(
        JXBaseTextView& textView, bool isTextTable)
    {
        return {};
    }
    virtual QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString(
        JXBaseTextView& textView, const QString& lookUpString)
    {
        return {};
    }
    virtual std::optional<bool> contextualMenuOnlyShowsFormattingOptionsForTextView(JXBaseTextView& textView)
    {
        return std::nullopt;
    }
    // A linked image was inserted from the file.
    virtual void textView_didInsertLinkedImageFromFileURL(JXBaseTextView& textView, const QString& fileURL) { }
    // The project's styles manager; none: the view has no styles support.
    virtual JXStylesManager* stylesManagerForTextView(JXBaseTextView& textView) { return nullptr; }
    virtual std::optional<bool> textViewIsEditingScriptDocument(JXBaseTextView& textView) { return std::nullopt; }
    // Typing attributes after a click removed an empty title of a joined text.
    virtual std::optional<platform::Attributes> defaultTypingAttributesForTextView(JXBaseTextView& textView)
    {
        return std::nullopt;
    }
    // Touch bar: style names to list, applying the style of a button (true: done), the buttons to mark for
    // attributes with the style name.
    virtual std::optional<QStringList> touchBarStyleNamesForTextView(JXBaseTextView& textView) { return std::nullopt; }
    virtual std::optional<bool> touchBarChangeStyleInTextView_styleIndex(JXBaseTextView& textView, qint64 index)
    {
        return std::nullopt;
    }
    virtual std::optional<QList<qint64>> touchBarSelectedStyleIndexesInTextView_forAttributes_styleName(
        JXBaseTextView& textView, const platform::Attributes& attributes, QString* styleName)
    {
        return std::nullopt;
    }
    // true: keep the view's paragraph style, colours and underline while an input method shows marked text.
    virtual std::optional<bool> textViewShouldFixUpMarkedTextTypingAttributes(JXBaseTextView& textView)
    {
        return std::nullopt;
    }
};

// The framework's rich-text editing view: the platform text view with per-view switches for groups of
// commands, its own delegate protocol, notifications around drawing, window moves and mouse selections, and
// the change handling every editor shares:
// - undoing a deletion that joined two paragraphs gives each its own paragraph style and style ID again;
// - Return at the end of a paragraph whose style names a next style gives the new paragraph that style;
// - a plain-text paste keeps only the attributes the typing attributes name;
// - while an input method composes, the typing attributes can keep the view's colours and paragraph style.
//
// In the editors' scroll views it clips its background overhang to a fixed-width page, keeps its minimum
// size and its caret line under zoom, follows whether it sits centred, redraws once after a run of scrolls,
// snaps dragged ruler markers to the unit grid and looks up the word at the pointer
// (JXBaseTextViewGeometry.cpp). Its caret can be a block and is kept to the text line's height where the
// paragraph adds line spacing (JXBaseTextViewInsertionPoint.cpp).
class JX_EXPORT JXBaseTextView : public platform::TextView, public JXScrollingDocumentView {
    Q_OBJECT
public:
    explicit JXBaseTextView(QWidget* parent = nullptr);
    explicit JXBaseTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent = nullptr);
    ~JXBaseTextView() override;

    // The platform's delegate when it is a JXBaseTextViewDelegate.
    JXBaseTextViewDelegate* baseDelegate() const;

    // --- Switches of command groups (the contextual menu, validation and commands read them)

    bool disablesFontFormatting() const { return m_disablesFontFormatting; }
    void setDisablesFontFormatting(bool disables) { m_disablesFontFormatting = disables; }
    bool disablesCharacterFormatting() const { return m_disablesCharacterFormatting; }
    void setDisablesCharacterFormatting(bool disables) { m_disablesCharacterFormatting = disables; }
    bool disablesParagraphFormatting() const { return m_disablesParagraphFormatting; }
    void setDisablesParagraphFormatting(bool disables) { m_disablesParagraphFormatting = disables; }
    bool disablesTextChanges() const { return m_disablesTextChanges; }
    void setDisablesTextChanges(bool disables) { m_disablesTextChanges = disables; }
    bool allowsStyleChangesOnly() const { return m_allowsStyleChangesOnly; }
    void setAllowsStyleChangesOnly(bool only) { m_allowsStyleChangesOnly = only; }
    bool disablesSystemAutoCapitalization() const { return m_disablesSystemAutoCapitalization; }
    void setDisablesSystemAutoCapitalization(bool disables) { m_disablesSystemAutoCapitalization = disables; }
    bool disablesSystemAutoCapI() const { return m_disablesSystemAutoCapI; }
    void setDisablesSystemAutoCapI(bool disables) { m_disablesSystemAutoCapI = disables; }
    bool allowsNonImageAttachments() const { return m_allowsNonImageAttachments; }
    void setAllowsNonImageAttachments(bool allows) { m_allowsNonImageAttachments = allows; }
    bool allowsKeepWithNext() const { return m_allowsKeepWithNext; }
    void setAllowsKeepWithNext(bool allows) { m_allowsKeepWithNext = allows; }
    bool ensuresRulerMarkersVisibleWhenMovingToWindow() const { return m_ensuresRulerMarkersVisible; }
    void setEnsuresRulerMarkersVisibleWhenMovingToWindow(bool ensures) { m_ensuresRulerMarkersVisible = ensures; }
    bool touchBarSupportsRuler() const { return m_touchBarSupportsRuler; }
    void setTouchBarSupportsRuler(bool supports) { m_touchBarSupportsRuler = supports; }
    bool isFixedWidthAndCentered() const { return m_fixedWidthAndCentered; }
    void setFixedWidthAndCentered(bool fixed) { m_fixedWidthAndCentered = fixed; }
    bool isDiscardedPage() const { return m_discardedPage; }
    void setDiscardedPage(bool discarded) { m_discardedPage = discarded; }
    // The page view removed this page: it is never drawn again without a superview.
    void willRemoveFromPageView() { m_discardedPage = true; }

    // --- Geometry in the editors' scroll views (JXBaseTextViewGeometry.cpp)

    // Paints the overhang, only within the view's own width when the scroll view keeps a fixed width without
    // centring.
    void drawBackgroundOverhangInRect(QPainter& painter, QRectF rect) override;
    // Under zoom, a request for the scaled visible height means the visible height itself.
    void setMinSize(QSizeF size) override;
    // Under zoom in a centred fixed-width page, a height change keeps the caret line where it shows.
    void setFrameSize(QSize size) override;
    // A run of scrolls redraws once, 0.1 s after the last.
    void enclosingScrollViewDidScroll() override;
    // A linked comment's or footnote's anchor says so with the note's text ("comment:..." or "footnote:..."),
    // an inline annotation or footnote says what it is.
    QStringList accessibilityMarksOfRun(const platform::Attributes& attributes) const override;
    void redisplayAfterScroll();
    // How many redisplays after scrolling ran (for checks of the coalescing).
    quint64 redisplaysAfterScroll() const { return m_redisplaysAfterScroll; }
    // Page by page in a page view; nothing elsewhere.
    void scrollNextPageToVisible();
    void scrollPreviousPageToVisible();
    // Snapping of dragged indent and tab markers to the ruler unit's grid (Shift: no snapping).
    double rulerViewWillMoveMarkerToLocation(
        platform::RulerView& ruler, const platform::RulerMarker& marker, double location) override;
    double rulerViewWillAddMarkerAtLocation(
        platform::RulerView& ruler, const platform::RulerMarker& marker, double location) override;
    // The grid step of the units and the snapped location (offset: container padding plus inset width).
    static double rulerSnappingStepForUnits(const QString& units);
    static double snappedRulerLocation(double location, double offset, const QString& units);
    // Look Up at the pointer (Ctrl+Alt+D): the word at the character, or the nearest word before it; NotFound
    // when none.
    platform::Range lookUpRangeAtCharacterIndex(qsizetype index) const;
    // Shows the definition of the word at the point (view coordinates); false when there is none (an empty
    // text, no word).
    bool lookUpAtPoint(QPointF point);
    // The preview panel is not this system's, but its state is kept: while suspended no view accepts its
    // control.
    static void suspendPreviewPanelControl();
    static void restorePreviewPanelControl();
    static bool acceptsPreviewPanelControl();

    // --- Insertion point

    bool usesBlockInsertionPoint() const { return m_usesBlockInsertionPoint; }
    // Redraws what shows, without laying out more.
    void setUsesBlockInsertionPoint(bool uses);
    double blockInsertionPointWidth() const { return m_blockInsertionPointWidth; }
    void setBlockInsertionPointWidth(double width);
    bool blinksInsertionPoint() const { return m_blinksInsertionPoint; }
    // The caret always blinks on current systems: any value stores true.
    void setBlinksInsertionPoint(bool blinks);
    bool insertionPointBlinks() const override { return m_blinksInsertionPoint; }
    // The caret rectangle reduced to the text line where the typing attributes' paragraph adds line spacing
    // (zero without a layout manager); the two names are one operation.
    QRectF insertionPointRectAdjustedForTypingAttributesLineSpacing(QRectF rect);
    QRectF insertionPointRectAdjustedForTypingAttributesLineSpacingFromRect(QRectF rect)
    {
        return insertionPointRectAdjustedForTypingAttributesLineSpacing(rect);
    }
    // The line caret's rectangle: a caret taller than 14 points and than 1.2 times the typing font's size
    // keeps the text line's height plus 30 % of it above and as much below, within the given rectangle.
    QRectF accentColorInsertionPointFromRect(QRectF rect);
    // The rectangle the caret is drawn in: the line caret's, or the block at its width (device-pixel
    // aligned).
    QRectF insertionPointDrawingRect(QRectF rect);
    // The colour a caret of the rectangle is drawn in: a block wider than 2 points is blended 0.35 toward
    // clear.
    QColor insertionPointDrawingColor(QRectF drawingRect, const QColor& color) const;
    void drawInsertionPointInRect(QPainter& painter, QRectF rect, const QColor& color, bool turnedOn) override;
    // A block caret's invalidation covers its width plus 2 points.
    void setNeedsDisplayInRect(QRectF rect, bool avoidAdditionalLayout) override;

    // --- The delegate's answers

    // The delegate's styles manager, or none.
    JXStylesManager* stylesManager();
    bool supportsStylesManager(const JXStylesManager* manager);
    // Text attributes that styles must leave alone in this view (none here; views that keep attributes of
    // their own name them).
    virtual QStringList attributesToIgnoreForStylesManager(const JXStylesManager& manager) const { return {}; }
    // Replaces characters straight in the storage: no permission asked, nothing registered for undo.
    void replaceCharactersInRange_withAttributedString(platform::Range range, const platform::AttributedString& text);
    bool isEditingScriptDocument();
    // A styles manager announced new styles: only this view's manager concerns it.
    void styleSettingsDidChange(const platform::Notification& notification);

    // --- Change handling

    // Start of the last change; -1 when none.
    qsizetype editedTextStartLocation() const { return m_editedTextStartLocation; }
    // What a plain-text paste inserted ({NotFound, 0} when none is pending) and the attribute names it may
    // keep (none: no plain-text paste in progress).
    platform::Range pastedRange() const { return m_pastedRange; }
    void setPastedRange(platform::Range range) { m_pastedRange = range; }
    const std::optional<platform::Attributes>& plainTextPasteAttributes() const { return m_plainTextPasteAttributes; }
    void setPlainTextPasteAttributes(const std::optional<platform::Attributes>& attributes)
    {
        m_plainTextPasteAttributes = attributes;
    }

    bool shouldChangeTextInRanges(
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
    void didChangeText() override;
    void setTypingAttributes(const platform::Attributes& attributes) override;
    void setSelectedRanges(
        const QList<platform::Range>& ranges, platform::SelectionAffinity affinity, bool stillSelecting) override;
    void pasteAsPlainText() override;
    // In the last cell of a table a new row comes first, so Tab goes on into it (JXBaseTextViewTables).
    void insertTab() override;
    // With triple-click sentences switched on, a triple click selects the sentence rather than the paragraph.
    platform::Range selectionRangeForProposedRange(
        platform::Range proposedRange, platform::SelectionGranularity granularity) const override;

    // The paragraphs around a deletion that joins paragraphs, registered so that undo gives each its
    // paragraph style and style ID again. One entry per paragraph.
    struct ParagraphAttributes {
        platform::Range range;
        platform::Attributes attributes; // the paragraph style and the paragraph style ID, when present
    };
    // Registers the repair when the change is a single deletion that ends with a paragraph break; answers
    // the undo target it registered with (nullptr when it registered nothing).
    const void* prepareParagraphMergeUndoFixIfNecessaryForChangedRanges_replacementStrings(
        const QList<platform::Range>& ranges, const std::optional<QStringList>& strings);
    void fixParaAttribsInfo(const QList<ParagraphAttributes>& paragraphs);
    // The typing attributes composing text takes while the delegate asks to keep the view's formatting.
    platform::Attributes fixedMarkedTextTypingAttributesForNewTypingAttributes(const platform::Attributes& attributes);
    // After the selection changed: at the end of a text that ends with a paragraph break, the typing
    // attributes take the next style.
    void updateStyleAfterSelectionChange(const platform::Notification& notification);

    // --- Commands (JXBaseTextViewCommands.cpp)

    // The view's own commands besides the platform's, registered when it is made: "changeFontTrait" (tag 2
    // bold, 1 italic, with the item's check mark from the typing attributes' font), the colour panel's
    // "orderFrontFontForegroundColorPanel" and "orderFrontFontBackgroundColorPanel", the text commands of
    // JXGeneralBaseTextViewMethods (case, small capitals, quotes, sorting, sentences), the link sheet
    // ("orderFrontLinkPanel", which beeps in a plain-text view), the indents and tabs panel
    // ("orderFrontIndentsAndTabsPanel"), the tables' commands and the find panel's.
    //
    // How this view answers a command before a subclass registers its own form over it: its own commands,
    // then the platform view's. A subclass that wraps one of them does the rest through these.
    bool viewBelowAnswers(const platform::CommandId& action) const;
    void performAsViewBelow(const platform::CommandId& action, QObject* sender);
    bool validateAsViewBelow(const platform::CommandId& action, platform::MenuItemState& item);
    // Keeps each of these commands the view answers now disabled while the condition holds, and a command
    // sent then beeps; otherwise the form registered before answers. A command the view does not answer
    // stays unanswered.
    void refuseCommandsWhile(const QList<platform::CommandId>& actions, const std::function<bool()>& refused);
    // The view's command table, then the platform (what the validation does not decide itself).
    bool validateActionByCommandTable(const platform::CommandId& action, platform::MenuItemState& item);
    // The colour panel's colour: the text colour, or the highlight colour while the panel serves the
    // highlight (a beep in a plain-text view); the colour notification follows. A clear colour removes it.
    void changeColor(const QColor& color) override;

    // --- Text and highlight colours (JXBaseTextViewColors.cpp)

    // Whether the shared colour panel sets the highlight colour (true) or the text colour (false); one value
    // for the whole program, the one JXTextViewColorPanel keeps.
    static bool colorPanelAffectsBackgroundColor();
    static void setColorPanelAffectsBackgroundColor(bool affects);
    // Menu, button and picker actions: a sender tagged -1 shows the colour panel in that role; otherwise the
    // sender's "color" (a button: toggles), "selectedColor" (a picker) or represented object (a menu item)
    // is applied. A clear or transparent colour removes the colour.
    void changeForegroundColorFromMenu(QObject* sender);
    void changeBackgroundColorFromMenu(QObject* sender);
    // The text colour of the selection and the typing attributes; with toggle, the colour the selection
    // starts with is removed instead. Underline and strikethrough colours that followed the old text colour
    // follow the new one. One undo step "Text Color".
    void changeTextColorAtSelection_toggle(const QColor& color, bool toggle);
    // The highlight colour likewise (compared as RTF keeps colours), one undo step "Highlight Color".
    void highlightSelectionWithColor_toggle(const QColor& color, bool toggle);
    // A submenu of colours for the target: Remove Color, the five fixed colours, the colour panel's swatches
    // and Show Colors (tag -1). The caller owns it.
    static platform::Menu* submenuForChangingColorsWithTarget_isBackgroundColorMenu(
        platform::Responder* target, bool isBackgroundColorMenu);
    // The 16-point square of the item's colour (white crossed out in red for no colour), bordered unless the
    // view (or the application) is dark.
    static platform::Image colorIconForMenuItem_inView(const platform::MenuItem& item, const QWidget* view);
    // Shows the colour panel for the text or the highlight colour; the same command again hides it.
    static void orderFrontFontForegroundColorPanel();
    static void orderFrontFontBackgroundColorPanel();
    // While set, the colour panel's changes are ignored (the view raises it around the selection, typing
    // attribute and focus changes that move the panel's colour in highlight mode).
    static bool ignoresColorPanelChanges();

    // --- Lists (JXBaseTextViewLists.cpp)

    // The list formats of the list menus, and the order list cycling walks.
    static QVariantList standardListMenuRepresentedObjects();
    static QVariantList cycleListPopUpRepresentedObjects();
    // The two pop-ups the list commands use, made once and kept.
    static JXTextListPopUp& changeListStyleFromMenuTempPopUp();
    static JXTextListPopUp& cycleListTempPopUp();
    // The view's own list action: an editable rich text with a ruler.
    bool canPerformRulerListsAction() const;
    // Applies the pop-up's selected format to the selected paragraphs (an item without one removes the list).
    void performRulerListsAction(const JXTextListPopUp& popUp);
    // From a list pop-up: its last item opens the list panel, another applies its format ("Change List
    // Style"). Other senders do nothing.
    void changeListStyle(QObject* sender);
    // From a menu item whose represented object is one of the standard formats (or none: no list).
    void changeListStyleFromMenu(QObject* sender);
    // A list of the marker format (none: "1.") and options on the selected paragraphs; a null marker removes
    // the list.
    void makeSelectionListWithMarker_options(const QString& marker, qint64 options);
    // One step through the cycle order (tag 1 backwards); presses within a second walk the innermost list
    // from its own format, after a pause a nested list starts one step after its parent's.
    void cycleListStyle(QObject* sender);
    static bool lastTwoTextListsAreAlreadyInOrder(const QList<std::shared_ptr<platform::TextList>>& lists);
    // The one-second reset of the cycling (scheduled by every press); clears the flag when the object is
    // this view.
    void resetIsCyclingListStyle(const void* object);
    static bool isCyclingListStyle();
    // Opens the list panel on this view.
    void orderFrontListPanel();

    // --- Indents, line spacing and tab stops (JXBaseTextViewIndents.cpp)

    // Whole list items go one list level deeper or shallower; other paragraphs move their first-line and
    // hanging indents by one step. Every command is one undo step "Change Ruler".
    void increaseIndents();
    void decreaseIndents();
    // The first-line indent moves to the next tab stop, or to the next whole indent step, within one step.
    void increaseFirstLineIndent();
    void decreaseFirstLineIndent();
    void increaseHangingIndent();
    void decreaseHangingIndent();
    // The tail indent moves inwards (increase) or outwards by one step.
    void increaseTailIndent();
    void decreaseTailIndent();
    // "Change Line Spacing"; the typing attributes take the multiple in every case.
    void changeLineHeightMultipleTo(double multiple);
    // "Remove Tab Stops".
    void removeAllTabStops();
    void changeFirstLineIndent_hangingIndent_tailIndent_increase(
        bool firstLine, bool hanging, bool tail, bool increase);
    // The style with the chosen indents moved by the increment, never below 0; a list item (hanging, with
    // lists and tab stops) moves its head indent and tab stops by one list level (36 points) instead.
    platform::ParagraphStyle
    paragraphStyleFromParagraphStyle_withFirstLineIndent_hangingIndent_tailIndent_increase_increment(
        const std::optional<platform::ParagraphStyle>& style, bool firstLine, bool hanging, bool tail, bool increase,
        double increment) const;
    // One indent step: half a centimetre when the ruler measures in centimetres, else a quarter inch.
    double currentIndentIncrement() const;
    double smallestSelectedFirstLineIndent() const;
    double smallestSelectedHangingIndent() const;
    bool canIncreaseTailIndent() const;
    // Every paragraph the selection touches is a list item.
    bool hasListOnlySelection() const;
    // The width a tail indent of 0 or less stands for: the paper width less the left and right margins of
    // the print setup (the page view's, else the application's).
    double textWidthForTailIndents() const;

    // --- Look-up, speech and sharing (JXBaseTextViewLookUp.cpp)

    // The selected characters, or at an insertion point the word there (the word before it when the point
    // is in white space), in drawing form; null when there is none.
    QString lookUpString() const;
    // The look-up items of the contextual menu: the dictionary and thesaurus, a separator, Spotlight (kept
    // for the menu's shape; the desktop has no search service to send it to, so it stays disabled), the
    // preferred web search and the encyclopaedia.
    void addLookUpItemsToMenu(platform::Menu& menu);
    // "Speech" with "Start Speaking" and "Stop Speaking".
    void addSpeechSubmenuToMenu(platform::Menu& menu);
    // A separator and "Share" with "Email" when the desktop can compose e-mail and there is text to share.
    // The desktop has no share item of its own, so the system menu is not searched for one.
    void addSharingServicesToMenu_superMenu(platform::Menu& menu, platform::Menu* systemMenu = nullptr);
    // The text to share: the whole text with an empty selection, else the selected ranges that hold more
    // than white space, joined by line feeds.
    QString stringForSharingServices() const;
    // The encyclopaedia's search page for the text in the first of the languages (cut at "_" or "-"); "en"
    // for a language without a site of its own or no language at all.
    static QUrl encyclopaediaSearchURLForString_languages(const QString& text, const QStringList& languages);

    // The commands (each beeps when there is nothing to look up or share).
    void lookUpSelectedRangeInGoogle();
    void lookUpSelectedRangeInWikipedia();
    void lookUpSelectedRangeInSpotlight();
    void lookUpSelectedRangeInDictionary();
    void lookUpSelectedRangeInPopover();
    void shareSelectedText(qint64 serviceTag);

    // --- Pasteboard and paste (JXBaseTextViewPasteboard.cpp)

    // Files may be images only (unless allowsNonImageAttachments); a file held with the link-drop keys
    // (Ctrl+Shift) is not inserted; a file URL becomes a link titled by its file name; plain text over an
    // outside link does not take the link; rich text goes through jxPasteAttributedStringAtSelection.
    bool readSelectionFromPasteboard(const QMimeData& data, platform::PasteboardType type) override;
    using platform::TextView::readSelectionFromPasteboard;
    // Records how the copied selection was made (by character, word or paragraph), then writes.
    void writeSelectionToPasteboard(QMimeData& data) override;
    // The selected ranges' text, one after another with a line break (in the next range's attributes) between.
    platform::MutableAttributedString selectedRangesJoinedByLineBreaks() const;
    // The granularity of the last copy in any view (0 character, 1 word, 2 paragraph); the next attributed
    // paste reads and resets it.
    static qint64 copyGranularity();
    static void setCopyGranularity(qint64 granularity);
    // Inserts the text over the selection: smart spaces only after a copy of whole words, every paragraph
    // in the table cell of the insertion point, styles reconciled with the project's. false when the text
    // is empty or the change is refused.
    bool jxPasteAttributedStringAtSelection(const platform::AttributedString& text);
    // Whether the keys that make a dropped or pasted file a link (Ctrl+Shift) are held.
    virtual bool linkDropModifiersAreHeld() const;
    // The selection before a drop, kept while the drop inserts (shared by the pages of one text).
    std::optional<QList<platform::Range>> preDropSelectedRanges() const;
    void setPreDropSelectedRanges(const std::optional<QList<platform::Range>>& ranges);

    // --- Contextual menu (JXBaseTextViewContextualMenu.cpp)

    // Made fresh from the selection on each request. An editable plain text keeps the platform's menu; a view
    // that is not editable gets the look-up items, Copy, Speech and Share; an editable rich text the editing
    // menu: the link, web address or spelling block of the selection, Look Up, the Table submenu, Re-number
    // List, the clipboard, Style, the delegate's items, the colours, Spelling and Grammar, Font, Speech,
    // Writing Tools with the word and character counts, and Share. A delegate may reduce it to formatting.
    std::unique_ptr<platform::Menu> menuForEvent(const QContextMenuEvent* event) override;
    // The link tests of the menu's link items: a link to the outside is any string or URL except the
    // program's own item and comment links (which the program stores as strings as well as URLs).
    virtual bool isValidExternalTextLink(const QVariant& link) const;
    virtual bool canOpenLinkFromContextualMenu(const QVariant& link) const;
    virtual bool canCopyLinkFromContextualMenu(const QVariant& link) const;
    virtual bool canEditLinkFromContextualMenu(const QVariant& link) const;
    virtual bool canRemoveLinkFromContextualMenu(const QVariant& link) const;
    // The text a request for spelling guesses sees: the whole text below 10,001 characters, else at most
    // 2,000 characters either side of the range (movedRange: the range within what is returned).
    static QString spellingGuessContextForRange(
        const QString& text, platform::Range range, platform::Range* movedRange);
    // The styles menu popped up at the selection: the delegate's styles manager's menu (none without one),
    // the item standing for the typing attributes' style, and where it shows (view coordinates).
    std::unique_ptr<platform::Menu> stylesContextualMenu(platform::MenuItem** positioningItem = nullptr);
    QPointF stylesContextualMenuLocation() const;
    void popUpStylesContextualMenu(QObject* sender = nullptr);

    // --- Command validation (JXBaseTextViewValidation.cpp)

    // Enables, checks and titles every command of the view by the selection, the text and the view's
    // switches; commands it does not decide go to the validation of the view's own command table and then
    // the platform's. The program's text views call it for what they do not decide themselves.
    // A subclass refuses commands of its own over it.
    virtual bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item);

    // --- Spelling, link and list commands of the contextual menu (JXBaseTextViewSpelling.cpp)

    // The sender's title replaces the selection, as one undo step "Spelling Correction".
    void changeSelectedSpellingFromContextualMenu(QObject* sender);
    // Ignore (this view's spell document), learn and forget the selected word; the marks are checked again
    // over the whole text at once.
    void ignoreSelectedSpellingFromContextualMenu(QObject* sender = nullptr);
    void learnSelectedSpellingFromContextualMenu(QObject* sender = nullptr);
    void unlearnSelectedSpellingFromContextualMenu(QObject* sender = nullptr);
    // Opens the link at the selection, or the selected text as a web address; only addresses that are safe
    // to hand to the desktop open at once (see isSafeLinkToOpen), others after the user agrees.
    void openSelectedLinkFromContextualMenu(QObject* sender = nullptr);
    void openSelectedTextAsLinkFromContextualMenu(QObject* sender = nullptr);
    // The selected text becomes a link to itself (percent-escaped), as one undo step "Make Link".
    void makeSelectedTextLinkFromContextualMenu(QObject* sender = nullptr);
    // The link (as a URL), the selection as RTF and the selected characters on the clipboard.
    void copyLinkFromContextualMenu(QObject* sender = nullptr);
    // Writes the markers of the list at the selection again; nothing outside a list.
    void renumberSelectedList(QObject* sender = nullptr);
    // web and mail addresses, the program's item and comment links, and existing files that are not
    // programs open without asking.
    static bool isSafeLinkToOpen(const QUrl& url);
    // Opens the URL, asking first (through the hook) for anything isSafeLinkToOpen refuses; false when not
    // opened.
    static bool openLinkAskingIfUnsafe(const QUrl& url, QWidget* parent);
    // Asks whether an address that is not known to be safe may be opened; tests put their own answer in
    // place (none: the alert).
    static void setUnsafeLinkConfirmationForTesting(std::function<bool(const QUrl&)> confirmation);

    // --- Text checking (JXBaseTextViewTextChecking.cpp)

    // Smart quotes after dashes are put right, and corrections that only change capitals are kept, dropped
    // or reduced to their punctuation by the view's two switches and jxShouldAutoCapitalizeRange_isCapitalizingI.
    void handleTextCheckingResults(
        QList<platform::TextCheckingResult>& results, platform::Range checkedRange, quint64 checkingTypes) override;
    // A word completion chosen with Shift held goes in in capitals.
    void insertCompletion(
        const QString& completion, platform::Range partialWordRange, qint64 movement, bool isFinal) override;
    // Asked before a capitalisation correction goes in; the base view agrees.
    virtual bool jxShouldAutoCapitalizeRange_isCapitalizingI(platform::Range range, bool isCapitalizingI);
    // The desktop has no automatic capitalisation of its own, so this is false and the program's own
    // capitalisation applies.
    bool isSystemAutoCapitalizationAvailable() const;
    // The capitalisation filter on a list of results (the text they were found in).
    QList<platform::TextCheckingResult> resultsFilteredForCapitalization(
        const QString& text, const QList<platform::TextCheckingResult>& results);

    // --- Moving and sorting paragraphs (JXBaseTextViewParagraphMoves.cpp)

    // Table rows (up, down) or columns (left, right) when the selection is in a table, else paragraphs
    // (up, down) or indents (left, right).
    void moveSelectedItemsUp(QObject* sender = nullptr);
    void moveSelectedItemsDown(QObject* sender = nullptr);
    void moveSelectedItemsLeft(QObject* sender = nullptr);
    void moveSelectedItemsRight(QObject* sender = nullptr);
    void sortSelectedItems(QObject* sender = nullptr);
    // The selected paragraphs (several selections as one block) above the paragraph or whole table before
    // them, or below the one after them, never from one document of a joined text into another; one
    // change asked for once, one undo step "Move Paragraph(s) Up/Down"; a list is renumbered.
    void moveParagraphsUp();
    void moveParagraphsDown();
    bool canMoveParagraphsUp(bool up) const;
    bool canSortParagraphs() const;
    bool jxSelectedRangeContainsList() const;
    bool jxSelectedRangesContainTextBlocks() const;
    // A stand-in for the table move commands (JXBaseTextViewTables): answers whether the move of the
    // direction is possible, and makes it when perform is true. Without one the table commands run.
    enum class TableItemMove { RowsUp, RowsDown, ColumnsLeft, ColumnsRight };
    using TableItemMover = std::function<bool(JXBaseTextView& view, TableItemMove move, bool perform, QObject* sender)>;
    static void setTableItemMover(TableItemMover mover);

    // --- Underline, HTML header, keep-with-next, ruler and Select Current (JXBaseTextViewParagraphCommands.cpp)

    // The underline value the tag's variant gives a text underlined with the current value (tags 0 none, 1
    // single, 2 double, 10 solid, 11 dotted, 12 dashed, 20 by word; another tag toggles a single line).
    static qint64 underlineStyleForTag_currentValue(qint64 tag, qint64 current);
    // The variant of the sender's tag on the selection, or on the typing attributes at an insertion point
    // ("Change Underline Style").
    void changeUnderlineStyle(QObject* sender);
    void changeUnderlineStyleWithTag(qint64 tag);
    // The header level (the selected item's tag of a pop-up sender, else the sender's tag) of the selected
    // paragraphs and of the typing attributes ("Change HTML Header Level").
    void changeHTMLHeaderLevel(QObject* sender);
    void changeHTMLHeaderLevelTo(qint64 level);
    // Keep-with-next of the selected paragraphs: the value (0 removes it; "Keep with Next"), or 1 and 2
    // exchanged by the value at each range's start ("Keep with Next Can Split"). Both beep in an empty text
    // or where keep-with-next is not allowed.
    void changeKeepWithNextTo(qint64 value);
    void toggleKWNCanSplit();
    // The platform's ruler copy and paste, with the keep-with-next value carried on the clipboard under
    // JXPasteboardTypeKeepWithNext (as plain text) when keep-with-next is allowed.
    void copyRuler() override;
    void pasteRuler() override;
    // In a joined text, every document holding a selected range is selected whole (a beep when nothing is
    // selected or a range lies in a title or separator); elsewhere Select All.
    void selectCurrent();
    // The application's palette changed: the first view of the layout manager rebuilds its ruler.
    void systemControlColorDidChange();

    // --- Character and style commands (JXBaseTextViewCharacterCommands.cpp)

    // Each selected range as a whole gains a single strikethrough, or loses it when it starts struck
    // ("Strikethrough"). A beep in a plain-text view or without a selection, as for the next two.
    void strikethrough();
    // Deletes every struck-through run of the selection ("Delete Struck-Through Text").
    void deleteStruckthroughText();
    // Removes the links of the selection except comment links, so notes stay anchored ("Remove Link").
    void unlink();
    // Copy Font and Copy Ruler; Paste Font and Paste Ruler as one step ("Paste Formatting").
    void copyFormatting();
    void pasteFormatting();
    // Collapses the selection to an insertion point at its end, scrolled into view.
    void deselectAll();

    // --- Clean-up, Markdown and renumbering (JXBaseTextViewCleanUp.cpp)

    // Runs of spaces, then of no-break spaces, become one in the selection (the whole text at an insertion
    // point), as one undo step "Clean Spaces".
    void convertMultipleSpacesToSingleSpace();
    // Runs of newlines become one ("Clean Line Breaks"); at an insertion point in a joined text only the
    // documents' texts are cleaned, never their titles or separators.
    void convertMultipleParagraphBreaksToSingleParagraphBreaks();
    // The tabs that start each selected paragraph go ("Strip Leading Tabs").
    void stripLeadingTabs();
    // Bold, italic (and with JXMarkdownConversionSupportsUnderline underline) to Markdown marks and back
    // ("Convert to Markdown", "Convert from Markdown"); a beep in an empty text.
    void convertToMarkdown();
    void convertFromMarkdown();
    // The selected ranges, joined by line feeds, as MultiMarkdown source on the clipboard (footnotes as
    // MultiMarkdown footnotes, images and comments left out).
    void copyAsMarkdown();
    // The paragraphs that start with digits and "." or ")" are numbered anew from 1, the two kinds counted
    // apart ("Renumber Paragraphs"); a beep in an empty text.
    void renumberParagraphs();
    // The footnote marker linked footnotes are converted with when copied as Markdown; none here.
    virtual std::optional<QString> footnoteMarkerForCopying() const { return std::nullopt; }

    // --- Images, special characters, speech and clicks (JXBaseTextViewInsertions.cpp)

    // Open panels (sheets on the view's window) choose an image file to embed ("Insert Image") or to link
    // ("Insert Linked Image"); a beep in a plain-text view.
    void insertImageFromFile();
    void insertLinkedImageToFile();
    // Inserts an attachment linking to the file over the range; false when the view refused the change.
    bool insertSymbolicImageWithDestinationURL_range_preferredFilename(
        const QUrl& fileURL, platform::Range range, const QString& preferredFilename = QString());
    // The name a linked image keeps in the text: the preferred name with the file's extension.
    static QString linkedImageFilenameForURL_preferredFilename(const QUrl& fileURL, const QString& preferredFilename);
    void insertNoBreakSpace();
    void insertWordJoinerCharacter();
    // An underlined line: tag 0 centred across the page, tag 1 a tab to the right margin, others 40 spaces.
    void insertHorizontalLine(qint64 tag);
    // With an insertion point the text is read from it to the end; the insertion point stays.
    void startSpeaking() override;
    void toggleSpeaking();
    // What the view does itself with a press at the point (view coordinates): a double click on a linked
    // image whose file is missing says so; a click on the remove button of an empty title of a joined text
    // removes the title. false: the platform handles the press.
    bool mouseDown(QPointF point, bool doubleClick);

    // --- Drawing

    // Posts JXBaseTextViewWillDrawNotification and JXBaseTextViewDidDrawNotification around the drawing.
    void drawRect(QPainter& painter, QRectF rect) override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Keeps the selection before the drop while the platform inserts.
    void dropEvent(QDropEvent* event) override;

private:
    // Puts the moved paragraphs in (one undo step under the action name), then selects the moved block from
    // the position, or its whole paragraphs when it holds a list (renumbered).
    void replaceWithMovedParagraphs(platform::Range replaced, const platform::AttributedString& replacement,
        qsizetype position, qsizetype blockLength, const QString& actionName);
    void setUpTextView();
    void registerTextViewCommands();
    // A command of the view's own: the find panel's, then the validation above.
    bool validateTextViewCommand(const platform::CommandId& action, platform::MenuItemState& item);
    bool platformViewAnswers(const platform::CommandId& action) const;
    void performAsPlatformView(const platform::CommandId& action, QObject* sender);
    bool validateAsPlatformView(const platform::CommandId& action, platform::MenuItemState& item);
    void viewWillMoveToWindow();
    void viewDidMoveToWindow();
    void fixUpEnsureRulerMarkersVisible();
    void postMovedToWindowNotification();
    void applyNextStyleAfterReturn();
    // The colour panel around the platform's selection, typing-attribute and focus changes, and key changes
    // of the view's window (JXBaseTextViewColors.cpp).
    void colorPanelWillFollowSelection(bool stillSelecting);
    void colorPanelDidFollowSelection(bool stillSelecting);
    void colorPanelWillFollowTypingAttributes();
    void colorPanelDidFollowTypingAttributes();
    void colorPanelWillFollowFocus();
    void colorPanelDidFollowFocus();
    void windowDidChangeKey(bool isKey);
    // After a paragraph change at an insertion point: the typing attributes of the character there (the one
    // before it at the end of the text).
    void reloadTypingAttributesAtInsertionPoint();

    bool m_disablesFontFormatting = false;
    bool m_disablesCharacterFormatting = false;
    bool m_disablesParagraphFormatting = false;
    bool m_disablesTextChanges = false;
    bool m_allowsStyleChangesOnly = false;
    bool m_disablesSystemAutoCapitalization = false;
    bool m_disablesSystemAutoCapI = false;
    bool m_allowsNonImageAttachments = false;
    bool m_allowsKeepWithNext = false;
    bool m_ensuresRulerMarkersVisible = false;
    bool m_usesBlockInsertionPoint = false;
    double m_blockInsertionPointWidth = 6.0;
    bool m_blinksInsertionPoint = true;
    bool m_touchBarSupportsRuler = false;
    bool m_fixedWidthAndCentered = false;
    bool m_discardedPage = false;
    quint64 m_redisplaysAfterScroll = 0;
    qsizetype m_editedTextStartLocation = -1;
    platform::Range m_pastedRange = platform::Range(0, 0);
    std::optional<platform::Attributes> m_plainTextPasteAttributes;
    bool m_insertingNewline = false;
    bool m_inWindow = false;
    platform::ObserverToken m_selectionObservation;
    // What the platform view registered before this view's own commands: what the view falls back to.
    // The view's own commands as it registers them, whatever a subclass registers over them later.
    platform::CommandRegistry m_ownCommands;
    platform::ObserverToken m_availableStylesObservation;
    platform::ObserverToken m_noStyleNameObservation;
    QColor m_colorBeforeSelectionChange;
    std::optional<QColor> m_colorBeforeFocus;
    std::optional<QColor> m_cachedHighlightColor;
    std::optional<QList<platform::Range>> m_preDropSelectedRanges;
};
