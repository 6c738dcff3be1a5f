#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>

class QAccessibleInterface;
class QObject;

namespace platform {

class TextView;

// What a screen reader hears of a text view. The view's accessible interface (role EditableText, with the
// text, editable-text and the usual widget answers) comes from a factory installed with the first view; it
// reads the view's storage, so a joined text reads as the one text the view shows. This owner, one per view,
// sends the events as the text, the caret and the selection change, from the view that has the keyboard among
// the views of its layout manager (else the first one). Nothing is sent, and nothing is kept, while no
// assistive software listens.
class PLM_PLATFORM_EXPORT TextViewAccessibility {
public:
    explicit TextViewAccessibility(TextView& view);

    static void installFactory();
    // The interface the factory gives a text view (the caller owns it, as Qt's factories hand theirs on).
    static QAccessibleInterface* accessibleInterfaceForTextView(TextView& view);

    // Before a change of characters through the change protocol: what it is about to replace, so that the
    // removal is announced with the removed text (otherwise with as many spaces, as Qt's own text edits do).
    void willChangeCharacters(const QList<Range>& affectedRanges);
    // The storage processed an edit of its characters: newRange holds the new text, changeInLength the
    // difference in length.
    void charactersDidChange(Range newRange, qsizetype changeInLength);
    // The end of a change through the change protocol.
    void changeDidEnd() { m_pendingRemovals.clear(); }
    // The selection or the insertion point may have moved.
    void selectionDidChange();

private:
    struct PendingRemoval {
        qsizetype location = 0;
        QString text;
    };
    TextView& announcingView() const;

    TextView& m_view;
    QList<PendingRemoval> m_pendingRemovals;
    QList<Range> m_announcedSelection {Range(0, 0)};
    qsizetype m_announcedCaret = -1;
};

} // namespace platform
