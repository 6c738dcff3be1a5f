/*
 * Builds the styled sample text that shows what a section layout produces. The layout, the format
 * options and the file type are first boiled down to attributes and a Settings record; then title
 * line, metadata, synopsis, notes and text are appended in output order, each tagged with the
 * element it stands for. Changes to the whole preview, such as trimming, greying, layout prefix
 * and suffix, and font conversion, follow once the pieces are joined, and their order matters
 * because recorded ranges must still fit. A read-only preview imitates the compiled result, while
 * the formatting editor's preview keeps the layout's raw formatting and reports where text and
 * notes lie. Both entry points lead into the same long method and differ in the arguments they
 * pass.
 */
#include "PLMCompileSectionLayoutPreview.h"

#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/conversion/JXAttributedStringManuscriptUtilities.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <QCoreApplication>
#include <QRegularExpression>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// Stands in the sample strings where a separator would fall. It must match the literal inside
// formattingTextStrings() exactly, or the marker would show up in the preview.
const QString separatorMarker = QStringLiteral("{$SEPARATOR}");

QString previewTr(const char* text)
{
    // The translations are looked up under this context name, so changing it would make the
    // strings fall back to the untranslated text.
    return QCoreApplication::translate("PLMCompileDraftSheetController", text);
}

// A value may hold ready-made Attributes or a plain variant map, and both are accepted. A missing
// key gives empty attributes, so callers need not test for it.
Attributes attributesOf(const QVariantMap& layout, const QString& key)
{
    const QVariant value = layout.value(key);
    if (value.canConvert<Attributes>())
        return value.value<Attributes>();
    return Attributes(value.toMap());
}

// Accepts styled text or a plain string; a missing key gives empty text, which callers test with
// isEmpty().
AttributedString richTextOf(const QVariantMap& layout, const QString& key)
{
    const QVariant value = layout.value(key);
    if (value.canConvert<AttributedString>())
        return value.value<AttributedString>();
    return AttributedString(value.toString());
}

// The end is exclusive: a range at 5 with length 3 ends at 8, the index of the first character
// after it.
qsizetype previewEnd(Range range)
{
    return range.location + range.length;
}

// Appends the piece and marks it as the layout part it stands for; the range it took.
Range appendMarked(MutableAttributedString& text, const AttributedString& piece, const QString& element)
{
    const Range range(text.length(), piece.length());
    text.append(piece);
    // An empty piece adds no mark, but its zero-length range still tells the caller where it would
    // have stood.
    if (range.length > 0)
        text.addAttribute(PLMCompileElementTypeAttributeName, element, range);
    return range;
}

void mark(MutableAttributedString& text, Range range, const QString& element)
{
    if (range.length > 0)
        text.addAttribute(PLMCompileElementTypeAttributeName, element, range);
}

// Cases 1 and 2 both give capitals; 2 adds small caps, but just in the read-only preview, so the
// editor shows plain capitals for it. Any value other than 1, 2 or 3 leaves the text as it is.
AttributedString applyCase(const AttributedString& text, qint64 caseType, bool readOnly)
{
    switch (caseType) {
    case 1:
        return JXAttributedStringUtilities::uppercaseAttributedString(text);
    case 2:
        // Small caps are applied before uppercasing, because the conversion needs the original
        // lower-case letters to tell which ones to make small.
        if (readOnly)
            return JXAttributedStringUtilities::uppercaseAttributedString(
                JXAttributedStringUtilities::smallCapsAttributedStringAllowingTypographicalSmallCaps(text, false));
        return JXAttributedStringUtilities::uppercaseAttributedString(text);
    case 3:
        return JXAttributedStringUtilities::lowercaseAttributedString(text);
    default:
        return text;
    }
}

// Replaces every occurrence of the placeholder within range, resuming after each sample.
void replaceAll(MutableAttributedString& text, Range& range, const QString& placeholder, const QString& sample,
    Qt::CaseSensitivity sensitivity)
{
    qsizetype from = range.location;
    while (true) {
        const qsizetype found = text.string().indexOf(placeholder, from, sensitivity);
        // Matches come in ascending order, so the first one that reaches past the range ends the
        // search. The end is computed anew on each pass because every replacement changes the
        // length.
        if (found < 0 || found + placeholder.length() > previewEnd(range))
            return;
        text.replaceCharacters(Range(found, placeholder.length()), sample);
        // The caller's range follows the text: putting "1.1" in place of "<$hn>" shortens both by
        // 2, so a later pass over the same range still stops at the right character.
        range.length += sample.length() - placeholder.length();
        from = found + sample.length();
    }
}

// Takes the first installed family in list order, with the user font as the last resort, so the
// result is always filled in spite of the optional type.
std::optional<QFont> ebookBodyFont()
{
    for (const char* family : {"Palatino", "Georgia", "Baskerville", "Times New Roman"}) {
        if (platform::FontManager::isFamilyAvailable(QString::fromLatin1(family))) {
            QFont font(QString::fromLatin1(family));
            font.setPointSizeF(12);
            return font;
        }
    }
    return platform::FontManager::userFont(12);
}

// The choices shared by the helpers below, filled once near the start of the main method. The
// defaults describe the formatting editor: no separator, no indent flattening, no font override.
struct Settings {
    bool readOnly = false;
    bool plain = false;
    bool mmd = false;
    bool ebook = false;
    // True when text and notes take their look from the editor and not from the layout. It selects
    // the explanatory sentences as samples and turns on the grey colour.
    bool editorLook = false;
    qint64 indentOptions = 0;
    QString separator;
    std::optional<QFont> separatorsFont;
    std::optional<QFont> overrideFont;
};

} // namespace

const QVariantMap& PLMCompileSectionLayoutPreview::formattingTextStrings()
{
    // Built and translated on the first call and then kept, so a language change later in the same
    // run does not reach these strings. Notes and Text hold a separator marker, and Text also has
    // a word in asterisks; both are resolved when the pieces are built.
    static const QVariantMap strings {
        {QStringLiteral("Title"), previewTr("Section Title")},
        {QStringLiteral("MetaData"), previewTr("Metadata: Listed Here")},
        {QStringLiteral("Synopsis"),
            previewTr(
                "Synopsis text goes here. Frimba anu cree nalista thung pank lamax clum whik kurnap er berot. "
                "Prinquis ewayf helk twock ma, tharn xu gen wynlarce galph lamax sernag delm, furng whik quolt ux "
                "delm.")},
        {QStringLiteral("Notes"),
            QStringLiteral("Arul thung yiphras, menardis cree vo fli ma lamax menardis ux teng dwint epp urfa helk, "
                           "morvit arul wex nalista athran er wex. Epp la whik flim re xi flim xu wynlarce erc dri.\n"
                           "Lydran obrikt la nix vusp vo rhull, menardis ozlint xu, sernag cree?  Re gronk lydran su "
                           "ma, harle re ma obrikt.{$SEPARATOR}Galph pank nix ju groum. Dri, irpsa relnag gen groum "
                           "athran gra kurnap thung anu rhull galph.")},
        {QStringLiteral("Text"),
            QStringLiteral("Tharn, lamax quolt anu cree brul lamax teng whik gen. Ma pank anu yem gen ma erk ozlint "
                           "vo nix clum, ik quolt wex. Flim nalista, sernag kurnap ewayf zorl yem clum erc helk gronk "
                           "re wynlarce teng wex.\nMenardis fli, harle urfa anu quolt furng ti delm jince ju. Athran "
                           "fli relnag, ma yiphras kurnap clum jince *prinquis* velar delm arka.{$SEPARATOR}Ti relnag "
                           "lamax, vusp re anu morvit. Ozlint harle wex frimba menardis dwint.\nWhik vusp twock zeuhl "
                           "xu er rhull clum whik su. Rintax velar delm ewayf ozlint, gra irpsa. Clum rintax delm "
                           "quolt athran rhull arka rhull.")},
    };
    return strings;
}

// Fills in sample values for the hierarchical numbering tags and keeps range in step with the
// changing text, so the caller can pass the same range on to the next replacement.
void PLMCompileSectionLayoutPreview::replaceHierarchicalNumberingInPreviewText_range(
    MutableAttributedString& text, Range& range)
{
    text.beginEditing();
    replaceAll(text, range, QStringLiteral("<$hn>"), QStringLiteral("1.1"), Qt::CaseInsensitive);
    // The case-sensitive pass has to come before the case-insensitive one for the same letters. In
    // the other order "<$AHN>" would be caught by the second pass and shown as "a.1" where "A.1"
    // is wanted.
    replaceAll(text, range, QStringLiteral("<$AHN>"), QStringLiteral("A.1"), Qt::CaseSensitive);
    replaceAll(text, range, QStringLiteral("<$ahn>"), QStringLiteral("a.1"), Qt::CaseInsensitive);
    replaceAll(text, range, QStringLiteral("<$aon>"), QStringLiteral("I"), Qt::CaseInsensitive);
    replaceAll(text, range, QStringLiteral("<$hn_0>"), QStringLiteral("0.1"), Qt::CaseInsensitive);
    // These tags carry a number, so they cannot be matched as a fixed string. The loop finds the
    // opening, reads up to the next ">" and replaces the tag if digits alone lie between. An empty
    // number passes the digit test as well.
    const QString level = QStringLiteral("<$hn_level");
    qsizetype from = range.location;
    while (true) {
        const qsizetype found = text.string().indexOf(level, from, Qt::CaseInsensitive);
        if (found < 0 || found + level.length() > previewEnd(range))
            break;
        const qsizetype close = text.string().indexOf(QLatin1Char('>'), found + level.length());
        if (close < 0 || close >= previewEnd(range))
            break;
        const QString digits = text.string().mid(found + level.length(), close - found - level.length());
        const bool allDigits
            = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!allDigits) {
            // Resumes right after the opening and not after the ">", because another tag may begin
            // in between. In "<$hn_level<$hn_level2>" the first opening is skipped and the inner
            // tag is still replaced.
            from = found + level.length();
            continue;
        }
        const qsizetype length = close + 1 - found;
        text.replaceCharacters(Range(found, length), QStringLiteral("1.1"));
        // The sample "1.1" has 3 characters. For "<$hn_level2>", which has 12, the range shrinks
        // by 9.
        range.length += 3 - length;
        from = found + 3;
    }
    text.endEditing();
}

// Handles tags of the form "<$n#name>", in which the letter picks the number style. The letters
// are matched by case, so "r" gives "i" and "R" gives "I".
void PLMCompileSectionLayoutPreview::replaceReferenceNumbersInPreviewText_range(
    MutableAttributedString& text, Range& range)
{
    platform::NumberFormatter formatter(platform::NumberFormatter::Style::SpellOut);
    const QString one = formatter.stringFromNumber(1).toLower();
    const QList<std::pair<QString, QString>> samples {{QStringLiteral("n"), QStringLiteral("1")},
        {QStringLiteral("r"), QStringLiteral("i")}, {QStringLiteral("R"), QStringLiteral("I")},
        {QStringLiteral("l"), QStringLiteral("a")}, {QStringLiteral("L"), QStringLiteral("A")},
        {QStringLiteral("w"), one}, {QStringLiteral("W"), one.toUpper()},
        {QStringLiteral("t"),
            PLMCompilationTextMethods::numberString(1, &formatter, PLMCompilationTextMethods::NumberCaseCapitalized)}};
    for (const auto& [letter, sample] : samples) {
        const QRegularExpression expression(QStringLiteral("<\\$%1#\\S+>").arg(letter));
        QList<Range> matches;
        // Searching a copy of just the range keeps matches outside it untouched. Offsets found in
        // the copy are shifted by range.location to become positions in the full text.
        const QString within = text.string().mid(range.location, range.length);
        for (auto it = expression.globalMatch(within); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            matches << Range(range.location + match.capturedStart(), match.capturedLength());
        }
        // Replacing from the last match to the first keeps the earlier positions valid. "<$R#map>"
        // has 8 characters and becomes "I", which moves everything after it by 7 but nothing
        // before it.
        for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
            text.replaceCharacters(*it, sample);
            range.length += sample.length() - it->length;
        }
    }
}

void PLMCompileSectionLayoutPreview::
    applyInlineSeparatorToPreviewTextIfNecessary_separatorRange_readOnly_compileDraftHelper_blankLineSeparator_flattenIndentAfter_separatorsFont(
        MutableAttributedString& text, Range separatorRange, bool readOnly, PLMCompileDraftHelper* engine,
        const QString& separator, bool flattenIndentAfter, const std::optional<QFont>& separatorsFont)
{
    (void)engine;
    // Without a separator, or in the formatting editor, a single space joins the two sentences
    // around the marker, so the sample reads on as one paragraph.
    if (!readOnly || separator.isEmpty()) {
        text.replaceCharacters(separatorRange, QStringLiteral(" "));
        return;
    }
    const QString replacement = QStringLiteral("\n%1\n").arg(separator);
    text.replaceCharacters(separatorRange, replacement);
    // Covers the separator with both of its line breaks. For the separator "#" at position 100 the
    // replacement is 3 characters long, so the next paragraph starts at 103.
    const Range range(separatorRange.location, replacement.length());
    PLMCompileDraftHelper::cleanSeparatorRange_ofText_center_centeringRespectsIndents(range, text, true, false);
    if (separatorsFont)
        PLMCompileDraftHelper::applyFont_toSeparatorRange_ofText(*separatorsFont, range, text);
    if (flattenIndentAfter) {
        const qsizetype start = previewEnd(range);
        if (start < text.length()) {
            // The paragraph runs up to and including its line break, or to the end of the text
            // when there is none. The style is read at its first character and, with the
            // first-line indent set to 0, written over the whole paragraph.
            qsizetype stop = text.string().indexOf(QLatin1Char('\n'), start);
            stop = stop < 0 ? text.length() : stop + 1;
            platform::ParagraphStyle style
                = text.attribute(platform::ParagraphStyleAttributeName, start).value<platform::ParagraphStyle>();
            style.setFirstLineHeadIndent(0);
            text.addAttribute(
                platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(start, stop - start));
        }
    }
}

std::optional<MutableAttributedString> PLMCompileSectionLayoutPreview::
    formattingEditorPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_textRange_notesRange(
        const QVariantMap& layout, const QVariantMap& formatOptions, quint64 fileType, PLMCompileDraftHelper* engine,
        Range* textRange, Range* notesRange)
{
    // Passes readOnly as false and no format settings, so the layout's own attributes stay visible
    // and nothing is converted to the look of the output.
    return attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
        layout, formatOptions, fileType, engine, false, {}, textRange, notesRange);
}

namespace {

// A decoration text with its item placeholders and auto-numbers replaced by sample values.
AttributedString processed(const AttributedString& text, PLMCompileDraftHelper& engine, bool readOnly)
{
    const MutableAttributedString replaced
        = engine
              .attributedStringByReplacingBinderDocumentVariablesWithPlaceholdersInAttributedString_updateImageVariables(
                  text, readOnly);
    // Placeholders go first and auto-numbering second, so numbering tags that come in through a
    // placeholder value are also seen by the numbering step.
    return engine.autoNumberedAttributedStringFromAttributedString(replaced);
}

void handleSeparatorMarker(MutableAttributedString& piece, const Settings& settings, PLMCompileDraftHelper& engine)
{
    // One marker per piece is resolved, which suits the samples: each holds at most one. The
    // sentences about the editor hold none and pass through unchanged.
    const qsizetype marker = piece.string().indexOf(separatorMarker);
    if (marker >= 0)
        PLMCompileSectionLayoutPreview::
            applyInlineSeparatorToPreviewTextIfNecessary_separatorRange_readOnly_compileDraftHelper_blankLineSeparator_flattenIndentAfter_separatorsFont(
                piece, Range(marker, separatorMarker.length()), settings.readOnly, &engine, settings.separator,
                (settings.indentOptions & 4) != 0, settings.separatorsFont);
}

// A sample paragraph followed by an empty line, its first-line indents flattened as the output would.
MutableAttributedString samplePiece(const QString& sample, const Attributes& attributes, const Settings& settings)
{
    QString string = sample;
    // MultiMarkdown parts paragraphs with an empty line, so each single break in the sample is
    // doubled. The formatting editor keeps the single breaks.
    if (settings.mmd && settings.readOnly)
        string.replace(QLatin1Char('\n'), QStringLiteral("\n\n"));
    // The two closing breaks set off whatever follows. When the piece ends up last, the main
    // method removes them again and shortens the recorded range.
    MutableAttributedString piece(string + QStringLiteral("\n\n"), attributes);
    if (settings.readOnly && !settings.plain && settings.indentOptions != 0)
        piece.setAttributedString(
            PLMCompilationTextMethods::attributedStringByFlatteningFirstParagraphIndentsWithOptions(
                piece, int(settings.indentOptions)));
    return piece;
}

// Works on its own copy of the attributes and replaces just the paragraph style, so font and
// colour of the title parts remain.
Attributes withParagraphStyle(Attributes attributes, const QVariant& paragraphStyle)
{
    attributes.insert(platform::ParagraphStyleAttributeName, paragraphStyle);
    return attributes;
}

// The font of every run, converted as the output would set it: the face only, sizes kept.
void convertFonts(MutableAttributedString& text, const QFont& body, const std::optional<QFont>& monospace)
{
    JXAttributedStringAttributesConverter converter;
    converter.setConversionAttributes({{platform::FontAttributeName, QVariant::fromValue(body)}});
    converter.convertsFontOnly = true;
    // Keeps the point size of each run, so headings stay larger than the text even though all of
    // them take the new face.
    converter.preservesFontSize = true;
    converter.convertSuperscriptToBaselineOffsets = true;
    converter.setMonospaceFont(monospace);
    converter.convertTextStorage(text);
}

} // namespace

std::optional<MutableAttributedString>
PLMCompileSectionLayoutPreview::attributedStringPreviewForSectionLayout_compileDraftHelper(
    const QVariantMap& layout, PLMCompileDraftHelper* engine)
{
    // The engine is used right below, before the main method makes its own check, so null has to
    // be caught here too.
    if (!engine)
        return std::nullopt;
    const QVariantMap& format = engine->formatCompileOptions();
    // Settings are stored per format and looked up by the identifier of the current one. An
    // unknown identifier gives an empty map, which means no font override.
    const QVariantMap settings
        = engine->formatSettings().value(format.value(PLMCompileFormatIdentifier).toString()).toMap();
    // The null ranges matter: together with readOnly they make this a sheet preview, the kind that
    // also shows the layout's prefix and suffix texts.
    return attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
        layout, format, engine->compileFileType(), engine, true, settings, nullptr, nullptr);
}

std::optional<MutableAttributedString> PLMCompileSectionLayoutPreview::
    attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
        const QVariantMap& layout, const QVariantMap& formatOptions, quint64 fileType, PLMCompileDraftHelper* engine,
        bool readOnly, const QVariantMap& formatSettings, Range* textRange, Range* notesRange)
{
    // The main document supplies the default text attributes for the editor look. On this early
    // return textRange and notesRange are left as the caller set them.
    if (!engine || !engine->mainDocument())
        return std::nullopt;
    const QVariantMap& strings = formattingTextStrings();
    Settings settings;
    settings.readOnly = readOnly;
    settings.plain = PLMCompileDraftHelper::isPlainTextFormat(fileType);
    settings.mmd = PLMCompileDraftHelper::isMultiMarkdownFormat(fileType);
    settings.ebook = PLMCompileDraftHelper::isEBookFormat(fileType);
    const bool sheetEbook = PLMCompileDraftHelper::isHTML5EBookFormat(fileType);
    // Inserting the layout prefix at the front would shift every recorded range, so that step is
    // kept for callers that ask for no ranges.
    const bool sheetPreview = readOnly && !textRange && !notesRange;
    const auto formatFlag = [&](const QString& key) { return formatOptions.value(key).toBool(); };

    Attributes subtitleAttributes = attributesOf(layout, PLMSubtitlesAttributes);
    Attributes prefixAttributes = attributesOf(layout, PLMTitlePrefixAttributes);
    Attributes titleAttributes = attributesOf(layout, PLMTitleAttributes);
    Attributes suffixAttributes = attributesOf(layout, PLMTitleSuffixAttributes);
    Attributes metaDataAttributes = attributesOf(layout, PLMMetaDataAttributes);
    Attributes synopsisAttributes = attributesOf(layout, PLMSynopsisAttributes);
    Attributes notesAttributes = attributesOf(layout, PLMNotesAttributes);
    Attributes textAttributes = attributesOf(layout, PLMTextAttributes);
    // Tells whether the layout sets its own look for text and notes; if not, the read-only preview
    // falls back to the editor's look.
    bool own = layout.value(PLMSectionLayoutOverridesTextAndNotesFormatting).toBool();
    // For these e-books each set of attributes is first combined with the format's base formatting
    // and styles. Only notes and text may be overridden by the base, and only when the layout asks
    // for it.
    if (sheetEbook) {
        const Attributes base = attributesOf(formatOptions, PLMCompileFormatEBookBaseAttributes);
        const QVariantList styles = formatOptions.value(PLMCompileFormatStyles).toList();
        const bool useBase = layout.value(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting).toBool();
        for (Attributes* attributes : {&subtitleAttributes, &titleAttributes, &prefixAttributes, &suffixAttributes,
                 &metaDataAttributes, &synopsisAttributes})
            *attributes = ebookAttributesForSectionLayoutAttributes_baseFormatting_styles_overrideWithBaseFormatting(
                *attributes, base, styles, false);
        for (Attributes* attributes : {&notesAttributes, &textAttributes})
            *attributes = ebookAttributesForSectionLayoutAttributes_baseFormatting_styles_overrideWithBaseFormatting(
                *attributes, base, styles, useBase);
        // Using the base formatting counts as a look of its own. Otherwise the editor defaults
        // would be assigned further down and wipe out the attributes just computed.
        own = own || useBase;
    }

    const bool includeTitles = layout.value(PLMIncludeTitles).toBool();
    const bool includeMetaData = layout.value(PLMIncludeMetaData).toBool();
    const bool includeSynopsis = layout.value(PLMIncludeSynopses).toBool();
    const bool includeNotes = layout.value(PLMIncludeNotes).toBool();
    const bool includeText = layout.value(PLMIncludeText).toBool();
    const bool notesBeforeText = formatFlag(PLMCompileFormatNotesBeforeText);
    const bool subtitles = formatFlag(PLMCompileFormatIncludesSubtitles);
    const qint64 uppercaseWords = layout.value(PLMMainTextWordsToUppercaseInNewSections).toLongLong();
    const bool uppercaseSmallCaps = readOnly && layout.value(PLMMainTextUppercaseFirstWordsUseSmallCaps).toBool();

    // Plain text has no font to override, and e-books get their body font near the end, so neither
    // takes the override face.
    if (readOnly && !settings.plain && !settings.ebook
        && formatSettings.value(PLMFormatSettingsShouldOverrideFontFace).toBool()) {
        const QString name = formatSettings.value(PLMFormatSettingsFontOverrideFaceName).toString();
        // An empty name leaves the override unset, and the samples then do not mention a face. A
        // name that cannot be resolved falls back to the user font.
        if (!name.isEmpty())
            settings.overrideFont
                = platform::FontManager::fontWithName(name, 0).value_or(platform::FontManager::userFont());
    }
    settings.editorLook = readOnly && !own;
    if (settings.editorLook) {
        textAttributes = PLMProjectPreferencesController::defaultTextAttributesForMainDocument(engine->mainDocument());
        notesAttributes = PLMPreferences::defaultNotesAttributes();
    }
    // The first matching option wins and fixes the whole value. Otherwise two independent choices
    // are added: flattening after separators gives 6, flattening after headings adds 16, so both
    // together give 22.
    if (readOnly && sheetEbook) {
        if (formatFlag(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements))
            settings.indentOptions = 30;
        else if (formatFlag(PLMCompileFormatEBookRemoveHeadIndentFromFirstRegularParagraph))
            settings.indentOptions = 2;
        else
            settings.indentOptions = (formatFlag(PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators)          ? 6
                                             : formatFlag(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines) ? 4
                                                                                                                 : 0)
                + (formatFlag(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings) ? 16 : 0);
    } else if (readOnly) {
        // In the other formats the layout itself picks the indent handling. An unlisted value
        // keeps 0, which switches flattening off.
        switch (layout.value(PLMSectionLayoutHeadIndentsOverrideType).toLongLong()) {
        case 1:
            settings.indentOptions = 2;
            break;
        case 2:
            settings.indentOptions = 6;
            break;
        case 3:
            settings.indentOptions = 62;
            break;
        default:
            break;
        }
    }
    // Left empty for the formatting editor, where the separator marker turns into a space anyway.
    if (readOnly)
        settings.separator = layout.value(PLMBlankLineSeparatorString).toString();
    if (formatFlag(PLMCompileFormatOverrideSeparatorsFont)
        && PLMCompileDraftHelper::canOverrideSeparatorFontForFileType(fileType)) {
        const QVariant font = formatOptions.value(PLMCompileFormatSeparatorsFont);
        if (font.canConvert<QFont>())
            settings.separatorsFont = font.value<QFont>();
    }
    const QString prefixString = layout.value(PLMTitlePrefixString).toString();
    QString suffixString = layout.value(PLMTitleSuffixString).toString();
    const bool runInFlag = layout.value(PLMPlaceTitleAsRunInHead).toBool();

    QString openHashes, closeHashes;
    bool closing = false;
    if (settings.mmd) {
        closing = formatFlag(PLMCompileFormatMMDAddClosingHashesToTitles);
        const qint64 count = layout.value(PLMMMDNumberOfHashes).toLongLong();
        QString marker;
        // A run-in title shares its line with the text, so it cannot be a heading and gets no
        // hashes. This tests the layout flag and not the read-only runIn value below, so the
        // hashes are missing in the formatting editor too.
        if (!includeMetaData && runInFlag)
            marker.clear();
        else if (count < 0)
            marker = QStringLiteral("#");
        else if (count > 0)
            marker = PLMCompileDraftHelper::fixedNumberMultiMarkdownLevelMarkersForSectionLayout(layout);
        if (!marker.isEmpty()) {
            // The space belongs to the marker: "##" gives "## " in front and " ##" behind. An
            // empty openHashes later means that no heading is written at all.
            openHashes = marker + QLatin1Char(' ');
            if (closing)
                closeHashes = QLatin1Char(' ') + marker;
        }
    }
    const bool prefixInside = layout.value(PLMMMDPlacesTitlePrefixInsideHashes).toBool();
    const bool suffixInside = layout.value(PLMMMDPlacesTitleSuffixInsideHashes).toBool();
    // Hashes and joining spaces take the look of their neighbour but not its character style id,
    // so that they do not count as styled text.
    const auto withoutCharacterStyle = [](Attributes attributes) {
        attributes.remove(JXCharacterStyleIDAttributeName);
        return attributes;
    };

    // A run-in title shares the paragraph of what follows it.
    bool runIn = readOnly && !includeMetaData && runInFlag;
    if (runIn && subtitles)
        runIn = includeText ? (!includeSynopsis && !includeNotes) : !(includeSynopsis && includeNotes);
    if (runIn) {
        // The title takes the paragraph style of the piece it runs into: the synopsis if included,
        // then notes that precede the text, otherwise the text. One paragraph cannot have two
        // styles, so all three title parts receive the same one.
        const Attributes& into = includeSynopsis ? synopsisAttributes
            : (includeNotes && notesBeforeText)  ? notesAttributes
                                                 : textAttributes;
        const QVariant style = into.contains(platform::ParagraphStyleAttributeName)
            ? into.value(platform::ParagraphStyleAttributeName)
            : QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle());
        prefixAttributes = withParagraphStyle(prefixAttributes, style);
        titleAttributes = withParagraphStyle(titleAttributes, style);
        suffixAttributes = withParagraphStyle(suffixAttributes, style);
    }
    // With a run-in the title opens the paragraph, so the indent has to be taken off the title
    // pieces as well as the body sample.
    const bool flattenTitleLine = readOnly && runIn && settings.indentOptions != 0;
    const auto titlePiece = [&](const QString& string, const Attributes& attributes) {
        const AttributedString piece(string, attributes);
        return flattenTitleLine ? PLMCompilationTextMethods::attributedStringByFlatteningFirstParagraphIndent(piece)
                                : piece;
    };
    // Prefix or suffix: processed, its case applied, numbering samples filled in, appended and marked.
    const auto appendDecoration = [&](MutableAttributedString& preview, const QString& string,
                                      const Attributes& attributes, const QString& caseKey, const QString& element) {
        // The case is applied before the numbering samples go in, so the samples keep their own
        // case: the "I" put in for "<$aon>" stays a capital even when the prefix is lower-cased.
        MutableAttributedString piece(applyCase(processed(titlePiece(string, attributes), *engine, readOnly),
            layout.value(caseKey).toLongLong(), readOnly));
        Range range(0, piece.length());
        replaceHierarchicalNumberingInPreviewText_range(piece, range);
        replaceReferenceNumbersInPreviewText_range(piece, range);
        const Range appended = appendMarked(preview, piece, element);
        // Spaces at the edge of a styled prefix or suffix lose the character style, which needs
        // the neighbouring text and is therefore done after appending.
        if (attributes.contains(JXCharacterStyleIDAttributeName))
            PLMCompileDraftHelper::removeAttribute_fromWhitespaceAroundRange_ofText(
                JXCharacterStyleIDAttributeName, appended, preview);
    };

    MutableAttributedString preview;
    // A prefix or suffix is shown even when the title itself is switched off, so each step below
    // has to cope with any of the three parts missing.
    if (includeTitles || !prefixString.isEmpty() || !suffixString.isEmpty()) {
        const bool hashes = settings.mmd && !runIn && !openHashes.isEmpty();
        // With the prefix inside, the hashes open the line. They are marked and styled as the
        // first part that exists: prefix, then title, then suffix.
        if (hashes && prefixInside) {
            const QString element = !prefixString.isEmpty() ? QStringLiteral("TitlePrefix")
                : includeTitles                             ? QStringLiteral("Title")
                                                            : QStringLiteral("TitleSuffix");
            const Attributes& attributes = !prefixString.isEmpty() ? prefixAttributes
                : includeTitles                                    ? titleAttributes
                                                                   : suffixAttributes;
            appendMarked(preview, AttributedString(openHashes, withoutCharacterStyle(attributes)), element);
        }
        // Records whether a prefix or title has been written. Hashes alone do not count.
        bool precedes = false;
        if (!prefixString.isEmpty()) {
            appendDecoration(
                preview, prefixString, prefixAttributes, PLMTitlePrefixCase, QStringLiteral("TitlePrefix"));
            precedes = true;
        }
        // With the prefix outside, the hashes follow it. They need something to enclose, either a
        // title or a suffix placed inside. A prefix "Ch " and the marker "##" give "Ch ## Section
        // Title".
        if (hashes && !prefixInside && (includeTitles || (!suffixString.isEmpty() && suffixInside))) {
            appendMarked(preview,
                AttributedString(openHashes, withoutCharacterStyle(includeTitles ? titleAttributes : suffixAttributes)),
                includeTitles ? QStringLiteral("Title") : QStringLiteral("TitleSuffix"));
        }
        Range titleRange = Range::notFound();
        if (includeTitles) {
            titleRange = appendMarked(preview,
                applyCase(titlePiece(strings.value(QStringLiteral("Title")).toString(), titleAttributes),
                    layout.value(PLMTitleCase).toLongLong(), readOnly),
                QStringLiteral("Title"));
            precedes = true;
        }
        // Closes the heading before a suffix that stands outside the hashes. A suffix placed
        // inside gets its closing hashes further down, after it has been appended.
        if (closing && !runIn && !suffixInside && (includeTitles || (!prefixString.isEmpty() && prefixInside))
            && !closeHashes.isEmpty()) {
            appendMarked(preview, AttributedString(closeHashes, withoutCharacterStyle(titleAttributes)),
                includeTitles                 ? QStringLiteral("Title")
                    : !suffixString.isEmpty() ? QStringLiteral("TitleSuffix")
                                              : QStringLiteral("TitlePrefix"));
        }
        if (!suffixString.isEmpty()) {
            // A leading line break is written on its own, so that flattening and casing work on
            // the visible line of the suffix and not on an empty first paragraph.
            if (suffixString.startsWith(QLatin1Char('\n')) && precedes) {
                appendMarked(
                    preview, AttributedString(QStringLiteral("\n"), suffixAttributes), QStringLiteral("TitleSuffix"));
                // This changes what later tests see: a suffix of just a line break is now empty,
                // so the end of the line takes the title's attributes and mark.
                suffixString.remove(0, 1);
            }
            if (!suffixString.isEmpty())
                appendDecoration(
                    preview, suffixString, suffixAttributes, PLMTitleSuffixCase, QStringLiteral("TitleSuffix"));
        }
        if (titleRange.location != Range::NotFound && titleAttributes.contains(platform::ParagraphStyleAttributeName)) {
            const qsizetype start = preview.string().lastIndexOf(QLatin1Char('\n'), titleRange.location - 1) + 1;
            preview.addAttribute(platform::ParagraphStyleAttributeName,
                titleAttributes.value(platform::ParagraphStyleAttributeName), Range(start, preview.length() - start));
        }
        // Closing hashes, line breaks and the joining space are appended unmarked from here on and
        // then marked together as one stretch that belongs to the last title part.
        const qsizetype closeStart = preview.length();
        if (suffixInside && closing && !runIn && !closeHashes.isEmpty())
            preview.append(AttributedString(closeHashes, withoutCharacterStyle(suffixAttributes)));
        const Attributes endAttributes = !suffixString.isEmpty() ? suffixAttributes
            : includeTitles                                      ? titleAttributes
                                                                 : prefixAttributes;
        // A normal title ends its line, and a MultiMarkdown heading gets an empty line as well. A
        // run-in title gets one space before the body, unless it already ends in white space or no
        // body follows.
        if (!runIn) {
            preview.append(AttributedString(QStringLiteral("\n"), endAttributes));
            if (settings.mmd && !openHashes.isEmpty())
                preview.append(AttributedString(QStringLiteral("\n"), endAttributes));
        } else if ((includeText || includeNotes || includeSynopsis)
            && !(preview.length() > 0 && preview.string().back().isSpace())) {
            preview.append(AttributedString(QStringLiteral(" "), withoutCharacterStyle(endAttributes)));
        }
        mark(preview, Range(closeStart, preview.length() - closeStart),
            !suffixString.isEmpty() ? QStringLiteral("TitleSuffix")
                : includeTitles     ? QStringLiteral("Title")
                                    : QStringLiteral("TitlePrefix"));
    }

    const AttributedString layoutPrefix = richTextOf(layout, PLMSectionLayoutPrefixText);
    const bool prefixAfterTitle = layout.value(PLMSectionLayoutPlacePrefixAfterTitle).toBool();
    // Appended before the text and notes are placed, so it sits between title and body. The case
    // where it goes in front of everything is handled near the end.
    if (sheetPreview && prefixAfterTitle && !layoutPrefix.isEmpty())
        preview.append(processed(layoutPrefix, *engine, readOnly));

    if (includeMetaData) {
        appendMarked(preview,
            AttributedString(QStringLiteral("%1%2\n\n")
                                 .arg(settings.mmd ? QStringLiteral("\t") : QString(),
                                     strings.value(QStringLiteral("MetaData")).toString()),
                metaDataAttributes),
            QStringLiteral("MetaData"));
    }
    const auto appendSubtitle = [&](const char* name) {
        // In MultiMarkdown the name is set in bold, and the two spaces before the break force a
        // line break, giving "**Notes**  ". Without them the name would flow into the sample
        // below.
        appendMarked(preview,
            AttributedString(QStringLiteral("%1%2%3\n")
                                 .arg(settings.mmd ? QStringLiteral("**") : QString(), previewTr(name),
                                     settings.mmd ? QStringLiteral("**  ") : QString()),
                subtitleAttributes),
            QStringLiteral("Subtitle"));
    };
    if (includeSynopsis) {
        // A subtitle is there to tell parts apart, so it is left out when the synopsis is the only
        // part. Notes and text follow the same rule.
        if (subtitles && (includeText || includeNotes))
            appendSubtitle("Synopsis");
        appendMarked(preview,
            samplePiece(strings.value(QStringLiteral("Synopsis")).toString(), synopsisAttributes, settings),
            QStringLiteral("Synopsis"));
    }
    // A part that is not included keeps an empty range at 0. That is also what the caller
    // receives, and the greying step skips it.
    Range notes(0, 0), text(0, 0);
    // Kept as a lambda because the notes are written at one of two places, before or after the
    // text, depending on the format.
    const auto appendNotes = [&] {
        if (subtitles && (includeText || includeSynopsis))
            appendSubtitle("Notes");
        QString sample;
        // The sentences about the editor stand only where the editor's look is shown.
        if (settings.editorLook && !settings.overrideFont)
            sample = previewTr("Notes go here. (Formatting will be based on how notes text appears in the editor.)");
        else if (settings.editorLook)
            sample = previewTr("Notes go here. (Formatting will be based on how notes text appears in the editor, but "
                               "using the font font face \"%1\".)")
                         .arg(platform::FontManager::fullName(*settings.overrideFont));
        else
            sample = previewTr("Notes go here. ") + strings.value(QStringLiteral("Notes")).toString();
        MutableAttributedString piece = samplePiece(sample, notesAttributes, settings);
        // The separator is put in before the piece is appended and measured, so the recorded range
        // already has the final length of the sample.
        handleSeparatorMarker(piece, settings, *engine);
        notes = appendMarked(preview, piece, QStringLiteral("Notes"));
    };
    if (includeNotes && notesBeforeText)
        appendNotes();
    if (includeText) {
        if (subtitles && (includeSynopsis || includeNotes))
            appendSubtitle("Text");
        QString sample;
        if (settings.editorLook && !settings.overrideFont)
            sample = previewTr("Main text formatting will be based on how text appears in the editor.");
        else if (settings.editorLook)
            sample
                = previewTr("Main text formatting will be based on how text appears in the editor, but using the font "
                            "face \"%1\".")
                      .arg(platform::FontManager::fullName(*settings.overrideFont));
        else
            sample = strings.value(QStringLiteral("Text")).toString();
        MutableAttributedString piece = samplePiece(sample, textAttributes, settings);
        const QString italic = QStringLiteral("*prinquis*");
        // The asterisks are removed in every case, but the word turns italic just in a read-only
        // preview that is not plain text. There it gives the italics and underline conversions at
        // the end something to act on.
        const qsizetype word = piece.string().indexOf(italic);
        if (word >= 0) {
            piece.replaceCharacters(Range(word, italic.length()), QStringLiteral("prinquis"));
            if (readOnly && !settings.plain) {
                const QVariant font = piece.attribute(platform::FontAttributeName, word);
                const QFont base = font.canConvert<QFont>() ? font.value<QFont>() : platform::FontManager::userFont();
                // The italic version is derived from the font already on the word, so face and
                // size match the sentence around it. "prinquis" has 8 letters, hence the length.
                piece.addAttribute(platform::FontAttributeName,
                    QVariant::fromValue(platform::FontManager::convertFontToHaveTrait(base, platform::ItalicFontMask)),
                    Range(word, 8));
            }
        }
        handleSeparatorMarker(piece, settings, *engine);
        // Uppercasing comes after the search for "*prinquis*", which is case-sensitive: a word
        // count high enough to reach it would otherwise hide it from the search and leave the
        // asterisks in the preview.
        if (uppercaseWords != 0)
            PLMCompilationTextMethods::
                capitalizeFirstWordsFromIndex_numberOfWords_useSmallCaps_forHTML5Conversion_allowTypographicalSmallCaps(
                    piece, 0, uppercaseWords, uppercaseSmallCaps, false, false);
        text = appendMarked(preview, piece, QStringLiteral("Text"));
    }
    if (includeNotes && !notesBeforeText)
        appendNotes();

    // Works on the joined preview, because whether a paragraph follows a heading or another
    // element shows only once the pieces stand next to each other.
    if (sheetEbook && readOnly) {
        const bool afterOthers = formatFlag(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements);
        const bool afterHeadings = formatFlag(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings);
        if (afterOthers || afterHeadings)
            preview.setAttributedString(PLMCompilationTextMethods::
                    attributedStringByFlatteningFirstParagraphIndentsFollowingOtherElements_afterHeadings(
                        preview, afterOthers, afterHeadings));
    }

    // Takes off at most two line breaks, the number that samplePiece and the metadata line add at
    // their end, so the preview does not close with empty lines.
    for (int i = 0; i < 2; ++i) {
        if (preview.length() > 0 && preview.string().back() == QLatin1Char('\n'))
            preview.deleteCharacters(Range(preview.length() - 1, 1));
    }
    // Pulls a range back inside the trimmed preview. If the text is the last piece and n
    // characters long plus two breaks, its range of n + 2 becomes n; a range that ends earlier is
    // unchanged.
    const auto clip = [&](Range& range) {
        if (previewEnd(range) > preview.length())
            range.length = std::max<qsizetype>(0, preview.length() - range.location);
    };
    clip(text);
    clip(notes);

    // Spacing is converted to plain text only when the layout's own formatting is shown, since the
    // editor sentences are explanations and not a sample of the spacing.
    if (!settings.editorLook) {
        if (readOnly && settings.plain && fileType != PLMCompileOutputType::Fountain
            && formatFlag(PLMCompileFormatConvertSpacingToPlainText))
            preview.setAttributedString(PLMCompileDraftHelper::
                    attributedStringByConvertingPlainTextSpacingInAttributedString_fileType_formatCompileOptions(
                        preview, fileType, formatOptions));
    } else {
        // Half-transparent black sets the explanatory sentences apart from the title and the other
        // samples. It has to be applied while the ranges still fit, before a layout prefix is
        // inserted in front.
        QColor grey(0, 0, 0);
        grey.setAlphaF(0.5);
        for (const Range& range : {text, notes}) {
            if (range.length > 0)
                preview.addAttribute(platform::ForegroundColorAttributeName, QVariant::fromValue(grey), range);
        }
    }

    if (sheetPreview) {
        // Runs before the prefix and suffix texts are added here, so those two do not pass through
        // the style options. A prefix placed after the title is already part of the preview and
        // does.
        engine->handleStylesOptionsForText(preview);
        if (!layoutPrefix.isEmpty() && !prefixAfterTitle)
            preview.insert(processed(layoutPrefix, *engine, readOnly), 0);
        const AttributedString layoutSuffix = richTextOf(layout, PLMSectionLayoutSuffixText);
        if (!layoutSuffix.isEmpty()) {
            AttributedString suffix = processed(layoutSuffix, *engine, readOnly);
            // The trailing breaks were trimmed above, so a suffix without a leading break
            // continues on the last line. A leading break is appended by itself, without the
            // suffix's attributes, and ends that line.
            if (suffix.string().startsWith(QLatin1Char('\n'))) {
                preview.append(AttributedString(QStringLiteral("\n")));
                suffix = suffix.attributedSubstring(Range(1, suffix.length() - 1));
            }
            preview.append(suffix);
        }
    }

    // Plain output has no formatting, so the entire preview is set in the fixed-pitch font. The
    // font and italics conversions in the other branch are skipped.
    if (readOnly && settings.plain) {
        const Attributes fixed {
            {platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFixedPitchFont())}};
        preview.setAttributes(fixed, Range(0, preview.length()));
    } else if (readOnly) {
        std::optional<QFont> body = settings.overrideFont;
        std::optional<QFont> monospace;
        // E-books are shown in a typical reader face, with a separate fixed-width font for
        // monospaced runs. For other formats, body is empty unless the format settings override
        // the face, and then the fonts stay as they are.
        if (settings.ebook) {
            body = ebookBodyFont();
            monospace = platform::FontManager::isFamilyAvailable(QStringLiteral("Courier"))
                ? QFont(QStringLiteral("Courier"), 12)
                : platform::FontManager::userFixedPitchFont(12);
        }
        if (body)
            convertFonts(preview, *body, monospace);
        // Comes after the font conversion, so it acts on the italics of the final face. If both
        // options are set, turning italics into underlines wins.
        if (formatFlag(PLMCompileFormatConvertItalicsToUnderline))
            preview.setAttributedString(
                JXAttributedStringManuscriptUtilities::attributedStringByConvertingItalicsToUnderlines(preview));
        else if (formatFlag(PLMCompileFormatConvertUnderlineToItalics))
            preview.setAttributedString(
                JXAttributedStringManuscriptUtilities::attributedStringByConvertingUnderlinesToItalics(preview));
    }
    // The ranges are handed out at the end, after the trimming has been taken into account, so
    // they match the returned text and not the first assembly.
    if (textRange)
        *textRange = text;
    if (notesRange)
        *notesRange = notes;
    return preview;
}
