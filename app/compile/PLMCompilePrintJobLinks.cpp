/*
 * Turns the links of a laid out compile text into the data for PDF links and builds the tree of
 * outline nodes. Binder links and footnote links are first gathered as variant maps holding a
 * rectangle, its page and the destination page; a separate step unpacks such maps into typed
 * entries. The page info map, keyed by item ID, is handed in and serves both the binder links and
 * the outline. Its actual page numbers are used as they stand, while pages read from the view get
 * the cover added here. Gathering binder links also strips them from the text, so a second run
 * would not find them again.
 */
#include "app/compile/PLMCompilePrintJob.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMPDFFinishing.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QColor>
#include <QDebug>
#include <algorithm>
#include <utility>
#include <vector>

using platform::AttributedString;
using platform::Range;

namespace compileprintjoblinks {

// An empty color means that the text keeps the color it has. With underline false as well,
// applyLook leaves the text untouched.
struct LinkLook {
    std::optional<QColor> color;
    bool underline = false;
};

// The color is read only when coloring is switched on. A missing or unusable value converts to an
// invalid QColor and leaves the option empty, so such links keep the color of their text instead
// of turning black.
LinkLook linkLook(const QVariantMap& format)
{
    LinkLook look;
    if (format.value(PLMCompileFormatPDFExportColorInternalLinks).toBool()) {
        const QVariant value = format.value(PLMCompileFormatPDFInternalLinkColor);
        const QColor color = value.value<QColor>();
        if (color.isValid())
            look.color = color;
    }
    look.underline = format.value(PLMCompileFormatPDFUnderlineInternalLinks).toBool();
    return look;
}

// Color and underline are independent of each other: the underline gets a color attribute only
// when a link color is set. Callers open and close the editing block around this call.
void applyLook(platform::MutableAttributedString& text, Range range, const LinkLook& look)
{
    if (!look.color && !look.underline)
        return;
    if (look.color)
        text.addAttribute(platform::ForegroundColorAttributeName, *look.color, range);
    if (look.underline) {
        text.addAttribute(platform::UnderlineStyleAttributeName, 1, range);
        if (look.color)
            text.addAttribute(platform::UnderlineColorAttributeName, *look.color, range);
    }
}

// The page rectangles (PDF coordinates, y up) of the characters' glyphs in the container.
QList<QRectF> pageRects(JXPageLayoutView& view, platform::TextContainer& container, Range characters)
{
    // A link that wraps over two lines may give two rectangles, so one run can lead to several PDF
    // links. Empty rectangles are dropped, and an empty list tells the caller that nothing of the
    // run can be clicked in this container.
    QList<QRectF> rects;
    platform::LayoutManager& layout = *view.layoutManager();
    const Range glyphs = layout.glyphRangeForCharacterRange(characters);
    layout.enumerateEnclosingRectsForGlyphRange(glyphs, Range(Range::NotFound, 0), container, [&](QRectF rect, bool&) {
        if (!rect.isEmpty())
            rects << view.rectOnPageForRect_inTextContainer_flipped_isPrinting(rect, container, true, true);
    });
    return rects;
}

// The keys written here are the ones PDFLinkEntriesForLinkInfo reads back; a changed key has to
// change in both places. Footnote links add a DestinationPoint of their own afterwards.
QVariantMap linkEntry(QRectF rect, qint64 destination, qint64 current)
{
    return {{QStringLiteral("LinkRect"), rect}, {QStringLiteral("DestinationPageNumber"), destination},
        {QStringLiteral("CurrentPageNumber"), current}};
}

} // namespace compileprintjoblinks
using namespace compileprintjoblinks;

// Takes the link off each line feed and paragraph separator (U+2029), so that a link running over
// a paragraph end no longer covers the break itself. The characters and the links on the words
// stay as they are.
AttributedString PLMCompilePrintJob::attributedStringByRemovingLinksFromNewlinesInText(const AttributedString& text)
{
    // Only the existence of a link matters here, so the runs need not be merged to their full
    // length and the walk stops at the first valid value. Text without links is returned before
    // the editable copy is made.
    bool hasLink = false;
    text.enumerateAttribute(platform::LinkAttributeName, Range(0, text.length()),
        platform::EnumerationOption::LongestEffectiveRangeNotRequired, [&](const QVariant& value, Range, bool& stop) {
            hasLink = value.isValid();
            stop = hasLink;
        });
    if (!hasLink)
        return text;
    platform::MutableAttributedString copy(text);
    copy.beginEditing();
    const QString& string = text.string();
    // The loop reads the characters of the original text while it edits the copy. Both share the
    // same indexes throughout, since removing an attribute changes no characters.
    for (qsizetype i = 0; i < string.size(); ++i) {
        if (string.at(i) == u'\n' || string.at(i) == QChar(0x2029)) {
            if (copy.attribute(platform::LinkAttributeName, i).isValid())
                copy.removeAttribute(platform::LinkAttributeName, Range(i, 1));
        }
    }
    copy.endEditing();
    return copy;
}

void PLMCompilePrintJob::removeAllPlumenerLinksInText(platform::MutableAttributedString& text)
{
    // The ranges are gathered first and cleared afterwards, because removing the attribute during
    // the walk would change the very runs being enumerated. Links that isPlumenerLink does not
    // accept are left alone, and with none to remove no editing block is opened.
    QList<Range> ranges;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.isValid() && JXURLAdditions::isPlumenerLink(value))
                ranges << range;
        });
    if (ranges.isEmpty())
        return;
    text.beginEditing();
    for (const Range& range : std::as_const(ranges))
        text.removeAttribute(platform::LinkAttributeName, range);
    text.endEditing();
}

// Works container by container, because a rectangle belongs to one page. A link that runs on to
// the next page is cut at the container's character range and gives entries on both pages. With
// print on demand optimization or removal of all hyperlinks switched on, the result is empty and
// the text is not touched.
QVariantList PLMCompilePrintJob::PDFLinkInfoForPrintView_pageNumberInfo(
    JXPageLayoutView& view, const QVariantMap& pageNumberInfo)
{
    const QVariantMap& format = m_engine.formatCompileOptions();
    if (format.value(PLMCompileFormatOptimizesForPrintOnDemand).toBool()
        || m_engine.projectCompileOptions().value(PLMCompileProjectRemoveAllHyperlinks).toBool())
        return {};
    platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return {};
    const LinkLook look = linkLook(format);
    const int cover = willInsertPDFCover() ? 1 : 0;
    QVariantList entries;
    const auto containers = view.layoutManager()->textContainers();
    for (const std::shared_ptr<platform::TextContainer>& container : containers) {
        // Printed pages count from 1. A container with no printed page is passed over, and its
        // links keep their attribute.
        qint64 page = view.printedPageNumberForTextContainer(container.get());
        if (page == JXPageLayoutView::NotFound || page < 1)
            continue;
        // The view's page numbers leave out the cover, so page 3 of the text is page 4 of a PDF
        // with a cover. The destination page below is not raised in the same way, because
        // pageNumberInfoForPrintView counts the cover into ActualPageNumber itself.
        page += cover;
        const Range characters = view.layoutManager()->characterRangeForGlyphRange(
            view.layoutManager()->glyphRangeForTextContainer(*container));
        // Collected before anything is edited, since the loop below removes the attribute being
        // enumerated. Links that yield no item ID, such as ordinary web addresses, are not
        // collected and stay in the text.
        QList<std::pair<Range, QString>> runs;
        storage->enumerateAttribute(
            platform::LinkAttributeName, characters, {}, [&](const QVariant& value, Range run, bool&) {
                const QString uuid = value.isValid() ? JXURLAdditions::plumenerLinkUniqueID(value) : QString();
                if (!uuid.isEmpty())
                    runs.append({run, uuid});
            });
        for (const auto& [run, uuid] : std::as_const(runs)) {
            const QVariantMap entry = pageNumberInfo.value(uuid).toMap();
            storage->beginEditing();
            // A link to an item with no known page gives no entry and no link look, yet its
            // attribute is still removed below, so the words remain as plain text.
            if (entry.contains(QStringLiteral("ActualPageNumber"))) {
                const qint64 destination = entry.value(QStringLiteral("ActualPageNumber")).toLongLong();
                // The rectangles are measured before the look is applied and the link removed, as
                // attribute changes can invalidate the layout they come from.
                const QList<QRectF> rects = pageRects(view, *container, run);
                for (const QRectF& rect : rects)
                    entries << linkEntry(rect, destination, page);
                if (!rects.isEmpty())
                    applyLook(*storage, run, look);
            }
            storage->removeAttribute(platform::LinkAttributeName, run);
            storage->endEditing();
        }
    }
    // Changed attributes can cause a new layout. If that adds or drops containers, the pages
    // already stored in the entries may no longer match the text; this is only logged, and the
    // entries are returned all the same.
    if (view.layoutManager()->textContainers().size() != containers.size())
        qWarning().noquote()
            << "**** ERROR in PDFLinkInfoForPrintView: link generation has caused the text container count to change.";
    return entries;
}

// Links each footnote marker to its label and the label back to its marker. Notes whose marker and
// label both stand in the main text are paired through the attribute value they share; notes
// printed at the foot of a page come from the view already paired.
QVariantList PLMCompilePrintJob::footnotePDFLinkInfoForPrintView(JXPageLayoutView& view)
{
    const QVariantMap& format = m_engine.formatCompileOptions();
    if (format.value(PLMCompileFormatOptimizesForPrintOnDemand).toBool()
        || m_engine.projectCompileOptions().value(PLMCompileProjectRemoveAllHyperlinks).toBool())
        return {};
    // Page footnotes stand in views of their own; their labels are reached through the footnote storages.
    struct End {
        // Page 0 stands for an unknown page, and the pairing loop makes no links for it.
        qint64 page = 0;
        QList<QRectF> rects;
        Range range;
    };
    QHash<QString, End> markers, labels;
    const int cover = willInsertPDFCover() ? 1 : 0;
    auto collect = [&](JXPageLayoutView& owner, platform::LayoutManager& layout, platform::TextStorage& storage,
                       const QString& name, QHash<QString, End>& into, bool body) {
        for (const std::shared_ptr<platform::TextContainer>& container : layout.textContainers()) {
            const Range characters = layout.characterRangeForGlyphRange(layout.glyphRangeForTextContainer(*container));
            storage.enumerateAttribute(name, characters, {}, [&](const QVariant& value, Range run, bool&) {
                if (!value.isValid())
                    return;
                QList<QRectF> rects;
                layout.enumerateEnclosingRectsForGlyphRange(layout.glyphRangeForCharacterRange(run),
                    Range(Range::NotFound, 0), *container, [&](QRectF rect, bool&) {
                        if (!rect.isEmpty())
                            rects << owner.rectOnPageForRect_inTextContainer_flipped_isPrinting(
                                rect, *container, true, true);
                    });
                // Runs without a visible rectangle are never stored. The pairing loop relies on
                // this when it takes the first rectangle of a marker and of its label.
                if (rects.isEmpty())
                    return;
                End end;
                end.page
                    = body ? owner.printedPageNumberForCharacterAtIndex_offsetForFirstPages(run.location, nullptr) : 0;
                end.rects = rects;
                end.range = run;
                // The attribute value as a string is the key that joins a marker to its label. A
                // later run with the same key replaces the earlier one.
                into.insert(value.toString(), end);
            });
        }
    };
    platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return {};
    // Both ends are collected over the whole text before any look is applied, so all rectangles
    // and pages come from the same state of the text.
    collect(view, *view.layoutManager(), *storage, JXInlineFootnoteMarkerAttributeName, markers, true);
    collect(view, *view.layoutManager(), *storage, JXInlineFootnoteLabelAttributeName, labels, true);
    QVariantList entries;
    const LinkLook look = linkLook(format);
    for (auto it = markers.cbegin(); it != markers.cend(); ++it) {
        const auto label = labels.constFind(it.key());
        // A marker without a label, or with a page missing at either end, is left out in both
        // directions and keeps its look.
        if (label == labels.cend() || it->page < 1 || label->page < 1)
            continue;
        storage->beginEditing();
        applyLook(*storage, it->range, look);
        applyLook(*storage, label->range, look);
        storage->endEditing();
        const QRectF firstLabel = label->rects.first();
        const QRectF firstMarker = it->rects.first();
        for (const QRectF& rect : it->rects) {
            QVariantMap entry = linkEntry(rect, label->page + cover, it->page + cover);
            // In these coordinates y grows upwards, so bottom(), which QRectF computes as y plus
            // height, is the upper edge on the page. A label at x 72, y 100 with height 12 gives
            // the point (72, 112), and the jump lands at the top of the label's line.
            entry.insert(QStringLiteral("DestinationPoint"), QPointF(firstLabel.left(), firstLabel.bottom()));
            entries << entry;
        }
        for (const QRectF& rect : label->rects) {
            QVariantMap entry = linkEntry(rect, it->page + cover, label->page + cover);
            entry.insert(QStringLiteral("DestinationPoint"), QPointF(firstMarker.left(), firstMarker.bottom()));
            entries << entry;
        }
    }
    // Page footnotes: the marker in the body links to the label opening the footnote at the page's foot.
    for (const JXPageLayoutView::PrintedFootnote& note : view.printedFootnotes()) {
        storage->beginEditing();
        applyLook(*storage, note.markerRange, look);
        storage->endEditing();
        // The label of a page footnote lives in a storage apart from the main text, so it needs an
        // editing block of its own. Without a storage only the marker gets the link look.
        if (note.labelStorage) {
            note.labelStorage->beginEditing();
            applyLook(*note.labelStorage, note.labelRange, look);
            note.labelStorage->endEditing();
        }
        const QRectF firstLabel = note.labelRects.first();
        const QRectF firstMarker = note.markerRects.first();
        for (const QRectF& rect : note.markerRects) {
            QVariantMap entry = linkEntry(rect, note.labelPage + cover, note.markerPage + cover);
            entry.insert(QStringLiteral("DestinationPoint"), QPointF(firstLabel.left(), firstLabel.bottom()));
            entries << entry;
        }
        for (const QRectF& rect : note.labelRects) {
            QVariantMap entry = linkEntry(rect, note.markerPage + cover, note.labelPage + cover);
            entry.insert(QStringLiteral("DestinationPoint"), QPointF(firstMarker.left(), firstMarker.bottom()));
            entries << entry;
        }
    }
    return entries;
}

QList<PLMPDFLinkEntry> PLMCompilePrintJob::PDFLinkEntriesForLinkInfo(const QVariantList& linkInfo)
{
    QList<PLMPDFLinkEntry> links;
    links.reserve(linkInfo.size());
    for (const QVariant& entry : linkInfo) {
        const QVariantMap map = entry.toMap();
        PLMPDFLinkEntry link;
        link.linkRect = map.value(QStringLiteral("LinkRect")).toRectF();
        link.destinationPageNumber = map.value(QStringLiteral("DestinationPageNumber")).toLongLong();
        link.currentPageNumber = map.value(QStringLiteral("CurrentPageNumber")).toLongLong();
        // Binder links carry no point. The flag keeps that case apart from a real point at (0, 0),
        // which is also what toPointF gives for a missing value.
        link.hasDestinationPoint = map.contains(QStringLiteral("DestinationPoint"));
        link.destinationPoint = map.value(QStringLiteral("DestinationPoint")).toPointF();
        links.append(link);
    }
    return links;
}

// Builds the outline in text order, nesting items as they are nested in the binder. The result is
// empty when the outline is switched off, when print on demand optimization is on, or when there
// is no binder.
QList<PLMPDFOutlineNode> PLMCompilePrintJob::PDFOutlineNodesForPageNumberInfo(const QVariantMap& pageNumberInfo)
{
    const QVariantMap& format = m_engine.formatCompileOptions();
    if (!format.value(PLMCompileFormatPDFExportGeneratesOutline).toBool()
        || format.value(PLMCompileFormatOptimizesForPrintOnDemand).toBool())
        return {};
    PLMBinderTree* binder = m_engine.binderController();
    if (!binder)
        return {};
    // The items by where they start in the text (each position read once, not at every comparison).
    std::vector<std::pair<qint64, QString>> positioned;
    positioned.reserve(size_t(pageNumberInfo.size()));
    for (auto entry = pageNumberInfo.cbegin(); entry != pageNumberInfo.cend(); ++entry)
        positioned.emplace_back(entry.value().toMap().value(QStringLiteral("Position")).toLongLong(), entry.key());
    // The map iterates by item ID, which says nothing about the text, so the order has to be
    // restored from Position. Entries with equal positions keep their order in the map.
    std::stable_sort(
        positioned.begin(), positioned.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList order;
    order.reserve(qsizetype(positioned.size()));
    for (auto& [position, uuid] : positioned)
        order.append(std::move(uuid));
    // Nodes live in one arena and refer to their children by index; the tree is built from it at the end.
    struct Node {
        QString label;
        qint64 page = 0;
        QList<int> children;
    };
    QList<Node> arena;
    QHash<QString, int> nodeOf;
    QList<int> topLevel;
    QHash<QString, PLMBinderDocumentPointer> items;
    for (const QString& uuid : std::as_const(order))
        items.insert(uuid, binder->binderDocumentForUniqueID(uuid));
    // Returns the index of the new node, or -1 when the item is not in the binder, has no page, or
    // has neither title nor prefix. The prefix serves as label only when the title is empty.
    // Callers check nodeOf first, so an item gets one node at most.
    auto makeNode = [&](const QString& uuid) -> int {
        const QVariantMap entry = pageNumberInfo.value(uuid).toMap();
        const QString title = entry.value(QStringLiteral("Title")).toString();
        const QString prefix = entry.value(QStringLiteral("TitlePrefix")).toString();
        if (!items.value(uuid) || !entry.contains(QStringLiteral("ActualPageNumber"))
            || (title.isEmpty() && prefix.isEmpty()))
            return -1;
        arena.append(
            {title.isEmpty() ? prefix : title, entry.value(QStringLiteral("ActualPageNumber")).toLongLong(), {}});
        nodeOf.insert(uuid, int(arena.size() - 1));
        return int(arena.size() - 1);
    };
    // In a collection the binder hierarchy is ignored, and each item that can have a node becomes
    // a top-level entry.
    const bool flat = m_engine.isCompilingCollection();
    for (const QString& uuid : std::as_const(order)) {
        // Say A holds B, B holds C, and D stands alone. A becomes top level and takes in B; at its
        // own turn B already has a node and takes in C; D finds no node and becomes top level. If
        // B has no title, it gets no node, and C moves up to the top level.
        int node = nodeOf.value(uuid, -1);
        if (node < 0) {
            node = makeNode(uuid);
            if (node < 0)
                continue;
            topLevel << node;
        }
        if (flat)
            continue;
        // Not null here, since makeNode gives no node to an item the binder does not know.
        // Otherwise candidates without a parent would match it.
        const PLMBinderDocumentPointer item = items.value(uuid);
        for (const QString& other : std::as_const(order)) {
            if (nodeOf.contains(other))
                continue;
            const PLMBinderDocumentPointer candidate = items.value(other);
            if (!candidate || candidate->binderParent() != item)
                continue;
            // The child is created before arena[node] is looked up, because the append inside
            // makeNode can move the array and would leave an earlier reference dangling.
            const int child = makeNode(other);
            if (child >= 0)
                arena[node].children << child;
        }
    }
    std::function<PLMPDFOutlineNode(int)> build = [&](int index) {
        PLMPDFOutlineNode node;
        node.label = arena.at(index).label;
        node.pageNumber = arena.at(index).page;
        for (int child : arena.at(index).children)
            node.children << build(child);
        return node;
    };
    QList<PLMPDFOutlineNode> nodes;
    for (int index : std::as_const(topLevel))
        nodes << build(index);
    return nodes;
}
