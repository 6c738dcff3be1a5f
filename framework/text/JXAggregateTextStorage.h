#pragma once

#include "framework/AppKitExport.h"
#include "framework/text/JXAggregateTextStorageRangeTable.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QHash>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class TextView;
}

// Notifications of a joined text (object: the JXAggregateTextStorage).
//
// 0.1 seconds after the last edit of a component's title made inside the joined text: "newTitle" (the
// title), "componentIndex" (the component's index when the notification is posted; Range::NotFound when the
// component has left the joined text meanwhile) and "componentIdentifier" (the component's identifier).
inline const QString JXAggregateTextStorageComponentTitleDidChangeNotification
    = QStringLiteral("JXAggregateTextStorageComponentTitleDidChangeNotification");
inline const QString JXAggregateTextStorageNewTitleKey = QStringLiteral("newTitle");
inline const QString JXAggregateTextStorageComponentIndexKey = QStringLiteral("componentIndex");
inline const QString JXAggregateTextStorageComponentIdentifierKey = QStringLiteral("componentIdentifier");
// The undo actions recorded for the joined text no longer fit it: the owner drops them.
inline const QString JXAggregateTextStorageDidInvalidateUndoStackNotification
    = QStringLiteral("JXAggregateTextStorageDidInvalidateUndoStackNotification");
// The range tables changed through a change of structure (titles, separators, display options).
inline const QString JXAggregateTextStorageDidUpdateComponentRangesNotification
    = QStringLiteral("JXAggregateTextStorageDidUpdateComponentRangesNotification");
// A component's text or title became empty or stopped being empty: "Ranges" holds the separator ranges
// around it (a list of Range values), which the layout managers redraw.
inline const QString JXAggregateTextStorageSeparatorRangesNeedDisplayNotification
    = QStringLiteral("JXAggregateTextStorageSeparatorRangesNeedDisplayNotification");
inline const QString JXAggregateTextStorageRangesKey = QStringLiteral("Ranges");

// One document of a joined text.
struct JX_EXPORT JXTextComponent {
    // The document's text storage; it must adopt JXAggregateTextStorageComponent (a JXTextStorage does).
    std::shared_ptr<platform::TextStorage> text;
    // The title shown before the text (when titles are shown).
    QString title;
    // The separator in front of this component is a page break.
    bool pageBreakBefore = false;
    // The point size of the title's font; absent or below 1: the default title font's size.
    std::optional<double> titleSize;
    // The owner's name for the document (a binder item's UUID): the title notification carries it, so the
    // owner renames the right document whatever happened to the indexes meanwhile.
    QString identifier;

    bool operator==(const JXTextComponent& other) const = default;
};
using JXTextComponentList = QList<JXTextComponent>;

// Where a range lies inside a component.
enum class JXAggregateTextElement {
    None = 0, // a separator, a title's newline, or several parts at once
    Title = 1,
    Text = 2,
};

// The text that joins several documents' text storages (its components) into one text a single text view
// shows and edits (Plumenings). For each component in turn it holds an optional title paragraph (the title
// and one newline), the component's text, and before the next component a separator: a newline and a form
// feed when the next component has a page break before it, else one newline (single-line separators) or
// two.
//
// Range tables (whole component, its text, its title) are recomputed from the components' lengths after a
// change of structure, never by scanning the joined text; an edit inside one component's text only moves
// them by its change in length, at a cost that grows with the logarithm of the number of components. Edits made in the
// joined text inside one component's text are copied into that component; edits inside a title change the component's
// title; edits that change the characters of anything else (a separator, a title's newline, a range across two parts)
// are not kept: the touched components are rebuilt from their documents at once and the owner is told to drop the
// joined text's undo actions. Owners ask rangesAreEditable_replacementStrings first, so this is a safety net. Edits of
// a component's own storage are copied into the joined text. The joined text of each text range is always its
// component's text, attribute for attribute.
//
// The owner sets the display options, separator and title attributes, hands the components over with
// setComponents and attaches its layout manager; it removes the layout manager before clearing the
// components. Main thread only.
class JX_EXPORT JXAggregateTextStorage : public platform::TextStorage,
                                         public JXWordCountingTextStorageMethods,
                                         public JXCommentedTextStorageMethods {
public:
    JXAggregateTextStorage();
    explicit JXAggregateTextStorage(const platform::AttributedString& attributedString);
    ~JXAggregateTextStorage() override;

    // --- Components

    // Builds the joined text from the components (nothing when handed the list it holds; an empty list
    // empties the text without reporting an edit). Raises "JXAggregateTextStorage - nil component." for a
    // component without storage and "JXAggregateTextStorage - invalid component." for one that does not
    // adopt JXAggregateTextStorageComponent.
    void setComponents(const JXTextComponentList& components);
    const JXTextComponentList& components() const { return m_components; }
    qsizetype numberOfComponents() const { return m_components.size(); }
    QList<std::shared_ptr<platform::TextStorage>> componentTextStorages() const;
    std::shared_ptr<platform::TextStorage> textStorageForComponentAtIndex(qsizetype index) const;
    qsizetype indexOfComponent(const JXTextComponent& component) const;
    qsizetype indexOfComponentContainingTextStorage(const platform::TextStorage* textStorage) const;
    std::shared_ptr<platform::TextStorage> textStorageForRange(platform::Range range) const;

    // The component holding the range (Range::NotFound when none) and where in it. A range lies in another
    // when it adds nothing to it, so an empty range at either end counts; an empty range at the end of a
    // component other than the last belongs to the start of the next one.
    qsizetype indexOfComponentContainingRange_effectiveElement(
        platform::Range range, JXAggregateTextElement* element = nullptr) const;

    // The tables: one entry per component. titleRanges() is empty while titles are not shown; a title
    // without a paragraph is {NotFound, 0}. Lists made on demand after an edit (linear in the number of
    // components): look single components up with the functions below.
    const QList<platform::Range>& componentRanges() const;
    const QList<platform::Range>& textRanges() const;
    const QList<platform::Range>& titleRanges() const;
    // {NotFound, 0} beyond the tables (and for titles while they are not shown).
    platform::Range rangeOfEntireComponentAtIndex(qsizetype index) const;
    platform::Range rangeOfTextStorageForComponentAtIndex(qsizetype index) const;
    platform::Range rangeOfTitleForComponentAtIndex(qsizetype index) const;

    // The storages whose text some range meets or lies in (an insertion point at either end counts), each
    // once, in component order; nothing when the tables are out of step with the components.
    std::optional<QList<std::shared_ptr<platform::TextStorage>>> componentTextStoragesIntersectingRanges(
        const QList<platform::Range>& ranges) const;
    // The non-empty parts of the ranges that lie in components' texts, in component order.
    QList<platform::Range> rangesLimitedToTextRanges(const QList<platform::Range>& ranges) const;
    // The separator before the component (from the previous component's text end) and after it (to the next
    // component's start); empty when there is neither.
    QList<platform::Range> separatorRangesAroundComponentAtIndex(qsizetype index) const;
    // A joined range in its component's own text, clipped to it (a range in a title maps to the text's
    // start, one in a separator to its end); {NotFound, 0} when no component holds it.
    platform::Range componentRangeForAggregateRange_componentIndex(
        platform::Range range, qsizetype* componentIndex = nullptr) const;
    // A range of a component's own text in the joined text; {NotFound, 0} for a storage that is no component.
    platform::Range aggregateRangeForComponentRange_inTextStorage(
        platform::Range range, const platform::TextStorage* textStorage) const;

    // --- Titles and separators

    platform::Attributes titleAttributesForComponent(const JXTextComponent& component) const;
    platform::Attributes titleAttributesForComponentAtIndex(qsizetype index) const;
    // Components whose title paragraph stands in the joined text, and those of them whose title is empty.
    const platform::IndexSet& displayedTitleIndexes() const { return m_displayedTitleIndexes; }
    const platform::IndexSet& emptyDisplayedTitleIndexes() const { return m_emptyDisplayedTitleIndexes; }
    bool hasEmptyTitles() const { return m_omitsEmptyTitles && !m_emptyDisplayedTitleIndexes.isEmpty(); }
    // Cleans a title's newline: the title attributes without foreground colour and underline, without
    // background colour when the title is centred, and the title font neither bold nor italic.
    static void cleanTitleSeparatorRange_inText_titleAttributes(
        platform::Range range, platform::MutableAttributedString& text, const platform::Attributes& titleAttributes);
    static QString pageBreakSeparatorString();
    QString sectionSeparatorString() const;
    platform::ParagraphStyle separatorParagraphStyle() const;
    // Replaces the range of the text (nullptr: this joined text) by a separator with its attributes.
    void insertSeparatorWithPageBreak_atRange_inText_afterEmptyComponent(
        bool pageBreak, platform::Range range, platform::MutableAttributedString* text, bool afterEmptyComponent);

    void setTitle_forComponentAtIndex(const QString& title, qsizetype index);
    // Posts the title notification for the component now (what the delayed request after an in-place title
    // edit runs); nothing for an index beyond the list.
    void postTitleDidChangeNotificationAfterDelayForComponentIndexNum(qsizetype index);
    void removeEmptyTitlesIfNecessary();
    void removeEmptyTitleForComponentAtIndex(qsizetype index);
    void setPageBreakBefore_forComponentAtIndex(bool pageBreak, qsizetype index);
    void setTitleSize_forComponentAtIndex(double size, qsizetype index);

    bool showsTitles() const { return m_showsTitles; }
    void setShowsTitles(bool shows);
    bool omitsEmptyTitles() const { return m_omitsEmptyTitles; }
    void setOmitsEmptyTitles(bool omits);
    bool usesSingleLineSeparators() const { return m_usesSingleLineSeparators; }
    void setUsesSingleLineSeparators(bool single);
    bool blankLineSeparatorsUseExtraPadding() const { return m_blankLineSeparatorsUseExtraPadding; }
    void setBlankLineSeparatorsUseExtraPadding(bool extraPadding);
    void updateAllSeparatorsDidUseSingleLine(bool wasSingleLine);
    const platform::Attributes& defaultTitleAttributes() const { return m_defaultTitleAttributes; }
    // Stores the attributes with JXAggregatedTitleAttributeName added and restyles the shown titles.
    void setDefaultTitleAttributes(const platform::Attributes& attributes);
    const platform::Attributes& separatorAttributes() const { return m_separatorAttributes; }
    void setSeparatorAttributes(const platform::Attributes& attributes);
    void updateAllTitleAttributes();

    // --- What may be edited

    // Without a replacement string (an attribute change): anything but a title while titles are shown.
    // With one: a range inside one title or one component's text.
    bool rangeIsEditable_replacementString(platform::Range range, const std::optional<QString>& string) const;
    bool rangesAreEditable_replacementStrings(
        const QList<platform::Range>& ranges, const std::optional<QStringList>& strings) const;

    // --- The primitive edits (forwarded to the components as described above)

    void replaceCharacters(platform::Range range, const QString& string) override;
    void replaceCharacters(platform::Range range, const platform::AttributedString& attributedString) override;
    void setAttributes(const platform::Attributes& attributes, platform::Range range) override;
    void addAttribute(const QString& name, const QVariant& value, platform::Range range) override;
    void addAttributes(const platform::Attributes& attributes, platform::Range range) override;
    void removeAttribute(const QString& name, platform::Range range) override;

    // The platform's repairs, the titles and separators, the document repairs of JXTextStorage, and last
    // the components' own attributes over their texts.
    void fixAttributesInRange(platform::Range range) override;
    void fixFontAttributeInRange(platform::Range range) override;
    void fixAggregatedTitlesAndSeparatorsInRange(platform::Range range);

    // Recomputes the tables, the word count and the character count from the components.
    void updateRanges();
    // What updateRanges gives after an edit inside component index's text only, from the edit's change.
    void shiftRangesAfterTextEditInComponent(qsizetype index, qsizetype changeInLength, qint64 changeInWords);

    // --- Words and comments

    qint64 wordCount() const override { return m_wordCount; }
    qint64 wordCountForRange(platform::Range range) const override;
    bool countsHyphenatedWordsSeparately() const override { return m_countsHyphenatedWordsSeparately; }
    void setCountsHyphenatedWordsSeparately(bool separately) override
    {
        m_countsHyphenatedWordsSeparately = separately;
    }
    // The length of the components' own texts (titles and separators not counted).
    qint64 componentsCharacterCount() const { return m_componentsCharacterCount; }

    const QList<JXCommentRef>& comments() const override { return m_comments; }
    void rebuildComments();
    // Forwarded to the component whose text holds the range; nothing (nullptr) elsewhere.
    JXCommentRef addComment_atRange(
        const std::optional<platform::AttributedString>& text, platform::Range range) override;
    JXCommentRef addFootnoteComment_atRange(
        const std::optional<platform::AttributedString>& text, platform::Range range) override;
    void setCommentText_forCommentAtRange(const platform::AttributedString& text, platform::Range range) override;
    void removeCommentsAtRange(platform::Range range) override;
    platform::Range rangeOfComment(const JXCommentRef& comment) const override;

private:
    struct Lookup {
        qsizetype index = platform::Range::NotFound;
        JXAggregateTextElement element = JXAggregateTextElement::None;
    };
    Lookup lookUp(platform::Range range) const;
    // The component whose range holds the position (an end position belongs to the next component).
    qsizetype indexOfComponentAtPosition(qsizetype position) const;
    // The first component whose text range ends after the position.
    qsizetype firstComponentWithTextEndingAfter(qsizetype position) const;
    JXAggregateTextElement elementOfRangeInComponent(platform::Range range, qsizetype index) const;

    void releaseComponents();
    // The edits and comment changes of the component storages: one observation of each for all of them
    // (thousands of components would otherwise hold thousands of observations).
    void observeComponents();
    // Appends component index's title paragraph, text and separator to the text, as a build does.
    void appendComponent(qsizetype index, platform::MutableAttributedString& text);
    // Replaces the joined text of the components first..last (whose stretch now ends changeInLength later
    // than the tables say) by what their documents give.
    void resynchroniseComponents(qsizetype first, qsizetype last, qsizetype changeInLength);
    bool replaceCharactersKeepingStructure(platform::Range range, const QString& string);
    void forwardAttributeChange(const std::function<void(platform::TextStorage&, platform::Range)>& change,
        platform::Range range, const Lookup& lookup);
    void replaceComponent(qsizetype index, const JXTextComponent& component);
    void componentTextDidChange(const platform::Notification& notification);
    void scheduleTitleNotification(qsizetype index);
    void postTitleDidChangeNotification(const platform::TextStorage* textStorage, const QString& identifier);
    void postSeparatorNotificationForComponentAtIndex(qsizetype index);
    void postStatistics();
    void postStructureChange();
    void fixParagraphStylesInRange(platform::Range range);
    void resynchroniseTextAttributesInRange(platform::Range range);
    void insertTitleParagraphAtIndex(qsizetype index, qsizetype location);
    bool isRemovingTitleMarkers() const;
    void rebuildComponentIndexes();

    JXTextComponentList m_components;
    QList<JXCommentRef> m_comments;
    platform::IndexSet m_displayedTitleIndexes;
    platform::IndexSet m_emptyDisplayedTitleIndexes;
    JXAggregateTextStorageRangeTable m_ranges;
    // The lists handed out by componentRanges(), textRanges() and titleRanges(), made when asked for.
    struct RangeLists {
        bool stale = true;
        QList<platform::Range> components;
        QList<platform::Range> texts;
        QList<platform::Range> titles;
    };
    mutable RangeLists m_rangeLists;
    const RangeLists& rangeLists() const;
    // The first component of each storage.
    QHash<const platform::TextStorage*, qsizetype> m_componentIndexes;
    // Each component's word count as last added into m_wordCount.
    std::vector<qint64> m_componentWordCounts;
    platform::Attributes m_defaultTitleAttributes;
    platform::Attributes m_separatorAttributes;
    std::vector<platform::ObserverToken> m_observations;
    qint64 m_wordCount = 0;
    qint64 m_componentsCharacterCount = 0;
    qsizetype m_editedTitleIndex = -1;
    bool m_countsHyphenatedWordsSeparately = false;
    bool m_showsTitles = false;
    bool m_omitsEmptyTitles = true;
    bool m_usesSingleLineSeparators = false;
    bool m_blankLineSeparatorsUseExtraPadding = false;
    bool m_changeInstigatedBySelf = false;
    bool m_changeInstigatedByComponent = false;
    bool m_inTitleChange = false;
    bool m_updatingComponents = false;
    bool m_rebuildingTitles = false;
    bool m_updatingSeparator = false;
    bool m_componentsHaveComments = false;
    bool m_componentsCountWords = false;
    bool m_fixingFontAttributes = false;
    bool m_fixingAttributes = false;
};

// The test the framework's attribute commands make before acting on a text view.
namespace JXTextViewAggregateText {
// false for a plain-text view; true for a view of any other storage; for a joined text, true only when
// every selected range lies in one component's text.
JX_EXPORT bool canEditAggregateTextAttributesAtCurrentSelection(const platform::TextView& textView);
} // namespace JXTextViewAggregateText
