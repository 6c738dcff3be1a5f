// The program's fonts and the attributes of new text, notes, comments and synopses, read from the
// preferences at every call.
#include "app/preferences/PLMPreferencesPanelController.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferences/PLMPreferencesWindow.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

namespace plmfontpreferences {

using platform::FontManager::systemFont;
using platform::FontManager::userFixedPitchFont;
using platform::FontManager::userFont;

// Serves the static default getters, which must always return a font. The window's own getters use
// windowFont instead, which can report that a stored value does not read.
QFont fontOrFallback(const QString& key, const QFont& fallback)
{
    return PLMPreferenceValues::fontForKey(platform::UserDefaults::standard(), QString(key)).value_or(fallback);
}

// Read at each call, so text attributes made after a change of the preference carry the new
// direction; attributes handed out earlier are not altered.
platform::WritingDirection writingDirection()
{
    const qint64 stored = platform::UserDefaults::standard().integerForKey(PLMDefaultWritingDirection);
    if (stored == 0)
        return platform::WritingDirection::LeftToRight;
    if (stored == 1)
        return platform::WritingDirection::RightToLeft;
    return platform::WritingDirection::Natural;
}

// The alignment is left natural while the base direction is set explicitly, so the preference acts
// through the direction alone. The line height is passed only for notes.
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

// The window's font getter: the stored font; the fallback when nothing is stored; no font when the stored
// value does not read.
std::optional<QFont> windowFont(const QString& key, const QFont& fallback)
{
    // The raw value is fetched first because the two failures must stay apart: nothing stored
    // gives the fallback, whereas a stored value that cannot be read gives an empty result and not
    // a font the user never chose.
    const QVariant stored = platform::UserDefaults::standard().objectForKey(key);
    if (!stored.isValid())
        return fallback;
    return PLMPreferenceValues::fontFromValue(stored);
}

// An empty font is ignored, so a setter cannot clear a preference; the stored font stays. The font
// is written through the shared controller in the form made by fontValue.
void setWindowFont(const QString& key, const std::optional<QFont>& font)
{
    if (font)
        platform::UserDefaultsController::shared().setValue(key, PLMPreferenceValues::fontValue(*font));
}

// These strings are the names under which fonts are stored, so changing one would leave a user's
// saved font unread. The static getters and the window's accessors share the constants, which
// keeps both on the same preference. They are set up during static initialization, so code in
// other files that runs at that stage must not rely on them.
const QString HeaderBarFont = QStringLiteral("PLMHeaderBarFont");
const QString BinderFont = QStringLiteral("PLMBinderFont");
const QString OutlinerFont = QStringLiteral("PLMOutlinerFont");
const QString OutlinerTitleFont = QStringLiteral("PLMOutlinerTitleFont");
const QString OutlinerSynopsisFont = QStringLiteral("PLMOutlinerSynopsisFont");
const QString IndexCardsTitleFont = QStringLiteral("PLMIndexCardsTitleFont");
const QString PhotographsTitleFont = QStringLiteral("PLMPhotographsTitleFont");
const QString IndexCardsTextFont = QStringLiteral("PLMIndexCardsTextFont");
const QString StatusStampFont = QStringLiteral("PLMStatusStampFont");
const QString NotesFont = QStringLiteral("PLMNotesFont");
const QString CommentsFont = QStringLiteral("PLMCommentsFont");
// Used by the window's getter and setter only; there is no static default getter for footnotes
// among the methods below. The same holds for PlainTextImportFont.
const QString FootnotesFont = QStringLiteral("PLMFootnotesFont");
const QString EditPlumeningsTitleFont = QStringLiteral("PLMEditPlumeningsTitleFont");
const QString PlainTextImportFont = QStringLiteral("PLMPlainTextImportFont");

// Setting n stands for entry n - 1, which leaves 0 free to mean no chosen language. Both the
// identifier lookup and the setter take their upper limit from this array, so a language appended
// here is accepted by both.
const char* const languageIdentifiers[] = {"en", "fr", "de", "es", "it", "ja", "zh-Hans", "ko", "pt-BR", "sv"};

} // namespace plmfontpreferences

using namespace plmfontpreferences;

// The static getters from here on return a font in every case, where the window's getters of
// similar name return an optional one. The fallbacks are also set separately: with nothing stored
// this gives userFont(12), while headerBarFont gives systemFont(11).
QFont PLMPreferencesPanelController::defaultHeaderBarFont()
{
    return fontOrFallback(HeaderBarFont, userFont(12));
}

QFont PLMPreferencesPanelController::defaultBinderFont()
{
    return fontOrFallback(BinderFont, systemFont(11));
}

QFont PLMPreferencesPanelController::defaultOutlinerFont()
{
    return fontOrFallback(OutlinerFont, systemFont(11));
}

QFont PLMPreferencesPanelController::defaultOutlinerTitleFont()
{
    return fontOrFallback(OutlinerTitleFont, systemFont(11));
}

QFont PLMPreferencesPanelController::defaultOutlinerSynopsisFont()
{
    return fontOrFallback(OutlinerSynopsisFont, systemFont(11));
}

QFont PLMPreferencesPanelController::defaultIndexCardsTitleFont()
{
    return fontOrFallback(IndexCardsTitleFont, userFixedPitchFont(14));
}

QFont PLMPreferencesPanelController::defaultPhotographsTitleFont()
{
    return fontOrFallback(PhotographsTitleFont, userFont(12));
}

// defaultSynopsisAttributes reads the same key with the same fallback, so a change to one fallback
// should be made to both.
QFont PLMPreferencesPanelController::defaultIndexCardsTextFont()
{
    return fontOrFallback(IndexCardsTextFont, userFixedPitchFont());
}

// The stored font is not made bold, so a user's plain choice is respected. The conversion applies
// only to the 16 point fallback.
QFont PLMPreferencesPanelController::defaultIndexCardsStampFont()
{
    return fontOrFallback(
        StatusStampFont, platform::FontManager::convertFontToHaveTrait(userFont(16), platform::BoldFontMask));
}

QFont PLMPreferencesPanelController::defaultEditPlumeningsTitleFont()
{
    return fontOrFallback(EditPlumeningsTitleFont, userFont());
}

// Starts from the stored editor attributes and replaces just the writing direction in their
// paragraph style. The result is a copy: the stored preference is not changed.
std::optional<platform::Attributes> PLMPreferencesPanelController::defaultTextAttributes()
{
    std::optional<platform::Attributes> attributes
        = PLMPreferenceValues::attributesForKey(platform::UserDefaults::standard(), PLMEditorTextAttributes);
    // No fallback is made up here, so the caller has to decide what new text looks like when no
    // attributes can be read.
    if (!attributes)
        return std::nullopt;
    const QVariant stored = attributes->value(platform::ParagraphStyleAttributeName);
    // Checks the conversion first so that a missing or foreign value leads to a new style, and the
    // insert below then adds a style where there was none.
    platform::ParagraphStyle style = stored.canConvert<platform::ParagraphStyle>()
        ? stored.value<platform::ParagraphStyle>()
        : platform::ParagraphStyle();
    style.setBaseWritingDirection(writingDirection());
    attributes->insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    return attributes;
}

// Combines the notes font with a line height multiple of 1.2. The multiple is fixed here and is
// not part of the font preference, so setNotesFont does not affect it.
platform::Attributes PLMPreferencesPanelController::defaultNotesAttributes()
{
    return fontAndNaturalParagraph(fontOrFallback(NotesFont, userFont()), 1.2);
}

// Falls back to the system font at its default size, while the window's commentsFont falls back to
// userFont(10).
platform::Attributes PLMPreferencesPanelController::defaultInspectorCommentAttributes()
{
    return fontAndNaturalParagraph(fontOrFallback(CommentsFont, systemFont()));
}

platform::Attributes PLMPreferencesPanelController::defaultSynopsisAttributes()
{
    return fontAndNaturalParagraph(fontOrFallback(IndexCardsTextFont, userFixedPitchFont()));
}

// Starts with nothing excluded and adds names according to each preference in turn, so the three
// choices are independent. Document type 3 with styling 0 and whitespace preserved leaves the list
// empty; the same with styling 2 leaves "STYLE" and "SPAN".
QVariantMap PLMPreferencesPanelController::defaultHTMLAttributes()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const qint64 documentType = defaults.integerForKey(QStringLiteral("PLMHTMLExportDocumentType"));
    const qint64 styling = defaults.integerForKey(QStringLiteral("PLMHTMLExportStyling"));
    QStringList excluded;
    if (documentType != 2 && documentType != 3)
        excluded << QStringLiteral("XML");
    // Types 1 and 3 keep these older elements. Type 2 and any unknown number exclude them.
    if (documentType != 1 && documentType != 3) {
        excluded << QStringLiteral("APPLET") << QStringLiteral("BASEFONT") << QStringLiteral("CENTER")
                 << QStringLiteral("DIR") << QStringLiteral("FONT") << QStringLiteral("ISINDEX")
                 << QStringLiteral("MENU") << QStringLiteral("S") << QStringLiteral("STRIKE") << QStringLiteral("U");
    }
    if (styling == 1 || styling == 2)
        excluded << QStringLiteral("STYLE");
    if (styling == 2)
        excluded << QStringLiteral("SPAN");
    // The test is inverted: the three names are excluded when whitespace is not to be preserved.
    if (!defaults.boolForKey(QStringLiteral("PLMHTMLExportPreservesWhitespace"))) {
        excluded << QStringLiteral("Apple-converted-space") << QStringLiteral("Apple-converted-tab")
                 << QStringLiteral("Apple-interchange-newline");
    }
    return {{QStringLiteral("CharacterEncoding"), 4}, {QStringLiteral("PrefixSpaces"), 2},
        {QStringLiteral("ExcludedElements"), excluded}};
}

QVariantMap PLMPreferencesPanelController::defaultSnapshotComparisonTextColors()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QVariantMap colors;
    // The left side of each pair is the preference to read and the right side the attribute name
    // used as the result's key. A further colour needs only another pair.
    for (const auto& [key, name] :
        {std::pair {QStringLiteral("PLMSnapshotComparisonOldTextColor"), JXOldTextForegroundColor},
            std::pair {QStringLiteral("PLMSnapshotComparisonNewTextColor"), JXNewTextForegroundColor}}) {
        const QColor color = defaults.colorForKey(key);
        // Leaving out an invalid colour lets the caller tell a missing preference from a real
        // colour by looking for the key.
        if (color.isValid())
            colors.insert(name, color);
    }
    return colors;
}

int PLMPreferencesPanelController::userInterfaceLanguageSetting()
{
    return int(platform::UserDefaults::standard().integerForKey(PLMUILanguage));
}

// Accepts any number, including one read unchecked from the preferences. 2 gives "fr"; -1, 0 and
// 11 give a null string, so the array is never read outside its bounds.
QString PLMPreferencesPanelController::languageIdentifierForUILanguage(int language)
{
    if (language < 1 || language > int(std::size(languageIdentifiers)))
        return QString();
    return QString::fromLatin1(languageIdentifiers[language - 1]);
}

// Stores the number first and then brings the language list into line with it. The range check at
// the top guarantees that the identifier looked up further down is never null.
void PLMPreferencesPanelController::setUserInterfaceLanguageSetting(int language)
{
    // The window offers 0 to 10 only; any other value would store a language no list can name.
    if (language < 0 || language > int(std::size(languageIdentifiers)))
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Compares with the stored number, not with the list, so a list changed elsewhere is left
    // alone when the same language is chosen again.
    if (language == userInterfaceLanguageSetting())
        return;
    defaults.setInteger(PLMUILanguage, language);
    if (language == 0) {
        // Returning after the removal matters, because the steps below would store a list again,
        // with a null identifier in front.
        defaults.removeObject(PLMAppleLanguages);
        return;
    }
    const QString identifier = languageIdentifierForUILanguage(language);
    QStringList languages = defaults.stringArrayForKey(PLMAppleLanguages);
    // Taking the identifier out before putting it first keeps the other languages in their order
    // as later choices. With en, ja, fr stored, setting 6 gives ja, en, fr.
    languages.removeAll(identifier);
    languages.prepend(identifier);
    defaults.setObject(PLMAppleLanguages, languages);
}

// This and the getters below return an empty result only when a stored value does not read as a
// font, so callers must test for it.
std::optional<QFont> PLMPreferencesPanelController::headerBarFont() const
{
    return windowFont(HeaderBarFont, systemFont(11));
}

void PLMPreferencesPanelController::setHeaderBarFont(const std::optional<QFont>& font)
{
    setWindowFont(HeaderBarFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::binderFont() const
{
    return windowFont(BinderFont, systemFont(11));
}

// Returns early on an empty font, so the buttons are refreshed only after a font was really
// stored.
void PLMPreferencesPanelController::setBinderFont(const std::optional<QFont>& font)
{
    if (!font)
        return;
    // Stored before the refresh, so anything the refresh reads through binderFont is already the
    // new font.
    setWindowFont(BinderFont, font);
    // The window may not exist when a font is set; the preference is then stored without a
    // refresh.
    if (m_window)
        m_window->updateBinderBoldAndItalicFontButtons();
}

std::optional<QFont> PLMPreferencesPanelController::outlinerFont() const
{
    return windowFont(OutlinerFont, systemFont(11));
}

// The outliner's text, title and synopsis fonts have separate keys, so setting this one leaves the
// other two as they are.
void PLMPreferencesPanelController::setOutlinerFont(const std::optional<QFont>& font)
{
    setWindowFont(OutlinerFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::outlinerTitleFont() const
{
    return windowFont(OutlinerTitleFont, systemFont(11));
}

// The font goes into the preferences first and the window's outliner buttons are updated after it,
// if there is a window.
void PLMPreferencesPanelController::setOutlinerTitleFont(const std::optional<QFont>& font)
{
    setWindowFont(OutlinerTitleFont, font);
    if (m_window)
        m_window->updateOutlinerBoldAndItalicFontButtons();
}

std::optional<QFont> PLMPreferencesPanelController::outlinerSynopsisFont() const
{
    return windowFont(OutlinerSynopsisFont, systemFont(11));
}

void PLMPreferencesPanelController::setOutlinerSynopsisFont(const std::optional<QFont>& font)
{
    setWindowFont(OutlinerSynopsisFont, font);
}

// With nothing stored, the window shows systemFont(14), while defaultIndexCardsTitleFont gives the
// fixed pitch font at the same size.
std::optional<QFont> PLMPreferencesPanelController::indexCardsTitleFont() const
{
    return windowFont(IndexCardsTitleFont, systemFont(14));
}

void PLMPreferencesPanelController::setIndexCardsTitleFont(const std::optional<QFont>& font)
{
    setWindowFont(IndexCardsTitleFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::photographsTitleFont() const
{
    return windowFont(PhotographsTitleFont, systemFont(14));
}

void PLMPreferencesPanelController::setPhotographsTitleFont(const std::optional<QFont>& font)
{
    setWindowFont(PhotographsTitleFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::indexCardsTextFont() const
{
    return windowFont(IndexCardsTextFont, systemFont(12));
}

// The key is shared with defaultSynopsisAttributes, so this also changes the font of synopses made
// afterwards.
void PLMPreferencesPanelController::setIndexCardsTextFont(const std::optional<QFont>& font)
{
    setWindowFont(IndexCardsTextFont, font);
}

// Shares its key with defaultIndexCardsStampFont despite the different name, so a font set here is
// the one used for the stamp.
std::optional<QFont> PLMPreferencesPanelController::statusStampFont() const
{
    return windowFont(StatusStampFont, systemFont(12));
}

void PLMPreferencesPanelController::setStatusStampFont(const std::optional<QFont>& font)
{
    setWindowFont(StatusStampFont, font);
}

// Uses the same userFont() fallback as defaultNotesAttributes, so with nothing stored the window
// and new notes agree on the font.
std::optional<QFont> PLMPreferencesPanelController::notesFont() const
{
    return windowFont(NotesFont, userFont());
}

void PLMPreferencesPanelController::setNotesFont(const std::optional<QFont>& font)
{
    setWindowFont(NotesFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::commentsFont() const
{
    return windowFont(CommentsFont, userFont(10));
}

// Takes effect in the next defaultInspectorCommentAttributes call; attributes already handed out
// keep their font.
void PLMPreferencesPanelController::setCommentsFont(const std::optional<QFont>& font)
{
    setWindowFont(CommentsFont, font);
}

// Has the same fallback as commentsFont but its own key, so the two can be set apart.
std::optional<QFont> PLMPreferencesPanelController::footnotesFont() const
{
    return windowFont(FootnotesFont, userFont(10));
}

void PLMPreferencesPanelController::setFootnotesFont(const std::optional<QFont>& font)
{
    setWindowFont(FootnotesFont, font);
}

std::optional<QFont> PLMPreferencesPanelController::editPlumeningsTitleFont() const
{
    return windowFont(EditPlumeningsTitleFont, userFont());
}

void PLMPreferencesPanelController::setEditPlumeningsTitleFont(const std::optional<QFont>& font)
{
    setWindowFont(EditPlumeningsTitleFont, font);
}

// Falls back to the fixed pitch font, unlike the window's other getters, which fall back to system
// or user fonts.
std::optional<QFont> PLMPreferencesPanelController::plainTextImportFont() const
{
    return windowFont(PlainTextImportFont, userFixedPitchFont());
}

// As with the other setters, an empty font leaves the stored one in place, so the font read back
// can differ from the argument.
void PLMPreferencesPanelController::setPlainTextImportFont(const std::optional<QFont>& font)
{
    setWindowFont(PlainTextImportFont, font);
}
