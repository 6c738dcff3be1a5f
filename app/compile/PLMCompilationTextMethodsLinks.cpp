// Item links in compiled text: which item a link over a range points to, links to saved web pages, external
// item links that reopen the project and back, and the removal of links for print.
#include "app/compile/PLMCompilationTextMethods.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/binder/PLMBinderWebDocumentLinks.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/LinkDetector.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QFileInfo>
#include <QList>
#include <QUrl>
#include <QUrlQuery>
#include <utility>

using platform::MutableAttributedString;
using platform::Range;

namespace plmcompilationtextmethodslinks {

// A full link is this scheme, the percent-escaped project path, "?id=" and the item's ID. The
// conversions in both directions rely on this layout.
const QString ExternalItemLinkScheme = QStringLiteral("x-plumener-item://");

// The runs of item links with their UUIDs, in text order.
QList<std::pair<Range, QVariant>> itemLinkRuns(const platform::AttributedString& text)
{
    // The runs are copied out with their link values, so callers can change link attributes while
    // they walk the list and still have the original links at hand.
    QList<std::pair<Range, QVariant>> runs;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (JXURLAdditions::isPlumenerLink(value) && !JXURLAdditions::plumenerLinkUniqueID(value).isEmpty())
                runs.append({run, value});
        });
    return runs;
}

// Every "<$p>" and "<$p-r>" (any case) inside the range (searched there only: a compile has many links).
QList<Range> pageNumberPlaceholders(const QString& text, Range range)
{
    // Results are grouped by tag, with every "<$p>" before the first "<$p-r>", so they are not in
    // text order.
    QList<Range> found;
    const QStringView within = QStringView(text).mid(range.location, range.length);
    for (const QString& tag : {QStringLiteral("<$p>"), QStringLiteral("<$p-r>")}) {
        // Positions in the view count from the start of the range, so its location is added back:
        // a tag at 8 in a range that starts at 100 is reported at 108.
        for (qsizetype at = within.indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
             at = within.indexOf(tag, at + tag.size(), Qt::CaseInsensitive))
            found.append(Range(range.location + at, tag.size()));
    }
    return found;
}

// Canonical paths see through symbolic links but are empty for a missing file, so two different
// missing files would compare equal without the exists checks. In that case the absolute paths are
// compared as text.
bool isSameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace plmcompilationtextmethodslinks

QString PLMCompilationTextMethods::plumenerLinkBinderUUIDForRange(
    const platform::AttributedString& text, platform::Range range)
{
    // Empty, negative and overlong ranges give an empty ID before the attribute is looked up.
    if (range.location < 0 || range.length <= 0 || range.max() > text.length())
        return {};
    Range effective;
    const QVariant link = text.attribute(platform::LinkAttributeName, range.location, &effective, range);
    // The link must reach the end of the range. For a range from 20 to 28 and a link that stops at
    // 25 the result is empty, as if there were no link.
    if (!link.isValid() || effective.max() < range.max())
        return {};
    return JXURLAdditions::plumenerLinkUniqueID(link);
}

void PLMCompilationTextMethods::replaceWebDocumentPlumenerLinksWithHyperlinksUsingBinderController(
    MutableAttributedString& text, PLMBinderTree& binderController)
{
    PLMBinderWebDocumentLinks::replaceWebDocumentPlumenerLinksWithHyperlinksUsingBinderController(
        text, binderController);
}

void PLMCompilationTextMethods::convertDocumentLinksToExternalLinksWithBinderController(
    MutableAttributedString& text, PLMBinderTree& binderController, const QString& projectPath)
{
    using namespace plmcompilationtextmethodslinks;
    const auto runs = itemLinkRuns(text);
    if (runs.isEmpty())
        return;
    // The path is the same for every link, so it is escaped once. When links are read back the
    // path ends at the first '?' and is then percent-decoded.
    const QString escapedPath = JXStringUtilities::percentEscapedURLString(projectPath);
    text.beginEditing();
    for (const auto& [run, link] : runs) {
        const QString uuid = JXURLAdditions::plumenerLinkUniqueID(link);
        const PLMBinderDocumentPointer item = binderController.binderDocumentForUniqueID(uuid);
        if (!item) {
            // A link to an item the binder doesn't have is dropped and its text stays. Changing
            // attributes does not move any characters, so the remaining runs keep their positions.
            text.removeAttribute(platform::LinkAttributeName, run);
            continue;
        }
        // The three values go into one call of arg, which fills the places in a single pass. With
        // chained calls an escape in the path such as "%20" would be taken for another place
        // marker.
        text.addAttribute(platform::LinkAttributeName,
            QStringLiteral("%1%2?id=%3").arg(ExternalItemLinkScheme, escapedPath, item->uniqueID()), run);
        // Page numbers still point inside the document.
        for (const Range& placeholder : pageNumberPlaceholders(text.string(), run))
            text.addAttribute(platform::LinkAttributeName, link, placeholder);
    }
    text.endEditing();
}

void PLMCompilationTextMethods::convertExternalLinksToDocumentLinksWithBinderController(
    MutableAttributedString& text, PLMBinderTree& binderController, const QString& projectPath)
{
    using namespace plmcompilationtextmethodslinks;
    // Changes are gathered first and applied after the enumeration, so the attribute is not
    // altered while its runs are being walked.
    QList<std::pair<Range, QString>> changes;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // The link may be stored as a URL or as a string. A string can be converted to a URL
            // as well, so canConvert does not tell them apart and the exact type is compared.
            const QString link = value.canConvert<QUrl>() && value.metaType() == QMetaType::fromType<QUrl>()
                ? value.toUrl().toString()
                : value.toString();
            if (!link.startsWith(ExternalItemLinkScheme, Qt::CaseInsensitive))
                return;
            const qsizetype query = link.indexOf(QLatin1Char('?'), ExternalItemLinkScheme.size());
            const QString path = QUrl::fromPercentEncoding(
                link.mid(ExternalItemLinkScheme.size(), query < 0 ? -1 : query - ExternalItemLinkScheme.size())
                    .toUtf8());
            // Links into another project, or without a query, stay external as they are.
            if (query < 0 || !isSameFile(path, projectPath))
                return;
            const QString uuid = QUrlQuery(link.mid(query + 1)).queryItemValue(QStringLiteral("id"));
            const PLMBinderDocumentPointer item = binderController.binderDocumentForUniqueID(uuid);
            // An unknown ID leaves the external link in place, unlike the opposite conversion,
            // which removes a link it cannot resolve.
            if (item)
                changes.append({run, JXURLAdditions::plumenerLinkURLFromUniqueID(item->uniqueID())});
        });
    if (changes.isEmpty())
        return;
    text.beginEditing();
    for (const auto& [run, link] : std::as_const(changes))
        text.addAttribute(platform::LinkAttributeName, link, run);
    text.endEditing();
}

void PLMCompilationTextMethods::removeAllHyperlinksForPrintOrPDF(MutableAttributedString& text, bool forPrintOrPDF)
{
    using namespace plmcompilationtextmethodslinks;
    text.beginEditing();
    // The marks must be set before the enumeration below, which passes over marked runs. With a
    // link over "page <$p>", the word loses its link and the placeholder keeps it.
    if (forPrintOrPDF)
        for (const auto& [run, link] : itemLinkRuns(text))
            for (const Range& placeholder : pageNumberPlaceholders(text.string(), run))
                text.addAttribute(PLMCompilePreserveLink, true, placeholder);
    QList<std::pair<Range, QVariant>> removed;
    text.enumerateAttributes(
        Range(0, text.length()), {}, [&](const platform::Attributes& attributes, Range run, bool&) {
            const QVariant link = attributes.value(platform::LinkAttributeName);
            // The mark is respected whatever forPrintOrPDF says, so text that already carries it
            // keeps its links in either case.
            if (link.isValid() && !attributes.value(PLMCompilePreserveLink).toBool())
                removed.append({run, link});
        });
    for (const auto& [run, link] : std::as_const(removed)) {
        // The link value moves to another attribute before the link goes, so it can still be found
        // on the text afterwards.
        text.addAttribute(PLMDeletedLinkAttribute, link, run);
        text.removeAttribute(platform::LinkAttributeName, run);
    }
    text.endEditing();
}

void PLMCompilationTextMethods::convertExternalPlainTextLinksToDocumentLinksWithBinderController(
    MutableAttributedString& text, PLMBinderTree& binderController, const QString& projectPath)
{
    using namespace plmcompilationtextmethodslinks;
    // Link detection goes through the whole text, so it is skipped when the scheme does not occur
    // at all.
    if (!text.string().contains(ExternalItemLinkScheme, Qt::CaseInsensitive))
        return;
    const QString marker = QStringLiteral("?id=");
    QList<std::pair<Range, QString>> links;
    for (const platform::DetectedLink& detected : platform::detectLinks(text.string())) {
        const QString linkText = text.string().mid(detected.range.location, detected.range.length);
        if (!linkText.startsWith(ExternalItemLinkScheme, Qt::CaseInsensitive))
            continue;
        // Everything from the marker to the end of the detected link is taken as the ID; further
        // query items are not split off.
        const qsizetype query = linkText.indexOf(marker, ExternalItemLinkScheme.size());
        if (query < 0)
            continue;
        const QString path = QUrl::fromPercentEncoding(
            linkText.mid(ExternalItemLinkScheme.size(), query - ExternalItemLinkScheme.size()).toUtf8());
        // The binder is asked only when the path is this project's own, and a null item leaves the
        // text without a link.
        const PLMBinderDocumentPointer item = isSameFile(path, projectPath)
            ? binderController.binderDocumentForUniqueID(linkText.mid(query + marker.size()))
            : nullptr;
        if (item)
            links.append({detected.range, JXURLAdditions::plumenerLinkURLFromUniqueID(item->uniqueID())});
    }
    if (links.isEmpty())
        return;
    // The characters stay as they were typed; the detected ranges just gain an item link.
    text.beginEditing();
    for (const auto& [range, link] : std::as_const(links))
        text.addAttribute(platform::LinkAttributeName, link, range);
    text.endEditing();
}

void PLMCompilationTextMethods::convertDocumentUUIDTagsToDocumentLinksWithBinderController(
    MutableAttributedString& text, PLMBinderTree& binderController)
{
    const QString opener = QStringLiteral("<ID:");
    if (!text.string().contains(opener))
        return;
    text.beginEditing();
    // The string is fetched anew for each search because the replacement below changes the text.
    // After a tag with an unknown ID the search goes on one character further and the tag stays.
    for (qsizetype at = text.string().indexOf(opener); at >= 0; at = text.string().indexOf(opener, at + 1)) {
        const qsizetype close = text.string().indexOf(u'>', at + opener.size());
        // With no '>' after this opener there is none after a later one either, so the search
        // ends. The break still reaches endEditing.
        if (close < 0)
            break;
        const PLMBinderDocumentPointer item = binderController.binderDocumentForUniqueID(
            text.string().mid(at + opener.size(), close - at - opener.size()));
        if (!item)
            continue;
        const QString title = platform::localized("[Open \"%1\"]")
                                  .arg(item->displayTitleForMainDocument(binderController.mainDocument()));
        text.replaceCharacters(Range(at, close + 1 - at), title);
        text.addAttribute(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(item->uniqueID()),
            Range(at, title.size()));
        // Together with the at + 1 of the loop the next search starts right behind the title, so
        // an "<ID:" within a title is not expanded. At 10 with a title of 12 characters, at
        // becomes 21 and the search resumes at 22.
        at += title.size() - 1;
    }
    text.endEditing();
}
