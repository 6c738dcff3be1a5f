/*
 * Tells whether a line of text still counts as a Fountain section or synopsis, from its first
 * characters and the attributes on the first one, and gives the words behind the marker; the check
 * itself uses that extraction to turn down a section with no words.
 */
#include "app/script/JXFountainMarkupLines.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

namespace JXFountainMarkupLines {

Kind keptKindOfLine(const platform::AttributedString& text, platform::Range line)
{
    if (line.length <= 0 || line.location < 0 || line.max() > text.length())
        return Kind::None;
    const QChar first = text.string().at(line.location);
    if (first != QLatin1Char('#') && first != QLatin1Char('='))
        return Kind::None;
    // A header level vouches for "#" lines alone; a "=" line needs the markup attribute.
    const bool marked = text.attribute(JXScriptMarkupLineAttributeName, line.location).toBool()
        || (first == QLatin1Char('#')
            && text.attribute(platform::ParagraphStyleAttributeName, line.location)
                    .value<platform::ParagraphStyle>()
                    .headerLevel()
                > 0);
    if (!marked)
        return Kind::None;
    const QString plain = text.string().mid(line.location, line.length);
    if (plain.contains(QChar::LineSeparator))
        return Kind::None;
    // As a Fountain reader tells them: "#" opens a section line, "= " a synopsis.
    if (first == QLatin1Char('#'))
        return textOfLine(plain, Kind::Section).isEmpty() ? Kind::None : Kind::Section;
    if (plain.startsWith(QLatin1String("= ")))
        return Kind::Synopsis;
    return Kind::None;
}

// "## Act One" gives "Act One". A synopsis loses exactly two characters, so the line must already
// be known to start with "= "; with no kind the line comes back whole.
QString textOfLine(const QString& line, Kind kind)
{
    if (kind == Kind::Synopsis)
        return line.mid(2);
    if (kind != Kind::Section)
        return line;
    qsizetype hashes = 0;
    while (hashes < line.size() && line.at(hashes) == QLatin1Char('#'))
        ++hashes;
    return line.mid(hashes).trimmed();
}

} // namespace JXFountainMarkupLines
