#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/BezierPath.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/LayoutManager.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QVariantMap>
#include <optional>
#include <vector>

class JXLayoutManager;
class JXStylesManager;
struct JXRectArray;

// The temporary attribute that marks the characters of the text focus (a true value).
inline const QString JXTempFocusAttribute = QStringLiteral("TempFocusAttribute");
// The colours a linguistic focus lays over the text, kept under names of their own so that ending the
// focus leaves everyone else's temporary colours alone; the layout manager answers them as foreground and
// background colours where no other temporary colour stands.
inline const QString JXLinguisticFocusForegroundColorAttribute = QStringLiteral("JXLinguisticFocusForegroundColor");
inline const QString JXLinguisticFocusBackgroundColorAttribute = QStringLiteral("JXLinguisticFocusBackgroundColor");

// The Euclidean distance between the two points.
JX_EXPORT double JXDistanceBetweenPoints(QPointF a, QPointF b);

// What the editors' layout manager asks of its owner; every operation is optional (std::nullopt or
// nullptr: no answer).
class JX_EXPORT JXLayoutManagerDelegate : public platform::LayoutManagerDelegate {
public:
    // The background of a component title of a joined text (the title run's range); asked only while the
    // next operation answers true.
    virtual std::optional<QColor> layoutManager_colorForTextComponentTitleContainingRange(
        JXLayoutManager& layoutManager, platform::Range range)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> shouldUseCustomTextComponentTitleColorsForLayoutManager(JXLayoutManager& layoutManager)
    {
        return std::nullopt;
    }
    // The styles manager of the text (for style boxes and their colours); none: no style boxes.
    virtual JXStylesManager* stylesManagerForLayoutManager(JXLayoutManager& layoutManager) { return nullptr; }
    // How to draw the divider of a separator run: 0 the configured type, 1 nothing, 2 a solid line, 3 a
    // dashed line.
    virtual std::optional<unsigned> layoutManager_drawingOptionForPlumeningsDividerAtRange_dividerType(
        JXLayoutManager& layoutManager, platform::Range range, unsigned dividerType)
    {
        return std::nullopt;
    }
};

// A typesetter that keeps paragraphs with the next one and avoids widows and orphans across containers
// (the page typesetter adopts it); the layout manager passes its two switches on to it.
class JX_EXPORT JXAdvancedTypographyTypesetting {
public:
    virtual ~JXAdvancedTypographyTypesetting() = default;
    virtual void setAllowsKeepWithNext(bool allows) = 0;
    virtual void setAvoidsWidowsAndOrphans(bool avoids) = 0;
};

// The layout manager of the editors: all of the platform's layout, plus the drawing settings its owner sets
// (invisible characters, an override text colour for themed backgrounds, highlights of comments, footnotes,
// preserve-formatting runs and style boxes, the dividers and titles of joined texts), re-layout of
// keep-with-next paragraphs and widows across containers (pages), the removal of empty trailing pages after
// a deletion at the end, and redisplay when a joined text's separators or the styles' colours change.
//
// Every drawing setter stores the value and redraws all glyphs; no layout is invalidated. Main thread only;
// deferred steps run after the current pass of the event loop.
class JX_EXPORT JXLayoutManager : public platform::LayoutManager {
public:
    JXLayoutManager();
    ~JXLayoutManager() override;

    // The delegate (set with the platform's setDelegate) when it is a JXLayoutManagerDelegate.
    JXLayoutManagerDelegate* delegate() const;
    // The delegate's styles manager, or none.
    JXStylesManager* stylesManager();

    // --- Drawing settings

    QColor overrideTextColor() const { return m_overrideTextColor; }
    // Also applies an active linguistic focus again, so its faded colour follows the new colour.
    void setOverrideTextColor(const QColor& color);
    unsigned textColorOverrideType() const { return m_textColorOverrideType; }
    void setTextColorOverrideType(unsigned type);
    bool showsCommentHighlights() const { return m_showsCommentHighlights; }
    void setShowsCommentHighlights(bool shows);
    bool showsFootnoteHighlights() const { return m_showsFootnoteHighlights; }
    void setShowsFootnoteHighlights(bool shows);
    bool showsPreserveFormatting() const { return m_showsPreserveFormatting; }
    void setShowsPreserveFormatting(bool shows);
    bool showsStyleBoxHighlights() const { return m_showsStyleBoxHighlights; }
    void setShowsStyleBoxHighlights(bool shows);
    QColor footnoteBorderColor() const { return m_footnoteBorderColor; }
    void setFootnoteBorderColor(const QColor& color);
    QColor footnoteCommentBackgroundColor() const { return m_footnoteCommentBackgroundColor; }
    // An invalid colour stores the default footnote colour.
    void setFootnoteCommentBackgroundColor(const QColor& color);
    bool overridesAnnotationTextColor() const { return m_overridesAnnotationTextColor; }
    void setOverridesAnnotationTextColor(bool overrides);
    QColor textComponentDividerColor() const { return m_textComponentDividerColor; }
    void setTextComponentDividerColor(const QColor& color);
    // 0 corner marks, 1 dashed line, 2 line fading at both ends, 3 dot.
    unsigned plumeningsDividerType() const { return m_plumeningsDividerType; }
    void setPlumeningsDividerType(unsigned type);
    QColor textComponentTitleColor() const { return m_textComponentTitleColor; }
    void setTextComponentTitleColor(const QColor& color);
    bool drawsTextComponentTitleBackgrounds() const { return m_drawsTextComponentTitleBackgrounds; }
    void setDrawsTextComponentTitleBackgrounds(bool draws);
    bool showsInvisibles() const { return m_showsInvisibles; }
    void setShowsInvisibles(bool shows);
    bool showsInvisiblesWhileSelecting() const { return m_showsInvisiblesWhileSelecting; }
    void setShowsInvisiblesWhileSelecting(bool shows);
    bool invisiblesIncludeSpaces() const { return m_invisiblesIncludeSpaces; }
    void setInvisiblesIncludeSpaces(bool includes);
    QColor invisiblesColor() const { return m_invisiblesColor; }
    void setInvisiblesColor(const QColor& color);
    platform::Range focusCharacterRange() const { return m_focusCharacterRange; }
    void setFocusCharacterRange(platform::Range range);

    // The active linguistic focus: "Ranges" (a list of ranges), "Type" and "Fade"; empty when none.
    QVariantMap linguisticFocusInfo() const { return m_linguisticFocusInfo; }
    void setLinguisticFocusInfo(const QVariantMap& info) { m_linguisticFocusInfo = info; }
    // Keeps the ranges of the focus (an empty list ends it) and redraws.
    virtual void setLinguisticFocusRanges_type_fade(const QList<platform::Range>& ranges, qint64 type, double fade);

    // --- Invisible characters: the symbols drawn for them and their bounds, measured once

    enum class Invisible {
        Space,
        NonBreakingSpace,
        IdeographicSpace,
        Tab,
        ReverseTab,
        Newline,
        ReverseNewline,
        SoftReturn,
        ReverseSoftReturn,
        PageBreak,
    };
    QString symbolForInvisible(Invisible invisible) const { return m_symbols[int(invisible)]; }
    QRectF boundsOfInvisible(Invisible invisible) const { return m_symbolBounds[int(invisible)]; }
    // The user font's descender at its default size (below the baseline, so negative).
    double invisiblesFontDescender() const { return m_invisiblesFontDescender; }

    // --- Re-layout across containers

    bool allowsKeepWithNext() const { return m_allowsKeepWithNext; }
    // Passed on to a typesetter that adopts JXAdvancedTypographyTypesetting, and the whole text laid out
    // again; with another typesetter only stored.
    void setAllowsKeepWithNext(bool allows);
    bool avoidsWidowsAndOrphans() const { return m_avoidsWidowsAndOrphans; }
    void setAvoidsWidowsAndOrphans(bool avoids);

    // --- Colour overrides and focus fading

    // The colour a run's glyphs are drawn in (the text's attributes at the run); invalid: as attributed.
    QColor drawingOverrideTextColorForAttributes(const platform::Attributes& attributes);
    // The override colour at alpha 0.7 and 0.3.
    QColor overriddenForegroundColor() const;
    QColor overridenBackgroundColor() const;
    // The first text view's link colour, else a blue that reads on (a dark text colour) or off white.
    QColor linkColorForTextColor(const QColor& textColor) const;
    // The temporary attributes with colour overrides and focus fading added; the effective range is
    // narrowed to the text's own attribute run wherever the answer depends on the text.
    platform::Attributes temporaryAttributesAtCharacterIndex(
        qsizetype characterIndex, platform::Range* effectiveRange = nullptr) override;
    platform::Attributes
    temporaryAttributesModifiedForOverrideTextColorsIfNecessaryForTemporaryAttribues_atCharacterIndex(
        const platform::Attributes& temporaryAttributes, qsizetype characterIndex);

    // --- Drawing behind the text

    // An outline recorded by a bubble, stroked at the end of the background pass.
    struct OutlinePath {
        platform::BezierPath path;
        QColor color;
        bool dashed = false;
    };
    const std::vector<OutlinePath>& outlinePaths() const { return m_outlinePaths; }
    void drawBackgroundForGlyphRange(QPainter& painter, platform::Range glyphRange, QPointF containerOrigin) override;
    // Table cells: with an override colour a recoloured copy of the block is drawn (the text keeps its own
    // colours); while invisibles show, a cell without a left border gets a thin outline.
    void drawBackgroundForTextBlock(QPainter& painter, const platform::TextTableBlock& block, QRectF frame,
        platform::Range characterRange) override;
    // Bubbles from the enclosing rectangles of the range in the container: rectangles that adjoin go into
    // one bubble; invalid colours draw no fill or no outline. Outside the text focus both fade to a fifth.
    void drawBubbleAroundCharacterRange_inTextContainer_origin_lineColor_fillColor_dash_roundCorners(QPainter& painter,
        platform::Range characterRange, platform::TextContainer& textContainer, QPointF origin, const QColor& lineColor,
        const QColor& fillColor, bool dash, bool roundCorners);
    // Bubbles round line rectangles in order (container coordinates): a rectangle that does not begin where
    // the previous one ends (a gap, another page) starts a new bubble.
    void drawBubblesAroundAdjoiningRects_origin_lineColor_fillColor_dash_roundCorners(QPainter& painter,
        const QList<QRectF>& lineRects, QPointF origin, const QColor& lineColor, const QColor& fillColor, bool dash,
        bool roundCorners);
    // Fills the outline around the rectangles (container coordinates) now and records its stroke.
    void drawBubbleAroundRects_origin_lineColor_fillColor_dash_roundCorners(QPainter& painter, const JXRectArray& rects,
        QPointF origin, const QColor& lineColor, const QColor& fillColor, bool dash, bool roundCorners);
    // Translucent copies of a highlight colour over the selected part of the range.
    void drawTransparentHighlightsIfNecessaryForCharacterRange_color_inTextContainer_origin(QPainter& painter,
        platform::Range characterRange, const QColor& color, platform::TextContainer& textContainer, QPointF origin);

    // --- Dividers of a joined text and the remove-empty-title button

    void drawMinimalDividerAtRange_origin_dividerColor(
        QPainter& painter, platform::Range range, QPointF origin, const QColor& color);
    void drawDotDividerAtRange_origin_dividerColor(
        QPainter& painter, platform::Range range, QPointF origin, const QColor& color);
    // Line type 0 solid, 2 fading at both ends, any other dashed.
    void drawLineDividerAtRange_lineType_origin_dividerColor(
        QPainter& painter, platform::Range range, unsigned lineType, QPointF origin, const QColor& color);
    // The mark centred in the whole gap between the components around the separator, kept inside its line.
    QRectF separatorRectAdjustedForLineSpacingFromRect_lineRect_range(
        QRectF markRect, QRectF lineRect, platform::Range range);
    // In container coordinates; what a click on the button is tested against.
    QRectF rectOfEmptyAggregateTextStorageTitleCloseButtonForCharacterIndex(qsizetype characterIndex);
    // An invalid circle colour takes the background colour of the view that shows the title.
    void drawRemoveEmptyTitleButtonAtCharacterIndex_circleColor_origin(
        QPainter& painter, qsizetype characterIndex, const QColor& circleColor, QPointF origin);

    // --- Glyphs and invisible characters

    // Where the symbol of an invisible character goes: which symbol, its offsets from the glyph's position.
    struct InvisiblePlacement {
        Invisible symbol;
        double dx;
        double dy;
    };
    // The placement for the character, or none (spacesShown: invisibles everywhere with spaces included;
    // width: the character's width on screen).
    std::optional<InvisiblePlacement> placementForInvisibleCharacter(
        QChar character, bool rightToLeft, bool spacesShown, double width) const;
    double widthOfInvisibleCharacterAtIndex(qsizetype characterIndex);
    void drawGlyphsForGlyphRange(QPainter& painter, platform::Range glyphRange, QPointF containerOrigin) override;
    void drawUnderlineForGlyphRange(QPainter& painter, platform::Range glyphRange, int underlineStyle,
        double baselineOffset, QRectF lineFragmentRect, platform::Range lineFragmentGlyphRange,
        QPointF containerOrigin) override;

    // Attachments laid out here take the framework's corrected image spacing
    // (JXTextAttachmentCellLineSpacingFixes), once it is switched on.
    bool usesCorrectedImageSpacing() const { return true; }
    QSizeF attachmentSize(const platform::TextAttachment& attachment, qsizetype characterIndex) const override;
    void drawAttachment(
        QPainter& painter, const platform::TextAttachment& attachment, QRectF rect, qsizetype characterIndex) override;

    // --- Overrides and deferred steps

    void setTextStorage(platform::TextStorage* textStorage) override;
    void processEditingForTextStorage(platform::TextStorage& textStorage, platform::EditActions editedMask,
        platform::Range newCharacterRange, qsizetype changeInLength,
        platform::Range invalidatedCharacterRange) override;
    // Makes the typesetter reconsider a paragraph an edit may have moved across a container boundary.
    void checkAdvancedTypographyForInvalidatedRange(platform::Range range);
    // Tells the delegate which container now holds the end of the text (atEnd true), so that it drops the
    // containers behind it.
    void removeEmptyContainersAfterTextChangeAtEndOfTextStorage(const platform::TextStorage* textStorage);
    void redisplayAtEndOfRunLoop(const QList<platform::Range>& ranges);
    void plumeningsComponentSeparatorsNeedDisplay(const platform::Notification& notification);
    void styleColorsDidChange(const platform::Notification& notification);

protected:
    std::optional<QColor> colorForShowingGlyphs(
        const platform::Attributes& attributes, platform::Range characterRange) override;

private:
    void redisplayAllGlyphs();
    bool linguisticFocusIsActive() const { return !m_linguisticFocusInfo.isEmpty(); }
    QColor linkForegroundColor() const;
    QColor commentAnchorLinkColor(const platform::Attributes& attributes);
    QColor adaptedFill(const QColor& color) const;
    QColor adaptedLine(const QColor& color) const;
    void strokeOutlinePaths(QPainter& painter);
    void drawComponentTitles(QPainter& painter, platform::Range titles, platform::Range containerCharacters,
        platform::TextContainer& container, QPointF origin);
    void drawDividers(QPainter& painter, platform::Range drawn, platform::Range containerCharacters, QPointF origin);
    QRectF lineFragmentOfCharacter(qsizetype characterIndex, QPointF origin);
    void passTypographySwitches();

    QColor m_overrideTextColor;
    bool m_showsCommentHighlights = true;
    bool m_showsFootnoteHighlights = true;
    bool m_showsPreserveFormatting = true;
    bool m_showsStyleBoxHighlights = true;
    QColor m_footnoteBorderColor;
    QColor m_footnoteCommentBackgroundColor;
    bool m_overridesAnnotationTextColor = true;
    QColor m_textComponentDividerColor;
    unsigned m_plumeningsDividerType = 1;
    QColor m_textComponentTitleColor;
    bool m_drawsTextComponentTitleBackgrounds = false;
    bool m_showsInvisibles = false;
    bool m_showsInvisiblesWhileSelecting = true;
    bool m_invisiblesIncludeSpaces = true;
    QColor m_invisiblesColor;
    QString m_symbols[10];
    QRectF m_symbolBounds[10];
    double m_symbolWidths[10] = {};
    std::vector<OutlinePath> m_outlinePaths;
    double m_invisiblesFontDescender = 0;
    bool m_allowsKeepWithNext = false;
    bool m_avoidsWidowsAndOrphans = false;
    unsigned m_textColorOverrideType = 0;
    QVariantMap m_linguisticFocusInfo;
    platform::Range m_focusCharacterRange = platform::Range::notFound();
    platform::ObserverToken m_styleObservation;
    platform::ObserverToken m_separatorObservation;
};
