// The project's side of the styles manager: default attributes, the project-wide confirmations, and bringing
// every text of the project (loaded or only on disk) up to date when a style is redefined or deleted.

#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMItemTextStore.h"
#include "app/document/PLMProjectStyles.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/styles/JXAttributedStringStyleMethods.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPort.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

namespace {

// Answers the styles manager for a project: which default attributes apply, whether the user
// agrees to a change, and the change itself in every item that uses the style. A redefinition or
// deletion first finds the matching items, then loads and edits their texts one by one under a
// progress panel, marks them as changed, clears undo records and closes the items that were closed
// before. The search is what keeps the work small: items without a match are not opened.
constexpr quint64 notesTextChange = 8;

// A file that is missing, cannot be opened or is empty gives an empty string in each case, which
// the search below takes as "no styles here".
QString readUtf8(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The change bits of one matched item: PLMMainTextChange for a match in the main text, 8 for one
// in the notes, both combined by "or" when both matched. Entries of the search result have at
// least one match, so the value passed on has a bit for it.
quint64 changeValue(const PLMMainDocument::StyleMatches& matches)
{
    return (matches.mainText.isEmpty() ? 0 : PLMMainTextChange) | (matches.notesText.isEmpty() ? 0 : notesTextChange);
}

// Attributes a redefinition is told to ignore in notes. Main texts get an empty list instead.
const QStringList& notesIgnoredAttributeNames()
{
    static const QStringList names {
        JXPreserveFormattingAttributeName, JXAnnotationAttributeName, JXFootnoteAttributeName, JXCommentAttributeName};
    return names;
}

} // namespace

// Without a text view the project's main text defaults are returned, the same as for a view that
// is not the notes view.
std::optional<platform::Attributes> PLMMainDocument::defaultAttributesForStylesManager_textView(
    JXStylesManager&, JXBaseTextView* textView)
{
    // Asked by class name: the notes view belongs to the widgets above the project.
    if (textView && textView->inherits("PLMNotesTextView"))
        return PLMPreferences::defaultNotesAttributes();
    return PLMProjectFormattingPreferences::defaultTextAttributesForPackage(fileURL().toLocalFile());
}

// An empty name selects the general sentence, as there is no single style to quote. The result
// holds a value in either case: true when the panel returns 1000, false for other answers.
std::optional<bool> PLMMainDocument::stylesManager_shouldAllowRedefinitionOfStyleWithName(
    JXStylesManager&, const QString& name)
{
    const QString title = name.isEmpty()
        ? platform::localized("Styles will be updated throughout the project.")
        : platform::localized("The \"%1\" style will be updated throughout the project.").arg(name);
    return JXRunAlertPanel(title, platform::localized("This action cannot be undone."), platform::localized("OK"),
               platform::localized("Cancel"), QString(), QStringLiteral("PLMSuppressStyleRedefinitionWarning"))
        == 1000;
}

// Uses a suppression key of its own, so the setting is kept apart from the one for redefinitions.
std::optional<bool> PLMMainDocument::stylesManager_shouldDeleteStyleWithName(JXStylesManager&, const QString& name)
{
    const QString title
        = platform::localized("The \"%1\" style will be deleted and removed from text throughout the project.")
              .arg(name);
    const QString message
        = platform::localized("This will not affect the appearance of the text or cause any data to be lost, but "
                              "the text previously associated with the \"%1\" style will no longer be associated "
                              "with a style. This action cannot be undone.")
              .arg(name);
    return JXRunAlertPanel(title, message, platform::localized("OK"), platform::localized("Cancel"), QString(),
               QStringLiteral("PLMSuppressStyleDeletionWarning"))
        == 1000;
}

// Finds the items whose main text or notes use one of the styles. Loaded items are searched in
// memory, closed ones by looking for the identifiers in their styles files, where kind plays no
// part. For styles A and B, an item with A in its text and both in its notes gives mainText {A}
// and notesText {A, B}. closedUniqueIDs may be null; otherwise matching closed items are appended
// to what it already holds.
QHash<QString, PLMMainDocument::StyleMatches>
PLMMainDocument::documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs(
    const QStringList& styleIDs, int kind, QStringList* closedUniqueIDs)
{
    QHash<QString, StyleMatches> matches;
    const QDir data(dataFolderPath());
    for (const Pointer& item : allBinderDocuments()) {
        StyleMatches found;
        if (areTextStoragesLoadedForBinderDocument(item)) {
            // An item that is not of a text type has no main text to search, but its notes still
            // count.
            const auto main = item->isTextType() ? mainTextStorageForBinderDocument(item) : nullptr;
            // Notes never asked for are empty: no storage is made for them here.
            const auto notes = textStoragesForDocument(item)->notesTextStorage;
            if ((!main || main->length() == 0) && (!notes || notes->length() == 0))
                continue;
            for (const QString& uuid : styleIDs) {
                if (main && JXAttributedStringStyleMethods::containsStyleWithID_type(*main, uuid, kind))
                    found.mainText.append(uuid);
                if (notes && JXAttributedStringStyleMethods::containsStyleWithID_type(*notes, uuid, kind))
                    found.notesText.append(uuid);
            }
        } else {
            const QDir folder(data.filePath(item->uniqueID()));
            const QString mainStyles
                = item->isTextType() ? readUtf8(folder.filePath(QStringLiteral("content.styles"))) : QString();
            const QString notesStyles = readUtf8(folder.filePath(QStringLiteral("notes.styles")));
            if (mainStyles.isEmpty() && notesStyles.isEmpty())
                continue;
            for (const QString& uuid : styleIDs) {
                // QString::contains() is true for an empty argument, so without the first test an
                // empty identifier would match every styles file that has content.
                if (!uuid.isEmpty() && mainStyles.contains(uuid))
                    found.mainText.append(uuid);
                if (!uuid.isEmpty() && notesStyles.contains(uuid))
                    found.notesText.append(uuid);
            }
            // Just the closed items that matched are listed: the callers load these and have to
            // close them again.
            if ((!found.mainText.isEmpty() || !found.notesText.isEmpty()) && closedUniqueIDs)
                closedUniqueIDs->append(item->uniqueID());
        }
        if (!found.mainText.isEmpty() || !found.notesText.isEmpty())
            matches.insert(item->uniqueID(), found);
    }
    return matches;
}

QStringList PLMMainDocument::uniqueIDsOfAllBinderDocumentsWithStyles()
{
    return m_styles->uniqueIDsOfAllBinderDocumentsWithStyles();
}

namespace {

// The panel of one project-wide update: begun with an indeterminate bar, then counting the matched items.
class StylesUpdateProgress {
public:
    // Takes the panel by reference without owning it. Ending it in the destructor closes it on
    // each way out of the update, an exception included.
    StylesUpdateProgress(PLMProgressPanel& panel, const QString& title)
        : m_panel(&panel)
    {
        m_panel->setTitle(title);
        m_panel->setMessage(title);
        m_panel->setDetail(QString());
        m_panel->setDeterminate(false);
        m_panel->begin();
    }
    ~StylesUpdateProgress() { m_panel->end(); }
    void count(int total)
    {
        m_panel->setDeterminate(true, total);
        m_panel->setValue(0);
    }
    void step()
    {
        m_panel->setValue(m_panel->value() + 1);
        m_panel->runOnce();
    }

private:
    PLMProgressPanel* m_panel;
};

} // namespace

// Brings all matching texts in line with the new definitions. oldStyles must hold the former
// definition of each style, since the update works from the old one to the new. The title names
// the style only when exactly one was redefined and it has a name.
bool PLMMainDocument::stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(JXStylesManager& manager,
    const QStringList& styleIDs, JXBaseTextView* textView, const QHash<QString, JXStyleRef>& oldStyles)
{
    QString title = platform::localized("Updating styles in all documents...");
    if (styleIDs.size() == 1) {
        const JXStyleRef style = manager.styleWithID(styleIDs.first());
        const QString name = style ? style->value(JXStyleNameKey).toString() : QString();
        if (!name.isEmpty())
            title = platform::localized("Updating \"%1\" style in all documents...").arg(name);
    }
    StylesUpdateProgress progress(m_styles->madeStylesUpdatePanel(), title);
    QStringList closed;
    const QHash<QString, StyleMatches> matches
        = documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs(styleIDs, 0, &closed);
    progress.count(int(matches.size()));
    const platform::Attributes mainDefaults
        = PLMProjectFormattingPreferences::defaultTextAttributesForPackage(fileURL().toLocalFile());
    const platform::Attributes notesDefaults = PLMPreferences::defaultNotesAttributes();
    // Compared by address only, to recognise the text shown in the view the redefinition came
    // from.
    const platform::TextStorage* shown = textView ? textView->textStorage() : nullptr;

    for (auto it = matches.cbegin(); it != matches.cend(); ++it) {
        const Pointer item = binderDocumentForUniqueID(it.key());
        if (!item)
            continue;
        const auto update = [&](const std::shared_ptr<JXTextStorage>& storage, const QStringList& uuids,
                                const platform::Attributes& defaults, const QStringList& ignored,
                                platform::UndoManager* undo) {
            if (!storage || uuids.isEmpty())
                return;
            bool throughView = false;
            for (const QString& uuid : uuids) {
                // A style without an old definition is passed over; value() gives a null reference
                // for it, which must not be dereferenced below.
                const JXStyleRef oldStyle = oldStyles.value(uuid);
                if (!oldStyle)
                    continue;
                // The text on screen is changed through its view and its item's undo records are
                // left alone here; other texts are changed directly.
                if (storage.get() == shown) {
                    manager.updateRedefinedStyleWithID_inTextView_oldStyle_defaultAttributes_ignoredAttributeNames(
                        uuid, textView, *oldStyle, defaults, ignored);
                    throughView = true;
                } else {
                    manager.updateRedefinedStyleWithID_inText_oldStyle_defaultAttributes_ignoredAttributeNames(
                        uuid, *storage, *oldStyle, defaults, ignored);
                }
            }
            // Undo records of the old runs would now restore wrong attributes.
            if (!throughView && undo)
                undo->removeAllActions();
        };
        const StyleMatches& found = it.value();
        if (!found.mainText.isEmpty())
            update(mainTextStorageForBinderDocument(item), found.mainText, mainDefaults, {},
                undoManagerForBinderDocument(item));
        if (!found.notesText.isEmpty())
            update(notesTextStorageForBinderDocument(item), found.notesText, notesDefaults,
                notesIgnoredAttributeNames(), notesUndoManagerForBinderDocument(item));
        markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, changeValue(found), false);
        progress.step();
    }
    if (undoManager())
        undoManager()->removeAllActions();
    // Comes last, after the texts have been changed and marked: these items were loaded for this
    // update alone.
    if (!closed.isEmpty())
        closeTextStoragesWithUniqueIDs(closed);
    return true;
}

// Removes the style from each matching text. The search and the removal count types differently:
// type 1 is searched as kind 2 and other types as kind 1, while the removal takes the type as it
// came.
bool PLMMainDocument::stylesManager_didDeleteStyleWithID_name_type(
    JXStylesManager&, const QString& uuid, const QString& name, qint64 type)
{
    StylesUpdateProgress progress(m_styles->madeStylesUpdatePanel(),
        platform::localized("Removing \"%1\" style from all documents...").arg(name));
    QStringList closed;
    const QHash<QString, StyleMatches> matches
        = documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs({uuid}, type == 1 ? 2 : 1, &closed);
    progress.count(int(matches.size()));
    for (auto it = matches.cbegin(); it != matches.cend(); ++it) {
        const Pointer item = binderDocumentForUniqueID(it.key());
        if (!item)
            continue;
        const StyleMatches& found = it.value();
        // Makes no exception for a text shown in a view: undo records go for each text from which
        // the style was removed.
        const auto remove = [&](const std::shared_ptr<JXTextStorage>& storage, platform::UndoManager* undo) {
            if (!storage)
                return;
            JXStylesManager::removeStyleWithID_type_inText(uuid, type, *storage);
            if (undo)
                undo->removeAllActions();
        };
        if (!found.mainText.isEmpty())
            remove(mainTextStorageForBinderDocument(item), undoManagerForBinderDocument(item));
        if (!found.notesText.isEmpty())
            remove(notesTextStorageForBinderDocument(item), notesUndoManagerForBinderDocument(item));
        markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, changeValue(found), false);
        progress.step();
    }
    if (undoManager())
        undoManager()->removeAllActions();
    if (!closed.isEmpty())
        closeTextStoragesWithUniqueIDs(closed);
    return true;
}

// The callback holds a share of the panel, so it is still there when the user answers. The
// document is captured as a plain pointer and has to outlive the sheet. A response other than OK
// changes nothing.
void PLMMainDocument::importStyles()
{
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->prompt = platform::localized("Import");
    panel->message = platform::localized("Import styles from another project.");
    // Packages are chosen whole, as files.
    panel->allowedFileTypes = {QStringLiteral("plum"), QStringLiteral("rtf"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("odt")};
    panel->beginSheetModalForWindow(nullptr, [this, panel](qint64 response) {
        if (response == platform::ModalResponseOK)
            m_styles->importStylesFromPath(panel->URL().toLocalFile());
    });
}
