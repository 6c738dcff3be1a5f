// The program's fonts and the attributes of new text, notes, comments and synopses, read from the
// preferences at every call.
#include "app/preferences/PLMPreferences.h"

#include "app/preferences/PLMFontPreferenceKeys.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

namespace plmfontpreferences {

using platform::FontManager::systemFont;
using platform::FontManager::userFixedPitchFont;
using platform::FontManager::userFont;

// Callers build the fallback before the preference is looked up, so it is made even when a stored
// font is then used.
QFont fontOrFallback(const QString& key, const QFont& fallback)
{
    return PLMPreferenceValues::fontForKey(platform::UserDefaults::standard(), QString(key)).value_or(fallback);
}

// Only 0 and 1 name a fixed direction. Any other stored number, such as -1 or 7, gives Natural, so
// the result is always a usable direction.
platform::WritingDirection writingDirection()
{
    const qint64 stored = platform::UserDefaults::standard().integerForKey(PLMDefaultWritingDirection);
    if (stored == 0)
        return platform::WritingDirection::LeftToRight;
    if (stored == 1)
        return platform::WritingDirection::RightToLeft;
    return platform::WritingDirection::Natural;
}

// Builds the attributes from a new paragraph style, so apart from direction, alignment and the
// optional line height it keeps the style's initial settings. Without a multiple the line height
// is not touched.
platform::Attributes fontAndNaturalParagraph(const QFont& font, std::optional<double> lineHeightMultiple = {})
{
    platform::ParagraphStyle style;
    style.setBaseWritingDirection(writingDirection());
    style.setAlignment(platform::TextAlignment::Natural);
    if (lineHeightMultiple)
        style.setLineHeightMultiple(*lineHeightMultiple);
    return {{platform::FontAttributeName, QVariant::fromValue(font)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// The position is part of the stored format: setting 1 is "en", 7 is "zh-Hans" and 10 is "sv". Add
// languages only at the end, as inserting or reordering would change the meaning of numbers
// already stored. The range checks follow the array's size.
const char* const languageIdentifiers[] = {"en", "fr", "de", "es", "it", "ja", "zh-Hans", "ko", "pt-BR", "sv"};

} // namespace plmfontpreferences

using namespace plmfontpreferences;

// Like the font getters after it, this looks the font up afresh, so a changed preference shows at
// the next call without any notice.
QFont PLMPreferences::defaultHeaderBarFont()
{
    return fontOrFallback(HeaderBarFont, userFont(12));
}

QFont PLMPreferences::defaultBinderFont()
{
    return fontOrFallback(BinderFont, systemFont(11));
}

QFont PLMPreferences::defaultOutlinerFont()
{
    return fontOrFallback(OutlinerFont, systemFont(11));
}

QFont PLMPreferences::defaultOutlinerTitleFont()
{
    return fontOrFallback(OutlinerTitleFont, systemFont(11));
}

QFont PLMPreferences::defaultOutlinerSynopsisFont()
{
    return fontOrFallback(OutlinerSynopsisFont, systemFont(11));
}

QFont PLMPreferences::defaultIndexCardsTitleFont()
{
    return fontOrFallback(IndexCardsTitleFont, userFixedPitchFont(14));
}

QFont PLMPreferences::defaultPhotographsTitleFont()
{
    return fontOrFallback(PhotographsTitleFont, userFont(12));
}

// The key and fallback are the same as in defaultSynopsisAttributes, so card text and new synopses
// use the same font.
QFont PLMPreferences::defaultIndexCardsTextFont()
{
    return fontOrFallback(IndexCardsTextFont, userFixedPitchFont());
}

// Bold is applied to the fallback alone; a stored font is returned with the traits it has.
QFont PLMPreferences::defaultIndexCardsStampFont()
{
    return fontOrFallback(
        StatusStampFont, platform::FontManager::convertFontToHaveTrait(userFont(16), platform::BoldFontMask));
}

QFont PLMPreferences::defaultEditPlumeningsTitleFont()
{
    return fontOrFallback(EditPlumeningsTitleFont, userFont());
}

// Gives no value when the preference yields no attributes, so callers must check. The notes,
// comment and synopsis attributes, in contrast, always exist because they are built on a fallback
// font.
std::optional<platform::Attributes> PLMPreferences::defaultTextAttributes()
{
    std::optional<platform::Attributes> attributes
        = PLMPreferenceValues::attributesForKey(platform::UserDefaults::standard(), PLMEditorTextAttributes);
    if (!attributes)
        return std::nullopt;
    const QVariant stored = attributes->value(platform::ParagraphStyleAttributeName);
    // A missing or unconvertible paragraph style is replaced by a new one, so the direction below
    // always has a style to go into.
    platform::ParagraphStyle style = stored.canConvert<platform::ParagraphStyle>()
        ? stored.value<platform::ParagraphStyle>()
        : platform::ParagraphStyle();
    // The direction preference replaces the one saved in the stored style; the style's other
    // settings stay.
    style.setBaseWritingDirection(writingDirection());
    attributes->insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    return attributes;
}

// Notes are the one kind of text here given a line height multiple, 1.2.
platform::Attributes PLMPreferences::defaultNotesAttributes()
{
    return fontAndNaturalParagraph(fontOrFallback(NotesFont, userFont()), 1.2);
}

platform::Attributes PLMPreferences::defaultInspectorCommentAttributes()
{
    return fontAndNaturalParagraph(fontOrFallback(CommentsFont, systemFont()));
}

platform::Attributes PLMPreferences::defaultSynopsisAttributes()
{
    return fontAndNaturalParagraph(fontOrFallback(IndexCardsTextFont, userFixedPitchFont()));
}

// Turns three export preferences into a list of excluded elements; the other two entries of the
// result are fixed. With document type 2, styling 1 and whitespace preserved, the list holds the
// ten older element names and "STYLE", eleven in all.
QVariantMap PLMPreferences::defaultHTMLAttributes()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const qint64 documentType = defaults.integerForKey(QStringLiteral("PLMHTMLExportDocumentType"));
    const qint64 styling = defaults.integerForKey(QStringLiteral("PLMHTMLExportStyling"));
    QStringList excluded;
    // Type 1 excludes only "XML", type 2 only the older elements, and type 3 neither. Any other
    // number, 0 included, excludes both.
    if (documentType != 2 && documentType != 3)
        excluded << QStringLiteral("XML");
    if (documentType != 1 && documentType != 3) {
        excluded << QStringLiteral("APPLET") << QStringLiteral("BASEFONT") << QStringLiteral("CENTER")
                 << QStringLiteral("DIR") << QStringLiteral("FONT") << QStringLiteral("ISINDEX")
                 << QStringLiteral("MENU") << QStringLiteral("S") << QStringLiteral("STRIKE") << QStringLiteral("U");
    }
    // The levels build on each other: 1 drops "STYLE", 2 drops "STYLE" and "SPAN", and any other
    // value drops neither.
    if (styling == 1 || styling == 2)
        excluded << QStringLiteral("STYLE");
    if (styling == 2)
        excluded << QStringLiteral("SPAN");
    if (!defaults.boolForKey(QStringLiteral("PLMHTMLExportPreservesWhitespace"))) {
        excluded << QStringLiteral("Apple-converted-space") << QStringLiteral("Apple-converted-tab")
                 << QStringLiteral("Apple-interchange-newline");
    }
    return {{QStringLiteral("CharacterEncoding"), 4}, {QStringLiteral("PrefixSpaces"), 2},
        {QStringLiteral("ExcludedElements"), excluded}};
}

// Pairs each preference key with the text attribute name under which its colour is returned. A
// colour that is not valid is left out, so callers may find two, one or no entries.
QVariantMap PLMPreferences::defaultSnapshotComparisonTextColors()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QVariantMap colors;
    for (const auto& [key, name] :
        {std::pair {QStringLiteral("PLMSnapshotComparisonOldTextColor"), JXOldTextForegroundColor},
            std::pair {QStringLiteral("PLMSnapshotComparisonNewTextColor"), JXNewTextForegroundColor}}) {
        const QColor color = defaults.colorForKey(key);
        if (color.isValid())
            colors.insert(name, color);
    }
    return colors;
}

// Returns the stored number without a range check; languageIdentifierForUILanguage does that when
// the number is turned into a language.
int PLMPreferences::userInterfaceLanguageSetting()
{
    return int(platform::UserDefaults::standard().integerForKey(PLMUILanguage));
}

// Settings count from 1 and the array from 0, so 3 reads index 2, "de". 0 and 11 lie outside and
// give a null string.
QString PLMPreferences::languageIdentifierForUILanguage(int language)
{
    if (language < 1 || language > int(std::size(languageIdentifiers)))
        return QString();
    return QString::fromLatin1(languageIdentifiers[language - 1]);
}

// Keeps two preferences in step: the number shown as the choice and the ordered language list.
void PLMPreferences::setUserInterfaceLanguageSetting(int language)
{
    // The window offers 0 to 10 only; any other value would store a language no list can name.
    if (language < 0 || language > int(std::size(languageIdentifiers)))
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Choosing the current setting again returns here, so the language list is not reordered.
    if (language == userInterfaceLanguageSetting())
        return;
    defaults.setInteger(PLMUILanguage, language);
    // 0 stands for no chosen language: the list is removed, and there is no identifier to put
    // first.
    if (language == 0) {
        defaults.removeObject(PLMAppleLanguages);
        return;
    }
    const QString identifier = languageIdentifierForUILanguage(language);
    QStringList languages = defaults.stringArrayForKey(PLMAppleLanguages);
    // Removing before prepending moves the language to the front without a duplicate: choosing 3
    // with fr, en, de gives de, fr, en. The match is exact, so an entry "de-DE" would stay where
    // it is.
    languages.removeAll(identifier);
    languages.prepend(identifier);
    defaults.setObject(PLMAppleLanguages, languages);
}
