// The item text queries' own answers: the items' targets in one unit, and synopses made from a text.

#include "app/ports/PLMItemTextQueriesPort.h"

#include "app/binder/PLMBinderDocument.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"

namespace {

constexpr qsizetype synopsisTruncationLength = 500;

QString collapsedSpacesAndTabs(QString text)
{
    text.replace(u'\t', u' ');
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

} // namespace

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

// --- Synopses ------------------------------------------------------------------------------------------------

QString PLMItemTextQueriesPort::synopsisFromString_truncate(const QString& string, bool truncate)
{
    QString synopsis = collapsedSpacesAndTabs(JXStringPlainTextSyncing::stringByRemovingExtraNewlines(string));
    if (truncate && synopsis.size() > synopsisTruncationLength)
        synopsis = synopsis.left(synopsisTruncationLength) + QStringLiteral("...");
    return JXStringAdditions::drawingString(synopsis);
}

QString PLMItemTextQueriesPort::synopsisByTruncatingAttributedString(
    const std::optional<platform::AttributedString>& text)
{
    if (!text)
        return QString();
    return synopsisFromString_truncate(
        JXAttributedStringUtilities::stringWithAttachmentsRepresentedByString(*text, QString()), true);
}
