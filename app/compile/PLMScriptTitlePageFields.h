#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMBinderDocument;
class PLMProjectPort;

// The Fountain title page of a project whose script compiles open with a "Title Page" item of fields (as an
// imported Fountain script brings it): the item's text is the one source of the fields. A compile prints what
// the item holds, and the compile window shows the item's fields as its title-page rows and writes an edit of
// the rows back into the item.
namespace PLMScriptTitlePageFields {

// The rows ("Key", "Value") of a text that is wholly Fountain title page fields ("Key: value" lines, a value
// of several lines below its key, indented), in the usual key order; nothing for any other text.
PLM_EXPORT std::optional<QVariantList> fieldsOfText(const QString& text);

// The rows as the item's text: one "Key: value" line each, a value of several lines below its key, indented.
PLM_EXPORT QString textOfFields(const QVariantList& rows);

// The item that holds the fields: the draft's first item, when the options make the first page the title page
// and the item's text is wholly fields; none otherwise.
PLM_EXPORT std::shared_ptr<PLMBinderDocument> fieldsItem(PLMProjectPort* project, const QVariantMap& projectOptions);

// The fields the item's text holds now.
PLM_EXPORT std::optional<QVariantList> fieldsOfItem(
    PLMProjectPort* project, const std::shared_ptr<PLMBinderDocument>& item);

// Rewrites the item's text from the rows (its first character's formatting kept); false when it has no text.
PLM_EXPORT bool setFieldsOfItem(
    PLMProjectPort* project, const std::shared_ptr<PLMBinderDocument>& item, const QVariantList& rows);

} // namespace PLMScriptTitlePageFields
