// Items pasted or dropped as lists of linked titles: a table of contents (after its sheet), an indented
// structured list, or a plain list.

#include "app/textview/PLMTextView.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/controls/PLMToCSheetController.h"
#include "app/document/PLMDocumentPrinter.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPrintingPort.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextTab.h"

#include <QMimeData>
#include <QPointer>
#include <cmath>

using platform::AttributedString;
using platform::Range;

namespace plmtextviewlinkedlists {

// Step for structured lists, and for a table of contents while the view's own indentation is
// negative.
constexpr double DefaultIndentStep = 36;
// Limits how far an entry can move right: one 14 levels below the shallowest item is indented like
// one 10 below it, 360 at the default step.
constexpr quint64 MaximumIndentLevels = 10;

enum class ListKind { Plain, Structured, TableOfContents };

// Returns the strings of the property-list array stored under the type, in their order and with
// duplicates kept. Unreadable data or a root that is no array gives an empty list, and elements of
// other types are skipped.
QStringList uuidsOf(const QMimeData& data, const QString& type)
{
    const std::optional<QVariant> list = platform::readPropertyList(data.data(type));
    if (!list || list->typeId() != QMetaType::QVariantList)
        return {};
    QStringList uuids;
    for (const QVariant& value : list->toList()) {
        if (value.typeId() == QMetaType::QString)
            uuids.append(value.toString());
    }
    return uuids;
}

// The width the text of the page has, rounded down to a whole point.
double textWidthOf(const platform::PrintInfo& printInfo)
{
    // A paper width of 612 with margins of 72 and 72.5 leaves 467.5, which becomes 467.
    return std::floor(printInfo.paperSize().width() - printInfo.leftMargin() - printInfo.rightMargin());
}

} // namespace plmtextviewlinkedlists

namespace plmll = plmtextviewlinkedlists;

// Prefers the compile settings when the current file format has page settings and otherwise takes
// the project's own print info. Without a main document there is no result, and the list reader
// then falls back on the sheet controller's default right margin.
std::optional<platform::PrintInfo> PLMTextView::pageSettingsPrintInfo() const
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return std::nullopt;
    PLMCompileDraftHelper& compile = PLMProjectObjectsPort::of(document)->compileDraftHelper();
    if (compile.currentFileFormatSupportsPageSettings())
        return compile.printInfoModifiedForPrinting();
    return PLMProjectPrintingPort::of(document)->documentPrinter().projectPrintInfo();
}

// Builds the complete list as one attributed string and only then replaces the first range of the
// user's selection. The checks that can fail come before the storage is touched, so a false result
// leaves the text as it was.
bool PLMTextView::readLinkedListFromPasteboard_type(const QMimeData& data, const QString& type)
{
    const plmll::ListKind kind = type == PLMPasteboardTypeLinksToC ? plmll::ListKind::TableOfContents
        : type == PLMPasteboardTypeStructuredLinks                 ? plmll::ListKind::Structured
                                                                   : plmll::ListKind::Plain;
    platform::TextStorage* storage = textStorage();
    PLMBinderController* binder = binderController();
    const QList<Range> ranges = rangesForUserTextChange();
    if (!storage || !binder || ranges.isEmpty())
        return false;
    const Range range = ranges.first();
    // At the end of the text, or in an empty one, there is no character at the location to take
    // attributes from, so the typing attributes stand in.
    platform::Attributes attributes
        = range.location < storage->length() ? storage->attributesAtIndex(range.location) : typingAttributes();

    // A plain list is read from the binder identifiers whichever type was passed in; the other two
    // kinds carry their identifiers under their own type.
    const QStringList uuids = plmll::uuidsOf(data, kind == plmll::ListKind::Plain ? PLMPasteboardTypeBinderUUID : type);
    PLMBinderDocumentList items;
    for (const QString& uuid : uuids) {
        // Identifiers this binder doesn't know are dropped one by one, so a partly known list
        // still inserts its known items.
        if (const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    if (items.isEmpty())
        return false;
    quint64 baseLevel = 0;
    if (kind != plmll::ListKind::Plain) {
        // Indentation is relative to the shallowest item: levels 3, 4 and 5 become 0, 1 and 2.
        // Taking the minimum over all the items, not just the first, also keeps the unsigned
        // subtraction further down from wrapping around.
        baseLevel = binder->levelOfBinderDocument(items.first());
        for (const PLMBinderDocumentPointer& item : items)
            baseLevel = std::min(baseLevel, binder->levelOfBinderDocument(item));
    }

    const std::optional<platform::PrintInfo> printInfo = pageSettingsPrintInfo();
    // A margin of zero or less counts as not set. The tab then sits 1 short of the page's text
    // width, at 466 for a width of 467.
    double rightTab = tocRightMargin();
    if (rightTab <= 0 || tocUsesPageWidthForRightMargin())
        rightTab
            = (printInfo ? plmll::textWidthOf(*printInfo) : PLMToCSheetController::DefaultRightMarginWithoutPrintInfo)
            - 1;
    // An indentation of 0 is a valid choice and gives a flat table of contents; only a negative
    // one selects the default.
    const double indentStep = kind == plmll::ListKind::TableOfContents && tocIndentation() >= 0
        ? tocIndentation()
        : plmll::DefaultIndentStep;
    const platform::ParagraphStyle baseStyle
        = attributes.value(platform::ParagraphStyleAttributeName).canConvert<platform::ParagraphStyle>()
        ? attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>()
        : platform::ParagraphStyle::defaultParagraphStyle();

    platform::MutableAttributedString built;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!built.isEmpty()) {
            built.append(AttributedString(QStringLiteral("\n"), attributes));
            // The attributes may come from text that was already linked, so the separator is
            // stripped to keep one entry's link from running into the next.
            built.removeAttribute(platform::LinkAttributeName, Range(built.length() - 1, 1));
            built.removeAttribute(platform::ToolTipAttributeName, Range(built.length() - 1, 1));
        }
        platform::Attributes entryAttributes = attributes;
        if (kind != plmll::ListKind::Plain) {
            platform::ParagraphStyle style = baseStyle;
            const quint64 levels
                = std::min(binder->levelOfBinderDocument(item) - baseLevel, plmll::MaximumIndentLevels);
            style.setFirstLineHeadIndent(double(levels) * indentStep);
            // Matches the first-line indent, so the wrapped lines of a long title stay aligned
            // with its start.
            style.setHeadIndent(double(levels) * indentStep);
            style.setTailIndent(0);
            if (kind == plmll::ListKind::TableOfContents)
                style.setTabStops({platform::TextTab(platform::TextAlignment::Right, rightTab)});
            entryAttributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
        }
        const QString title = item->displayTitleForMainDocument(mainDocument());
        const QString entry = kind == plmll::ListKind::TableOfContents ? title + QStringLiteral("\t<$p>") : title;
        const qsizetype start = built.length();
        built.append(AttributedString(entry, entryAttributes));
        // Positions count from the start of the built string. A first title "Intro" gives an entry
        // of 10 characters, with its tab at index 5.
        const Range entryRange(start, entry.size());
        built.addAttribute(
            platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(item->uniqueID()), entryRange);
        built.addAttribute(platform::ToolTipAttributeName, QString(), entryRange);
        if (kind == plmll::ListKind::TableOfContents) {
            // A dotted leader under the tab, which links nothing.
            const Range tab(start + title.size(), 1);
            built.addAttribute(platform::UnderlineStyleAttributeName,
                platform::UnderlineStyle::Single | platform::UnderlineStyle::PatternDot, tab);
            // Has to follow the link laid over the whole entry above; done earlier, that link
            // would cover the tab again.
            built.removeAttribute(platform::LinkAttributeName, tab);
        }
    }
    if (!shouldChangeTextInRange(range, built.string()))
        return false;
    storage->replaceCharacters(range, built);
    setSelectedRange(Range(range.location + built.length(), 0));
    didChangeText();
    // Only plain lists record back links, and only once the insertion has been accepted.
    if (kind == plmll::ListKind::Plain) {
        for (const PLMBinderDocumentPointer& item : items)
            addBackLinkToBinderDocument(item);
    }
    return true;
}

// Checks the data and opens the options sheet; the list itself is inserted by the completion
// handler. A true result therefore means that the sheet began, not that any text has changed.
bool PLMTextView::readTableOfContentsFromPasteboard(const QMimeData& data, const QString& type)
{
    PLMBinderController* binder = binderController();
    const QStringList uuids = plmll::uuidsOf(data, type);
    // A single unknown identifier is refused before the sheet opens. Longer lists are resolved
    // only when they are read, and the handler beeps if none of their items is found.
    if (!binder || uuids.isEmpty() || (uuids.size() == 1 && !binder->binderDocumentForUniqueID(uuids.first())))
        return false;
    ZRTTextView* first = firstTextView();
    platform::NotificationCenter::defaultCenter().post(ZRTTextViewWillInsertToCNotification, first);
    auto sheet = std::make_shared<PLMToCSheetController>();
    sheet->setTocIndent(tocIndentation());
    sheet->setTocRightMargin(tocRightMargin());
    sheet->setTocUsesPageWidthForRightMargin(tocUsesPageWidthForRightMargin() ? 1 : 0);
    // The sheet ends later: the list is read from a copy of the data, into this view only while it exists.
    auto copied = std::make_shared<QMimeData>();
    copied->setData(type, data.data(type));
    QPointer<PLMTextView> view(this);
    // The handler shares ownership of the sheet, which lets it read the chosen values after this
    // method has returned.
    const bool began = sheet->beginSheetWithTextView_printInfo_completionHandler(
        this, pageSettingsPrintInfo(), [sheet, copied, type, view]() {
            if (view) {
                // The three settings must be stored before the read below, because the list reader
                // takes its indentation and right margin from the view.
                view->setTocIndentation(sheet->tocIndent());
                view->setTocRightMargin(sheet->tocRightMargin());
                view->setTocUsesPageWidthForRightMargin(sheet->tocUsesPageWidthForRightMargin() != 0);
                if (!view->readLinkedListFromPasteboard_type(*copied, type))
                    platform::beep();
                platform::NotificationCenter::defaultCenter().post(
                    ZRTTextViewDidInsertToCNotification, view->firstTextView());
            }
        });
    return began;
}
