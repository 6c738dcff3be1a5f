#include "app/compileformateditor/PLMCompileFormatOutputTypes.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "platform/foundation/Localized.h"

#include <QSet>
#include <algorithm>

namespace compileformatoutputtypes {

struct TypeInfo {
    quint64 type;
    const char* key;
    const char* title;
};

const TypeInfo typeInfos[] = {{0, "print", "Print"}, {1, "pdf", "PDF"}, {2, "rtf", "Rich Text (.rtf)"},
    {3, "rtfd", "Rich Text with Attachments (.rtfd)"}, {4, "docx", "Microsoft Word (.docx)"},
    {5, "doc", "Microsoft Word 97-2004 (.doc)"}, {6, "odt", "OpenOffice (.odt)"}, {7, "txt", "Plain Text (.txt)"},
    {8, "html", "Web Page (.html)"}, {9, "fdx", "Final Draft (.fdx)"}, {10, "fountain", "Fountain Screenplay"},
    {11, "epub3", "ePub"}, {12, "epub2", "ePub 2"}, {13, "mobi-kf8", "Kindle"}, {14, "mobi-legacy", "Kindle (Mobi)"},
    {30, "mmd", "MultiMarkdown"}, {31, "mmd-tex", "MultiMarkdown → LaTeX (.tex)"},
    {32, "mmd-odt", "MultiMarkdown → OpenOffice (.fodt)"}, {33, "mmd-html", "MultiMarkdown → Web Page (.html)"},
    {34, "mmd-odf", "MultiMarkdown → Flat OpenDocument (.fodt)"}, {35, "mmd-pdf", "MultiMarkdown → PDF via LaTeX"},
    {50, "pandoc-docx", "Pandoc → Word (.docx)"}, {51, "pandoc-docbook", "Pandoc → DocBook"},
    {52, "pandoc-epub", "Pandoc → ePub"}};

const TypeInfo* infoOf(quint64 type)
{
    for (const TypeInfo& info : typeInfos) {
        if (info.type == type)
            return &info;
    }
    return nullptr;
}

const QList<QList<quint64>>& groups()
{
    static const QList<QList<quint64>> list {
        {0, 1}, {2, 3, 4, 5, 6}, {7, 8}, {9, 10}, {11, 13, 12, 14}, {30, 31, 32, 33, 34, 35}, {50, 51, 52}};
    return list;
}

bool isPlainTextFamily(quint64 t)
{
    return t == 7 || t == 10 || t >= 30;
}

QList<quint64> sorted(QList<quint64> list)
{
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

} // namespace compileformatoutputtypes

const QList<quint64>& PLMCompileFormatOutputTypes::fullList()
{
    static const QList<quint64> list {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 30, 31, 32, 33, 34, 35, 50, 51, 52};
    return list;
}

const QList<quint64>& PLMCompileFormatOutputTypes::templateTypes()
{
    static const QList<quint64> list = [] {
        QList<quint64> types;
        for (const auto& info : compileformatoutputtypes::typeInfos)
            types << info.type;
        return types;
    }();
    return list;
}

QString PLMCompileFormatOutputTypes::checkBoxKey(quint64 type)
{
    const auto* info = compileformatoutputtypes::infoOf(type);
    return info ? QString::fromLatin1(info->key) : QString();
}

QString PLMCompileFormatOutputTypes::title(quint64 type)
{
    const auto* info = compileformatoutputtypes::infoOf(type);
    return info ? platform::localized(QString::fromUtf8(info->title)) : QString::number(type);
}

QList<quint64> PLMCompileFormatOutputTypes::fileTypesInSameGroupAsFileType(quint64 type)
{
    for (const QList<quint64>& group : compileformatoutputtypes::groups()) {
        if (group.contains(type))
            return group;
    }
    return {type};
}

QVariantMap PLMCompileFormatOutputTypes::uiStateFlags(quint64 t, const TypeTraits& traits)
{
    using namespace compileformatoutputtypes;
    const bool rich = traits.fullRichTextOptions;
    const bool printOrPDF = t == 0 || t == 1;
    const bool html5 = t == 11 || t == 13;
    const bool legacy = t == 12 || t == 14;
    const bool mmd = t >= 30;
    const bool plain = isPlainTextFamily(t);
    const bool web = t == 8 || t == 16;
    const bool headerMargins = printOrPDF || (t == 4 && traits.advancedCustomDocx);
    const QList<std::pair<const char*, bool>> flags {{"isRTFFormat", rich}, {"isRTFOnly", t == 2},
        {"isPrintOrPDFFormat", printOrPDF}, {"isPrintOnly", t == 0}, {"supportsHeaderFooterMargins", headerMargins},
        {"supportsRectoVersoOptions", headerMargins}, {"isMMDFormat", mmd}, {"isPlainTextFormat", plain},
        {"isTXTFormat", t == 7}, {"isWebFormat", web}, {"isLegacyEbookFormat", legacy}, {"isHTML5EbookFormat", html5},
        {"isEbookFormat", html5 || legacy}, {"canConvertTablesToImages", rich || legacy}, {"isFDXFormat", t == 9},
        {"allowsCenterIgnoresIndents", !plain && !html5 && t != 9},
        {"allowsHyphenation", !plain && !web && !legacy && t != 9}, {"isScriptFormat", t == 9 || t == 10},
        {"isMMDHTML", t == 33}, {"isRTFD", t == 3}, {"isHTMLFormat", t == 8},
        {"supportsRawMarkup", t == 7 || t == 8 || html5 || legacy || mmd}, {"isEPUB3Format", t == 11},
        {"supportsHeadersAndFooters", rich || printOrPDF || t == 9},
        {"supportsHeaderAndFooterFonts", (rich || printOrPDF) && t != 9}, {"allowsNewPagePadding", !mmd},
        {"allowsStyleFlattenIndent", !html5 && !plain}, {"isSandboxed", traits.sandboxed}};
    QVariantMap result;
    for (const auto& [name, on] : flags)
        result.insert(QString::fromLatin1(name), on ? 1 : 0);
    return result;
}

QList<PLMCompileFormatOutputTypes::Pane> PLMCompileFormatOutputTypes::paneList(
    quint64 t, const TypeTraits& traits, bool hasTitleAffixes)
{
    using namespace compileformatoutputtypes;
    const bool script = t == 9 || t == 10;
    const bool html5 = t == 11 || t == 13;
    const bool ebook = html5 || t == 12 || t == 14;
    const bool mmd = t >= 30;
    const bool plain = isPlainTextFamily(t);
    QList<Pane> panes;
    const auto add = [&](bool listed, const char* title, const char* identifier, const char* icon) {
        if (listed)
            panes.append({platform::localized(QString::fromLatin1(title)), QString::fromLatin1(identifier),
                QString::fromLatin1(icon)});
    };
    add(t == 9, "Script Settings", "SCRIPTSETTINGS", "CMPScriptSettings");
    add(!script, "Section Layouts", "SECTIONLAYOUTS", "CMPFormatting");
    add(true, "Separators", "SEPARATORS", "CMPSeparators");
    add(!script, "Styles", "STYLES", "CMPStyles");
    add(!script, "Text Layout", "TEXTLAYOUT", "CMPLayout");
    add(!script && html5, "CSS", "CSS", "CMPCSS");
    add(!script && hasTitleAffixes, "Document Title Links", "TITLELINKS", "CMPTitleAdjustments");
    add(t == 7, "Markup", "PLAINTEXT", "CMPHTML");
    add(mmd, "Metadata", "MMDMETADATA", "CMPMetaData");
    add(mmd || html5,
        html5 ? "HTML Elements" : (t >= 50 || traits.pandocSyntax ? "Pandoc Options" : "MultiMarkdown Options"),
        "MMDSETTINGS", "CMPHTML");
    add(t == 31 || t == 35, "LaTeX Options", "LATEX", "CMPLaTeX");
    add(true, "Transformations", "TRANSFORMATIONS", "CMPTransformations");
    add(true, "Replacements", "REPLACEMENTS", "CMPReplacements");
    add(true, "Statistics", "STATISTICS", "CMPStatistics");
    add(html5, "Tables & Lists", "EBOOKTABLES", "CMPTables");
    add(!html5 && !plain && t != 9, "Tables", "TABLES", "CMPTables");
    add(!script, mmd ? "Annotations" : "Footnotes & Comments", "FOOTNOTES", "CMPFootnotesComments");
    add(!plain && !ebook && t != 8, "Page Settings", "PAGESETTINGS", "CMPPageSettings");
    add(t == 1, "PDF Settings", "PDF", "CMPPDFSettings");
    add(traits.fullRichTextOptions && t != 0 && t != 1, "Compatibility", "RTF", "CMPRTFCompatibility");
    add(t == 30 || (t == 7 && !traits.sandboxed), "Processing", "MMDPROCESS", "CMPPostProcessing");
    return panes;
}

QString PLMCompileFormatOutputTypes::reselectedPane(const QString& previous, const QList<Pane>& panes)
{
    const auto listed = [&](const QString& identifier) {
        return std::any_of(panes.begin(), panes.end(), [&](const Pane& pane) { return pane.identifier == identifier; });
    };
    if (listed(previous))
        return previous;
    if (previous == QLatin1String("TABLES") && listed(QStringLiteral("EBOOKTABLES")))
        return QStringLiteral("EBOOKTABLES");
    if (previous == QLatin1String("EBOOKTABLES") && listed(QStringLiteral("TABLES")))
        return QStringLiteral("TABLES");
    return panes.isEmpty() ? QString() : panes.first().identifier;
}

QList<quint64> PLMCompileFormatOutputTypes::supportedTypes(const QVariantMap& options)
{
    QList<quint64> types;
    for (const QVariant& value : options.value(PLMCompileFormatSupportedFileTypes).toList())
        types << value.toULongLong();
    return compileformatoutputtypes::sorted(types);
}

QList<quint64> PLMCompileFormatOutputTypes::supportedTypesExcludingUnavailable(
    const QList<quint64>& types, const Tools& tools)
{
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
    if (types.isEmpty())
        types = fullList();
    const QList<quint64> changed = wholeGroup ? fileTypesInSameGroupAsFileType(type) : QList<quint64> {type};
    for (quint64 each : changed) {
        if (on && !types.contains(each))
            types << each;
        else if (!on)
            types.removeAll(each);
    }
    types = compileformatoutputtypes::sorted(types);
    if (supportedTypesExcludingUnavailable(types, tools).isEmpty())
        return std::nullopt;
    // Types this computer cannot produce stay stored: the format may be shared with one that can.
    QVariantList stored;
    if (types != fullList()) {
        for (quint64 each : std::as_const(types))
            stored << qint64(each);
    }
    return stored;
}

QList<PLMCompileFormatOutputTypes::MenuEntry> PLMCompileFormatOutputTypes::typeMenu(
    const QVariantMap& options, const Tools& tools)
{
    const QList<quint64> supported = supportedTypesExcludingUnavailable(supportedTypes(options), tools);
    QList<MenuEntry> entries;
    quint64 lastGroup = 0;
    for (quint64 type : templateTypes()) {
        if ((type == PLMCompileOutputType::MultiMarkdownPDF && !tools.multiMarkdownPDF)
            || (isCompileOutputTypeBetween(
                    type, PLMCompileOutputType::MultiMarkdownLaTeX, PLMCompileOutputType::MultiMarkdownFlatODT)
                && !tools.multiMarkdownConverter)
            || (type >= PLMCompileOutputType::PandocDOCX && !tools.pandoc))
            continue;
        const bool offered = supported.isEmpty()
            ? (type != PLMCompileOutputType::EPub2 && type != PLMCompileOutputType::KindleMobi)
            : supported.contains(type);
        if (!offered)
            continue;
        const quint64 group = fileTypesInSameGroupAsFileType(type).first();
        if (!entries.isEmpty() && group != lastGroup)
            entries.append({0, true});
        entries.append({type, false});
        lastGroup = group;
    }
    if (!entries.isEmpty() && entries.last().separator)
        entries.removeLast();
    return entries;
}
