// The compiled text made ready for the DOCX writer, which reads its own attributes for styles, notes,
// comments, bookmarks, page references and sections: each is copied or translated beside the editor's
// attribute, and each inline note is sent to the footnotes or the endnotes as the options say.
#include "PLMCompileDraftHelper.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/Attributes.h"

using platform::MutableAttributedString;
using platform::Range;

namespace compiledrafthelperdocx {

// The runs of the attribute that have a value, gathered first so that adding attributes cannot disturb the
// walk.
QList<std::pair<Range, QVariant>> valuedRuns(const MutableAttributedString& text, const QString& name)
{
    // Each entry pairs a run's range with its value. Only new attributes are added later and no
    // characters change, so the stored ranges stay right while the caller writes to the same text.
    QList<std::pair<Range, QVariant>> runs;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
        // The walk also reports stretches without the attribute, as an invalid or null value.
        // Without this test they would be tagged too, and all the plain text would become notes or
        // comments.
        if (value.isValid() && !value.isNull())
            runs.append({range, value});
    });
    return runs;
}

} // namespace compiledrafthelperdocx

// Works on the text in place, under the file type and format options the engine holds at the time.
// Results go under the writer's own attribute names, so the editor's attributes can still be read
// by later steps.
void PLMCompileDraftHelper::prepareTextForDocxExport(MutableAttributedString& text) const
{
    using compiledrafthelperdocx::valuedRuns;
    const bool inlineAsEndnotes
        = m_projectCompileOptions.value(PLMCompileProjectExportInlineFootnotesAsEndnotes).toBool();
    const bool linkedAsEndnotes
        = m_projectCompileOptions.value(PLMCompileProjectExportLinkedFootnotesAsEndnotes).toBool();
    const qint64 conversion
        = commentConversionTypeForCompileFileType_formatCompileOptions(m_compileFileType, m_formatCompileOptions);
    // Groups all the additions into one edit, closed by the matching call at the end. Nothing in
    // between may return from the method.
    text.beginEditing();
    for (const auto& [range, value] : valuedRuns(text, JXParagraphStyleIDAttributeName))
        text.addAttribute(JXDocxParagraphStyleAttributeName, value, range);
    for (const auto& [range, value] : valuedRuns(text, JXCharacterStyleIDAttributeName))
        text.addAttribute(JXDocxCharacterStyleAttributeName, value, range);
    for (const auto& [range, value] : valuedRuns(text, JXFootnoteAttributeName)) {
        const qint64 kind = value.toLongLong();
        // Kind 2 follows the option for linked notes, kind 3 becomes an endnote only when the
        // comment conversion is 3, and any other kind follows the option for inline notes. So kind
        // 3 with conversion 0 gives a footnote even when both options are on.
        const bool endnote = kind == 2 ? linkedAsEndnotes : kind == 3 ? conversion == 3 : inlineAsEndnotes;
        text.addAttribute(endnote ? JXDocxInlineEndnoteAttributeName : JXDocxInlineFootnoteAttributeName, true, range);
    }
    // Inline annotations become comments whatever the conversion is; only linked comments depend
    // on it below.
    for (const auto& [range, value] : valuedRuns(text, JXAnnotationAttributeName))
        text.addAttribute(JXDocxInlineCommentAttributeName, true, range);
    // With conversion 3 linked comments get neither an anchor nor comment text here, and notes of
    // kind 3 have already been sent to the endnotes above.
    if (conversion != 3) {
        for (const auto& [range, value] : valuedRuns(text, JXCommentAttributeName)) {
            const JXCommentRef comment = platform::identityObject<JXComment>(value);
            // Linked footnotes share this attribute with real comments. They were handled as notes
            // above, and an anchor here would show them as comments as well.
            if (!comment || comment->isFootnote())
                continue;
            QVariantMap anchor {{QStringLiteral("anchor"), true}};
            // The author goes in only when there is one, so the writer finds no key rather than an
            // empty name.
            if (!comment->author().isEmpty())
                anchor.insert(JXDocxLinkedCommentAuthor, comment->author());
            text.addAttribute(JXDocxInlineCommentAnchorAttributeName, anchor, range);
        }
        for (const auto& [range, value] : valuedRuns(text, JXLinkedCommentAttributeName))
            text.addAttribute(JXDocxInlineCommentAttributeName, true, range);
    }
    for (const auto& [range, value] : valuedRuns(text, JXRTFBookmarkAttributeName))
        text.addAttribute(JXDocxBookmarkAttributeName, value, range);
    for (const auto& [range, value] : valuedRuns(text, JXRTFPageRefFieldAttributeName))
        text.addAttribute(JXDocxPageRefFieldAttributeName, value, range);
    // True only for DOCX written by the framework's own writer. Recto and verso settings are
    // passed on in that case alone.
    const bool ownWriter = isAdvancedCustomDocxFormat(m_compileFileType);
    for (const auto& [range, value] : valuedRuns(text, JXRTFSectionInfoAttributeName)) {
        const QVariantMap source = value.toMap();
        // A fresh map is built for each section, and a title missing from the source stays missing
        // instead of becoming an empty entry.
        QVariantMap section;
        if (source.contains(JXRTFSectionTitle))
            section.insert(JXDocxSectionInfoTitleKey, source.value(JXRTFSectionTitle));
        if (source.contains(JXRTFSectionParentTitle))
            section.insert(JXDocxSectionInfoParentTitleKey, source.value(JXRTFSectionParentTitle));
        // Front matter wins over back matter, and both win over the recto or verso setting. 0
        // remains when none of them applies.
        qint64 type = 0;
        if (source.value(JXRTFSectionIsPartOfFrontMatter).toBool()) {
            type = 4;
        } else if (source.value(JXRTFSectionIsPartOfBackMatter).toBool()) {
            type = 8;
        } else if (ownWriter) {
            // Read at the first character of the section only, so a setting that changes further
            // on in the run has no effect.
            const QVariant rectoVerso = text.attribute(PLMCompiledTextRectoVersoSettingAttributeName, range.location);
            // The stored setting is shifted by one to leave 0 for no choice: 0 gives 1, 1 gives 2,
            // and any other number gives 0.
            if (rectoVerso.isValid() && !rectoVerso.isNull())
                type = rectoVerso.toLongLong() == 0 ? 1 : rectoVerso.toLongLong() == 1 ? 2 : 0;
        }
        // The type is written even when it is 0, so each section run carries the attribute, with
        // or without titles.
        section.insert(JXDocxSectionInfoTypeKey, type);
        text.addAttribute(JXDocxSectionInfoAttributeName, section, range);
    }
    text.endEditing();
}
