// The compile engine's compile styles, style options and bookmarks: the work is its owners'.
#include "PLMCompileDraftHelper.h"

// --- Compile styles --------------------------------------------------------------------------------------------------

void PLMCompileDraftHelper::prepareStylesForCompileForPreviewOnly(bool previewOnly)
{
    // This is a non-const call on m_compileStyles, the same object the other compile style methods
    // below work through, so what they give can depend on the previewOnly passed here.
    m_compileStyles.prepareStylesForCompileForPreviewOnly(previewOnly);
}

// The caller's text is edited in place and nothing is returned. The method is const, so it reaches
// m_compileStyles as a const object; a change that needs to alter the styles does not belong on
// this path.
void PLMCompileDraftHelper::swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(
    platform::MutableAttributedString& text) const
{
    m_compileStyles.swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(text);
}

// Unlike the in-place methods around it, this one takes the text as const and hands back a new
// string, so a caller that drops the return value loses the applied styles. The two body style IDs
// are both plain strings, paragraph first and character second: swapping them still compiles.
platform::MutableAttributedString PLMCompileDraftHelper::
    attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
        const platform::AttributedString& text, bool overrides, const QString& bodyParagraphStyleID,
        const QString& bodyCharacterStyleID)
{
    return m_compileStyles
        .attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
            text, overrides, bodyParagraphStyleID, bodyCharacterStyleID);
}

// The optional is passed on as it comes, so callers must keep an unset result apart from a list
// that is set but empty.
std::optional<QVariantList> PLMCompileDraftHelper::rtfStylesForCompiledText(const platform::AttributedString& text)
{
    return m_compileStyles.rtfStylesForCompiledText(text);
}

bool PLMCompileDraftHelper::fileFormatSupportsStyleNameOverrides(quint64 type)
{
    // This is called on the class and not on m_compileStyles, so the answer rests on the type
    // given and not on the styles this engine holds.
    return PLMCompileStyles::fileFormatSupportsStyleNameOverrides(type);
}

double PLMCompileDraftHelper::rightIndentMatchingLeftMarginForAttributes(const platform::Attributes& attributes) const
{
    return m_compileStyles.rightIndentMatchingLeftMarginForAttributes(attributes);
}

// The map comes back by reference. A caller that needs it after the engine is gone, or across a
// change to the styles, has to take a copy.
const QHash<QString, QString>& PLMCompileDraftHelper::compileToProjectStylesIDMap() const
{
    return m_compileStyles.compileToProjectStylesIDMap();
}

// An unset optional and a set but empty list are different values here and in the next two
// accessors, so test the optional before reading the list.
const std::optional<QStringList>& PLMCompileDraftHelper::flattenNextIndentStyleIDs() const
{
    return m_styleOptions.flattenNextIndentStyleIDs();
}

const std::optional<QStringList>& PLMCompileDraftHelper::flattenFirstIndentStyleIDs() const
{
    return m_styleOptions.flattenFirstIndentStyleIDs();
}

const std::optional<QStringList>& PLMCompileDraftHelper::flattenSingleParaOnlyIDs() const
{
    return m_styleOptions.flattenSingleParaOnlyIDs();
}

const std::optional<QHash<QString, QVariantMap>>& PLMCompileDraftHelper::stylesPrefixSuffixInfo() const
{
    return m_styleOptions.stylesPrefixSuffixInfo();
}

// --- Style options ---------------------------------------------------------------------------------------------------

void PLMCompileDraftHelper::handleStylesOptionsForText(platform::MutableAttributedString& text)
{
    m_styleOptions.handleStylesOptionsForText(text);
}

void PLMCompileDraftHelper::assignRawMarkupToStylesInTextIfNecessary(platform::MutableAttributedString& text) const
{
    m_styleOptions.assignRawMarkupToStylesInTextIfNecessary(text);
}

bool PLMCompileDraftHelper::prefixAndSuffixMarkersAreHTML(const QStringList& markers) const
{
    return m_styleOptions.prefixAndSuffixMarkersAreHTML(markers);
}

// The range is passed by value while the text is changed in place. The caller's own range is not
// adjusted, so it should not be reused on the text afterwards without being worked out again.
void PLMCompileDraftHelper::cleanStylePrefixOrSuffixRange_inText(
    platform::Range range, platform::MutableAttributedString& text)
{
    PLMCompileStyleOptions::cleanStylePrefixOrSuffixRange_inText(range, text);
}

qsizetype PLMCompileDraftHelper::encloseItalicsInPlainTextMarkupIfNecessaryForText_range_restrictToParagraphs(
    platform::MutableAttributedString& text, platform::Range range, bool restrictToParagraphs)
{
    // The text is changed through the reference, but the range is a copy. The returned number is
    // the only other thing the caller gets back, so it has to be handed on and not dropped.
    return m_styleOptions.encloseItalicsInPlainTextMarkupIfNecessaryForText_range_restrictToParagraphs(
        text, range, restrictToParagraphs);
}

void PLMCompileDraftHelper::applyFlattenNextIndentAfterStyleOptionsToTextIfNecessary(
    platform::MutableAttributedString& text) const
{
    m_styleOptions.applyFlattenNextIndentAfterStyleOptionsToTextIfNecessary(text);
}

// --- Bookmarks -------------------------------------------------------------------------------------------------------

QHash<QString, QString> PLMCompileDraftHelper::bookmarkTagsForBinderDocuments(const PLMBinderDocumentList& items) const
{
    return PLMCompileBookmarks::bookmarkTagsForBinderDocuments(items);
}

platform::Range PLMCompileDraftHelper::rangeForBookmarkLinkForText(const platform::AttributedString& text)
{
    return PLMCompileBookmarks::rangeForBookmarkLinkForText(text);
}

// The bookmarkTags argument has the same type that bookmarkTagsForBinderDocuments returns, and it
// is only read here; the links are rewritten in the caller's text.
void PLMCompileDraftHelper::convertPlumenerLinksToBookmarkLinksInText_bookmarkTags(
    platform::MutableAttributedString& text, const QHash<QString, QString>& bookmarkTags)
{
    PLMCompileBookmarks::convertPlumenerLinksToBookmarkLinksInText_bookmarkTags(text, bookmarkTags);
}

platform::AttributedString PLMCompileDraftHelper::
    attributedStringByAddingPageReferencesToAttributedString_compileFileType_docsToCompile_bookmarkTags(
        const platform::AttributedString& text, quint64, const PLMBinderDocumentList& items,
        const QHash<QString, QString>& bookmarkTags) const
{
    // The file type parameter is unnamed and has no effect. The second argument comes from
    // currentFormatUsesRTFBase() instead, so the result follows the engine's current format even
    // when a caller passes another type.
    return PLMCompileBookmarks::
        attributedStringByAddingPageReferencesToAttributedString_rtfBase_docsToCompile_bookmarkTags(
            text, currentFormatUsesRTFBase(), items, bookmarkTags);
}
