// The compiled text made ready for the DOCX writer, which reads its own attributes for styles, notes,
// comments, bookmarks, page references and sections: each is copied or translated beside the editor's
// attribute, and each inline note is sent to the footnotes or the endnotes as the options say.
#include "app/compile/PLMCompileDocxPreparation.h"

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

bool isValued(const QVariant& value)
{
    return value.isValid() && !value.isNull();
}

// Sets the attribute as addAttribute would: a value equal to the one there changes nothing.
void put(platform::Attributes& attributes, bool& changed, const QString& name, const QVariant& value)
{
    if (platform::attributeValuesEqual(attributes.value(name), value))
        return;
    attributes.insert(name, value);
    changed = true;
}

// A run's dictionary with the section type its section takes (the type is read at the section's start).
struct RunKey {
    platform::Attributes attributes;
    qint64 sectionType = 0;
    bool operator==(const RunKey& other) const
    {
        return sectionType == other.sectionType && attributes == other.attributes;
    }
};

size_t qHash(const RunKey& key, size_t seed)
{
    return qHashMulti(seed, key.attributes.hash(), key.sectionType);
}

// What a run's dictionary becomes: nothing when the DOCX writer's attributes are all in place already.
struct RunResult {
    platform::Attributes attributes;
    bool changed = false;
};

} // namespace compiledrafthelperdocx

PLMCompileDocxPreparation::PLMCompileDocxPreparation(const QVariantMap& projectCompileOptions,
    const QVariantMap& formatCompileOptions, const quint64& compileFileType, Hooks hooks)
    : m_projectCompileOptions(projectCompileOptions)
    , m_formatCompileOptions(formatCompileOptions)
    , m_compileFileType(compileFileType)
    , m_hooks(std::move(hooks))
{
}

void PLMCompileDocxPreparation::prepareTextForDocxExport(MutableAttributedString& text) const
{
    using namespace compiledrafthelperdocx;
    using platform::Attributes;
    const bool inlineAsEndnotes
        = m_projectCompileOptions.value(PLMCompileProjectExportInlineFootnotesAsEndnotes).toBool();
    const bool linkedAsEndnotes
        = m_projectCompileOptions.value(PLMCompileProjectExportLinkedFootnotesAsEndnotes).toBool();
    const qint64 conversion = m_hooks.commentConversionType(m_compileFileType, m_formatCompileOptions);
    const bool ownWriter = m_hooks.isAdvancedCustomDocxFormat(m_compileFileType);

    // The writer's attributes depend on each run's own attributes, except a section's type, which its first
    // run's recto/verso setting gives: one walk over the runs works out every run's dictionary (once per
    // distinct dictionary), then the changed runs take theirs. An attribute at a time would walk the text and
    // rebuild its dictionaries once per attribute.
    const auto sectionType = [&](const Attributes& attributes) -> qint64 {
        const QVariantMap source = attributes.value(JXRTFSectionInfoAttributeName).toMap();
        if (source.value(JXRTFSectionIsPartOfFrontMatter).toBool())
            return 4;
        if (source.value(JXRTFSectionIsPartOfBackMatter).toBool())
            return 8;
        if (ownWriter) {
            const QVariant rectoVerso = attributes.value(PLMCompiledTextRectoVersoSettingAttributeName);
            if (isValued(rectoVerso))
                return rectoVerso.toLongLong() == 0 ? 1 : rectoVerso.toLongLong() == 1 ? 2 : 0;
        }
        return 0;
    };
    const auto resultFor = [&](const Attributes& source, qint64 type) {
        RunResult result {source, false};
        Attributes& attributes = result.attributes;
        bool& changed = result.changed;
        if (const QVariant value = source.value(JXParagraphStyleIDAttributeName); isValued(value))
            put(attributes, changed, JXDocxParagraphStyleAttributeName, value);
        if (const QVariant value = source.value(JXCharacterStyleIDAttributeName); isValued(value))
            put(attributes, changed, JXDocxCharacterStyleAttributeName, value);
        if (const QVariant value = source.value(JXFootnoteAttributeName); isValued(value)) {
            const qint64 kind = value.toLongLong();
            const bool endnote = kind == 2 ? linkedAsEndnotes : kind == 3 ? conversion == 3 : inlineAsEndnotes;
            put(attributes, changed, endnote ? JXDocxInlineEndnoteAttributeName : JXDocxInlineFootnoteAttributeName,
                true);
        }
        if (isValued(source.value(JXAnnotationAttributeName)))
            put(attributes, changed, JXDocxInlineCommentAttributeName, true);
        if (conversion != 3) {
            if (const QVariant value = source.value(JXCommentAttributeName); isValued(value)) {
                const JXCommentRef comment = platform::identityObject<JXComment>(value);
                if (comment && !comment->isFootnote()) {
                    QVariantMap anchor {{QStringLiteral("anchor"), true}};
                    if (!comment->author().isEmpty())
                        anchor.insert(JXDocxLinkedCommentAuthor, comment->author());
                    put(attributes, changed, JXDocxInlineCommentAnchorAttributeName, anchor);
                }
            }
            if (isValued(source.value(JXLinkedCommentAttributeName)))
                put(attributes, changed, JXDocxInlineCommentAttributeName, true);
        }
        if (const QVariant value = source.value(JXRTFBookmarkAttributeName); isValued(value))
            put(attributes, changed, JXDocxBookmarkAttributeName, value);
        if (const QVariant value = source.value(JXRTFPageRefFieldAttributeName); isValued(value))
            put(attributes, changed, JXDocxPageRefFieldAttributeName, value);
        if (const QVariant value = source.value(JXRTFSectionInfoAttributeName); isValued(value)) {
            const QVariantMap sourceSection = value.toMap();
            QVariantMap section;
            if (sourceSection.contains(JXRTFSectionTitle))
                section.insert(JXDocxSectionInfoTitleKey, sourceSection.value(JXRTFSectionTitle));
            if (sourceSection.contains(JXRTFSectionParentTitle))
                section.insert(JXDocxSectionInfoParentTitleKey, sourceSection.value(JXRTFSectionParentTitle));
            section.insert(JXDocxSectionInfoTypeKey, type);
            put(attributes, changed, JXDocxSectionInfoAttributeName, section);
        }
        return result;
    };

    QHash<RunKey, RunResult> known;
    std::vector<std::pair<Range, Attributes>> changes;
    QVariant stretchSection;
    qint64 stretchType = 0;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const Attributes& source = text.runAttributes(run);
        const QVariant section = source.value(JXRTFSectionInfoAttributeName);
        // A section runs on over the runs that hold an equal section dictionary (mostly the very same one).
        const auto sameSection = [&] {
            const QMetaType map = QMetaType::fromType<QVariantMap>();
            if (section.metaType() == map && stretchSection.metaType() == map
                && static_cast<const QVariantMap*>(section.constData())
                       ->isSharedWith(*static_cast<const QVariantMap*>(stretchSection.constData())))
                return true;
            return platform::attributeValuesEqual(section, stretchSection);
        };
        if (run == 0 || !sameSection()) {
            stretchSection = section;
            stretchType = isValued(section) ? sectionType(source) : 0;
        }
        const RunKey key {source, stretchType};
        auto found = known.constFind(key);
        if (found == known.cend())
            found = known.insert(key, resultFor(source, stretchType));
        if (!found->changed)
            continue;
        const Range range = text.runRange(run);
        if (!changes.empty() && changes.back().first.max() == range.location
            && changes.back().second.isSharedWith(found->attributes))
            changes.back().first.length += range.length;
        else
            changes.emplace_back(range, found->attributes);
    }
    text.beginEditing();
    for (const auto& [range, attributes] : changes)
        text.setAttributes(attributes, range);
    text.endEditing();
}
