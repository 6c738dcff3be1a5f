/*
 * Converts between Fountain title page text and key/value rows, and reads or replaces such text in
 * a binder item. fieldsItem accepts the draft's first item only when fieldsOfItem, which passes
 * the item's main text to fieldsOfText, returns rows for it. setFieldsOfItem goes the other way,
 * building the text with textOfFields. No state is kept between calls, so each one sees the
 * storage as it is at that moment.
 */
#include "app/compile/PLMScriptTitlePageFields.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXFountainWriter.h"
#include "framework/text/JXTextStorage.h"

#include <QStringList>

namespace PLMScriptTitlePageFields {

std::optional<QVariantList> fieldsOfText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QChar::ParagraphSeparator))
        return std::nullopt;
    platform::Range range;
    // The added blank line ends the title page after the last field. For "Title: X", a blank line
    // and "INT. ROOM", the title page range stops before the 19 characters of the text do, so the
    // text is refused.
    const std::optional<QVariantMap> fields
        = JXFountainReader::titlePageMetaDataForFountainString_titlePageRange(trimmed + QStringLiteral("\n\n"), &range);
    // Every line of the text belongs to a field: none is left over as script text.
    if (!fields || fields->isEmpty() || range.max() < trimmed.size())
        return std::nullopt;
    QVariantList rows;
    // A QVariantMap hands out its keys sorted by text, Author before Title, so the writer's order
    // has to be applied here.
    for (const QString& key : JXFountainWriter::fountainTitlePageKeysOrderedFromArray(fields->keys()))
        rows.append(QVariantMap {
            {PLMFountainTitlePageRowKeyKey, key}, {PLMFountainTitlePageRowValueKey, fields->value(key).toString()}});
    return rows;
}

QString textOfFields(const QVariantList& rows)
{
    QStringList lines;
    for (const QVariant& entry : rows) {
        const QVariantMap row = entry.toMap();
        const QString key = row.value(PLMFountainTitlePageRowKeyKey).toString().trimmed();
        if (key.isEmpty())
            continue;
        // Splitting an empty value still gives one empty part, so it takes the single-line path
        // and its key is kept. "A\nB" gives two parts and becomes the key line followed by two
        // indented lines.
        const QStringList value = row.value(PLMFountainTitlePageRowValueKey).toString().split(u'\n');
        if (value.size() == 1) {
            lines.append(key + QStringLiteral(": ") + value.first());
            continue;
        }
        lines.append(key + u':');
        for (const QString& line : value)
            lines.append(QStringLiteral("   ") + line.trimmed());
    }
    return lines.join(u'\n');
}

std::shared_ptr<PLMBinderDocument> fieldsItem(PLMProjectPort* project, const QVariantMap& projectOptions)
{
    if (!project || !projectOptions.value(PLMCompileProjectFDXFirstPageIsTitle).toBool())
        return nullptr;
    PLMBinderTree* binder = PLMProjectBinderPort::of(project)->binderController();
    const PLMBinderDocumentPointer draft = binder ? binder->draftFolder() : nullptr;
    if (!draft || draft->childCount() == 0)
        return nullptr;
    const PLMBinderDocumentPointer first = draft->binderChildAtIndex(0);
    return fieldsOfItem(project, first) ? first : nullptr;
}

std::optional<QVariantList> fieldsOfItem(PLMProjectPort* project, const std::shared_ptr<PLMBinderDocument>& item)
{
    if (!project || !item
        || (item->type() != PLMBinderDocument::TextType && item->type() != PLMBinderDocument::FolderType))
        return std::nullopt;
    const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(project)->mainTextStorageForBinderDocument(item);
    return storage ? fieldsOfText(storage->string()) : std::nullopt;
}

// The present text is not checked for being fields, so callers must pass an item whose whole text
// may be replaced.
bool setFieldsOfItem(PLMProjectPort* project, const std::shared_ptr<PLMBinderDocument>& item, const QVariantList& rows)
{
    if (!project || !item)
        return false;
    const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(project)->mainTextStorageForBinderDocument(item);
    // An empty storage has no first character to take the formatting from.
    if (!storage || storage->length() == 0)
        return false;
    const QString text = textOfFields(rows);
    // Equal text counts as success and leaves the storage untouched, so no edit takes place.
    if (storage->string() == text)
        return true;
    const platform::Attributes attributes = storage->attributesAtIndex(0);
    storage->replaceCharacters(platform::Range(0, storage->length()), platform::AttributedString(text, attributes));
    return true;
}

} // namespace PLMScriptTitlePageFields
