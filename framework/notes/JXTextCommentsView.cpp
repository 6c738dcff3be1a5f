/*
 * Lays out the notes of a text as a vertical column of cards and keeps that column in step with
 * the text. Notes are read afresh from the text view's storage and addressed by their position in
 * its list, so an index is good only until the list changes. tile() turns the list into
 * m_commentRects, and applyCommentRects() then sizes the view and places the open editor. Storage,
 * note and frame notifications lead back to reloadData() or tile(), while m_tiling keeps the
 * view's own resizing from starting another round. Hit testing, scrolling and the part rectangles
 * all read the rectangles of the last tiling.
 */
#include "framework/notes/JXTextCommentsView.h"

#include "framework/controls/JXTextHeights.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QAbstractScrollArea>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace jxtextcommentsview {

// The small system font size of card titles and of the editor's default text.
constexpr double smallSystemFontSize = 11.0;
constexpr double headerHeight = 26.0;
// One more than the header height, and used as a whole card height: a collapsed card has no text
// area and does not get the 8 below the text.
constexpr double collapsedHeight = 27.0;

// The shared text-height functions, the measure in use unless another is installed.
class SharedTextHeights : public JXTextCommentsViewTextHeights {
public:
    double heightForAttributedStringDrawing(
        const platform::AttributedString& text, bool padding, bool compatibility, double width) override
    {
        return JXHeightForAttributedStringDrawing(text, padding, compatibility, width);
    }
};

// Returns a reference to the static pointer, so that install() can assign through it. Null stands
// for the shared default.
JXTextCommentsViewTextHeights*& installedTextHeights()
{
    static JXTextCommentsViewTextHeights* installed = nullptr;
    return installed;
}

platform::Attributes defaultCardAttributes()
{
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, platform::FontManager::systemFont(smallSystemFontSize));
    return attributes;
}

} // namespace jxtextcommentsview

// Looks the pointer up on each call, so a newly installed measure counts from the next
// measurement. Heights already tiled stay as they are until the next tile().
JXTextCommentsViewTextHeights& JXTextCommentsViewTextHeights::current()
{
    static jxtextcommentsview::SharedTextHeights shared;
    JXTextCommentsViewTextHeights* installed = jxtextcommentsview::installedTextHeights();
    return installed ? *installed : shared;
}

// The object is not owned: it has to outlive its use here, or be taken out again with a null
// pointer, which brings back the shared measure.
void JXTextCommentsViewTextHeights::install(JXTextCommentsViewTextHeights* heights)
{
    jxtextcommentsview::installedTextHeights() = heights;
}

JXTextCommentsView::JXTextCommentsView(QWidget* parent)
    : QWidget(parent)
    , m_backgroundColor(QColor::fromRgbF(0.941f, 0.941f, 0.941f, 1.0f))
    , m_footnotesColor(JXComment::defaultFootnoteColor())
    , m_defaultCommentAttributes(jxtextcommentsview::defaultCardAttributes())
    , m_defaultFootnoteAttributes(jxtextcommentsview::defaultCardAttributes())
{
    // Qt does not clear the background of a widget with this attribute, so painting has to cover
    // the whole exposed area, including the part below the last card.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The frame observer below also listens for this view's own frame, which is how it notices a
    // scroll area resizing the view from outside.
    platform::setPostsFrameChangedNotifications(this, true);
    installAccessibility();
    registerCommands();

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // No sender is named at registration, so the handlers compare notification.object themselves.
    // The storage could not be fixed here anyway, since textView() may answer another view later.
    const auto observe = [&](const QString& name, platform::NotificationCenter::Handler handler) {
        m_observations.emplace_back(center, center.addObserver(this, name, nullptr, std::move(handler)));
    };
    observe(JXTextStorageCommentsDidChangeNotification, [this](const platform::Notification& notification) {
        platform::TextView* view = textView();
        if (view && notification.object == static_cast<const void*>(view->textStorage()))
            commentsDidChange();
    });
    for (const QString& name : {JXCommentTextDidChangeNotification, JXCommentColorDidChangeNotification,
             JXCommentIsFootnoteDidChangeNotification}) {
        observe(name, [this](const platform::Notification& notification) { commentNeedsUpdating(notification); });
    }
    observe(platform::ViewFrameDidChangeNotification, [this](const platform::Notification& notification) {
        // The enclosing clip view was resized, or the card editor grew while typing.
        if (m_tiling)
            return;
        // Three senders matter: the viewport, the card editor and this view itself. Frame changes
        // of other views pass through here too and must fall out without tiling.
        QAbstractScrollArea* area = platform::enclosingScrollArea(this);
        const bool clipChanged = area && notification.object == static_cast<const void*>(area->viewport());
        const bool editorChanged
            = m_commentEditor && notification.object == static_cast<const void*>(m_commentEditor.get());
        // Zoomed, the editor's height rounds differently from the card's: a change within a point is no
        // growth, and re-tiling for it would move the card under the caret.
        if (editorChanged && m_scaleFactor != 1.0 && m_editedCommentIndex >= 0
            && std::abs(m_commentEditor->height() - textRectForCommentAtIndex(m_editedCommentIndex).height()) <= 1.0)
            return;
        // Tries the cheap path first. When it returns false the layout is too stale to be shifted,
        // and editorChanged then leads to the full tile() below.
        if (editorChanged && tileAfterEditorResize())
            return;
        // A scroll area that sizes its view (the inspector's) resizes the view, not telling of its viewport:
        // cards laid out before the pane first showed are laid out again at the width it shows at.
        const bool resizedFromOutside = notification.object == static_cast<const void*>(this) && area
            && !m_commentRects.isEmpty()
            && std::abs(m_commentRects.constFirst().width() + 2 * commentPadding() - area->viewport()->width()) >= 1.0;
        if (clipChanged || editorChanged || resizedFromOutside)
            tile();
    });
    // Card titles compare the author with the user's name.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : {PLMUserFirstName, PLMUserLastName})
        defaults.addObserver(key, this, [this](const QString&) { update(); });
}

// The handlers and undo steps registered with this object as their target are taken back here,
// before the members they use go away.
JXTextCommentsView::~JXTextCommentsView()
{
    // The own text view only: the delegate may be gone by now. Steps left elsewhere find no view and do nothing.
    if (m_textView && m_textView->undoManager())
        m_textView->undoManager()->removeAllActions(this);
    platform::UserDefaults::standard().removeObservers(this);
    // The editor is unhooked first, so that nothing it sends from now on reaches an object whose
    // destruction has begun.
    if (m_commentEditor) {
        m_commentEditor->removeEventFilter(this);
        m_commentEditor->setDelegate(nullptr);
    }
}

// --- Text view and comment list

void JXTextCommentsView::setTextView(platform::TextView* textView)
{
    m_textView = textView;
}

// The delegate's answer wins over the view given to setTextView(). No answer and an answer of null
// both fall back to that view, so the result can still be null and callers check it.
platform::TextView* JXTextCommentsView::textView() const
{
    if (m_delegate) {
        if (std::optional<platform::TextView*> answer
            = m_delegate->textViewForTextCommentsView(const_cast<JXTextCommentsView&>(*this));
            answer && *answer)
            return *answer;
    }
    return m_textView;
}

bool JXTextCommentsView::hasCommentedTextStorage() const
{
    platform::TextView* view = textView();
    return view && dynamic_cast<JXCommentedTextStorageMethods*>(view->textStorage());
}

QList<JXCommentRef> JXTextCommentsView::comments() const
{
    platform::TextView* view = textView();
    if (!view)
        return {};
    const auto* commented = dynamic_cast<const JXCommentedTextStorageMethods*>(view->textStorage());
    return commented ? commented->comments() : QList<JXCommentRef>();
}

qsizetype JXTextCommentsView::numberOfComments() const
{
    platform::TextView* view = textView();
    if (!view)
        return 0;
    const auto* commented = dynamic_cast<const JXCommentedTextStorageMethods*>(view->textStorage());
    return commented ? commented->comments().size() : 0;
}

// Accepts any index: a negative one, one past the end, a missing text view or a storage without
// notes gives a null comment. Callers can therefore pass -1 or an outdated index and test the
// result.
JXCommentRef JXTextCommentsView::commentAtIndex(qsizetype index) const
{
    platform::TextView* view = textView();
    if (!view || index < 0)
        return {};
    const auto* commented = dynamic_cast<const JXCommentedTextStorageMethods*>(view->textStorage());
    if (!commented || index >= commented->comments().size())
        return {};
    return commented->comments().at(index);
}

qsizetype JXTextCommentsView::indexOfComment(const JXCommentRef& comment) const
{
    return comment ? comments().indexOf(comment) : -1;
}

bool JXTextCommentsView::isEditable() const
{
    platform::TextView* view = textView();
    return view && view->isEditable();
}

// Finds the note by walking the comment attribute over the whole text and stops at the first run
// that carries it. A note whose anchor is split into several runs yields just the first one;
// rangesForCommentsAtIndexes() collects them all.
platform::Range JXTextCommentsView::rangeForCommentAtIndex(qsizetype index) const
{
    const JXCommentRef comment = commentAtIndex(index);
    platform::TextView* view = textView();
    if (!comment || !view)
        return platform::Range::notFound();
    const platform::TextStorage& storage = *view->textStorage();
    platform::Range found = platform::Range::notFound();
    storage.enumerateAttribute(JXCommentAttributeName, platform::Range(0, storage.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, platform::Range run, bool& stop) {
            if (platform::identityObject<JXComment>(value) == comment) {
                found = run;
                stop = true;
            }
        });
    return found;
}

// The ranges come in text order, not paired with the indexes: a note with two runs adds two
// ranges, and one without an anchor adds none. No range at all gives nullopt, not an empty list.
std::optional<QList<platform::Range>> JXTextCommentsView::rangesForCommentsAtIndexes(
    const platform::IndexSet& indexes) const
{
    const QList<JXCommentRef> list = comments();
    // Testing the last index covers the others as long as the set iterates in ascending order.
    // Without a text view the list is empty and this test fails too, so textView() can be
    // dereferenced below.
    if (indexes.isEmpty() || *std::prev(indexes.end()) >= list.size())
        return std::nullopt;
    QList<JXCommentRef> wanted;
    for (qsizetype index : indexes)
        wanted.append(list.at(index));
    const platform::TextStorage& storage = *textView()->textStorage();
    QList<platform::Range> ranges;
    storage.enumerateAttribute(JXCommentAttributeName, platform::Range(0, storage.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, platform::Range run, bool&) {
            const JXCommentRef comment = platform::identityObject<JXComment>(value);
            if (comment && wanted.contains(comment))
                ranges.append(run);
        });
    if (ranges.isEmpty())
        return std::nullopt;
    return ranges;
}

// Indexes without a note are skipped and an empty set answers true. The counterpart for comments
// does the same, so both are true for an empty set and a caller that needs a real selection must
// check for one.
bool JXTextCommentsView::commentsAtIndexesAreAllFootnotes(const platform::IndexSet& indexes) const
{
    for (qsizetype index : indexes) {
        if (const JXCommentRef comment = commentAtIndex(index); comment && !comment->isFootnote())
            return false;
    }
    return true;
}

bool JXTextCommentsView::commentsAtIndexesAreAllComments(const platform::IndexSet& indexes) const
{
    for (qsizetype index : indexes) {
        if (const JXCommentRef comment = commentAtIndex(index); comment && comment->isFootnote())
            return false;
    }
    return true;
}

// --- Settings

void JXTextCommentsView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void JXTextCommentsView::setFootnotesColor(const QColor& color)
{
    m_footnotesColor = color;
    update();
}

// The heights do not depend on the numbers, so repainting is enough and the cards are not tiled
// again.
void JXTextCommentsView::setShowsFootnoteNumbers(bool shows)
{
    m_showsFootnoteNumbers = shows;
    update();
}

// The open editor is a widget of its own, so it is brought up to date separately from the repaint
// of the cards.
void JXTextCommentsView::setUsesDarkAppearance(bool uses)
{
    if (uses == m_usesDarkAppearance)
        return;
    m_usesDarkAppearance = uses;
    updateCommentsEditorForCurrentAppearance();
    update();
}

void JXTextCommentsView::setDarkTextOverrideColor(const QColor& color)
{
    m_darkTextOverrideColor = color;
    updateCommentsEditorForCurrentAppearance();
    update();
}

void JXTextCommentsView::setDarkTextOverrideType(unsigned type)
{
    m_darkTextOverrideType = type;
    updateCommentsEditorForCurrentAppearance();
    update();
}

// Editing ends while the old scale still holds, because the editor was laid out for it. The new
// scale is stored before reloadData(), which may ask the delegate and call back here: the equal
// value then returns at once and ends the recursion. The notification goes out last, when the
// cards already have their new places.
void JXTextCommentsView::setScaleFactor(double scale)
{
    if (scale == m_scaleFactor)
        return;
    endEditing();
    m_scaleFactor = scale;
    reloadData();
    platform::NotificationCenter::defaultCenter().post(JXTextCommentsViewDidChangeScaleNotification, this);
}

// Observers hear of the setting before the scale changes; a different scale then posts its own
// notification from setScaleFactor(). Switching the setting off keeps the scale last taken over.
void JXTextCommentsView::setUsesEditorScale(bool uses)
{
    if (uses == m_usesEditorScale)
        return;
    m_usesEditorScale = uses;
    platform::NotificationCenter::defaultCenter().post(
        JXTextCommentsViewDidChangeScaleFollowsEditorSettingNotification, this);
    if (uses && m_delegate) {
        if (const std::optional<double> scale = m_delegate->currentEditorScaleFactorForTextCommentsView(*this))
            setScaleFactor(*scale);
    }
}

// --- Layout and geometry

QRectF JXTextCommentsView::disclosureTriangleRectForCommentRect(QRectF rect)
{
    return QRectF(rect.x() + 8, rect.y() + 8, 11, 11);
}

// Mirrors the triangle: 19 is the 11 of the button plus a margin of 8. In a card 200 wide at x 0
// the button spans 181 to 192.
QRectF JXTextCommentsView::deleteButtonRectForCommentRect(QRectF rect)
{
    return QRectF(rect.x() + rect.width() - 19, rect.y() + 8, 11, 11);
}

// The 34 is the header's 26 plus 8 below the text, the same amount tile() adds to a text height. A
// text 40 high makes a card of 74, and from that card this gives 40 back. The two have to change
// together.
QRectF JXTextCommentsView::textRectForCommentRect(QRectF rect)
{
    return QRectF(rect.x() + 8, rect.y() + jxtextcommentsview::headerHeight, rect.width() - 16, rect.height() - 34);
}

QRectF JXTextCommentsView::textRectForCommentAtIndex(qsizetype index) const
{
    return textRectForCommentRect(rectOfCommentAtIndex(index));
}

QRectF JXTextCommentsView::disclosureTriangleRectForCommentAtIndex(qsizetype index) const
{
    return disclosureTriangleRectForCommentRect(rectOfCommentAtIndex(index));
}

QRectF JXTextCommentsView::deleteButtonRectForCommentAtIndex(qsizetype index) const
{
    return deleteButtonRectForCommentRect(rectOfCommentAtIndex(index));
}

// The padding between cards belongs to none of them, so a point there gives -1. The index refers
// to the last tiling, which may lag behind the list of notes.
qsizetype JXTextCommentsView::indexOfCommentAtPoint(QPointF point) const
{
    for (qsizetype i = 0; i < m_commentRects.size(); ++i) {
        const QRectF& rect = m_commentRects.at(i);
        // Half-open on the far edges, as the platform's mouse-in-rectangle test.
        if (point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
            && point.y() < rect.bottom())
            return i;
    }
    return -1;
}

double JXTextCommentsView::defaultHeightForAttributes(const platform::Attributes& attributes) const
{
    const platform::AttributedString sample(QStringLiteral("Ty"), attributes);
    return JXTextCommentsViewTextHeights::current().heightForAttributedStringDrawing(sample, false, true, width()) + 8
        + jxtextcommentsview::headerHeight;
}

double JXTextCommentsView::defaultCommentHeight() const
{
    return defaultHeightForAttributes(m_defaultCommentAttributes);
}

double JXTextCommentsView::defaultFootnoteHeight() const
{
    return defaultHeightForAttributes(m_defaultFootnoteAttributes);
}

// Both width and result are in view points, while the text is measured unscaled. At scale 2 a
// width of 204 wraps the text at 102; if that takes 30, the result is 60. Taking 34 off the
// default card height leaves one line as the minimum, so a shorter text does not shrink the card.
double JXTextCommentsView::heightForTextOfCommentAtIndex_desiredWidth(qsizetype index, double width) const
{
    const JXCommentRef comment = commentAtIndex(index);
    if (!comment)
        return 24.0;
    const double scale = m_scaleFactor;
    double base = 0;
    // During tile() the pair measured there is used, with comments first and footnotes second;
    // other callers measure afresh.
    if (m_tilingDefaultHeights)
        base = comment->isFootnote() ? m_tilingDefaultHeights->second : m_tilingDefaultHeights->first;
    else
        base = comment->isFootnote() ? defaultFootnoteHeight() : defaultCommentHeight();
    if (comment->text().length() == 0)
        return scale * (base - 34);
    const double used = JXAttributedStringDrawing::heightWithLayoutManagerForWidth_options_lineFragmentPadding(
        comment->text(), width / scale, JXAttributedStringDrawing::UsesLineFragmentOrigin, 0.0);
    return std::ceil(scale * std::max(base - 34, used));
}

// Stacks the cards from the top, with the padding around and between them. With a padding of 10, a
// collapsed first card spans 10 to 37 and the second starts at 47. The width comes from the
// viewport where there is one, since this view's own width is a result of the tiling.
void JXTextCommentsView::tile()
{
    QAbstractScrollArea* area = platform::enclosingScrollArea(this);
    const QRectF frame = area ? QRectF(area->viewport()->geometry()) : QRectF(geometry());
    const double padding = commentPadding();
    m_commentRects.clear();
    // The minimum heights depend only on the attributes and the frame's width: measured once per tiling.
    m_tilingDefaultHeights = std::make_pair(defaultCommentHeight(), defaultFootnoteHeight());
    QRectF running(padding, padding, frame.width() - 2 * padding, 0);
    const qsizetype count = numberOfComments();
    // While a card is being edited the editor's height decides, because the stored text does not
    // have the typing yet. The parent check leaves out an editor that is not placed in this view.
    const bool editing = m_editedCommentIndex >= 0 && m_commentEditor && m_commentEditor->parentWidget() == this;
    for (qsizetype i = 0; i < count; ++i) {
        double height = jxtextcommentsview::collapsedHeight;
        if (isCommentAtIndexExpanded(i)) {
            const double textHeight = editing && i == m_editedCommentIndex
                ? std::ceil(m_commentEditor->height())
                : heightForTextOfCommentAtIndex_desiredWidth(i, running.width() - 16);
            height = textHeight + 8 + jxtextcommentsview::headerHeight;
        }
        running.setHeight(height);
        m_commentRects.append(running);
        running.moveTop(running.top() + height + padding);
    }
    // Dropped right after the loop, so that a later call outside a tiling does not use heights
    // from old attributes or an old width.
    m_tilingDefaultHeights.reset();
    applyCommentRects(frame.width());
}

// Returns true when the layout is up to date afterwards, also when nothing had to move, and false
// when the caller must tile in full.
bool JXTextCommentsView::tileAfterEditorResize()
{
    // Typing in the open card changes only its height: the cards after it move, none is measured again.
    const qsizetype index = m_editedCommentIndex;
    QAbstractScrollArea* area = platform::enclosingScrollArea(this);
    const double width = area ? area->viewport()->width() : double(this->width());
    // Shifting is valid only if the rectangles still match the notes one to one and were made for
    // the present width; a new width rewraps the other cards as well.
    if (index < 0 || !m_commentEditor || m_commentEditor->parentWidget() != this
        || m_commentRects.size() != numberOfComments() || index >= m_commentRects.size()
        || m_commentRects.at(index).width() != width - 2 * commentPadding() || !isCommentAtIndexExpanded(index))
        return false;
    const double height = std::ceil(m_commentEditor->height()) + 8 + jxtextcommentsview::headerHeight;
    // If the editor grows from 40 to 54, its card goes from 74 to 88 and the cards below move down
    // by 14. A shrinking editor gives a negative delta and moves them up.
    const double delta = height - m_commentRects.at(index).height();
    if (delta == 0)
        return true;
    m_commentRects[index].setHeight(height);
    for (qsizetype i = index + 1; i < m_commentRects.size(); ++i)
        m_commentRects[i].translate(0, delta);
    applyCommentRects(width);
    update();
    return true;
}

// Expects m_commentRects to be complete: the view's height comes from the bottom of the last card.
void JXTextCommentsView::applyCommentRects(double frameWidth)
{
    QAbstractScrollArea* area = platform::enclosingScrollArea(this);
    const double padding = commentPadding();
    const bool editing = m_editedCommentIndex >= 0 && m_commentEditor && m_commentEditor->parentWidget() == this;
    // No cards count as no height, without any padding. In a scroll area the view is at least as
    // high as the viewport, so a short list still fills the pane.
    double total = m_commentRects.isEmpty() ? 0.0 : padding + m_commentRects.constLast().bottom();
    if (area)
        total = std::max(total, double(area->viewport()->height()));

    // Resizing posts this view's own frame notification. Without the flag the observer could tile
    // again in the middle of this call.
    m_tiling = true;
    const QRect newFrame(0, 0, qRound(frameWidth), qCeil(total));
    // A clip view showing this view as its document is told the frame and does the placing;
    // otherwise the widget resizes itself.
    if (auto* clip = qobject_cast<platform::ClipView*>(parentWidget()); clip && clip->documentView() == this)
        clip->setDocumentFrame(newFrame);
    else if (area)
        resize(newFrame.size());
    else
        resize(qRound(frameWidth), qCeil(total));
    m_tiling = false;
    // Done after the flag is cleared, so a height change that follows from the editor's new width
    // can still reach the frame observer and correct the card.
    if (editing && m_editedCommentIndex < m_commentRects.size()) {
        const QRectF text = textRectForCommentAtIndex(m_editedCommentIndex);
        m_commentEditor->move(text.topLeft().toPoint());
        if (m_commentEditor->width() != qRound(text.width()))
            m_commentEditor->resize(qRound(text.width()), m_commentEditor->height());
    }
    if (m_currentTrackedCommentIndex >= m_commentRects.size())
        m_currentTrackedCommentIndex = -1;
}

// Taking over the editor's scale may run a nested reloadData() through setScaleFactor(). The
// tiling below still runs, as it is needed when the scale has not changed.
void JXTextCommentsView::reloadData()
{
    if (m_usesEditorScale && m_delegate) {
        if (const std::optional<double> scale = m_delegate->currentEditorScaleFactorForTextCommentsView(*this))
            setScaleFactor(*scale);
    }
    tile();
    const qsizetype count = numberOfComments();
    // One index past the end clears the whole selection: after notes were removed the remaining
    // indexes may stand for other notes.
    for (qsizetype index : m_selectedCommentIndexes) {
        if (index >= count) {
            m_selectedCommentIndexes = {};
            // The set being iterated has just been replaced, so the loop must not go on.
            break;
        }
    }
    update();
}

// The selection is dropped first, because its indexes would point at unrelated notes in the new
// content.
void JXTextCommentsView::updateContent()
{
    selectCommentIndexes_byExtendingSelection(std::nullopt, false);
    reloadData();
}

// Does not set the scale itself: reloadData() asks the delegate again and passes the value to
// setScaleFactor(), which also posts the change. An unchanged scale leaves open editing alone.
void JXTextCommentsView::updateScaleFactorIfNecessary()
{
    if (!m_usesEditorScale || !m_delegate)
        return;
    const std::optional<double> scale = m_delegate->currentEditorScaleFactorForTextCommentsView(*this);
    if (scale && *scale != m_scaleFactor) {
        endEditing();
        reloadData();
    }
}

void JXTextCommentsView::scrollCommentAtIndexToVisible(qsizetype index)
{
    // Checks both the notes and the rectangles, as the two counts can differ between a change of
    // the text and the next tiling.
    if (index < 0 || index >= numberOfComments() || index >= m_commentRects.size())
        return;
    const QRectF card = m_commentRects.at(index);
    QRectF visible = visibleRegion().boundingRect();
    auto* scrollView = platform::enclosingScrollView(this);
    if (scrollView)
        visible = scrollView->documentVisibleRect();
    // The height is capped at the visible height, so a card of 500 in a pane of 300 asks for its
    // top 300. Spanning the full width from 0 keeps the card's inset from scrolling the view
    // sideways.
    const QRectF target(0, card.y(), width(), std::min(card.height(), visible.height()));
    if (scrollView)
        scrollView->scrollRectToVisible(this, target);
}

QSize JXTextCommentsView::sizeHint() const
{
    return QSize(220, 300);
}

// --- Notifications

void JXTextCommentsView::commentsDidChange()
{
    // Ending the editing can change the storage and so bring its notification here; a reload at
    // that point would tile in the middle of closing the editor.
    if (m_endingEditing)
        return;
    reloadData();
}

// Notes of other texts post the same notifications, so the sender is looked up among the notes
// shown here and an unknown one is ignored. One match is enough, since reloadData() handles all
// cards.
void JXTextCommentsView::commentNeedsUpdating(const platform::Notification& notification)
{
    for (const JXCommentRef& comment : comments()) {
        if (static_cast<const void*>(comment.get()) == notification.object) {
            reloadData();
            return;
        }
    }
}
