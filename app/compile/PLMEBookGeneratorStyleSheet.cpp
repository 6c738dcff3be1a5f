/*
 * Builds the stylesheet of an e-book from the compile format, the project settings, the styles and
 * the text. prepareCSSInfoFromText has to run before cssString: it fills m_usedStyleIDs and
 * m_cssNamesForStyles, from which cssString decides which styles get a rule and under what class
 * name. Style identifiers found in the format pass through projectStyleIDForCompileStyleID before
 * they are compared with the uuids in the styles manager. cssString then loads a JXCSSHelper with
 * the collected settings and joins its output with the custom CSS of the format. Where
 * m_compileDraftHelper is null, the methods give an empty, false or unchanged result.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileLinkedImagesOutsideProject.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXCSSHelper.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

#include <QSet>

namespace plmebookgeneratorstylesheet {

// Takes attributes stored either as an Attributes value or as a plain map. A variant that is
// neither ends as an empty set, because toMap then returns an empty map.
platform::Attributes attributesOfCSS(const QVariant& value)
{
    if (value.canConvert<platform::Attributes>())
        return value.value<platform::Attributes>();
    return platform::Attributes(value.toMap());
}

// Stops at the first run that counts. A number counts when it is not zero, so a baseline offset of
// 0.0 is ignored and one of 2.0 is found. A value that is not a double, int or qint64 counts by
// being there, even if it converts to 0.
bool textHasAttributeCSS(const platform::AttributedString& text, const QString& name)
{
    bool found = false;
    text.enumerateAttribute(
        name, platform::Range(0, text.length()), {}, [&](const QVariant& value, platform::Range, bool& stop) {
            if (value.isValid() && !value.isNull() && value.toDouble() != 0.0)
                found = stop = true;
            else if (value.isValid() && !value.isNull() && value.metaType() != QMetaType::fromType<double>()
                && value.metaType() != QMetaType::fromType<int>() && value.metaType() != QMetaType::fromType<qint64>())
                found = stop = true;
        });
    return found;
}

} // namespace plmebookgeneratorstylesheet

using namespace plmebookgeneratorstylesheet;

QString PLMEBookGenerator::projectStyleIDForCompileStyleID(const QString& identifier) const
{
    if (!m_compileDraftHelper || identifier.isEmpty())
        return identifier;
    // An identifier missing from the map stands for itself, so one that is already a project
    // identifier passes through unchanged.
    return m_compileDraftHelper->compileToProjectStylesIDMap().value(identifier, identifier);
}

// Appends the lowest free number, starting at 1: with "body" and "body1" taken, "body" becomes
// "body2". The comparison is case-sensitive, and the unnamed flag has no effect on the result.
QString PLMEBookGenerator::uniqueCSSClassNameForName_existingCSSNames_styleDefinedByCompile(
    const QString& name, const QStringList& existingNames, bool)
{
    if (!existingNames.contains(name))
        return name;
    for (qint64 number = 1;; ++number) {
        const QString candidate = QStringLiteral("%1%2").arg(name).arg(number);
        if (!existingNames.contains(candidate))
            return candidate;
    }
}

void PLMEBookGenerator::prepareCSSInfoFromText()
{
    // Cleared before the helper is checked, so that a repeated call does not keep results for an
    // earlier text. Without a helper both stay empty and centerToCInCSS keeps its former value.
    m_usedStyleIDs.clear();
    m_cssNamesForStyles.clear();
    if (!m_compileDraftHelper)
        return;
    if (m_textContent) {
        const platform::AttributedString& text = *m_textContent;
        // The set makes the duplicate test quick, while m_usedStyleIDs keeps the order of first
        // appearance.
        QSet<QString> seen;
        const auto add = [&](const QVariant& value) {
            const QString id = value.toString();
            if (!id.isEmpty() && !seen.contains(id)) {
                seen.insert(id);
                m_usedStyleIDs.append(id);
            }
        };
        text.enumerateAttribute(JXParagraphStyleIDAttributeName, platform::Range(0, text.length()), {},
            [&](const QVariant& value, platform::Range range, bool&) {
                add(value);
                // Character styles are looked up inside the paragraph run at hand, so a paragraph
                // style is listed ahead of the character styles first met within it.
                text.enumerateAttribute(JXCharacterStyleIDAttributeName, range, {},
                    [&](const QVariant& character, platform::Range, bool&) { add(character); });
            });
    }
    const QVariantMap format = m_compileDraftHelper->formatCompileOptions();
    for (const QVariant& entry : format.value(PLMCompileFormatStyles).toList()) {
        const QVariantMap style = entry.toMap();
        const QString id = projectStyleIDForCompileStyleID(style.value(PLMCompileFormatStyleIdentifier).toString());
        const QString className = style.value(PLMCompileFormatStyleCSSClassName).toString();
        // These names must be in the map before the loop over the project's styles, which leaves
        // alone each style that already has one. If two entries lead to the same project
        // identifier, the later one replaces the earlier.
        if (!id.isEmpty() && !className.isEmpty())
            m_cssNamesForStyles.insert(id, className);
    }
    // Generated names are unique among themselves only: an explicit name of the format may repeat one.
    QStringList generated;
    for (const JXStyleRef& style : m_compileDraftHelper->stylesManager().styles()) {
        if (!style || m_cssNamesForStyles.contains(style->uuid()))
            continue;
        QString base = JXCSSHelper::cssClassNameForName(style->name()).value_or(QString());
        // A style whose name yields no class name falls back on "s" or "p". Two such paragraph
        // styles become "p" and "p1".
        if (base.isEmpty())
            base = style->isCharacterStyle() ? QStringLiteral("s") : QStringLiteral("p");
        const QString name = uniqueCSSClassNameForName_existingCSSNames_styleDefinedByCompile(base, generated, false);
        generated.append(name);
        m_cssNamesForStyles.insert(style->uuid(), name);
    }
    centerToCInCSS = m_compileDraftHelper->projectCompileOptions().value(PLMCompileProjectEBookCenterHTMLToC).toBool();
}

// Project identifiers of the styles the format assigns to special elements. cssString writes rules
// for them even if the text never uses them, except when the CSS source is 1. An empty result is
// given as nullopt.
std::optional<QStringList> PLMEBookGenerator::compulsoryStyleIDs() const
{
    if (!m_compileDraftHelper)
        return std::nullopt;
    const QVariantMap format = m_compileDraftHelper->formatCompileOptions();
    QStringList ids;
    for (const QString& key : {PLMCompileFormatMMDBlockQuoteStyleID, PLMCompileFormatMMDCodeBlockStyleID,
             PLMCompileFormatMMDCodeSpanStyleID, PLMCompileFormatMMDCaptionStyleID, PLMCompileFormatPageTitleStyleID,
             PLMCompileFormatFootnotesStyleIdentifier, PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier}) {
        const QString id = format.value(key).toString();
        if (!id.isEmpty())
            ids.append(projectStyleIDForCompileStyleID(id));
    }
    return ids.isEmpty() ? std::nullopt : std::optional<QStringList>(ids);
}

// The same keys as in compulsoryStyleIDs, less the code span style. cssString passes these
// identifiers on as exceptions to the removal of head indents.
std::optional<QStringList> PLMEBookGenerator::stylesToIgnoreFlattenIndents() const
{
    if (!m_compileDraftHelper)
        return std::nullopt;
    const QVariantMap format = m_compileDraftHelper->formatCompileOptions();
    QStringList ids;
    for (const QString& key : {PLMCompileFormatMMDBlockQuoteStyleID, PLMCompileFormatMMDCodeBlockStyleID,
             PLMCompileFormatMMDCaptionStyleID, PLMCompileFormatPageTitleStyleID,
             PLMCompileFormatFootnotesStyleIdentifier, PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier}) {
        const QString id = format.value(key).toString();
        if (!id.isEmpty())
            ids.append(projectStyleIDForCompileStyleID(id));
    }
    return ids.isEmpty() ? std::nullopt : std::optional<QStringList>(ids);
}

bool PLMEBookGenerator::usesFirstLetterSpan() const
{
    if (!m_compileDraftHelper)
        return false;
    // The layouts may be stored as a list or as a map. Converting to the wrong one of the two
    // gives an empty container, so at most one of the loops has anything to visit.
    const QVariant layouts = m_compileDraftHelper->formatCompileOptions().value(PLMCompileFormatSectionLayouts);
    const QVariantList list = layouts.toList();
    for (const QVariant& layout : list)
        if (layout.toMap().value(PLMSectionLayoutAddFirstLetterCSSStyle).toBool())
            return true;
    for (const QVariant& layout : layouts.toMap())
        if (layout.toMap().value(PLMSectionLayoutAddFirstLetterCSSStyle).toBool())
            return true;
    return false;
}

QString PLMEBookGenerator::cssString()
{
    if (!m_compileDraftHelper)
        return {};
    const QVariantMap format = m_compileDraftHelper->formatCompileOptions();
    const QVariantMap project = m_compileDraftHelper->projectCompileOptions();
    // An EPub3 book counts as Kindle output only when it is to be converted. It still differs from
    // KindleKF8 below, where the list settings are chosen.
    const bool kindle = m_eBookType == KindleKF8 || (m_eBookType == EPub3 && m_optimizeEpub3ForKindleConversion);
    const qint64 outputType = kindle ? JXCSSHelper::KindleOutputType : 1;
    // Source 1 puts the custom CSS ahead of a reduced, styles-only output. Source 2 puts the full
    // output ahead of the custom CSS. With another value the custom CSS is left out and the full
    // output stands alone.
    const qint64 source = format.value(PLMCompileFormatEBookCSSSource).toLongLong();
    // An e-book converter that reads the book (a Kindle conversion) takes in the files the stylesheet names.
    const QString custom = PLMCompileLinkedImagesOutsideProject::styleSheetWithFilesOutsideProjectChecked(
        format.value(PLMCompileFormatEBookCustomCSS).toString(), QString(),
        [this](const QString& path) { return m_compileDraftHelper->outsideFiles().isInsideProjectPackage(path); },
        [this](const QStringList& paths) {
            return m_compileDraftHelper->outsideFiles().mayUseFilesOutsideProject(paths);
        });
    const bool firstLetter = usesFirstLetterSpan();

    QSet<QString> definedByFormat;
    for (const QVariant& entry : format.value(PLMCompileFormatStyles).toList())
        definedByFormat.insert(
            projectStyleIDForCompileStyleID(entry.toMap().value(PLMCompileFormatStyleIdentifier).toString()));
    const QStringList compulsory = compulsoryStyleIDs().value_or(QStringList());
    const QString blockQuote
        = projectStyleIDForCompileStyleID(format.value(PLMCompileFormatMMDBlockQuoteStyleID).toString());
    const QString caption = projectStyleIDForCompileStyleID(format.value(PLMCompileFormatMMDCaptionStyleID).toString());
    const QString codeBlock
        = projectStyleIDForCompileStyleID(format.value(PLMCompileFormatMMDCodeBlockStyleID).toString());
    const QString codeSpan
        = projectStyleIDForCompileStyleID(format.value(PLMCompileFormatMMDCodeSpanStyleID).toString());

    QVariantList styles;
    for (const JXStyleRef& style : m_compileDraftHelper->stylesManager().styles()) {
        if (!style)
            continue;
        const QString id = style->uuid();
        const QString className = m_cssNamesForStyles.value(id).toString();
        // Without a class name there is nothing to write a rule for. This also skips all styles if
        // prepareCSSInfoFromText has not run.
        if (className.isEmpty())
            continue;
        // The section layouts ask for the first-letter style, not a style run in the text, so it
        // has to be kept although m_usedStyleIDs may lack it. The class name is compared in lower
        // case, so "First-Letter" matches too.
        const bool firstLetterStyle
            = firstLetter && style->isCharacterStyle() && className.toLower() == QLatin1String("first-letter");
        const bool used = m_usedStyleIDs.contains(id);
        QVariantMap entry = style->values();
        entry.insert(JXCSSStyleClassNameKey, className);
        if (source == 1) {
            // With source 1, styles that the format defines or overrides get no generated rule,
            // which leaves their look to the custom CSS.
            if (definedByFormat.contains(id) || m_compileDraftHelper->overriddenProjectStylesIDs().contains(id))
                continue;
            if (!used && !firstLetterStyle)
                continue;
        } else {
            if (!used && !compulsory.contains(id) && !firstLetterStyle)
                continue;
            // Tells the helper which special role the style has, 0 being none. The first match
            // wins: a style serving as both block quote and caption gets 1, not 2.
            qint64 block = 0;
            if (id == blockQuote)
                block = 1;
            else if (id == caption)
                block = 2;
            else if (id == codeBlock)
                block = 3;
            else if (id == codeSpan)
                block = 4;
            entry.insert(JXStyleCSSBlockTypeKey, block);
        }
        styles.append(entry);
    }

    JXCSSHelper helper;
    helper.setOutputType(outputType);
    const QVariant base = format.value(PLMCompileFormatEBookBaseAttributes);
    // A format without base attributes passes nullopt, which keeps "not set" distinct from an
    // empty set of attributes.
    helper.setBaseFormatting(
        base.isValid() ? std::optional<platform::Attributes>(attributesOfCSS(base)) : std::nullopt);
    helper.setStyles(styles);
    // The stylesheet generator wants class name to declarations.
    QVariantMap directClasses;
    // m_directFormattingStylesInfo is keyed by the declarations, so key and value change places
    // here. If two entries share a class name, the one visited last remains.
    for (auto it = m_directFormattingStylesInfo.cbegin(); it != m_directFormattingStylesInfo.cend(); ++it)
        directClasses.insert(it.value().toString(), it.key());
    helper.setDirectFormattingStylesInfo(directClasses);
    helper.setRemovesHeadIndentsAfterOtherElements(
        format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements).toBool());
    helper.setRemovesHeadIndentsAfterHeadings(
        format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings).toBool());
    helper.setRemovesHeadIndentsAfterSeparators(
        format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators).toBool());
    helper.setRemovesheadIndentsAfterBlankLines(
        format.value(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines).toBool());
    helper.setStylesToIgnoreHeadIndentRemoval(stylesToIgnoreFlattenIndents().value_or(QStringList()));
    if (source == 1) {
        helper.setOutputsStylesOnly(true);
        const QString generated = helper.cssString();
        // The blank line is added only when there is text on both sides of it. Where selectors
        // weigh the same, the generated rules win here because they come last.
        return custom + (!custom.isEmpty() && !generated.isEmpty() ? QStringLiteral("\n\n") : QString()) + generated;
    }

    const platform::AttributedString text = m_textContent.value_or(platform::AttributedString());
    helper.setTableStyle(format.value(PLMCompileFormatEBookTableCSSStyle).toLongLong());
    // Only KindleKF8 reads the Kindle keys. An EPub3 book meant for Kindle conversion reads the
    // EPub keys and has the values translated below.
    qint64 numbered = format
                          .value(m_eBookType == KindleKF8 ? PLMCompileFormatKindleNumberedListCSSStyle
                                                          : PLMCompileFormatEPubNumberedListCSSStyle)
                          .toLongLong();
    qint64 bullets = format
                         .value(m_eBookType == KindleKF8 ? PLMCompileFormatKindleBulletsCSSStyle
                                                         : PLMCompileFormatEPubBulletsCSSStyle)
                         .toLongLong();
    // Replaces some list styles when the EPub3 is to be converted: numbered 2 and 3 become 5,
    // numbered 4 becomes 1, and bullets 2 and 3 become 1. Other values stay as they are. The else
    // matters, since each value must be translated once.
    if (m_eBookType == EPub3 && m_optimizeEpub3ForKindleConversion) {
        if (numbered == 2 || numbered == 3)
            numbered = 5;
        else if (numbered == 4)
            numbered = 1;
        if (bullets == 2 || bullets == 3)
            bullets = 1;
    }
    helper.setNumberedListStyle(numbered);
    helper.setBulletsStyle(bullets);
    // This looks at m_textContent itself, so the footnote attribute must still be in that text
    // when cssString runs.
    helper.setIncludesFootnotes(textHasAttributeCSS(text, JXFootnoteAttributeName));
    helper.setReduceFootnoteMarkerSize(format.value(PLMCompileFormatReduceEbookFootnoteMarkerFontSize).toBool());
    helper.setIncludesDefaultScriptwritingCSS(format.value(PLMCompileFormatEBookContainsScriptFormatting).toBool());
    helper.setCentersSeparatorStyle(PLMCompileDraftHelper::containsCustomSeparatorsInFormatCompileOptions(format));
    helper.setPagePaddingAttributes(
        PLMCompileDraftHelper::pagePaddingCSSInfoForCompileOptions(format).value_or(QVariantList()));
    helper.setIncludesDocumentSuffixStyle(!format.value(PLMCompileFormatDocumentSuffixString).toString().isEmpty());
    helper.setIncludesTableOfContentsStyles(true);
    helper.setCentersTableOfContents(centerToCInCSS);
    // Bold top-level entries need a generated table of contents that is not flat, besides the
    // setting itself.
    helper.setBoldTopLevelOfTableOfContents(project.value(PLMCompileProjectEBookGenerateHTMLToC).toBool()
        && !project.value(PLMCompileProjectEBookUseFlatTOC).toBool()
        && project.value(PLMCompileProjectEBookBoldTopLevelToCItems).toBool());
    helper.setUsesHyphenation(format.value(PLMCompileFormatUseHyphenation).toBool());
    helper.setIncludesSmallCaps(PLMCompileDraftHelper::containsSmallCapsSettingsInFormatCompileOptions(format));
    helper.setIncludesSuperOrSubscript(textHasAttributeCSS(text, platform::SuperscriptAttributeName)
        || textHasAttributeCSS(text, platform::BaselineOffsetAttributeName));
    const QString generated = helper.cssString();
    // Coming last, the custom rules override generated ones of equal weight.
    if (source == 2 && !custom.isEmpty())
        return generated + QStringLiteral("\n\n") + custom;
    return generated;
}
