// The text view for assistive software: its text, caret, selections, pieces of text around an offset,
// character places, attributes and edits, as Qt's own text edits give them, read from the view's storage in
// pieces (a long joined text is never copied whole unless the whole text is asked for).
#include "platform/text/TextViewAccessibility.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QDesktopServices>
#include <QFont>
#include <QPointer>
#include <QUrl>
#include <climits>

namespace platform {

namespace textviewaccessibility {

// Qt's accessibility calls count in int while the storage counts in qsizetype. A value outside int
// is held at its limit and does not wrap: 3000000000 becomes 2147483647, not a negative offset.
int clampedInt(qsizetype value)
{
    return int(std::clamp<qsizetype>(value, INT_MIN, INT_MAX));
}

// Alpha is dropped, so a caller must decide beforehand whether a transparent colour is to be told
// at all.
QString rgb(const QColor& color)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// A piece of text around an offset: its range in the whole text.
struct Piece {
    // The default is "nothing found", which differs from a found piece of length 0: at the end of
    // a text of 5 characters, Range(5, 0) is a real answer with real offsets.
    Range range = Range::notFound();
    bool found() const { return range.location != Range::NotFound; }
};

// A mark in the text that the desktop's bridge cannot carry as a text attribute (Qt 6.4's passes on only the
// names it maps, and has no hypertext interface): a link, a struck-through run, a note's anchor. Each is a
// child of the view's accessible text, named by its text.
struct Mark {
    // The kind's number is part of the key by which marksOf joins runs, so each kind needs its own
    // value.
    enum Kind { Link, Strikethrough, Note };
    Kind kind = Link;
    // The link's target, or the view's "name:value" mark of the run (its value escaped).
    QString value;
    // Counted in characters of the storage. The same numbers are handed to the layout manager as
    // glyph indexes, so the two must count alike.
    Range range;
    // A note whose anchor is a link to it (a comment's): its jump action follows that link.
    bool followsLink = false;
    // All four fields count, the range too. markIds keeps an interface only for an equal mark, so
    // a link moved from 10 to 11 by a character typed before it gets a new interface.
    bool operator==(const Mark& other) const = default;
};

// The marks of the text, in the order they start; adjacent runs with the same mark make one.
QList<Mark> marksOf(const TextView& view)
{
    // Walks the attribute runs once from start to end. A mark is appended at the run where it
    // begins and lengthened in place while the following runs carry it too, which gives the order
    // by start.
    QList<Mark> marks;
    const TextStorage* storage = view.textStorage();
    if (!storage)
        return marks;
    // Maps a mark's key to its index in marks, for the marks carried by the run just before this
    // one.
    QHash<QString, qsizetype> open;
    for (qsizetype index = 0; index < storage->length();) {
        Range run;
        const Attributes attributes = storage->attributesAtIndex(index, &run);
        // An empty run would leave index where it is and the loop would not end, so it counts as
        // one character.
        if (run.length <= 0)
            run = Range(index, 1);
        QList<std::pair<Mark::Kind, QString>> found;
        const QStringList notes = view.accessibilityMarksOfRun(attributes);
        const QVariant link = attributes.value(LinkAttributeName);
        // A note's anchor carries the link that opens the note: it is the note's, not a link of the text.
        if (link.isValid() && notes.isEmpty())
            found.append({Mark::Link, link.userType() == QMetaType::QUrl ? link.toUrl().toString() : link.toString()});
        if (attributes.value(StrikethroughStyleAttributeName).toInt() != UnderlineStyle::None)
            found.append({Mark::Strikethrough, QString()});
        for (const QString& note : notes)
            found.append({Mark::Note, note});
        // Built afresh for each run: a mark that this run lacks drops out, and the same link
        // further on starts a new mark.
        QHash<QString, qsizetype> stillOpen;
        for (const auto& [kind, value] : found) {
            // Kind and value together tell marks apart, so a link and a note with the same value
            // stay two marks. A link to "a" has the key "0\na".
            const QString key = QString::number(int(kind)) + QLatin1Char('\n') + value;
            const qsizetype earlier = open.value(key, -1);
            // A link over 0–4 in plain and 4–9 in bold letters is two runs but one mark: its range
            // ends at 4, where the second run starts, and grows to 0–9.
            if (earlier >= 0 && marks.at(earlier).range.max() == run.location) {
                marks[earlier].range.length += run.length;
                stillOpen.insert(key, earlier);
            } else {
                // followsLink is settled by the run that begins the mark; runs joined to it later
                // do not change it.
                marks.append({kind, value, run, kind == Mark::Note && link.isValid()});
                stillOpen.insert(key, marks.size() - 1);
            }
        }
        open = stillOpen;
        // The run has at least one character here, so every turn moves forward.
        index = run.max();
    }
    return marks;
}

// A mark's value as said: the link's target, or "name: value" of the view's mark.
QString markDescription(const Mark& mark)
{
    switch (mark.kind) {
    case Mark::Link:
        return mark.value;
    case Mark::Strikethrough:
        return QStringLiteral("strikethrough");
    case Mark::Note:
        break;
    }
    // Only the first colon parts name from value, since the value is percent-encoded: "name:a%3Ab"
    // is said as "name: a:b". A mark without a colon is said as it stands.
    const qsizetype colon = mark.value.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return mark.value;
    const QString value = QUrl::fromPercentEncoding(mark.value.mid(colon + 1).toUtf8());
    return mark.value.left(colon) + QStringLiteral(": ") + value;
}

// This one string both names the action and recognises it in doAction, so the two cannot drift
// apart.
const QString JumpAction = QStringLiteral("jump");

// The accessible child for one mark. No QObject stands behind it, so Qt cannot find it through an
// object: TextViewAccessible registers it, keeps its id and deletes it through Qt's cache. Its
// mark is a fixed copy; when an edit changes the mark, markIds puts another interface in its
// place.
class MarkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MarkAccessible(TextView& view, Mark mark)
        : m_view(&view)
        , m_mark(std::move(mark))
    {
    }

    const Mark& mark() const { return m_mark; }

    // False once the view or its storage is gone, or when the text has become too short: a mark at
    // 10–15 is invalid in a text cut to 12 characters. The methods that read the text or the
    // view's selection ask this first.
    bool isValid() const override
    {
        return m_view && m_view->textStorage() && m_mark.range.max() <= m_view->textStorage()->length();
    }
    QObject* object() const override { return nullptr; }
    // The handle is null until the top-level widget has a native window.
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessible::Role role() const override
    {
        return m_mark.kind == Mark::Link ? QAccessible::Link
            : m_mark.kind == Mark::Note  ? QAccessible::Note
                                         : QAccessible::Section;
    }
    // Goes through Qt's cache of interfaces, so the marks share the view's registered interface as
    // parent. With the view gone the pointer is null, and so is the answer.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }

    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return {};
        if (type == QAccessible::Name) {
            // The name must be a single line, so line and paragraph separators become spaces;
            // simplified() then trims the ends and folds runs of spaces into one.
            QString text = m_view->textStorage()->substring(m_mark.range);
            for (QChar& c : text)
                if (c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x2028))
                    c = u' ';
            return text.simplified();
        }
        if (type == QAccessible::Description)
            return markDescription(m_mark);
        return {};
    }

    // Where the mark's text shows, in screen coordinates.
    QRect rect() const override
    {
        // isValid() comes first because m_view may already be null. Each later step likewise
        // depends on the one before, and any gap ends in an empty rectangle, which state() reports
        // as invisible.
        LayoutManager* manager = isValid() ? m_view->layoutManager() : nullptr;
        TextContainer* container = manager && m_mark.range.length > 0
            ? manager->textContainerForGlyphAtIndex(m_mark.range.location)
            : nullptr;
        // One layout can flow through several containers with a view each, so the view that shows
        // the mark need not be m_view. The mapping to the screen must use the showing one.
        TextView* shower = container ? container->textView() : nullptr;
        if (!shower)
            return {};
        const QRectF bounds = manager->boundingRectForGlyphRange(m_mark.range, *container);
        // Grows outward to whole pixels so that no edge is cut: from x 10.4 with width 5.2 it runs
        // from 10 to 16.
        const QRect inView = shower->viewRectFromContainerRect(bounds).toAlignedRect();
        return QRect(shower->mapToGlobal(inView.topLeft()), inView.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Returns before the lines below, which use m_view without a check.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        // A mark holds no focus of its own. It counts as focused when the view has the keyboard
        // and exactly the mark's range is selected, which is the condition that doAction's focus
        // action sets up.
        state.focused = m_view->hasFocus() && m_view->selectedRange() == m_mark.range;
        state.selected = m_view->selectedRange() == m_mark.range;
        state.invisible = rect().isEmpty();
        state.readOnly = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the exact base matters: the result travels as void*, and with two base
        // classes the action part lies at another address than the object itself.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // Focusing the mark selects its text in the view (where a reader finds its range: the view's selection);
    // a link is followed by its jump action, as a click follows it.
    QStringList actionNames() const override
    {
        // A note offers the jump only if its anchor carried a link; doAction tests the same
        // condition again before it follows anything.
        if (m_mark.kind == Mark::Link || m_mark.followsLink)
            return {JumpAction, setFocusAction()};
        return {setFocusAction()};
    }
    QString localizedActionName(const QString& name) const override
    {
        return name == JumpAction ? name : QAccessibleActionInterface::localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override
    {
        return name == JumpAction ? QStringLiteral("Follows the link")
                                  : QAccessibleActionInterface::localizedActionDescription(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (name == setFocusAction()) {
            // Focus is taken before the range is selected, because selectionDidChange only records
            // a selection, without announcing it, while no focused view is there to speak for it.
            m_view->setFocus(Qt::OtherFocusReason);
            m_view->setSelectedRange(m_mark.range);
            m_view->scrollRangeToVisible(m_mark.range);
        } else if (name == JumpAction && (m_mark.kind == Mark::Link || m_mark.followsLink)) {
            // The link is read again from the storage, at the mark's first character: a note's
            // value is its "name:value" and not the target, and the stored attribute keeps its own
            // type for the delegate.
            const QVariant link = m_view->textStorage()->attribute(LinkAttributeName, m_mark.range.location);
            if (!link.isValid())
                return;
            TextViewDelegate* delegate = m_view->delegate();
            // The delegate gets the first say. No delegate, no answer and an answer of false all
            // lead on to opening the link below; only true ends here.
            const auto handled
                = delegate ? delegate->textViewClickedOnLink(*m_view, link, m_mark.range.location) : std::nullopt;
            if (!handled || !*handled) {
                // A link may be stored as a QUrl or as a string. An empty string gives an invalid
                // QUrl, and then nothing is opened.
                const QUrl url = link.metaType() == QMetaType::fromType<QUrl>() ? link.toUrl() : QUrl(link.toString());
                if (url.isValid())
                    QDesktopServices::openUrl(url);
            }
        }
    }

private:
    // A QPointer, because assistive software may keep asking this interface after the view has
    // been destroyed; it turns null then, and isValid() reports it.
    QPointer<TextView> m_view;
    Mark m_mark;
};

// The accessible interface of one text view. It keeps no copy of text or selection but asks the
// view and its storage on each call; only the list of marks is cached. Offsets count characters
// from 0, and the end offset is the one after the last character. A selection index counts the
// non-empty selected ranges only.
class TextViewAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TextViewAccessible(TextView* view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    {
        // Any edit of a text may move its marks; they are found again when next asked for.
        m_editObserver = NotificationCenter::defaultCenter().addObserver(
            TextStorageDidProcessEditingNotification, nullptr, [this](const Notification&) { m_marksChanged = true; });
    }
    ~TextViewAccessible() override
    {
        // Uses the stored ids and not markIds(), which could search the text again and register
        // new interfaces while this one is being destroyed.
        NotificationCenter::defaultCenter().removeObserver(m_editObserver);
        for (const QAccessible::Id id : std::as_const(m_markIds))
            QAccessible::deleteAccessibleInterface(id);
    }

    // --- Children: the widget's, then the marks in the text

    int childCount() const override { return QAccessibleWidget::childCount() + int(markIds().size()); }
    // The marks follow the widget's own children: with 2 widget children and 3 marks, index 3 is
    // the second mark and index 5 gives null.
    QAccessibleInterface* child(int index) const override
    {
        const int widgetChildren = QAccessibleWidget::childCount();
        if (index < widgetChildren)
            return QAccessibleWidget::child(index);
        const QList<QAccessible::Id>& ids = markIds();
        return index - widgetChildren < ids.size() ? QAccessible::accessibleInterface(ids.at(index - widgetChildren))
                                                   : nullptr;
    }
    // The inverse of child(): the same shift by the number of widget children, so an index found
    // here leads back to the same interface.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<QAccessible::Id>& ids = markIds();
        for (qsizetype mark = 0; mark < ids.size(); ++mark)
            if (QAccessible::accessibleInterface(ids.at(mark)) == child)
                return QAccessibleWidget::childCount() + int(mark);
        return QAccessibleWidget::indexOfChild(child);
    }

    // The cast holds because the constructor accepts nothing but a TextView.
    TextView* view() const { return static_cast<TextView*>(widget()); }
    TextStorage* storage() const { return view()->textStorage(); }
    // Without a storage the length is 0, so ranges clamped to it come out empty and the callers
    // need no case of their own.
    qsizetype length() const { return storage() ? storage()->length() : 0; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        // Asked anew on each call, so a view that becomes read-only stops offering the editing
        // interface.
        if (type == QAccessible::EditableTextInterface && view()->isEditable())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = view()->isEditable();
        state.readOnly = !view()->isEditable();
        state.selectableText = view()->isSelectable();
        state.multiLine = true;
        state.focusable = true;
        return state;
    }

    // --- Text

    int characterCount() const override { return clampedInt(length()); }

    QString text(int startOffset, int endOffset) const override
    {
        // The end is widened before the subtraction, so extreme int offsets cannot overflow.
        // Offsets 3 and 8 give Range(3, 5); a reversed pair gives an empty string here, whereas
        // rangeOf swaps it.
        const Range range = clampRange(Range(startOffset, qsizetype(endOffset) - startOffset), length());
        return storage() && startOffset <= endOffset ? storage()->substring(range) : QString();
    }
    using QAccessibleWidget::text;

    // The same value that selectionDidChange announces as the caret, so a reader that asks after
    // an event hears the same place.
    int cursorPosition() const override { return clampedInt(view()->selectionMovingEnd()); }
    void setCursorPosition(int position) override
    {
        // An empty range is a caret, so any selection is replaced. Positions outside the text are
        // clamped to it.
        view()->setSelectedRange(clampRange(Range(position, 0), length()));
    }

    // A bare caret is an empty range and does not count. The filter must match
    // selectedCharacterRanges(), which the other selection methods index into.
    int selectionCount() const override
    {
        int count = 0;
        for (const Range& range : view()->selectedRanges())
            count += range.length > 0 ? 1 : 0;
        return count;
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QList<Range> ranges = selectedCharacterRanges();
        if (selectionIndex < 0 || selectionIndex >= ranges.size())
            return;
        *startOffset = clampedInt(ranges.at(selectionIndex).location);
        *endOffset = clampedInt(ranges.at(selectionIndex).max());
    }
    // The new list starts from the non-empty ranges, so a bare caret disappears when the first
    // selection is added.
    void addSelection(int startOffset, int endOffset) override
    {
        QList<Range> ranges = selectedCharacterRanges();
        ranges.append(rangeOf(startOffset, endOffset));
        view()->setSelectedRanges(ranges, SelectionAffinity::Downstream, false);
    }
    void removeSelection(int selectionIndex) override
    {
        QList<Range> ranges = selectedCharacterRanges();
        if (selectionIndex < 0 || selectionIndex >= ranges.size())
            return;
        const Range removed = ranges.takeAt(selectionIndex);
        // The view is handed at least one range: when the last selection, say 4–9, is removed, a
        // caret stays at 4.
        view()->setSelectedRanges(ranges.isEmpty() ? QList<Range> {Range(removed.location, 0)} : ranges,
            SelectionAffinity::Downstream, false);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        QList<Range> ranges = selectedCharacterRanges();
        // An index equal to the count is accepted and appends, so setting selection 0 works when
        // nothing is selected yet.
        if (selectionIndex < 0 || selectionIndex > ranges.size())
            return;
        if (selectionIndex == ranges.size())
            ranges.append(rangeOf(startOffset, endOffset));
        else
            ranges[selectionIndex] = rangeOf(startOffset, endOffset);
        view()->setSelectedRanges(ranges, SelectionAffinity::Downstream, false);
    }

    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override
    {
        return answer(pieceAt(offset, boundaryType), startOffset, endOffset);
    }
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override
    {
        const Piece at = pieceAt(offset, boundaryType);
        Piece before;
        // The piece before is the one that holds the last character ahead of this piece. In "one
        // two three" offset 5 lies in "two " (4–8), so character 3 is looked up and gives "one "
        // (0–4).
        if (at.found() && at.range.location > 0 && boundaryType != QAccessible::NoBoundary)
            before = pieceAt(clampedInt(at.range.location - 1), boundaryType, false);
        else if (!at.found() && offset >= length() && length() > 0)
            before = pieceAt(clampedInt(length() - 1), boundaryType, false);
        // Neighbouring pieces must not overlap; one that reaches into the piece at the offset is
        // answered as none.
        if (before.found() && at.found() && before.range.max() > at.range.location)
            before = Piece();
        return answer(before, startOffset, endOffset);
    }
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const override
    {
        const Piece at = pieceAt(offset, boundaryType);
        Piece after;
        // Starts where the piece at the offset ends: in "one two" the piece 0–4 is followed by the
        // one at 4. If it ends with the text, nothing follows.
        if (at.found() && at.range.max() < length() && boundaryType != QAccessible::NoBoundary)
            after = pieceAt(clampedInt(at.range.max()), boundaryType, false);
        // A piece that begins before the end of the current one would be read twice, or keep a
        // reader stepping forward in the same place, so it is dropped.
        if (after.found() && after.range.location < at.range.max())
            after = Piece();
        return answer(after, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        LayoutManager* manager = view()->layoutManager();
        // An offset equal to the length is let through: it is the caret's place after the last
        // character.
        if (!manager || offset < 0 || offset > length())
            return {};
        TextContainer* container = nullptr;
        QRectF rect;
        // The comparison with the length comes first, so characterAt() is not asked past the end
        // and storage() is not used when there is none.
        const bool atLineEnd
            = offset == length() || storage()->characterAt(offset) == u'\n' || storage()->characterAt(offset) == u'\r';
        if (!atLineEnd) {
            container = manager->textContainerForGlyphAtIndex(offset);
            if (container)
                rect = manager->boundingRectForGlyphRange(Range(offset, 1), *container);
        }
        // The end of the text and line breaks take the insertion point's rectangle, and so does a
        // character without a container or with a null rectangle. The call also fills in the
        // container, which the mapping below needs.
        if (rect.isNull() || !container)
            rect = manager->insertionPointRectForCharacterIndex(offset, false, &container);
        TextView* shower = container ? container->textView() : nullptr;
        if (!shower || rect.isNull())
            return {};
        const QRect inView = shower->viewRectFromContainerRect(rect).toAlignedRect();
        return QRect(shower->mapToGlobal(inView.topLeft()), inView.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        LayoutManager* manager = view()->layoutManager();
        TextContainer* container = view()->textContainer();
        if (!manager || !container)
            return -1;
        // The point passes from screen to view to container coordinates, the reverse of
        // characterRect's way.
        const QPoint local = view()->mapFromGlobal(point);
        return clampedInt(
            manager->characterIndexForPoint(view()->containerPointFromViewPoint(QPointF(local)), *container));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // rangeOf puts reversed offsets in order and clamps them to the text.
        view()->scrollRangeToVisible(rangeOf(startIndex, endIndex));
    }

    // IAccessible2's text attribute names, which the desktop's bridge turns into its own.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        const qsizetype total = length();
        if (offset < 0 || offset > total)
            return {};
        // An empty text has no stored run, so what would be typed next is described instead.
        Attributes attributes = view()->typingAttributes();
        Range run(offset, 0);
        if (total > 0) {
            // At the end the last character's attributes are told, but over an empty run: in a
            // text of 10 characters offset 10 reads index 9 and reports 10–10.
            const qsizetype index = std::min<qsizetype>(offset, total - 1);
            attributes = storage()->attributesAtIndex(index, &run);
            if (offset == total)
                run = Range(total, 0);
        }
        // A misspelled word is marked apart from the stored runs: the run read is the part of both.
        int spelling = 0;
        if (LayoutManager* manager = view()->layoutManager(); manager && offset < total) {
            Range marked;
            spelling = manager->temporaryAttributesAtCharacterIndex(offset, &marked)
                           .value(SpellingStateAttributeName)
                           .toInt();
            // A stored run of 0–20 with a marked word at 5–9 gives 5–9 for offset 6, so the
            // spelling mark is not spread over the rest of the run.
            if (marked.length > 0)
                run = intersectionRange(run, marked);
        }
        *startOffset = clampedInt(run.location);
        *endOffset = clampedInt(run.max());

        const QVariant fontValue = attributes.value(FontAttributeName);
        // The run's own font first, then the layout's default, then the widget's, so a family and
        // a weight can be told in any case.
        const QFont font = fontValue.canConvert<QFont>() ? fontValue.value<QFont>()
            : view()->layoutManager()                    ? view()->layoutManager()->defaultFont()
                                                         : view()->font();
        QStringList pairs;
        pairs << QStringLiteral("font-family:\"%1\"").arg(font.family());
        // Qt gives -1 as the point size of a font set in pixels; the size is then left out.
        if (font.pointSizeF() > 0)
            pairs << QStringLiteral("font-size:%1pt").arg(font.pointSizeF());
        pairs << QStringLiteral("font-weight:%1").arg(int(font.weight()));
        pairs << QStringLiteral("font-style:%1")
                     .arg(font.style() == QFont::StyleItalic       ? QStringLiteral("italic")
                             : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                                   : QStringLiteral("normal"));
        const int underline = attributes.value(UnderlineStyleAttributeName).toInt();
        if (underline != UnderlineStyle::None) {
            const int pattern = underline & UnderlineStyle::PatternMask;
            // Line type and dash pattern are separate bits of one number: Double with PatternDash
            // is told as "double" and "dash". Any style other than Double is told as single, and a
            // pattern that is neither dot nor dash as "dot-dash".
            pairs << QStringLiteral("text-underline-type:%1")
                         .arg((underline & UnderlineStyle::StyleMask) == UnderlineStyle::Double
                                 ? QStringLiteral("double")
                                 : QStringLiteral("single"));
            pairs << QStringLiteral("text-underline-style:%1")
                         .arg(pattern == UnderlineStyle::PatternDot       ? QStringLiteral("dotted")
                                 : pattern == UnderlineStyle::PatternDash ? QStringLiteral("dash")
                                 : pattern != 0                           ? QStringLiteral("dot-dash")
                                                                          : QStringLiteral("solid"));
        }
        if (attributes.value(StrikethroughStyleAttributeName).toInt() != UnderlineStyle::None)
            pairs << QStringLiteral("text-line-through-type:single") << QStringLiteral("text-line-through-style:solid");
        // Qt has no hypertext interface on this desktop: a link says where it leads as an attribute.
        if (const QVariant link = attributes.value(LinkAttributeName); link.isValid()) {
            // The stored type decides, since a plain string can be converted to a QUrl as well; a
            // string is told as it was stored.
            const QString target = link.canConvert<QUrl>() && link.userType() == QMetaType::QUrl
                ? link.toUrl().toString()
                : link.toString();
            // The target goes through accessibilityAttributeValue because ':' and ';' part names
            // and entries in this list, and a link usually contains a colon.
            pairs << QStringLiteral("link:") + TextView::accessibilityAttributeValue(target);
        }
        // A word with both flags is told as a spelling mistake only, as there is one "invalid"
        // entry.
        if (spelling & SpellingState::SpellingFlag)
            pairs << QStringLiteral("invalid:spelling");
        else if (spelling & SpellingState::GrammarFlag)
            pairs << QStringLiteral("invalid:grammar");
        pairs << view()->accessibilityMarksOfRun(attributes);
        const QVariant foreground = attributes.value(ForegroundColorAttributeName);
        // The text colour is told for every run, black where none is stored, while the background
        // below is told only if it is not fully transparent.
        pairs << QStringLiteral("color:%1")
                     .arg(rgb(foreground.canConvert<QColor>() ? foreground.value<QColor>() : QColor(Qt::black)));
        const QVariant background = attributes.value(BackgroundColorAttributeName);
        if (background.canConvert<QColor>() && background.value<QColor>().alpha() > 0)
            pairs << QStringLiteral("background-color:%1").arg(rgb(background.value<QColor>()));
        // Only the sign counts: 2 is "super", -1 is "sub", and 0 adds nothing.
        const int superscript = attributes.value(SuperscriptAttributeName).toInt();
        if (superscript != 0)
            pairs << QStringLiteral("text-position:%1")
                         .arg(superscript > 0 ? QStringLiteral("super") : QStringLiteral("sub"));
        return pairs.join(QLatin1Char(';')) + QLatin1Char(';');
    }

    // --- Editing, through the change protocol (undoable, and refused where the view refuses typing)

    void deleteText(int startOffset, int endOffset) override
    {
        // A deletion is a replacement by an empty text, so it takes the same way through the view
        // as the other edits.
        view()->replaceCharactersWithUserAction(rangeOf(startOffset, endOffset), AttributedString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // The clamped range serves both the replacement and the choice of attributes, so both
        // speak of the same place.
        const Range range = rangeOf(startOffset, endOffset);
        view()->replaceCharactersWithUserAction(range, AttributedString(text, attributesForInsertionAt(range)));
    }

private:
    // The registered interfaces of the text's marks, found again after an edit; a mark that is still there
    // keeps its interface, so that a reader's copy of it stays alive.
    const QList<QAccessible::Id>& markIds() const
    {
        // The cached list holds while no edit was notified and the view still has the same
        // storage. The storage needs its own test, because giving the view another one need not be
        // an edit.
        if (!m_marksChanged && m_marksStorage == storage())
            return m_markIds;
        // Both are set before the search, so a call that comes back here while interfaces are
        // being registered gets the old list and does not start a second search.
        m_marksChanged = false;
        m_marksStorage = storage();
        QList<QAccessible::Id> kept;
        QList<QAccessible::Id> old = m_markIds;
        for (const Mark& mark : marksOf(*view())) {
            QAccessible::Id id = 0;
            for (qsizetype i = 0; i < old.size(); ++i) {
                // The cast holds because only MarkAccessible objects are ever put into this list.
                auto* existing = static_cast<MarkAccessible*>(QAccessible::accessibleInterface(old.at(i)));
                if (existing && existing->mark() == mark) {
                    // A matched id leaves the old list, so it cannot serve two marks, and what
                    // remains after the loop are the marks that are gone.
                    id = old.takeAt(i);
                    break;
                }
            }
            // Id 0 stands for "no match". Registering hands the new interface to Qt's cache, which
            // owns it until deleteAccessibleInterface is called.
            kept.append(id ? id : QAccessible::registerAccessibleInterface(new MarkAccessible(*view(), mark)));
        }
        for (const QAccessible::Id id : std::as_const(old))
            QAccessible::deleteAccessibleInterface(id);
        m_markIds = kept;
        return m_markIds;
    }

    Range rangeOf(int startOffset, int endOffset) const
    {
        // Takes the offsets in either order: 9 and 4 become start 4 and length 5, then cut to the
        // text. The length is computed in the wider type, so it cannot overflow.
        const qsizetype start = std::min(startOffset, endOffset);
        return clampRange(Range(start, qsizetype(std::max(startOffset, endOffset)) - start), length());
    }

    QList<Range> selectedCharacterRanges() const
    {
        QList<Range> ranges;
        for (const Range& range : view()->selectedRanges())
            if (range.length > 0)
                ranges.append(range);
        return ranges;
    }

    Attributes attributesForInsertionAt(Range range) const
    {
        if (!storage() || length() == 0)
            return view()->typingAttributes();
        // Text put in where the selection starts is treated as typed there, so it takes the typing
        // attributes, including a style just chosen and not yet in the text.
        if (view()->selectedRange().location == range.location)
            return view()->typingAttributes();
        // A replacement looks like the first character it replaces, an insertion like the one
        // before it: inserting at 7 reads index 6, inserting at 0 reads index 0.
        const qsizetype index = range.length > 0 ? range.location : std::max<qsizetype>(0, range.location - 1);
        Attributes attributes = storage()->attributesAtIndex(std::min(index, length() - 1));
        // The attachment belongs to the character that stands for it; letters inserted beside it
        // must not carry it too.
        attributes.remove(AttachmentAttributeName);
        return attributes;
    }

    QString answer(const Piece& piece, int* startOffset, int* endOffset) const
    {
        // Not found is told as -1 and -1. A found but empty piece also gives an empty string, but
        // with its true offsets. A found piece implies a storage, since pieceAt finds none without
        // one.
        if (!piece.found()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = clampedInt(piece.range.location);
        *endOffset = clampedInt(piece.range.max());
        return storage()->substring(piece.range);
    }

    // The piece of the boundary type that holds the offset. At the end of the text the piece is the last
    // one (the caret there is read with the word or line before it) unless the text ends a paragraph.
    Piece pieceAt(int offset, QAccessible::TextBoundaryType type, bool atEndTakesLast = true) const
    {
        TextStorage* text = storage();
        const qsizetype total = length();
        if (!text || offset < 0 || offset > total)
            return {};
        if (type == QAccessible::NoBoundary)
            return {Range(0, total)};
        qsizetype index = offset;
        if (index == total) {
            // After a paragraph's end the caret stands on a new, empty line, so the last piece
            // would be the wrong one to read there.
            const bool endsParagraph = total > 0
                && (text->characterAt(total - 1) == u'\n' || text->characterAt(total - 1) == u'\r'
                    || text->characterAt(total - 1) == QChar(0x2029));
            // With words, offset 7 in "one two" goes on with index 6 and gives "two", while offset
            // 4 in "one\n" gives the empty piece at 4. For characters there is nothing at the end,
            // so no piece is found.
            if (total == 0 || endsParagraph || type == QAccessible::CharBoundary || !atEndTakesLast)
                return type == QAccessible::CharBoundary ? Piece() : Piece {Range(total, 0)};
            index = total - 1;
        }
        // Only this paragraph is copied for the searches below, which keeps the cost apart from
        // the length of the whole text.
        const Range paragraph = text->paragraphRangeForRange(Range(index, 0));
        switch (type) {
        case QAccessible::ParagraphBoundary:
            return {paragraph};
        case QAccessible::LineBoundary:
            return lineAt(index, paragraph);
        case QAccessible::CharBoundary: {
            const QString characters = text->substring(paragraph);
            const Range character = composedCharacterRange(characters, index - paragraph.location);
            // Indexes in the copy are counted from the paragraph's start and shifted back here: in
            // a paragraph at 100, {3, 2} becomes {103, 2}. The length is at least 1, so stepping
            // by characters always gets on.
            return {Range(character.location + paragraph.location, std::max<qsizetype>(1, character.length))};
        }
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary: {
            // Words and sentences end at paragraph ends: they are found in the paragraph's text alone. A
            // word's piece runs to the next word's start (the space and punctuation after it), a sentence's
            // over the space after it, so the pieces of a paragraph tile it.
            const QString characters = text->substring(paragraph);
            const qsizetype local = index - paragraph.location;
            // The whole paragraph is the answer unless a unit encloses the offset, so a paragraph
            // without any word still gives a piece.
            Range found(0, characters.size());
            bool any = false;
            enumerateSubstrings(characters, Range(0, characters.size()),
                type == QAccessible::WordBoundary ? TextUnit::Words : TextUnit::Sentences,
                [&](Range, Range enclosing, bool& stop) {
                    any = true;
                    // The enclosing range and not the bare word is compared, so an offset on the
                    // space after a word still finds that word. The end is exclusive: in "one
                    // two", offset 4 belongs to "two".
                    if (local >= enclosing.location && local < enclosing.max()) {
                        found = enclosing;
                        stop = true;
                    }
                });
            if (!any)
                found = Range(0, characters.size());
            return {Range(found.location + paragraph.location, found.length)};
        }
        // Answered at the top of the method; named here so that the switch covers it.
        case QAccessible::NoBoundary:
            break;
        }
        return {};
    }

    // The line the text shows the character on; the paragraph when nothing is laid out for it.
    Piece lineAt(qsizetype index, Range paragraph) const
    {
        LayoutManager* manager = view()->layoutManager();
        if (!manager)
            return {paragraph};
        Range line = Range::notFound();
        const QRectF fragment = manager->lineFragmentRectForGlyphAtIndex(index, &line);
        // A null rectangle, a missing range or an empty one all mean that no line is known for
        // this character.
        if (fragment.isNull() || line.location == Range::NotFound || line.length == 0)
            return {paragraph};
        // The layout's range is held within the text, since answer() reads it from the storage.
        return {clampRange(line, length())};
    }

    ObserverId m_editObserver = 0;
    // Starts true so that the first request searches the text. These three are mutable because
    // const methods such as childCount() refresh them.
    mutable bool m_marksChanged = true;
    // Only compared with the current storage, never followed, so it may point to one that no
    // longer exists.
    mutable const TextStorage* m_marksStorage = nullptr;
    // In the order of the marks in the text, which child() and indexOfChild() rely on. This object
    // must delete the interfaces behind the ids.
    mutable QList<QAccessible::Id> m_markIds;
};

// Qt asks its factories about objects of many classes; null leaves the object to the others.
QAccessibleInterface* textViewFactory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<TextView*>(object))
        return new TextViewAccessible(view);
    return nullptr;
}

} // namespace textviewaccessibility

// Keeps a reference and no ownership, so the view must outlive this object.
TextViewAccessibility::TextViewAccessibility(TextView& view)
    : m_view(view)
{
}

void TextViewAccessibility::installFactory()
{
    // A static local is initialised once, even with several threads, so further calls do not
    // install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(textviewaccessibility::textViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* TextViewAccessibility::accessibleInterfaceForTextView(TextView& view)
{
    // Each call makes a new interface with its own observer and marks, and the caller takes it
    // over.
    return new textviewaccessibility::TextViewAccessible(&view);
}

// Views that share a layout show one text, but a reader follows the one with the keyboard, so
// events are sent in its name. This view is taken if it has the focus or no layout, then the
// focused view among the containers, then the first view, then this one again.
TextView& TextViewAccessibility::announcingView() const
{
    LayoutManager* manager = m_view.layoutManager();
    if (!manager || m_view.hasFocus())
        return m_view;
    for (const std::shared_ptr<TextContainer>& container : manager->textContainers())
        if (TextView* view = container->textView(); view && view->hasFocus())
            return *view;
    TextView* first = manager->firstTextView();
    return first ? *first : m_view;
}

// Must run before the edit, while the storage still holds the old characters: the removal event
// has to carry them, and afterwards they cannot be read any more. charactersDidChange takes them
// up.
void TextViewAccessibility::willChangeCharacters(const QList<Range>& affectedRanges)
{
    if (!QAccessible::isActive())
        return;
    TextStorage* storage = m_view.textStorage();
    if (!storage)
        return;
    for (const Range& range : affectedRanges) {
        const Range clamped = clampRange(range, storage->length());
        // A pure insertion removes nothing and leaves no entry.
        if (clamped.length > 0)
            m_pendingRemovals.append({clamped.location, storage->substring(clamped)});
    }
}

void TextViewAccessibility::charactersDidChange(Range newRange, qsizetype changeInLength)
{
    if (!QAccessible::isActive())
        return;
    TextStorage* storage = m_view.textStorage();
    if (!storage || newRange.location == Range::NotFound)
        return;
    const Range inserted = clampRange(newRange, storage->length());
    // Old length is new length minus change: 5 new characters with a change of +2 replaced 3, and
    // 0 new ones with a change of -4 removed 4.
    const qsizetype removedLength = std::max<qsizetype>(0, newRange.length - changeInLength);
    QString removed;
    for (qsizetype i = 0; i < m_pendingRemovals.size(); ++i) {
        const PendingRemoval& pending = m_pendingRemovals.at(i);
        // The kept text is matched by place and length, and taken out so that it is announced
        // once.
        if (pending.location == newRange.location && pending.text.size() == removedLength) {
            removed = m_pendingRemovals.takeAt(i).text;
            break;
        }
    }
    // With no kept text that matches, spaces of the right number stand in, so a reader that counts
    // characters keeps its offsets right.
    if (removed.isEmpty() && removedLength > 0)
        removed = QString(removedLength, u' ');
    const QString insertedText = storage->substring(inserted);
    TextView& target = announcingView();
    const int position = textviewaccessibility::clampedInt(newRange.location);
    if (removed.isEmpty() && insertedText.isEmpty())
        return;
    // One event for each edit: insert, remove, or update when characters were replaced, so that a
    // replacement is not heard as two separate edits.
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(&target, position, insertedText);
        QAccessible::updateAccessibility(&event);
    } else if (insertedText.isEmpty()) {
        QAccessibleTextRemoveEvent event(&target, position, removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(&target, position, removed, insertedText);
        QAccessible::updateAccessibility(&event);
    }
}

void TextViewAccessibility::selectionDidChange()
{
    if (!QAccessible::isActive())
        return;
    const QList<Range> ranges = m_view.selectedRanges();
    const qsizetype caret = m_view.selectionMovingEnd();
    TextView& target = announcingView();
    const bool selects = std::any_of(ranges.begin(), ranges.end(), [](const Range& r) { return r.length > 0; });
    // The old selection matters as well: going from 4–9 to a caret at 9 has to tell the reader
    // that the selection is gone, though nothing is selected now.
    const bool selected = std::any_of(
        m_announcedSelection.begin(), m_announcedSelection.end(), [](const Range& r) { return r.length > 0; });
    // A view without the keyboard keeps still: the text loaded into it while the writer moves through the binder
    // is not read over the row the writer moved to.
    if (!target.hasFocus()) {
        // The state is recorded even in silence, so that later changes are compared with what the
        // view really had.
        m_announcedSelection = ranges;
        m_announcedCaret = caret;
        return;
    }
    // Plain caret moves, with nothing selected before or after, skip this event and send only the
    // one for the caret below.
    if ((selects || selected) && ranges != m_announcedSelection) {
        // The event carries a single range, so of several selections the first is told.
        const Range first = ranges.first();
        QAccessibleTextSelectionEvent event(
            &target, textviewaccessibility::clampedInt(first.location), textviewaccessibility::clampedInt(first.max()));
        event.setCursorPosition(textviewaccessibility::clampedInt(caret));
        QAccessible::updateAccessibility(&event);
    }
    m_announcedSelection = ranges;
    // Sent only if the caret moved, and after the selection event, so a reader already knows the
    // selection when it hears the new place.
    if (caret != m_announcedCaret) {
        m_announcedCaret = caret;
        QAccessibleTextCursorEvent event(&target, textviewaccessibility::clampedInt(caret));
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace platform
