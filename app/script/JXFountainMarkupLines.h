#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QString>

// Section and synopsis lines that a script keeps as text: only lines marked as kept markup (an imported
// script's, JXScriptMarkupLineAttributeName) or a section line the writer styled as a heading count; a
// paragraph the writer typed that merely begins with "#" or "= " is text like any other.
namespace JXFountainMarkupLines {

enum class Kind { None, Section, Synopsis };

// The kind of the line (a paragraph's contents, without its line break). Cheap for the lines that begin with
// neither "#" nor "=": one character is read.
PLM_EXPORT Kind keptKindOfLine(const platform::AttributedString& text, platform::Range line);

// The text the line stands for: a section's title without its "#" markers, a synopsis without its "= ".
PLM_EXPORT QString textOfLine(const QString& line, Kind kind);

} // namespace JXFountainMarkupLines
