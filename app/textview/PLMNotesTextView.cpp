/*
 * Adapts the framework's notes view to a project: link colours from the preferences, completion of
 * item titles, links to documents, and images linked to binder items. The project is reached
 * through the binder controller and the current document through the text storage; both are looked
 * up on each use and may be null. Much of the work is handed to static functions of PLMTextView,
 * with this view, the project and the document as arguments. Both constructors run the same set-up
 * and then register the commands, whose actions and enabling checks call back into this object.
 */
#include "app/textview/PLMNotesTextView.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/textview/PLMTextView.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/textview/PLMTextViewProjectSupport.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/Responder.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QCursor>

PLMNotesTextView::PLMNotesTextView(QWidget* parent)
    : JXNotesTextView(parent)
{
    setUpNotesTextView();
    registerCommands();
}

PLMNotesTextView::PLMNotesTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent)
    : JXNotesTextView(std::move(textContainer), parent)
{
    setUpNotesTextView();
    registerCommands();
}

PLMNotesTextView::~PLMNotesTextView()
{
    // The observers added during set-up capture this, so they have to be removed before the object
    // is gone.
    platform::UserDefaults::standard().removeObservers(this);
}

void PLMNotesTextView::setUpNotesTextView()
{
    setAllowsKeepWithNext(true);
    // Observers report later changes only, so the colours are applied once here.
    updateLinksColor();
    for (const QString& key : preferencesToObserve())
        platform::UserDefaults::standard().addObserver(key, this, [this](const QString&) { updateLinksColor(); });
}

PLMProjectPort* PLMNotesTextView::mainDocument() const
{
    return m_binderController ? PLMBinderProjectPort::projectOf(m_binderController->mainDocument()) : nullptr;
}

std::shared_ptr<PLMBinderDocument> PLMNotesTextView::currentBinderDocument() const
{
    PLMProjectPort* document = mainDocument();
    // The document is found by the storage now in the view, so the answer follows when the view is
    // given another text.
    return document && textStorage()
        ? PLMItemTextStoragesPort::of(document)->binderDocumentForNotesTextStorage(textStorage())
        : nullptr;
}

// --- Link colours

QStringList PLMNotesTextView::preferencesToObserve()
{
    return {PLMTextLinkColor, PLMUnderlineLinks};
}

void PLMNotesTextView::updateLinksColor()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QColor color = defaults.colorForKey(PLMTextLinkColor);
    // Without a valid stored colour the framework's link colour is used.
    if (!color.isValid())
        color = JXColorPlmAppKitAdditions::linkTextColor();
    // The set is built from nothing each time, so switching underlining off drops the underline
    // style instead of leaving the old one behind.
    platform::Attributes attributes;
    attributes.insert(platform::ForegroundColorAttributeName, color);
    attributes.insert(platform::UnderlineColorAttributeName, color);
    attributes.insert(platform::StrikethroughColorAttributeName, color);
    attributes.insert(platform::CursorAttributeName, QVariant::fromValue(QCursor(Qt::PointingHandCursor)));
    if (defaults.boolForKey(PLMUnderlineLinks))
        attributes.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
    setLinkTextAttributes(attributes);
}

// --- Commands

void PLMNotesTextView::completeDocumentTitle()
{
    // The flag is up only during complete(): completionsForPartialWordRange offers titles while it
    // is set, and completions asked for at any other time are the inherited ones.
    m_completeUsesTitles = true;
    complete();
    m_completeUsesTitles = false;
}

QStringList PLMNotesTextView::completionsForPartialWordRange(
    platform::Range partialWordRange, qsizetype* indexOfSelectedItem)
{
    const platform::TextStorage* storage = textStorage();
    if (!m_completeUsesTitles || !storage)
        return JXNotesTextView::completionsForPartialWordRange(partialWordRange, indexOfSelectedItem);
    // The range is clipped to the text: location 8, length 5 in a text of 10 characters becomes
    // length 2.
    const platform::Range range = platform::intersectionRange(partialWordRange, platform::Range(0, storage->length()));
    return PLMTextView::itemTitleCompletions(mainDocument(), storage->string().mid(range.location, range.length));
}

void PLMNotesTextView::orderFrontLinkPanel()
{
    // Repeats the rich text check of the command's enabling rule, because this method can also be
    // called directly.
    if (!isRichText()) {
        platform::beep();
        return;
    }
    // The project's own link sheet is tried first; if it reports false, the same command goes to
    // the view below.
    if (!PLMTextView::orderFrontPlumenerLinkSheetForTextView(*this, mainDocument(), currentBinderDocument()))
        performAsViewBelow(jxcommand::orderFrontLinkPanel, nullptr);
}

bool PLMNotesTextView::canEditLinkFromContextualMenu(const QVariant& link) const
{
    // Widens the inherited rule: a link to a document counts as well, even where the base class
    // refuses it. Removal follows the same pattern.
    return JXNotesTextView::canEditLinkFromContextualMenu(link) || PLMTextView::isDocumentLink(link);
}

bool PLMNotesTextView::canRemoveLinkFromContextualMenu(const QVariant& link) const
{
    return JXNotesTextView::canRemoveLinkFromContextualMenu(link) || PLMTextView::isDocumentLink(link);
}

void PLMNotesTextView::insertImageLinkedToFileFromMenu(QObject* sender)
{
    const QVariant represented = platform::senderRepresentedObject(sender);
    // The back link is added only after the image went in, so a failed insertion leaves the
    // image's document untouched.
    if (!PLMTextView::insertImageLinkedToFile(*this, represented)) {
        platform::beep();
        return;
    }
    // The menu item's represented object is read as a map; without a "BinderUUID" entry the
    // identifier passed on is empty.
    addBackLinkIfNecessaryToImageDocumentWithUUID(represented.toMap().value(QStringLiteral("BinderUUID")).toString());
}

void PLMNotesTextView::addBackLinkIfNecessaryToImageDocumentWithUUID(const QString& uniqueID)
{
    PLMTextView::addImageBackLink(mainDocument(), uniqueID, currentBinderDocument());
}

std::optional<bool>
PLMNotesTextView::imageEditorShowsCustomInfoForSymbolicImageFileWrapper_stringValue_customButtonTitle(
    const platform::FileWrapper& fileWrapper, QString* stringValue, QString* customButtonTitle)
{
    // Both outputs are cleared before the lookup, so a result of false leaves no stale text.
    // Either pointer may be null.
    if (stringValue)
        stringValue->clear();
    if (customButtonTitle)
        customButtonTitle->clear();
    PLMProjectPort* document = mainDocument();
    const std::shared_ptr<PLMBinderDocument> item = PLMTextView::imageItemForSymbolicImage(fileWrapper, document);
    // An image that belongs to no item of the project gets no custom info, hence false and not an
    // empty optional.
    if (!item)
        return false;
    const QString path = m_binderController ? m_binderController->pathOfBinderDocument(item) : QString();
    // Without a binder controller, or with an empty path, a general label stands in for the path.
    if (stringValue)
        *stringValue = path.isEmpty() ? QStringLiteral("Binder Image") : path;
    if (customButtonTitle)
        *customButtonTitle = QStringLiteral("Reveal in Binder");
    return true;
}

void PLMNotesTextView::performImageEditorCustomActionForSymbolicImageFileWrapper(
    const std::shared_ptr<platform::FileWrapper>& fileWrapper)
{
    // The wrapper is dereferenced below, so a null one ends here with a beep.
    if (!fileWrapper) {
        platform::beep();
        return;
    }
    PLMTextView::revealImageItemForSymbolicImage(*fileWrapper, mainDocument());
}

// The notes' own commands; the others are the plain notes view's.
void PLMNotesTextView::registerCommands()
{
    using Item = platform::MenuItemState;
    platform::CommandRegistry& registry = commands();
    // Each entry pairs an action with a check that tells whether the command is enabled; titles
    // can be completed only in an editable view.
    registry.add(
        plmcommand::completeDocumentTitle, [this] { completeDocumentTitle(); }, [this](Item&) { return isEditable(); });
    registry.add(
        jxcommand::orderFrontLinkPanel, [this] { orderFrontLinkPanel(); },
        [this](Item&) {
            // The link panel is refused in plain text and where an edit at the selection would
            // affect a comment; otherwise the shared rule in PLMTextView decides.
            if (!isRichText() || JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*this))
                return false;
            return PLMTextView::canOrderFrontLinkPanel(*this);
        });
    registry.add(
        plmcommand::insertImageLinkedToFileFromMenu,
        [this](QObject* sender) { insertImageLinkedToFileFromMenu(sender); },
        [this](Item&) { return isEditable() && isRichText(); });
}
