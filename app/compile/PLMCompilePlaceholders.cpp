// Placeholders that need no binder item: dates and times, names, titles, the compile group and the number of
// items, the formatted date tags, and the clean-ups of the finished compiled text.
#include "PLMCompilePlaceholders.h"
#include "app/compile/PLMCompileDraftProject.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompilePlaceholderText.h"
#include "app/compile/PLMCompileReplacements.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/foundation/PLMUserInformation.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NumberFormatter.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace plmcompileplaceholders {

using namespace PLMCompilePlaceholderText;
using Style = platform::DateFormatter::Style;

// The tags a text holds, lower-cased from "<$" up to the next ">", so that a row whose tag the text does not
// hold costs no scan of the text.
class TagIndex {
public:
    // Walks from one "<$" to the next and stores each tag in lower case, so "<$Year> <$n:Fig>"
    // gives "<$year>" and "<$n:fig>". The search goes on right after the "<$", not after the ">",
    // so a tag inside another is found too: "<$a<$b>" gives "<$a<$b>" and "<$b>".
    template <typename Text> void rebuild(const Text& text)
    {
        // Tags replaced since the last build must not linger, so the set starts afresh.
        m_tags.clear();
        const QString& string = stringOf(text);
        // Once no ">" follows, none follows any later "<$" either: the rest is not searched again per tag, and
        // an unclosed tag is kept only as far as a prefix look-up reads.
        constexpr qsizetype unclosedKept = 64;
        bool closed = true;
        for (qsizetype at = nextTagOpening(string, 0); at >= 0; at = nextTagOpening(string, at + 2)) {
            const qsizetype end = closed ? string.indexOf(u'>', at + 2) : -1;
            closed = end >= 0;
            m_tags.insert((end < 0 ? string.mid(at, unclosedKept) : string.mid(at, end + 1 - at)).toLower());
        }
    }
    // Needs the complete tag with its ">". The index takes no notice of a backslash before a tag,
    // so an escaped one counts as present and its row still runs, which is what lets the row
    // remove the escape.
    bool has(const QString& tag) const { return m_tags.contains(tag.toLower()); }
    // For tags whose full wording is not known beforehand, such as "<$date:yyyy>" looked up by
    // "<$date". It compares against the whole set, so it costs more than has().
    bool hasPrefix(const QString& prefix) const
    {
        const QString lower = prefix.toLower();
        for (const QString& tag : m_tags) {
            if (tag.startsWith(lower))
                return true;
        }
        return false;
    }
    bool isEmpty() const { return m_tags.isEmpty(); }

private:
    QSet<QString> m_tags;
};

// A row gives either a pair of styles or a pattern. When the pattern is set, formatDate ignores
// both styles.
struct DateRow {
    const char* tag;
    Style dateStyle;
    Style timeStyle;
    const char* pattern;
};

// Kept apart from timeAndPatternRows because the pass for date tags with a format of their own
// runs between the two tables.
const DateRow dateRows[] = {
    {"<$date>", Style::Short, Style::None, nullptr},
    {"<$shortdate>", Style::Short, Style::None, nullptr},
    {"<$mediumdate>", Style::Medium, Style::None, nullptr},
    {"<$longdate>", Style::Long, Style::None, nullptr},
    {"<$fulldate>", Style::Full, Style::None, nullptr},
};
// For 5 March in an English locale, "<$shortnumericalmonth>" gives 3 and "<$numericalmonth>" 03,
// while "<$day>" gives 5 and "<$longday>" 05.
const DateRow timeAndPatternRows[] = {
    {"<$time>", Style::None, Style::Short, nullptr},
    {"<$shorttime>", Style::None, Style::Short, nullptr},
    {"<$mediumtime>", Style::None, Style::Medium, nullptr},
    {"<$longtime>", Style::None, Style::Long, nullptr},
    {"<$fulltime>", Style::None, Style::Full, nullptr},
    {"<$year>", Style::None, Style::None, "yyyy"},
    {"<$shortnumericalmonth>", Style::None, Style::None, "M"},
    {"<$numericalmonth>", Style::None, Style::None, "MM"},
    {"<$shortmonth>", Style::None, Style::None, "MMM"},
    {"<$longmonth>", Style::None, Style::None, "MMMM"},
    {"<$month>", Style::None, Style::None, "MMMM"},
    {"<$shortday>", Style::None, Style::None, "d"},
    {"<$day>", Style::None, Style::None, "d"},
    {"<$longday>", Style::None, Style::None, "dd"},
    {"<$shortweekday>", Style::None, Style::None, "E"},
    {"<$weekday>", Style::None, Style::None, "EEEE"},
    {"<$longweekday>", Style::None, Style::None, "EEEE"},
};

QString formatDate(const PLMCompilePlaceholderEnvironment& environment, const QDateTime& date, Style dateStyle,
    Style timeStyle, const QString& pattern)
{
    platform::DateFormatter formatter;
    formatter.setLocale(environment.locale);
    formatter.setTimeZone(environment.timeZone);
    // The test is for null, not for empty: a null pattern means that the row has none and the
    // styles apply.
    if (!pattern.isNull()) {
        formatter.setDateFormat(pattern);
    } else {
        formatter.setDateStyle(dateStyle);
        formatter.setTimeStyle(timeStyle);
    }
    return formatter.stringFromDate(date);
}

// Replaces each unescaped tag that begins with the name and carries a format. With "date",
// "<$date:yyyy>" has the inner text ":yyyy"; without the colon that is the pattern "yyyy". The
// colon is optional.
template <typename Text>
void replaceFormattedDateTag(
    const PLMCompilePlaceholderEnvironment& environment, const QString& tagName, Text& text, const QDateTime& date)
{
    const QString prefix = QStringLiteral("<$") + tagName;
    qsizetype from = 0;
    while (from < lengthOf(text)) {
        // Fetched anew on each turn, since the replacement at the end of the loop changes the
        // text. The format is copied out before that happens.
        const QString& string = stringOf(text);
        const std::optional<Tag> tag = nextTag(string, prefix, from);
        if (!tag)
            return;
        QString format = string.mid(tag->inner.location, tag->inner.length);
        if (format.startsWith(u':'))
            format.remove(0, 1);
        // A tag without a format is left in place, and the search must move past it or the loop
        // would find it forever.
        if (format.isEmpty()) {
            from = tag->range.max();
            continue;
        }
        const QString value = formatDate(environment, date, Style::None, Style::None, format);
        replaceRange(text, tag->range, value);
        // Goes on behind the inserted value, whose length differs from the tag's, so the value
        // itself is not searched. With "<$date:yyyy>" (12 characters) at 10 and the value "2025",
        // the search resumes at 14.
        from = tag->range.location + value.size();
    }
}

} // namespace plmcompileplaceholders

PLMCompilePlaceholders::PLMCompilePlaceholders(Settings settings, Hooks hooks)
    : m_settings(settings)
    , m_hooks(std::move(hooks))
{
}

// The one pass behind both kinds of text: replacement lists, then placeholders, then images. The
// two callables carry what differs between a plain string and attributed text.
template <typename Text>
void PLMCompilePlaceholders::runEnginePass(Text& text, bool updateImageVariables, bool removeInvalidImageVariables,
    bool removeEscapesFlag, const std::function<void(Text&)>& replacementLists,
    const std::function<void(Text&)>& imagePass)
{
    using namespace plmcompileplaceholders;
    // Empty text ends the pass before the replacement lists and the image pass are called.
    if (lengthOf(text) == 0)
        return;
    // Must come before the index is built, so that tags which a replacement puts into the text are
    // found and replaced below.
    replacementLists(text);

    const PLMCompilePlaceholderEnvironment& environment = m_settings.placeholderEnvironment;
    TagIndex tags;
    tags.rebuild(text);
    if (!tags.isEmpty()) {
        // One moment serves all date and time tags of the pass, so a date and a time in the same
        // text cannot fall on either side of midnight. A valid time in the environment takes the
        // place of the clock.
        const QDateTime now = environment.now.isValid() ? environment.now : QDateTime::currentDateTime();
        // The index is asked first, so a row whose tag is absent leaves the text unsearched.
        // Escapes are removed only when both the row and the caller ask for it.
        const auto replaceRow = [&](const QString& tag, const QString& value, bool caseSensitive, bool removing) {
            if (!tags.has(tag))
                return;
            const qsizetype replaced = replaceUnescaped(
                text, tag, value, caseSensitive ? 0 : platform::CaseInsensitiveSearch, removing && removeEscapesFlag);
            // A value may itself hold tags that later rows replace.
            if (replaced > 0 && value.contains(QLatin1String("<$")))
                tags.rebuild(text);
        };
        // Looks the tag up before calling replaceRow, which would do so too, because the date
        // would otherwise be formatted as an argument for every row, present or not.
        const auto replaceDateRow = [&](const DateRow& row) {
            const QString tag = QString::fromLatin1(row.tag);
            if (!tags.has(tag))
                return;
            replaceRow(tag,
                formatDate(environment, now, row.dateStyle, row.timeStyle,
                    row.pattern ? QString::fromLatin1(row.pattern) : QString()),
                false, true);
        };
        for (const DateRow& row : dateRows)
            replaceDateRow(row);
        // The format after the name can be anything, so only the prefix can be looked up. Plain
        // "<$date>" tags have been dealt with by the table above.
        if (tags.hasPrefix(QStringLiteral("<$date")))
            replaceFormattedDateTag(environment, QStringLiteral("date"), text, now);
        for (const DateRow& row : timeAndPatternRows)
            replaceDateRow(row);

        // Old names of the section-title tags.
        replaceRow(QStringLiteral("<$PAGEGROUPTITLE>"), QStringLiteral("<$SECTIONTITLE>"), true, false);
        // Capitals are renamed to capitals and lower case to lower case, because the spelling of
        // the new tag is all that still tells which form the text asked for.
        replaceRow(QStringLiteral("<$pagegrouptitle>"), QStringLiteral("<$sectiontitle>"), true, false);
        // Takes every spelling left over, and is the only one of the three rows that may remove
        // escapes. If an earlier row stripped the backslash from an escaped "<$PAGEGROUPTITLE>",
        // this row, which ignores case, would then rename a tag meant to stay as written.
        replaceRow(QStringLiteral("<$pageGroupTitle>"), QStringLiteral("<$sectiontitle>"), false, true);
        // The parent tags need rows of their own: the ones above match up to the ">" and so do not
        // touch the longer names.
        replaceRow(QStringLiteral("<$PAGEGROUPPARENTTITLE>"), QStringLiteral("<$SECTIONPARENTTITLE>"), true, false);
        replaceRow(QStringLiteral("<$pagegroupparenttitle>"), QStringLiteral("<$sectionparenttitle>"), true, false);
        replaceRow(QStringLiteral("<$pageGroupParentTitle>"), QStringLiteral("<$sectionParentTitle>"), false, true);

        // Finding the items to compile walks the binder: only when the tag is there.
        if (tags.has(QStringLiteral("<$doccount>")))
            replaceRow(
                QStringLiteral("<$doccount>"), formattedCount(m_hooks.binderDocumentsToCompile().size()), false, true);

        // Capitals forms first, then every other spelling.
        const auto replaceWithCapitals = [&](const QStringList& names, const std::function<QString()>& value) {
            // The value is asked for only when a tag is present, so look-ups in the binder or the
            // document are not made for texts that do not need them.
            for (const QString& name : names) {
                const QString tag = QStringLiteral("<$%1>").arg(name);
                if (!tags.has(tag))
                    continue;
                const QString v = value();
                // The capitals row has to run first, since the next one ignores case and would
                // take that form too. With the value "Harbour", "<$PROJECTTITLE>" gives "HARBOUR",
                // and "<$projecttitle>" or "<$ProjectTitle>" gives "Harbour".
                replaceRow(tag.toUpper(), v.toUpper(), true, true);
                replaceRow(tag, v, false, true);
            }
        };
        const QVariantMap& project = m_settings.projectCompileOptions;
        const QString forename = project.value(PLMCompileProjectDocumentForename).toString();
        const QString surname = project.value(PLMCompileProjectDocumentSurname).toString();
        replaceWithCapitals({QStringLiteral("surname"), QStringLiteral("lastname")}, [&] { return surname; });
        replaceWithCapitals({QStringLiteral("forename"), QStringLiteral("firstname")}, [&] { return forename; });
        // The initial is a capital in any case, so one row covers all spellings. Without a
        // forename the tag becomes "?".
        if (tags.has(QStringLiteral("<$initial>")))
            replaceRow(QStringLiteral("<$initial>"),
                forename.isEmpty() ? QStringLiteral("?") : forename.left(1).toUpper(), false, true);
        replaceWithCapitals(
            {QStringLiteral("username"), QStringLiteral("name"), QStringLiteral("fullname"), QStringLiteral("author")},
            [&] { return metaDataAuthorName(); });
        // When no group is found for the stored identifier, the value is empty and the tag
        // disappears from the text.
        replaceWithCapitals({QStringLiteral("compilegroup")}, [&] {
            const PLMBinderDocumentPointer group
                = m_hooks.compileGroupForIdentifierInfo(project.value(PLMCompileProjectGroupIdentifierInfo).toMap());
            return group ? group->displayTitleForMainDocument(m_hooks.document()) : QString();
        });
        // Without a binder or a draft folder the value is likewise empty.
        replaceWithCapitals({QStringLiteral("draftname"), QStringLiteral("drafttitle")}, [&] {
            PLMBinderTree* binder = m_hooks.binder();
            const PLMBinderDocumentPointer draft = binder ? binder->draftFolder() : nullptr;
            return draft ? draft->displayTitleForMainDocument(m_hooks.document()) : QString();
        });
        replaceWithCapitals(
            {QStringLiteral("projecttitle"), QStringLiteral("projectname")}, [&] { return metaDataProjectTitle(); });
        replaceWithCapitals({QStringLiteral("abbr_projecttitle"), QStringLiteral("abbreviated_projecttitle"),
                                QStringLiteral("abbr_projectname"), QStringLiteral("abbreviated_projectname"),
                                QStringLiteral("abbr_title"), QStringLiteral("abbreviated_title")},
            [&] { return metaDataAbbreviatedProjectTitle(); });

        // Project-template tags are not replaced here.
        if (removeEscapesFlag)
            removeEscapes(text, QStringLiteral("<$template_"), false);
    }
    // Stands outside the block above, so it also runs on text in which no tags were indexed. It
    // sees the text with the placeholders already replaced.
    if (updateImageVariables)
        imagePass(text);
    (void)removeInvalidImageVariables;
}

void PLMCompilePlaceholders::
    replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        QString& text, bool updateImageVariables, bool removeInvalidImageVariables, bool removeEscapes)
{
    // A plain string cannot carry the handled mark, so the list of applied patterns that the
    // attributed version keeps is of no use here.
    runEnginePass<QString>(
        text, updateImageVariables, removeInvalidImageVariables, removeEscapes,
        [this](QString& t) { m_settings.replacements.applyReplacementLists(t); },
        [&](QString& t) { m_hooks.updateImageVariablesInString(t, removeInvalidImageVariables, removeEscapes); });
}

void PLMCompilePlaceholders::
    replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        MutableAttributedString& text, bool updateImageVariables, bool removeInvalidImageVariables, bool removeEscapes)
{
    if (text.isEmpty())
        return;
    // The handled mark tells the replacement lists of later passes what this one did: without lists it has no
    // reader, and marking every run of an item (and of the whole text) is a rebuild of each run's attributes.
    const bool marksHandled = m_settings.replacements.hasReplacementLists();
    // Filled by the replacement callback during the pass and read afterwards for the mark. The
    // pass can leave the text empty, so emptiness is tested again before the attribute is added.
    QStringList appliedPatterns;
    // Groups all changes of the pass into one edit. Each beginEditing needs its endEditing, so
    // there must be no return between the two; the test for empty text stands before it for that
    // reason.
    text.beginEditing();
    runEnginePass<MutableAttributedString>(
        text, updateImageVariables, removeInvalidImageVariables, removeEscapes,
        [&](MutableAttributedString& t) { appliedPatterns = m_settings.replacements.applyReplacementLists(t); },
        [&](MutableAttributedString& t) {
            m_hooks.updateImageVariablesInText(t, removeInvalidImageVariables, removeEscapes);
        });
    // Later passes leave what this one handled to the replacement lists.
    if (marksHandled && !text.isEmpty())
        text.addAttribute(PLMCompileReplacementsHandledAttributeName,
            QVariantMap {{QStringLiteral("Handled"), true}, {QStringLiteral("RegExHandled"), appliedPatterns}},
            Range(0, text.length()));
    text.endEditing();
}

// The short form switches the image pass on and has invalid image variables removed.
void PLMCompilePlaceholders::replaceVariablesInMutableTextOrString_removeEscapes(QString& text, bool removeEscapes)
{
    replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        text, true, true, removeEscapes);
}

void PLMCompilePlaceholders::replaceVariablesInMutableTextOrString_removeEscapes(
    MutableAttributedString& text, bool removeEscapes)
{
    replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        text, true, true, removeEscapes);
}

// Leaves the argument alone and works on a copy. Escapes are removed, so the result is finished
// text and should not go through a second pass: a tag that was escaped would be replaced then.
QString PLMCompilePlaceholders::stringByReplacingVariablesInString(const QString& string)
{
    if (string.isEmpty())
        return string;
    QString copy = string;
    replaceVariablesInMutableTextOrString_removeEscapes(copy, true);
    return copy;
}

QString PLMCompilePlaceholders::stringByReplacingVariablesInString_binderDocument_updateImageVariables(
    const QString& string, const ItemPointer& item, bool updateImageVariables)
{
    // With no item there are no item placeholders to replace, so the plain string pass is enough.
    if (!item && updateImageVariables)
        return stringByReplacingVariablesInString(string);
    // A separator or title without tags, and no replacements to make: nothing would change (every placeholder
    // and escape begins "<$"); asked once per item.
    if (!updateImageVariables && !string.contains(QLatin1String("<$"))
        && !m_settings.replacements.hasReplacementLists())
        return string;
    // The item's placeholders are replaced in attributed text, so the string is wrapped for both
    // steps and only its characters are returned.
    MutableAttributedString text(string);
    replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        text, updateImageVariables, true, true);
    // Runs on the result of the general pass. Without an item the general placeholders are all
    // that is replaced.
    if (item)
        replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(text, item, updateImageVariables);
    return text.string();
}

MutableAttributedString PLMCompilePlaceholders::attributedStringWithVariablesReplacedFromAttributedString(
    const AttributedString& text)
{
    MutableAttributedString copy(text);
    if (!copy.isEmpty())
        replaceVariablesInMutableTextOrString_removeEscapes(copy, true);
    return copy;
}

// Formats the date passed in, not the environment's current moment, but with the environment's
// locale and time zone.
void PLMCompilePlaceholders::replaceFormattedDateTag_inText_withDate(
    const QString& tagName, QString& text, const QDateTime& date) const
{
    plmcompileplaceholders::replaceFormattedDateTag(m_settings.placeholderEnvironment, tagName, text, date);
}

void PLMCompilePlaceholders::replaceFormattedDateTag_inText_withDate(
    const QString& tagName, MutableAttributedString& text, const QDateTime& date) const
{
    plmcompileplaceholders::replaceFormattedDateTag(m_settings.placeholderEnvironment, tagName, text, date);
}

void PLMCompilePlaceholders::removeEscapesFromVariablesInMainText(MutableAttributedString& text) const
{
    using PLMCompilePlaceholderText::removeEscapes;
    // Without a backslash directly before a "<$" there is no escape to remove, and one search
    // spares the scans for each tag below.
    if (!text.string().contains(QLatin1String("\\<$")))
        return;
    for (const char* tag :
        {"<$pagecount>", "<$sectiontitle>", "<$pageGroupTitle>", "<$sectionparenttitle>", "<$pageGroupParentTitle>"})
        removeEscapes(text, QString::fromLatin1(tag), false);
    // For HTML, and for formats with an RTF base, the escape before the endnotes tag stays in the
    // text.
    if (!m_hooks.currentFormatUsesRTFBase() && m_settings.compileFileType != PLMCompileOutputType::HTML)
        removeEscapes(text, QStringLiteral("<$--ENDNOTES-->"), false);
    // The comments tag depends on the output type alone: its escape stays only for HTML.
    if (m_settings.compileFileType != PLMCompileOutputType::HTML)
        removeEscapes(text, QStringLiteral("<$--COMMENTS-->"), false);
}

// The order of the two steps matters. Unescaped tags are deleted first with escapes left in place,
// and only then are the backslashes removed, so an escaped "<$toc>" ends up as the literal text
// "<$toc>". The other way round it would be deleted as well.
void PLMCompilePlaceholders::removeUnusedVariablesFromText(MutableAttributedString& text)
{
    for (const QString& tag : {QStringLiteral("<$ebook_start>"), QStringLiteral("<$toc>")}) {
        PLMCompilePlaceholderText::replaceUnescaped(text, tag, QString(), platform::CaseInsensitiveSearch, false);
        PLMCompilePlaceholderText::removeEscapes(text, tag, false);
    }
}

// Takes the first of these that is not empty: the title, the abbreviated title, the project's file
// name. It can still return an empty string when there is no path.
QString PLMCompilePlaceholders::metaDataProjectTitle() const
{
    const QString title = m_settings.projectCompileOptions.value(PLMCompileProjectDocumentTitle).toString();
    if (!title.isEmpty())
        return title;
    const QString abbreviated
        = m_settings.projectCompileOptions.value(PLMCompileProjectDocumentAbbreviatedTitle).toString();
    if (!abbreviated.isEmpty())
        return abbreviated;
    // The open document's path is preferred; the services supply one when the compile has no
    // document.
    const QString path = m_hooks.document() ? PLMProjectPathPort::of(m_hooks.document())->projectPath()
                                            : m_settings.services.projectPath();
    // Only the last suffix is cut off, so a file named "Novel.v2.xyz" gives "Novel.v2".
    return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName();
}

// Falls back on the full title and its own fallbacks. metaDataProjectTitle reads the abbreviated
// title directly and must not call this method, or the two would call each other without end.
QString PLMCompilePlaceholders::metaDataAbbreviatedProjectTitle() const
{
    const QString abbreviated
        = m_settings.projectCompileOptions.value(PLMCompileProjectDocumentAbbreviatedTitle).toString();
    if (!abbreviated.isEmpty())
        return abbreviated;
    return metaDataProjectTitle();
}

QString PLMCompilePlaceholders::metaDataAuthorName() const
{
    const QStringList authors = m_settings.projectCompileOptions.value(PLMCompileProjectDocumentAuthors).toStringList();
    // A list of authors takes precedence over the separate name fields, and only its first entry
    // is used.
    if (!authors.isEmpty())
        return authors.first();
    const QString forename = m_settings.projectCompileOptions.value(PLMCompileProjectDocumentForename).toString();
    const QString surname = m_settings.projectCompileOptions.value(PLMCompileProjectDocumentSurname).toString();
    // With one part missing the other is returned alone, without a stray space; with both missing
    // the result is empty.
    if (forename.isEmpty() || surname.isEmpty())
        return forename.isEmpty() ? surname : forename;
    // The order of the two parts follows the user's setting, not the project.
    return PLMUserInformation::sharedUserInformation().lastNameFirst() ? surname + u' ' + forename
                                                                       : forename + u' ' + surname;
}

// Uses the locale of the date placeholders, so numbers and dates in one text follow the same
// conventions.
QString PLMCompilePlaceholders::formattedCount(qint64 count) const
{
    platform::NumberFormatter formatter;
    formatter.setLocale(m_settings.placeholderEnvironment.locale);
    return formatter.stringFromNumber(count);
}
