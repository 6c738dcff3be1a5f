/*
 * Works out which XHTML file of the e-book each binder item lands in and rewrites internal links
 * to point there. The compiled text is cut into components at page breaks, the order of the
 * components gives the file names, and the resulting map of item identifier to target drives the
 * link rewriting. Because the numbering follows component order, a map fits only the list it was
 * built from. The title records made for components are nested into a contents tree by binder
 * ancestry, and the custom contents text can gain a closing link to the notes page.
 */
#include "PLMEBookGenerator.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QCoreApplication>
#include <QHash>
#include <QUrl>

namespace plmebookgeneratorlinks {

// The item identifier of an internal document link, or empty for any other value.
QString linkedItemID(const QVariant& value)
{
    return JXURLAdditions::isPlumenerLink(value) ? JXURLAdditions::plumenerLinkUniqueID(value) : QString();
}

// A link may be stored as a QUrl or as a plain string: the notes line appended below uses a QUrl,
// while rewritten internal links are strings. The match is exact, so "footnotes.xhtml#n1" does not
// count.
bool linksToNotesPage(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QUrl>())
        return value.toUrl().toString() == QLatin1String("footnotes.xhtml");
    return value.metaType() == QMetaType::fromType<QString>() && value.toString() == QLatin1String("footnotes.xhtml");
}

} // namespace plmebookgeneratorlinks

using namespace plmebookgeneratorlinks;

// Only a newline followed directly by a form feed splits the text, and the separator itself is
// dropped. "one\n\ftwo" gives "one" and "two". Two separators in a row give an empty component
// between them, and empty text gives one empty component, so the result has at least one entry.
QList<platform::AttributedString> PLMEBookGenerator::textComponentsSplitAtPageBreaks(
    const platform::AttributedString& text)
{
    QList<platform::AttributedString> components;
    const QString separator = QStringLiteral("\n\f");
    const QString& string = text.string();
    qsizetype start = 0;
    while (true) {
        const qsizetype at = string.indexOf(separator, start);
        const qsizetype end = at < 0 ? string.length() : at;
        components.append(text.attributedSubstring(platform::Range(start, end - start)));
        if (at < 0)
            return components;
        start = at + separator.length();
    }
}

// Maps binder identifiers to link targets. With item A in one component and items B and C in the
// next, A gets "body.xhtml", B gets "body1.xhtml" and C gets "body1.xhtml#doc" plus its number.
QVariantMap PLMEBookGenerator::linkInfoForTextComponents(const QList<platform::AttributedString>& components) const
{
    QVariantMap map;
    const QVariantMap options = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    const bool contentsPage = options.value(PLMCompileProjectEBookGenerateHTMLToC).toBool();
    const QString contentsTitle = options.value(PLMCompileProjectEBookHTMLToCTitle).toString().toLower();
    PLMBinderTree* binder = binderController();
    bool contentsFound = false;
    // The first body file carries no number, so the names run body.xhtml, body1.xhtml,
    // body2.xhtml. The contents and notes pages have fixed names and leave the counter alone.
    qint64 bodyCounter = 0;
    for (const platform::AttributedString& text : components) {
        // A blank component makes no file, so it takes no file number either.
        if (text.string().trimmed().isEmpty())
            continue;
        const platform::Range all(0, text.length());
        // The text of the first run marked with PLMTitle. It takes precedence over the title in
        // the record when the contents page is looked for below.
        std::optional<QString> pageTitle;
        if (contentsPage) {
            text.enumerateAttribute(PLMTitle, all, {}, [&](const QVariant& value, platform::Range range, bool& stop) {
                if (value.isValid()) {
                    pageTitle = text.string().mid(range.location, range.length);
                    stop = true;
                }
            });
        }
        QVariantList records;
        text.enumerateAttribute(PLMBinderDocTitleInfo, all, {}, [&](const QVariant& value, platform::Range, bool&) {
            if (value.isValid())
                records.append(value);
        });
        // The first title record stands for the whole component. When its item is not in the
        // binder the component is passed over with its later records, and the counter does not
        // move.
        const QVariantMap first = records.isEmpty() ? QVariantMap() : records.first().toMap();
        const QString uuid = first.value(QStringLiteral("BinderUUID")).toString();
        if (uuid.isEmpty() || !binder || !binder->binderDocumentForUniqueID(uuid))
            continue;
        // Only the first component with the contents title becomes the contents page. A later one
        // with the same title falls through and gets a body file, so two items never share
        // contents.xhtml here.
        if (contentsPage && !contentsFound) {
            const QString title = pageTitle.value_or(first.value(QStringLiteral("Title")).toString());
            if (title.toLower() == contentsTitle) {
                map.insert(uuid, QStringLiteral("contents.xhtml"));
                contentsFound = true;
                continue;
            }
        }
        // On the notes page only the first item is mapped; later records of that component get no
        // target.
        if (text.string().contains(JXEndnotesPlacementMarker)) {
            map.insert(uuid, QStringLiteral("footnotes.xhtml"));
            continue;
        }
        const QString fileName
            = QStringLiteral("body%1.xhtml").arg(bodyCounter == 0 ? QString() : QString::number(bodyCounter));
        bool firstSection = true;
        for (const QVariant& record : records) {
            const QString id = record.toMap().value(QStringLiteral("BinderUUID")).toString();
            if (id.isEmpty())
                continue;
            QString target = fileName;
            // The first section begins at the top of the file and needs no anchor. A later one
            // without a number in documentLinkIDMap links to the file as a whole.
            if (!firstSection && m_compileDraftHelper && m_compileDraftHelper->documentLinkIDMap().contains(id))
                target += QStringLiteral("#doc%1").arg(m_compileDraftHelper->documentLinkIDMap().value(id));
            // An insert replaces an earlier entry, so an item with title records in two components
            // links to the later one.
            map.insert(id, target);
            firstSection = false;
        }
        ++bodyCounter;
    }
    return map;
}

// Leaves ordinary links alone and treats an internal link in one of three ways: placeholder text
// becomes the file name, a known target replaces the link, and an unknown target removes the link
// but keeps its text.
platform::AttributedString PLMEBookGenerator::attributedStringWithLinksFromAttributedString_linkInfo(
    const platform::AttributedString& text, const QVariantMap& linkInfo)
{
    // Link URLs carry the identifier in lower case.
    QHash<QString, QString> targets;
    for (auto it = linkInfo.cbegin(); it != linkInfo.cend(); ++it)
        targets.insert(it.key().toLower(), it.value().toString());
    platform::MutableAttributedString result(text);
    qsizetype index = 0;
    // The length is read afresh on each pass because replacing a placeholder can make the text
    // longer or shorter.
    while (index < result.length()) {
        platform::Range run;
        const QVariant link = result.attribute(
            platform::LinkAttributeName, index, &run, platform::Range(index, result.length() - index));
        const QString uuid = linkedItemID(link);
        if (uuid.isEmpty()) {
            index = run.max();
            continue;
        }
        const auto target = targets.constFind(uuid.toLower());
        if (result.string().mid(run.location, run.length).toLower() == QLatin1String("<$htmlref>")) {
            const QString shown = target != targets.cend() ? *target : QStringLiteral("??");
            result.replaceCharacters(run, shown);
            // The name is to be read as plain text, so the link is cleared over the length of the
            // new text, not that of the old run.
            result.removeAttribute(platform::LinkAttributeName, platform::Range(run.location, shown.length()));
            index = run.location + shown.length();
            continue;
        }
        if (target != targets.cend())
            result.addAttribute(platform::LinkAttributeName, *target, run);
        else
            result.removeAttribute(platform::LinkAttributeName, run);
        index = run.max();
    }
    return result;
}

// Takes the link off internal document links and keeps their text; other links stay. Removing an
// attribute does not change the length, so the collected ranges remain valid throughout the second
// loop.
platform::AttributedString PLMEBookGenerator::attributedStringByRemovingPlumenerLinksFromAttributedString(
    const platform::AttributedString& text)
{
    platform::MutableAttributedString result(text);
    QList<platform::Range> ranges;
    text.enumerateAttribute(platform::LinkAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            if (!linkedItemID(value).isEmpty())
                ranges.append(range);
        });
    for (const platform::Range& range : ranges)
        result.removeAttribute(platform::LinkAttributeName, range);
    return result;
}

// Puts a record under its closest ancestor already in the tree. False means that no place was
// found and the list is unchanged, so the caller has to append the record where it wants it. With
// Part holding Chapter, a scene of that chapter goes into Part, then into Chapter, whose empty
// child list answers false, and is appended there.
bool PLMEBookGenerator::addEBookTitleInfo_toTOCTreeWithRoot(const QVariantMap& titleInfo, QVariantList* root) const
{
    if (!root)
        return false;
    const QString uuid = titleInfo.value(QStringLiteral("BinderUUID")).toString();
    // A record without a binder item has no ancestry to search by and goes at the end of the list.
    if (uuid.isEmpty()) {
        root->append(titleInfo);
        return true;
    }
    PLMBinderTree* binder = binderController();
    const PLMBinderDocumentPointer item = binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
    if (!item)
        return false;
    for (QVariant& entry : *root) {
        QVariantMap record = entry.toMap();
        const QString recordID = record.value(QStringLiteral("BinderUUID")).toString();
        const PLMBinderDocumentPointer ancestor
            = recordID.isEmpty() ? nullptr : binder->binderDocumentForUniqueID(recordID);
        if (!ancestor || !item->isDescendantOfNode(ancestor))
            continue;
        QVariantList children = record.value(QStringLiteral("Children")).toList();
        // False from the children means none of them is an ancestor, which makes this record the
        // closest one.
        if (!addEBookTitleInfo_toTOCTreeWithRoot(titleInfo, &children))
            children.append(titleInfo);
        // The record and its children are copies taken out of the variants. Without writing both
        // back, the new entry would be lost.
        record.insert(QStringLiteral("Children"), children);
        entry = record;
        return true;
    }
    return false;
}

// Returns the text unchanged when EPUB 3 pop-up footnotes are on or when it already links to the
// notes page. Otherwise one more line with that link is added.
platform::AttributedString PLMEBookGenerator::attributedStringByAppendingFootnotesLinkToCustomTableOfContentsText(
    const platform::AttributedString& text) const
{
    const QVariantMap projectOptions
        = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    if (m_eBookType == EPub3 && projectOptions.value(PLMCompileProjectEBookUsePopUpFootnotes).toBool())
        return text;
    bool linked = false;
    text.enumerateAttribute(platform::LinkAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range, bool& stop) {
            if (linksToNotesPage(value)) {
                linked = true;
                stop = true;
            }
        });
    if (linked)
        return text;
    platform::MutableAttributedString result(text);
    // The line break ends the last existing paragraph, so it takes on that paragraph's attributes.
    // The link is left out so that it does not run on into the break. Empty text has no last
    // character to read from.
    platform::Attributes lineEnd = text.isEmpty() ? platform::Attributes() : text.attributesAtIndex(text.length() - 1);
    lineEnd.remove(platform::LinkAttributeName);
    result.append(platform::AttributedString(QStringLiteral("\n"), lineEnd));
    const QVariantMap formatOptions
        = m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap();
    // The test is for the key, not for its content: a stored empty title is used as it is, and
    // "Notes" stands in only when no title was stored.
    const QString title = formatOptions.contains(PLMCompileFormatEBookEndnotesTitle)
        ? formatOptions.value(PLMCompileFormatEBookEndnotesTitle).toString()
        : QCoreApplication::translate("PLMEBookGenerator", "Notes");
    result.append(platform::AttributedString(title,
        platform::Attributes {{platform::FontAttributeName, platform::FontManager::userFont()},
            {platform::LinkAttributeName, QUrl(QStringLiteral("footnotes.xhtml"))},
            {platform::ParagraphStyleAttributeName,
                QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle())}}));
    return result;
}

// Gives the record that the contents tree and the manifest work from, or nothing when the text has
// no linkable title or no binder item. The flag pointers may be null. Only isTOC is reset on
// entry; the other two are written only once a title and item are found, so callers should
// initialise them.
std::optional<QVariantMap>
PLMEBookGenerator::eBookTitleInfoForComponentText_defaultHTMLFilename_isTOC_isFrontMatter_isFootnotesFile(
    const platform::AttributedString& text, const QString& defaultHTMLFilename, bool* isTOC, bool* isFrontMatter,
    bool* isFootnotesFile) const
{
    if (isTOC)
        *isTOC = false;
    if (!m_compileDraftHelper)
        return std::nullopt;
    QString rawTitle;
    PLMBinderDocumentPointer item;
    const std::optional<QString> title
        = m_compileDraftHelper->updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(
            text, platform::Range(0, text.length()), &rawTitle, &item);
    if (!title || !item)
        return std::nullopt;
    QString fileName = defaultHTMLFilename;
    const QVariantMap& options = m_compileDraftHelper->projectCompileOptions();
    // The contents page is looked for only when the caller passes isTOC; without it the default
    // file name stands.
    if (isTOC && options.value(PLMCompileProjectEBookGenerateHTMLToC).toBool()
        && rawTitle.toLower() == options.value(PLMCompileProjectEBookHTMLToCTitle).toString().toLower()) {
        *isTOC = true;
        fileName = QStringLiteral("contents.xhtml");
    }
    if (isFootnotesFile)
        *isFootnotesFile = text.string().contains(JXEndnotesPlacementMarker);
    if (isFrontMatter)
        *isFrontMatter = m_compileDraftHelper->allFrontMatterBinderDocuments().contains(item);
    // The presence of the attribute on some run is enough, whatever its value. The record then
    // gets Linear 0, which keeps the item out of the contents list and is written as linear="no"
    // in the spine.
    bool hidden = false;
    text.enumerateAttribute(PLMCompileHTMLSectionIsHiddenAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range, bool& stop) {
            if (value.isValid()) {
                hidden = true;
                stop = true;
            }
        });
    return QVariantMap {{QStringLiteral("FullTitle"), *title}, {QStringLiteral("TitleOnly"), rawTitle},
        {QStringLiteral("Filename"), fileName}, {QStringLiteral("BinderUUID"), item->uniqueID()},
        {QStringLiteral("Linear"), hidden ? 0 : 1}};
}
