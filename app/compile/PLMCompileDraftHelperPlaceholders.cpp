// The compile engine's placeholders, replacement lists, counts and image and include tags.
#include "PLMCompileDraftHelper.h"

// --- Placeholders (PLMCompilePlaceholders) ---------------------------------------------------------------------------

void PLMCompileDraftHelper::setPlaceholderEnvironment(const PlaceholderEnvironment& environment)
{
    // Assigned in place, so the hooks made in the constructor see the new values at their next
    // call. Numbering asks for the locale, the text options for locale and time zone, the writer
    // attributes for the current moment. Changing the environment halfway through a compile could
    // therefore mix dates and numbers from two settings in one output.
    m_placeholderEnvironment = environment;
}

// The flags are three adjacent bools, which the compiler cannot tell apart; their order is update,
// remove invalid, remove escapes. The text is edited in place, and for image tags the placeholders
// owner has the updateImageVariablesInString hook, which leads back into the engine.
void PLMCompileDraftHelper::
    replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        QString& text, bool updateImageVariables, bool removeInvalidImageVariables, bool removeEscapes)
{
    m_placeholders.replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        text, updateImageVariables, removeInvalidImageVariables, removeEscapes);
}

void PLMCompileDraftHelper::
    replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        platform::MutableAttributedString& text, bool updateImageVariables, bool removeInvalidImageVariables,
        bool removeEscapes)
{
    m_placeholders.replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        text, updateImageVariables, removeInvalidImageVariables, removeEscapes);
}

void PLMCompileDraftHelper::replaceVariablesInMutableTextOrString_removeEscapes(QString& text, bool removeEscapes)
{
    m_placeholders.replaceVariablesInMutableTextOrString_removeEscapes(text, removeEscapes);
}

void PLMCompileDraftHelper::replaceVariablesInMutableTextOrString_removeEscapes(
    platform::MutableAttributedString& text, bool removeEscapes)
{
    m_placeholders.replaceVariablesInMutableTextOrString_removeEscapes(text, removeEscapes);
}

// The argument is const and stays as it was, so the caller has to use the returned string; the
// overloads above edit the caller's text instead.
QString PLMCompileDraftHelper::stringByReplacingVariablesInString(const QString& string)
{
    return m_placeholders.stringByReplacingVariablesInString(string);
}

QString PLMCompileDraftHelper::stringByReplacingVariablesInString_binderDocument_updateImageVariables(
    const QString& string, const PLMBinderDocumentPointer& item, bool updateImageVariables)
{
    return m_placeholders.stringByReplacingVariablesInString_binderDocument_updateImageVariables(
        string, item, updateImageVariables);
}

platform::MutableAttributedString PLMCompileDraftHelper::attributedStringWithVariablesReplacedFromAttributedString(
    const platform::AttributedString& text)
{
    return m_placeholders.attributedStringWithVariablesReplacedFromAttributedString(text);
}

// The date is the caller's, and m_placeholderEnvironment.now is not filled in here. tagName names
// the one tag to handle, so a text with several kinds of date tag needs a call for each.
void PLMCompileDraftHelper::replaceFormattedDateTag_inText_withDate(
    const QString& tagName, QString& text, const QDateTime& date) const
{
    m_placeholders.replaceFormattedDateTag_inText_withDate(tagName, text, date);
}

void PLMCompileDraftHelper::replaceFormattedDateTag_inText_withDate(
    const QString& tagName, platform::MutableAttributedString& text, const QDateTime& date) const
{
    m_placeholders.replaceFormattedDateTag_inText_withDate(tagName, text, date);
}

void PLMCompileDraftHelper::removeEscapesFromVariablesInMainText(platform::MutableAttributedString& text) const
{
    m_placeholders.removeEscapesFromVariablesInMainText(text);
}

void PLMCompileDraftHelper::removeUnusedVariablesFromText_forCompileFileType(
    platform::MutableAttributedString& text, quint64 type)
{
    // E-book types keep their unused tags: for them the text is left untouched. The test uses the
    // type passed in, not m_compileFileType, so the caller decides which rule applies. For the
    // other types this has to follow the replacing passes, since a tag that has been removed can
    // no longer be filled in.
    if (!isEBookFormat(type))
        PLMCompilePlaceholders::removeUnusedVariablesFromText(text);
}

// --- Replacement lists (PLMCompileReplacements) ----------------------------------------------------------------------

bool PLMCompileDraftHelper::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
    QString& text, const QString& variable, const QString& replacement, platform::StringCompareOptions options,
    platform::Range range, platform::Range* changedRange)
{
    return PLMCompileReplacements::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
        text, variable, replacement, options, range, changedRange);
}

bool PLMCompileDraftHelper::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
    platform::MutableAttributedString& text, const QString& variable, const QString& replacement,
    platform::StringCompareOptions options, platform::Range range, platform::Range* changedRange)
{
    return PLMCompileReplacements::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
        text, variable, replacement, options, range, changedRange);
}

// --- Binder-item placeholders (PLMCompilePlaceholders) ---------------------------------------------------------------

void PLMCompileDraftHelper::replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(
    platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item, bool updateImageVariables)
{
    m_placeholders.replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(
        text, item, updateImageVariables);
}

void PLMCompileDraftHelper::replaceBinderDocumentVariablesInText_forBinderDocument(
    platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item)
{
    // The short form turns image updating on. A caller that wants image tags left alone must use
    // the long form and pass false.
    replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(text, item, true);
}

platform::MutableAttributedString
PLMCompileDraftHelper::attributedStringByReplacingBinderDocumentVariablesInAttributedString_forBinderDocument(
    const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
{
    return m_placeholders.attributedStringByReplacingBinderDocumentVariablesInAttributedString_forBinderDocument(
        text, item);
}

platform::MutableAttributedString PLMCompileDraftHelper::
    attributedStringByReplacingBinderDocumentVariablesWithPlaceholdersInAttributedString_updateImageVariables(
        const platform::AttributedString& text, bool updateImageVariables)
{
    return m_placeholders
        .attributedStringByReplacingBinderDocumentVariablesWithPlaceholdersInAttributedString_updateImageVariables(
            text, updateImageVariables);
}

// removeLink is an output, through which the owner can tell the caller whether the link should go.
// The text is const, so taking the link out is left to the caller.
PLMBinderDocumentPointer PLMCompileDraftHelper::linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink(
    platform::Range range, const platform::AttributedString& text, const PLMBinderDocumentPointer& defaultItem,
    bool* removeLink) const
{
    return m_placeholders.linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink(
        range, text, defaultItem, removeLink);
}

// --- Counts (PLMCompileCounts) ---------------------------------------------------------------------------------------

void PLMCompileDraftHelper::updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(
    const platform::AttributedString& text, bool checkExclusions)
{
    // The figures go to the engine's compiled counts, which the constructor gave to m_counts.
    // Whether an item lies in front or back matter is asked back through the engine's hooks.
    m_counts.updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(text, checkExclusions);
}

void PLMCompileDraftHelper::updateCompiledWordAndCharacterCountsWithText(const platform::AttributedString& text)
{
    // Passing false means that no front or back matter check is asked for. A caller whose text may
    // have to stay out of the statistics should ask shouldIncludeBinderDocumentInStatistics first,
    // or call the long form with true.
    updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(text, false);
}

void PLMCompileDraftHelper::updateCompiledWordAndCharacterCountsWithText_sourceStorage(
    const platform::AttributedString& text, const JXTextStorage* source)
{
    m_counts.updateCompiledWordAndCharacterCountsWithText_sourceStorage(text, source);
}

bool PLMCompileDraftHelper::shouldIncludeBinderDocumentInStatistics(const PLMBinderDocumentPointer& item)
{
    return m_counts.shouldIncludeBinderDocumentInStatistics(item);
}

platform::MutableAttributedString PLMCompileDraftHelper::attributedStringWithWordAndCharacterCountsFromAttributedString(
    const platform::AttributedString& text)
{
    return m_counts.attributedStringWithWordAndCharacterCountsFromAttributedString(text);
}

// Both numbers come from the caller, so the engine's running counts are not passed in here. This
// suits a text whose totals are already known.
platform::MutableAttributedString
PLMCompileDraftHelper::attributedStringWithWordCount_characterCount_fromAttributedString(
    quint64 words, quint64 characters, const platform::AttributedString& text) const
{
    return m_counts.attributedStringWithWordCount_characterCount_fromAttributedString(words, characters, text);
}

// Uses the counts as they stand at the moment of the call, so it belongs after the text has been
// counted; earlier, it would write a partial total or zero.
QString PLMCompileDraftHelper::stringWithExistingCompileWordAndCharacterCountsFromString(const QString& string) const
{
    return m_counts.stringWithExistingCompileWordAndCharacterCountsFromString(string);
}

// --- Image and include tags ------------------------------------------------------------------------------------------

void PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
    QString& text, const PLMProjectPort* document, bool removeInvalidTags, bool removeEscapes)
{
    PLMCompileImageAndIncludeTags::
        updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
            text, document, removeInvalidTags, removeEscapes);
}

// mayUseFile answers yes or no for a path and so lets the caller rule a file out, whereas
// unreadable returns nothing and can only report a name and an index. The document is a raw
// pointer that is not owned here, so it must outlive the call.
void PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
    platform::MutableAttributedString& text, const PLMProjectPort* document, bool removeInvalidTags, bool removeEscapes,
    const std::function<bool(const QString& path)>& mayUseFile,
    const std::function<void(const QString& name, qsizetype index)>& unreadable)
{
    PLMCompileImageAndIncludeTags::
        updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
            text, document, removeInvalidTags, removeEscapes, mayUseFile, unreadable);
}

void PLMCompileDraftHelper::updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
    QString& text, bool removeInvalidTags, bool removeEscapes)
{
    // Fills in the engine's current m_mainDocument. The placeholders owner reaches this through
    // its hook, so the document has to be set before strings with image tags are handled.
    updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        text, m_mainDocument, removeInvalidTags, removeEscapes);
}

PLMBinderDocumentList PLMCompileDraftHelper::binderDocumentsTaggedForInclusionInText(
    const platform::AttributedString& text) const
{
    return PLMCompileImageAndIncludeTags::binderDocumentsTaggedForInclusionInText(text, m_mainDocument);
}

platform::AttributedString PLMCompileDraftHelper::includedText_modifiedForInclusionInText_tagRange(
    const platform::AttributedString& included, const platform::AttributedString& host, platform::Range tagRange)
{
    // Neither text is changed: the result is an adapted version of included, and the caller still
    // has to put it in place of the tag. tagRange is a position in host, so it must be measured on
    // host as it is passed in.
    return PLMCompileImageAndIncludeTags::includedText_modifiedForInclusionInText_tagRange(included, host, tagRange);
}
