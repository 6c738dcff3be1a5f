/*
 * Fills combo boxes with font families or the typefaces of one family, and maps between their
 * items and fonts. The index functions answer positions that may not exist in the given pop-up, so
 * the select functions check them against its count before changing the selection. Family names
 * and PostScript names are the keys used for matching.
 */
#include "framework/foundation/JXPopUpButtonFontAdditions.h"

#include "framework/foundation/JXFontAdditions.h"
#include "platform/text/FontManager.h"

namespace JXPopUpButtonFontAdditions {

using namespace platform;

void populateWithAvailableFonts(QComboBox& popUp)
{
    popUp.clear();
    for (const JXFontAdditions::FontMenuItem& item : JXFontAdditions::availableFontsListAsMenuItems()) {
        popUp.addItem(item.title);
        // The item just added is the last one; Qt::FontRole makes the list show the title in its
        // own font.
        popUp.setItemData(popUp.count() - 1, item.font, Qt::FontRole);
    }
}

void populateWithAvailableFontNames(QComboBox& popUp)
{
    popUp.clear();
    popUp.addItems(availableFontsList());
}

const QStringList& availableFontsList()
{
    // The list is built on the first call and kept for the life of the program, so families
    // installed later do not appear in it.
    static const QStringList list = [] {
        QStringList families = FontManager::availableFontFamilies();
        // Courier can be obtainable by name without being among the families; it is added before
        // the sort so that it lands in its alphabetical place.
        if (FontManager::fontWithName(QStringLiteral("Courier"), 12) && !families.contains(QStringLiteral("Courier")))
            families.append(QStringLiteral("Courier"));
        std::sort(families.begin(), families.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return families;
    }();
    return list;
}

int indexOfFont(const QComboBox& popUp, const QFont& font)
{
    const QString family = FontManager::familyName(font);
    const int position = int(JXFontAdditions::availableFontsList().indexOf(family));
    if (position < 0)
        return -1;
    // A pop-up filled in the order of the font list has the family at the same position, which
    // saves a search; comparing the text catches pop-ups filled differently.
    if (position < popUp.count() && popUp.itemText(position) == family)
        return position;
    const int found = popUp.findText(family, Qt::MatchExactly);
    return found >= 0 ? found : position;
}

void selectFont(QComboBox& popUp, const QFont& font)
{
    const auto selectIfPresent = [&popUp](const QFont& candidate) {
        const int index = indexOfFont(popUp, candidate);
        if (index >= 0 && index < popUp.count()) {
            popUp.setCurrentIndex(index);
            return true;
        }
        return false;
    };
    if (selectIfPresent(font))
        return;
    QFont inHand = font;
    // The fallbacks form a chain: a system font that is not present gives way to the user font,
    // and a user font that is not present gives way to Helvetica. For any other missing family the
    // selection stays as it was.
    if (FontManager::familyName(font) == FontManager::familyName(FontManager::systemFont())) {
        inHand = FontManager::userFont();
        if (selectIfPresent(inHand))
            return;
    }
    if (FontManager::familyName(inHand) == FontManager::familyName(FontManager::userFont())) {
        if (const auto helvetica = FontManager::fontWithName(QStringLiteral("Helvetica"), 12))
            selectIfPresent(*helvetica);
    }
}

QString selectedFontName(const QComboBox& popUp)
{
    const QString family = popUp.currentText();
    if (family.isEmpty())
        return QString();
    // The item's text is tried as a font name first and as a family name only after that; the size
    // of 12 has no effect on the name returned.
    if (const auto font = FontManager::fontWithName(family, 12))
        return FontManager::postScriptName(*font);
    if (const auto font = FontManager::fontWithFamily(family, 0, 5, 12))
        return FontManager::postScriptName(*font);
    return QString();
}

void populateWithAvailableTypefacesForFontFamily(QComboBox& popUp, const QString& family)
{
    popUp.clear();
    for (const FontFace& face : FontManager::availableMembersOfFontFamily(family)) {
        popUp.addItem(
            face.faceName, QVariantList {face.postScriptName, face.faceName, face.weight, qulonglong(face.traits)});
    }
}

int indexOfTypefaceForFont(const QComboBox& popUp, const QFont& font)
{
    const QString name = FontManager::postScriptName(font);
    const QList<FontFace> faces = FontManager::availableMembersOfFontFamily(FontManager::familyName(font));
    // The index counts the members of the font's own family, so it fits the pop-up only when that
    // was filled for the same family by populateWithAvailableTypefacesForFontFamily.
    for (qsizetype i = 0; i < faces.size(); ++i) {
        if (faces.at(i).postScriptName == name)
            return int(i);
    }
    return -1;
}

void selectTypefaceOfFont(QComboBox& popUp, const QFont& font)
{
    const int index = indexOfTypefaceForFont(popUp, font);
    if (index >= 0 && index < popUp.count())
        popUp.setCurrentIndex(index);
}

} // namespace JXPopUpButtonFontAdditions
