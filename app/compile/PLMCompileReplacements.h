#pragma once

// The replacement lists of the project and of the compile format applied to compiled text: plain,
// whole-word, wildcard ("$@") and regular-expression entries, the project's list first. It reads the lists
// from the compile's options as they are at each call.

#include "app/PlumenerExport.h"

#include "platform/foundation/StringSearch.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform {
class MutableAttributedString;
}

class PLM_EXPORT PLMCompileReplacements {
public:
    PLMCompileReplacements(const QVariantMap& projectCompileOptions, const QVariantMap& formatCompileOptions);

    // The wildcard ("$@") form of an entry, within range; false when the entry is not a wildcard entry and
    // must be applied as plain text.
    static bool handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(QString& text,
        const QString& variable, const QString& replacement, platform::StringCompareOptions options,
        platform::Range range, platform::Range* changedRange = nullptr);
    static bool handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
        platform::MutableAttributedString& text, const QString& variable, const QString& replacement,
        platform::StringCompareOptions options, platform::Range range, platform::Range* changedRange = nullptr);
    // The project's replacement list, then the format's, over the text; answers the regular expressions
    // that matched (attributed text only).
    QStringList applyReplacementLists(QString& text) const;
    QStringList applyReplacementLists(platform::MutableAttributedString& text) const;
    // Whether the project or the format lists any replacement to make.
    bool hasReplacementLists() const;

private:
    const QVariantMap& m_projectCompileOptions;
    const QVariantMap& m_formatCompileOptions;
};
