#pragma once

// The sample section that shows what a section layout does to a binder item without compiling anything: a
// made-up title, metadata line, synopsis, notes and text, decorated and formatted as the layout and the chosen
// output type would. The read-only form is shown in the compile window's layout boxes; the editing form keeps
// the layout's own formatting and reports where the text and the notes lie.

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

#include <QFont>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class PLMCompileDraftHelper;

// The text attribute that names the layout part each piece of a preview stands for.
inline const QString PLMCompileElementTypeAttributeName = QStringLiteral("PLMCompileElementType");

class PLM_EXPORT PLMCompileSectionLayoutPreview {
public:
    // Keys "Title", "MetaData", "Synopsis", "Notes" and "Text"; built once per process.
    static const QVariantMap& formattingTextStrings();

    // The preview, or nothing without an engine or when the engine has no project document. The ranges, when
    // given, receive where the main text and the notes lie (0, 0 when absent).
    static std::optional<platform::MutableAttributedString>
    attributedStringPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_readOnly_readOnlyCurrentFormatSettings_textRange_notesRange(
        const QVariantMap& layout, const QVariantMap& formatOptions, quint64 fileType, PLMCompileDraftHelper* engine,
        bool readOnly, const QVariantMap& formatSettings, platform::Range* textRange, platform::Range* notesRange);
    // The read-only form for the engine's own format, output type and the format's settings for the project.
    static std::optional<platform::MutableAttributedString> attributedStringPreviewForSectionLayout_compileDraftHelper(
        const QVariantMap& layout, PLMCompileDraftHelper* engine);
    // The editing form: the layout's own formatting, no format settings.
    static std::optional<platform::MutableAttributedString>
    formattingEditorPreviewForSectionLayout_formatCompileOptions_fileType_compileDraftHelper_textRange_notesRange(
        const QVariantMap& layout, const QVariantMap& formatOptions, quint64 fileType, PLMCompileDraftHelper* engine,
        platform::Range* textRange, platform::Range* notesRange);

    // E-books take their look from the format's base formatting and compile styles: the attributes of a layout
    // part with its paragraph and character style applied over the base ones. Without styles the layout's
    // own attributes stay, unless the override flag asks for the base formatting (keeping bold, italics and a
    // heading level).
    static platform::Attributes
    ebookAttributesForSectionLayoutAttributes_baseFormatting_styles_overrideWithBaseFormatting(
        const platform::Attributes& layoutAttributes, const platform::Attributes& baseAttributes,
        const QVariantList& styles, bool overrideWithBaseFormatting);

    // Replaces the "{$SEPARATOR}" marker at range: a space unless read-only with a separator string, which
    // then stands centred on its own line.
    static void
    applyInlineSeparatorToPreviewTextIfNecessary_separatorRange_readOnly_compileDraftHelper_blankLineSeparator_flattenIndentAfter_separatorsFont(
        platform::MutableAttributedString& text, platform::Range separatorRange, bool readOnly,
        PLMCompileDraftHelper* engine, const QString& separator, bool flattenIndentAfter,
        const std::optional<QFont>& separatorsFont);

    // Sample values for the numbering placeholders within range; range follows the changes of length.
    static void replaceHierarchicalNumberingInPreviewText_range(
        platform::MutableAttributedString& text, platform::Range& range);
    static void replaceReferenceNumbersInPreviewText_range(
        platform::MutableAttributedString& text, platform::Range& range);
};
