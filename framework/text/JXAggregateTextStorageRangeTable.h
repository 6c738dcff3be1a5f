#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <vector>

// Where each component of a joined text lies: per component the lengths of its title paragraph, its text and
// the separator after it, and a Fenwick tree of the components' whole lengths, so that a component's start,
// the component at a position and a change of one text's length all cost O(log n) in the number of
// components. Typing in a joined draft of thousands of documents must not walk every document.
class JX_EXPORT JXAggregateTextStorageRangeTable {
public:
    struct Entry {
        // The title's length, or -1 when the component has no title paragraph (which holds the title and
        // a newline).
        qsizetype titleLength = -1;
        qsizetype textLength = 0;
        qsizetype separatorLength = 0;
    };

    void reset(std::vector<Entry> entries, bool hasTitles);
    void clear() { reset({}, false); }

    qsizetype count() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    // Whether titles were shown when the table was built (else titleRange is always {NotFound, 0}).
    bool hasTitles() const { return m_hasTitles; }
    qsizetype titleCount() const { return m_hasTitles ? count() : 0; }
    qsizetype totalLength() const { return prefix(count()); }

    // {NotFound, 0} beyond the table.
    platform::Range componentRange(qsizetype index) const;
    platform::Range textRange(qsizetype index) const;
    platform::Range titleRange(qsizetype index) const;

    // The last component starting at or before the position (0 for a negative one; NotFound when empty).
    qsizetype lastIndexStartingAtOrBefore(qsizetype position) const;
    // The first component whose text ends after the position (count() when none does).
    qsizetype firstIndexWithTextEndingAfter(qsizetype position) const;

    void changeTextLength(qsizetype index, qsizetype change);

    // The whole tables, for callers that need lists.
    QList<platform::Range> componentRanges() const;
    QList<platform::Range> textRanges() const;
    QList<platform::Range> titleRanges() const;

private:
    static qsizetype lengthOf(const Entry& entry);
    // The sum of the lengths of the first `components` components.
    qsizetype prefix(qsizetype components) const;
    void add(qsizetype index, qsizetype change);

    std::vector<Entry> m_entries;
    // Fenwick tree over the components' lengths, one-based.
    std::vector<qsizetype> m_tree;
    bool m_hasTitles = false;
};
