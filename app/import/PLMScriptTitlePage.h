#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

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

} // namespace PLMScriptTitlePage
