// The text view as the client of its scroll view's horizontal ruler.

#include "TextView.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextTab.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace textviewruler {

// Left has no return of its own in the switch, so a value outside the four enumerators would also
// end as a left tab instead of running off the end of the function.
RulerMarkerKind markerKindForTab(const TextTab& tab)
{
    switch (tab.tabStopType()) {
    case TextTab::Type::Right:
        return RulerMarkerKind::RightTab;
    case TextTab::Type::Center:
        return RulerMarkerKind::CenterTab;
    case TextTab::Type::Decimal:
        return RulerMarkerKind::DecimalTab;
    case TextTab::Type::Left:
        break;
    }
    return RulerMarkerKind::LeftTab;
}

// The stop of the style at a location (tab stops keep their own location in the marker's represented
// object, so that the stop is found again after the marker moved).
std::optional<TextTab> tabAtLocation(const ParagraphStyle& style, double location)
{
    for (const TextTab& tab : style.tabStops()) {
        // Locations are compared with a tolerance because they come out of floating point sums:
        // 72.0004 still finds the stop at 72, while 72.01 does not. The first stop that matches
        // wins.
        if (std::abs(tab.location() - location) < 0.001)
            return tab;
    }
    return std::nullopt;
}

} // namespace textviewruler

using namespace textviewruler;

void TextView::setUsesRuler(bool uses)
{
    m_usesRuler = uses;
    // The ruler is let go here because updateRuler returns at once when the flag is off.
    // activeRuler gives a ruler only while this view is its client, so a ruler served by another
    // view keeps its client.
    if (!uses) {
        if (RulerView* ruler = activeRuler())
            ruler->setClientView(nullptr, nullptr);
    }
    updateRuler();
}

bool TextView::isRulerVisible() const
{
    const ScrollView* scrollView = enclosingScrollView(this);
    return scrollView && scrollView->rulersVisible() && scrollView->hasHorizontalRuler();
}

// Showing also makes sure that the scroll view has a horizontal ruler, as isRulerVisible needs
// both settings. Hiding turns off only the visibility and leaves the ruler setting alone.
void TextView::setRulerVisible(bool visible)
{
    ScrollView* scrollView = enclosingScrollView(this);
    if (!scrollView)
        return;
    if (visible)
        scrollView->setHasHorizontalRuler(true);
    scrollView->setRulersVisible(visible);
    updateRuler();
}

void TextView::toggleRuler()
{
    if (m_usesRuler)
        setRulerVisible(!isRulerVisible());
}

// Gives null not only when no ruler is shown but also when the shown ruler serves another view, so
// callers never change a ruler that is not theirs.
RulerView* TextView::activeRuler() const
{
    const ScrollView* scrollView = enclosingScrollView(this);
    RulerView* ruler = scrollView ? scrollView->shownRuler(Qt::Horizontal) : nullptr;
    return ruler && ruler->clientView() == this ? ruler : nullptr;
}

// The ruler position that stands for an indent or tab location of 0. With a container origin of 5
// and a padding of 5 it is 10, and a head indent of 36 has its marker at 46. Code that turns a
// marker back into an indent or a tab must subtract this same value.
double TextView::rulerIndentOrigin() const
{
    return textContainerOrigin().x() + (m_textContainer ? m_textContainer->lineFragmentPadding() : 0);
}

// Tab markers carry the location of their stop as represented object, which the move and remove
// callbacks use to find the stop again. Indent markers need none, since their kind alone says
// which value they change.
QList<RulerMarker> TextView::rulerMarkersForParagraphStyle(const ParagraphStyle& style) const
{
    const double origin = rulerIndentOrigin();
    const double padding = m_textContainer ? m_textContainer->lineFragmentPadding() : 0;
    // Without a container the width of the view stands in, divided by the scale factor.
    const double containerWidth = m_textContainer ? m_textContainer->size().width() : width() / m_scaleFactor;
    // A tail indent of 0 or less counts back from the trailing margin, a positive one forward from
    // the indent origin. With origin 5, padding 5 and width 500, -20 gives 5 + 500 - 5 - 20 = 480,
    // and 300 gives 10 + 300 = 310.
    const double tail = style.tailIndent() <= 0
        ? textContainerOrigin().x() + containerWidth - padding + style.tailIndent()
        : origin + style.tailIndent();
    QList<RulerMarker> markers {
        {RulerMarkerKind::FirstLineIndent, origin + style.firstLineHeadIndent(), true, false, QVariant()},
        {RulerMarkerKind::HeadIndent, origin + style.headIndent(), true, false, QVariant()},
        {RulerMarkerKind::TailIndent, tail, true, false, QVariant()},
    };
    for (const TextTab& tab : style.tabStops())
        markers.append({markerKindForTab(tab), origin + tab.location(), true, true, tab.location()});
    return markers;
}

// Takes the shown ruler for this view and rebuilds its markers from the style at the start of the
// selection. It can be called at any time: without a ruler, in plain text, or when another view
// has the better claim, it changes nothing.
void TextView::updateRuler()
{
    if (!m_usesRuler || !m_richText)
        return;
    const ScrollView* scrollView = enclosingScrollView(this);
    RulerView* ruler = scrollView ? scrollView->shownRuler(Qt::Horizontal) : nullptr;
    if (!ruler)
        return;
    // The focused view serves the ruler; another view takes it only while nobody serves it.
    if (ruler->clientView() != this && ruler->clientView() && !hasFocus())
        return;
    // New markers would replace the one being dragged, so the ruler is left as it is while a drag
    // runs.
    if (ruler->draggedMarker())
        return;
    ruler->setClientView(this, this);
    ruler->setOriginOffset(rulerIndentOrigin());
    ParagraphStyle style;
    const TextStorage* storage = textStorage();
    const Range selection = selectedRange();
    QVariant value;
    // An insertion point at the end of the text is one past the last character, so it is held to
    // the last one: in a text of 10 characters, location 10 reads character 9. An empty text has
    // no character to ask, and the typing attributes answer instead.
    if (storage && storage->length() > 0)
        value = storage->attribute(
            ParagraphStyleAttributeName, std::min(selection.location, storage->length() - 1), nullptr);
    else
        value = typingAttributes().value(ParagraphStyleAttributeName);
    if (value.canConvert<ParagraphStyle>())
        style = value.value<ParagraphStyle>();
    ruler->setMarkers(rulerMarkersForParagraphStyle(style));
}

bool TextView::rulerViewShouldMoveMarker(RulerView&, const RulerMarker& marker)
{
    return marker.movable && m_editable && m_richText;
}

bool TextView::rulerViewShouldAddMarker(RulerView&, const RulerMarker&)
{
    return m_editable && m_richText;
}

// Markers stop at the indent origin, so a moved tab does not get a negative location: with the
// origin at 10, a drag to 4 is held at 10, which is location 0. There is no limit on the trailing
// side here.
double TextView::rulerViewWillMoveMarkerToLocation(RulerView&, const RulerMarker&, double location)
{
    return std::max(location, rulerIndentOrigin());
}

double TextView::rulerViewWillAddMarkerAtLocation(RulerView&, const RulerMarker&, double location)
{
    return std::max(location, rulerIndentOrigin());
}

// Applies a change to each paragraph style in the selected paragraphs and to the typing
// attributes. Gives false, with nothing changed, when there is no storage, the view is not
// editable rich text, or the text change is refused. True may also mean that only the typing
// attributes changed.
bool TextView::changeSelectedParagraphStyles(
    const std::function<void(ParagraphStyle& style)>& change, const QString& actionName)
{
    TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserParagraphAttributeChange();
    if (!storage || (!m_editable || !m_richText))
        return false;
    // An empty text, or ranges that are all empty, has no characters to carry a style; the change
    // then goes to the typing attributes alone.
    const bool changesText = storage->length() > 0 && !ranges.isEmpty()
        && std::any_of(ranges.begin(), ranges.end(), [](const Range& range) { return range.length > 0; });
    if (changesText) {
        // Asked once for all ranges and before the first edit, so that a refusal cannot leave some
        // of the paragraphs changed.
        if (!shouldChangeTextInRanges(ranges, std::nullopt))
            return false;
        storage->beginEditing();
        for (const Range& range : ranges) {
            // The new styles are collected first and written after the enumeration, so that the
            // attribute does not change while its runs are being walked.
            QList<std::pair<Range, ParagraphStyle>> runs;
            storage->enumerateAttribute(
                ParagraphStyleAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
                    ParagraphStyle style
                        = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
                    // The change works on the style of each run, not on one common style: when a
                    // tab is added to paragraphs with head indents of 0 and 36, both keep their
                    // indent.
                    change(style);
                    runs.append({run, style});
                });
            for (const auto& [run, style] : runs)
                storage->addAttribute(ParagraphStyleAttributeName, QVariant::fromValue(style), run);
        }
        storage->endEditing();
        if (m_allowsUndo && !actionName.isEmpty())
            undoManager()->setActionName(localized(actionName));
        didChangeText();
    }
    // The typing attributes start from their own style, not from one of the selected text, and get
    // the same change, so that text typed next follows it.
    Attributes typing = typingAttributes();
    const QVariant value = typing.value(ParagraphStyleAttributeName);
    ParagraphStyle style = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
    change(style);
    typing.insert(ParagraphStyleAttributeName, QVariant::fromValue(style));
    setTypingAttributes(typing);
    // Rebuilding the markers from the stored style gives moved tabs their new represented object,
    // which the next move or removal looks up.
    updateRuler();
    return true;
}

void TextView::rulerViewDidMoveMarker(RulerView&, const RulerMarker& marker)
{
    const double value = marker.location - rulerIndentOrigin();
    switch (marker.kind) {
    case RulerMarkerKind::FirstLineIndent:
        changeSelectedParagraphStyles(
            [value](ParagraphStyle& style) { style.setFirstLineHeadIndent(std::max(0.0, value)); }, "Set Indent");
        return;
    case RulerMarkerKind::HeadIndent:
        changeSelectedParagraphStyles(
            [value](ParagraphStyle& style) { style.setHeadIndent(std::max(0.0, value)); }, "Set Indent");
        return;
    case RulerMarkerKind::TailIndent: {
        // This is the same trailing margin as in rulerMarkersForParagraphStyle, and the two must
        // stay alike. With the margin at 500, a marker at 480 gives -20 and one at 510 gives 0. A
        // tail indent of 300 drawn at 310 comes back as -190, the same place counted from the
        // other side.
        const double padding = m_textContainer ? m_textContainer->lineFragmentPadding() : 0;
        const double containerWidth = m_textContainer ? m_textContainer->size().width() : width() / m_scaleFactor;
        // From the trailing margin (0 or less), as the platform keeps it.
        const double fromTrailing
            = std::min(0.0, marker.location - (textContainerOrigin().x() + containerWidth - padding));
        changeSelectedParagraphStyles(
            [fromTrailing](ParagraphStyle& style) { style.setTailIndent(fromTrailing); }, "Set Indent");
        return;
    }
    default:
        break;
    }
    // The kinds left over are tabs. The marker already has its new location, so the old one comes
    // from the represented object.
    const double was = marker.representedObject.toDouble();
    changeSelectedParagraphStyles(
        [was, value](ParagraphStyle& style) {
            // The stop is replaced by one at the new location with the same alignment and options.
            // Selected paragraphs without a stop at the old location keep their tabs unchanged.
            if (const std::optional<TextTab> tab = tabAtLocation(style, was)) {
                style.removeTabStop(*tab);
                style.addTabStop(TextTab(tab->alignment(), value, tab->options()));
            }
        },
        "Move Tab");
}

void TextView::rulerViewDidRemoveMarker(RulerView&, const RulerMarker& marker)
{
    // Indents are values of the style and not stops in a list, so there is nothing to remove for
    // them.
    if (!marker.isTab())
        return;
    const double was = marker.representedObject.toDouble();
    changeSelectedParagraphStyles(
        [was](ParagraphStyle& style) {
            if (const std::optional<TextTab> tab = tabAtLocation(style, was))
                style.removeTabStop(*tab);
        },
        "Remove Tab");
}

void TextView::rulerViewDidAddMarker(RulerView&, const RulerMarker& marker)
{
    if (!marker.isTab())
        return;
    const double value = marker.location - rulerIndentOrigin();
    TextTab::Type type = TextTab::Type::Left;
    if (marker.kind == RulerMarkerKind::RightTab)
        type = TextTab::Type::Right;
    else if (marker.kind == RulerMarkerKind::CenterTab)
        type = TextTab::Type::Center;
    else if (marker.kind == RulerMarkerKind::DecimalTab)
        type = TextTab::Type::Decimal;
    changeSelectedParagraphStyles(
        [value, type](ParagraphStyle& style) {
            // A paragraph that already has a stop at this location keeps it, even when the new tab
            // is of another type.
            if (!tabAtLocation(style, value))
                style.addTabStop(TextTab(type, value));
        },
        "Add Tab");
}

// A press in the ruler starts a new left tab and lets the ruler track it; the style changes only
// when rulerViewDidAddMarker is called. The represented object is empty because no stop exists
// yet.
void TextView::rulerViewHandleMouseDown(RulerView& ruler, double location)
{
    if (!m_editable || !m_richText)
        return;
    // The marker wants the location in the client's terms, the tracking a point in the ruler: the
    // converted position along the ruler and the middle of the marker band across it.
    const double position = ruler.rulerPositionForLocation(location);
    const QRectF band = ruler.markerBandRect();
    const QPointF point = ruler.orientation() == Qt::Horizontal ? QPointF(position, band.center().y())
                                                                : QPointF(band.center().x(), position);
    ruler.trackNewMarker({RulerMarkerKind::LeftTab, location, true, true, QVariant()}, point);
}

} // namespace platform
