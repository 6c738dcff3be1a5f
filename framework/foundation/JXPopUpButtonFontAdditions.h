#pragma once

#include "framework/AppKitExport.h"

#include <QComboBox>
#include <QFont>
#include <QString>
#include <QStringList>

// Pop-up buttons (combo boxes) of font families and of one family's faces.
namespace JXPopUpButtonFontAdditions {

// Replaces the items by the font menu's families, each shown in its own font.
JX_EXPORT void populateWithAvailableFonts(QComboBox& popUp);
// Replaces the items by plain items, one per name of availableFontsList().
JX_EXPORT void populateWithAvailableFontNames(QComboBox& popUp);
// The pop-ups' family list: the installed families and, when Courier exists, "Courier"; sorted
// case-insensitively. Built once.
JX_EXPORT const QStringList& availableFontsList();
// The index of the item of the font's family; -1 when the family is not in the list.
JX_EXPORT int indexOfFont(const QComboBox& popUp, const QFont& font);
// Selects the font's family; for the system font's family the user font's; for the user font's family
// (when not in the pop-up) Helvetica; otherwise the selection stays.
JX_EXPORT void selectFont(QComboBox& popUp, const QFont& font);
// The PostScript name of the regular face of the selected family; null when there is none.
JX_EXPORT QString selectedFontName(const QComboBox& popUp);
// Replaces the items by one per face of the family, titled with the face name; each item's data (user role)
// is the face's description: PostScript name, face name, weight (0..15) and traits.
JX_EXPORT void populateWithAvailableTypefacesForFontFamily(QComboBox& popUp, const QString& family);
JX_EXPORT int indexOfTypefaceForFont(const QComboBox& popUp, const QFont& font);
JX_EXPORT void selectTypefaceOfFont(QComboBox& popUp, const QFont& font);

} // namespace JXPopUpButtonFontAdditions
