/*
 * Builds the popover's content and edits one linked note at a time in a small text system of its
 * own. Loading a note copies its text into the editor; the note in the document changes when a
 * copy of the comment is put over the anchor as an attribute. Saving, recolouring and converting
 * the type all go through that one step, so each can be refused by the text view and undone in the
 * document. The current comment and its range act as the shared state: most actions do nothing
 * without them. Typing has a separate undo manager, emptied whenever another note is loaded.
 */
#include "framework/notes/JXTextCommentPopoverViewController.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "framework/notes/JXCommentPopoverButtonImages.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <limits>

using platform::Range;

// A view that fills itself with a colour and, on a right click, shows the menu its owner gives.
class JXCommentPopoverBackgroundView : public QWidget {
public:
    using QWidget::QWidget;

    QColor backgroundColor() const { return m_color; }
    void setBackgroundColor(const QColor& color)
    {
        m_color = color;
        update();
    }
    // Gives the menu for a right click and passes its ownership on; the menu is destroyed once
    // exec returns. With no provider set, or when it returns null, no menu appears.
    std::function<std::unique_ptr<platform::Menu>()> menuProvider;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // An invalid colour paints nothing, so whatever lies behind this view shows through.
        if (!m_color.isValid())
            return;
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!menuProvider)
            return;
        if (std::unique_ptr<platform::Menu> menu = menuProvider())
            menu->exec(event->globalPos());
    }

private:
    QColor m_color;
};

namespace JXTextCommentPopoverViewControllerLocal {

constexpr int initialWidth = 250;
constexpr int initialHeight = 150;
constexpr int headerHeight = 24;

// A scroll area that tells its owner when its viewport changes size.
class ScrollView : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

double roundHalfAwayFromZero(double value)
{
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return std::round(value);
}

// Copies a comment and carries its unique ID over, so the copy still counts as the same note. The
// author is left as copy() sets it; callers that do not edit the text put the old author back.
JXCommentRef editedCopy(const JXComment& comment)
{
    JXCommentRef copy = comment.copy();
    copy->setUniqueID(comment.uniqueID());
    return copy;
}

} // namespace JXTextCommentPopoverViewControllerLocal

using namespace JXTextCommentPopoverViewControllerLocal;

JXTextCommentPopoverViewController::JXTextCommentPopoverViewController()
{
    // The view is built right away because the setters use the editor and the buttons without
    // checking that they exist.
    view();
}

JXTextCommentPopoverViewController::~JXTextCommentPopoverViewController()
{
    // The editor belongs to the widget tree, so it may already be gone or may outlive this object;
    // in the second case it must not keep a pointer to a destroyed delegate.
    if (m_commentEditor)
        m_commentEditor->setDelegate(nullptr);
}

std::unique_ptr<QWidget> JXTextCommentPopoverViewController::makeView()
{
    auto root = std::make_unique<QWidget>();
    root->resize(initialWidth, initialHeight);
    auto* rootLayout = new QVBoxLayout(root.get());
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);

    // Header: the label, then the previous and next arrows.
    m_headerView = new JXCommentPopoverBackgroundView(root.get());
    m_headerView->setFixedHeight(headerHeight);
    // The menu hangs on the header alone; the body view is given no provider.
    m_headerView->menuProvider = [this] { return menuForBackgroundView(); };
    auto* headerLayout = new QHBoxLayout(m_headerView);
    headerLayout->setContentsMargins(8, 0, 4, 0);
    headerLayout->setSpacing(2);
    m_commentTypeLabel = new QLabel(m_headerView);
    QFont labelFont = m_commentTypeLabel->font();
    labelFont.setBold(true);
    m_commentTypeLabel->setFont(labelFont);
    headerLayout->addWidget(m_commentTypeLabel, 1);
    JXCommentPopoverButtonImages& images = JXCommentPopoverButtonImages::current();
    const QColor arrowColor = QColor::fromRgbF(0.6, 0.6, 0.6);
    const auto arrowButton = [&](const QIcon& icon, qint64 tag) {
        auto* button = new QToolButton(m_headerView);
        button->setAutoRaise(true);
        button->setIcon(icon);
        button->setIconSize(QSize(16, 16));
        button->setProperty("tag", tag);
        // The button is also the context of its connection, so the connection ends with the
        // button. The tag tells navigate which way to go.
        QObject::connect(button, &QToolButton::clicked, button, [this, tag] { navigate(tag); });
        headerLayout->addWidget(button);
        return button;
    };
    m_previousCommentButton = arrowButton(images.goLeftButtonImageWithSize_triangleRect_color_lineWidth(
                                              QSizeF(16, 16), QRectF(4, 3, 7, 9), arrowColor, 1.5),
        PreviousCommentTag);
    m_nextCommentButton = arrowButton(images.goRightButtonImageWithSize_triangleRect_color_lineWidth(
                                          QSizeF(16, 16), QRectF(5, 3, 7, 9), arrowColor, 1.5),
        NextCommentTag);
    rootLayout->addWidget(m_headerView);

    // Body: the editor in its scroll area and the delete button.
    m_backgroundView = new JXCommentPopoverBackgroundView(root.get());
    auto* bodyLayout = new QVBoxLayout(m_backgroundView);
    bodyLayout->setContentsMargins(0, 0, 4, 4);
    bodyLayout->setSpacing(2);
    auto* scrollView = new ScrollView(m_backgroundView);
    scrollView->setFrameShape(QFrame::NoFrame);
    // The scroll area does not size the editor; fitEditorToScrollView does, since the height
    // depends on the text as well as on the viewport.
    scrollView->setWidgetResizable(false);
    scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView->viewport()->setAutoFillBackground(false);
    m_scrollView = scrollView;

    // The editor's text system, with the editors' layout manager.
    m_editorStorage = std::make_shared<platform::TextStorage>();
    m_editorLayoutManager = std::make_shared<JXLayoutManager>();
    // The container has no practical height limit, so long notes are laid out in full and scroll,
    // while its width follows the editor.
    auto container
        = std::make_shared<platform::TextContainer>(QSizeF(initialWidth, std::numeric_limits<double>::max()));
    container->setWidthTracksTextView(true);
    m_editorLayoutManager->addTextContainer(container);
    m_editorStorage->addLayoutManager(m_editorLayoutManager);
    m_commentEditor = new JXCommentsEditor(container);
    m_commentEditor->setDelegate(this);
    m_commentEditor->setRichText(true);
    m_commentEditor->setAllowsUndo(true);
    m_commentEditor->setImportsGraphics(false);
    m_commentEditor->setDrawsBackground(false);
    m_commentEditor->setTextContainerInset(QSizeF(5, 5));
    m_commentEditor->setVerticallyResizable(true);
    m_commentEditor->setHorizontallyResizable(false);
    // setWidget makes the scroll area the owner of the editor and also turns on the editor's
    // background fill, so the fill has to be switched off after this call, not before.
    scrollView->setWidget(m_commentEditor);
    // The body's colour shows through the scroll area and the editor.
    m_commentEditor->setAutoFillBackground(false);
    scrollView->setAutoFillBackground(false);
    scrollView->onResize = [this] { fitEditorToScrollView(); };
    bodyLayout->addWidget(scrollView, 1);

    auto* buttonRow = new QHBoxLayout();
    buttonRow->addStretch(1);
    m_deleteButton = new QPushButton(platform::localized("Delete"), m_backgroundView);
    m_deleteButton->setFlat(true);
    QFont buttonFont = m_deleteButton->font();
    // Two points smaller, but at least 8: 13 gives 11 and 9 gives 8. A font sized in pixels
    // reports -1 as its point size and so gets 8 as well.
    buttonFont.setPointSizeF(std::max(8.0, buttonFont.pointSizeF() - 2));
    m_deleteButton->setFont(buttonFont);
    QPalette buttonPalette = m_deleteButton->palette();
    buttonPalette.setColor(QPalette::ButtonText, buttonPalette.color(QPalette::PlaceholderText));
    m_deleteButton->setPalette(buttonPalette);
    m_deleteButton->adjustSize();
    QObject::connect(m_deleteButton, &QPushButton::clicked, m_deleteButton, [this] { deleteComment(); });
    buttonRow->addWidget(m_deleteButton);
    bodyLayout->addLayout(buttonRow);
    rootLayout->addWidget(m_backgroundView, 1);

    // Zooming scales from this first size and not from the current one, so repeated zooms do not
    // add up.
    m_initialPopoverSize = root->size();
    return root;
}

QWidget* JXTextCommentPopoverViewController::headerView() const
{
    return m_headerView;
}

JXCommentsEditor* JXTextCommentPopoverViewController::commentEditor() const
{
    return m_commentEditor;
}

QLabel* JXTextCommentPopoverViewController::commentTypeLabel() const
{
    return m_commentTypeLabel;
}

QPushButton* JXTextCommentPopoverViewController::deleteButton() const
{
    return m_deleteButton;
}

QToolButton* JXTextCommentPopoverViewController::previousCommentButton() const
{
    return m_previousCommentButton;
}

QToolButton* JXTextCommentPopoverViewController::nextCommentButton() const
{
    return m_nextCommentButton;
}

QScrollArea* JXTextCommentPopoverViewController::commentScrollView() const
{
    return m_scrollView;
}

QWidget* JXTextCommentPopoverViewController::backgroundView() const
{
    return m_backgroundView;
}

bool JXTextCommentPopoverViewController::isDark(const QWidget* view) const
{
    return view && JXViewAdditions::usesDarkMode(view);
}

void JXTextCommentPopoverViewController::fitEditorToScrollView()
{
    if (!m_commentEditor || !m_scrollView)
        return;
    const QSize viewport = m_scrollView->viewport()->size();
    // The viewport's height is the lower limit, so the editor of a short note still fills the
    // visible area, and a longer text makes it grow beyond and scroll. The limit of 1 covers a
    // viewport that has no size yet.
    m_commentEditor->setMinimumHeight(std::max(1, viewport.height()));
    m_commentEditor->resize(std::max(1, viewport.width()), std::max(m_commentEditor->height(), viewport.height()));
    m_commentEditor->sizeToFit();
}

// --- Binding and loading

void JXTextCommentPopoverViewController::setTextView(platform::TextView* textView)
{
    // Binding drops the current comment without saving it, so edits have to be saved before this
    // call. Passing null unbinds the controller and leaves the editor's settings alone.
    m_textView = textView;
    m_currentComment.reset();
    m_commentUndoManager.removeAllActions();
    if (!textView)
        return;
    m_commentEditor->setContinuousSpellCheckingEnabled(textView->isContinuousSpellCheckingEnabled());
    // The overrides reach the editor's layout manager here, so they must be set on the controller
    // before the text view is.
    m_editorLayoutManager->setOverrideTextColor(m_textOverrideColor);
    m_editorLayoutManager->setTextColorOverrideType(m_textColorOverrideType);
}

void JXTextCommentPopoverViewController::setCurrentComment_range(const JXCommentRef& comment, Range range)
{
    // Loading the note that is already current leaves its typed text, selection, undo actions and
    // range alone.
    if (comment && comment == m_currentComment)
        return;
    // While the editor is being filled there is no current comment, so a save during that time
    // cannot write the new text over the old anchor. The undo actions go too, since they belong to
    // the previous note's text.
    m_currentComment.reset();
    m_commentUndoManager.removeAllActions();
    m_commentEditor->setAttributedString(comment ? comment->text() : platform::AttributedString());
    const qsizetype length = m_commentEditor->textStorage()->length();
    // The default text is selected whole so that typing replaces it; any other text gets the
    // insertion point at its end. This relies on setReadOnly having been called first.
    if (comment && comment->containsDefaultCommentString() && m_commentEditor->isEditable())
        m_commentEditor->setSelectedRange(Range(0, length));
    else
        m_commentEditor->setSelectedRange(Range(length, 0));
    // An empty text has no characters to take attributes from, so the defaults for the note's type
    // are set for typing. With no comment at all the comment defaults are used.
    if (length == 0)
        m_commentEditor->setTypingAttributes(
            comment && comment->isFootnote() ? m_defaultFootnoteAttributes : m_defaultCommentAttributes);
    m_commentEditor->setFocus(Qt::OtherFocusReason);
    fitEditorToScrollView();
    m_currentComment = comment;
    if (!comment) {
        m_currentCommentRange = Range::notFound();
        return;
    }
    // Both updates read the current comment, which is why it is set before them. The colours come
    // first because the label picks its text colour from the body colour set there.
    updateWithCommentColor();
    updateCommentTypeLabel();
    m_currentCommentRange = range;
}

void JXTextCommentPopoverViewController::setReadOnly(bool readOnly)
{
    // Read-only mode locks the editor and hides the delete button; the arrows still step through
    // the notes.
    m_commentEditor->setEditable(!readOnly);
    m_deleteButton->setHidden(readOnly);
}

// --- Header and colours

void JXTextCommentPopoverViewController::updateCommentTypeLabel()
{
    if (!m_currentComment)
        return;
    QString label;
    if (m_currentComment->isFootnote()) {
        label = platform::localized("Footnote:");
        // The number goes in front of the colon: chopped(1) cuts "Footnote:" to "Footnote", and
        // number 3 gives "Footnote (3):". A number of 0 or less is left out.
        if (m_showsFootnoteNumber && m_currentComment->footnoteNumber() > 0) {
            const QString number = QLocale().toString(m_currentComment->footnoteNumber());
            label = platform::localized("%1 (%2):").arg(label.chopped(1), number);
        }
    } else {
        // An author is named when there is one and it is not the current user; otherwise the label
        // is the plain "Comment:".
        const QString author = m_currentComment->author();
        label = !author.isEmpty() && author != JXComment::currentUserFullName() ? platform::localized("%1:").arg(author)
                                                                                : platform::localized("Comment:");
    }
    m_commentTypeLabel->setText(label);
    // Light grey text on a body dark enough to contrast with white, dark grey on a lighter one.
    const bool bodyDark = JXColorAdditions::contrastsWithWhite(m_backgroundView->backgroundColor());
    QPalette palette = m_commentTypeLabel->palette();
    palette.setColor(
        QPalette::WindowText, QColor::fromRgbF(bodyDark ? 0.85 : 0.33, bodyDark ? 0.85 : 0.33, bodyDark ? 0.85 : 0.33));
    m_commentTypeLabel->setPalette(palette);
}

void JXTextCommentPopoverViewController::updateWithCommentColor()
{
    if (!m_currentComment)
        return;
    QColor base;
    // A footnote is not shown in its own colour but in the one the text view's layout manager
    // holds for footnotes. Without such a layout manager the default comment colour stands in.
    if (m_currentComment->isFootnote()) {
        auto* manager = m_textView ? dynamic_cast<JXLayoutManager*>(m_textView->layoutManager()) : nullptr;
        base = manager ? manager->footnoteCommentBackgroundColor() : JXComment::defaultCommentColor();
    } else {
        base = m_currentComment->color();
    }
    // The body is the header's colour moved a fifth of the way to black, or to white in dark mode.
    // A component of 1.0 becomes 0.8 in light mode, and one of 0.3 becomes 0.44 in dark mode. A
    // comment's colour is first adapted for dark mode; a footnote's is used as it is.
    QColor blend = Qt::black;
    if (isDark(m_textView)) {
        blend = Qt::white;
        if (!m_currentComment->isFootnote())
            base = JXColorAdditions::backgroundColorForTextColor(base, Qt::white);
    }
    m_headerView->setBackgroundColor(base);
    // An invalid base stays invalid here, so neither view paints a background.
    m_backgroundView->setBackgroundColor(
        base.isValid() ? QColor::fromRgbF(base.redF() + (blend.redF() - base.redF()) * 0.2,
            base.greenF() + (blend.greenF() - base.greenF()) * 0.2, base.blueF() + (blend.blueF() - base.blueF()) * 0.2)
                       : QColor());
    // Has to follow the header's new background, which decides between light and dark text.
    updateHeaderTextColor();
}

void JXTextCommentPopoverViewController::updateHeaderTextColor()
{
    const double white = JXColorAdditions::contrastsWithWhite(m_headerView->backgroundColor()) ? 0.85 : 0.33;
    QPalette palette = m_commentTypeLabel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgbF(white, white, white));
    m_commentTypeLabel->setPalette(palette);
}

// --- Size and zoom

QSize JXTextCommentPopoverViewController::scaledPopoverSize() const
{
    // Below a zoom of 1.5 the size stays as built. Above it the width grows by 0.8 times the zoom,
    // up to double, and the height keeps the proportions. From 250 by 150, a zoom of 1.5 gives 300
    // by 180, and a zoom of 3 would give 600 but is held at 500 by 300.
    const double scale = m_scaleFactor;
    const QSize initial = m_initialPopoverSize;
    if (scale < 1.5 || initial.width() <= 0)
        return initial;
    const double width = std::clamp(
        roundHalfAwayFromZero(0.8 * scale * initial.width()), double(initial.width()), 2.0 * initial.width());
    const double height = roundHalfAwayFromZero(double(initial.height()) / initial.width() * width);
    return QSize(int(width), int(height));
}

void JXTextCommentPopoverViewController::rescaleCommentEditorWithNewScaleFactor(double scale)
{
    if (scale <= 0)
        return;
    // At a zoom of 1 the scroll bar comes and goes with the length of the text; at other zooms it
    // is always there.
    m_scrollView->setVerticalScrollBarPolicy(scale == 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
    m_scaleFactor = scale;
    view()->resize(scaledPopoverSize());
    // Activating the layout places the children now instead of at a later layout event, so this is
    // done before the editor is fitted.
    if (QLayout* layout = view()->layout())
        layout->activate();
    m_commentEditor->setScaleFactor(scale);
    fitEditorToScrollView();
    m_commentEditor->update();
}

// --- Saving, deleting, stepping

bool JXTextCommentPopoverViewController::putCopyOverAnchor(const JXCommentRef& copy, const QString& actionName)
{
    // Callers make sure that there is a text view and a valid range. No replacement string is
    // passed because the characters stay and only an attribute changes. On a refusal nothing has
    // been touched, and callers keep their current comment.
    if (!m_textView->shouldChangeTextInRange(m_currentCommentRange, std::nullopt))
        return false;
    // The anchor gets a new object instead of a change to the old one, so undo can put the old
    // comment back with its text, colour and type.
    m_textView->textStorage()->addAttribute(
        JXCommentAttributeName, platform::identityValue(copy), m_currentCommentRange);
    m_textView->didChangeText();
    m_textView->undoManager()->setActionName(platform::localized(actionName));
    return true;
}

void JXTextCommentPopoverViewController::saveAndResetCurrentComment()
{
    // Without a comment, a range or a text view there is nothing to save, so a second call after a
    // successful save does nothing.
    if (!m_currentComment || m_currentCommentRange.isNotFound() || m_currentCommentRange.length == 0 || !m_textView)
        return;
    const platform::AttributedString edited = *m_commentEditor->textStorage();
    // Unchanged text is not stored again, which avoids an empty undo step and a change of author.
    // The comment then stays current, as it does when the text view refuses the change.
    if (edited == m_currentComment->text())
        return;
    // An edit of the text is the current user's: the copy names them as author.
    JXCommentRef copy = editedCopy(*m_currentComment);
    copy->setText(platform::AttributedString(edited));
    if (!putCopyOverAnchor(copy, QStringLiteral("Edit Comment")))
        return;
    m_currentComment.reset();
    m_currentCommentRange = Range::notFound();
}

void JXTextCommentPopoverViewController::deleteComment()
{
    if (!m_currentComment || m_currentCommentRange.isNotFound() || !m_textView) {
        platform::beep();
        return;
    }
    platform::TextStorage* storage = m_textView->textStorage();
    const Range range = m_currentCommentRange;
    // True when the anchor is exactly the footnote marker. Such a marker stands for the note alone
    // and is deleted with it, while an anchor made of ordinary words stays as plain text. An empty
    // marker matches nothing.
    const bool isMarker = !m_footnoteMarker.isEmpty() && range.max() <= storage->length()
        && QStringView(storage->string()).mid(range.location, range.length) == m_footnoteMarker;
    // The text view is told what will happen: an empty string announces that the characters go, no
    // string that attributes alone change.
    if (!m_textView->shouldChangeTextInRange(range, isMarker ? std::optional<QString>(QString()) : std::nullopt))
        return;
    storage->beginEditing();
    if (auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(storage)) {
        commented->removeCommentsAtRange(range);
    } else {
        storage->removeAttribute(JXCommentAttributeName, range);
        storage->removeAttribute(platform::ToolTipAttributeName, range);
        storage->removeAttribute(platform::LinkAttributeName, range);
    }
    // The marker goes last because the range no longer fits the text once its characters are
    // removed. The editing batch joins both steps into one change.
    if (isMarker)
        storage->replaceCharacters(range, QString());
    storage->endEditing();
    m_textView->didChangeText();
    m_textView->undoManager()->setActionName(platform::localized("Delete Comment"));
    // Must be cleared before the popover closes: closing saves the current comment, and an edited
    // text would otherwise be put back on the range just cleared.
    m_currentComment.reset();
    m_currentCommentRange = Range::notFound();
    if (m_popover)
        m_popover->close();
}

void JXTextCommentPopoverViewController::navigate(qint64 senderTag)
{
    if (!m_textView || m_currentCommentRange.isNotFound()) {
        platform::beep();
        return;
    }
    platform::TextStorage* storage = m_textView->textStorage();
    const qsizetype length = storage->length();
    const Range shown = m_currentCommentRange;
    Range found = Range::notFound();
    JXCommentRef foundComment;
    // Finds the first run with a comment in the given range, from its end when going backwards. An
    // empty or negative range is skipped, which covers a shown anchor at the very end of the text.
    const auto search = [&](Range within, bool backwards) {
        if (within.length <= 0)
            return;
        storage->enumerateAttribute(JXCommentAttributeName, within,
            backwards ? platform::EnumerationOption::Reverse : platform::EnumerationOption::None,
            [&](const QVariant& value, Range run, bool& stop) {
                if (JXCommentRef comment = platform::identityObject<JXComment>(value)) {
                    found = run;
                    foundComment = comment;
                    stop = true;
                }
            });
    };
    // The search wraps around. With 100 characters and the shown anchor at 40 to 44, next looks
    // through 45 to 99 and then 0 to 44; previous goes from 39 down to 0 and then from 99 down to
    // 40.
    if (senderTag == NextCommentTag) {
        search(Range(shown.max(), length - shown.max()), false);
        if (!foundComment)
            search(Range(0, std::min(shown.max(), length)), false);
    } else {
        search(Range(0, shown.location), true);
        if (!foundComment)
            search(Range(shown.location, length - shown.location), true);
    }
    // The wrapped search includes the shown anchor, so a text with a single note finds that note
    // again, and nothing is done.
    if (!foundComment || foundComment == m_currentComment)
        return;
    m_textView->setSelectedRange(found);
    m_textView->scrollRangeToVisible(found);
    m_textView->showFindIndicatorForRange(found);
    // The old note is saved while its text is still in the editor and its range still set; loading
    // the next one replaces both. Saving changes an attribute and no characters, so the range
    // found before still fits.
    saveAndResetCurrentComment();
    setCurrentComment_range(foundComment, found);
    showPopoverAtRange(*m_textView, found);
}

void JXTextCommentPopoverViewController::showPopoverAtRange(platform::TextView& firstTextView, Range range)
{
    if (!m_popover)
        return;
    // The text may be spread over several text views, so the one that shows the range is looked
    // up; if none is found, the popover points at the first text view.
    platform::LayoutManager* manager = firstTextView.layoutManager();
    platform::TextView* anchorView
        = manager ? JXTextCommentPopover::textViewForCommentRange_layoutManager(range, *manager) : nullptr;
    if (!anchorView)
        anchorView = &firstTextView;
    m_popover->showRelativeToRect_ofView_preferredEdge(
        JXTextCommentPopover::rectForCommentsRange_inTextView(range, *anchorView), anchorView,
        platform::RectEdge::MaxY);
    // A hidden window gives no focus: the editor takes it once the popover shows.
    m_commentEditor->setFocus(Qt::PopupFocusReason);
}

// --- Menu actions

std::unique_ptr<platform::Menu> JXTextCommentPopoverViewController::menuForBackgroundView()
{
    // Returning null means that the header shows no menu. Besides a current note with a range,
    // this asks for a text view that can be edited, since the colour and type items change its
    // text.
    if (!m_currentComment || m_currentCommentRange.isNotFound() || m_currentCommentRange.length == 0 || !m_textView
        || !m_textView->isEditable())
        return nullptr;
    auto menu = std::make_unique<platform::Menu>(QStringLiteral("CommentsPopoverContextualMenu"));
    // Items keep the enabled state given here, so the "Color:" title stays grey.
    menu->setAutoenablesItems(false);
    // Colours are offered for comments only, because a footnote's own colour is not what the
    // popover shows.
    if (!m_currentComment->isFootnote()) {
        platform::MenuItem* title = menu->addItem(platform::localized("Color:"));
        title->setEnabled(false);
        const bool dark = isDark(view());
        const std::pair<const char*, QColor> colors[]
            = {{"Red", JXColorAdditions::redCommentColor()}, {"Orange", JXColorAdditions::orangeCommentColor()},
                {"Yellow", JXComment::defaultYellowCommentColor()}, {"Green", JXColorAdditions::greenCommentColor()},
                {"Blue", JXColorAdditions::blueCommentColor()}, {"Purple", JXColorAdditions::purpleCommentColor()}};
        for (const auto& [name, color] : colors) {
            platform::MenuItem* item = menu->addItem(platform::localized(name));
            item->setIndentationLevel(1);
            // The item carries the plain colour, even when its icon shows the one adapted for dark
            // mode. The comment stores the plain one, and updateWithCommentColor adapts it for
            // display.
            item->setRepresentedObject(color);
            item->setIcon(JXCommentPopoverButtonImages::current().menuColorSquareIconForColor_strokeColor(
                dark ? JXColorAdditions::backgroundColorForTextColor(color, Qt::white) : color,
                dark ? QColor(Qt::white) : QColor(Qt::black)));
            item->setHandler([this](platform::MenuItem& sender) { changeColorFromContextualMenu(sender); });
        }
        menu->addSeparatorItem();
    }
    platform::MenuItem* reset = menu->addItem(platform::localized("Convert to Default Formatting"));
    reset->setHandler([this](platform::MenuItem&) { convertToDefaultFormatting(); });
    const bool footnote = m_currentComment->isFootnote();
    platform::MenuItem* convert
        = menu->addItem(platform::localized(footnote ? "Convert to Comment" : "Convert to Footnote"));
    // The tag is the type to change to, 1 for a footnote and 0 for a comment;
    // changeFootnoteStatusFromMenu reads it back.
    convert->setTag(footnote ? 0 : 1);
    convert->setHandler([this](platform::MenuItem& sender) { changeFootnoteStatusFromMenu(sender); });
    return menu;
}

void JXTextCommentPopoverViewController::changeColorFromContextualMenu(platform::MenuItem& sender)
{
    if (!m_currentComment || !m_textView || m_currentCommentRange.isNotFound())
        return;
    const QColor color = sender.representedObject().value<QColor>();
    // Recolouring is no edit of the text: the comment stays its author's.
    JXCommentRef copy = editedCopy(*m_currentComment);
    copy->setAuthor(m_currentComment->author());
    copy->setColor(color);
    if (!putCopyOverAnchor(copy, QStringLiteral("Change Comment Color")))
        return;
    // The copy is now the object in the text, and navigate compares by object, so it becomes the
    // current comment. Typed text that is not saved yet stays in the editor and is compared with
    // the copy's text at the next save.
    m_currentComment = copy;
    // Done after the change was accepted, so a refused recolouring leaves the default colour as it
    // was.
    JXComment::setDefaultCommentColor(color);
    updateWithCommentColor();
}

void JXTextCommentPopoverViewController::changeFootnoteStatusFromMenu(platform::MenuItem& sender)
{
    if (!m_currentComment || !m_textView || m_currentCommentRange.isNotFound())
        return;
    JXCommentRef copy = editedCopy(*m_currentComment);
    copy->setAuthor(m_currentComment->author());
    copy->setFootnote(sender.tag() == 1);
    if (!putCopyOverAnchor(copy, QStringLiteral("Convert Comment")))
        return;
    // Type decides both the colours and the label, so both are refreshed, the colours first
    // because the label depends on them.
    m_currentComment = copy;
    updateWithCommentColor();
    updateCommentTypeLabel();
}

void JXTextCommentPopoverViewController::convertToDefaultFormatting()
{
    if (!m_currentComment)
        return;
    JXAttributedStringAttributesConverter converter;
    // Works on a copy of the editor's text, not on the comment in the document. The result reaches
    // the document like any other edit, at the next save, and until then it is undone in the
    // editor.
    converter.setAttributedString(platform::AttributedString(*m_commentEditor->textStorage()));
    converter.setConversionAttributes(
        m_currentComment->isFootnote() ? m_defaultFootnoteAttributes : m_defaultCommentAttributes);
    const std::optional<platform::AttributedString> converted = converter.convertedAttributedString();
    if (!converted)
        return;
    const Range all(0, m_commentEditor->textStorage()->length());
    if (!m_commentEditor->shouldChangeTextInRange(all, converted->string()))
        return;
    // The selection is read before the whole text is replaced and set again afterwards, so the
    // user keeps their place.
    const QList<Range> selection = m_commentEditor->selectedRanges();
    m_commentEditor->textStorage()->replaceCharacters(all, *converted);
    m_commentEditor->didChangeText();
    m_commentUndoManager.setActionName(platform::localized("Convert Comment Formatting"));
    m_commentEditor->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
}

// --- Editor delegate

platform::UndoManager* JXTextCommentPopoverViewController::undoManagerForTextView(platform::TextView& textView)
{
    // The editor gets its own undo manager, which keeps the steps of typing apart from the
    // document's undo, where a finished edit appears as one action. Other text views get null.
    return &textView == m_commentEditor.data() ? &m_commentUndoManager : nullptr;
}

void JXTextCommentPopoverViewController::textDidChange(platform::TextView& textView)
{
    // Typing can add or remove lines, so the editor is fitted again after each change of its text.
    if (&textView == m_commentEditor.data())
        fitEditorToScrollView();
}
