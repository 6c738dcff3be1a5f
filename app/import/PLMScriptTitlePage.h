#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMBinderDocument;
class PLMProjectPort;

// The title page of a screenplay file as the text of its own item, so that an import keeps the writer's title,
// credit, contact and copyright beside the script.
namespace PLMScriptTitlePage {

// The item's title.
PLM_EXPORT QString itemTitle();

// A Fountain title page as "Key: value" lines in the usual key order (a value of several lines goes below its
// key, each line indented); nothing when the file has no title page.
PLM_EXPORT std::optional<platform::AttributedString> textOfFountainString(
    const QString& fountain, const platform::Attributes& attributes);

// The title page an FDX file holds, read with the project's script elements; nothing when it holds no text.
PLM_EXPORT std::optional<platform::AttributedString> textOfFDXData(
    const QByteArray& data, const QList<QVariantMap>& scriptElements);

// The fields of a Fountain file's title page as the rows a Fountain compile writes ("Key", "Value"), in the
// usual key order; empty when the file has none.
PLM_EXPORT QVariantList fountainFieldsOfFountainString(const QString& fountain);

// The rows a Fountain compile writes for a title page that is only lines of text (an FDX title page): the first
// line is the title, a "by" or "written by" line and the line after it the credit and the author, every other
// line goes under "Contact", so that no word of the page is left out.
PLM_EXPORT QVariantList fountainFieldsOfTitlePageText(const QString& text);

// Whether the rows are still a new project's two ("Title" "<$projecttitle>", "Author" "<$author>").
PLM_EXPORT bool isDefaultFountainFields(const QVariantList& rows);

// Makes the item the title page of the project's script compiles when it is the first item of the draft: an
// FDX compile takes it as its title page (instead of the script's first page), and a Fountain compile writes
// the fields (when there are any) as its title page in place of the item. Fields the writer set (other than the
// two default rows) are replaced only when the writer agrees. The project's compile settings are changed and
// saved, with an undo that puts back the settings before; false when the item is not the draft's first or the
// settings cannot be read or written.
PLM_EXPORT bool makeCompileTitlePage(
    PLMProjectPort& project, const std::shared_ptr<PLMBinderDocument>& item, const QVariantList& fountainFields);

} // namespace PLMScriptTitlePage
