// Keys, input methods, the mouse, drag and drop, the pasteboard and spelling of TextView.

#include "TextView.h"

#include "platform/appkit/MenuItem.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextLayoutFonts.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextViewPrivate.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <QUrl>
#include <QUuid>
#include <algorithm>

namespace platform {

namespace textviewinput {

// Rich text copied in this process travels as a token; the text itself stays here.
const QString RichTextTokenType = QStringLiteral("application/x-plumener-rich-text-token");

// Only one pair is kept for the whole process: a newer copy or drag replaces it, and a token from
// an earlier one then matches nothing, so reading falls back to the codec's format.
struct RichTextCopy {
    QByteArray token;
    AttributedString text;
};

RichTextCopy& lastRichTextCopy()
{
    static RichTextCopy copy;
    return copy;
}

// A pasted or dropped picture keeps its file: the bytes the clipboard or the file holds when they are of a kind
// every writer stores as they are (PNG, JPEG), else the image encoded as PNG. Writers that package pictures
// (DOCX, e-books, web pages) take them from the attachment's file; an image alone would be drawn only.
std::shared_ptr<TextAttachment> pictureAttachment(const QImage& image, QByteArray bytes, QString filename)
{
    // Both the signature and the suffix must agree for the bytes to be kept, so a stored file's
    // name matches its contents. PNG bytes named "a.jpg" fail both tests and are encoded again as
    // "a.png".
    const QString suffix = QFileInfo(filename).suffix().toLower();
    const bool kept = (bytes.startsWith("\x89PNG") && suffix == u"png")
        || (bytes.startsWith("\xff\xd8") && (suffix == u"jpg" || suffix == u"jpeg"));
    if (!kept) {
        // QBuffer writes from the start over what the array holds and does not shorten it, so
        // without this the tail of longer original bytes would stay behind the PNG data.
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The last suffix is replaced and the rest of the name stays: "plan.v2.bmp" becomes
        // "plan.v2.png". An empty name becomes "PastedGraphic.png".
        filename = (QFileInfo(filename).completeBaseName().isEmpty() ? QStringLiteral("PastedGraphic")
                                                                     : QFileInfo(filename).completeBaseName())
            + QStringLiteral(".png");
    }
    auto attachment = TextAttachment::make(FileWrapper::regularFile(bytes, filename));
    attachment->setImage(image);
    return attachment;
}

// The clipboard's picture with the bytes of its own type when it carries PNG or JPEG data.
std::shared_ptr<TextAttachment> pastedPictureAttachment(const QMimeData& data)
{
    const QImage image = qvariant_cast<QImage>(data.imageData());
    // PNG is tried first, so it wins when the clipboard offers both kinds. The names carry the
    // suffix that pictureAttachment compares with the signature; with the wrong one it would
    // encode the picture again.
    for (const auto& [type, name] :
        {std::pair {"image/png", "PastedGraphic.png"}, std::pair {"image/jpeg", "PastedGraphic.jpg"}}) {
        const QString mimeType = QString::fromLatin1(type);
        if (data.hasFormat(mimeType))
            return pictureAttachment(image, data.data(mimeType), QString::fromLatin1(name));
    }
    // Empty bytes match neither signature, so this path encodes the decoded image as PNG.
    return pictureAttachment(image, {}, QStringLiteral("PastedGraphic.png"));
}

// RTF by default; the framework may install its own dialect.
RichTextPasteboardCodec& installedCodec()
{
    // Built on first use and shared by every view in the process. setRichTextPasteboardCodec
    // assigns over it through the returned reference, which changes both writing and reading from
    // then on.
    static RichTextPasteboardCodec codec {QStringLiteral("text/rtf"),
        [](const AttributedString& text) { return RtfWriter::write(text); },
        [](const QByteArray& data) { return RtfReader::read(data); }};
    return codec;
}

} // namespace textviewinput

using namespace textviewinput;

// --- Keys

namespace textviewinput {

// The last press a text view ignored, as Qt's copies of it for the parents carry it.
struct IgnoredPress {
    // The default type can match nothing, since ignoredPress() first requires a press; before a
    // press has been ignored the answer is therefore false.
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    QPointF globalPosition;
    Qt::MouseButton button = Qt::NoButton;
};
IgnoredPress lastIgnoredPress;

// Qt delivers the second press of a double click as MouseButtonDblClick in place of a plain press,
// so both types count.
bool isPress(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

} // namespace textviewinput

// Tells whether an event is the same press a text view has already turned down. The local position
// is left out of the comparison because Qt maps it to each parent's own coordinates, while the
// global position stays the same.
bool TextView::ignoredPress(const QMouseEvent& event)
{
    const textviewinput::IgnoredPress& last = textviewinput::lastIgnoredPress;
    return textviewinput::isPress(&event) && event.type() == last.type && event.timestamp() == last.timestamp
        && event.globalPosition() == last.globalPosition && event.button() == last.button;
}

bool TextView::event(QEvent* event)
{
    if (textviewinput::isPress(event)) {
        // The base class runs mousePressEvent() or mouseDoubleClickEvent(), and only afterwards
        // does the accepted flag tell whether the view took the press. Recording it here, before
        // returning, makes it available by the time Qt offers the press to the parent.
        const bool handled = QWidget::event(event);
        if (!event->isAccepted()) {
            const auto* press = static_cast<const QMouseEvent*>(event);
            textviewinput::lastIgnoredPress
                = {press->type(), press->timestamp(), press->globalPosition(), press->button()};
        }
        return handled;
    }
    if (event->type() == QEvent::ToolTip && delegate()) {
        // The delegate may name what the character under the pointer stands for (where a link leads).
        auto* help = static_cast<QHelpEvent*>(event);
        LayoutManager* manager = layoutManager();
        if (manager && m_textContainer && textStorage() && textStorage()->length() > 0) {
            const qsizetype index
                = manager->characterIndexForPoint(containerPointFromViewPoint(QPointF(help->pos())), *m_textContainer);
            // The answer has three cases: no value leaves the tool tip to QWidget below, an empty
            // string hides the one showing, and other text is shown at the pointer.
            if (const std::optional<QString> tip
                = delegate()->textViewWillDisplayToolTipForCharacterAtIndex(*this, toolTip(), index)) {
                if (tip->isEmpty())
                    QToolTip::hideText();
                else
                    QToolTip::showText(help->globalPos(), *tip, this);
                return true;
            }
        }
    }
    // Qt sends this event before it looks for a shortcut. Accepting it makes the key arrive as an
    // ordinary key press, while passing it to the base class leaves the shortcut free to run.
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys this view binds win over window shortcuts while it has focus, but not over the menus' key
        // equivalents: a key a menu shows runs that menu's command.
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that a key on the number pad compares equal to a menu's
        // key equivalent, which is written without it.
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (MenuItem::isKeyEquivalentOfShownMenuItem(pressed))
            return QWidget::event(event);
        // Alt and a letter is a menu title's mnemonic; where no menu bar takes it, the key comes as ever.
        const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        // Shift was masked out above, so Alt+Shift+F counts as a mnemonic too. Ctrl+Alt+F does not
        // equal Alt alone and goes on to the binding test below.
        if (held == Qt::AltModifier && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
            return QWidget::event(event);
        // Printable text without Ctrl or Meta is claimed as well as bound keys, so that a window
        // shortcut on a bare letter does not swallow typing.
        if (!commandForKey(key->key(), key->modifiers()).isNull()
            || (!key->text().isEmpty() && key->text().at(0).isPrint()
                && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// Returning false tells QWidget that focus did not move, and it then passes Tab on to
// keyPressEvent(). An editable view thus receives Tab as a key, while a read-only one lets it move
// the focus.
bool TextView::focusNextPrevChild(bool next)
{
    return m_editable ? false : QWidget::focusNextPrevChild(next);
}

namespace textviewinput {

// The key press being handled (nested presses, from a key that opens a dialog, keep their own).
std::optional<Qt::KeyboardModifiers>& handledKeyModifiers()
{
    // Empty whenever no key press is being handled; keyPressEvent() fills it on entry and puts the
    // former value back on exit.
    static std::optional<Qt::KeyboardModifiers> modifiers;
    return modifiers;
}

} // namespace textviewinput

// While a key press is handled, code it calls gets the modifiers that event carried. The
// application's live state may differ by then, for instance when the user has already let go of
// the key.
Qt::KeyboardModifiers TextView::currentKeyModifiers()
{
    if (const std::optional<Qt::KeyboardModifiers>& handled = textviewinput::handledKeyModifiers())
        return *handled;
    return QGuiApplication::keyboardModifiers();
}

// The order decides who gets a key: first the completion list, then Escape as cancel, then bound
// commands, then typed text, and last QWidget. Moving a step changes which of them wins.
void TextView::keyPressEvent(QKeyEvent* event)
{
    std::optional<Qt::KeyboardModifiers>& handled = textviewinput::handledKeyModifiers();
    const std::optional<Qt::KeyboardModifiers> outer = handled;
    handled = event->modifiers();
    // The destructor runs on each of the returns below. If a Ctrl key opens a dialog and a plain
    // key is typed there, the inner call restores the Ctrl state for the outer one, which in turn
    // restores "no key".
    struct Restore {
        std::optional<Qt::KeyboardModifiers>& handled;
        std::optional<Qt::KeyboardModifiers> outer;
        ~Restore() { handled = outer; }
    } restore {handled, outer};
    if (completionListHandledKey(event)) {
        event->accept();
        return;
    }
    // Escape is the cancel command: the delegate may take it (composition mode leaves by it); otherwise it goes
    // on to the window, where a dialog cancels.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (doCommand(keycommand::cancelOperation)) {
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    const CommandId command = commandForKey(event->key(), event->modifiers());
    if (!command.isNull()) {
        // Movement, paging, select all and copy leave the text alone and so work in a read-only
        // view. Other bound commands count as editing; there the event is ignored and goes on to
        // the parent.
        const bool editing = !isMovementCommand(command) && !isPagingCommand(command)
            && command != keycommand::selectAll && command != keycommand::copy;
        if (editing && !m_editable) {
            event->ignore();
            return;
        }
        doCommand(command);
        event->accept();
        return;
    }
    const QString text = event->text();
    // Keys such as Return or Backspace can carry a control character as their text. The isPrint()
    // test keeps those from being inserted literally when no command is bound to them.
    if (m_editable && !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        // The text goes in first because the check that follows works on the text as it stands
        // after the keystroke.
        insertText(text);
        checkTextAfterTyping();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- Input methods

void TextView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!m_editable) {
        event->ignore();
        return;
    }
    const QString commit = event->commitString();
    const QString preedit = event->preeditString();
    // The input method may ask to replace text near the caret. Selecting that range first lets the
    // commit or preedit below take its place: with the caret at 10, start -3 and length 3 select 7
    // to 10. The result is clamped to the text.
    if (!hasMarkedText() && event->replacementLength() > 0) {
        const qsizetype caret = selectedRange().location;
        setSelectedRange(
            clampRange(Range(caret + event->replacementStart(), event->replacementLength()), string().size()));
    }
    // One event can carry both strings: the commit ends the present composition and the preedit
    // starts the next, so the commit goes first. Both empty while text is marked means the
    // composition was cancelled, and committing the empty string ends it.
    if (!commit.isEmpty() || (preedit.isEmpty() && hasMarkedText()))
        commitMarkedText(commit);
    if (!preedit.isEmpty()) {
        // Without a cursor attribute the caret stands at the end of the preedit. An attribute's
        // position counts from the start of the preedit and is clamped to its length.
        qsizetype cursor = preedit.size();
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor)
                cursor = std::clamp<qsizetype>(attribute.start, 0, preedit.size());
        }
        setMarkedText(preedit, Range(cursor, 0));
    }
    event->accept();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    auto* self = const_cast<TextView*>(this);
    // Read in place: input methods ask after every keystroke, and a long text must not be copied for them.
    const TextStorage* storage = textStorage();
    const Range selected = selectedRange();
    // Input methods see just the paragraph of the selection's start, so the positions given below
    // count from there. With a paragraph starting at 100 and a selection from 104 to 107, the
    // anchor is 4 and the cursor 7.
    const ParagraphBounds paragraph
        = storage ? storage->paragraphBoundsForRange(Range(selected.location, 0)) : ParagraphBounds();
    const auto text = [storage](Range range) {
        return storage ? storage->substring(clampRange(range, storage->length())) : QString();
    };
    switch (query) {
    case Qt::ImEnabled:
        return m_editable;
    case Qt::ImCursorRectangle: {
        LayoutManager* manager = layoutManager();
        if (!manager)
            return QRect();
        const QRectF caret = manager->insertionPointRectForCharacterIndex(selected.max(), false);
        // When the layout gives no caret rectangle, a small one at the container's origin stands
        // in, so that the input method still has a place for its window. toAlignedRect() rounds
        // outwards and so cuts nothing off.
        return viewRectFromContainerRect(caret.isNull() ? QRectF(0, 0, 1, 12) : caret).toAlignedRect();
    }
    case Qt::ImFont: {
        const QVariant font = self->typingAttributes().value(FontAttributeName);
        return font.isValid() ? font : QVariant(QFont());
    }
    case Qt::ImCursorPosition:
        return int(selected.max() - paragraph.start);
    case Qt::ImAnchorPosition:
        return int(std::max(paragraph.start, selected.location) - paragraph.start);
    case Qt::ImSurroundingText:
        return text(Range(paragraph.start, paragraph.contentsEnd - paragraph.start));
    case Qt::ImCurrentSelection:
        return text(selected);
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// --- Mouse

qsizetype TextView::characterIndexForViewPoint(QPointF viewPoint, bool* upstream) const
{
    LayoutManager* manager = layoutManager();
    if (!manager || !m_textContainer)
        return 0;
    return manager->characterIndexForInsertionAtPoint(
        containerPointFromViewPoint(viewPoint), *m_textContainer, upstream);
}

// Builds the selection anew on each call as the union of the range fixed at the press and the unit
// under the pointer. In "one two three", a double click on "two" and a drag into "three" join 4 to
// 7 with 8 to 13, giving 4 to 13.
void TextView::selectWithMouse(QPointF viewPoint, bool finished)
{
    bool upstream = false;
    const qsizetype index = characterIndexForViewPoint(viewPoint, &upstream);
    const SelectionGranularity granularity = selectionGranularity();
    Range current(index, 0);
    if (granularity != SelectionGranularity::Character) {
        // The word or paragraph the pointer is in: the one holding the character it points at.
        const QString text = string();
        // The index lies between characters. When dragging to the right, the character before it
        // is the one pointed at: index 7 in "one two three" uses character 6 and stays in "two",
        // not the space after it.
        const qsizetype character = index > m_mouseAnchor && index > 0 ? index - 1 : index;
        current = selectionRangeForProposedRange(Range(std::min<qsizetype>(character, text.size()), 0), granularity);
    }
    const Range range = unionRange(m_mouseAnchorRange, current);
    // Ranges held with Ctrl come from the list saved at the press, not from the current selection.
    // Otherwise the steps of a drag would pile up and the new range could not shrink again.
    QList<Range> ranges = m_mouseAddsRange ? m_rangesBeforeMouse : QList<Range>();
    ranges.append(range);
    const bool movingAnchor = index < m_mouseAnchor;
    m_keepAnchor = true;
    // Affinity matters for a bare insertion point, where an index at a line wrap could be drawn on
    // either line; a range with length goes downstream. The last argument stays true while the
    // button is held.
    setSelectedRanges(
        ranges, upstream && range.length == 0 ? SelectionAffinity::Upstream : SelectionAffinity::Downstream, !finished);
    m_keepAnchor = false;
    // The anchor is the end of the pressed unit away from the pointer. For a word from 4 to 7 it
    // is 7 when dragging left and 4 when dragging right, and a later Shift click extends from
    // there.
    shared().anchor = movingAnchor ? m_mouseAnchorRange.max() : m_mouseAnchorRange.location;
}

void TextView::mousePressEvent(QMouseEvent* event)
{
    // QWidget ignores the press, so it travels to the parent, and event() records it for
    // ignoredPress().
    if (event->button() != Qt::LeftButton || !m_selectable) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (hasMarkedText())
        unmarkText();
    const QPointF point = event->position();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Presses are counted here because Qt reports no triple click. Each is compared with the one
    // before it in time and distance; a fourth quick press keeps the count at 3, and a late or
    // distant one starts again at 1.
    const bool again = now - m_lastClickTime <= QApplication::doubleClickInterval()
        && (point - m_lastClickPoint).manhattanLength() <= QApplication::startDragDistance();
    m_clickCount = again ? std::min(m_clickCount + 1, 3) : 1;
    m_lastClickTime = now;
    m_lastClickPoint = point;
    // Typing after a click thus begins an undo step of its own instead of joining the typing
    // before it.
    breakUndoCoalescing();
    shared().goalX = std::numeric_limits<double>::quiet_NaN();

    const qsizetype index = characterIndexForViewPoint(point);
    m_clickIndex = index;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const Range selected = selectedRange();
    // The index must lie strictly inside the selection, so a click on its edge places the caret at
    // once. Returning here leaves the selection untouched, since a drag needs it; if no drag
    // follows, mouseReleaseEvent() sets the insertion point.
    if (m_clickCount == 1 && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) && selected.length > 0
        && index > selected.location && index < selected.max()) {
        // Perhaps the start of a drag of the selection.
        m_mayStartDrag = true;
        m_dragStartPoint = point;
        return;
    }
    const SelectionGranularity granularity = m_clickCount == 3 ? SelectionGranularity::Paragraph
        : m_clickCount == 2                                    ? SelectionGranularity::Word
                                                               : SelectionGranularity::Character;
    setSelectionGranularity(granularity);
    m_mouseAddsRange = (modifiers & Qt::ControlModifier) && m_clickCount == 1;
    m_rangesBeforeMouse = selectedRanges();
    if (modifiers & Qt::ShiftModifier) {
        // Extends the selection from its anchor.
        const qsizetype anchor = shared().anchor;
        // The anchor range is empty even after a double click, so a Shift click reaches from the
        // bare anchor, not from a whole word there.
        m_mouseAnchor = anchor;
        m_mouseAnchorRange = Range(anchor, 0);
    } else {
        m_mouseAnchor = index;
        m_mouseAnchorRange = granularity == SelectionGranularity::Character
            ? Range(index, 0)
            : selectionRangeForProposedRange(Range(std::min<qsizetype>(index, string().size()), 0), granularity);
    }
    // selectWithMouse() reads the granularity, the anchor and the saved ranges, so they must be
    // set by now.
    m_mouseSelecting = true;
    selectWithMouse(point, false);
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a double click here.
    mousePressEvent(event);
}

void TextView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    if (m_mayStartDrag) {
        if ((point - m_dragStartPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        // Cleared before exec(), which runs its own event loop until the drop; a move delivered
        // meanwhile must not start a second drag.
        m_mayStartDrag = false;
        auto* data = new QMimeData;
        writeSelectionToPasteboard(*data);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // Remembered because the selection may change while exec() runs. deleteBackward() removes
        // whatever is selected at that time, so the text is taken away only if the selection is
        // still the one dragged.
        const QList<Range> dragged = selectedRanges();
        const Qt::DropAction action
            = drag->exec(m_editable ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction, Qt::MoveAction);
        // A move to another view takes the text away here; a move within this view was done by the drop.
        if (action == Qt::MoveAction && drag->target() != this && m_editable && selectedRanges() == dragged)
            deleteBackward();
        return;
    }
    if (!m_mouseSelecting)
        return;
    selectWithMouse(point, false);
    // Keeps the moving end of the selection in view when the pointer goes past what is visible.
    scrollRangeToVisible(Range(characterIndexForViewPoint(point), 0));
}

void TextView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    if (m_mayStartDrag) {
        // A click in the selection that did not drag: an insertion point there.
        m_mayStartDrag = false;
        setSelectionGranularity(SelectionGranularity::Character);
        setSelectedRange(Range(characterIndexForViewPoint(point), 0));
    } else if (m_mouseSelecting) {
        m_mouseSelecting = false;
        selectWithMouse(point, true);
    }
    // A click (not a drag) on a link follows it.
    TextStorage* storage = textStorage();
    LayoutManager* manager = layoutManager();
    // A drag that selected something leaves a length above zero and so follows no link. A click
    // inside an old selection has already been turned into an insertion point above and does
    // count.
    if (storage && manager && m_clickCount == 1 && selectedRange().length == 0 && storage->length() > 0
        && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        double fraction = 0;
        const qsizetype glyph
            = manager->glyphIndexForPoint(containerPointFromViewPoint(point), *m_textContainer, &fraction);
        const QVariant link = glyph < storage->length() ? storage->attribute(LinkAttributeName, glyph) : QVariant();
        const QRectF glyphRect = glyph < storage->length()
            ? manager->boundingRectForGlyphRange(Range(glyph, 1), *m_textContainer)
            : QRectF();
        // The point must lie on the glyph itself, give or take one unit. A click in the blank
        // space after a line that ends in a link therefore does not open it.
        if (link.isValid() && glyphRect.adjusted(-1, -1, 1, 1).contains(containerPointFromViewPoint(point))) {
            TextViewDelegate* delegate = this->delegate();
            const auto handled = delegate ? delegate->textViewClickedOnLink(*this, link, glyph) : std::nullopt;
            // Only an explicit true from the delegate stops the default. No delegate, no answer
            // and false all lead to opening the link, which may be stored as a QUrl or as text.
            if (!handled || !*handled) {
                const QUrl url = link.metaType() == QMetaType::fromType<QUrl>() ? link.toUrl() : QUrl(link.toString());
                if (url.isValid())
                    QDesktopServices::openUrl(url);
            }
        }
    }
}

// --- Drag and drop

void TextView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (m_editable
        && (data->hasText() || data->hasUrls() || data->hasFormat(RichTextTokenType)
            || (m_importsGraphics && data->hasImage())))
        event->acceptProposedAction();
}

void TextView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_editable) {
        event->ignore();
        return;
    }
    // Accepted at each position, even over the dragged text itself; dropEvent() is where a move
    // into its own range is refused.
    event->acceptProposedAction();
}

void TextView::dropEvent(QDropEvent* event)
{
    if (!m_editable) {
        event->ignore();
        return;
    }
    qsizetype index = characterIndexForViewPoint(event->position());
    const bool moveWithin = event->source() == this && event->dropAction() == Qt::MoveAction;
    const QList<Range> dragged = selectedRanges();
    if (moveWithin) {
        for (const Range& range : dragged) {
            // A move to a place strictly inside a dragged range has no meaning and is refused
            // before anything changes. At either edge it is allowed, and the text ends up where it
            // was.
            if (index > range.location && index < range.max()) {
                event->ignore();
                return;
            }
        }
    }
    UndoManager* undo = undoManager();
    // The removal and the insertion fall into one group, so a single undo reverses the whole move.
    UndoGroupScope group(m_allowsUndo ? undo : nullptr);
    if (moveWithin) {
        // Take the dragged text away first, then insert where it was dropped (moved by what went).
        qsizetype removedBefore = 0;
        // A drop inside a range was refused above, so a range lies wholly before or wholly after
        // the index, and those before shift it. Moving 1 to 3 of "abcdef" to index 5 leaves "adef"
        // and index 3, between "e" and "f".
        for (const Range& range : dragged) {
            if (range.max() <= index)
                removedBefore += range.length;
        }
        // Works on the selection, which is still the dragged ranges; it must run before the
        // insertion point is set below.
        deleteBackward();
        index -= removedBefore;
    }
    setSelectedRange(Range(index, 0));
    const qsizetype before = string().size();
    if (readSelectionFromPasteboard(*event->mimeData(), false)) {
        // The selection was empty before reading, so the growth in length is exactly what was
        // inserted, and the dropped text can be selected.
        const qsizetype inserted = string().size() - before;
        setSelectedRange(Range(index, inserted));
        // Set after the read, which passes "Paste" as its action name, so that the undo menu
        // speaks of a drag.
        if (m_allowsUndo)
            undo->setActionName(QStringLiteral("Drag"));
    }
    event->acceptProposedAction();
}

// --- Pasteboard

void TextView::setRichTextPasteboardCodec(const RichTextPasteboardCodec& codec)
{
    installedCodec() = codec;
}

const RichTextPasteboardCodec& TextView::richTextPasteboardCodec()
{
    return installedCodec();
}

void TextView::writeSelectionToPasteboard(QMimeData& data)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return;
    MutableAttributedString selected;
    QStringList plain;
    for (const Range& range : selectedRanges()) {
        if (range.length == 0)
            continue;
        // Separate ranges are joined by a line break, as in the plain text below, so "ab" and "cd"
        // give "ab\ncd". The break takes the attributes at the start of the range that follows it.
        if (!selected.isEmpty())
            selected.append(AttributedString(QStringLiteral("\n"), storage->attributesAtIndex(range.location)));
        selected.append(storage->attributedSubstring(range));
        plain.append(storage->string().mid(range.location, range.length));
    }
    QString text = plain.join(u'\n');
    // Attachments and line separators have no plain-text form other applications read.
    text.remove(AttachmentCharacter);
    text.replace(QChar(QChar::LineSeparator), u'\n');
    data.setText(text);
    if (!m_richText)
        return;
    RichTextCopy& copy = lastRichTextCopy();
    // A fresh token for each write ties the pasteboard to this very text. The codec's form is
    // added beside it for other applications, and for this one once the token is out of date.
    copy.token = QUuid::createUuid().toByteArray();
    copy.text = selected;
    data.setData(RichTextTokenType, copy.token);
    const RichTextPasteboardCodec& codec = installedCodec();
    if (codec.write && !codec.mimeType.isEmpty())
        data.setData(codec.mimeType, codec.write(selected));
}

// The order of the list is the order of preference when reading: a pasteboard with both text and
// an image yields text, and a web address comes before its plain text.
QList<PasteboardType> TextView::readablePasteboardTypes(const QMimeData& data)
{
    QList<PasteboardType> types;
    const QList<QUrl> urls = data.urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        types.append(PasteboardType::FileURL);
    if (!urls.isEmpty())
        types.append(PasteboardType::URL);
    const RichTextPasteboardCodec& codec = installedCodec();
    if (data.hasFormat(RichTextTokenType) || (!codec.mimeType.isEmpty() && data.hasFormat(codec.mimeType)))
        types.append(PasteboardType::RichText);
    if (data.hasText())
        types.append(PasteboardType::String);
    if (data.hasImage())
        types.append(PasteboardType::Image);
    return types;
}

std::optional<AttributedString> TextView::richTextFromPasteboard(const QMimeData& data)
{
    // While the token matches, the text is returned as it was copied, without a trip through the
    // codec, which could lose attributes its format cannot express.
    if (data.hasFormat(RichTextTokenType) && data.data(RichTextTokenType) == lastRichTextCopy().token)
        return lastRichTextCopy().text;
    const RichTextPasteboardCodec& codec = installedCodec();
    if (codec.read && !codec.mimeType.isEmpty() && data.hasFormat(codec.mimeType))
        return codec.read(data.data(codec.mimeType));
    return std::nullopt;
}

bool TextView::readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly)
{
    if (plainTextOnly)
        return data.hasText() && readSelectionFromPasteboard(data, PasteboardType::String);
    // A type that cannot be used passes the turn to the next. A dropped text file fails as FileURL
    // because it is no picture, and then goes in as URL, which inserts its path.
    for (const PasteboardType type : readablePasteboardTypes(data)) {
        if (readSelectionFromPasteboard(data, type))
            return true;
    }
    return false;
}

bool TextView::readSelectionFromPasteboard(const QMimeData& data, PasteboardType type)
{
    std::optional<AttributedString> text;
    switch (type) {
    case PasteboardType::FileURL: {
        if (!m_richText || !m_importsGraphics)
            return false;
        MutableAttributedString files;
        for (const QUrl& url : data.urls()) {
            if (!url.isLocalFile())
                continue;
            const QString path = url.toLocalFile();
            // Only a picture's file is read whole.
            QFile file(path);
            const QByteArray bytes
                = QImageReader(path).canRead() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            const QImage image = QImage::fromData(bytes);
            // One file that is no picture refuses the whole set, so nothing is inserted halfway;
            // the caller then tries the next type.
            if (image.isNull())
                return false;
            const auto attachment = pictureAttachment(image, bytes, QFileInfo(path).fileName());
            Attributes attributes = typingAttributes();
            attributes.insert(AttachmentAttributeName, identityValue(attachment));
            files.append(AttributedString(QString(AttachmentCharacter), attributes));
        }
        text = AttributedString(files);
        break;
    }
    case PasteboardType::URL: {
        const QList<QUrl> urls = data.urls();
        if (urls.isEmpty())
            return false;
        // Only the first address is used. A local file shows its path and others their full
        // address; the link itself is attached just in a rich text view.
        const QUrl& url = urls.first();
        const QString shown = url.isLocalFile() ? url.toLocalFile() : url.toString();
        Attributes attributes = typingAttributes();
        if (m_richText)
            attributes.insert(LinkAttributeName, url);
        text = AttributedString(shown, attributes);
        break;
    }
    case PasteboardType::RichText:
        // In a plain text view the text stays unset, so this case returns false below and the
        // caller goes on to the string.
        if (m_richText)
            text = richTextFromPasteboard(data);
        break;
    case PasteboardType::String:
        if (data.hasText()) {
            QString plain = data.text();
            // Turns a two-character line ending into one, so that a line break takes one position
            // in the text.
            plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text = AttributedString(plain, typingAttributes());
        }
        break;
    case PasteboardType::Image:
        if (m_richText && m_importsGraphics && data.hasImage()) {
            const auto attachment = pastedPictureAttachment(data);
            Attributes attributes = typingAttributes();
            attributes.insert(AttachmentAttributeName, identityValue(attachment));
            text = AttributedString(QString(AttachmentCharacter), attributes);
        }
        break;
    }
    // Empty content counts as unread, so pasting it does not delete the selection.
    if (!text || text->isEmpty())
        return false;
    const QList<Range> ranges = rangesForUserTextChange();
    if (ranges.isEmpty())
        return false;
    // With several ranges selected, the pasted text replaces the first of those offered for
    // change.
    return replaceCharactersWithUserAction(ranges.first(), *text, QStringLiteral("Paste"));
}

void TextView::smartInsertForString_replacingRange(
    const QString& string, Range range, QString* beforeString, QString* afterString) const
{
    if (beforeString)
        beforeString->clear();
    if (afterString)
        afterString->clear();
    const TextStorage* storage = textStorage();
    if (!storage || string.isEmpty())
        return;
    const QString& text = storage->string();
    range = clampRange(range, text.size());
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // A space is wanted only where two word characters would meet. Inserting "big" at 3 in
    // "redcar" asks for one on both sides, which gives "red big car"; next to a space or a comma
    // nothing is asked for. The caller does the inserting.
    if (beforeString && range.location > 0 && isWord(text.at(range.location - 1)) && isWord(string.front()))
        *beforeString = QStringLiteral(" ");
    if (afterString && range.max() < text.size() && isWord(text.at(range.max())) && isWord(string.back()))
        *afterString = QStringLiteral(" ");
}

void TextView::copy()
{
    // A lone insertion point leaves the clipboard as it is instead of replacing its contents with
    // nothing.
    if (selectedRange().length == 0 && selectedRanges().size() == 1)
        return;
    auto* data = new QMimeData;
    writeSelectionToPasteboard(*data);
    QGuiApplication::clipboard()->setMimeData(data);
}

void TextView::cut()
{
    // The same test as in copy(): without it, copy() would do nothing and the deletion would still
    // run.
    if (!m_editable || (selectedRange().length == 0 && selectedRanges().size() == 1))
        return;
    copy();
    deleteSelectedCharacters(QStringLiteral("Cut"));
}

void TextView::paste()
{
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        readSelectionFromPasteboard(*data, false);
}

void TextView::pasteAsPlainText()
{
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
        readSelectionFromPasteboard(*data, true);
}

// --- Spelling

void TextView::setContinuousSpellCheckingEnabled(bool enabled)
{
    m_continuousSpellChecking = enabled;
    m_lastSpellCheckedRange = Range::notFound();
    // Zero means no tag yet. One must exist before a check runs, because
    // checkSpellingInVisibleRange() reads the field directly and does not go through
    // spellDocumentTag().
    if (!shared().spellDocumentTag)
        shared().spellDocumentTag = SpellChecker::shared().uniqueSpellDocumentTag();
    if (enabled) {
        scheduleSpellCheck();
    } else if (LayoutManager* manager = layoutManager()) {
        // A check still waiting is dropped, and then the marks are taken off the whole text, not
        // just the part on screen.
        cancelPreviousPerformRequests(this, command::checkSpelling.name());
        manager->removeTemporaryAttribute(SpellingStateAttributeName, Range(0, manager->numberOfGlyphs()));
    }
}

qint64 TextView::spellDocumentTag()
{
    if (!shared().spellDocumentTag)
        shared().spellDocumentTag = SpellChecker::shared().uniqueSpellDocumentTag();
    return shared().spellDocumentTag;
}

void TextView::scheduleSpellCheck()
{
    if (!m_continuousSpellChecking || !SpellChecker::shared().isAvailable())
        return;
    // The dictionary is read while the check waits its turn.
    SpellChecker::shared().beginLoadingDictionary();
    // Dropping the earlier request restarts the wait, so a burst of calls leads to one check a
    // quarter of a second after the last. The retry in checkSpellingInVisibleRange() uses the same
    // name and is replaced too.
    cancelPreviousPerformRequests(this, command::checkSpelling.name());
    QPointer<TextView> self(this);
    performAfterDelay(this, command::checkSpelling.name(), QVariant(), 0.25, [self] {
        if (self)
            self->checkSpellingInVisibleRange();
    });
}

void TextView::checkSpellingInVisibleRange()
{
    LayoutManager* manager = layoutManager();
    TextStorage* storage = textStorage();
    if (!manager || !storage || !m_continuousSpellChecking)
        return;
    if (SpellChecker::shared().viewChecksWaitForTheRead() && !SpellChecker::shared().isDictionaryReady()) {
        // At start the dictionary is read after the first paint: the words are marked once it is, and the
        // window never waits for it meanwhile.
        SpellChecker::shared().beginLoadingDictionary();
        // The view may be destroyed during the wait; the guarded pointer is then null and the call
        // does nothing. Each retry tests again whether checking is still on, so switching it off
        // ends the loop.
        QPointer<TextView> self(this);
        performAfterDelay(this, command::checkSpelling.name(), QVariant(), 0.1, [self] {
            if (self)
                self->checkSpellingInVisibleRange();
        });
        return;
    }
    // Only the paragraphs on screen are read: a pause in typing must not put a long text in one piece.
    const Range visible = storage->paragraphRangeForRange(visibleCharacterRange());
    const QString text = storage->substring(visible);
    const SharedState& state = shared();
    // With text selected there is no caret, and -1 lies before every word, so the test for the
    // word being typed cannot match.
    const qsizetype caret = selectedRange().length == 0 ? selectedRange().location : -1;
    // Old marks go before new ones are set, so that a corrected word loses its mark.
    manager->removeTemporaryAttribute(SpellingStateAttributeName, visible);
    QList<Range> misspelled;
    // The checker sees only the substring, so its positions count from there. With the visible
    // part starting at 200, a word at 5 is stored as 205; the loop below subtracts 200 again to
    // read the word out of the substring.
    for (const Range& word :
        SpellChecker::shared().misspelledWordRanges(text, Range(0, text.size()), state.spellDocumentTag))
        misspelled.append(Range(word.location + visible.location, word.length));
    // The words on screen are the ones a contextual menu will ask guesses for.
    QStringList words;
    for (const Range& word : misspelled)
        words.append(text.mid(word.location - visible.location, word.length));
    SpellChecker::shared().prefetchGuessesForWords(words);
    for (const Range& word : misspelled) {
        // The word being typed is not marked until it is finished.
        if (caret >= word.location && caret <= word.max() && state.typing)
            continue;
        // Text still being composed by an input method is not final, so a word that overlaps it
        // gets no mark.
        if (hasMarkedText() && intersectionRange(word, markedRange()).length > 0)
            continue;
        manager->addTemporaryAttribute(SpellingStateAttributeName, SpellingState::SpellingFlag, word);
    }
    m_lastSpellCheckedRange = visible;
}

} // namespace platform
