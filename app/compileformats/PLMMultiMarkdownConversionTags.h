#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace platform {
class MutableAttributedString;
}

// The markers that carry item-level formatting through an outside MultiMarkdown conversion: tags put
// around runs before the text goes out, and turned back into attributes when it comes back.
namespace PLMMultiMarkdownConversionTags {

// Every "<!...>" run without white space becomes "(!PLMTAG::n::)"; answers holder -> tag text.
PLM_EXPORT QHash<QString, QString> cacheMMDPlaceholderTagsInAttributedString(platform::MutableAttributedString& text);
PLM_EXPORT void restoreCachedMMDPlaceholderTagsInAttributedString_fromCache(
    platform::MutableAttributedString& text, const QHash<QString, QString>& cache);

// The end tag at the range's end (before the final line break when the end starts an empty paragraph),
// then the start tag at its start; an empty range gets nothing.
PLM_EXPORT void placeMMDTagsInText_startTag_endTag_range(
    platform::MutableAttributedString& text, const QString& startTag, const QString& endTag, platform::Range range);

// The text between each start tag and the next end tag gets the attribute; both tags go.
PLM_EXPORT void mmdAddAttributeName_value_toText_forStartTag_endTag(platform::MutableAttributedString& text,
    const QString& name, const QVariant& value, const QString& startTag, const QString& endTag);

// How the value written in a start tag ("prefix" value "::)") becomes the attribute's value.
enum class TagValueKind {
    HexColor = 1,
    HeaderLevel = 2, // no attribute of its own: a header level on each paragraph's style
    LookUp = 3, // the look-up table's entry for the value
    Text = 0, // the value text itself
};
PLM_EXPORT void mmdAddAttributeName_conversionType_text_startPrefix_endTag_lookUpInfo(
    platform::MutableAttributedString& text, const QString& name, TagValueKind kind, const QString& startPrefix,
    const QString& endTag, const QVariantHash& lookUp = {});

} // namespace PLMMultiMarkdownConversionTags
