// Image tags ("<$img:" name options ">") and include tags ("<$include>", "<$include:" name ">").
#include "PLMCompileDraftHelper.h"

#include "app/compile/PLMCompilePlaceholderText.h"
#include "app/document/PLMMainDocument.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

// The document parameter is unnamed because the plain string form needs nothing from it. Tags are
// cut out first and escapes are taken off last. An escaped tag has to keep its escape while the
// search runs, or it would be found and removed like a real one.
void PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
    QString& text, const PLMMainDocument*, bool removeInvalidTags, bool removeEscapes)
{
    // No image can stand in a plain string.
    static const QString opening = QStringLiteral("<$img:");
    qsizetype from = 0;
    // Without removeInvalidTags the loop is skipped and the tags stay in the text. The match
    // ignores case, so "<$IMG:" is found as well.
    while (removeInvalidTags && from < text.size()) {
        const Range found = StringEscapeParsing::rangeOfUnescapedString_options_range(
            text, opening, platform::CaseInsensitiveSearch, Range(from, text.size() - from));
        if (found.isNotFound())
            break;
        // The search for the closing bracket starts behind the opening, so the name and options go
        // with the tag. In "a<$img:x>b" the tag starts at 1 and closes at 8, so 8 characters are
        // removed and "ab" is left.
        const qsizetype close = text.indexOf(u'>', found.max());
        // A tag that is never closed ends the scan and stays in the text. Without this stop, -1
        // would be used as an end position.
        if (close < 0)
            break;
        text.remove(found.location, close + 1 - found.location);
        // The text behind the tag has moved up to this position, so the search goes on from here
        // and also catches a tag that followed directly.
        from = found.location;
    }
    if (removeEscapes)
        PLMCompilePlaceholderText::removeEscapes(text, opening, false);
}

void PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
    QString& text, bool removeInvalidTags, bool removeEscapes)
{
    updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        text, m_mainDocument, removeInvalidTags, removeEscapes);
}

void PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
    MutableAttributedString& text, bool removeInvalidTags, bool removeEscapes)
{
    updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(text, m_mainDocument,
        removeInvalidTags, removeEscapes, [this](const QString& path) { return mayUseTaggedFile(path); });
}
void PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
    MutableAttributedString& text, const PLMMainDocument* document, bool removeInvalidTags, bool removeEscapes,
    const std::function<bool(const QString& path)>& mayUseFile)
{
}
void PLMCompileDraftHelper::updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(MutableAttributedString& text,
    const PLMBinderDocumentPointer& item, Range range, bool forceAsIs)
{
}
PLMBinderDocumentList PLMCompileDraftHelper::binderDocumentsTaggedForInclusionInText(const AttributedString& text) const
{
    return {};
}
AttributedString PLMCompileDraftHelper::includedText_modifiedForInclusionInText_tagRange(
    const AttributedString& included, const AttributedString& host, Range tagRange)
{
    return included;
}
bool PLMCompileDraftHelper::mayUseTaggedFile(const QString& path)
{
    return false;
}
