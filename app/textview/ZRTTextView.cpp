/*
 * Keeps the settings, edit records and current-line highlight of a writing view, where several
 * views can share one layout manager and so show one text. Shared settings and records live on the
 * first of these views; setters built on the forwarding macro pass their value there. A text
 * change goes through shouldChangeTextInRanges, which records old and new ranges, then
 * didChangeText, which runs the typing aids and clears the records. Selection changes repaint the
 * old and new caret lines, which drawViewBackgroundInRect fills. Construction registers the menu
 * commands, each with an action and a validator.
 */
#include "app/textview/ZRTTextView.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "platform/appkit/CommandRegistry.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextKeyCommandIds.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

using platform::Range;

namespace zrttextview {

// Values shared by every writing view of the process.
struct ProcessState {
    bool changingSelection = false;
    // Holds the argument of the latest setSelectedRanges call on any writing view;
    // setTypingAttributes reads it as well.
    bool stillSelecting = false;
};

ProcessState& processState()
{
    static ProcessState state;
    return state;
}

// Mixes each channel in a straight line: fraction 0 gives the first colour, 1 the second, and
// black towards white at 0.1 gives 0.1 in each colour channel. Both are turned into RGB first,
// since colours may be held in another model. Alpha is mixed too.
QColor blended(const QColor& from, const QColor& to, double fraction)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * fraction),
        float(a.greenF() + (b.greenF() - a.greenF()) * fraction), float(a.blueF() + (b.blueF() - a.blueF()) * fraction),
        float(a.alphaF() + (b.alphaF() - a.alphaF()) * fraction));
}

QFont defaultNoteFont()
{
    QFont font(QStringLiteral("Lucida Sans"));
    // Qt would quietly substitute some other family for a missing one, so the list of families is
    // checked and the application font taken instead. The size is set afterwards, so either font
    // ends up at 10 points.
    if (!QFontDatabase::families().contains(font.family()))
        font = QApplication::font();
    font.setPointSizeF(10);
    return font;
}

} // namespace zrttextview

ZRTTextView::ZRTTextView(QWidget* parent)
    : JXBaseTextView(parent)
{
    initZRTTextView();
}

ZRTTextView::ZRTTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent)
    : JXBaseTextView(std::move(textContainer), parent)
{
    initZRTTextView();
}

ZRTTextView::~ZRTTextView()
{
    // Delayed requests hold this view as their target, so they are withdrawn before it goes; one
    // that fired later would reach a destroyed object.
    platform::cancelPreviousPerformRequests(this);
}

void ZRTTextView::initZRTTextView()
{
    // The fields are written directly, not through the setters. A setter may forward to the first
    // view, and a further view added to an existing text would then reset that text's settings to
    // these defaults.
    const QFont noteFont = zrttextview::defaultNoteFont();
    m_defaultCommentAttributes = {{platform::FontAttributeName, noteFont}};
    m_defaultFootnoteAttributes = {{platform::FontAttributeName, noteFont}};
    m_footnotesFont = QApplication::font();
    m_footnotesFont.setPointSizeF(10);
    m_annotationColor = redAnnotationColor();
    setAllowsKeepWithNext(true);
    registerWritingCommands();
}

ZRTTextViewDelegate* ZRTTextView::writingDelegate() const
{
    // Null both when there is no delegate and when the delegate doesn't implement the writing
    // interface, so callers must test the result.
    return dynamic_cast<ZRTTextViewDelegate*>(delegate());
}

// --- First text view rule

ZRTTextView* ZRTTextView::firstTextView() const
{
    platform::LayoutManager* manager = layoutManager();
    auto* view = manager ? dynamic_cast<ZRTTextView*>(manager->firstTextView()) : nullptr;
    // Falls back to this view when there is no layout manager or its first view is of another
    // class. The result is therefore never null, which first() relies on when it dereferences it.
    return view ? view : const_cast<ZRTTextView*>(this);
}

bool ZRTTextView::isFirstTextView() const
{
    return firstTextView() == this;
}

const ZRTTextView& ZRTTextView::first() const
{
    return *firstTextView();
}

ZRTTextView& ZRTTextView::first()
{
    return *firstTextView();
}

// A setter on another view hands its argument to the first view and does nothing else.
#define ZRT_FORWARD_TO_FIRST(setter, value)                                                                            \
    if (forwardsToFirst()) {                                                                                           \
        first().setter(value);                                                                                         \
        return;                                                                                                        \
    }

void ZRTTextView::setDefaultCommentAttributes(const platform::Attributes& attributes)
{
    ZRT_FORWARD_TO_FIRST(setDefaultCommentAttributes, attributes)
    m_defaultCommentAttributes = attributes;
}

void ZRTTextView::setDefaultFootnoteAttributes(const platform::Attributes& attributes)
{
    ZRT_FORWARD_TO_FIRST(setDefaultFootnoteAttributes, attributes)
    m_defaultFootnoteAttributes = attributes;
}

void ZRTTextView::setUsesCustomFootnotesFont(bool uses)
{
    ZRT_FORWARD_TO_FIRST(setUsesCustomFootnotesFont, uses)
    m_usesCustomFootnotesFont = uses;
}

void ZRTTextView::setFootnotesFont(const QFont& font)
{
    ZRT_FORWARD_TO_FIRST(setFootnotesFont, font)
    m_footnotesFont = font;
}

void ZRTTextView::setFootnoteMarker(const QString& marker)
{
    ZRT_FORWARD_TO_FIRST(setFootnoteMarker, marker)
    m_footnoteMarker = marker;
}

void ZRTTextView::setDrawsNotepadLines(bool draws)
{
    ZRT_FORWARD_TO_FIRST(setDrawsNotepadLines, draws)
    m_drawsNotepadLines = draws;
    // Only the view that keeps the setting gets this far, yet the call walks every container of
    // the layout manager, so the other visible views of the text are repainted too.
    redisplayVisibleTextViewsAvoidingAdditionalLayout(true);
}

void ZRTTextView::setDrawsTextOnLine(bool draws)
{
    ZRT_FORWARD_TO_FIRST(setDrawsTextOnLine, draws)
    m_drawsTextOnLine = draws;
    redisplayVisibleTextViewsAvoidingAdditionalLayout(true);
}

void ZRTTextView::setHighlightsCurrentLine(bool highlights)
{
    ZRT_FORWARD_TO_FIRST(setHighlightsCurrentLine, highlights)
    m_highlightsCurrentLine = highlights;
    redisplayVisibleTextViewsAvoidingAdditionalLayout(true);
}

void ZRTTextView::setCurrentLineHighlightColor(const QColor& color)
{
    ZRT_FORWARD_TO_FIRST(setCurrentLineHighlightColor, color)
    m_currentLineHighlightColor = color;
    // The colour shows only while the highlight is on, so a change made while it is off needs no
    // repaint.
    if (m_highlightsCurrentLine)
        redisplayVisibleTextViewsAvoidingAdditionalLayout(true);
}

void ZRTTextView::setCurrentLineHighlightHasBorder(bool hasBorder)
{
    ZRT_FORWARD_TO_FIRST(setCurrentLineHighlightHasBorder, hasBorder)
    m_currentLineHighlightHasBorder = hasBorder;
    if (m_highlightsCurrentLine)
        redisplayVisibleTextViewsAvoidingAdditionalLayout(true);
}

void ZRTTextView::setSuperscriptsOrdinals(bool superscripts)
{
    ZRT_FORWARD_TO_FIRST(setSuperscriptsOrdinals, superscripts)
    m_superscriptsOrdinals = superscripts;
}

void ZRTTextView::setAutoCapitalizesSentences(bool capitalizes)
{
    ZRT_FORWARD_TO_FIRST(setAutoCapitalizesSentences, capitalizes)
    m_autoCapitalizesSentences = capitalizes;
    setDisablesSystemAutoCapitalization(!capitalizes);
}

void ZRTTextView::setAutoCapitalizesI(bool capitalizes)
{
    ZRT_FORWARD_TO_FIRST(setAutoCapitalizesI, capitalizes)
    m_autoCapitalizesI = capitalizes;
    setDisablesSystemAutoCapI(!capitalizes);
}

void ZRTTextView::setAllowsAnnotationsAndFootnotes(bool allows)
{
    ZRT_FORWARD_TO_FIRST(setAllowsAnnotationsAndFootnotes, allows)
    m_allowsAnnotationsAndFootnotes = allows;
}

QColor ZRTTextView::redAnnotationColor()
{
    return QColor::fromRgbF(0.85f, 0.0f, 0.0f);
}

void ZRTTextView::setAnnotationColor(const QColor& color)
{
    ZRT_FORWARD_TO_FIRST(setAnnotationColor, color)
    const QColor newColor = color.isValid() ? color : redAnnotationColor();
    // The comparison comes after the invalid colour has been replaced by red. Resetting a view
    // that is already red therefore returns here, and observers hear nothing.
    if (newColor == m_annotationColor)
        return;
    m_annotationColor = newColor;
    // Posted after the field is set, so observers that ask the sender get the new colour.
    platform::NotificationCenter::defaultCenter().post(JXTextViewAnnotationColorDidChangeNotifcation, this);
}

void ZRTTextView::setAutoCompletionEnabled(bool enabled)
{
    ZRT_FORWARD_TO_FIRST(setAutoCompletionEnabled, enabled)
    m_autoCompletionEnabled = enabled;
}

#undef ZRT_FORWARD_TO_FIRST

void ZRTTextView::setSelectedTextAttributes(const platform::Attributes& attributes)
{
    // Not forwarded: each view keeps its own selection attributes and repaints only itself.
    m_selectedTextAttributes = attributes;
    update();
}

QColor ZRTTextView::selectionBackgroundColor() const
{
    // A missing attribute converts to an invalid colour, which hands the choice to the base class.
    // What is changed below is a copy, so the stored attribute keeps its full alpha: a stored
    // alpha of 0.5 shows as 0.3 without the focus, and as 0.5 again with it.
    QColor color = m_selectedTextAttributes.value(platform::BackgroundColorAttributeName).value<QColor>();
    if (!color.isValid())
        return JXBaseTextView::selectionBackgroundColor();
    // A view without the focus shows its selection paler.
    if (!hasFocus())
        color.setAlphaF(color.alphaF() * 0.6);
    return color;
}

void ZRTTextView::clearEditedTextRanges()
{
    // The records of the whole text sit on the first view, so this clears them whichever view it
    // is called on.
    first().m_editedTextRanges.clear();
}

void ZRTTextView::addObjectToEditedTextRanges(const ZRTEditRecord& record)
{
    first().m_editedTextRanges.append(record);
}

void ZRTTextView::addObjectsToEditedTextRanges(const QList<ZRTEditRecord>& records)
{
    first().m_editedTextRanges.append(records);
}

void ZRTTextView::removeLastObjectFromEditedTextRanges()
{
    QList<ZRTEditRecord>& records = first().m_editedTextRanges;
    // Removing from an empty list is not allowed in Qt, so a call without records does nothing.
    if (!records.isEmpty())
        records.removeLast();
}

QStringList ZRTTextView::keyPathsToObserveForMultipleTextViewSynchronization()
{
    return {QStringLiteral("annotationColor"), QStringLiteral("defaultCommentAttributes"),
        QStringLiteral("defaultFootnoteAttributes"), QStringLiteral("usesCustomFootnotesFont"),
        QStringLiteral("footnotesFont"), QStringLiteral("footnoteMarker"), QStringLiteral("autoCapitalizesSentences"),
        QStringLiteral("autoCapitalizesI"), QStringLiteral("superscriptsOrdinals"),
        QStringLiteral("autoCompletionEnabled"), QStringLiteral("usesBlockInsertionPoint"),
        QStringLiteral("blockInsertionPointWidth"), QStringLiteral("blinksInsertionPoint"),
        QStringLiteral("allowsAnnotationsAndFootnotes"), QStringLiteral("usesTypewriterScrolling"),
        QStringLiteral("allowsTypewriterScrolling"), QStringLiteral("allowsTextFocus"), QStringLiteral("textFocusMode"),
        QStringLiteral("typewriterScrollingPosition"), QStringLiteral("drawsNotepadLines"),
        QStringLiteral("drawsTextOnLine"), QStringLiteral("highlightsCurrentLine"),
        QStringLiteral("currentLineHighlightColor"), QStringLiteral("currentLineHighlightHasBorder")};
}

// Works through the setters, so forwarding, repainting and the colour notification happen as for
// any other change. The values land on the first view of this view's text, and an annotation
// colour that is already the same posts nothing.
void ZRTTextView::takeSettingsOfWholeTextFrom(const ZRTTextView& other)
{
    setAnnotationColor(other.annotationColor());
    setDefaultCommentAttributes(other.defaultCommentAttributes());
    setDefaultFootnoteAttributes(other.defaultFootnoteAttributes());
    setUsesCustomFootnotesFont(other.usesCustomFootnotesFont());
    setFootnotesFont(other.footnotesFont());
    setFootnoteMarker(other.footnoteMarker());
    setAutoCapitalizesSentences(other.autoCapitalizesSentences());
    setAutoCapitalizesI(other.autoCapitalizesI());
    setSuperscriptsOrdinals(other.superscriptsOrdinals());
    setAutoCompletionEnabled(other.autoCompletionEnabled());
    // Both sides name the first view here, so the two values are read from and written to the view
    // that stands for the whole text.
    first().setUsesBlockInsertionPoint(other.first().usesBlockInsertionPoint());
    first().setBlockInsertionPointWidth(other.first().blockInsertionPointWidth());
    setAllowsAnnotationsAndFootnotes(other.allowsAnnotationsAndFootnotes());
    setAllowsTypewriterScrolling(other.allowsTypewriterScrolling());
    setUsesTypewriterScrolling(other.usesTypewriterScrolling());
    setAllowsTextFocus(other.allowsTextFocus());
    setTextFocusMode(other.textFocusMode());
    setTypewriterScrollingPosition(other.typewriterScrollingPosition());
    setDrawsNotepadLines(other.drawsNotepadLines());
    setDrawsTextOnLine(other.drawsTextOnLine());
    setHighlightsCurrentLine(other.highlightsCurrentLine());
    setCurrentLineHighlightColor(other.currentLineHighlightColor());
    setCurrentLineHighlightHasBorder(other.currentLineHighlightHasBorder());
}

bool ZRTTextView::isChangingSelection()
{
    return zrttextview::processState().changingSelection;
}

bool ZRTTextView::isStillSelecting()
{
    return zrttextview::processState().stillSelecting;
}

// --- Queries

qint64 ZRTTextView::wordCount() const
{
    // The storage may or may not implement the counting interface. Zero can therefore mean an
    // empty text, no storage or a storage that doesn't count.
    const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(textStorage());
    return counting ? counting->wordCount() : 0;
}

bool ZRTTextView::isInScriptMode()
{
    ZRTTextViewDelegate* delegate = writingDelegate();
    // No delegate, or a delegate that gives no answer, counts as not being in script mode.
    return delegate && delegate->textViewIsInScriptMode(*this).value_or(false);
}

// --- Change records

bool ZRTTextView::shouldChangeTextInRanges(
    const QList<Range>& affectedRanges, const std::optional<QStringList>& replacementStrings)
{
    // The base class can veto the change. Asking it first means a refused change leaves the
    // existing records as they were.
    if (!JXBaseTextView::shouldChangeTextInRanges(affectedRanges, replacementStrings))
        return false;
    // The owner reads these after the change to tell which documents it touched. A new range stands where
    // the replacement is once the change is made: replacements before it move it.
    QList<ZRTEditRecord> records;
    records.reserve(affectedRanges.size());
    for (qsizetype i = 0; i < affectedRanges.size(); ++i) {
        const Range range = affectedRanges[i];
        // Without a replacement string for this range there is no new length to work out, so the
        // same range is recorded as old and new.
        if (!replacementStrings || i >= replacementStrings->size()) {
            records.append({range, range});
            continue;
        }
        qsizetype shift = 0;
        // Adds up the growth of the replacements that start before this range. With ranges (2, 3)
        // and (10, 4) replaced by "a" and "hello", the first becomes (2, 1); the second moves by 1
        // - 3 = -2 and becomes (8, 5). Comparing locations makes the sum independent of the order
        // of the ranges, and a range never shifts itself.
        for (qsizetype j = 0; j < affectedRanges.size() && j < replacementStrings->size(); ++j) {
            if (affectedRanges[j].location < range.location)
                shift += replacementStrings->at(j).size() - affectedRanges[j].length;
        }
        records.append({range, Range(range.location + shift, replacementStrings->at(i).size())});
    }
    // Assigns rather than appends, so records left by an earlier change don't mix with these. The
    // addObject methods are the way to extend the list afterwards.
    first().m_editedTextRanges = records;
    // Changes without replacement strings don't ask for a typewriter jump. The line's position has
    // to be taken now, as it can't be measured once the edit has moved the text.
    if (replacementStrings) {
        m_textChangeShouldTriggerTypewriterJump = true;
        if (usesTypewriterScrolling() && allowsTypewriterScrolling())
            m_typewriterLineOriginYBeforeEdit = selectedLineRect().y();
    }
    return true;
}

void ZRTTextView::didChangeText()
{
    JXBaseTextView::didChangeText();
    runTypingAidsAfterChange();
    // Cleared last, so that the base call and the typing aids run with the records still in place;
    // records the aids cause are dropped as well.
    first().m_editedTextRanges.clear();
}

// --- Selection and the current line

ZRTTextView* ZRTTextView::viewForBeginningOfSelection() const
{
    platform::LayoutManager* manager = layoutManager();
    auto* view = manager ? dynamic_cast<ZRTTextView*>(manager->textViewForBeginningOfSelection()) : nullptr;
    return view ? view : const_cast<ZRTTextView*>(this);
}

void ZRTTextView::setSelectedRanges(
    const QList<Range>& ranges, platform::SelectionAffinity affinity, bool stillSelecting)
{
    zrttextview::ProcessState& state = zrttextview::processState();
    // Raised before the base call, so code that runs during it can find out through
    // isChangingSelection that the selection is on the move.
    state.changingSelection = true;
    state.stillSelecting = stillSelecting;
    if (!highlightsCurrentLine()) {
        JXBaseTextView::setSelectedRanges(ranges, affinity, stillSelecting);
    } else {
        const QList<Range> old = selectedRanges();
        // The view has to be looked up before the base call, because afterwards the layout manager
        // answers for the new selection. Only a bare caret, a single empty range, has a
        // highlighted line; for other selections there is nothing to repaint.
        ZRTTextView* oldView = old.size() == 1 && old.first().length == 0 ? viewForBeginningOfSelection() : nullptr;
        JXBaseTextView::setSelectedRanges(ranges, affinity, stillSelecting);
        if (oldView)
            oldView->redrawOldHighlightedLineRect();
        // Read back rather than taken from the argument, as the base class has the last word on
        // what is selected.
        const QList<Range> now = selectedRanges();
        if (now.size() == 1 && now.first().length == 0) {
            ZRTTextView* view = viewForBeginningOfSelection();
            const QRectF line = view->highlightedLineRect();
            // The line rectangle already includes the container origin, so that is taken off
            // before the conversion from container coordinates. The extra pixel on each side
            // covers edges lost to rounding.
            if (!line.isNull())
                view->update(view->viewRectFromContainerRect(line.translated(-view->textContainerOrigin()))
                                 .toAlignedRect()
                                 .adjusted(-1, -1, 1, 1));
        }
    }
    // Comes after the base call in both branches, since the focus range is worked out from the new
    // selection.
    if (canUseTextFocus())
        updateTextFocusRangeForCurrentSelection();
    // While the user is still dragging, the flag is left up; the final call of the drag lowers it.
    if (!stillSelecting)
        state.changingSelection = false;
}

void ZRTTextView::setTypingAttributes(const platform::Attributes& attributes)
{
    zrttextview::ProcessState& state = zrttextview::processState();
    state.changingSelection = true;
    JXBaseTextView::setTypingAttributes(attributes);
    if (state.stillSelecting)
        state.changingSelection = false;
}

QRectF ZRTTextView::highlightedLineRect()
{
    platform::LayoutManager* manager = layoutManager();
    const QList<Range> ranges = selectedRanges();
    // Only the view where the selection begins has a line to highlight, and only for a caret.
    // Every other case gives a null rectangle, which callers test for.
    if (!manager || !textContainer() || viewForBeginningOfSelection() != this || ranges.size() != 1
        || ranges.first().length != 0)
        return QRectF();
    platform::TextContainer* container = nullptr;
    // At a soft line break one character index has two caret places, the end of the upper line and
    // the start of the lower. The affinity picks the one where the caret is shown.
    const QRectF line = manager->insertionPointRectForCharacterIndex(
        ranges.first().location, selectionAffinity() == platform::SelectionAffinity::Upstream, &container);
    if (line.isNull() || container != textContainer())
        return QRectF();
    if (line.height() <= 0)
        return line;
    // Widens the caret's line to the whole view. The width in pixels is divided by the scale
    // because the result is unscaled: 900 pixels at scale 1.5 give 600.
    return QRectF(0, line.y() + textContainerOrigin().y(), width() / scaleFactor(), line.height());
}

void ZRTTextView::redrawOldHighlightedLineRect()
{
    if (m_lastHighlightedLineRect.isNull())
        return;
    // Uses the rectangle last painted, not a fresh one, because the selection has already moved
    // when this runs. It is unscaled, so at scale 1.5 a line at y 100, 20 high, is repainted from
    // 150, 30 high, plus a pixel all round.
    const QRectF rect = m_lastHighlightedLineRect;
    update(QRectF(rect.topLeft() * scaleFactor(), rect.size() * scaleFactor()).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void ZRTTextView::redisplayVisibleTextViewsAvoidingAdditionalLayout(bool)
{
    platform::LayoutManager* manager = layoutManager();
    if (!manager) {
        update();
        return;
    }
    for (const auto& container : manager->textContainers()) {
        platform::TextView* view = container->textView();
        if (!view)
            continue;
        // Repaints just the part on screen and asks for no text positions, so the call itself
        // prompts no layout. Views scrolled out of sight have an empty region and are skipped.
        const QRect visible = view->visibleRegion().boundingRect();
        if (!visible.isEmpty())
            view->update(visible);
    }
}

QColor ZRTTextView::effectiveCurrentLineHighlightColor() const
{
    const QColor color = currentLineHighlightColor();
    // With no colour chosen, the fill lies 80 per cent of the way from the caret colour to the
    // background: a black caret on white gives a light grey of 0.8 per channel.
    return color.isValid() ? color : zrttextview::blended(insertionPointColor(), backgroundColor(), 0.8);
}

QColor ZRTTextView::currentLineHighlightBorderColor() const
{
    const QColor fill = effectiveCurrentLineHighlightColor();
    // The border must stand out from the fill, so it goes lighter on dark pages and darker on
    // light ones. On a light page a fill of 0.8 per channel gets a border of 0.64.
    const bool dark = backgroundColor().lightnessF() < 0.5;
    return dark ? zrttextview::blended(fill, Qt::white, 0.1) : zrttextview::blended(fill, Qt::black, 0.2);
}

void ZRTTextView::drawViewBackgroundInRect(QPainter& painter, QRectF rect)
{
    // The base class paints first; the other way round its background would cover the highlight.
    JXBaseTextView::drawViewBackgroundInRect(painter, rect);
    if (!highlightsCurrentLine() || viewForBeginningOfSelection() != this
        || painter.device()->devType() != QInternal::Widget)
        return;
    const QRectF line = highlightedLineRect();
    if (line.isNull() || !line.intersects(rect))
        return;
    const QColor fill = effectiveCurrentLineHighlightColor();
    const QRectF aligned = QRectF(line.toAlignedRect());
    if (currentLineHighlightHasBorder()) {
        // The bordered form is narrowed by the container inset at both sides, while the plain form
        // runs across the full view width. The border is painted as a filled box, and the fill one
        // unit smaller on top leaves it as a thin frame.
        const QRectF bordered = aligned.adjusted(textContainerInset().width(), 0, -textContainerInset().width(), 0);
        painter.fillRect(bordered, currentLineHighlightBorderColor());
        painter.fillRect(bordered.adjusted(1, 1, -1, -1), fill);
    } else {
        painter.fillRect(aligned, fill);
    }
    // Remembered only once the line has been painted, because redrawOldHighlightedLineRect needs
    // the place where the highlight really is on screen.
    m_lastHighlightedLineRect = line;
}

void ZRTTextView::scrollRangeToTop(Range range)
{
    platform::LayoutManager* manager = layoutManager();
    if (!manager)
        return;
    auto scrollViewTo = [](platform::TextView* view, QPointF point) {
        QWidget* parent = view ? view->parentWidget() : nullptr;
        QScrollArea* area = nullptr;
        // Climbs to the nearest enclosing scroll area; outside any, the call does nothing.
        for (QWidget* widget = parent; widget && !area; widget = widget->parentWidget())
            area = qobject_cast<QScrollArea*>(widget);
        if (!area)
            return;
        const QPoint inArea = view->mapTo(area->widget(), (point * view->scaleFactor()).toPoint());
        // The scroll bar limits the value to its range, so a line near the end of the text may
        // stop short of the top.
        area->verticalScrollBar()->setValue(inArea.y());
        area->horizontalScrollBar()->setValue(std::max(0, inArea.x()));
    };
    const Range glyphs = manager->glyphRangeForCharacterRange(range);
    // A sum of zero means an empty range at the very start, so the view goes to its origin without
    // looking up any glyph.
    if (glyphs.location + glyphs.length == 0) {
        scrollViewTo(this, QPointF(0, 0));
        return;
    }
    // A position after the last glyph belongs to no glyph: with 120 glyphs, index 120 can't be
    // looked up and takes the last container. Without containers there is nowhere to scroll.
    platform::TextContainer* container = glyphs.location >= manager->numberOfGlyphs()
        ? (manager->textContainers().empty() ? nullptr : manager->textContainers().back().get())
        : manager->textContainerForGlyphAtIndex(glyphs.location);
    if (!container)
        return;
    const QList<QRectF> rects = manager->rectsForCharacterRange(glyphs, Range::notFound(), *container);
    const QRectF first
        = rects.isEmpty() ? manager->insertionPointRectForCharacterIndex(glyphs.location, false) : rects.first();
    // A line without height gives nothing to align at the top, so merely making the range visible
    // has to do.
    if (first.height() <= 0) {
        scrollRangeToVisible(range);
        return;
    }
    // The range may lie in the container of another view of the same text, so the position is
    // worked out and scrolled in that view.
    platform::TextView* view = container->textView() ? container->textView() : this;
    scrollViewTo(view, QPointF(first.x(), first.y() + view->textContainerOrigin().y()));
}

// --- Ruler and cursor

void ZRTTextView::toggleRuler()
{
    ZRTTextView& firstView = first();
    ZRTTextViewDelegate* delegate = writingDelegate();
    // The delegate is asked only when the ruler is about to be hidden; showing it needs no
    // consent. A delegate that gives no answer lets it hide, and only an explicit false keeps it.
    if (firstView.m_rulerVisible && delegate && !delegate->textViewShouldHideRuler(firstView).value_or(true))
        return;
    firstView.m_rulerVisible = !firstView.m_rulerVisible;
    // Sent after the switch has flipped and with the first view as sender, since that is the view
    // that holds the state.
    platform::NotificationCenter::defaultCenter().post(JXTextViewDidToggleRulerNotification, &firstView);
}

void ZRTTextView::mouseMoveEvent(QMouseEvent* event)
{
    // The base class sets its cursor first so that the delegate's choice can replace it; without
    // an answer from the delegate the base cursor stays.
    JXBaseTextView::mouseMoveEvent(event);
    if (ZRTTextViewDelegate* delegate = writingDelegate()) {
        if (const std::optional<QCursor> cursor = delegate->cursorForTextView(*this))
            setCursor(*cursor);
    }
}

// --- Commands of the writing aids and the notes

namespace zrttextviewcommands {

using Perform = void (*)(ZRTTextView& view, QObject* sender);
using Validate = bool (*)(ZRTTextView& view, platform::MenuItemState& item);

platform::ControlState stateFor(bool on)
{
    return on ? platform::ControlState::On : platform::ControlState::Off;
}

bool editable(ZRTTextView& view, platform::MenuItemState&)
{
    return view.isEditable();
}

bool editableRichText(ZRTTextView& view, platform::MenuItemState&)
{
    return view.isRichText() && view.isEditable();
}

bool takesInlineNotes(ZRTTextView& view, platform::MenuItemState&)
{
    return view.allowsAnnotationsAndFootnotes() && view.isRichText() && view.isEditable();
}

} // namespace zrttextviewcommands

void ZRTTextView::registerWritingCommands()
{
    using namespace zrttextviewcommands;
    // The two function pointers are copied into the stored lambdas because they are parameters
    // that end with this call. The view is held as a plain pointer, so the entries must not
    // outlive it.
    const auto add = [this](const platform::CommandId& id, Perform perform, Validate validate) {
        commands().add(
            id, [this, perform](QObject* sender) { perform(*this, sender); },
            [this, validate](platform::MenuItemState& item) { return validate(*this, item); });
    };
    // A command that is one of the view's own operations.
    const auto addOperation
        = [this](const platform::CommandId& id, void (ZRTTextView::*operation)(), Validate validate) {
              commands().add(
                  id, [this, operation] { (this->*operation)(); },
                  [this, validate](platform::MenuItemState& item) { return validate(*this, item); });
          };
    add(
        plmcommand::toggleTypewriterScrolling, [](ZRTTextView& view, QObject*) { view.toggleTypewriterScrolling(); },
        [](ZRTTextView& view, platform::MenuItemState& item) {
            // The tick is set even when the command ends up disabled, as the returned value
            // decides only whether it can be chosen.
            item.state = stateFor(view.usesTypewriterScrolling());
            return view.allowsTypewriterScrolling();
        });
    add(
        plmcommand::changeTextFocusMode,
        [](ZRTTextView& view, QObject* sender) { view.changeTextFocusMode(platform::senderTag(sender)); },
        [](ZRTTextView& view, platform::MenuItemState& item) {
            // One command serves an item for each mode, told apart by tag: the item whose tag
            // equals the current mode is ticked, and the action reads the same tag from its
            // sender.
            item.state = stateFor(item.tag == view.textFocusMode());
            return view.allowsTextFocus();
        });
    add(
        plmcommand::toggleCurrentTextFocusMode, [](ZRTTextView& view, QObject*) { view.toggleCurrentTextFocusMode(); },
        [](ZRTTextView& view, platform::MenuItemState& item) {
            item.state = stateFor(view.textFocusMode() != 0);
            return view.allowsTextFocus();
        });
    addOperation(plmcommand::centerSelectionInVisibleArea, &ZRTTextView::centerSelectionInVisibleArea, &editable);
    addOperation(jxcommand::inlineAnnotationFromSelectedText, &ZRTTextView::inlineAnnotationFromSelectedText,
        &takesInlineNotes);
    addOperation(
        jxcommand::inlineFootnoteFromSelectedText, &ZRTTextView::inlineFootnoteFromSelectedText, &takesInlineNotes);
    add(
        jxcommand::addCommentAtSelection, [](ZRTTextView& view, QObject*) { view.addCommentAtSelection(); },
        [](ZRTTextView& view, platform::MenuItemState&) {
            // Permission alone isn't enough: there must also be a range the comment could attach
            // to, or the item stays disabled.
            return view.canAddCommentOrFootnote() && !view.rangeForNewComment().isNotFound();
        });
    add(
        jxcommand::addFootnoteAtSelection, [](ZRTTextView& view, QObject*) { view.addFootnoteAtSelection(); },
        [](ZRTTextView& view, platform::MenuItemState&) {
            return view.canAddCommentOrFootnote() && !view.rangeForNewFootnote().isNotFound();
        });
    add(
        plmcommand::expandSelectionToEncloseAllMarkUp,
        [](ZRTTextView& view, QObject*) { view.expandSelectionToEncloseAllMarkUp(); },
        [](ZRTTextView& view, platform::MenuItemState& item) {
            QString title;
            // The check also supplies a title to suit the current selection. If it leaves the
            // title empty, the item keeps the one it has.
            const bool can = view.canExpandSelectionToEncloseMarkUp(&title);
            if (!title.isEmpty())
                item.title = title;
            return can;
        });
    addOperation(plmcommand::convertInlineAnnotationsToMarginCommentsInSelection,
        &ZRTTextView::convertInlineAnnotationsToMarginCommentsInSelection, &editableRichText);
    addOperation(plmcommand::convertMarginCommentsToInlineAnnotationsInSelection,
        &ZRTTextView::convertMarginCommentsToInlineAnnotationsInSelection, &editableRichText);
    addOperation(plmcommand::convertInlineFootnotesToMarginFootnotesInSelection,
        &ZRTTextView::convertInlineFootnotesToMarginFootnotesInSelection, &editableRichText);
    addOperation(plmcommand::convertMarginFootnotesToInlineFootnotesInSelection,
        &ZRTTextView::convertMarginFootnotesToInlineFootnotesInSelection, &editableRichText);
    addOperation(plmcommand::preserveFormattingOfSelectedText, &ZRTTextView::preserveFormattingOfSelectedText,
        &editableRichText);
    // The colour commands ask only for an editable view, while the note conversions above also ask
    // for rich text.
    add(
        jxcommand::changeForegroundColorFromMenu,
        [](ZRTTextView& view, QObject* sender) { view.changeForegroundColorFromMenu(sender); }, &editable);
    add(
        jxcommand::changeBackgroundColorFromMenu,
        [](ZRTTextView& view, QObject* sender) { view.changeBackgroundColorFromMenu(sender); }, &editable);
}

bool ZRTTextView::doCommand(const platform::CommandId& command)
{
    namespace k = platform::keycommand;
    // Handled here in full; the base class never sees this command.
    if (command == k::centerSelectionInVisibleArea) {
        centerSelectionInVisibleArea();
        return true;
    }
    const bool handled = JXBaseTextView::doCommand(command);
    // Text focus follows the selection, and these commands scroll the view, so the focus is
    // lifted. That happens after the base class has acted, and whether or not it reports the
    // command as handled.
    if (command == k::scrollPageUp || command == k::scrollPageDown || command == k::scrollToBeginningOfDocument
        || command == k::scrollToEndOfDocument) {
        if (canUseTextFocus())
            clearTextFocus();
    }
    return handled;
}
