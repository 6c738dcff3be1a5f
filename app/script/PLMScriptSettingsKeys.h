#pragma once

#include <QString>

// Keys of the editable element dictionary: the flattened form of a script element that the script settings
// sheet's controls edit and that script format files store. Every other key is a script element key with
// the same value. Each key's text is its name.

// Position of the font's family in the font list, and the point size.
inline const QString PLMScriptSettingsFontNameIndexKey = QStringLiteral("PLMScriptSettingsFontNameIndexKey");
inline const QString PLMScriptSettingsFontSizeKey = QStringLiteral("PLMScriptSettingsFontSizeKey");
// 0 none, 1 single, 2 double.
inline const QString PLMScriptSettingsUnderlineStyleKey = QStringLiteral("PLMScriptSettingsUnderlineStyleKey");
inline const QString PLMScriptSettingsUnderlineByWordKey = QStringLiteral("PLMScriptSettingsUnderlineByWordKey");
// 0 the string below, 1 a tab character, 2 no delimiter.
inline const QString PLMScriptSettingsStyleDelimiterModeKey = QStringLiteral("PLMScriptSettingsStyleDelimiterModeKey");
inline const QString PLMScriptSettingsStyleDelimiterStringKey
    = QStringLiteral("PLMScriptSettingsStyleDelimiterStringKey");
// The line height multiple in tenths (10 single, 15 one and a half, 20 double).
inline const QString PLMScriptSettingsSpacingKey = QStringLiteral("PLMScriptSettingsSpacingKey");
// Points; 0 for none.
inline const QString PLMScriptSettingsFixedLineHeightKey = QStringLiteral("PLMScriptSettingsFixedLineHeightKey");
