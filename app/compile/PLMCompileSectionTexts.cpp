// The section layout's rich-text prefix and suffix around an item; a suffix may wait for the item's last
// compiled descendant, so that it closes the whole group.
#include "PLMCompileSectionTexts.h"
#include "app/compile/PLMCompileStyleOptions.h"
#include "app/compile/PLMCompileStyles.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompilePlaceholders.h"
#include "framework/text/JXTextAttributes.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace plmcompilesectiontexts {

// The test that lets sectionTextWithStylesPrepared leave plain texts alone. Setting stop ends the
// pass for one attribute name; the loop still goes on to the other name, which can't turn found
// back to false.
bool carriesStyleIDs(const AttributedString& text)
{
    bool found = false;
    for (const QString& name : {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName}) {
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool& stop) {
            if (value.isValid()) {
                found = true;
                stop = true;
            }
        });
    }
    return found;
}

// Puts a prepared suffix in front of a waiting text; a waiting text that starts a new line gives that line
// end to the suffix instead, so that it stays between them.
void prependToWaitingText(AttributedString& waiting, MutableAttributedString prepared)
{
    MutableAttributedString rest(waiting);
    if (rest.string().startsWith(QLatin1Char('\n'))) {
        prepared.append(rest.attributedSubstring(Range(0, 1)));
        rest.deleteCharacters(Range(0, 1));
    }
    // With no text waiting yet, rest is empty here and the prepared suffix alone becomes the
    // waiting text.
    prepared.append(rest);
    waiting = prepared;
}

} // namespace plmcompilesectiontexts

PLMCompileSectionTexts::PLMCompileSectionTexts(PLMCompilePlaceholders& placeholders,
    const PLMCompileStyles& compileStyles, const PLMCompileStyleOptions& styleOptions, Hooks hooks)
    : m_placeholders(placeholders)
    , m_compileStyles(compileStyles)
    , m_styleOptions(styleOptions)
    , m_hooks(std::move(hooks))
{
}

// A missing key, or a value of another type, gives an empty text. An indent of zero or less
// returns the layout's text untouched, without the absolute-indent mark.
AttributedString PLMCompileSectionTexts::sectionTextOfLayout(
    const QVariantMap& layout, const QString& key, double outlineIndent)
{
    const QVariant value = layout.value(key);
    const AttributedString text
        = value.canConvert<AttributedString>() ? value.value<AttributedString>() : AttributedString();
    if (text.isEmpty() || outlineIndent <= 0)
        return text;
    MutableAttributedString indented(text);
    indented.addAttribute(JXIndentParagraphsAbsolute, true, Range(0, indented.length()));
    PLMCompilationTextMethods::indentAllParagraphsBy(indented, outlineIndent);
    return indented;
}

AttributedString PLMCompileSectionTexts::sectionTextWithStylesPrepared(const AttributedString& sectionText) const
{
    if (!plmcompilesectiontexts::carriesStyleIDs(sectionText))
        return sectionText;
    MutableAttributedString copy(sectionText);
    // The IDs are swapped before the markup step, so that step sees the project style IDs.
    m_compileStyles.swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(copy);
    m_styleOptions.assignRawMarkupToStylesInTextIfNecessary(copy);
    return copy;
}

// Splits a leading line end from the rest, because the two are formatted and marked differently.
// With a text of 10 characters and the suffix "\nEnd", the line end lands at 10, "End" gets the
// suffix mark over Range(11, 3), and the XML mark covers Range(10, 4).
void PLMCompileSectionTexts::appendSectionSuffixText_toBinderDocumentText_makeXMLFriendly(
    const AttributedString& suffix, MutableAttributedString& text, bool xmlFriendly)
{
    if (suffix.isEmpty())
        return;
    AttributedString appended = suffix;
    if (suffix.string().startsWith(QLatin1Char('\n'))) {
        text.append(AttributedString(
            QStringLiteral("\n"), text.isEmpty() ? platform::Attributes() : text.attributesAtIndex(text.length() - 1)));
        appended = suffix.attributedSubstring(Range(1, suffix.length() - 1));
    }
    // A suffix that is just a line end leaves no characters to mark.
    if (!appended.isEmpty()) {
        const qsizetype start = text.length();
        text.append(appended);
        text.addAttribute(PLMSectionSuffixAttribute, true, Range(start, appended.length()));
    }
    if (xmlFriendly)
        text.addAttribute(
            PLMCompileXMLMarkerAttributeName, true, Range(text.length() - suffix.length(), suffix.length()));
}

// Searches backwards and compares by pointer: for descendants A, B and C of which A and B are
// compiled, the answer is B. When the parent itself comes back, its suffix waits under its own ID.
PLMBinderDocumentPointer PLMCompileSectionTexts::lastCompiledBinderDocumentForParent_compiledBinderDocuments(
    const PLMBinderDocumentPointer& parent, const QSet<const PLMBinderDocument*>& compiled)
{
    if (!parent)
        return parent;
    const PLMBinderDocumentList descendants = parent->textBasedDescendants();
    for (auto it = descendants.crbegin(); it != descendants.crend(); ++it) {
        if (compiled.contains(it->get()))
            return *it;
    }
    return parent;
}

void PLMCompileSectionTexts::prependSuffixToWaitingText(
    AttributedString& waiting, const AttributedString& suffix, const PLMBinderDocumentPointer& item)
{
    // The variables and include tags are resolved now, against the item that owns the suffix,
    // because the text will later be appended behind another item, where they would resolve to the
    // wrong one.
    MutableAttributedString prepared(suffix);
    m_placeholders.replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        prepared, false, false, false);
    m_placeholders.replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(prepared, item, true);
    // The range is measured after the replacements, which can change the length.
    m_hooks.updateTextIncludeTags(prepared, item, Range(0, prepared.length()), false);
    plmcompilesectiontexts::prependToWaitingText(waiting, prepared);
}

AttributedString PLMCompileSectionTexts::insertSectionPrefixAndSuffixTexts(MutableAttributedString& text,
    const PLMBinderDocumentPointer& item, const AttributedString& givenPrefix, const AttributedString& givenSuffix,
    bool prefixAfterTitle, bool deferSuffix, PLMCompileSectionSuffixInfo& suffixInfo, bool xmlFriendly,
    bool* ownSuffixAppended)
{
    using namespace plmcompilesectiontexts;
    // Cleared before any work, so the caller reads a defined value on every path.
    if (ownSuffixAppended)
        *ownSuffixAppended = false;
    const AttributedString prefix = sectionTextWithStylesPrepared(givenPrefix);
    AttributedString suffix = sectionTextWithStylesPrepared(givenSuffix);

    // An item without children has no group to close, so its suffix isn't deferred even when
    // deferSuffix is set. The item must not be null.
    if (!suffix.isEmpty() && deferSuffix && !item->children().isEmpty()) {
        const PLMBinderDocumentPointer target
            = lastCompiledBinderDocumentForParent_compiledBinderDocuments(item, suffixInfo.compiledBinderDocuments);
        // The lookup creates an empty entry when needed. New suffixes go in front: if folder A
        // defers "\nA" and then its subfolder B defers "\nB" to the same last item, "\nB\nA" waits
        // there, and the inner group closes before the outer one.
        prependSuffixToWaitingText(suffixInfo.suffixInfo[target->uniqueID()], suffix, item);
        // Emptied so that neither the code below nor appendDeferredSectionSuffixes, given the
        // returned text, adds it a second time.
        suffix = AttributedString();
    }

    // With prefixAfterTitle the prefix is left out of the text here.
    if (!prefix.isEmpty() && !prefixAfterTitle) {
        text.insert(prefix, 0);
        const Range range(0, prefix.length());
        if (xmlFriendly)
            text.addAttribute(PLMCompileXMLMarkerAttributeName, true, range);
        text.addAttribute(PLMSectionPrefixAttribute, true, range);
    }

    // When a text already waits for this item, its own suffix is returned without being appended,
    // and appendDeferredSectionSuffixes then puts it in front of the waiting text.
    // ownSuffixAppended tells the two cases apart.
    const auto waiting = suffixInfo.suffixInfo.constFind(item->uniqueID());
    if (!suffix.isEmpty() && (waiting == suffixInfo.suffixInfo.constEnd() || waiting->isEmpty())) {
        appendSectionSuffixText_toBinderDocumentText_makeXMLFriendly(suffix, text, xmlFriendly);
        if (ownSuffixAppended)
            *ownSuffixAppended = true;
    }
    return suffix;
}

void PLMCompileSectionTexts::appendDeferredSectionSuffixes(MutableAttributedString& text,
    const PLMBinderDocumentPointer& item, const AttributedString& ownSuffix, PLMCompileSectionSuffixInfo& suffixInfo,
    bool xmlFriendly)
{
    using namespace plmcompilesectiontexts;
    // Returning early when no text waits also keeps an own suffix that
    // insertSectionPrefixAndSuffixTexts already appended from being added again.
    const auto found = suffixInfo.suffixInfo.find(item->uniqueID());
    if (found == suffixInfo.suffixInfo.end() || found->isEmpty())
        return;
    if (!ownSuffix.isEmpty())
        prependSuffixToWaitingText(*found, ownSuffix, item);
    // The entry stays in the hash after this, so call the method once for an item; a second call
    // would append the waiting text again.
    appendSectionSuffixText_toBinderDocumentText_makeXMLFriendly(*found, text, xmlFriendly);
}
