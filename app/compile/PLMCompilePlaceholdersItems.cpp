// Placeholders whose values come from one binder item (or the item a link over the tag names).
#include "PLMCompilePlaceholders.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompilePlaceholderText.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include <QUrl>

namespace plmcompileplaceholdersitems {

using namespace PLMCompilePlaceholderText;
using Style = platform::DateFormatter::Style;

// Text attribute set on the value that replaces a "<$title>" tag. The "_no_spaces", parent and
// level title tags do not set it.
inline const QString DoNotUpdateTitleLink = QStringLiteral("DoNotUpdateTitleLink");

// How one per-occurrence tag is handled.
struct PerOccurrenceTag {
    QString tag;
    // A tag typed wholly in capitals gets its value in capitals: with the title "Dawn", "<$TITLE>"
    // gives "DAWN" and "<$Title>" gives "Dawn".
    bool capitals = true;
    // When false, a link over the tag still chooses the item but stays on the value, as for
    // "<$title>" and "<$parenttitle>". When true, the link goes if
    // linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink reports that it should.
    bool linkRemoval = true;
    // Whether PLMCompileReplacementsHandledAttributeName is taken off the inserted value. The
    // number tags, from "<$linkID>" to "<$docTarget>", leave the attribute alone.
    bool removesHandledMark = true;
    // Whether escapes before this tag are cleared once its occurrences are done. When false, this
    // step leaves an escaped tag with its escape.
    bool removesEscapes = true;
    // Leaves a tag in place when its value is the tag itself, ignoring case, as for an item whose
    // title is literally "<$title>".
    bool checksSelfReference = true;
    // The value for an item, or the neutral value for none.
    std::function<QString(const PLMBinderDocumentPointer& item)> value;
};

// Compares the whole tag, so a single lower-case letter makes it false. Digits and signs have no
// case and do not matter: "<$LEVEL2_TITLE>" counts as capitals.
bool isWrittenInCapitals(const QString& written)
{
    return written == written.toUpper();
}

// Needs an item, as it is dereferenced unchecked; callers deal with null first. Placeholders
// inside the title are returned unexpanded.
QString titleOf(const PLMBinderDocumentPointer& item, const PLMProjectPort* document)
{
    const QString title = item->title();
    return title.isEmpty() ? item->displayTitleForMainDocument(document) : title;
}

// One-based place among the parent's children, so the child at index 2 gives 3. Gives -1 for no
// item, for an item without a parent and for one its parent does not list.
qsizetype positionOf(const PLMBinderDocumentPointer& item)
{
    const PLMBinderDocumentPointer parent = item ? item->binderParent() : nullptr;
    if (!parent)
        return -1;
    const PLMBinderDocumentList siblings = parent->binderChildren();
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        if (siblings.at(i) == item)
            return i + 1;
    }
    return -1;
}

// Inserts a value in place of a tag and marks it as the tag asks.
void insertValue(MutableAttributedString& text, Range tag, const QString& value, bool removesHandledMark,
    bool doNotUpdateTitleLink, bool removesLink)
{
    text.replaceCharacters(tag, value);
    // The tag's range no longer fits after the replacement, so the marks go on a range measured
    // from the value's length.
    const Range inserted(tag.location, value.size());
    // An empty value simply deletes the tag and leaves no characters to mark.
    if (inserted.length == 0)
        return;
    if (removesHandledMark)
        text.removeAttribute(PLMCompileReplacementsHandledAttributeName, inserted);
    if (doNotUpdateTitleLink)
        text.addAttribute(DoNotUpdateTitleLink, true, inserted);
    if (removesLink)
        text.removeAttribute(platform::LinkAttributeName, inserted);
}

} // namespace plmcompileplaceholdersitems

// Finds the item a tag stands for: the one named by a link that covers the whole tag, otherwise
// the default item. A link over only part of the tag, or one whose item is not found, counts as no
// link. The default may be null, and then so may the result.
PLMBinderDocumentPointer PLMCompilePlaceholders::linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink(
    Range range, const AttributedString& text, const PLMBinderDocumentPointer& defaultItem, bool* removeLink) const
{
    PLMBinderDocumentPointer linked;
    Range effective;
    QVariant link;
    // An out-of-range location skips the lookup and leaves the link an invalid variant, so the
    // default item is used.
    if (range.location >= 0 && range.location < text.length())
        link = text.attribute(platform::LinkAttributeName, range.location, &effective, Range(0, text.length()));
    // Item links stand in text as strings (or URLs); either names an item.
    if (JXURLAdditions::isPlumenerLink(link) && effective.location <= range.location && effective.max() >= range.max()
        && m_hooks.document()) {
        const QString uuid = JXURLAdditions::plumenerLinkUniqueID(link);
        if (!uuid.isEmpty())
            linked = PLMProjectItemsPort::of(m_hooks.document())->binderDocumentForUniqueID(uuid);
    }
    // The link is to be kept only if it names a found item and reaches beyond the tag. For the 8
    // characters of "<$title>", a link of 20 characters stays, while one of exactly 8 is reported
    // for removal. Without a linked item the answer is also true. Callers that decide this for
    // themselves pass null.
    if (removeLink)
        *removeLink = !(linked && effective.length > range.length);
    return linked ? linked : defaultItem;
}

// Edits the text in place, one kind of tag after another, so the order matters: a value inserted
// by an early pass may hold tags that a later pass fills in. A title containing "<$status>" is
// completed this way by the status pass. A null item gives neutral values, though a link over a
// per-occurrence tag can still supply an item.
void PLMCompilePlaceholders::replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(
    MutableAttributedString& text, const PLMBinderDocumentPointer& item, bool updateImageVariables)
{
    using namespace plmcompileplaceholdersitems;
    if (text.isEmpty())
        return;
    // The tags handled here all begin with "<$", so text without it is left as it is. This also
    // skips the image hook, whatever updateImageVariables says.
    const bool hasTags = text.string().contains(QLatin1String("<$"));
    if (!hasTags)
        return;
    // Paired with endEditing at the end of the method. A return added between the two would leave
    // the editing group open.
    text.beginEditing();
    PLMProjectPort* document = m_hooks.document();
    const QString titleWord = platform::localized("Title");

    // Handles occurrences one at a time because the same tag can mean different items in different
    // places, depending on the link over it.
    const auto perOccurrence = [&](const PerOccurrenceTag& spec) {
        qsizetype from = 0;
        while (from < text.length()) {
            const Range found = StringEscapeParsing::rangeOfUnescapedString_options_range(
                text.string(), spec.tag, platform::CaseInsensitiveSearch, Range(from, text.length() - from));
            if (found.isNotFound())
                break;
            const QString written = text.string().mid(found.location, found.length);
            bool removeLink = false;
            const PLMBinderDocumentPointer source
                = linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink(
                    found, text, item, spec.linkRemoval ? &removeLink : nullptr);
            QString value = spec.value(source);
            // Tested before the change to capitals. Skipping the occurrence leaves its text and
            // attributes untouched, and the search goes on behind it.
            if (spec.checksSelfReference && value.toLower() == written.toLower()) {
                from = found.max();
                continue;
            }
            if (spec.capitals && isWrittenInCapitals(written))
                value = value.toUpper();
            insertValue(text, found, value, spec.removesHandledMark, spec.tag == QLatin1String("<$title>"),
                spec.linkRemoval && removeLink);
            // Continues after the inserted value, not at its start. Otherwise an item titled "A
            // <$title>" would be expanded into itself without end.
            from = found.location + value.size();
        }
        // Must follow the loop: the search tells escaped tags from live ones by their escapes, so
        // clearing them first would have those tags replaced.
        if (spec.removesEscapes)
            removeEscapes(text, spec.tag, false);
    };
    const auto title
        = [&](const PLMBinderDocumentPointer& source) { return source ? titleOf(source, document) : titleWord; };
    const auto parentTitle = [&](const PLMBinderDocumentPointer& source) -> QString {
        if (!source)
            return platform::localized("Parent Title");
        const PLMBinderDocumentPointer parent = source->binderParent();
        // The source is at the top of the tree. The question mark shows that a value was asked for
        // but does not exist, unlike the neutral word used without an item.
        if (!parent)
            return QStringLiteral("?");
        if (parent->title().isEmpty())
            return parent->displayTitleForMainDocument(document);
        // A parent's title may hold placeholders of its own.
        MutableAttributedString parentText(parent->title());
        // Resolved against the parent, not the source, so "<$parenttitle>" inside a parent's title
        // climbs one more step; the recursion ends at an item without a parent. Image tags are
        // left to the outer call, which passes over the finished text. Only the plain string is
        // used, so attributes set here are dropped.
        replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(parentText, parent, false);
        return parentText.string();
    };
    const auto count = [&](qint64 value) { return formattedCount(value); };

    // The flags are positional, in the order of the struct: capitals, linkRemoval,
    // removesHandledMark, removesEscapes, checksSelfReference.
    perOccurrence({QStringLiteral("<$title>"), true, false, true, true, true, title});
    perOccurrence({QStringLiteral("<$title_no_spaces>"), true, true, true, true, true,
        [&](const PLMBinderDocumentPointer& source) {
            return JXStringUtilities::stringByStrippingWhitespace(title(source));
        }});
    perOccurrence({QStringLiteral("<$parenttitle>"), true, false, true, true, true, parentTitle});
    perOccurrence({QStringLiteral("<$parenttitle_no_spaces>"), true, true, true, true, true,
        [&](const PLMBinderDocumentPointer& source) {
            return JXStringUtilities::stringByStrippingWhitespace(parentTitle(source));
        }});
    // These tags carry a number in their name, so they cannot be searched for as one fixed string
    // and have their own parser.
    replaceLevelTitleTags(text, item);
    perOccurrence(
        {QStringLiteral("<$linkID>"), false, true, false, false, false, [&](const PLMBinderDocumentPointer& source) {
             // An item without an entry in the link map gives "?", as does no item at all.
             return source && m_settings.documentLinkIDMap.contains(source->uniqueID())
                 ? QString::number(m_settings.documentLinkIDMap.value(source->uniqueID()))
                 : QStringLiteral("?");
         }});
    perOccurrence(
        {QStringLiteral("<$label>"), true, true, true, true, true, [&](const PLMBinderDocumentPointer& source) {
             if (!source)
                 return platform::localized("Label");
             // A negative label is not looked up; the tag then disappears, as it does without a
             // project.
             return source->label() < 0 || !document
                 ? QString()
                 : PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelNameForTag(source->label());
         }});
    perOccurrence(
        {QStringLiteral("<$status>"), true, true, true, true, true, [&](const PLMBinderDocumentPointer& source) {
             if (!source)
                 return platform::localized("Status");
             return document
                 ? PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusNameForTag(source->status())
                 : QString();
         }});
    perOccurrence({QStringLiteral("<$synopsis>"), true, true, true, true, true,
        [&](const PLMBinderDocumentPointer& source) {
            if (!source)
                return platform::localized("Synopsis");
            return document ? PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(source) : QString();
        }});
    perOccurrence(
        {QStringLiteral("<$keywords>"), true, true, true, true, true, [&](const PLMBinderDocumentPointer& source) {
             if (!source)
                 return platform::localized("Keywords");
             return document ? source->keywordStringFromProjectKeywords_joinedByString(
                        PLMBinderMetadataPort::of(document)->keywordLookup(), QStringLiteral(", "))
                             : QString();
         }});
    perOccurrence(
        {QStringLiteral("<$linecount>"), false, true, false, true, false, [&](const PLMBinderDocumentPointer& source) {
             return count(source && document
                     ? qint64(PLMItemTextQueriesPort::of(document)->lineCountForBinderDocument(source))
                     : 0);
         }});
    // Counts direct children only, whatever their kind, while "<$descendantCount>" takes the size
    // of textBasedDescendants.
    perOccurrence({QStringLiteral("<$subdoccount>"), false, true, false, false, false,
        [&](const PLMBinderDocumentPointer& source) { return count(source ? source->binderChildren().size() : 0); }});
    perOccurrence({QStringLiteral("<$descendantCount>"), false, true, false, false, false,
        [&](const PLMBinderDocumentPointer& source) {
            return count(source ? source->textBasedDescendants().size() : 0);
        }});
    perOccurrence({QStringLiteral("<$docTarget>"), false, true, false, false, false,
        [&](const PLMBinderDocumentPointer& source) { return count(source ? qint64(source->targetCount()) : 0); }});

    // Whole-text tags: the default item's values everywhere at once.
    const QDateTime now = m_settings.placeholderEnvironment.now.isValid() ? m_settings.placeholderEnvironment.now
                                                                          : QDateTime::currentDateTime();
    // Without an item both dates are the same moment, the one read just above, so the created and
    // modified tags agree.
    const QDateTime created = item ? item->createdDate() : now;
    const QDateTime modified = item ? item->modifiedDate() : now;
    // A style of None leaves out that half: the date tags pass None for the time, and the time
    // tags None for the date.
    const auto styled = [&](const QDateTime& date, Style dateStyle, Style timeStyle) {
        platform::DateFormatter formatter;
        formatter.setLocale(m_settings.placeholderEnvironment.locale);
        formatter.setTimeZone(m_settings.placeholderEnvironment.timeZone);
        formatter.setDateStyle(dateStyle);
        formatter.setTimeStyle(timeStyle);
        return formatter.stringFromDate(date);
    };
    // For tags whose value is the same throughout the text. Links over them are ignored and
    // capitals in the tag do not change the value. The value is a function so that it is worked
    // out only when the tag occurs, which spares the snapshot listing for "<$revision>", for
    // example.
    const auto whole = [&](const QString& tag, const std::function<QString()>& value) {
        if (rangeOfString(text.string(), tag, platform::CaseInsensitiveSearch).isNotFound())
            return;
        replaceUnescaped(text, tag, value(), platform::CaseInsensitiveSearch, true);
    };
    const auto dateTags = [&](const QString& name, const QDateTime& date) {
        // "<$createdDate>", "<$shortCreatedDate>" ... for the dates, then the same for the times.
        const QString capitalised = name.left(1).toUpper() + name.mid(1);
        whole(QStringLiteral("<$%1Date>").arg(name), [&] { return styled(date, Style::Short, Style::None); });
        whole(
            QStringLiteral("<$short%1Date>").arg(capitalised), [&] { return styled(date, Style::Short, Style::None); });
        whole(QStringLiteral("<$medium%1Date>").arg(capitalised),
            [&] { return styled(date, Style::Medium, Style::None); });
        whole(QStringLiteral("<$long%1Date>").arg(capitalised), [&] { return styled(date, Style::Long, Style::None); });
        whole(QStringLiteral("<$full%1Date>").arg(capitalised), [&] { return styled(date, Style::Full, Style::None); });
        // The search text has no closing bracket, so it also finds tags with more after "Date". It
        // runs after the plain tag has been replaced, which leaves the formatted ones to the
        // helper. That helper takes the name without "<$", such as "createdDate".
        if (!rangeOfString(text.string(), QStringLiteral("<$%1Date").arg(name), platform::CaseInsensitiveSearch)
                 .isNotFound())
            replaceFormattedDateTag_inText_withDate(name + QStringLiteral("Date"), text, date);
    };
    dateTags(QStringLiteral("created"), created);
    dateTags(QStringLiteral("modified"), modified);
    for (const auto& [name, date] :
        {std::pair {QStringLiteral("Created"), created}, std::pair {QStringLiteral("Modified"), modified}}) {
        whole(QStringLiteral("<$%1Time>").arg(name.toLower()), [&] { return styled(date, Style::None, Style::Short); });
        whole(QStringLiteral("<$short%1Time>").arg(name), [&] { return styled(date, Style::None, Style::Short); });
        whole(QStringLiteral("<$medium%1Time>").arg(name), [&] { return styled(date, Style::None, Style::Medium); });
        whole(QStringLiteral("<$long%1Time>").arg(name), [&] { return styled(date, Style::None, Style::Long); });
        whole(QStringLiteral("<$full%1Time>").arg(name), [&] { return styled(date, Style::None, Style::Full); });
    }
    // The current text counts as one revision more than the snapshots taken: an item with three
    // snapshots gives 4, and one with none gives 1.
    whole(QStringLiteral("<$revision>"), [&] {
        return item && document
            ? QString::number(
                PLMProjectSnapshotsPort::of(document)->snapshotsForBinderDocument_loadTextLazily(item, true).size() + 1)
            : QStringLiteral("1");
    });
    const auto position = [&](const PLMBinderDocumentPointer& of) {
        const qsizetype at = positionOf(of);
        return at < 0 ? QStringLiteral("?") : QString::number(at);
    };
    whole(QStringLiteral("<$position>"), [&] { return item ? position(item) : QStringLiteral("1"); });
    // The parent's place among its own siblings. An item directly below a parentless root gives
    // "?", because the root has no siblings to be counted among.
    whole(QStringLiteral("<$parentposition>"), [&] {
        if (!item)
            return QStringLiteral("1");
        const PLMBinderDocumentPointer parent = item->binderParent();
        return parent ? position(parent) : QStringLiteral("?");
    });

    // Runs after the other item tags, so a custom tag brought in by a title or synopsis is still
    // filled in, while tags inside a custom field's value are not expanded by the passes above.
    replaceCustomMetaDataTags(text, item);
    // Comes last so that image tags within inserted values, or with placeholders inside them, are
    // seen in their final form. Invalid tags and escapes are kept.
    if (updateImageVariables)
        m_hooks.updateImageVariablesInText(text, false, false);
    text.endEditing();
}

// Replaces "<$levelN_title>" and its "_no_spaces" form with the title of the source's ancestor at
// level N. Each turn finds the opening, then the nearest suffix, and accepts the tag only if
// nothing but digits stands between them.
void PLMCompilePlaceholders::replaceLevelTitleTags(MutableAttributedString& text, const PLMBinderDocumentPointer& item)
{
    using namespace plmcompileplaceholdersitems;
    static const QString opening = QStringLiteral("<$level");
    static const QString titleSuffix = QStringLiteral("_title>");
    static const QString noSpacesSuffix = QStringLiteral("_title_no_spaces>");
    qsizetype from = 0;
    while (from < text.length()) {
        const QString& string = text.string();
        const Range found = StringEscapeParsing::rangeOfUnescapedString_options_range(
            string, opening, platform::CaseInsensitiveSearch, Range(from, string.size() - from));
        if (found.isNotFound())
            return;
        const Range rest(found.max(), string.size() - found.max());
        const Range plain = platform::rangeOfString(string, titleSuffix, platform::CaseInsensitiveSearch, rest);
        const Range noSpaces = platform::rangeOfString(string, noSpacesSuffix, platform::CaseInsensitiveSearch, rest);
        // With neither suffix in the rest of the text, no later opening can be completed either,
        // so the search is over.
        if (plain.isNotFound() && noSpaces.isNotFound())
            return;
        // The nearer suffix belongs to this tag; the other may be part of a later one. "_title>"
        // does not occur inside "_title_no_spaces>", so the two searches cannot hit the same tag.
        const bool stripsSpaces = !noSpaces.isNotFound() && (plain.isNotFound() || noSpaces.location <= plain.location);
        const Range suffix = stripsSpaces ? noSpaces : plain;
        const QString digits = string.mid(found.max(), suffix.location - found.max());
        const bool allDigits = !digits.isEmpty()
            && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // The suffix may belong to another tag. In "<$level> <$level2_title>" the first opening
        // yields "> <$level2" as its digits and is rejected; moving just past that opening lets
        // the second tag be found.
        if (!allDigits) {
            from = found.max();
            continue;
        }
        const qint64 level = digits.toLongLong();
        const Range tag(found.location, suffix.max() - found.location);
        const QString written = string.mid(tag.location, tag.length);
        bool removeLink = false;
        PLMBinderDocumentPointer source
            = linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink(tag, text, item, &removeLink);
        // Stays the value when there is no source, or when the climb below runs off the top of the
        // tree.
        QString value = platform::localized("Title");
        if (source) {
            const qint64 itemLevel = m_hooks.compileLevel(source);
            PLMBinderDocumentPointer ancestor = source;
            if (itemLevel >= level) {
                // Climbs itemLevel + 1 - level parents. For "<$level2_title>" an item at compile
                // level 3 goes up 3 + 1 - 2 = 2 steps, and one at level 2 goes up one. An item
                // whose level is below the number asked for does not climb and gives its own
                // title.
                for (qint64 step = 0; ancestor && step < itemLevel + 1 - level; ++step)
                    ancestor = ancestor->binderParent();
            }
            if (ancestor)
                value = titleOf(ancestor, m_hooks.document());
        }
        if (stripsSpaces)
            value = JXStringUtilities::stringByStrippingWhitespace(value);
        if (value.toLower() == written.toLower()) {
            from = tag.max();
            continue;
        }
        if (isWrittenInCapitals(written))
            value = value.toUpper();
        // As with the other title tags, only the form without spaces may lose its link.
        insertValue(text, tag, value, true, false, stripsSpaces && removeLink);
        from = tag.location + value.size();
    }
}

// Replaces "<$custom:Field>" with the source item's value for the field of that title. Unlike the
// other passes it uses a plain search and deals with escapes itself, one tag at a time.
void PLMCompilePlaceholders::replaceCustomMetaDataTags(
    MutableAttributedString& text, const PLMBinderDocumentPointer& item)
{
    using namespace plmcompileplaceholdersitems;
    static const QString opening = QStringLiteral("<$custom:");
    // Built at the first tag that needs it and reused for the rest of this call, so text without
    // custom tags does not pay for the field list.
    std::unique_ptr<PLMCustomMetaDataModel> fields;
    qsizetype from = 0;
    while (from < text.length()) {
        const Range found = platform::rangeOfString(
            text.string(), opening, platform::CaseInsensitiveSearch, Range(from, text.length() - from));
        if (found.isNotFound())
            return;
        // A backslash directly before the tag is dropped and the tag stays as literal text. The
        // deletion shifts the text by one, hence the -1: in "\<$custom:x>" the opening ends at 10
        // before the deletion and at 9 after it.
        if (found.location > 0 && text.string().at(found.location - 1) == u'\\') {
            text.deleteCharacters(Range(found.location - 1, 1));
            from = found.max() - 1;
            continue;
        }
        // The first closing bracket ends the tag, so a field title containing ">" cannot be named.
        // If no bracket follows, no later tag could be closed either.
        const qsizetype close = text.string().indexOf(u'>', found.max());
        if (close < 0)
            return;
        const Range tag(found.location, close + 1 - found.location);
        const QString written = text.string().mid(tag.location, tag.length);
        const QString fieldTitle = text.string().mid(found.max(), close - found.max());
        // Stays empty for a tag without a field title, for no source or project, and for an
        // unknown field; the tag is then removed from the text.
        QString value;
        PLMBinderDocumentPointer source;
        if (!fieldTitle.isEmpty()) {
            source = linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink(tag, text, item, nullptr);
            if (source && m_hooks.document()) {
                if (!fields) {
                    fields = std::make_unique<PLMCustomMetaDataModel>(PLMMetadataProjectPort::of(*m_hooks.document()));
                    fields->adoptCustomMetaDataList(
                        PLMBinderMetadataPort::of(m_hooks.document())->customMetaDataList());
                }
                const QString identifier = fields->customMetaDataIdentifierForFieldTitle(fieldTitle);
                if (!identifier.isEmpty())
                    value = fields->stringForCustomMetaDataIdentifier_binderDocument(identifier, *source);
            }
        }
        // The field title is part of the comparison: "<$CUSTOM:MOOD>" gives capitals,
        // "<$custom:MOOD>" does not.
        if (isWrittenInCapitals(written))
            value = value.toUpper();
        // The link is taken off only when it pointed to an item other than the one given; a link
        // to the item itself stays on the value, whatever its length.
        insertValue(text, tag, value, false, false, source && source != item);
        // Skips the inserted value, so a field whose value contains its own tag is not expanded
        // again.
        from = tag.location + value.size();
    }
}

MutableAttributedString
PLMCompilePlaceholders::attributedStringByReplacingBinderDocumentVariablesInAttributedString_forBinderDocument(
    const AttributedString& text, const PLMBinderDocumentPointer& item)
{
    // The work is done on a copy, so the caller's text keeps its tags and can be filled in again
    // for another item.
    MutableAttributedString copy(text);
    replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(copy, item, true);
    return copy;
}

MutableAttributedString PLMCompilePlaceholders::
    attributedStringByReplacingBinderDocumentVariablesWithPlaceholdersInAttributedString_updateImageVariables(
        const AttributedString& text, bool updateImageVariables)
{
    MutableAttributedString copy(text);
    // The null item makes tags show neutral values, such as the word for "Title" or a count of 0.
    // Per-occurrence, level and custom tags under an item link still take the linked item's
    // values.
    replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(copy, nullptr, updateImageVariables);
    return copy;
}
