#pragma once

#include "framework/tables/JXArrayController.h"
#include "framework/tables/JXFilterSearch.h"

#include <QSet>
#include <optional>

template <typename T> class JXFilteringArrayController;

// What a filtering controller asks of its owner. Only the search keys are needed; an answer of nothing
// (the defaults) means the owner does not take part in that step.
template <typename T> class JXFilteringArrayControllerDelegate {
public:
    virtual ~JXFilteringArrayControllerDelegate() = default;
    // The keys to search, asked once per search; nothing: the search does nothing.
    virtual std::optional<QStringList> searchKeysForFilteringArrayController(JXFilteringArrayController<T>&)
    {
        return std::nullopt;
    }
    // The strings of the item for the key; nothing: the item's value for the key when it is a string.
    virtual std::optional<QStringList> filteringArrayController_searchStringsForItem_searchKey(
        JXFilteringArrayController<T>&, const T& item, const QString& key)
    {
        return std::nullopt;
    }
    // A match type (JXFilterMatchType) when the owner decides the item's match itself.
    virtual std::optional<unsigned> filteringArrayController_shouldOverrideMatchForItem_matchType(
        JXFilteringArrayController<T>&, const T& item)
    {
        return std::nullopt;
    }
    // False keeps the item out of the search and out of inverted results.
    virtual bool filteringArrayController_shouldIncludeItemInSearch(JXFilteringArrayController<T>&, const T& item)
    {
        return true;
    }
    // The text to parse in place of the search string; empty: the search string.
    virtual QString finalSearchStringForFilteringArrayController(JXFilteringArrayController<T>&) { return QString(); }
    // The items to show in place of those found, in their order; nothing keeps the found items.
    virtual std::optional<QList<T>> filteringArrayController_shouldShowSearchResults(
        JXFilteringArrayController<T>&, const QList<T>& found)
    {
        return std::nullopt;
    }
};

// An array controller whose arranged objects are narrowed to the items that match a search text. The
// delegate names the keys to search and may hand over each item's strings, keep items out, decide matches
// itself, replace the parsed text and replace what is shown. The text is read by the search operator (exact
// phrase, all words, any word, whole word, regular expression) with quoted phrases and minus exclusions;
// case, diacritics and inversion are options. An object just made through newObject shows until the next
// search whatever the search. The filter predicate and sort descriptors of the base apply after the search.
// Main thread only.
template <typename T> class JXFilteringArrayController : public JXArrayController<T> {
public:
    using Delegate = JXFilteringArrayControllerDelegate<T>;

    JXFilteringArrayController() { resetFilterOptions(); }

    Delegate* delegate() const { return m_delegate; }
    void setDelegate(Delegate* delegate) { m_delegate = delegate; }

    // Plain properties: setting them does not search.
    const QString& searchString() const { return m_searchString; }
    void setSearchString(const QString& text) { m_searchString = text; }
    unsigned searchOperator() const { return m_searchOperator; }
    void setSearchOperator(unsigned searchOperator) { m_searchOperator = searchOperator; }
    bool caseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool caseSensitive) { m_caseSensitive = caseSensitive; }
    bool ignoresDiacritics() const { return m_ignoresDiacritics; }
    void setIgnoresDiacritics(bool ignores) { m_ignoresDiacritics = ignores; }
    bool invertsResults() const { return m_invertsResults; }
    void setInvertsResults(bool inverts) { m_invertsResults = inverts; }
    bool useFilterSetOrder() const { return m_useFilterSetOrder; }
    void setUseFilterSetOrder(bool use) { m_useFilterSetOrder = use; }
    const std::optional<T>& cachedNewObj() const { return m_cachedNewObject; }
    void setCachedNewObj(const std::optional<T>& object) { m_cachedNewObject = object; }

    // The inclusion phrases of the last search; nothing when the controller has no records.
    std::optional<QStringList> searchPhrases() const
    {
        if (this->m_content.isEmpty())
            return std::nullopt;
        return m_searchPhrases;
    }
    // The items found by the last search (nothing before the first: no filtering).
    const std::optional<QList<T>>& searchResults() const { return m_searchResults; }
    qsizetype searchResultsCount() const { return m_searchResults ? m_searchResults->size() : 0; }
    const QList<T>& allRecords() const { return this->m_content; }

    // Operator any word, neither case-sensitive nor ignoring diacritics nor inverting, no text, no phrases.
    void resetFilterOptions()
    {
        m_searchOperator = JXSearchOperatorAnyWord;
        m_caseSensitive = false;
        m_ignoresDiacritics = false;
        m_invertsResults = false;
        m_searchString.clear();
        m_searchPhrases.clear();
    }

    static QStringList anyWordSearchPhrasesFromString_excludedPhrases(
        const QString& text, QStringList* excludedPhrases = nullptr)
    {
        return JXFilterSearch::anyWordSearchPhrasesFromString_excludedPhrases(text, excludedPhrases);
    }
    QString regularFindStringForSearchString(const QString& text) const
    {
        return JXFilterSearch::regularFindStringForSearchString(text, m_searchOperator);
    }

    // Remembers the new object so that the next arrangement shows it.
    T newObject() override
    {
        T object = JXArrayController<T>::newObject();
        m_cachedNewObject = object;
        return object;
    }
    void addObject(const T& object) override
    {
        if (m_cachedNewObject && *m_cachedNewObject == object)
            m_cachedNewObject.reset();
        JXArrayController<T>::addObject(object);
    }

    // The action of a search field: the text (when given) becomes the search string; then the search runs
    // and the objects are arranged again.
    void search(const std::optional<QString>& text = std::nullopt)
    {
        if (text)
            m_searchString = *text;
        std::optional<QStringList> keys;
        if (m_delegate)
            keys = m_delegate->searchKeysForFilteringArrayController(*this);
        if (!keys)
            return;
        if (m_searchString.isEmpty()) {
            m_searchResults = this->m_content;
            this->rearrangeObjects();
            return;
        }
        const QString finalText = m_delegate->finalSearchStringForFilteringArrayController(*this);
        const QString parsedText = finalText.isEmpty() ? m_searchString : finalText;
        const JXFilterMatcher matcher(JXFilterSearch::parseSearchText(parsedText, m_searchOperator), m_searchOperator,
            m_caseSensitive, m_ignoresDiacritics);
        m_searchPhrases = matcher.phrases();

        QList<T> candidates = excludedCandidates(matcher, *keys);
        QList<T> found;
        // Only exclusions given: every remaining candidate is found.
        if (matcher.phrases().isEmpty() && !matcher.excludedPhrases().isEmpty())
            found = candidates;
        else
            found = includedCandidates(matcher, *keys, candidates);

        if (m_invertsResults) {
            const ItemSet matched(found);
            QList<T> inverted;
            for (const T& record : this->m_content) {
                if (!matched.contains(record)
                    && m_delegate->filteringArrayController_shouldIncludeItemInSearch(*this, record))
                    inverted.append(record);
            }
            found = inverted;
        }
        m_useFilterSetOrder = false;
        if (std::optional<QList<T>> shown = m_delegate->filteringArrayController_shouldShowSearchResults(*this, found);
            shown && *shown != found) {
            found = *shown;
            m_useFilterSetOrder = true;
        }
        m_searchResults = found;
        this->rearrangeObjects();
    }

    // The working list narrowed to the found items: in their own order with useFilterSetOrder, else in the
    // working list's.
    void applyFilter(const QList<T>& found)
    {
        const ItemSet working(m_activeSet);
        const ItemSet wanted(found);
        QList<T> narrowed;
        if (m_useFilterSetOrder) {
            for (const T& item : found) {
                if (working.contains(item))
                    narrowed.append(item);
            }
        } else {
            for (const T& item : m_activeSet) {
                if (wanted.contains(item))
                    narrowed.append(item);
            }
        }
        m_activeSet = narrowed;
    }

protected:
    QList<T> arrangeObjects(const QList<T>&) override
    {
        m_activeSet = this->m_content;
        if (m_searchResults)
            applyFilter(*m_searchResults);
        if (m_cachedNewObject) {
            if (!m_activeSet.contains(*m_cachedNewObject))
                m_activeSet.append(*m_cachedNewObject);
            m_cachedNewObject.reset();
        }
        QList<T> arranged = JXArrayController<T>::arrangeObjects(m_activeSet);
        m_activeSet.clear();
        return arranged;
    }

private:
    // A set of items for look-ups: by address for shared pointers (keeping large searches linear), by
    // equality otherwise.
    class ItemSet {
    public:
        explicit ItemSet(const QList<T>& items)
            : m_items(items)
        {
            if constexpr (isPointer) {
                m_addresses.reserve(items.size());
                for (const T& item : items)
                    m_addresses.insert(item.get());
            }
        }
        bool contains(const T& item) const
        {
            if constexpr (isPointer)
                return m_addresses.contains(item.get());
            else
                return m_items.contains(item);
        }

    private:
        static constexpr bool isPointer = requires(const T& item) { item.get(); };
        const QList<T>& m_items;
        QSet<const void*> m_addresses;
    };

    // Calls the block with each string of the item for the key until it answers true; answers whether
    // one did.
    template <typename Block> bool forEachString(const T& item, const QString& key, Block block)
    {
        std::optional<QStringList> strings
            = m_delegate->filteringArrayController_searchStringsForItem_searchKey(*this, item, key);
        if (!strings) {
            const QVariant value = this->valueForKeyPath(item, key);
            if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
                return false;
            return block(value.toString());
        }
        for (const QString& string : *strings) {
            if (!string.isEmpty() && block(string))
                return true;
        }
        return false;
    }

    // The records without those the delegate keeps out or that hold the exclusions (under all words: all
    // of them; otherwise: any).
    QList<T> excludedCandidates(const JXFilterMatcher& matcher, const QStringList& keys)
    {
        QList<T> candidates;
        const qsizetype excludedCount = matcher.excludedPhrases().size();
        if (excludedCount == 0)
            return this->m_content;
        const bool all = matcher.searchOperator() == JXSearchOperatorAllWords;
        for (const T& record : this->m_content) {
            if (!m_delegate->filteringArrayController_shouldIncludeItemInSearch(*this, record))
                continue;
            bool excluded = false;
            if (all) {
                QList<bool> seen(excludedCount, false);
                qsizetype seenCount = 0;
                for (const QString& key : keys) {
                    forEachString(record, key, [&](const QString& string) {
                        for (qsizetype i = 0; i < excludedCount; ++i) {
                            if (!seen[i] && matcher.excludedPhraseOccurs(string, i)) {
                                seen[i] = true;
                                ++seenCount;
                            }
                        }
                        return seenCount == excludedCount;
                    });
                    if (seenCount == excludedCount)
                        break;
                }
                excluded = seenCount == excludedCount;
            } else {
                for (const QString& key : keys) {
                    excluded = forEachString(record, key, [&](const QString& string) {
                        for (qsizetype i = 0; i < excludedCount; ++i) {
                            if (matcher.excludedPhraseOccurs(string, i))
                                return true;
                        }
                        return false;
                    });
                    if (excluded)
                        break;
                }
            }
            if (!excluded)
                candidates.append(record);
        }
        return candidates;
    }

    QList<T> includedCandidates(const JXFilterMatcher& matcher, const QStringList& keys, const QList<T>& candidates)
    {
        QList<T> found;
        const qsizetype phraseCount = matcher.phrases().size();
        const unsigned searchOperator = matcher.searchOperator();
        for (const T& item : candidates) {
            if (!m_delegate->filteringArrayController_shouldIncludeItemInSearch(*this, item))
                continue;
            if (const std::optional<unsigned> matchType
                = m_delegate->filteringArrayController_shouldOverrideMatchForItem_matchType(*this, item)) {
                if (*matchType == JXFilterMatchTypeMatch) {
                    found.append(item);
                    continue;
                }
                if (*matchType != JXFilterMatchTypeSearchText)
                    continue;
            }
            bool matched = false;
            if (matcher.usesPattern()) {
                for (qsizetype k = 0; k < keys.size() && !matched; ++k)
                    matched = forEachString(
                        item, keys.at(k), [&](const QString& string) { return matcher.patternMatches(string); });
            } else if (searchOperator == JXSearchOperatorAllWords) {
                QList<bool> seen(phraseCount, false);
                qsizetype seenCount = 0;
                for (qsizetype k = 0; k < keys.size() && seenCount < phraseCount; ++k) {
                    forEachString(item, keys.at(k), [&](const QString& string) {
                        for (qsizetype i = 0; i < phraseCount; ++i) {
                            if (!seen[i] && matcher.phraseOccurs(string, i)) {
                                seen[i] = true;
                                ++seenCount;
                            }
                        }
                        return seenCount == phraseCount;
                    });
                }
                matched = seenCount == phraseCount;
            } else {
                // Any word, whole word and the rest: the first phrase that occurs is a hit.
                for (qsizetype k = 0; k < keys.size() && !matched; ++k)
                    matched = forEachString(item, keys.at(k), [&](const QString& string) {
                        for (qsizetype i = 0; i < phraseCount; ++i) {
                            if (matcher.phraseOccurs(string, i))
                                return true;
                        }
                        return false;
                    });
            }
            if (matched)
                found.append(item);
        }
        return found;
    }

    Delegate* m_delegate = nullptr;
    QStringList m_searchPhrases;
    std::optional<QList<T>> m_searchResults;
    QList<T> m_activeSet;
    bool m_caseSensitive = false;
    bool m_ignoresDiacritics = false;
    bool m_invertsResults = false;
    bool m_useFilterSetOrder = false;
    QString m_searchString;
    unsigned m_searchOperator = JXSearchOperatorAnyWord;
    std::optional<T> m_cachedNewObject;
};
