#pragma once

#include "framework/AppKitExport.h"
#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "platform/text/Attributes.h"

#include <QString>
#include <QVariantMap>

// The steps of the extended RTF writer, one group per concern; the writer runs them in a fixed order over
// its working copy (tags in) and then over the RTF (tags out).
namespace JXExtendedRTFSteps {

using platform::MutableAttributedString;

// What the options decide for the whole call.
struct PageSetup {
    QVariantMap options;
    QVariantMap documentAttributes;
    bool hasHeadersOrFooters = false;
    bool hasRomanPageNumbers = false;
    bool sectionsNeeded = false;
    qint64 columns = 0;
    qint64 columnSpacing = 0;
    bool columnsMarkerInText = false;
    QString columnsText;
    // The section-level note words every later section repeats.
    QString sectionFootnotes;

    bool flag(const QString& key) const { return options.value(key).toBool(); }
    QString text(const QString& key) const { return options.value(key).toString(); }
};

// Headers, footers, sections and columns.
JX_EXPORT PageSetup pageSetupForOptions(
    const platform::AttributedString& text, const QVariantMap& options, const QVariantMap& documentAttributes);
JX_EXPORT void insertSectionTitleTags(MutableAttributedString& copy, const PageSetup& setup);
// The header and columns tag lines that go in front of the copy (empty when the setup needs neither), for the
// next pass that rebuilds the copy to put in: put in on their own, they would move the whole text.
JX_EXPORT platform::AttributedString headerAndColumnsTagLines(
    const PageSetup& setup, const platform::Attributes& tagAttributes);
JX_EXPORT void replaceHeaderFooterAndSectionTags(QString& rtf, const PageSetup& setup);
JX_EXPORT void replaceColumnsMarker(QString& rtf, const PageSetup& setup);

// Bookmarks, page references, keep-with-next and widow control.
JX_EXPORT void insertBookmarkAndPageReferenceTags(MutableAttributedString& copy);
// attributesBeforeText: the formatting the RTF is in before the copy's first paragraph (that of the tag
// lines put in front of it, or none). leading goes in front of the copy in the same rebuild.
JX_EXPORT void insertKeepWithNextTags(MutableAttributedString& copy, const platform::Attributes& attributesBeforeText,
    const platform::AttributedString& leading = {});
JX_EXPORT void insertWidowTagLine(MutableAttributedString& copy, const platform::Attributes& tagAttributes);
// The same line, for a pass that rebuilds the copy to put in front of it.
JX_EXPORT platform::AttributedString widowTagLine(const platform::Attributes& tagAttributes);
JX_EXPORT void replaceWidowTag(QString& rtf);
JX_EXPORT void replaceBookmarkAndPageReferenceTags(QString& rtf);
JX_EXPORT void wrapKeepWithNextParagraphs(QString& rtf);

// Paragraph style numbers.
// leading goes in front of the copy in the same rebuild.
JX_EXPORT void insertParagraphStyleTags(MutableAttributedString& copy,
    const JXAttributedStringAdditions::JXRTFStyleTable& table, const platform::AttributedString& leading = {});
JX_EXPORT void replaceParagraphStyleTags(QString& rtf);

// The shared edits: the unescaped occurrences of target (letter case ignored unless caseSensitive)
// replaced; attributes of a character without its attachment.
JX_EXPORT void replaceUnescaped(QString& text, const QString& target, const QString& replacement, bool caseSensitive);
// Every occurrence of target replaced in one pass over text, as QString::replace does but in linear time.
JX_EXPORT void replaceAll(QString& text, const QString& target, const QString& replacement);
JX_EXPORT bool containsUnescaped(const QString& text, const QString& target, bool caseSensitive);
// Adds an insertion to a batch of edits in text order; a second insertion at the same place follows the first.
JX_EXPORT void appendInsertion(
    std::vector<JXBatchedTextEdits::Replacement>& edits, qsizetype at, const platform::AttributedString& inserted);
// Puts leading (when not empty) in front of every edit of a batch, before what the batch inserts at the start.
JX_EXPORT void prependLeading(
    std::vector<JXBatchedTextEdits::Replacement>& edits, const platform::AttributedString& leading);
JX_EXPORT platform::Attributes attributesWithoutAttachmentsAtIndex(
    const platform::AttributedString& text, qsizetype index);

} // namespace JXExtendedRTFSteps
