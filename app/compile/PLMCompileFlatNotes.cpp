/*
 * Rewrites the footnotes of a compiled text as ordinary text for plain text, RTFD and web archive
 * output. The output type, the project's removal setting and a scan of the text first decide
 * whether there is anything to do. The format options then choose between notes left in place
 * between markers and numbered endnotes, and the shared inline-notes conversion builds the new
 * text from the collected options. The caller's text is replaced as a whole, so ranges taken from
 * it earlier no longer hold.
 */
#include "app/compile/PLMCompileFlatNotes.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/text/JXTextAttributes.h"

namespace PLMCompileFlatNotes {

namespace {

// Looks for the first run with a usable footnote value and stops there. Runs without the attribute
// may be reported with an invalid or null value, so those do not count.
bool hasFootnotes(const platform::AttributedString& text)
{
    bool found = false;
    text.enumerateAttribute(JXFootnoteAttributeName, platform::Range(0, text.length()), {},
        [&found](const QVariant& value, platform::Range, bool& stop) {
            if (value.isValid() && !value.isNull()) {
                found = true;
                stop = true;
            }
        });
    return found;
}

} // namespace

bool typeMarksFootnotesInText(quint64 compileFileType)
{
    return compileFileType == PLMCompileOutputType::RTFD || compileFileType == PLMCompileOutputType::PlainText
        || compileFileType == PLMCompileOutputType::WebArchive;
}

void markFootnotesInText(platform::MutableAttributedString& text, quint64 compileFileType, const QVariantMap& format,
    const QVariantMap& project)
{
    // The scan of the whole text comes last, so other output types and projects that drop
    // footnotes never pay for it.
    if (!typeMarksFootnotesInText(compileFileType) || project.value(PLMCompileProjectRemoveFootnotes).toBool()
        || !hasFootnotes(text))
        return;
    const bool plainText = compileFileType == PLMCompileOutputType::PlainText;
    // The marker option counts for plain text only: an RTFD compile with it switched on still gets
    // endnotes.
    const bool betweenMarkers = plainText && format.value(PLMCompileFormatPlainTextUseInlineFootnotes).toBool();
    // Tests for the key, not for an empty value: a marker stored as an empty string stays empty,
    // and only a missing key gives the bracket.
    const auto marker = [&](const QString& key, const char* fallback) {
        return format.contains(key) ? format.value(key).toString() : QString::fromLatin1(fallback);
    };
    QVariantMap options {{JXInlineFootnotesPlainText, plainText}};
    quint64 placement = 0;
    if (betweenMarkers) {
        options.insert(JXInlineFootnotesPlacedInlinewithMarkers, true);
        options.insert(JXInlineNotesTrimWhitespaceBetweenMarkers, true);
        options.insert(JXInlineFootnoteOpeningMarker, marker(PLMCompileFormatFootnoteOpeningMarker, "["));
        options.insert(JXInlineFootnoteClosingMarker, marker(PLMCompileFormatFootnoteClosingMarker, "]"));
        options.insert(
            JXInlineFootnoteParagraphPrefix, format.value(PLMCompileFormatFootnoteParagraphPrefix).toString());
        options.insert(
            JXInlineFootnoteParagraphSuffix, format.value(PLMCompileFormatFootnoteParagraphSuffix).toString());
        options.insert(JXInlineEnclosingMarkersAttribute, QVariantMap {{PLMCompileXMLMarkerAttributeName, true}});
    } else {
        // An unescaped placement marker in the text overrides the format's placement type, and
        // also switches the separator off below; an escaped one is plain text and changes nothing.
        const bool placeholder
            = !StringEscapeParsing::rangeOfUnescapedString(text.string(), JXEndnotesPlacementMarker).isNotFound();
        placement = placeholder ? 3 : format.value(PLMCompileFormatEndnotesPlacementType).toULongLong();
        options.insert(JXInlineFootnotesUsePeriodMarkerStyle,
            format.value(PLMCompileFormatUsePeriodSpaceFootnoteMarkerStyle).toBool());
        options.insert(
            JXInlineFootnotesIndentToMatchText, format.value(PLMCompileFormatIndentFootnotesToMatchText).toBool());
        options.insert(
            JXInlineFootnotesUseSingleLineSpacing, format.value(PLMCompileFormatEndnotesUseSingleLineSpacing).toBool());
        options.insert(JXInlineFootnotesStyle, format.value(PLMCompileFormatEndnotesStyle).toULongLong());
        // Plain text numbers in brackets after a line of hyphens; RTFD and web archive set a small raised
        // number and draw a rule (which the web page's writer turns into its own rule).
        options.insert(JXInlineFootnotesMarkerStyle, plainText ? 0 : 6);
        // With the separator on and no placement marker, plain text gets 2 and RTFD gets 1; with a
        // placement marker both get 0.
        options.insert(JXInlineFootnotesSeparatorType,
            placeholder || !format.value(PLMCompileFormatEndnotesHaveSeparator).toBool() ? 0
                : plainText                                                              ? 2
                                                                                         : 1);
    }
    // Annotations stay as the writers take them; only the footnotes change.
    text.setAttributedString(JXAttributedStringAdditions::
            attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions_footnotesGroupType_groupFootnotesByHeading(
                text, false, true, false, options, placement, false));
}

} // namespace PLMCompileFlatNotes
