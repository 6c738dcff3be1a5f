#pragma once

#include "app/PlumenerExport.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMScreenplayFormatting.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/TextView.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class JXScreenplayEditorHelper;
namespace platform {
class Menu;
class TextStorage;
class TextView;
} // namespace platform

// Posted (object: the helper) after the element menu was rebuilt, and after the text mode changed.
inline const QString JXScreenplayHelperDidUpdateElementsMenuNotification
    = QStringLiteral("JXScreenplayHelperDidUpdateElementsMenuNotification");
inline const QString JXScreenplayHelperDidChangeTextModeNotification
    = QStringLiteral("JXScreenplayHelperDidChangeTextModeNotification");

// What the helper asks its owner; every operation is optional.
class PLM_EXPORT JXScreenplayTextHelperDelegate {
public:
    virtual ~JXScreenplayTextHelperDelegate() = default;
    // The string Tab is to insert in place of the element's (none: the element's own).
    virtual std::optional<QString> screenplayTextHelper_willInsertStringOnTab(
        JXScreenplayEditorHelper& helper, const QString& string)
    {
        return std::nullopt;
    }
    // Whether the owner takes the new phrases of finished paragraphs (the helper looks for them only then).
    virtual bool screenplayTextHelperTakesNewPhrases(JXScreenplayEditorHelper& helper) { return false; }
    virtual void screenplayTextHelper_didReceiveNewPhraseForScriptAutoCompleteList_elementTag(
        JXScreenplayEditorHelper& helper, const QString& phrase, qint64 elementTag)
    {
    }
};

// The three values every helper of the process shares: one text change is in progress at a time.
struct PLM_EXPORT JXScreenplayHelperSharedState {
    // After a completion accepted with Return: 0 nothing, 1 a line break follows it, 2 a tab.
    qint64 pendingCompletionFollowUp = 0;
    // Return on an empty paragraph is opening the element list: completion offers element titles.
    bool elementListRequested = false;
    // The follow-up is putting a range in capitals.
    bool capitalsInProgress = false;
    static JXScreenplayHelperSharedState& shared();
};

// The screenplay typing support of one text view in script mode: the element menu, pop-up and prompt, the
// element commands (applying an element to the selected paragraphs with their parentheses, putting capital
// elements in capitals), completion of openings, times, extensions, transitions and the project's names, and
// the Tab and Return rules that move between elements as the writer types.
//
// The text editor owns one, gives it its text view, pop-up and prompt field and forwards its text view's
// change check (changeTextAfterFormattingTextInRange_replacementString) and its completion and capitals
// questions. The helper hears the text view's change, selection and typing-attribute notifications itself.
// Every change the helper makes goes through the text view's change check (reaching the hook again) and its
// did-change step, so it is undoable and refusable. Main thread only.
class PLM_EXPORT JXScreenplayEditorHelper : public PLMScreenplayFormatting, public PLMScriptPromptSuffixTarget {
public:
    JXScreenplayEditorHelper();
    ~JXScreenplayEditorHelper() override;
    JXScreenplayEditorHelper(const JXScreenplayEditorHelper&) = delete;
    JXScreenplayEditorHelper& operator=(const JXScreenplayEditorHelper&) = delete;

    // The helper of the text view (or of another page of its text), none when no helper serves it: the
    // main menu's script elements and their check marks follow the focused text view's helper.
    static JXScreenplayEditorHelper* helperForTextView(const platform::TextView* textView);
    bool servesTextView(const platform::TextView* textView) const;

    // --- Elements

    // The element tables (tags, titles, attributes) the rules work on.
    const JXScreenplayTextHelper& elements() const { return m_elements; }
    // A new element list or units rebuild the table, the menu and (in script mode) the typing attributes.
    void setScriptElements_paragraphStyleUnits(const JXScreenplayTextHelper::ElementList& list, quint64 units);
    // The tag of the typing attributes (general text without a text view).
    qint64 currentElementTag() const;
    // The tag of the paragraph holding the index (the typing attributes' at or after the text's end).
    qint64 elementTagAtIndex(qsizetype index) const;
    // The first element's attributes over the text view's typing attributes.
    platform::Attributes defaultTypingAttributes() const;

    // --- Connections (none owned)

    void setTextView(platform::TextView* textView);
    platform::TextView* textView() const { return m_textView; }
    // The pop-up gets the element menu's items (tags as item data).
    void setElementsPopup(QComboBox* popup);
    QComboBox* elementsPopup() const { return m_elementsPopup; }
    void setPromptField(QLabel* field);
    QLabel* promptField() const { return m_promptField; }
    void setDelegate(JXScreenplayTextHelperDelegate* delegate) { m_delegate = delegate; }
    JXScreenplayTextHelperDelegate* delegate() const { return m_delegate; }

    // --- Element menu and prompt

    // "Script Menu": one item per element, then general text and centred general text, each with its bare
    // key equivalent ("g" and "e" for the general texts). The keys choose an item while the menu is open
    // and are never shortcuts elsewhere.
    void reloadMenu();
    platform::Menu* scriptElementsMenu() const { return m_scriptElementsMenu.get(); }
    // Which element the paragraph has and where Tab and Return go: "suffix     [Tab] Title, [Enter] Title".
    QString promptStringForElement(qint64 tag) const;
    void setPromptSuffix(const QString& suffix) override;
    QString promptSuffix() const { return m_promptSuffix; }
    // The pop-up and prompt follow the typing attributes; an empty text takes the first element.
    void updateFormatting();

    // --- PLMScreenplayFormatting

    quint64 textMode() const override { return m_textMode; }
    void setTextMode(quint64 mode) override;
    void recapitalizeScript() override;
    void showElementsMenu() override;
    // The tag of a menu item, the selected item of a pop-up, or a "tag" property.
    void changeCurrentElement(QObject* sender) override;

    // --- Element commands

    // Turns the selected paragraphs into the element (one undo step "Change Element").
    void setCurrentElement(qint64 tag);
    // Gives the selection's paragraphs the element's attributes (a table keeps its text blocks).
    void changeSelectionAttributesToElement(qint64 tag);
    // The same, and an empty paragraph of a parenthesis element gets "()" with the caret between.
    void changeSelectionAttributesToElementInsertingEmptyParenthesesIfNecessary(qint64 tag);
    // Adds (flag on) or removes the enclosing parentheses of every paragraph in the range.
    void fixUpParentheticalsForRange_isParenthetical(platform::Range range, bool isParenthetical);
    void recapitalizeLinesContainingRange(platform::Range range);
    // Capitals for the paragraphs of capital elements, up to their style delimiter; without a text view no
    // check and no undo name.
    void recapitalizeScriptInTextStorage(platform::TextStorage& storage);
    void recapitalizeLinesContainingRange_inTextStorage_forTextView(
        platform::Range range, platform::TextStorage& storage, platform::TextView* textView);
    // Sentence capitals are refused inside parenthetical elements in script mode.
    bool shouldAllowAutoCapitalizationForRange(platform::Range range) const;

    // --- Completion

    void setScriptAutoCompleteList(const QVariantList& list) { m_scriptAutoCompleteList = list; }
    const QVariantList& scriptAutoCompleteList() const { return m_scriptAutoCompleteList; }
    // The project's words for the element (scope equal or -2; for -1 also entries without a scope), sorted
    // without case, no repeats.
    QStringList autoCompleteListForElementTag(qint64 tag) const;
    QStringList completions_forPartialWordRange_indexOfSelectedItem(
        const QStringList& platformCompletions, platform::Range partialWordRange, qsizetype* indexOfSelectedItem) const;
    bool shouldAllowAutoCompletionForRange(platform::Range range) const;
    platform::Range adjustedRangeForUserCompletionRange(platform::Range range) const;
    bool shouldInsertCompletion_forPartialWordRange_movement_isFinal(
        const QString& completion, platform::Range partialWordRange, qint64 movement, bool isFinal);
    // The new phrase of the finished paragraph holding the index, or none.
    std::optional<QString> phraseForAutoCompleteListFromLineEndingAtCharacterIndex_element(
        qsizetype index, qint64 tag) const;

    // --- Typing

    // Before every change of the text view: true lets the change through, false when the helper made its own
    // change instead (or refused it).
    bool changeTextAfterFormattingTextInRange_replacementString(
        platform::Range range, const std::optional<QString>& replacement);
    // The follow-up after every change of the text.
    void textDidChange();
    void resetStyleIfNecessaryAtChangedRange_replacementString_styleDelimiter_italiciseAfter(
        platform::Range range, const QString& replacement, const QString& delimiter, bool italiciseAfter);
    void resetStyleOfDelimiterAfterTextChangeIfNecessary();
    void italicizeTypingAttribsAtEndOfRunLoop();
    void setIgnoreTextReplacement(bool ignore) { m_ignoreTextReplacement = ignore; }
    bool ignoreTextReplacement() const { return m_ignoreTextReplacement; }
    void setShowsElementsListOnDoubleReturn(bool shows) { m_showsElementsListOnDoubleReturn = shows; }
    bool showsElementsListOnDoubleReturn() const { return m_showsElementsListOnDoubleReturn; }
    qint64 elementToChangeTo() const { return m_elementToChangeTo; }

    void textViewDidChangeTypingAttributes();
    void textViewDidChangeSelection();

private:
    struct ElementSettings;
    ElementSettings settingsForElement(qint64 tag) const;
    QVariantMap elementDictionary(qint64 tag) const;
    platform::TextStorage* storage() const;
    bool isUndoingOrRedoing() const;
    // A change of the helper's own through the change protocol (with the typing attributes), the caret put
    // after the replacement; false when refused. The unexamined form passes the typing rules by.
    bool replaceCharacters(platform::Range range, const QString& string);
    bool replaceCharacters(platform::Range range, const platform::AttributedString& string, bool movesCaret = true);
    bool replaceCharactersUnexamined(platform::Range range, const QString& string);
    bool replaceCharactersUnexamined(platform::Range range, const platform::AttributedString& string);
    void scrollSelectionToVisible();
    void setTypingAttributesForElement(qint64 tag);
    void selectPopupItemForTag(qint64 tag);
    void updatePrompt();
    bool handleTab(platform::Range range, qint64 tag, const ElementSettings& element);
    std::optional<bool> handleParenthesesOnReturn(platform::Range range);
    void applyElementToRange(qint64 tag, platform::Range range);
    bool menuKeyFilter(QObject* watched, QEvent* event);

    JXScreenplayTextHelper m_elements;
    QPointer<platform::TextView> m_textView;
    QPointer<QComboBox> m_elementsPopup;
    QPointer<QLabel> m_promptField;
    JXScreenplayTextHelperDelegate* m_delegate = nullptr;
    std::unique_ptr<platform::Menu> m_scriptElementsMenu;
    std::unique_ptr<QObject> m_menuKeyFilter;
    QVariantList m_scriptAutoCompleteList;
    QString m_promptSuffix;
    quint64 m_textMode = 0;
    qint64 m_elementToChangeTo = -1;
    platform::Range m_recapitalizeRange = platform::Range::notFound();
    platform::Range m_resetStyleRange = platform::Range(0, 0);
    bool m_italiciseTypingAttribsAfterTextChange = false;
    bool m_showsElementsListOnDoubleReturn = true;
    bool m_ignoreTextReplacement = false;
    // A Return that keeps the element is being typed: the caret on the new last line is left alone.
    bool m_keepsElementAfterChange = false;
    std::vector<platform::ObserverId> m_observers;
};
