#pragma once

#include "app/PlumenerExport.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributedString.h"

#include <QString>
#include <QVariantList>

class JXScreenplayTextHelper;

// Over the text of one compiled item: {"Title": string, "Level": section level, "Synopsis": string}.
inline const QString JXScenePropertiesAttributeName = QStringLiteral("JXSceneProperties");
// Over lines that already are Fountain markup (the section and synopsis lines compile writes for items
// without text, and those an imported script keeps): written as they are, with blank lines around them.
inline const QString PLMFountainMarkupLineAttributeName = JXScriptMarkupLineAttributeName;

// Writes a script text as Fountain: one line per paragraph with the markers that let a reader recognise
// its element again ("." scene headings, "@" cues, "> " transitions, "!" action), blank lines between
// elements but inside a speech, bold, italic and underline as "**", "*" and "_", inline notes in "[[" "]]",
// " ^" on the second cue of dual dialogue, "===" for page breaks, section ("#" per level) and synopsis
// ("= ") lines from the scene properties, and the title page fields first.
namespace JXFountainWriter {

// The elements are told apart by the helper's element attributes; a paragraph of no element is action.
// Boneyard comes from struck-through text, notes from inline annotations, inline footnotes and linked
// comments. Characters a reader would take for markup ("*", "_", "[[", "/*") get a backslash, and an action
// line that would read as another element, a section or a synopsis gets "!". The title page is a list of
// {"Key", "Value"} in the order to write, or a dictionary written in the usual key order.
PLM_EXPORT QString fountainStringFromAttributedString_scriptHelper_titlePageMetaData(
    const platform::AttributedString& text, const JXScreenplayTextHelper& helper, const QVariant& titlePage);

// Title, credit, author, source, draft date and contact first (ignoring case), the other keys after them.
PLM_EXPORT QStringList fountainTitlePageKeysOrderedFromArray(const QStringList& keys);

} // namespace JXFountainWriter
