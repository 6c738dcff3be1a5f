#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>

#include <functional>

class PLMQuickSearchWindowPort;

// One row of the quick-search list.
struct PLM_EXPORT PLMQuickSearchRow {
    enum class Kind { Header, Separator, Title, Synopsis, Text, FullSearch };
    Kind kind = Kind::Separator;
    // The item's unique ID (title, synopsis and text rows).
    QString uuid;
    // The group title, the item's title, the snippet or the action's title.
    QString string;
    // Where a text row's match lies in the item's text; not found for other rows.
    platform::Range textRange = platform::Range::notFound();
    bool operator==(const PLMQuickSearchRow&) const = default;
};

namespace PLMQuickSearch {

// The width a string takes in the list's font.
using WidthMeasure = std::function<double(const QString&)>;

// Measures in the user's default font at its default size.
PLM_EXPORT WidthMeasure userFontWidthMeasure();

// The text around a match, cut to show the match in the width ("..." where text before it was cut).
PLM_EXPORT QString textSnippetAroundRange_inString_width(
    platform::Range range, const QString& string, double width, const WidthMeasure& measure);

// The rows for the search string: up to ten title matches (exact ones first, then those starting with it,
// trashed ones last), ten synopsis matches of items not listed by title, and ten text snippets dealt out by
// turns among the items, then the full search action. Nothing at all without any match.
PLM_EXPORT QList<PLMQuickSearchRow> gatherRows(const PLMQuickSearchWindowPort& project, const QString& searchString,
    double availableWidth, const WidthMeasure& measure);

// Whether a stored text range still marks the search string in the item's current text.
PLM_EXPORT bool rangeStillMatches(const QString& text, platform::Range range, const QString& searchString);

} // namespace PLMQuickSearch
