// The targets of several items in one unit, as the item text queries sum them; beside the items, whose targets
// they read.

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMItemTextQueriesPort.h"

quint64 PLMItemTextQueriesPort::cumulativeTargetForBinderDocuments_targetType(
    const PLMBinderDocumentList& items, qint64* type)
{
    quint64 words = 0;
    quint64 characters = 0;
    qsizetype wordTargets = 0;
    qsizetype characterTargets = 0;
    for (const PLMBinderDocumentPointer& item : items) {
        const quint64 target = item->targetCount();
        if (item->targetCountType() == 1) {
            characters += target;
            words += target / charactersPerWord;
            characterTargets += target != 0 ? 1 : 0;
        } else {
            characters += target * charactersPerWord;
            words += target;
            wordTargets += target != 0 ? 1 : 0;
        }
    }
    const qint64 combinedType = characterTargets > wordTargets ? 1 : 0;
    if (type)
        *type = combinedType;
    return combinedType == 1 ? characters : words;
}
