#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileItemList.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class PLMCompileCounts;

// Image tags ("<$img:" name options ">") become the pictures they name, include tags ("<$include>",
// "<$include:" name ">") the texts of the items or files they name.
namespace PLMCompileImageAndIncludeTags {

// No image can stand in a plain string: invalid tags are removed when asked, escapes dropped when asked.
PLM_EXPORT void updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
    QString& text, const PLMProjectPort* document, bool removeInvalidTags, bool removeEscapes);
// mayUseFile answers for a file outside the project's package; unreadable hears of a picture no decoder takes
// on, with the index its broken-picture mark stands at.
PLM_EXPORT void updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
    platform::MutableAttributedString& text, const PLMProjectPort* document, bool removeInvalidTags, bool removeEscapes,
    const std::function<bool(const QString& path)>& mayUseFile = {},
    const std::function<void(const QString& name, qsizetype index)>& unreadable = {});

// Whether a file outside the project's package that a tag names may be read (the compile's files outside the
// package answer it).
class PLM_EXPORT TaggedFiles {
public:
    virtual bool mayUseTaggedFile(const QString& path) = 0;

protected:
    ~TaggedFiles() = default;
};

// What replacing include tags takes of the compile: the compiled text of an included item. The counts tell
// whether the host item counts in the statistics, the tagged files whether a file outside the package may be
// read.
struct IncludeHooks {
    std::function<platform::AttributedString(
        const PLMBinderDocumentPointer& item, bool forceAsIs, bool excludeFromStatistics)>
        compiledTextOfIncludedBinderDocument;
};
PLM_EXPORT void updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(platform::MutableAttributedString& text,
    const PLMBinderDocumentPointer& item, platform::Range range, bool forceAsIs, PLMProjectPort* document,
    PLMCompileCounts& counts, TaggedFiles& taggedFiles, const IncludeHooks& hooks);
PLM_EXPORT PLMBinderDocumentList binderDocumentsTaggedForInclusionInText(
    const platform::AttributedString& text, const PLMProjectPort* document);
PLM_EXPORT platform::AttributedString includedText_modifiedForInclusionInText_tagRange(
    const platform::AttributedString& included, const platform::AttributedString& host, platform::Range tagRange);

// The picture name of an image tag's inner text (what stands between "<$img:" and ">").
PLM_EXPORT QString imageTagName(const QString& inner);
// A name as a file path: absolute, from the home folder, or relative to the folder holding the project.
PLM_EXPORT QString resolvedPath(const QString& name, const PLMProjectPort* document);

} // namespace PLMCompileImageAndIncludeTags
