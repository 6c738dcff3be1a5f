// Text from other programs: clippings filed in the top-level "Clippings" folder, and text appended, under an
// optional bold title, to the end of the current document or its notes.

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/window/PLMClippingTitlePanel.h"
#include "app/window/PLMWindowItemCommands.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"

#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Incoming text arrives as a service name with rich and plain forms, and the name decides whether
// it becomes a new binder item or is appended to the main text or notes. Plain strings first get
// attributes suited to their destination and then take the same route as rich text. That route
// asks for a title, strips attachments other than images, finds the target and changes it. An
// append goes through a text view if one shows the target storage itself, which keeps it undoable;
// otherwise the storage is changed directly and undo steps that no longer fit are dropped. An
// append without a target offers a new clipping instead.
PLMWindowItemCommands::ClippingTitlePrompt& replacedPrompt()
{
    // The function-local static is built on first use and starts empty, which callers read as "use
    // the normal title panel".
    static PLMWindowItemCommands::ClippingTitlePrompt prompt;
    return prompt;
}

// What goes before appended text: a line break, two, or the custom separator on a line of its own.
QString separatorString()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // A stored value that does not convert to a number reads as 0 and so selects the custom
    // separator, not one of the plain line breaks.
    const qint64 kind = defaults.objectForKey(QStringLiteral("PLMClippingSeparatorBreaks")).toLongLong();
    if (kind == 1)
        return QStringLiteral("\n");
    // Any number other than 0 and 1 gives two line breaks, so an unexpected setting still
    // separates the texts.
    if (kind != 0)
        return QStringLiteral("\n\n");
    // With "***" as the custom separator the result is "\n***\n". An empty custom separator leaves
    // just the two line breaks.
    return QStringLiteral("\n%1\n").arg(defaults.objectForKey(QStringLiteral("PLMClippingCustomSeparator")).toString());
}

platform::AttributedString withoutNonImageAttachments(const platform::AttributedString& text)
{
    return JXAttributedStringAdditions::attributedStringByRemovingNonImageAttachments(text);
}

// The title line: the title and a line break in the given attributes, its characters in the bold face.
platform::AttributedString titleLine(const QString& title, const platform::Attributes& attributes)
{
    // The break belongs to the line itself, so the text appended next starts on a new line without
    // a separator of its own.
    platform::MutableAttributedString line(title + QStringLiteral("\n"), attributes);
    const QFont font = attributes.value<QFont>(platform::FontAttributeName);
    const QFont bold = platform::FontManager::convertFontToHaveTrait(font, platform::BoldFontMask);
    // The conversion may return a font without the bold trait, for instance when the family has no
    // bold face; the title then keeps the font it was given. For the title "Note" the line has 5
    // characters and the range {0, 4} leaves the line break unbolded.
    if (platform::FontManager::traits(bold) & platform::BoldFontMask)
        line.addAttribute(platform::FontAttributeName, QVariant::fromValue(bold), {0, title.size()});
    return line;
}

platform::Attributes attributesAtEnd(const platform::AttributedString& text, const platform::Attributes& fallback)
{
    // The last character sits at length - 1, an index that does not exist in empty text, hence the
    // fallback.
    return text.length() > 0 ? text.attributesAtIndex(text.length() - 1, nullptr) : fallback;
}

// The text view that shows the storage, if any.
platform::TextView* textViewShowing(const platform::TextStorage& storage)
{
    // Only the first container of each layout manager is examined. Layout managers without
    // containers, or whose first container has no text view, are passed over and the search goes
    // on.
    for (const std::shared_ptr<platform::LayoutManager>& layout : storage.layoutManagers()) {
        if (layout && !layout->textContainers().empty())
            if (platform::TextView* view = layout->textContainers().front()->textView())
                return view;
    }
    return nullptr;
}

// Appends through the text view so that the user can undo it: separator, title line and text, each only if
// the view agrees, in one undo group "Append Clipping".
void appendThroughTextView(platform::TextView& view, const platform::AttributedString& text, const QString& title,
    const platform::Attributes& defaultAttributes)
{
    // The view must have a text storage, since it is dereferenced unchecked. Both callers ensure
    // this: one compares the view's storage with the target first, the other reaches the view
    // through the storage's own layout managers.
    platform::TextStorage& storage = *view.textStorage();
    platform::UndoManager* undo = view.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // The insertion point is worked out anew for each piece because earlier pieces move the end.
    // In a storage of 100 characters the separator "\n\n" goes in at 100, its attributes are reset
    // over {100, 2}, and the title line goes in at 102. If the view refuses a piece, the end stays
    // put and the next piece is still offered.
    const auto appendPiece = [&](const platform::AttributedString& piece, bool resetToDefaults) {
        const platform::Range end {storage.length(), 0};
        if (!view.shouldChangeTextInRange(end, piece.string()))
            return;
        storage.replaceCharacters(end, piece);
        if (resetToDefaults)
            JXMutableAttributedStringUtilities::removeNonSeparatorAttributesFromRange_defaultAttributes(
                storage, {end.location, piece.length()}, &defaultAttributes);
        view.didChangeText();
    };
    // An empty storage needs no separator. Otherwise the separator begins with the attributes of
    // the last character, then has them reset against the defaults so that the old text's styling
    // does not carry over into it.
    if (storage.length() > 0)
        appendPiece(platform::AttributedString(separatorString(), attributesAtEnd(storage, defaultAttributes)), true);
    // The attributes are read after the separator went in, so the title takes on the separator's
    // reset attributes, or the defaults if the storage was empty.
    if (!title.isEmpty())
        appendPiece(titleLine(title, attributesAtEnd(storage, defaultAttributes)), false);
    appendPiece(text, false);
    if (undo) {
        // The action name is set inside the group and before it is closed, so that it labels the
        // whole append. Every path after beginUndoGrouping must reach endUndoGrouping, so do not
        // add an early return between them.
        if (!undo->isUndoing())
            undo->setActionName(platform::localized("Append Clipping"));
        undo->endUndoGrouping();
    }
    // The length is read again here, so the caret lands behind the new text and the view scrolls
    // to it.
    view.setSelectedRange({storage.length(), 0});
    view.scrollRangeToVisible({storage.length(), 0});
}

// Appends to a storage that no view shows on its own (in a joined text, or not shown at all).
void appendDirectly(platform::TextStorage& storage, const platform::AttributedString& text, const QString& title,
    const platform::Attributes* separatorDefaults, const platform::Attributes& fallback)
{
    // The edit is bracketed so that the storage can treat the separator, title and text as one
    // change rather than three. Keep the two calls paired.
    storage.beginEditing();
    if (storage.length() > 0) {
        // The old length is kept because it marks where the separator begins once it is appended;
        // the reset below must touch the separator and not the text before it.
        const qsizetype start = storage.length();
        const QString separator = separatorString();
        storage.append(platform::AttributedString(separator, attributesAtEnd(storage, fallback)));
        // A null pointer leaves the separator in the attributes of the text before it. The main
        // text is appended that way, while notes pass their defaults and get the reset.
        if (separatorDefaults)
            JXMutableAttributedStringUtilities::removeNonSeparatorAttributesFromRange_defaultAttributes(
                storage, {start, separator.size()}, separatorDefaults);
    }
    if (!title.isEmpty())
        storage.append(titleLine(title, attributesAtEnd(storage, fallback)));
    storage.append(text);
    storage.endEditing();
}

void dropUndoActionsAimedAt(const QList<platform::UndoManager*>& managers, const QList<const void*>& targets)
{
    // Null managers are skipped, so callers can pass lookup results unchecked. Targets are matched
    // by address, and steps registered for other objects stay in the manager.
    for (platform::UndoManager* manager : managers) {
        if (!manager)
            continue;
        for (const void* target : targets)
            manager->removeAllActions(target);
    }
}

// The focused editor when it shows a text, else the other editor when that does (a corkboard or outline
// shows none).
PLMDocumentViewController* editorForAppending(PLMDocumentViewController* focused, PLMDocumentViewController* other)
{
    // The order of the list is the preference. Either entry may be null; callers pass null for the
    // second when the window is not split.
    for (PLMDocumentViewController* pane : {focused, other}) {
        if (pane && pane->isTextDocumentVisible())
            return pane;
    }
    return nullptr;
}

} // namespace

PLMWindowItemCommands::ClippingTitlePrompt PLMWindowItemCommands::setClippingTitlePrompt(ClippingTitlePrompt prompt)
{
    // The previous prompt is handed back so that a caller can restore it later. Passing an empty
    // one brings back the normal title panel.
    return std::exchange(replacedPrompt(), std::move(prompt));
}

QString PLMWindowItemCommands::defaultClippingTitle()
{
    platform::DateFormatter formatter;
    formatter.setDateStyle(platform::DateFormatter::Style::Medium);
    formatter.setTimeStyle(platform::DateFormatter::Style::Short);
    // The date goes in after the translation is looked up, so a translation can put "%@" wherever
    // its language needs it.
    return platform::localized("Clipping [%@]")
        .replace(QStringLiteral("%@"), formatter.stringFromDate(QDateTime::currentDateTime()));
}

// No value means the user cancelled, and the callers then change nothing. An empty string is a
// valid answer: an append adds no title line for it, and a new clipping falls back to the dated
// title.
std::optional<QString> PLMWindowItemCommands::servicesClippingTitleWithDefaultTitle(const QString& defaultTitle)
{
    // With the setting off no panel appears and the caller's default is used as it stands, so
    // clippings get a dated title and appended text gets none.
    if (!platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMClippingServicesPromptForTitle")))
        return defaultTitle;
    const PLMProjectPort* document = mainDocument();
    // completeBaseName drops only the last extension, so a file called "Novel.v2.ext" appears as
    // "Novel.v2".
    const QString projectName = document
        ? QFileInfo(PLMProjectDocumentPort::of(document)->platformDocument().fileURL().toLocalFile()).completeBaseName()
        : QString();
    const QString panelTitle = platform::localized("New Clipping for %@").replace(QStringLiteral("%@"), projectName);
    // The flag is true only while the prompt runs, so other code can tell that this panel is up.
    // Any new way out of the prompt must clear it too.
    m_isServicesClippingTitlePanelModal = true;
    const std::optional<QString> title = replacedPrompt()
        ? replacedPrompt()(panelTitle, defaultTitle)
        : PLMClippingTitlePanel::run(isWindowLoaded() ? window() : nullptr, panelTitle, defaultTitle);
    m_isServicesClippingTitlePanelModal = false;
    return title;
}

void PLMWindowItemCommands::createClippingFromAttributedString(const platform::AttributedString& text)
{
    if (const std::optional<QString> title = servicesClippingTitleWithDefaultTitle(defaultClippingTitle()))
        createClippingFromAttributedString_withTitle(text, *title);
}

void PLMWindowItemCommands::createClippingFromString(const QString& string)
{
    // Plain text carries no styling, so it gets the project's default text attributes before
    // joining the rich text path.
    createClippingFromAttributedString(platform::AttributedString(
        string, PLMProjectPreferencesController::defaultTextAttributesForMainDocument(mainDocument())));
}

PLMBinderDocumentPointer PLMWindowItemCommands::createClippingFromAttributedString_withTitle(
    const platform::AttributedString& text, const QString& title)
{
    PLMProjectPort* document = mainDocument();
    PLMBinderController* binder = binderController();
    // This check comes before any change, so a failure leaves the project as it was and is
    // reported by a beep and a null result.
    if (!document || !binder) {
        platform::beep();
        return nullptr;
    }
    // An empty title can come from the title prompt, or from an append that had no target and was
    // turned into a clipping.
    const QString clippingTitle = title.isEmpty() ? defaultClippingTitle() : title;
    const platform::AttributedString clipping = withoutNonImageAttachments(text);

    const QString folderTitle = platform::localized("Clippings");
    PLMBinderDocumentPointer folder;
    // The folder is recognised by type and translated title among the top-level items only, and
    // the first match wins. If the user renames it or moves it into another folder, the next
    // clipping creates a new one.
    for (const PLMBinderDocumentPointer& item : binder->contents()) {
        if (item && item->type() == PLMBinderDocument::FolderType && item->title() == folderTitle) {
            folder = item;
            break;
        }
    }
    if (!folder) {
        folder = binder->preparedNewGroupDocumentWithTitle(folderTitle);
        // The search strings are entered before the folder joins the binder, so its entry exists
        // by the time the insertion is acted on. The item below follows the same order.
        PLMProjectSearchStringsPort::of(document)->mutableSearchIndexStrings().insert(folder->uniqueID(),
            {folderTitle, QString(), platform::localized("Clippings folder"), QString(), QString()});
        // The null parent puts the folder at the top level, where the search above finds it for
        // the next clipping.
        binder->insertBinderDocument_inParent_atIndex(folder, nullptr, -1);
        PLMProjectSavingPort::of(document)->saveSynopsisAsTextFileIfNecessaryForBinderDocument(folder);
    }
    const PLMBinderDocumentPointer item = binder->preparedNewTextDocumentWithTitle(clippingTitle);
    PLMProjectSearchStringsPort::of(document)->mutableSearchIndexStrings().insert(item->uniqueID(),
        {clippingTitle, clipping.string(), PLMItemTextQueriesPort::synopsisByTruncatingAttributedString(clipping),
            QString(), QString()});
    binder->insertBinderDocument_inParent_atIndex(item, folder, -1);

    if (const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(item))
        storage->insert(clipping, 0);
    PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 0, true);
    // This clears the project's whole undo history, not just steps about this item, so undo cannot
    // go back across the creation of the clipping.
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager())
        undo->removeAllActions();

    if (isWindowLoaded()) {
        m_window.revealBinderDocumentsInBinder({item});
        // Revealing comes first because it can change what the editor shows. The view mode is
        // switched only if the new item has become the editor's current document.
        if (currentEditor() && currentEditor()->currentBinderDocument() == item)
            currentEditor()->setEditorViewMode(0);
    }
    return item;
}

void PLMWindowItemCommands::appendStringToCurrentTextDocument(const QString& string)
{
    PLMProjectPort* document = mainDocument();
    platform::Attributes attributes = PLMProjectPreferencesController::defaultTextAttributesForMainDocument(document);
    PLMDocumentViewController* editor
        = editorForAppending(currentEditor(), documentSplitType() != 0 ? unfocussedDocumentViewController() : nullptr);
    if (editor) {
        if (JXBaseTextView* view = editor->firstTextView(); view && view->textStorage()) {
            // A text view's typing attributes follow its insertion point, so the caret is moved to
            // the end first. The string then continues in the style that typing there would have;
            // without a usable view the project defaults remain.
            view->setSelectedRange({view->textStorage()->length(), 0});
            attributes = view->typingAttributes();
        }
    }
    appendAttributedStringToCurrentTextDocument(platform::AttributedString(string, attributes));
}

void PLMWindowItemCommands::appendAttributedStringToCurrentTextDocument(const platform::AttributedString& text)
{
    // The default is empty rather than dated, so unless the user enters a title no title line is
    // added.
    const std::optional<QString> title = servicesClippingTitleWithDefaultTitle(QString());
    if (!title)
        return;
    const platform::AttributedString appended = withoutNonImageAttachments(text);
    PLMProjectPort* document = mainDocument();

    // The focused editor when it shows a text, else the other one; the mode and joined items are those of the
    // editor chosen.
    PLMDocumentViewController* editor
        = editorForAppending(currentEditor(), documentSplitType() != 0 ? unfocussedDocumentViewController() : nullptr);
    PLMBinderDocumentPointer target = editor ? editor->currentBinderDocument() : nullptr;
    const bool joined = editor && editor->editorViewMode() == 1;
    if (joined) {
        // Text added at the end of a joined text belongs to its last item: with A, B and C joined,
        // the target is C. An empty list leaves no target and leads to the alert below.
        const PLMBinderDocumentList available = editor->binderDocumentsAvailableForEditPlumenings();
        target = available.isEmpty() ? nullptr : available.last();
    }
    const std::shared_ptr<JXTextStorage> storage = target && document
        ? PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(target)
        : nullptr;
    if (!storage) {
        if (JXRunAlertPanel(platform::localized("Could not append text"),
                platform::localized("The text cannot be appended to any open documents. Create a new clipping "
                                    "instead?"),
                platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
            == platform::AlertFirstButtonReturn)
            createClippingFromAttributedString_withTitle(appended, *title);
        return;
    }

    const platform::Attributes defaults
        = PLMProjectPreferencesController::defaultTextAttributesForMainDocument(document);
    // A storage exists only if there was a target, and a target only if there was an editor, so
    // the editor cannot be null from here on.
    JXBaseTextView* view = editor->firstTextView();
    // Comparing the storages tells whether the view edits this very item. In a joined text the
    // view has a storage of its own, so the append goes directly to the item's storage.
    if (view && view->textStorage() == storage.get()) {
        appendThroughTextView(*view, appended, *title, defaults);
    } else {
        // The length must be taken before the append, since the icon update compares it with the
        // new one.
        const qsizetype oldLength = storage->length();
        appendDirectly(*storage, appended, *title, nullptr, defaults);
        PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            target, PLMMainTextChange, true);
        PLMItemEditsPort::of(document)->updateIconsAfterTextChangeWithNewLength_oldLength(storage->length(), oldLength);
        // The storage changed behind the views: no manager may keep undo steps aimed at it, nor at the joined
        // text whose ranges it shifted.
        QList<const void*> targets {storage.get()};
        if (view && view->textStorage())
            targets << view->textStorage();
        dropUndoActionsAimedAt(
            {PLMItemEditsPort::of(document)->undoManagerForBinderDocument(target),
                PLMProjectUndoPort::of(document)->undoManager(), view ? view->undoManager() : nullptr},
            targets);
    }
    // This runs after both branches, so an editor that was showing a joined text leaves that mode
    // once the append is done.
    editor->setEditorViewMode(0);
}

void PLMWindowItemCommands::appendStringToCurrentDocumentNotes(const QString& string)
{
    PLMProjectPort* document = mainDocument();
    platform::Attributes attributes = PLMPreferencesPanelController::defaultNotesAttributes();
    PLMDocumentViewController* other = documentSplitType() != 0 ? unfocussedDocumentViewController() : nullptr;
    // Unlike the main text, notes do not require the editor to show a text, only to have a current
    // document. The other editor is asked when the focused one has none.
    PLMBinderDocumentPointer target = currentEditor() ? currentEditor()->currentBinderDocument() : nullptr;
    if (!target && other)
        target = other->currentBinderDocument();
    // The string takes on the style of the last character of the notes. Empty or unavailable notes
    // leave the default notes attributes in place.
    if (const std::shared_ptr<JXTextStorage> notes = target && document
            ? PLMItemTextStoragesPort::of(document)->notesTextStorageForBinderDocument(target)
            : nullptr;
        notes && notes->length() > 0)
        attributes = notes->attributesAtIndex(notes->length() - 1, nullptr);
    appendAttributedStringToCurrentDocumentNotes(platform::AttributedString(string, attributes));
}

void PLMWindowItemCommands::appendAttributedStringToCurrentDocumentNotes(const platform::AttributedString& text)
{
    const std::optional<QString> title = servicesClippingTitleWithDefaultTitle(QString());
    if (!title)
        return;
    const platform::AttributedString appended = withoutNonImageAttachments(text);
    PLMProjectPort* document = mainDocument();
    PLMDocumentViewController* other = documentSplitType() != 0 ? unfocussedDocumentViewController() : nullptr;
    PLMBinderDocumentPointer target = currentEditor() ? currentEditor()->currentBinderDocument() : nullptr;
    if (!target && other)
        target = other->currentBinderDocument();
    const std::shared_ptr<JXTextStorage> notes = target && document
        ? PLMItemTextStoragesPort::of(document)->notesTextStorageForBinderDocument(target)
        : nullptr;
    // There are no notes when neither editor has a current document, the project is missing or the
    // lookup finds no storage. Any answer other than the first button ends here with nothing
    // changed.
    if (!notes) {
        if (JXRunAlertPanel(platform::localized("Could not append text"),
                platform::localized("The text cannot be appended to the notes of any open documents. Create a new "
                                    "clipping instead?"),
                platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
            == platform::AlertFirstButtonReturn)
            createClippingFromAttributedString_withTitle(appended, *title);
        return;
    }
    const platform::Attributes defaults = PLMPreferencesPanelController::defaultNotesAttributes();
    // A view on the notes records the change in its own undo manager, so this path must return
    // before the undo clearing below, which would discard the step just made.
    if (platform::TextView* view = textViewShowing(*notes)) {
        appendThroughTextView(*view, appended, *title, defaults);
        return;
    }
    appendDirectly(*notes, appended, *title, &defaults, defaults);
    PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(target, 8, true);
    // The notes' own undo manager is emptied completely because its steps refer to the text as it
    // was before the append. The project's manager keeps its other steps and loses only those
    // aimed at this storage.
    if (platform::UndoManager* undo = PLMItemEditsPort::of(document)->notesUndoManagerForBinderDocument(target))
        undo->removeAllActions();
    dropUndoActionsAimedAt({PLMProjectUndoPort::of(document)->undoManager()}, {notes.get()});
}

// The result tells whether the name is known, not whether text was added: it is also true when the
// user cancels the title prompt.
bool PLMWindowItemCommands::performTextService(
    const QString& name, const std::optional<platform::AttributedString>& richText, const QString& plainText)
{
    // When rich text is present the plain string is ignored. The plain text services take the
    // characters of the rich text and drop its attributes, so the result is styled like its
    // destination.
    const bool rich = richText.has_value();
    if (name == QLatin1String("createClipping"))
        rich ? createClippingFromAttributedString(*richText) : createClippingFromString(plainText);
    else if (name == QLatin1String("createPlainTextClipping"))
        createClippingFromString(rich ? richText->string() : plainText);
    else if (name == QLatin1String("appendSelection"))
        rich ? appendAttributedStringToCurrentTextDocument(*richText) : appendStringToCurrentTextDocument(plainText);
    else if (name == QLatin1String("appendSelectionAsPlainText"))
        appendStringToCurrentTextDocument(rich ? richText->string() : plainText);
    else if (name == QLatin1String("appendSelectionToNotes"))
        rich ? appendAttributedStringToCurrentDocumentNotes(*richText) : appendStringToCurrentDocumentNotes(plainText);
    else if (name == QLatin1String("appendSelectionToNotesAsPlainText"))
        appendStringToCurrentDocumentNotes(rich ? richText->string() : plainText);
    else
        return false;
    return true;
}

// --- The clipboard

namespace {

// The clipboard's rich text (RTF) when it offers some, else none.
std::optional<platform::AttributedString> clipboardRichText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return std::nullopt;
    const platform::RichTextPasteboardCodec& codec = platform::TextView::richTextPasteboardCodec();
    // The codec's own type is tried first, then two common names for RTF. The first type on offer
    // decides the outcome: if reading it yields nothing, the later ones are not tried and the
    // caller falls back to plain text.
    for (const QString& type : {codec.mimeType, QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
        if (data->hasFormat(type))
            return codec.read ? codec.read(data->data(type)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void PLMWindowItemCommands::createClippingFromClipboard()
{
    // Both forms are read up front, and the plain one is used only when the clipboard has no
    // readable rich text.
    if (!performTextService(
            QStringLiteral("createClipping"), clipboardRichText(), QGuiApplication::clipboard()->text()))
        platform::beep();
}

void PLMWindowItemCommands::appendClipboardToDocument()
{
    performTextService(QStringLiteral("appendSelection"), clipboardRichText(), QGuiApplication::clipboard()->text());
}

void PLMWindowItemCommands::appendClipboardToNotes()
{
    performTextService(
        QStringLiteral("appendSelectionToNotes"), clipboardRichText(), QGuiApplication::clipboard()->text());
}
