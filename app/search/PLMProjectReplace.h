#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QString>

namespace platform {
class MutableAttributedString;
}

// What a project replace looks for and puts in its place.
struct PLM_EXPORT PLMProjectReplaceOptions {
    // The match kinds, as the sheet's pop-up tags them.
    enum Kind { Contains = 0, StartsWord = 1, WholeWord = 2, EndsWord = 3, RegularExpression = 4 };
    QString findString;
    QString replacement;
    int kind = Contains;
    bool ignoreCase = false;
    // Not used for regular expressions.
    bool ignoreDiacritics = false;
};

namespace PLMProjectReplace {

// Replaces every counted match in the text inside one editing batch, the inserted text taking the revision
// colour when one is given (an invalid colour: none). True when at least one replacement was made; an
// invalid regular expression changes nothing.
PLM_EXPORT bool replaceInText(
    platform::MutableAttributedString& text, const PLMProjectReplaceOptions& options, const QColor& revisionColor = {});
// The same over a plain string (titles and custom fields).
PLM_EXPORT bool replaceInString(QString& text, const PLMProjectReplaceOptions& options);

} // namespace PLMProjectReplace
