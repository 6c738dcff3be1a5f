/*
 * Shows a linked note in a popover at its anchor in a text view. A show closes the popover that is
 * up, looks up the note's range, loads the view controller with the options, the text view and the
 * note, and then points the popover at the range. The view controller lives as long as the shared
 * instance, while the popover is made for a show and let go after it closes. Closing runs in two
 * steps: the note is saved first, then the controller is unbound from the text.
 */
#include "framework/notes/JXTextCommentPopover.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "framework/notes/JXTextCommentPopoverViewController.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/text/Attributes.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QWidget>

using platform::Range;

JXTextCommentPopover& JXTextCommentPopover::sharedInstance()
{
    // Lives as long as the process: made on first use, never destroyed (its view goes with the application).
    static JXTextCommentPopover* shared = new JXTextCommentPopover();
    return *shared;
}

JXTextCommentPopover::JXTextCommentPopover()
    : m_viewController(std::make_unique<JXTextCommentPopoverViewController>())
{
}

JXTextCommentPopover::~JXTextCommentPopover() = default;

void JXTextCommentPopover::showComment_inTextView_options(
    const JXCommentRef& comment, platform::TextView& textView, const QVariantMap& options)
{
    sharedInstance().showComment_inTextView_toggleCommentType_readOnly_options(
        comment, textView, false, false, options);
}

void JXTextCommentPopover::showComment_inTextView_readOnly_options(
    const JXCommentRef& comment, platform::TextView& textView, bool readOnly, const QVariantMap& options)
{
    sharedInstance().showComment_inTextView_toggleCommentType_readOnly_options(
        comment, textView, false, readOnly, options);
}

void JXTextCommentPopover::showComment_inTextView_toggleCommentType_options(
    const JXCommentRef& comment, platform::TextView& textView, bool toggleCommentType, const QVariantMap& options)
{
    sharedInstance().showComment_inTextView_toggleCommentType_readOnly_options(
        comment, textView, toggleCommentType, false, options);
}

void JXTextCommentPopover::showComment_inTextView_toggleCommentType_readOnly_options(const JXCommentRef& comment,
    platform::TextView& textView, bool toggleCommentType, bool readOnly, const QVariantMap& options)
{
    // Closing comes before the range lookup because it saves the open note, which puts a new
    // comment object into the text.
    if (m_popover && m_popover->isShown())
        m_popover->close();
    platform::TextStorage* storage = textView.textStorage();
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(storage);
    // A storage without comment support and a null comment both give an empty range, so they end
    // in the same beep as a missing anchor.
    const Range range = commented && comment ? commented->rangeOfComment(comment) : Range(0, 0);
    // A note whose anchor is not in the text has nothing to be shown at.
    if (range.isNotFound() || range.length == 0) {
        platform::beep();
        return;
    }
    JXCommentRef shown = comment;
    // The toggle works on a copy, so the comment object already in the text is not altered and
    // undo can bring it back. If the text view refuses the change, the note is shown with its old
    // type.
    if (toggleCommentType && !readOnly) {
        JXCommentRef toggled = comment->copy();
        toggled->setUniqueID(comment->uniqueID());
        toggled->setAuthor(comment->author());
        toggled->setFootnote(!comment->isFootnote());
        if (textView.shouldChangeTextInRange(range, std::nullopt)) {
            storage->addAttribute(JXCommentAttributeName, platform::identityValue(toggled), range);
            textView.didChangeText();
            textView.undoManager()->setActionName(platform::localized("Convert Comment"));
            shown = toggled;
        }
    }

    // The controller is bound to the layout manager's first text view, not to the one passed in;
    // the view that holds the anchor is looked up when the popover is placed.
    platform::LayoutManager* manager = textView.layoutManager();
    platform::TextView* firstTextView = manager && manager->firstTextView() ? manager->firstTextView() : &textView;
    JXTextCommentPopoverViewController& controller = *m_viewController;
    // The order of these calls matters. setTextView hands the override colour and type to the
    // editor and drops the current comment, so the overrides go before it and the comment after
    // it. setReadOnly precedes the comment because loading checks whether the editor is editable.
    controller.setFootnoteMarker(options.value(JXTextCommentPopoverFootnoteMarker).toString());
    controller.setDefaultFootnoteAttributes(
        options.value(JXTextCommentPopoverDefaultFootnoteAttributes).value<platform::Attributes>());
    controller.setDefaultCommentAttributes(
        options.value(JXTextCommentPopoverDefaultCommentAttributes).value<platform::Attributes>());
    controller.setShowsFootnoteNumber(options.value(JXTextCommentPopoverShowsFootnoteNumber).toBool());
    controller.setTextOverrideColor(options.value(JXTextCommentPopoverTextOverrideColor).value<QColor>());
    controller.setTextColorOverrideType(options.value(JXTextCommentPopoverTextOverrideType).toUInt());
    controller.setTextView(firstTextView);
    controller.setReadOnly(readOnly);
    controller.setCurrentComment_range(shown, range);

    double scale = 1;
    // A missing option reads as 0 and leaves the scale at 1. With a given factor of 1.5 and
    // matching on, a magnification of 2 gives 2, while a magnification of 1 leaves 1.5.
    if (const double given = options.value(JXTextCommentPopoverScaleFactor).toDouble(); given > 0)
        scale = given;
    if (options.value(JXTextCommentPopoverScaleMatchesTextView).toBool()) {
        const double magnification = firstTextView->scaleFactor();
        if (magnification > 0 && magnification != 1)
            scale = magnification;
    }
    controller.rescaleCommentEditorWithNewScaleFactor(scale);

    createPopoverIfNecessaryForTextView(*firstTextView);
    bool dark = JXViewAdditions::usesDarkMode(firstTextView);
    if (options.contains(JXTextCommentPopoverAppearance)) {
        const QString name = options.value(JXTextCommentPopoverAppearance).toString();
        dark = name == JXAppearanceNameDarkAqua || name == JXAppearanceNameVibrantDark;
    }
    m_popover->setDarkAppearance(dark);
    controller.showPopoverAtRange(*firstTextView, range);
}

void JXTextCommentPopover::createPopoverIfNecessaryForTextView(platform::TextView&)
{
    // A popover that still exists is used again. The controller gets a plain pointer to it, which
    // popoverDidClose clears before the popover goes.
    if (m_popover)
        return;
    m_popover = std::make_unique<platform::Popover>();
    m_popover->setContentView(m_viewController->view());
    m_popover->setBehavior(platform::Popover::Behavior::Transient);
    m_popover->setDelegate(this);
    m_viewController->setPopover(m_popover.get());
}

platform::TextView* JXTextCommentPopover::textViewForCommentRange_layoutManager(
    Range range, platform::LayoutManager& layoutManager)
{
    if (range.length == 0 || range.isNotFound())
        return nullptr;
    qsizetype index = range.location;
    platform::TextView* last = nullptr;
    // Each pass handles one text container. For characters 90 to 109 with a first container that
    // ends after character 99, the first pass looks at character 90 and the second at character
    // 100.
    while (index < range.max()) {
        const Range glyphs = layoutManager.glyphRangeForCharacterRange(Range(index, 1));
        Range containerGlyphs;
        platform::TextContainer* container
            = layoutManager.textContainerForGlyphAtIndex(glyphs.location, &containerGlyphs, true);
        if (!container)
            break;
        platform::TextView* view = container->textView();
        if (view && !view->visibleRegion().isEmpty())
            return view;
        last = view ? view : last;
        const Range characters = layoutManager.characterRangeForGlyphRange(containerGlyphs);
        // A container that ends at or before the index would bring no progress, so the loop stops
        // here instead of running forever.
        if (characters.max() <= index)
            break;
        index = characters.max();
    }
    return last;
}

QRectF JXTextCommentPopover::rectForCommentsRange_inTextView(Range range, platform::TextView& textView)
{
    platform::LayoutManager* manager = textView.layoutManager();
    platform::TextContainer* container = textView.textContainer();
    std::optional<QRectF> anchor;
    if (manager && container && range.length > 0) {
        const Range glyphs = manager->glyphRangeForCharacterRange(range);
        manager->enumerateEnclosingRectsForGlyphRange(
            glyphs, Range::notFound(), *container, [&anchor](QRectF rect, bool&) {
                if (!anchor) {
                    anchor = rect;
                    return;
                }
                // Further lines only widen the first line's rectangle.
                const double left = std::min(anchor->left(), rect.left());
                const double right = std::max(anchor->right(), rect.right());
                // The top and height stay those of the first line. A first line from x 300 to 400
                // and a second from 0 to 120 give a rectangle from 0 to 400, one line high.
                anchor = QRectF(left, anchor->top(), right - left, anchor->height());
            });
    }
    const QRectF bounds(QPointF(0, 0), QSizeF(textView.size()));
    if (!anchor)
        return bounds;
    const QRectF inView = textView.viewRectFromContainerRect(*anchor);
    // The visibility test uses this one-line rectangle, moved from container to view coordinates,
    // so it is the first line's height that has to be in view.
    if (!inView.intersects(QRectF(textView.visibleRegion().boundingRect())))
        return bounds;
    return inView;
}

void JXTextCommentPopover::popoverWillClose(platform::Popover&)
{
    // Saving needs the text view, the comment and its range, which popoverDidClose clears, so it
    // has to happen in this earlier step.
    m_viewController->saveAndResetCurrentComment();
}

void JXTextCommentPopover::popoverDidClose(platform::Popover&)
{
    m_viewController->setTextView(nullptr);
    m_viewController->setCurrentComment_range(nullptr, Range::notFound());
    m_viewController->setPopover(nullptr);
    // The popover's window is closing now: let it go after this pass of the event loop.
    if (m_popover) {
        // Delegate and content are detached before the popover is given up. The controller keeps
        // its view for the next show, so the view must have no parent that would delete it.
        // Releasing the pointer leaves m_popover null, which makes the next show build a new
        // popover.
        m_popover->setDelegate(nullptr);
        m_popover->setContentView(nullptr);
        m_viewController->view()->setParent(nullptr);
        m_popover.release()->deleteLater();
    }
}
