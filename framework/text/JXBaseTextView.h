#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXScrollView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextView.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

class JXBaseTextView;
class JXStylesManager;

namespace platform {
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

    // The view's own commands besides the platform's: "changeFontTrait" (tag 2 bold, 1 italic, with the
    // item's check mark from the typing attributes' font), the colour panel's
    // "orderFrontFontForegroundColorPanel" and "orderFrontFontBackgroundColorPanel", the text commands of
    // JXGeneralBaseTextViewMethods (case, small capitals, quotes, sorting, sentences), the link sheet
    // ("orderFrontLinkPanel", which beeps in a plain-text view) and the indents and tabs panel
    // ("orderFrontIndentsAndTabsPanel").
    bool handlesAction(const QString& action) const override;
    void performAction(const QString& action, QObject* sender) override;
    bool validateAction(const QString& action, platform::MenuItemState& item) override;
    // The colour panel's colour: the text colour, or the highlight colour while the panel serves the
    // highlight (a beep in a plain-text view); the colour notification follows. A clear colour removes it.
    void changeColor(const QColor& color) override;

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

    // --- Drawing

    // Posts JXBaseTextViewWillDrawNotification and JXBaseTextViewDidDrawNotification around the drawing.
    void drawRect(QPainter& painter, QRectF rect) override;

protected:
    bool event(QEvent* event) override;

private:
    void setUpTextView();
    void viewWillMoveToWindow();
    void viewDidMoveToWindow();
    void fixUpEnsureRulerMarkersVisible();
    void postMovedToWindowNotification();
    void applyNextStyleAfterReturn();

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
    platform::ObserverToken m_availableStylesObservation;
    platform::ObserverToken m_noStyleNameObservation;
};
