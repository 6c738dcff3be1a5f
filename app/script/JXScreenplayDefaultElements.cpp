// The built-in screenplay format.

#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"

#include "platform/foundation/Localized.h"
#include "platform/text/SpellChecker.h"

namespace {

// Each pair becomes a map of a title and a go-to-next-line flag. The title is localized here, so
// the English text in the table below is also the look-up key for its translation.
QVariantList completions(std::initializer_list<std::pair<const char*, bool>> entries)
{
    QVariantList list;
    for (const auto& [title, next] : entries)
        list.append(QVariantMap {
            {JXScriptCompletionTitleKey, platform::localized(title)}, {JXScriptCompletionGoToNextLineKey, next}});
    return list;
}

// Scripts without capital letters keep their elements as typed.
bool languageUsesCapitals(const QString& language)
{
    // Chinese is matched by prefix with either separator, so "zh-Hans" and "zh_CN" both give
    // false, while "en" gives true.
    return !(language.startsWith(u"zh-") || language.startsWith(u"zh_") || language == u"ja" || language == u"ko"
        || language == u"kor");
}

} // namespace

JXScreenplayTextHelper::ElementList JXScreenplayTextHelper::defaultScreenplayElements()
{
    // The language is read at the moment of the call. A list already handed out keeps its capitals
    // setting when the spelling language changes later.
    return defaultScreenplayElementsForLanguage(platform::SpellChecker::shared().language());
}

JXScreenplayTextHelper::ElementList JXScreenplayTextHelper::defaultScreenplayElementsForLanguage(
    const QString& spellingLanguage)
{
    // Only the rows that name this flag depend on the language; Action, Parenthetical and Dialogue
    // are never in capitals.
    const bool caps = languageUsesCapitals(spellingLanguage);
    // The rows are filled by position, so the field order here must match the initializers. The
    // last three fields are tags, that is, indexes into the same table.
    struct Row {
        const char* title;
        const char* key;
        bool allCaps, parenthesis;
        qint64 alignment, spacingBefore;
        double firstIndent, indent, tailIndent;
        qint64 onReturn, onEmptyTab, onTabAfterTyping;
    };
    // A row's position is its element's tag, and the targets refer to it: Character (2) goes to
    // Dialogue (4) on Return, to Transition (5) on Tab in an empty line and to Parenthetical (3)
    // on Tab after typing. Inserting or moving a row shifts these numbers and also the fixed
    // indexes used after the loop.
    const Row rows[] = {
        {"Scene Heading", "s", caps, false, 0, 2, 0.5, 0.5, 6.5, 1, 1, 1},
        {"Action", "a", false, false, 0, 1, 0.5, 0.5, 6.5, 1, 2, 1},
        {"Character", "c", caps, false, 0, 1, 2.5, 2.5, 6.25, 4, 5, 3},
        {"Parenthetical", "p", false, true, 0, 0, 1.9, 2.0, 4.5, 4, 4, 4},
        {"Dialogue", "d", false, false, 0, 0, 1.5, 1.5, 5.0, 1, 3, 3},
        {"Transition", "t", caps, false, 1, 1, 4.5, 4.5, 6.12, 0, 0, 0},
        {"Shot", "h", caps, false, 0, 2, 0.5, 0.5, 6.5, 1, 6, 6},
    };
    ElementList elements;
    for (const Row& row : rows) {
        QVariantMap e;
        e.insert(JXScriptElementTitleKey, platform::localized(row.title));
        // The letters must differ from each other and from "g" and "e", which the element menu
        // gives to the general texts, because its key filter takes the first item that matches.
        e.insert(JXScriptElementKeyEquivalentKey, QString::fromLatin1(row.key));
        e.insert(JXScriptElementUnderlineStyleKey, qint64(0));
        e.insert(JXScriptElementAllCapsKey, row.allCaps);
        e.insert(JXScriptElementParenthesisKey, row.parenthesis);
        e.insert(JXScriptElementAlignmentKey, row.alignment);
        e.insert(JXScriptElementSpacingKey, 1.0);
        e.insert(JXScriptElementSpacingBeforeKey, row.spacingBefore);
        e.insert(JXScriptElementFirstLineHeadIndentInInchesKey, row.firstIndent);
        e.insert(JXScriptElementHeadIndentInInchesKey, row.indent);
        e.insert(JXScriptElementTailIndentInInchesKey, row.tailIndent);
        // Equal bounds hold every line at the same height, whatever font a character falls back
        // to.
        e.insert(JXScriptElementMinimumLineHeightKey, 12.0);
        e.insert(JXScriptElementMaximumLineHeightKey, 12.0);
        e.insert(JXScriptElementCompilePrefixKey, QString());
        e.insert(JXScriptElementCompilePrefixForPrintOnlyKey, false);
        e.insert(JXScriptElementCompileNumberingType, qint64(0));
        e.insert(JXScriptElementNextElementOnReturnKey, row.onReturn);
        e.insert(JXScriptElementAddColonBeforeReturnKey, false);
        e.insert(JXScriptElementAllowTabsKey, false);
        e.insert(JXScriptElementNextElementOnEmptyLineTabKey, row.onEmptyTab);
        e.insert(JXScriptElementNextElementOnTabAfterTypingKey, row.onTabAfterTyping);
        e.insert(JXScriptElementUseScriptAutoCompleteListKey, true);
        elements.append(e);
    }
    // The references taken from here on stay valid because the list no longer grows.
    QVariantMap& heading = elements[0];
    heading.insert(JXScriptElementKeepWithNextKey, true);
    heading.insert(JXScriptElementEmptyLineTabShouldInsertStringKey, false);
    heading.insert(JXScriptElementStringToInsertOnEmptyLineTabKey, QString());
    // The prompt leaves out the Tab target until the paragraph contains this string: "INT. HOUSE"
    // shows none, "INT. HOUSE - DAY" shows Action.
    heading.insert(JXScriptElementStringToInsertOnTabAfterTypingKey, QStringLiteral(" - "));
    heading.insert(JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey, true);
    // In "INT. HOUSE - DAY" the text between the two delimiters is the place, "HOUSE" with a space
    // after it.
    heading.insert(JXScriptElementAutoCompletePhraseStartDelimiterKey, QStringLiteral(". "));
    heading.insert(JXScriptElementAutoCompletePhraseEndDelimiterKey, QStringLiteral("-"));
    // False marks openings that more text follows on the same line; true marks the times that
    // finish a heading.
    heading.insert(JXScriptElementAutoCompleteListKey,
        completions({{"INT. ", false}, {"EXT. ", false}, {"INT./EXT. ", false}, {"I/E. ", false}, {"FADE IN:", false},
            {"FULL SHOT", false}, {"P.O.V.", false}, {"DAY", true}, {"NIGHT", true}, {"MORNING", true},
            {"AFTERNOON", true}, {"EVENING", true}, {"LATER", true}, {"MOMENTS LATER", true}, {"CONTINUOUS", true},
            {"THE NEXT DAY", true}}));
    QVariantMap& character = elements[2];
    character.insert(JXScriptElementKeepWithNextKey, true);
    character.insert(JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey, true);
    // In "ANNA (V.O.)" the bracket ends the name, so the extension stays outside it.
    character.insert(JXScriptElementAutoCompletePhraseEndDelimiterKey, QStringLiteral("("));
    character.insert(JXScriptElementAutoCompleteListKey,
        completions({{"(O.C.)", true}, {"(O.S.)", true}, {"(V.O.)", true}, {"(CONT'D)", true}, {"(SUBTITLE)", true}}));
    // By position these are Character, Parenthetical and Transition.
    for (const qsizetype i : {2, 3, 5})
        elements[i].insert(JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey, qint64(1));
    elements[5].insert(JXScriptElementAutoCompleteListKey,
        completions({{"FADE IN:", true}, {"FADE OUT.", true}, {"FADE TO:", true}, {"FADE TO BLACK.", true},
            {"CUT TO:", true}, {"DISSOLVE TO:", true}, {"BACK TO:", true}, {"MATCH CUT TO:", true},
            {"JUMP CUT TO:", true}, {"INTERCUT WITH:", true}}));
    return elements;
}
