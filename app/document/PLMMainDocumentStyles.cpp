// The project's side of redefined styles: every open text and notes text that carries a redefined style
// follows the new definition.

#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderController.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"

namespace documentstyles {

bool carriesStyle(const platform::AttributedString& text, const QString& uuid)
{
    bool found = false;
    for (const QString& name : {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName}) {
        text.enumerateAttribute(name, platform::Range(0, text.length()), {}, [&](const QVariant& value, platform::Range, bool& stop) {
            if (value.toString() == uuid) {
                found = true;
                stop = true;
            }
        });
        if (found)
            break;
    }
    return found;
}

} // namespace documentstyles

bool PLMMainDocument::stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(JXStylesManager& manager,
    const QStringList& styleIDs, JXBaseTextView* textView, const QHash<QString, JXStyleRef>& oldStyles)
{
    const platform::TextStorage* shown = textView ? textView->textStorage() : nullptr;
    for (auto it = m_openTextStorages.cbegin(); it != m_openTextStorages.cend(); ++it) {
        const Pointer item = m_binderController ? m_binderController->binderDocumentForUniqueID(it.key()) : nullptr;
        const std::shared_ptr<PLMTextStorages>& texts = it.value();
        for (const auto& [storage, change] : {std::pair {texts->mainTextStorage, PLMMainTextChange},
                 std::pair {texts->notesTextStorage, quint64(0)}}) {
            if (!storage)
                continue;
            bool updated = false;
            for (const QString& uuid : styleIDs) {
                const JXStyleRef oldStyle = oldStyles.value(uuid);
                if (!oldStyle || !documentstyles::carriesStyle(*storage, uuid))
                    continue;
                const platform::Attributes defaults = item ? typingAttributesForBinderDocument(item) : platform::Attributes();
                if (storage.get() == shown)
                    manager.updateRedefinedStyleWithID_inTextView_oldStyle_defaultAttributes_ignoredAttributeNames(
                        uuid, textView, *oldStyle, defaults, textView->attributesToIgnoreForStylesManager(manager));
                else
                    manager.updateRedefinedStyleWithID_inText_oldStyle_defaultAttributes_ignoredAttributeNames(
                        uuid, *storage, *oldStyle, defaults, {});
                updated = true;
            }
            if (updated && item)
                markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, change, false);
        }
    }
    return true;
}
