// Styles of copied text on their way to another project, and the one-style clipboard.

#include "JXStylesManager.h"

#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using platform::Attributes;
using platform::Range;

namespace stylespasteboard {

// Stands on the clipboard for text without a style, so that pasting it clears the style, whereas a
// clipboard without this format changes nothing.
const QString NoStyleMarker = QStringLiteral("NO_STYLE");
const QString InfoID = QStringLiteral("ID");
const QString InfoName = QStringLiteral("Name");

struct PastedStyleRun {
    Range range;
    QVariant value;
};

// The runs are gathered into a list before anything is edited, so callers can add and remove
// attributes while they loop over it. Stretches without the attribute are left out, which makes an
// empty result mean that the text does not carry it.
QList<PastedStyleRun> longestRunsOf(const platform::AttributedString& text, const QString& name)
{
    QList<PastedStyleRun> runs;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
        if (value.isValid())
            runs.append({run, value});
    });
    return runs;
}

} // namespace stylespasteboard

using namespace stylespasteboard;

// Swaps each style ID for a map of ID and name. The receiving project can then look for the same
// style by ID and, failing that, for one with the same name.
void JXStylesManager::prepareStylesInTextForCopy(platform::MutableAttributedString& text) const
{
    if (longestRunsOf(text, JXParagraphStyleIDAttributeName).isEmpty()
        && longestRunsOf(text, JXCharacterStyleIDAttributeName).isEmpty())
        return;
    text.beginEditing();
    for (const auto& [idName, infoName] :
        {std::pair {JXParagraphStyleIDAttributeName, JXPastedParaStyleInfoAttributeName},
            std::pair {JXCharacterStyleIDAttributeName, JXPastedCharStyleInfoAttributeName}}) {
        for (const PastedStyleRun& run : longestRunsOf(text, idName)) {
            if (const JXStyleRef style = styleWithID(run.value.toString())) {
                const QVariantMap info {{InfoID, style->uuid()}, {InfoName, style->name()}};
                text.addAttribute(infoName, info, run.range);
            }
            // Also removed when the style is not found, so an unknown ID leaves with neither ID
            // nor info.
            text.removeAttribute(idName, run.range);
        }
    }
    text.endEditing();
}

bool JXStylesManager::pastedTextContainsStyles(const platform::AttributedString& text)
{
    return !longestRunsOf(text, JXPastedParaStyleInfoAttributeName).isEmpty()
        || !longestRunsOf(text, JXPastedCharStyleInfoAttributeName).isEmpty();
}

// Undoes prepareStylesInTextForCopy: a known ID gets its attribute back, and a style known just by
// name is applied afresh at the end.
void JXStylesManager::processStylesInTextForPaste_ignoredAttributeNames(
    platform::MutableAttributedString& text, const QStringList& ignoredNames)
{
    if (!pastedTextContainsStyles(text))
        return;
    const bool dropsUnknown = platform::UserDefaults::standard().boolForKey(JXStylesManagerRemovesUnknownStylesOnPaste);
    // Styles known only by name are applied after the IDs are settled, from the end so that a style that
    // adds list markers leaves the ranges before it in place.
    QList<std::pair<JXStyleRef, Range>> byNameApplications;
    text.beginEditing();
    for (const auto& [infoName, idName] :
        {std::pair {JXPastedParaStyleInfoAttributeName, JXParagraphStyleIDAttributeName},
            std::pair {JXPastedCharStyleInfoAttributeName, JXCharacterStyleIDAttributeName}}) {
        for (const PastedStyleRun& run : longestRunsOf(text, infoName)) {
            const QVariantMap info = run.value.toMap();
            const JXStyleRef byID = styleWithID(info.value(InfoID).toString());
            // Removed before the lookups decide anything, so the info does not stay in the text
            // whichever way the run goes.
            text.removeAttribute(infoName, run.range);
            if (byID) {
                // With a matching ID the formatting that came with the text stays as it is and
                // just the ID is restored. A match by name goes through a full application
                // instead, since the style here may be defined differently.
                text.addAttribute(idName, byID->uuid(), run.range);
                continue;
            }
            if (dropsUnknown || !info.contains(InfoName))
                continue;
            if (const JXStyleRef byName = styleWithName(info.value(InfoName).toString()))
                byNameApplications.append({byName, run.range});
        }
    }
    text.endEditing();
    // Paragraph runs at 0 and 40 with character runs at 10 and 45 are applied in the order 40, 0,
    // 45, 10.
    std::stable_sort(byNameApplications.begin(), byNameApplications.end(),
        [](const auto& a, const auto& b) {
            // Paragraph styles first, so that the character styles inside them come out on top.
            if (a.first->isCharacterStyle() != b.first->isCharacterStyle())
                return !a.first->isCharacterStyle();
            return a.second.location > b.second.location;
        });
    for (const auto& [style, range] : byNameApplications)
        applyStyle_toText_range_defaultAttributes_ignoredAttributeNames(style, text, range, {}, ignoredNames);
}

void JXStylesManager::copyStyleInTextView(JXBaseTextView* textView)
{
    if (!textView || !textView->textStorage())
        return;
    const Range selection = textView->selectedRange();
    const platform::TextStorage& storage = *textView->textStorage();
    // With a selection, its first character decides. A caret has no character of its own and uses
    // the typing attributes, as does a selection starting at the end of the text, where reading an
    // index would be out of range.
    const Attributes attributes = selection.length > 0 && selection.location < storage.length()
        ? storage.attributesAtIndex(selection.location)
        : textView->typingAttributes();
    // The character style wins over the paragraph style when the text carries both.
    QString uuid = attributes.value(JXCharacterStyleIDAttributeName).toString();
    if (uuid.isEmpty())
        uuid = attributes.value(JXParagraphStyleIDAttributeName).toString();
    auto* data = new QMimeData;
    data->setData(JXStylesPasteboardType, (uuid.isEmpty() ? NoStyleMarker : uuid).toUtf8());
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void JXStylesManager::pasteStyleInTextView(JXBaseTextView* textView)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(JXStylesPasteboardType))
        return;
    const QString uuid = QString::fromUtf8(data->data(JXStylesPasteboardType)).trimmed();
    if (uuid == NoStyleMarker) {
        applyStyleToSelection(JXStyleArgument::noStyle());
        return;
    }
    // An ID that this manager does not know is ignored, and the selection keeps its formatting.
    if (const JXStyleRef style = styleWithID(uuid))
        applyStyleToSelection_inTextView(style, textView);
}
