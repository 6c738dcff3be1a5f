#pragma once

#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>

// Building blocks of the framework's text edits: finding all occurrences in one walk and applying many
// replacements as one edit, so that replacing throughout a long text stays linear. Internal to the framework.
namespace jxtextedits {

// The occurrences a replacement walk meets, in text order: forwards each search starts behind the previous
// occurrence; with BackwardsSearch each search covers the part before the previous occurrence.
QList<platform::Range> occurrencesOfString(
    const QString& text, const QString& target, platform::StringCompareOptions options, platform::Range range);

// A change of the original text: the characters of range become string, which takes the attributes of the
// first character of range.
struct Replacement {
    platform::Range range;
    QString string;
};

// Runs the edit inside one begin/end editing pair of the text, so a text storage processes it once.
template <typename Edit> auto inOneEdit(platform::MutableAttributedString& text, Edit edit)
{
    text.beginEditing();
    struct EndEditing {
        platform::MutableAttributedString& text;
        ~EndEditing() { text.endEditing(); }
    } endEditing {text};
    return edit();
}

// Makes the replacements (non-overlapping, in text order) in one replacement of the stretch they span.
void applyReplacements(platform::MutableAttributedString& text, const QList<Replacement>& replacements);

} // namespace jxtextedits
