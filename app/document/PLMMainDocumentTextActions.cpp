// Commands that act on items through a text selection: appending a text to an item and merging items into
// one (PLMDocumentTextCommands). Appending the selection, the selection as title and splitting need the
// window's text views and editors: the window's commands do them.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMDocumentTextCommands.h"
#include "app/document/PLMMainDocumentTextActions.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using platform::Range;

// --- Appending (PLMItemEdits) -------------------------------------------------------------------------------

void PLMItemEdits::appendAttributedString_toBinderDocument(const platform::AttributedString& text, const Pointer& item)
{
    using namespace plmtextactions;
    const std::shared_ptr<JXTextStorage> storage
        = item && item->isTextType() ? m_document.mainTextStorageForBinderDocument(item) : nullptr;
    if (!storage) {
        platform::beep();
        return;
    }
    const qsizetype oldLength = storage->length();
    storage->beginEditing();
    // Trailing white space goes, unless the text holds nothing else.
    const qsizetype end = endOfTextBefore(storage->string(), storage->length());
    if (end > 0 && end < storage->length())
        storage->deleteCharacters(Range(end, storage->length() - end));
    if (storage->length() > 0) {
        const platform::Attributes before = storage->attributesAtIndex(storage->length() - 1);
        storage->append(platform::AttributedString(appendSeparator(), before));
    }
    storage->append(text);
    storage->endEditing();
    if (platform::UndoManager* undo = undoManagerForBinderDocument(item))
        undo->removeAllActions();
    m_document.markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMMainTextChange, false);
    updateIconsAfterTextChangeWithNewLength_oldLength(storage->length(), oldLength);
}
