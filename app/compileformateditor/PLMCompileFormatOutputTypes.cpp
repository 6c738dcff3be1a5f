/*
 * Answers, from tables and comparisons of type codes, what the format editor offers for an output
 * type. One table gives each type's key, title and place in the menu, and a second one gives the
 * groups. The flags and the pane list are worked out from the type and the traits passed in, while
 * the supported types are read from the options, changed and returned for the caller to store.
 * Nothing is kept between calls except constant lists built on first use. Several tests use >= on
 * the codes, so the numeric order of the types matters as much as their names.
 */
#include "app/compileformateditor/PLMCompileFormatOutputTypes.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "platform/foundation/Localized.h"

#include <QSet>
#include <algorithm>

namespace compileformatoutputtypes {

// One row for each type shown in the editor. The key names the type's check box; the title is the
// untranslated text that title() passes to the localisation.
struct TypeInfo {
    PLMCompileOutputType type;
    const char* key;
    const char* title;
};

// The order of the rows is the order of templateTypes() and so of the type pop-up. Types of one
// group have to stay next to each other, or typeMenu() would put separators inside the group.
const TypeInfo typeInfos[] = {{PLMCompileOutputType::Print, "print", "Print"},
    {PLMCompileOutputType::PDF, "pdf", "PDF"}, {PLMCompileOutputType::RTF, "rtf", "Rich Text (.rtf)"},
    {PLMCompileOutputType::RTFD, "rtfd", "Rich Text with Attachments (.rtfd)"},
    {PLMCompileOutputType::DOCX, "docx", "Microsoft Word (.docx)"},
    {PLMCompileOutputType::DOC, "doc", "Microsoft Word 97-2004 (.doc)"},
    {PLMCompileOutputType::ODT, "odt", "OpenOffice (.odt)"},
    {PLMCompileOutputType::PlainText, "txt", "Plain Text (.txt)"},
    {PLMCompileOutputType::HTML, "html", "Web Page (.html)"},
    {PLMCompileOutputType::FinalDraftFDX, "fdx", "Final Draft (.fdx)"},
    {PLMCompileOutputType::Fountain, "fountain", "Fountain Screenplay"}, {PLMCompileOutputType::EPub3, "epub3", "ePub"},
    {PLMCompileOutputType::EPub2, "epub2", "ePub 2"}, {PLMCompileOutputType::KindleKF8, "mobi-kf8", "Kindle"},
    {PLMCompileOutputType::KindleMobi, "mobi-legacy", "Kindle (Mobi)"},
    {PLMCompileOutputType::MultiMarkdown, "mmd", "MultiMarkdown"},
    {PLMCompileOutputType::MultiMarkdownLaTeX, "mmd-tex", "MultiMarkdown → LaTeX (.tex)"},
    {PLMCompileOutputType::MultiMarkdownODT, "mmd-odt", "MultiMarkdown → OpenOffice (.fodt)"},
    {PLMCompileOutputType::MultiMarkdownHTML, "mmd-html", "MultiMarkdown → Web Page (.html)"},
    {PLMCompileOutputType::MultiMarkdownFlatODT, "mmd-odf", "MultiMarkdown → Flat OpenDocument (.fodt)"},
    {PLMCompileOutputType::MultiMarkdownPDF, "mmd-pdf", "MultiMarkdown → PDF via LaTeX"},
    {PLMCompileOutputType::PandocDOCX, "pandoc-docx", "Pandoc → Word (.docx)"},
    {PLMCompileOutputType::PandocDocBook, "pandoc-docbook", "Pandoc → DocBook"},
    {PLMCompileOutputType::PandocEPub, "pandoc-epub", "Pandoc → ePub"}};

// The stored numbers of the types, in the order given.
QList<quint64> codes(std::initializer_list<PLMCompileOutputType> types)
{
    QList<quint64> list;
    for (const PLMCompileOutputType type : types)
        list << compileOutputTypeCode(type);
    return list;
}

// Null for a type without a row, such as WebArchive; callers have to check. The pointer leads into
// the constant table and stays valid.
const TypeInfo* infoOf(quint64 type)
{
    for (const TypeInfo& info : typeInfos) {
        if (type == info.type)
            return &info;
    }
    return nullptr;
}

// The first type of a group also serves as the group's identity in typeMenu(), so no type may
// stand in two groups. The order inside a group need not match the menu: the e-books are listed
// differently here and in typeInfos.
const QList<QList<quint64>>& groups()
{
    static const QList<QList<quint64>> list {codes({PLMCompileOutputType::Print, PLMCompileOutputType::PDF}),
        codes({PLMCompileOutputType::RTF, PLMCompileOutputType::RTFD, PLMCompileOutputType::DOCX,
            PLMCompileOutputType::DOC, PLMCompileOutputType::ODT}),
        codes({PLMCompileOutputType::PlainText, PLMCompileOutputType::HTML}),
        codes({PLMCompileOutputType::FinalDraftFDX, PLMCompileOutputType::Fountain}),
        codes({PLMCompileOutputType::EPub3, PLMCompileOutputType::KindleKF8, PLMCompileOutputType::EPub2,
            PLMCompileOutputType::KindleMobi}),
        codes({PLMCompileOutputType::MultiMarkdown, PLMCompileOutputType::MultiMarkdownLaTeX,
            PLMCompileOutputType::MultiMarkdownODT, PLMCompileOutputType::MultiMarkdownHTML,
            PLMCompileOutputType::MultiMarkdownFlatODT, PLMCompileOutputType::MultiMarkdownPDF}),
        codes(
            {PLMCompileOutputType::PandocDOCX, PLMCompileOutputType::PandocDocBook, PLMCompileOutputType::PandocEPub})};
    return list;
}

// The last test takes in the Pandoc types too, as their codes lie above MultiMarkdown. HTML and
// Final Draft are not part of the family, which is why callers exclude them by name.
bool isPlainTextFamily(quint64 t)
{
    return t == PLMCompileOutputType::PlainText || t == PLMCompileOutputType::Fountain
        || t >= PLMCompileOutputType::MultiMarkdown;
}

QList<quint64> sorted(QList<quint64> list)
{
    // std::unique removes only neighbouring duplicates, so the list has to be sorted first: 5, 2,
    // 5 becomes 2, 5, 5 and then 2, 5.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

} // namespace compileformatoutputtypes

const QList<quint64>& PLMCompileFormatOutputTypes::fullList()
{
    // Holds 22 of the 24 types in typeInfos; ePub 2 and Kindle (Mobi) are left out.
    // changedSupportedTypes() compares this list with a sorted one, element by element, so the
    // entries have to stand in ascending order of their codes for the two to match.
    static const QList<quint64> list = compileformatoutputtypes::codes(
        {PLMCompileOutputType::Print, PLMCompileOutputType::PDF, PLMCompileOutputType::RTF, PLMCompileOutputType::RTFD,
            PLMCompileOutputType::DOCX, PLMCompileOutputType::DOC, PLMCompileOutputType::ODT,
            PLMCompileOutputType::PlainText, PLMCompileOutputType::HTML, PLMCompileOutputType::FinalDraftFDX,
            PLMCompileOutputType::Fountain, PLMCompileOutputType::EPub3, PLMCompileOutputType::KindleKF8,
            PLMCompileOutputType::MultiMarkdown, PLMCompileOutputType::MultiMarkdownLaTeX,
            PLMCompileOutputType::MultiMarkdownODT, PLMCompileOutputType::MultiMarkdownHTML,
            PLMCompileOutputType::MultiMarkdownFlatODT, PLMCompileOutputType::MultiMarkdownPDF,
            PLMCompileOutputType::PandocDOCX, PLMCompileOutputType::PandocDocBook, PLMCompileOutputType::PandocEPub});
    return list;
}

const QList<quint64>& PLMCompileFormatOutputTypes::templateTypes()
{
    static const QList<quint64> list = [] {
        QList<quint64> types;
        for (const auto& info : compileformatoutputtypes::typeInfos)
            types << compileOutputTypeCode(info.type);
        return types;
    }();
    return list;
}

QString PLMCompileFormatOutputTypes::checkBoxKey(quint64 type)
{
    const auto* info = compileformatoutputtypes::infoOf(type);
    // An unknown type gives an empty key, while title() falls back to the number, so that a stored
    // type without a row still shows something.
    return info ? QString::fromLatin1(info->key) : QString();
}

QString PLMCompileFormatOutputTypes::title(quint64 type)
{
    const auto* info = compileformatoutputtypes::infoOf(type);
    // The titles contain arrows, which need UTF-8; the keys are plain ASCII and can be read as
    // Latin-1.
    return info ? platform::localized(QString::fromUtf8(info->title)) : QString::number(type);
}

QList<quint64> PLMCompileFormatOutputTypes::fileTypesInSameGroupAsFileType(quint64 type)
{
    for (const QList<quint64>& group : compileformatoutputtypes::groups()) {
        if (group.contains(type))
            return group;
    }
    // A type outside the groups forms its own, so the result is never empty and typeMenu() can
    // take first() without a check.
    return {type};
}

QVariantMap PLMCompileFormatOutputTypes::uiStateFlags(quint64 t, const TypeTraits& traits)
{
    using namespace compileformatoutputtypes;
    // Comes from the caller's traits and not from the type, so "isRTFFormat" can be on for types
    // other than RTF; "isRTFOnly" is the flag for RTF itself.
    const bool rich = traits.fullRichTextOptions;
    const bool printOrPDF = t == PLMCompileOutputType::Print || t == PLMCompileOutputType::PDF;
    const bool html5 = t == PLMCompileOutputType::EPub3 || t == PLMCompileOutputType::KindleKF8;
    const bool legacy = t == PLMCompileOutputType::EPub2 || t == PLMCompileOutputType::KindleMobi;
    // On for the Pandoc types as well, so "isMMDFormat" covers both families.
    const bool mmd = t >= PLMCompileOutputType::MultiMarkdown;
    const bool plain = isPlainTextFamily(t);
    const bool web = t == PLMCompileOutputType::HTML || t == PLMCompileOutputType::WebArchive;
    // Word counts here only with the advanced converter trait. DOCX with advancedCustomDocx gets
    // header margins and recto/verso options though "isPrintOrPDFFormat" is off; without the trait
    // it gets neither.
    const bool headerMargins = printOrPDF || (t == PLMCompileOutputType::DOCX && traits.advancedCustomDocx);
    // The names are looked up as strings by whoever uses the map, so renaming one here silently
    // turns it off there. Each name is present for each type, with 0 when it doesn't apply.
    const QList<std::pair<const char*, bool>> flags {{"isRTFFormat", rich},
        {"isRTFOnly", t == PLMCompileOutputType::RTF}, {"isPrintOrPDFFormat", printOrPDF},
        {"isPrintOnly", t == PLMCompileOutputType::Print}, {"supportsHeaderFooterMargins", headerMargins},
        {"supportsRectoVersoOptions", headerMargins}, {"isMMDFormat", mmd}, {"isPlainTextFormat", plain},
        {"isTXTFormat", t == PLMCompileOutputType::PlainText}, {"isWebFormat", web}, {"isLegacyEbookFormat", legacy},
        {"isHTML5EbookFormat", html5}, {"isEbookFormat", html5 || legacy}, {"canConvertTablesToImages", rich || legacy},
        {"isFDXFormat", t == PLMCompileOutputType::FinalDraftFDX},
        {"allowsCenterIgnoresIndents", !plain && !html5 && t != PLMCompileOutputType::FinalDraftFDX},
        {"allowsHyphenation", !plain && !web && !legacy && t != PLMCompileOutputType::FinalDraftFDX},
        {"isScriptFormat", t == PLMCompileOutputType::FinalDraftFDX || t == PLMCompileOutputType::Fountain},
        {"isMMDHTML", t == PLMCompileOutputType::MultiMarkdownHTML}, {"isRTFD", t == PLMCompileOutputType::RTFD},
        {"isHTMLFormat", t == PLMCompileOutputType::HTML},
        {"supportsRawMarkup",
            t == PLMCompileOutputType::PlainText || t == PLMCompileOutputType::HTML || html5 || legacy || mmd},
        {"isEPUB3Format", t == PLMCompileOutputType::EPub3},
        {"supportsHeadersAndFooters", rich || printOrPDF || t == PLMCompileOutputType::FinalDraftFDX},
        {"supportsHeaderAndFooterFonts", (rich || printOrPDF) && t != PLMCompileOutputType::FinalDraftFDX},
        {"allowsNewPagePadding", !mmd}, {"allowsStyleFlattenIndent", !html5 && !plain},
        {"isSandboxed", traits.sandboxed}};
    QVariantMap result;
    // Stored as the integers 1 and 0, not as booleans.
    for (const auto& [name, on] : flags)
        result.insert(QString::fromLatin1(name), on ? 1 : 0);
    return result;
}

QList<PLMCompileFormatOutputTypes::Pane> PLMCompileFormatOutputTypes::paneList(
    quint64 t, const TypeTraits& traits, bool hasTitleAffixes)
{
    using namespace compileformatoutputtypes;
    // Both script types lose the panes about layouts, styles and notes. Final Draft without rich
    // text options gets Script Settings, Separators, Transformations, Replacements, Statistics and
    // Page Settings, in that order.
    const bool script = t == PLMCompileOutputType::FinalDraftFDX || t == PLMCompileOutputType::Fountain;
    const bool html5 = t == PLMCompileOutputType::EPub3 || t == PLMCompileOutputType::KindleKF8;
    const bool ebook = html5 || t == PLMCompileOutputType::EPub2 || t == PLMCompileOutputType::KindleMobi;
    const bool mmd = t >= PLMCompileOutputType::MultiMarkdown;
    const bool plain = isPlainTextFamily(t);
    QList<Pane> panes;
    // Appends at once, so the order of the calls below is the order of the list, and the first
    // listed pane is the one reselectedPane() falls back to.
    const auto add = [&](bool listed, const char* title, const char* identifier, const char* icon) {
        if (listed)
            panes.append({platform::localized(QString::fromLatin1(title)), QString::fromLatin1(identifier),
                QString::fromLatin1(icon)});
    };
    add(t == PLMCompileOutputType::FinalDraftFDX, "Script Settings", "SCRIPTSETTINGS", "CMPScriptSettings");
    add(!script, "Section Layouts", "SECTIONLAYOUTS", "CMPFormatting");
    add(true, "Separators", "SEPARATORS", "CMPSeparators");
    add(!script, "Styles", "STYLES", "CMPStyles");
    add(!script, "Text Layout", "TEXTLAYOUT", "CMPLayout");
    add(!script && html5, "CSS", "CSS", "CMPCSS");
    add(!script && hasTitleAffixes, "Document Title Links", "TITLELINKS", "CMPTitleAdjustments");
    add(t == PLMCompileOutputType::PlainText, "Markup", "PLAINTEXT", "CMPHTML");
    add(mmd, "Metadata", "MMDMETADATA", "CMPMetaData");
    // One identifier with three titles: the pane stays selected when the type changes, and only
    // its name differs. HTML5 e-books are tested first; then a Pandoc type, or a MultiMarkdown
    // type with Pandoc syntax, gives "Pandoc Options".
    add(mmd || html5,
        html5 ? "HTML Elements"
              : (t >= PLMCompileOutputType::PandocDOCX || traits.pandocSyntax ? "Pandoc Options"
                                                                              : "MultiMarkdown Options"),
        "MMDSETTINGS", "CMPHTML");
    add(t == PLMCompileOutputType::MultiMarkdownLaTeX || t == PLMCompileOutputType::MultiMarkdownPDF, "LaTeX Options",
        "LATEX", "CMPLaTeX");
    add(true, "Transformations", "TRANSFORMATIONS", "CMPTransformations");
    add(true, "Replacements", "REPLACEMENTS", "CMPReplacements");
    add(true, "Statistics", "STATISTICS", "CMPStatistics");
    add(html5, "Tables & Lists", "EBOOKTABLES", "CMPTables");
    // Excludes the HTML5 e-books, which have EBOOKTABLES, so the two tables panes are never listed
    // together. Legacy e-books get this one.
    add(!html5 && !plain && t != PLMCompileOutputType::FinalDraftFDX, "Tables", "TABLES", "CMPTables");
    add(!script, mmd ? "Annotations" : "Footnotes & Comments", "FOOTNOTES", "CMPFootnotesComments");
    add(!plain && !ebook && t != PLMCompileOutputType::HTML, "Page Settings", "PAGESETTINGS", "CMPPageSettings");
    add(t == PLMCompileOutputType::PDF, "PDF Settings", "PDF", "CMPPDFSettings");
    // Print and PDF are excluded by name because the rich text trait alone doesn't rule them out.
    add(traits.fullRichTextOptions && t != PLMCompileOutputType::Print && t != PLMCompileOutputType::PDF,
        "Compatibility", "RTF", "CMPRTFCompatibility");
    // Plain text has this pane only outside the sandbox, MultiMarkdown in both cases; the types
    // converted from MultiMarkdown never have it.
    add(t == PLMCompileOutputType::MultiMarkdown || (t == PLMCompileOutputType::PlainText && !traits.sandboxed),
        "Processing", "MMDPROCESS", "CMPPostProcessing");
    return panes;
}

QString PLMCompileFormatOutputTypes::reselectedPane(const QString& previous, const QList<Pane>& panes)
{
    const auto listed = [&](const QString& identifier) {
        return std::any_of(panes.begin(), panes.end(), [&](const Pane& pane) { return pane.identifier == identifier; });
    };
    if (listed(previous))
        return previous;
    // The tables pane has two identifiers, depending on the type. Going from Word to ePub 3 with
    // TABLES selected leads to EBOOKTABLES, and the next test covers the way back.
    if (previous == QLatin1String("TABLES") && listed(QStringLiteral("EBOOKTABLES")))
        return QStringLiteral("EBOOKTABLES");
    if (previous == QLatin1String("EBOOKTABLES") && listed(QStringLiteral("TABLES")))
        return QStringLiteral("TABLES");
    // An empty list gives a null string, meaning that no pane is selected.
    return panes.isEmpty() ? QString() : panes.first().identifier;
}

QList<quint64> PLMCompileFormatOutputTypes::supportedTypes(const QVariantMap& options)
{
    // A missing key gives an empty list, which stands for "no restriction" and not for "no types";
    // callers have to treat it so.
    QList<quint64> types;
    for (const QVariant& value : options.value(PLMCompileFormatSupportedFileTypes).toList())
        types << value.toULongLong();
    return compileformatoutputtypes::sorted(types);
}

QList<quint64> PLMCompileFormatOutputTypes::supportedTypesExcludingUnavailable(
    const QList<quint64>& types, const Tools& tools)
{
    // Keeps the order of the input and changes only the copy returned, so the stored list is not
    // affected by the tools of this computer.
    QList<quint64> result;
    for (quint64 type : types) {
        if (type == PLMCompileOutputType::MultiMarkdownPDF && !tools.multiMarkdownPDF)
            continue;
        if (isCompileOutputTypeBetween(type, PLMCompileOutputType::PandocDOCX, PLMCompileOutputType::PandocEPub)
            && !tools.pandoc)
            continue;
        result << type;
    }
    return result;
}

std::optional<QVariantList> PLMCompileFormatOutputTypes::changedSupportedTypes(
    const QVariantMap& options, quint64 type, bool on, bool wholeGroup, const Tools& tools)
{
    QList<quint64> types = supportedTypes(options);
    // Empty stands for the full list, so it is written out before the change. With nothing stored,
    // switching Print off leaves the other 21 types; without this step there would be nothing to
    // remove.
    if (types.isEmpty())
        types = fullList();
    // A whole group can include types outside the full list: switching on the group of ePub 3 also
    // adds ePub 2 and Kindle (Mobi), and the list is then stored in full.
    const QList<quint64> changed = wholeGroup ? fileTypesInSameGroupAsFileType(type) : QList<quint64> {type};
    for (quint64 each : changed) {
        if (on && !types.contains(each))
            types << each;
        else if (!on)
            types.removeAll(each);
    }
    types = compileformatoutputtypes::sorted(types);
    // Refuses the change and stores nothing. With only Print stored, switching Print off ends
    // here, since an empty list would be read as every type.
    if (supportedTypesExcludingUnavailable(types, tools).isEmpty())
        return std::nullopt;
    // Types this computer cannot produce stay stored: the format may be shared with one that can.
    QVariantList stored;
    // An exact match with the full list is stored as an empty list, the same form as a format that
    // never set its types.
    if (types != fullList()) {
        for (quint64 each : std::as_const(types))
            stored << qint64(each);
    }
    return stored;
}

QList<PLMCompileFormatOutputTypes::MenuEntry> PLMCompileFormatOutputTypes::typeMenu(
    const QVariantMap& options, const Tools& tools)
{
    // Empty both when the format stores no types and when all of its stored types were filtered
    // out; either way the default choice below applies.
    const QList<quint64> supported = supportedTypesExcludingUnavailable(supportedTypes(options), tools);
    QList<MenuEntry> entries;
    quint64 lastGroup = compileOutputTypeCode(PLMCompileOutputType::Print);
    for (quint64 type : templateTypes()) {
        // Checked for each type, because with an empty supported list nothing has been filtered
        // yet.
        if ((type == PLMCompileOutputType::MultiMarkdownPDF && !tools.multiMarkdownPDF)
            || (isCompileOutputTypeBetween(
                    type, PLMCompileOutputType::MultiMarkdownLaTeX, PLMCompileOutputType::MultiMarkdownFlatODT)
                && !tools.multiMarkdownConverter)
            || (type >= PLMCompileOutputType::PandocDOCX && !tools.pandoc))
            continue;
        // Without a stored list the legacy e-books are not offered; they appear only when the
        // format names them.
        const bool offered = supported.isEmpty()
            ? (type != PLMCompileOutputType::EPub2 && type != PLMCompileOutputType::KindleMobi)
            : supported.contains(type);
        if (!offered)
            continue;
        const quint64 group = fileTypesInSameGroupAsFileType(type).first();
        // The separator is added only when a type of another group follows, so groups without an
        // offered type leave no gap. Word, OpenOffice and Web Page give Word, OpenOffice,
        // separator, Web Page.
        if (!entries.isEmpty() && group != lastGroup)
            entries.append(MenuEntry {.separator = true});
        entries.append({type, false});
        lastGroup = group;
    }
    if (!entries.isEmpty() && entries.last().separator)
        entries.removeLast();
    return entries;
}
