/*
 * Builds a QFont from a font table name and picks the family class word for a family. A name may
 * carry its style after a dash, so the font builder first splits off a known face suffix, merges
 * it with the bold and italic passed in, and then fills in defaults for a missing family or size.
 * The class is found by looking for telling words within the name.
 */
#include "platform/text/io/RtfFonts.h"

#include <QStringList>

namespace platform {

namespace rtffonts {

// Face names that end PostScript names ("Helvetica-BoldOblique"): the bold and italic they mean.
struct FaceSuffix {
    const char16_t* suffix;
    bool bold;
    bool italic;
};

// Compared as whole, case-sensitive suffixes, so the order of entries does not matter. The entries
// with neither flag are there to have their suffix removed from the family.
constexpr FaceSuffix FaceSuffixes[] = {
    {u"BoldItalic", true, true},
    {u"BoldOblique", true, true},
    {u"Bold", true, false},
    {u"Italic", false, true},
    {u"Oblique", false, true},
    {u"Roman", false, false},
    {u"Regular", false, false},
    {u"Book", false, false},
    {u"Medium", false, false},
};

bool containsAny(const QString& family, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* word : words) {
        if (family.contains(QStringView(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace rtffonts

QFont rtfFont(const QString& name, double pointSize, bool bold, bool italic, QFont::Capitalization capitals)
{
    QString family = name.trimmed();
    const qsizetype dash = family.lastIndexOf(u'-');
    // A dash at the very start is no separator, since cutting there would leave no family.
    if (dash > 0) {
        const QStringView suffix = QStringView(family).mid(dash + 1);
        for (const rtffonts::FaceSuffix& face : rtffonts::FaceSuffixes) {
            if (suffix == QStringView(face.suffix)) {
                // A suffix can only add a style: "Helvetica-Roman" passed with bold set stays
                // bold.
                bold = bold || face.bold;
                italic = italic || face.italic;
                // The suffix is a view into the family's characters, so the loop must end once the
                // family is cut. "Helvetica-BoldOblique" is cut at 9 to "Helvetica"; an unknown
                // suffix stays part of the name.
                family.truncate(dash);
                break;
            }
        }
    }
    if (family.isEmpty())
        family = RtfDefaultFontFamily;
    QFont font;
    font.setFamily(family);
    font.setPointSizeF(pointSize > 0 ? pointSize : RtfDefaultFontSize);
    if (bold)
        font.setWeight(QFont::Bold);
    if (italic)
        font.setItalic(true);
    if (capitals != QFont::MixedCase)
        font.setCapitalization(capitals);
    return font;
}

const char* rtfFontFamilyClass(const QString& family)
{
    using rtffonts::containsAny;
    // The order of the three tests decides names that match several: "PT Sans Mono" is "fmodern"
    // rather than "fswiss", and "Microsoft Sans Serif" is "fswiss" rather than "froman".
    if (containsAny(family, {u"Mono", u"Courier", u"Menlo", u"Monaco", u"Consolas", u"Code", u"Typewriter"}))
        return "fmodern";
    if (containsAny(family,
            {u"Sans", u"Helvetica", u"Arial", u"Verdana", u"Tahoma", u"Gill", u"Futura", u"Avenir", u"Calibri",
                u"Segoe", u"Lucida Grande", u"Optima"}))
        return "fswiss";
    if (containsAny(family,
            {u"Times", u"Serif", u"Roman", u"Georgia", u"Garamond", u"Palatino", u"Baskerville", u"Cambria", u"Book",
                u"Century", u"Cochin", u"Didot", u"Hoefler", u"Charter", u"Caslon"}))
        return "froman";
    return "fnil";
}

} // namespace platform
