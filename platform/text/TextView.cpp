/*
 * Shows and edits text in a widget, reaching the text through its container: the container leads
 * to the layout manager, and that to the storage. Any of these links can be missing, so the
 * methods check for null before using them. Views whose containers share a layout manager also
 * share one state, kept by the first view, with the selection, typing attributes, delegate and
 * undo manager. Selection changes pass through one method, which updates the typing attributes,
 * repaints and notifies. Layout works in container coordinates; the inset and then the scale
 * factor turn these into widget pixels.
 */
#include "TextView.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextViewAccessibility.h"
#include "platform/text/TextViewPrivate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace platform {

namespace textview {

// Characters not laid out yet from which a text's estimated height is given to the view before the whole
// text is laid out (see sizeToFit): a few pages are laid out sooner than a scroller would save.
constexpr qsizetype LongTextUnlaidCharacters = 100'000;

// Turns any ranges into a valid selection: inside the text, sorted, not overlapping and not empty
// as a list. Callers rely on the last point when they take the first range without checking.
QList<Range> normalizedRanges(QList<Range> ranges, qsizetype length)
{
    for (Range& range : ranges)
        range = clampRange(range, length);
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) {
        return a.location < b.location || (a.location == b.location && a.length < b.length);
    });
    // Ranges that overlap or touch become one: {0, 3} and {3, 2} give {0, 5}. An insertion point
    // touching a range is absorbed by it.
    QList<Range> merged;
    for (const Range& range : std::as_const(ranges)) {
        // Insertion points only stand alone.
        if (!merged.isEmpty() && (range.length > 0 || merged.last().length > 0)
            && range.location <= merged.last().max()) {
            Range& last = merged.last();
            last = unionRange(last, range);
            continue;
        }
        if (!merged.isEmpty() && range.length == 0 && range.location <= merged.last().max())
            continue;
        merged.append(range);
    }
    if (merged.size() > 1) {
        // Several ranges are a multiple selection of text; empty ones drop out of it.
        QList<Range> nonEmpty;
        for (const Range& range : std::as_const(merged)) {
            if (range.length > 0)
                nonEmpty.append(range);
        }
        // {0, 2}, {5, 0} and {8, 1} become {0, 2} and {8, 1}; if all of them are insertion points,
        // the first one stays.
        merged = nonEmpty.isEmpty() ? QList<Range> {merged.first()} : nonEmpty;
    }
    if (merged.isEmpty())
        merged.append(Range(0, 0));
    return merged;
}

} // namespace textview

using namespace textview;

TextView::TextView(QWidget* parent)
    : QWidget(parent)
{
    // This view builds its own text system and keeps the storage, which in turn keeps the layout
    // manager. The container is linked to the manager before setUp() runs, because setUp() looks
    // the manager up through it.
    m_ownedTextStorage = std::make_shared<TextStorage>();
    auto layoutManager = std::make_shared<LayoutManager>();
    m_ownedTextStorage->addLayoutManager(layoutManager);
    m_textContainer = std::make_shared<TextContainer>(QSizeF(width(), TextContainer::Unlimited));
    m_textContainer->setWidthTracksTextView(true);
    layoutManager->addTextContainer(m_textContainer);
    m_verticallyResizable = true;
    setUp();
}

TextView::TextView(std::shared_ptr<TextContainer> textContainer, QWidget* parent)
    : QWidget(parent)
    , m_textContainer(std::move(textContainer))
{
    // Here the view shares just the container; the storage and layout manager are whatever the
    // container is already connected to.
    setUp();
}

TextView::~TextView()
{
    cancelPreviousPerformRequests(this);
    // The container may have been given to another view in the meantime, whose link must stay.
    if (m_textContainer && m_textContainer->textView() == this)
        m_textContainer->setTextView(nullptr);
}

void TextView::setUp()
{
    // Comes first because shared() dereferences it as soon as the view is linked to its container,
    // and the typing attributes read further down go through shared().
    m_sharedState = std::make_shared<SharedState>();
    registerStandardCommands();
    m_accessibility = std::make_unique<TextViewAccessibility>(*this);
    TextViewAccessibility::installFactory();
    if (m_textContainer)
        m_textContainer->setTextView(this);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The text is drawn from the top left: a view that only grows or shrinks in height (each line laid out
    // in a long text changes it) repaints what it newly shows, not all it shows.
    setAttribute(Qt::WA_StaticContents);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    m_caretTimer = new QTimer(this);
    connect(m_caretTimer, &QTimer::timeout, this, [this] {
        m_caretVisible = !m_caretVisible;
        invalidateCaret();
    });
    if (LayoutManager* manager = layoutManager()) {
        // Only the first view sets these, and only while there are none, so adding another view
        // for the same text leaves the look of the empty last line alone.
        if (manager->extraLineFragmentAttributes().isEmpty() && manager->firstTextView() == this)
            manager->setExtraLineFragmentAttributes(typingAttributes());
    }
}

// Finds the state on each call instead of caching it, since the first view can change when
// containers do. Without a layout manager, or when this view is the first, its own state is used.
// The reference is tied to the view that owns the state, so don't keep it across a change of
// containers.
TextView::SharedState& TextView::shared()
{
    LayoutManager* manager = layoutManager();
    TextView* first = manager ? manager->firstTextView() : nullptr;
    return first && first != this ? *first->m_sharedState : *m_sharedState;
}

const TextView::SharedState& TextView::shared() const
{
    // The lookup changes nothing; the cast just lets both versions share one implementation.
    return const_cast<TextView*>(this)->shared();
}

TextViewAccessibility& TextView::sharedAccessibility() const
{
    LayoutManager* manager = layoutManager();
    TextView* first = manager ? manager->firstTextView() : nullptr;
    return first ? first->accessibility() : accessibility();
}

void TextView::replaceTextContainer(std::shared_ptr<TextContainer> textContainer)
{
    // The old container is released before the new one is linked. The view may reach another
    // layout manager afterwards, and with it another text and another shared state.
    if (m_textContainer && m_textContainer->textView() == this)
        m_textContainer->setTextView(nullptr);
    m_textContainer = std::move(textContainer);
    if (m_textContainer)
        m_textContainer->setTextView(this);
    update();
}

LayoutManager* TextView::layoutManager() const
{
    return m_textContainer ? m_textContainer->layoutManager() : nullptr;
}

TextStorage* TextView::textStorage() const
{
    LayoutManager* manager = layoutManager();
    return manager ? manager->textStorage() : nullptr;
}

QString TextView::string() const
{
    TextStorage* storage = textStorage();
    return storage ? storage->string() : QString();
}

void TextView::setString(const QString& string)
{
    setAttributedString(AttributedString(string, typingAttributes()));
}

void TextView::setAttributedString(const AttributedString& text)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return;
    // The text is replaced before the selection is set, because the selection is clamped to the
    // length of the text now in the storage.
    storage->setAttributedString(text);
    setSelectedRanges({Range(0, 0)}, SelectionAffinity::Downstream, false);
    sizeToFit();
}

// --- Geometry

void TextView::setTextContainerInset(QSizeF inset)
{
    m_textContainerInset = inset;
    // The container is measured in unscaled points: a view 400 wide at scale 2 with an inset of 5
    // leaves 400 / 2 - 10 = 190. The floor of 1 keeps a very narrow view from giving a zero or
    // negative width.
    if (m_textContainer && m_textContainer->widthTracksTextView())
        m_textContainer->setSize(
            QSizeF(std::max(1.0, width() / m_scaleFactor - 2 * inset.width()), m_textContainer->size().height()));
    sizeToFit();
    update();
}

QPointF TextView::textContainerOrigin() const
{
    return QPointF(m_textContainerInset.width(), m_textContainerInset.height());
}

void TextView::setScaleFactor(double scale)
{
    // Coordinates are divided by the scale throughout, so zero and negative values are refused.
    if (scale <= 0 || scale == m_scaleFactor)
        return;
    m_scaleFactor = scale;
    if (m_textContainer && m_textContainer->widthTracksTextView())
        m_textContainer->setSize(QSizeF(std::max(1.0, width() / m_scaleFactor - 2 * m_textContainerInset.width()),
            m_textContainer->size().height()));
    sizeToFit();
    update();
}

QPointF TextView::containerPointFromViewPoint(QPointF viewPoint) const
{
    // The inverse of viewRectFromContainerRect for a point: at scale 2 with an inset of 5 on both
    // sides, (30, 50) in the view is (10, 20) in the container.
    return viewPoint / m_scaleFactor - textContainerOrigin();
}

QRectF TextView::viewRectFromContainerRect(QRectF containerRect) const
{
    // The inset is added before scaling, so it grows with the zoom like the text does.
    const QRectF rect = containerRect.translated(textContainerOrigin());
    return QRectF(rect.topLeft() * m_scaleFactor, rect.size() * m_scaleFactor);
}

// Fits the view to its text in the directions it may resize. It lays out enough lines to settle
// whether the text passes the least height, lets a long text take an estimated height first, and
// then sets the final size including the empty last line. Resizing can change the width through an
// enclosing scroll view, so measurements taken before a resize may be stale after it.
void TextView::sizeToFit()
{
    LayoutManager* manager = layoutManager();
    if (!manager || !m_textContainer || (!m_verticallyResizable && !m_horizontallyResizable))
        return;
    // Whether the text is taller than the view's least height is decided on laid-out lines, not on the
    // estimate: a scroll view showing or hiding its scroller on this answer changes the width, which drops the
    // layout, and the estimate could then flip the answer back, again and again.
    const double leastHeight = std::max(double(minimumHeight()), std::ceil(m_minSize.height() * m_scaleFactor));
    const double leastWidth = std::max(double(minimumWidth()), std::ceil(m_minSize.width() * m_scaleFactor));
    // Lines already laid out past the least height answer it (during a live resize they are estimated, and
    // laying out from the top would break every paragraph above the visible ones anew).
    if (m_verticallyResizable && leastHeight > 0) {
        const QRectF laid = manager->usedRectForTextContainer(*m_textContainer);
        if (laid.isNull() || laid.bottom() < leastHeight / m_scaleFactor)
            manager->ensureLayoutForBoundingRect(
                QRectF(0, 0, m_textContainer->size().width(), leastHeight / m_scaleFactor), *m_textContainer);
    }
    QRectF used = manager->usedRectForTextContainer(*m_textContainer);
    double height = manager->estimatedUsedHeightForTextContainer(*m_textContainer);
    // A long text not laid out yet, whose laid lines already pass the least height, first takes its estimated
    // height: a scroll view showing a scroller for it changes this view's width before the whole text is laid
    // out (for the extra line below), not after, which would break every line of it again.
    if (m_verticallyResizable && !used.isNull() && used.bottom() >= leastHeight / m_scaleFactor
        && manager->numberOfGlyphs() - manager->firstUnlaidCharacterIndex() >= LongTextUnlaidCharacters) {
        QSize estimated = this->size();
        estimated.setHeight(
            std::max(int(leastHeight), int(std::ceil((height + 2 * m_textContainerInset.height()) * m_scaleFactor))));
        const int widthBefore = width();
        // The estimate is used here only to grow the view; shrinking is left to the final size
        // below.
        if (estimated.height() > this->size().height())
            setFrameSize(estimated);
        // A changed width has wrapped the text anew, so both measurements are taken again.
        if (width() != widthBefore) {
            used = manager->usedRectForTextContainer(*m_textContainer);
            height = manager->estimatedUsedHeightForTextContainer(*m_textContainer);
        }
    }
    // Asking for the extra line comes after the estimated resize on purpose, as it needs the text
    // laid out to its end. It counts only when it stands in this view's container.
    const QRectF extra = manager->extraLineFragmentTextContainer() == m_textContainer.get()
        ? manager->extraLineFragmentUsedRect()
        : QRectF();
    height = std::max(height, extra.isNull() ? 0.0 : extra.bottom());
    QSize size = this->size();
    // The inset is added on both sides before scaling: a text 500 high with an inset of 10 at
    // scale 1.5 needs 520 * 1.5 = 780 pixels.
    if (m_verticallyResizable)
        size.setHeight(
            std::max(int(leastHeight), int(std::ceil((height + 2 * m_textContainerInset.height()) * m_scaleFactor))));
    if (m_horizontallyResizable)
        size.setWidth(std::max(
            int(leastWidth), int(std::ceil((used.right() + 2 * m_textContainerInset.width()) * m_scaleFactor))));
    // Leaving an unchanged size alone avoids a needless round of resizing and layout.
    if (size != this->size())
        setFrameSize(size);
}

void TextView::setMinSize(QSizeF size)
{
    if (size == m_minSize)
        return;
    m_minSize = size;
    sizeToFit();
}

void TextView::setFrameSize(QSize size)
{
    resize(size);
}

QSize TextView::sizeHint() const
{
    return QSize(400, 300);
}

void TextView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width wraps the text anew, and a container as tall as the view lays it out anew.
    if (event->oldSize().width() != width() || (m_textContainer && m_textContainer->heightTracksTextView()))
        update();
    if (!m_textContainer)
        return;
    // Starts from the container's present size, so a dimension that does not track the view keeps
    // its value.
    QSizeF size = m_textContainer->size();
    if (m_textContainer->widthTracksTextView())
        size.setWidth(std::max(1.0, width() / m_scaleFactor - 2 * m_textContainerInset.width()));
    if (m_textContainer->heightTracksTextView())
        size.setHeight(std::max(1.0, height() / m_scaleFactor - 2 * m_textContainerInset.height()));
    m_textContainer->setSize(size);
}

void TextView::scrollRangeToVisible(Range range)
{
    LayoutManager* manager = layoutManager();
    if (!manager || !m_textContainer)
        return;
    QRectF rect = manager->boundingRectForGlyphRange(range, *m_textContainer);
    // An insertion point has no extent of its own, so the caret's rectangle stands in for it or is
    // added to what was found.
    if (rect.isNull() || range.length == 0) {
        const QRectF caret = manager->insertionPointRectForCharacterIndex(
            range.location, shared().affinity == SelectionAffinity::Upstream);
        rect = rect.isNull() ? caret : rect.united(caret);
    }
    if (rect.isNull())
        return;
    const QRectF view = viewRectFromContainerRect(rect);
    QAbstractScrollArea* area = enclosingScrollArea(this);
    if (auto* scrollArea = qobject_cast<QScrollArea*>(area)) {
        // ensureVisible takes a centre and margins, so half the size plus 4 pixels asks for the
        // whole rectangle with a little room: a width of 100 gives a margin of 54.
        scrollArea->ensureVisible(
            int(view.center().x()), int(view.center().y()), int(view.width() / 2) + 4, int(view.height() / 2) + 4);
    } else if (auto* scrollView = qobject_cast<ScrollView*>(area)) {
        scrollView->scrollRectToVisible(this, view.adjusted(-4, -4, 4, 4));
    }
}

Range TextView::visibleCharacterRange()
{
    LayoutManager* manager = layoutManager();
    if (!manager || !m_textContainer)
        return Range(0, 0);
    const QRect visible = visibleRegion().boundingRect();
    // A view with nothing visible, such as a hidden one, answers for its whole area.
    const QRectF area = visible.isEmpty() ? QRectF(rect()) : QRectF(visible);
    const QPointF top = containerPointFromViewPoint(area.topLeft());
    const QPointF bottom = containerPointFromViewPoint(area.bottomRight());
    // Laid out first, because the hit tests below need real lines in the visible area.
    manager->ensureLayoutForBoundingRect(QRectF(top, bottom), *m_textContainer);
    const qsizetype first = manager->characterIndexForPoint(QPointF(0, top.y()), *m_textContainer);
    // The x far to the right asks for the end of the bottom line, as 0 above asks for the start of
    // the top one. The range then includes the character at the last index, and clamping cuts off
    // what would pass the end of the text.
    const qsizetype last = manager->characterIndexForPoint(QPointF(1.0e6, bottom.y()), *m_textContainer);
    return Range(std::min(first, last), std::max(first, last) + 1 - std::min(first, last)).isEmpty()
        ? Range(first, 0)
        : clampRange(Range(std::min(first, last), std::abs(last - first) + 1), manager->numberOfGlyphs());
}

// --- Settings

void TextView::setEditable(bool editable)
{
    m_editable = editable;
    setAttribute(Qt::WA_InputMethodEnabled, editable);
    // A view that is no longer editable has no insertion point, but the rectangle of the last one
    // drawn is repainted too, which removes it from the screen.
    invalidateCaret();
}

void TextView::setDrawsBackground(bool draws)
{
    m_drawsBackground = draws;
    update();
}

void TextView::setLinkTextAttributes(const Attributes& attributes)
{
    m_linkTextAttributes = attributes;
    update();
}

void TextView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

QColor TextView::selectionBackgroundColor() const
{
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    QColor color = highlight;
    // Translucent, and fainter without the focus; this is why focus changes repaint the selection.
    color.setAlphaF(hasFocus() ? 0.35 : 0.2);
    return color;
}

TextViewDelegate* TextView::delegate() const
{
    return shared().delegate;
}

void TextView::setDelegate(TextViewDelegate* delegate)
{
    shared().delegate = delegate;
}

std::unique_ptr<UndoManager> TextView::takeOwnUndoManager()
{
    // Leaves the shared state without one, so the next undoManager() call makes a new, empty
    // manager unless the delegate supplies its own.
    return std::move(shared().ownUndoManager);
}

void TextView::adoptOwnUndoManager(std::unique_ptr<UndoManager> undoManager)
{
    // Null is ignored and keeps the present manager. Otherwise the present one is destroyed, along
    // with its recorded steps.
    if (undoManager)
        shared().ownUndoManager = std::move(undoManager);
}

UndoManager* TextView::undoManager()
{
    SharedState& state = shared();
    // The delegate is asked on every call and wins over the view's own manager, which is created
    // only when first needed.
    if (state.delegate) {
        if (UndoManager* manager = state.delegate->undoManagerForTextView(*this))
            return manager;
    }
    if (!state.ownUndoManager)
        state.ownUndoManager = std::make_unique<UndoManager>();
    return state.ownUndoManager.get();
}

// --- Selection

QList<Range> TextView::selectedRanges() const
{
    return shared().selectedRanges;
}

Range TextView::selectedRange() const
{
    return shared().selectedRanges.first();
}

SelectionAffinity TextView::selectionAffinity() const
{
    return shared().affinity;
}

SelectionGranularity TextView::selectionGranularity() const
{
    return shared().granularity;
}

void TextView::setSelectionGranularity(SelectionGranularity granularity)
{
    shared().granularity = granularity;
}

void TextView::setSelectedRange(Range range)
{
    setSelectedRanges({range}, SelectionAffinity::Downstream, false);
}

void TextView::setSelectedRange(Range range, SelectionAffinity affinity, bool stillSelecting)
{
    setSelectedRanges({range}, affinity, stillSelecting);
}

// Sets the selection for all views that share the state. The proposed ranges are normalized,
// offered to the delegate unless the selection is still being dragged, and stored; then come
// repainting, typing attributes and notifications. The state is stored before any observer hears
// of the change, so observers read the new selection.
void TextView::setSelectedRanges(const QList<Range>& ranges, SelectionAffinity affinity, bool stillSelecting)
{
    SharedState& state = shared();
    const qsizetype length = textStorage() ? textStorage()->length() : 0;
    QList<Range> proposed = normalizedRanges(ranges, length);
    const QList<Range> old = state.selectedRanges;
    if (state.delegate && !stillSelecting) {
        // The delegate's answer is normalized like any other input, as it may be unsorted, empty
        // or outside the text.
        if (auto changed = state.delegate->textViewWillChangeSelection(*this, old, proposed))
            proposed = normalizedRanges(*changed, length);
    }
    const bool changed = proposed != old || affinity != state.affinity;
    // Remembers the selection from before a drag, since calls during the drag leave it alone.
    // Going from {3, 0} through {3, 2} to a final {3, 5} gives one notification, with {3, 0} as
    // the old selection.
    if (!state.stillSelecting)
        state.selectionBeforeDrag = old;
    state.selectedRanges = proposed;
    // A caret set from anywhere (a click, a search, a go-to, an assistive tool) starts a new column; the
    // line moves keep theirs across this call.
    state.goalX = std::numeric_limits<double>::quiet_NaN();
    // Affinity tells on which of two lines a caret at a line break stands, so a selection with
    // length falls back to downstream.
    state.affinity = proposed.first().length > 0 ? SelectionAffinity::Downstream : affinity;
    state.stillSelecting = stillSelecting;
    // With m_keepAnchor set, the anchor stays where it was although the range's start moves.
    if (!m_keepAnchor)
        state.anchor = proposed.first().location;
    if (changed) {
        invalidateSelectionChange(old, proposed);
        // Typing stays one undo step only while the caret is where the typing left it. After
        // inserting 3 characters at 5 that is {8, 0}; for the other kinds it is the record's own
        // location. Any other selection ends the step.
        if (state.typing
            && !(state.typing->kind == TypingRecord::Kind::Insert
                && proposed.first() == Range(state.typing->location + state.typing->insertedLength, 0))
            && !(state.typing->kind != TypingRecord::Kind::Insert
                && proposed.first() == Range(state.typing->location, 0)))
            breakUndoCoalescing();
    }
    if (!stillSelecting) {
        // Done before the notification, so that observers find the typing attributes of the new
        // selection.
        updateTypingAttributesFromSelection();
        updateRuler();
        const QList<Range> before = state.selectionBeforeDrag;
        // Compared with the selection before the drag, so a drag that ends where it began is not
        // reported.
        if (before != proposed) {
            NotificationCenter::defaultCenter().post(TextViewDidChangeSelectionNotification, this,
                {{QStringLiteral("NSOldSelectedCharacterRange"), before.first().toString()}});
            if (state.delegate)
                state.delegate->textViewDidChangeSelection(*this, before);
            Q_EMIT selectionChanged();
        }
        state.selectionBeforeDrag = proposed;
    }
    if (changed) {
        // The caret shows at once and its blink starts over, so it does not vanish while it is
        // being moved.
        m_caretVisible = true;
        restartCaretBlink();
        updateMicroFocus();
        sharedAccessibility().selectionDidChange();
    }
}

Range TextView::selectionRangeForProposedRange(Range proposedRange, SelectionGranularity granularity) const
{
    const QString text = string();
    const Range range = clampRange(proposedRange, text.size());
    switch (granularity) {
    case SelectionGranularity::Character:
        return range;
    case SelectionGranularity::Word:
        return wordSelectionRange(text, range);
    case SelectionGranularity::Paragraph:
        return paragraphRange(text, range);
    }
    return range;
}

void TextView::invalidateSelectionChange(const QList<Range>& oldRanges, const QList<Range>& newRanges)
{
    // Old and new ranges are both repainted, one to remove the highlight and the other to draw it.
    // Insertion points have no highlight and are left to invalidateCaret().
    LayoutManager* manager = layoutManager();
    if (!manager)
        return;
    for (const Range& range : oldRanges) {
        if (range.length > 0)
            manager->invalidateDisplayForCharacterRange(range);
    }
    for (const Range& range : newRanges) {
        if (range.length > 0)
            manager->invalidateDisplayForCharacterRange(range);
    }
    invalidateCaret();
}

// --- Typing attributes

Attributes TextView::typingAttributes() const
{
    const SharedState& state = shared();
    if (!state.typingAttributes.isEmpty())
        return state.typingAttributes;
    // With nothing set yet, the answer is just a font, so text inserted with these attributes
    // still has one.
    LayoutManager* manager = layoutManager();
    return Attributes {{FontAttributeName, manager ? manager->defaultFont() : QFont()}};
}

void TextView::setTypingAttributes(const Attributes& attributes)
{
    SharedState& state = shared();
    Attributes proposed = attributes;
    if (state.delegate) {
        if (auto answer = state.delegate->textViewShouldChangeTypingAttributes(*this, state.typingAttributes, proposed))
            proposed = *answer;
    }
    // Checked after the delegate's answer, so a change it turns back into the present attributes
    // is not announced.
    if (proposed == state.typingAttributes)
        return;
    state.typingAttributes = proposed;
    // The empty last line has no characters of its own; its height and caret follow the attributes
    // of the text that would be typed there.
    if (LayoutManager* manager = layoutManager())
        manager->setExtraLineFragmentAttributes(proposed);
    NotificationCenter::defaultCenter().post(TextViewDidChangeTypingAttributesNotification, this);
    if (state.delegate)
        state.delegate->textViewDidChangeTypingAttributes(*this);
}

Attributes TextView::typingAttributesForInsertionAt(qsizetype index) const
{
    TextStorage* storage = textStorage();
    if (!storage || storage->length() == 0)
        return typingAttributes();
    const auto text = storage->characters();
    index = std::clamp<qsizetype>(index, 0, text.size());
    // The character before, except at a paragraph's start: there the paragraph's own first character.
    const bool paragraphStart = index == 0 || isParagraphSeparator(text.at(index - 1));
    // In "ab\ncd", index 2 takes from "b", index 3 takes from "c" because a paragraph starts
    // there, and index 5 takes from "d". In "ab\n", index 3 has no character of its own and takes
    // from the separator.
    qsizetype source = index - 1;
    if (paragraphStart && index < text.size())
        source = index;
    if (source < 0)
        source = 0;
    if (source >= text.size())
        source = text.size() - 1;
    Attributes attributes = storage->attributesAtIndex(source);
    // Typed text must not carry the neighbouring attachment.
    attributes.remove(AttachmentAttributeName);
    if (paragraphStart && index == text.size() && !typingAttributes().isEmpty()) {
        // On the empty last line, keep the paragraph style the typing attributes have.
        const QVariant style = typingAttributes().value(ParagraphStyleAttributeName);
        if (style.isValid())
            attributes.insert(ParagraphStyleAttributeName, style);
    }
    return attributes;
}

void TextView::updateTypingAttributesFromSelection()
{
    TextStorage* storage = textStorage();
    // An empty text has nothing to take attributes from, so those set earlier stay; they also stay
    // while there is marked text.
    if (!storage || storage->length() == 0 || hasMarkedText())
        return;
    const Range selected = selectedRange();
    if (selected.length > 0) {
        // A selection's first character decides, so text typed over the selection looks like its
        // beginning.
        Attributes attributes = storage->attributesAtIndex(selected.location);
        attributes.remove(AttachmentAttributeName);
        setTypingAttributes(attributes);
    } else {
        setTypingAttributes(typingAttributesForInsertionAt(selected.location));
    }
}

// --- Drawing

void TextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // From here on drawing uses unscaled view coordinates, so the dirty rectangle is divided by
    // the scale before it is passed on.
    painter.scale(m_scaleFactor, m_scaleFactor);
    const QRectF rect = QRectF(event->rect()).adjusted(-1, -1, 1, 1);
    // Both records are cleared before drawing, so that a repaint asked for while drawing counts as
    // new instead of as already waiting.
    m_needsDisplayRegion = QRegion();
    m_wholeViewNeedsDisplayAtSize = QSize();
    drawRect(painter, QRectF(rect.topLeft() / m_scaleFactor, rect.size() / m_scaleFactor));
    drawFindIndicator(painter);
}

void TextView::showFindIndicatorForRange(Range range)
{
    TextStorage* storage = textStorage();
    if (!storage || range.isNotFound() || range.length == 0 || range.max() > storage->length())
        return;
    if (!m_findIndicatorTimer) {
        // One timer is kept and restarted, so showing another range within the second moves the
        // indicator and gives it a full second again.
        m_findIndicatorTimer = new QTimer(this);
        m_findIndicatorTimer->setSingleShot(true);
        connect(m_findIndicatorTimer, &QTimer::timeout, this, [this] {
            m_findIndicatorRange = Range::notFound();
            update();
        });
    }
    m_findIndicatorRange = range;
    m_findIndicatorTimer->start(1000);
    update();
}

void TextView::drawFindIndicator(QPainter& painter)
{
    LayoutManager* manager = layoutManager();
    TextStorage* storage = textStorage();
    // The text may have become shorter since the indicator was shown, so its range is checked
    // again before it is measured.
    if (m_findIndicatorRange.isNotFound() || !manager || !m_textContainer || !storage
        || m_findIndicatorRange.max() > storage->length())
        return;
    const QPointF origin = textContainerOrigin();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xd9, 0xa4, 0x00), 1));
    painter.setBrush(QColor(0xff, 0xe0, 0x30, 0x90));
    for (const QRectF& rect :
        manager->rectsForCharacterRange(m_findIndicatorRange, Range::notFound(), *m_textContainer))
        painter.drawRoundedRect(rect.translated(origin).adjusted(-2, -1, 2, 1), 3, 3);
    painter.restore();
}

namespace {

// Whether the insertion point lies off the rect just drawn (container coordinates), told without laying out
// more: below what is laid out, or on a line that ends above the rect. Finding it there would lay out every
// paragraph down to it, or after a width change break every paragraph above the rect anew.
bool caretOutsideLaidOutBand(LayoutManager& manager, qsizetype index, QRectF clip)
{
    const qsizetype length = manager.numberOfGlyphs();
    const qsizetype unlaid = manager.firstUnlaidCharacterIndex();
    // Positions from the first unlaid character on have no line yet. This is tested first, because
    // asking for their line could start the layout this function is there to avoid.
    if (unlaid < length && index >= unlaid)
        return true;
    if (index < 0 || index >= length)
        return false;
    // An upstream caret at a line's start stands at the end of the line before: higher still.
    const QRectF line = manager.lineFragmentRectForGlyphAtIndex(index, nullptr, true);
    return !line.isNull() && line.bottom() <= clip.top();
}

} // namespace

void TextView::drawRect(QPainter& painter, QRectF rect)
{
    if (m_drawsBackground)
        drawViewBackgroundInRect(painter, rect);
    LayoutManager* manager = layoutManager();
    if (!manager || !m_textContainer)
        return;
    const QPointF origin = textContainerOrigin();
    const QRectF clip = rect.translated(-origin);
    manager->drawTextContainer(painter, *m_textContainer, clip, origin);
    const SharedState& state = shared();
    // Leaves the caret undrawn without asking where it is. The remembered caret rectangle then
    // also stays as it was.
    if (state.selectedRanges.size() == 1
        && caretOutsideLaidOutBand(*manager, state.selectedRanges.first().location, clip))
        return;
    const QRectF caret = insertionPointRect();
    // Remembered so that the next move or blink can repaint the place where the caret was drawn.
    m_lastCaretRect = caret;
    if (!caret.isNull() && caret.intersects(rect))
        drawInsertionPointInRect(painter, caret, m_insertionPointColor, m_caretVisible);
}

void TextView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Scrolling moves the view in its scroll area: what shows may need checking.
    if (m_continuousSpellChecking)
        scheduleSpellCheck();
}

void TextView::drawViewBackgroundInRect(QPainter& painter, QRectF rect)
{
    painter.fillRect(rect, m_backgroundColor);
}

void TextView::drawInsertionPointInRect(QPainter& painter, QRectF rect, const QColor& color, bool turnedOn)
{
    if (turnedOn)
        painter.fillRect(rect, color);
}

QRectF TextView::insertionPointRect()
{
    LayoutManager* manager = layoutManager();
    const SharedState& state = shared();
    // A caret needs an editable view with the focus and a single empty range; in every other case
    // the null rectangle stands for no caret.
    if (!manager || !m_textContainer || !m_editable || !hasFocus() || state.selectedRanges.size() != 1
        || state.selectedRanges.first().length > 0)
        return QRectF();
    TextContainer* container = nullptr;
    const QRectF rect = manager->insertionPointRectForCharacterIndex(
        state.selectedRanges.first().location, state.affinity == SelectionAffinity::Upstream, &container);
    // Several containers can share one layout manager, and only the view whose container holds the
    // insertion point shows it.
    if (container != m_textContainer.get() || rect.isNull())
        return QRectF();
    return rect.translated(textContainerOrigin());
}

void TextView::invalidateCaret()
{
    const QRectF caret = insertionPointRect();
    // Repaints the place the caret was last drawn as well as its present one; without the first, a
    // moved caret would leave a copy behind.
    for (const QRectF& rect : {m_lastCaretRect, caret}) {
        if (!rect.isNull())
            setNeedsDisplayInRect(rect, true);
    }
    m_lastCaretRect = caret;
}

void TextView::setNeedsDisplayInRect(QRectF rect, bool)
{
    // Takes unscaled view coordinates. The two pixels around the result cover rounding and
    // antialiased edges.
    const QRect dirty
        = QRectF(rect.topLeft() * m_scaleFactor, rect.size() * m_scaleFactor).adjusted(-2, -2, 2, 2).toAlignedRect();
    m_needsDisplayRegion += dirty;
    update(dirty);
}

void TextView::restartCaretBlink()
{
    const int flash = QApplication::cursorFlashTime();
    // The platform's flash time covers a whole on and off cycle, so the timer runs at half of it:
    // 1000 ms gives 500 ms for each phase. A time of zero or less means no blinking, and the timer
    // stops.
    if (hasFocus() && m_editable && flash > 0 && insertionPointBlinks())
        m_caretTimer->start(flash / 2);
    else
        m_caretTimer->stop();
}

void TextView::updateInsertionPointStateAndRestartTimer(bool restartFlag)
{
    m_caretVisible = true;
    invalidateCaret();
    if (restartFlag)
        restartCaretBlink();
}

void TextView::drawBackgroundOverhangInRect(QPainter& painter, QRectF rect)
{
    if (m_drawsBackground && m_backgroundColor.isValid() && !rect.isEmpty())
        painter.fillRect(rect, m_backgroundColor);
}

void TextView::setNeedsDisplayInContainerRect(QRectF rect)
{
    // Whatever part is asked for lies inside the view, which waits to be drawn whole already.
    if (!m_wholeViewNeedsDisplayAtSize.isEmpty() && m_wholeViewNeedsDisplayAtSize == size())
        return;
    // Bounded before conversion, because containers may be practically endless and such
    // coordinates do not fit into integer pixels.
    const QRectF bounded = rect.intersected(QRectF(-1.0e5, -1.0e5, 2.0e5, 2.0e7));
    const QRectF inView = viewRectFromContainerRect(bounded).intersected(QRectF(QPointF(0, 0), QSizeF(size())));
    if (inView.isEmpty())
        return;
    const QRect dirty = inView.toAlignedRect().adjusted(-1, -1, 1, 1);
    // Already waiting to be drawn (a view off screen, such as a page being prepared for printing, is asked
    // again for every page laid out before it).
    if ((QRegion(dirty) - m_needsDisplayRegion).isEmpty())
        return;
    m_needsDisplayRegion += dirty;
    // Once the whole view waits to be drawn, later requests return at the top until it is painted
    // or its size changes.
    if (dirty.contains(QWidget::rect()))
        m_wholeViewNeedsDisplayAtSize = size();
    update(dirty);
}

void TextView::layoutManagerDidLayOutMore()
{
    // The more lines are laid out, the closer the used height comes to the real one, so the view's
    // size is worked out again.
    sizeToFit();
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    updateRuler();
    m_caretVisible = true;
    restartCaretBlink();
    // The highlight is stronger with the focus, so the selected text has to be drawn again even
    // though the selection is the same.
    invalidateSelectionChange(selectedRanges(), {});
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_caretTimer->stop();
    // Typing after the focus returns begins a new undo step.
    breakUndoCoalescing();
    invalidateSelectionChange(selectedRanges(), {});
    SharedState& state = shared();
    // The end of editing is reported only if a beginning was recorded. The flag is cleared before
    // anyone is told, so a focus change caused by an observer does not report the same end twice.
    if (state.beganEditing) {
        state.beganEditing = false;
        NotificationCenter::defaultCenter().post(TextDidEndEditingNotification, this);
        if (state.delegate)
            state.delegate->textDidEndEditing(*this);
    }
}

} // namespace platform
