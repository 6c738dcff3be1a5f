#pragma once

#include "app/PlumenerExport.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

class PLMCustomMetaDataModel;
class PLMLabelAndStatusModel;
namespace platform {
class Menu;
}

// Keys of a column info (custom metadata fields serve as column infos too).
inline const QString PLMOutlinerColumnTitleKey = QStringLiteral("Title");
inline const QString PLMOutlinerColumnIdentifierKey = QStringLiteral("Identifier");
inline const QString PLMOutlinerPaddingColumnIdentifier = QStringLiteral("padding");

// The outliner's column catalogue: the seventeen built-in columns (the label and status columns titled as
// the project names those fields), one column per custom metadata field, and the trailing padding column;
// the default columns of a new outliner; the menu that shows and hides columns. The identifiers are the
// keys the outliner, saved editor states and the settings sheet share. Part of the project's metadata
// model; main thread only.
class PLM_EXPORT PLMOutlinerColumns {
public:
    PLMOutlinerColumns(const PLMLabelAndStatusModel& labels, const PLMCustomMetaDataModel& customMetaData);

    // Built on every call, so the label and status columns carry the fields' current titles.
    QVariantList standardOutlinerColumnInfo() const;
    static QStringList standardOutlinerColumnIdentifiers();
    static QVariantMap centeringPaddingColumnOutlinerInfo();
    // "title", "label", "status", "sectionType".
    static QStringList defaultOutlinerColumnIdentifiers();
    // Built-in, then custom fields in order, then "padding".
    QStringList allOutlinerColumnIdentifiers() const;

    // One item per column (action "toggleOutlinerColumnVisible", the identifier as represented object; a
    // separator before the padding column) and the indented options "and Synopsis", "with Icons", "with
    // Numbers" after the title and "as Color Chips" after the keywords; titles in the 13-point system font
    // when asked.
    std::unique_ptr<platform::Menu> outlinerColumnsMenuUsingSmallFont(bool smallFont) const;

private:
    const PLMLabelAndStatusModel& m_labels;
    const PLMCustomMetaDataModel& m_customMetaData;
};
