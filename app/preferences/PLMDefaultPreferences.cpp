// The table of application defaults and their registration at launch.
#include "app/preferences/PLMPreferences.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXFontAdditions.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/SpellChecker.h"

#include <QDir>
#include <QStandardPaths>

namespace plmdefaultpreferences {

using platform::FontManager::systemFont;
using platform::FontManager::userFixedPitchFont;
using platform::FontManager::userFont;

// Components run from 0 to 1. The result is the encoded form the defaults store, not a QColor, so
// it can go into the table as it is. The casts are there because Qt 6's fromRgbF takes floats.
QVariant rgb(double red, double green, double blue)
{
    return platform::UserDefaults::encodeColor(QColor::fromRgbF(float(red), float(green), float(blue)));
}

QVariant grey(double white)
{
    return rgb(white, white, white);
}

// These two are filled while the program's globals are being initialized. appearanceColors copies
// them on its first call and keeps the copies, so that call must not come from another file's
// static initializer: it could find both still invalid and store empty colours for good.
const QVariant white = grey(1.0);
const QVariant black = grey(0.0);

QVariant system(const char* role)
{
    return platform::systemColorReference(QString::fromLatin1(role));
}

// The flag goes to fontValue unchanged. In this table it is true just for the notes font and the
// plain text import font, which are taken at whatever size the user's font has.
QVariant font(const QFont& value, bool atDefaultSize = false)
{
    return PLMPreferenceValues::fontValue(value, atDefaultSize);
}

// Compares the whole string with the two- and three-letter codes: "ko" and "kor" match, "ko_KR"
// does not. The Korean branches for the outliner and title fonts depend on this answer.
bool isKorean(const QString& language)
{
    return language == QLatin1String("ko") || language == QLatin1String("kor");
}

// The font and paragraph style of new editor text.
platform::Attributes editorTextAttributes(const QFont& editorFont)
{
    platform::ParagraphStyle style;
    style.setAlignment(platform::TextAlignment::Left);
    style.setFirstLineHeadIndent(18);
    // A factor on the font's own line height, so the spacing follows whichever font editorFont
    // finds.
    style.setLineHeightMultiple(1.1);
    // The stops stand 18 apart up to 108 and 36 apart from there to 216. The first one falls on
    // the first-line indent set above, so changing one of the two numbers alone breaks that
    // alignment.
    QList<platform::TextTab> tabs;
    for (const double location : {18.0, 36.0, 54.0, 72.0, 90.0, 108.0, 144.0, 180.0, 216.0})
        tabs.append(platform::TextTab(platform::TextAlignment::Left, location));
    style.setTabStops(tabs);
    return {{platform::FontAttributeName, QVariant::fromValue(editorFont)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Each family brings its own size, so the default size depends on the font found: 13 for Palatino,
// 14 for Cochin, 12 for Arial. Palatino leads the list and Arial closes it, so reordering the
// entries can change the font new text starts in.
QFont editorFont(const PLMPreferencesEnvironment& environment)
{
    QVariantList candidates;
    for (const auto& [name, size] :
        std::initializer_list<std::pair<const char*, int>> {{"Palatino", 13}, {"Cochin", 14}, {"Optima", 13},
            {"Times New Roman", 12}, {"Cambria", 12}, {"Helvetica", 12}, {"Arial", 12}}) {
        candidates.append(
            QVariantMap {{QStringLiteral("Name"), QString::fromLatin1(name)}, {QStringLiteral("Size"), size}});
    }
    return JXFontAdditions::firstAvailableFontForFontInfo(candidates, environment.fontWithName);
}

// Tries in order: for Korean, the Korean font at 22 in bold; otherwise Palatino at 22 as it is
// found, with no bold added; last, the user's font in bold at its own size, which need not be 22.
QFont plumeningsTitleFont(const PLMPreferencesEnvironment& environment)
{
    using platform::FontManager::convertFontToHaveTrait;
    if (isKorean(environment.language))
        return convertFontToHaveTrait(
            JXFontAdditions::koreanFontOfSize(22, environment.fontWithName), platform::BoldFontMask);
    // The lookup may find nothing, hence the test before the font is dereferenced. An environment
    // built by hand has to provide fontWithName, since it is called here without a check.
    if (const auto palatino = environment.fontWithName(QStringLiteral("Palatino"), 22))
        return *palatino;
    return convertFontToHaveTrait(userFont(), platform::BoldFontMask);
}

// Asks for the system font through its family so that a weight can be named. When the family has
// no face for it, the bold system font at the same size of 12 stands in.
QFont indexCardsTitleFont()
{
    const QString family = platform::FontManager::familyName(systemFont(12));
    if (const auto found = platform::FontManager::fontWithFamily(family, 0, 8, 12))
        return *found;
    return platform::FontManager::boldSystemFont(12);
}

// Only works out the path; the folder is not created here. Its name is localized, so the default
// can differ with the program's language. Without a Documents location the home folder takes its
// place.
QString scratchPadNotesFolderPath()
{
    const QString name = platform::localized("Plumener Scratchpad Notes");
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    const QString base = documents.isEmpty() ? QDir::homePath() : documents.first();
    return QDir(base).filePath(name);
}

// The list keeps the order of the pairs below. Each arrow made with two hyphens has a second entry
// with an em dash, so text where the hyphens have already become a dash is covered too: both -->
// and an em dash followed by > give U+2192.
QVariantList symbolAndTextSubstitutions()
{
    const QChar emDash(0x2014);
    const std::pair<QString, QString> pairs[]
        = {{QStringLiteral("(c)"), QString(QChar(0x00A9))}, {QStringLiteral("(r)"), QString(QChar(0x00AE))},
            {QStringLiteral("(tm)"), QString(QChar(0x2122))}, {QStringLiteral("-->"), QString(QChar(0x2192))},
            {QString(emDash) + u'>', QString(QChar(0x2192))}, {QStringLiteral("<--"), QString(QChar(0x2190))},
            {u'<' + QString(emDash), QString(QChar(0x2190))}, {QStringLiteral("==>"), QString(QChar(0x21D2))},
            {QStringLiteral("<=="), QString(QChar(0x21D0))}, {QStringLiteral("1/2"), QString(QChar(0x00BD))},
            {QStringLiteral("1/3"), QString(QChar(0x2153))}, {QStringLiteral("2/3"), QString(QChar(0x2154))},
            {QStringLiteral("1/4"), QString(QChar(0x00BC))}, {QStringLiteral("3/4"), QString(QChar(0x00BE))},
            {QStringLiteral("teh"), QStringLiteral("the")}, {QStringLiteral("tehn"), QStringLiteral("then")}};
    QVariantList list;
    for (const auto& [replace, replacement] : pairs)
        list.append(
            QVariantMap {{QStringLiteral("textToReplace"), replace}, {QStringLiteral("replacementText"), replacement}});
    return list;
}

QVariantList importableTextTypes()
{
    QVariantList list;
    for (const char* extension : {"log", "markdown", "md", "mmd", "tex", "xml"})
        list.append(QVariantMap {{QStringLiteral("Extension"), QString::fromLatin1(extension)}});
    return list;
}

// The typed helpers keep each value's QVariant type: true goes in as a bool, where addIntegers
// would store 1. A key already in the table is replaced without notice, here and in the three
// helpers below.
void addBooleans(QVariantMap& table, std::initializer_list<std::pair<const char*, bool>> entries)
{
    for (const auto& [key, value] : entries)
        table.insert(QString::fromLatin1(key), value);
}

void addIntegers(QVariantMap& table, std::initializer_list<std::pair<const char*, int>> entries)
{
    for (const auto& [key, value] : entries)
        table.insert(QString::fromLatin1(key), value);
}

void addReals(QVariantMap& table, std::initializer_list<std::pair<const char*, double>> entries)
{
    for (const auto& [key, value] : entries)
        table.insert(QString::fromLatin1(key), value);
}

// Keys are read as Latin-1 but values as UTF-8, so a default text may hold characters outside
// Latin-1; the keys may not.
void addTexts(QVariantMap& table, std::initializer_list<std::pair<const char*, const char*>> entries)
{
    for (const auto& [key, value] : entries)
        table.insert(QString::fromLatin1(key), QString::fromUtf8(value));
}

// One colour preference with its value for each appearance. The key is the base name;
// defaultDynamicAppearanceColors adds the Light and Dark endings, so it must not carry one itself.
struct ColorPair {
    const char* key;
    QVariant light;
    QVariant dark;
};

const QList<ColorPair>& appearanceColors()
{
    // Built once, on the first call, which is also when system() runs for its entries; later calls
    // return the same list. A new colour needs just one line here to get both of its keys into the
    // defaults.
    static const QList<ColorPair> colors {
        {"PLMBinderBackgroundColor", white, grey(0.15)},
        {"PLMSearchResultsBackgroundColor", rgb(0.94, 0.86, 1.0), rgb(0.25, 0.23, 0.28)},
        {"PLMOutlinerBackgroundColor", white, grey(0.16)},
        {"PLMOutlinerGridColor", grey(0.86), grey(0.29)},
        {"PLMMediaBackgroundColor", white, grey(0.15)},
        {"PLMCommentPaneBackgroundColor", white, grey(0.15)},
        {"PLMScratchpadTextBackgroundColor", system("textBackground"), grey(0.18)},
        {"PLMTextBackgroundColor", white, grey(0.18)},
        {"PLMFixedWidthBackgroundColor", white, grey(0.15)},
        {"PLMPageBackgroundColor", system("windowBackground"), grey(0.15)},
        {"PLMPlumeningTitlesForegroundColor", black, white},
        {"PLMPlumeningTitlesBackgroundColor", grey(0.98), grey(0.15)},
        {"PLMNotesBackgroundColor", rgb(1.0, 0.99, 0.95), grey(0.18)},
        {"PLMFootnoteCommentsBackgroundColor", grey(0.96), grey(0.18)},
        {"PLMSearchHighlightColor", rgb(1.0, 0.95, 0.33), grey(0.43)},
        {"PLMSearchUnderlineColor", rgb(0.87, 0.7, 0.0), grey(0.3)},
        {"PLMInvisibleCharactersColor", system("invisibleCharacters"), system("invisibleCharacters")},
        {"PLMInsertionPointColor", system("textInsertionPoint"), system("textInsertionPoint")},
        {"PLMTextSelectionColor", system("selectedTextBackground"), system("selectedTextBackground")},
        {"PLMCurrentLineHighlightColor", rgb(1.0, 0.98, 0.89), grey(0.22)},
        {"PLMTextLinkColor", system("link"), system("link")},
        {"PLMOutlinerGroupTitleTextColor", rgb(0.21, 0.43, 0.71), rgb(0.53, 0.75, 0.89)},
        {"PLMOutlinerSynopsisTextColor", black, white},
        {"PLMBookmarksPreviewTextBackgroundColor", white, grey(0.18)},
        {"PLMCorkboardBackgroundColor", rgb(1.0, 0.98, 0.96), rgb(0.21, 0.18, 0.16)},
        {"PLMCorkboardFreeformBackgroundColor", grey(0.98), grey(0.15)},
        {"PLMCorkboardLabelViewBackgroundColor", grey(0.98), grey(0.15)},
        {"PLMIndexCardsBackgroundColor", white, grey(0.18)},
        {"PLMIndexCardsStampColor", rgb(0.97, 0.79, 0.74), rgb(0.64, 0.54, 0.58)},
        {"PLMFullScreenTextColor", grey(0.1), rgb(0.66, 0.69, 0.75)},
        {"PLMFullScreenInspectorTextColor", grey(0.1), white},
        {"PLMFullScreenPaperColor", grey(0.97), rgb(0.13, 0.15, 0.19)},
        {"PLMFullScreenBackgroundColor", grey(0.1), rgb(0.08, 0.11, 0.15)},
        {"PLMFullScreenPlumeningTitlesForegroundColor", grey(0.1), rgb(0.66, 0.69, 0.75)},
        {"PLMFullScreenPlumeningTitlesBackgroundColor", grey(0.93), rgb(0.08, 0.11, 0.15)},
        // The newest systems take the text insertion point colour in both appearances.
        {"PLMFullScreenInsertionPointColor", system("textInsertionPoint"), system("textInsertionPoint")},
        {"PLMFullScreenSelectionColor", system("selectedTextBackground"), system("selectedTextBackground")},
        {"PLMFullScreenCurrentLineHighlightColor", grey(0.91), rgb(0.08, 0.11, 0.15)},
        {"PLMFullScreenSynopsisBackgroundColor", grey(0.97), grey(0.18)},
        {"PLMFullScreenNotesBackgroundColor", grey(0.97), grey(0.18)},
        {"PLMFullScreenBookmarksPreviewTextBackgroundColor", grey(0.97), grey(0.18)},
        {"PLMFullScreenCommentsBackgroundColor", grey(0.97), grey(0.2)},
        {"PLMQuickReferencePaperColor", white, grey(0.18)},
        {"PLMQuickReferenceNotesBackgroundColor", rgb(1.0, 0.99, 0.95), grey(0.18)},
        {"PLMQuickReferenceMediaBackgroundColor", white, grey(0.15)},
        {"PLMQuickReferencePageBackgroundColor", grey(0.98), grey(0.15)},
        {"PLMQuickReferenceCommentsBackgroundColor", white, grey(0.15)},
        {"PLMQuickReferenceCurrentLineHighlightColor", rgb(1.0, 0.98, 0.89), grey(0.22)},
        {"PLMSnapshotBackgroundColor", grey(0.98), grey(0.25)},
        {"PLMSnapshotComparisonOldTextColor", rgb(0.79, 0.0, 0.0), rgb(0.88, 0.46, 0.49)},
        {"PLMSnapshotComparisonNewTextColor", rgb(0.0, 0.55, 0.8), rgb(0.55, 0.68, 0.82)},
        {"PLMTargetProgressStartColor", rgb(0.55, 0.87, 1.0), rgb(0.26, 0.6, 0.77)},
        {"PLMTargetProgressMidwayColor", rgb(0.55, 0.87, 1.0), rgb(0.26, 0.6, 0.77)},
        {"PLMTargetProgressEndColor", rgb(0.62, 0.96, 0.62), rgb(0.23, 0.72, 0.3)},
        {"PLMTargetProgressOverflowColor", rgb(1.0, 0.54, 0.57), rgb(0.74, 0.24, 0.41)},
    };
    return colors;
}

// Takes no environment because nothing in it varies with the environment's language or font
// lookup. Two entries can still differ between machines: the header bar font and the scratchpad
// folder, which are worked out when the table is built.
void addGeneralDefaults(QVariantMap& table)
{
    addBooleans(table,
        {{"PLMOpensRecentProjectOnLaunch", true}, {"PLMShowStartPanel", true}, {"PLMReopenQuickReferencePanels", false},
            {"PLMServicesMakePlumenerActive", false}, {"PLMClippingServicesPromptForTitle", true},
            {"PLMTakeSnapshotsWhenSavingTextDocuments", false}, {"PLMEnableAutomaticQuit", false},
            {"PLMSuppressImportWarning", false}, {"PLMShowInternalErrorAlerts", false},
            {"PLMShowsBuiltInLayouts", true}, {"PLMUsesMonochromeToolbar", false},
            {"PLMCenterQuickSearchInToolbar", true}, {"PLMAlwaysAutoHideToolbarsInLionFullScreen", false},
            {"PLMHideBinderAndInspectorInFullScreen", false}, {"PLMSlideInBinderAndInspectorInFullScreen", true},
            {"PLMResizeWindowForBinderAndInspector", true}, {"PLMResizeEditorSplitsProportionally", false}});
    addReals(table, {{"PLMAutoSavePeriod", 2.0}});
    addIntegers(table, {{"PLMAutomaticQuitPeriodInMinutes", 30}});
    addTexts(table, {{"PLMBibliographyManagerName", ""}, {"PLMExternalTemplatesFolderPath", ""}});
    table.insert(QStringLiteral("PLMHeaderBarFont"), font(systemFont(12)));

    // Four kinds of joined text each have a number here and a text in the next call, paired by the
    // start of the key: PLMClippingSeparatorBreaks goes with PLMClippingCustomSeparator. A new
    // kind needs an entry in both.
    addIntegers(table,
        {{"PLMMergedDocumentSeparatorBreaks", 2}, {"PLMClippingSeparatorBreaks", 2},
            {"PLMAppendSelectionSeparatorBreaks", 2}, {"PLMScratchPadNotesSeparatorBreaks", 2}});
    addTexts(table,
        {{"PLMMergedDocumentCustomSeparator", "---"}, {"PLMClippingCustomSeparator", "*"},
            {"PLMAppendSelectionCustomSeparator", "***"}, {"PLMScratchPadNotesCustomSeparator", "***"}});

    addTexts(table,
        {{"PLMUserFirstName", ""}, {"PLMUserLastName", ""}, {"PLMUserAddressStreet", ""}, {"PLMUserAddressCity", ""},
            {"PLMUserAddressState", ""}, {"PLMUserAddressZIP", ""}, {"PLMUserAddressCountry", ""},
            {"PLMUserPhoneNumber", ""}, {"PLMUserEmailAddress", ""}});

    // Worked out each time the table is built, so as long as the user has chosen no folder the
    // default follows a changed language or Documents location.
    table.insert(QStringLiteral("PLMScratchPadNotesFolderPath"), scratchPadNotesFolderPath());
    addIntegers(table,
        {{"PLMScratchPadHotKeyCode", 36}, {"PLMScratchPadHotKeyFlags", 768}, {"PLMScratchPadDefaultTextFormat", 1}});
    addTexts(table, {{"PLMScratchPadPlainTextExtension", "txt"}});

    // The text, inspector and scratchpad overrides each have three parts that belong together: a
    // switch here, a type number below and a white default colour in defaultColors.
    addBooleans(table,
        {{"PLMMainEditorUsesLightAppearanceInDarkMode", true}, {"PLMDarkModeShouldOverrideTextColor", true},
            {"PLMDarkModeShouldOverrideInspectorTextColor", true},
            {"PLMDarkModeShouldOverrideScratchpadTextColor", true}});
    addReals(table, {{"PLMDarkModeBackgroundBlendingFactor", 0.7}});
    addIntegers(table,
        {{"PLMDarkModeTextOverrideType", 0}, {"PLMDarkModeInspectorTextOverrideType", 0},
            {"PLMDarkModeScratchpadTextOverrideType", 0}});
}

void addBinderAndOutlinerDefaults(QVariantMap& table, const PLMPreferencesEnvironment& environment)
{
    const bool korean = isKorean(environment.language);
    table.insert(QStringLiteral("PLMBinderFont"), font(systemFont(12)));
    addReals(table,
        {{"PLMBinderRowSpacing", 4.0}, {"PLMOutlinerWithSynopsesRowSpacing", 10.0},
            {"PLMOutlinerTitlesOnlyRowSpacing", 6.0}});
    addBooleans(table,
        {{"PLMBinderSelectionFollowsBackgroundColor", true}, {"PLMBinderShowsSecondarySelection", true},
            {"PLMEmboldenBinderFolderTitles", false}, {"PLMEmboldenBinderContainerTitles", false},
            {"PLMOutlinerDisableLiveRowHeightResizing", korean}, {"PLMOutlinerTitlesOnlyUseBaseOutlinerFont", true},
            {"PLMOutlinerUsesAlternateRowColors", false}, {"PLMOutlinerHasVerticalGridLines", false},
            {"PLMOutlinerHasHorizontalGridLines", true},
            {"PLMOutlinerOnlyShowsHorizontalGridlinesForFixedRowHeights", true},
            {"PLMOutlinerTotalColumnsCountOnlyIncludedItems", false}, {"PLMOutlinerTitleIsAlwaysOutlineColumn", false},
            {"PLMEmboldenOutlinerFolderTitles", true}, {"PLMEmboldenOutlinerContainerTitles", false},
            {"PLMOutlinerRemoveBoldFromTitlesWithNoSynopsis", true}});
    // Captures the environment by reference, which holds because the lambda is used only inside
    // this function.
    const auto korean_
        = [&environment](double size) { return JXFontAdditions::koreanFontOfSize(size, environment.fontWithName); };
    // A copy of the system font with its weight raised. Outside Korean it sets the titles off at
    // 13 against 12 for the other two outliner fonts. In Korean the titles get 12 against 11, with
    // no weight set here.
    QFont semibold = systemFont(13);
    semibold.setWeight(QFont::DemiBold);
    table.insert(QStringLiteral("PLMOutlinerFont"), font(korean ? korean_(11) : systemFont(12)));
    table.insert(QStringLiteral("PLMOutlinerTitleFont"), font(korean ? korean_(12) : semibold));
    table.insert(QStringLiteral("PLMOutlinerSynopsisFont"), font(korean ? korean_(11) : systemFont(12)));

    addBooleans(table,
        {{"PLMHideMarkupHidesCommentHighlights", true}, {"PLMHideMarkupHidesFootnoteHighlights", false},
            {"PLMHideMarkupHidesLinks", true}, {"PLMHideMarkupHidesStyleBoxHighlights", true},
            {"PLMHideMarkupHidesPreserveFormatting", true}, {"PLMDrawBorderAroundCurrentLineHighlights", true},
            {"PLMNotesHaveLines", false}, {"PLMNotesUseRevisionColors", true}, {"PLMAntiAliasAndSmoothPDFFiles", true},
            {"PLMQuickReferenceHighlightCurrentLine", false}, {"PLMTargetProgressBarsUseSmoothColorTransition", false},
            {"PLMShowTargetProgressInToolbar", true}, {"PLMTargetProgressBarsUseCustomColors", false}});
}

void addCorkboardDefaults(QVariantMap& table)
{
    // The newest systems' index-card theme.
    addIntegers(table,
        {{"PLMIndexCardTheme", 3}, {"PLMCorkboardBackgroundType", 0}, {"PLMCorkboardFreeformBackgroundType", 0},
            {"PLMCorkboardLabelViewBackgroundType", 0}, {"PLMCorkboardBackgroundDoubleClickAction", 2}});
    addBooleans(table,
        {{"PLMIndexCardsUseDoubleTitleHeight", false}, {"PLMShowsMediaAsPhotos", true},
            {"PLMCorkboardImagesUseIndexCardHeight", false}, {"PLMAlwaysShowSynopsisInInspector", false},
            {"PLMArrangeIndexCardsFromRightToLeft", false}, {"PLMCorkboardDrawsShadows", true},
            {"PLMCorkboardUsesCompactLabelThreads", true}, {"PLMIndexCardTitlesShrinkToFit", false},
            {"PLMAllowDropOnsInCorkboard", false}, {"PLMCorkboardFreeformDoubleClicksAlwaysCreateNewCard", true},
            {"PLMCorkboardLabelThreadDoubleClicksAlwaysCreateNewCard", true}});
    addReals(table,
        {{"PLMIndexCardsStampOpacity", 0.5}, {"PLMCorkboardSnapToGridOpacity", 0.5},
            {"PLMCorkboardGridSizeWidth", 20.0}, {"PLMCorkboardGridSizeheight", 20.0},
            {"PLMIndexCardTitlesMinimumFontHeight", 10.0}});
    // Corkboard, freeform and label view each have a background type above, an image path here and
    // a colour in appearanceColors, so a further kind of background takes all three.
    addTexts(table,
        {{"PLMCorkboardBackgroundImagePath", ""}, {"PLMCorkboardFreeformBackgroundImagePath", ""},
            {"PLMCorkboardLabelViewBackgroundImagePath", ""}});
    // The card titles alone get the heavier face from indexCardsTitleFont; card text, photograph
    // titles and status stamps stay with the plain system font, all at 12.
    table.insert(QStringLiteral("PLMIndexCardsTitleFont"), font(indexCardsTitleFont()));
    table.insert(QStringLiteral("PLMPhotographsTitleFont"), font(systemFont(12)));
    table.insert(QStringLiteral("PLMIndexCardsTextFont"), font(systemFont(12)));
    table.insert(QStringLiteral("PLMStatusStampFont"), font(systemFont(12)));
}

void addCompositionDefaults(QVariantMap& table)
{
    // The values are QVariants because switches and numbers are mixed. Each row ends up as two
    // entries: PLMFullScreenScrollerType puts 0 under PLMFullScreenScrollerTypeLight and 3 under
    // PLMFullScreenScrollerTypeDark, and the key without an ending is not set here.
    const struct {
        const char* key;
        QVariant light;
        QVariant dark;
    } perAppearance[] = {{"PLMFullScreenOverrideTextColor", true, true}, {"PLMFullScreenTextOverrideType", 1, 2},
        {"PLMFullScreenOverrideInspectorTextColor", true, true}, {"PLMFullScreenInspectorTextOverrideType", 1, 2},
        {"PLMFullScreenScrollerType", 0, 3}, {"PLMFullScreenInspectorUsesDarkAppearance", false, true}};
    for (const auto& entry : perAppearance) {
        PLMPreferences::setDefaultLightValue_darkValue_forKey_inInitialDefaults(
            entry.light, entry.dark, QString::fromLatin1(entry.key), table);
    }
    // Starts at 0.5 in both appearances but still has a key for each, so a change in one can leave
    // the other alone.
    PLMPreferences::setDefaultLightValue_darkValue_forKey_inInitialDefaults(
        0.5, 0.5, QStringLiteral("PLMLabelTintOpacity"), table);
    addBooleans(table,
        {{"PLMFullScreenHighlightCurrentLine", false}, {"PLMFullScreenShowUserNotificationsWhenSaving", false},
            {"PLMFullScreenFadeBetweenModes", true}, {"PLMFullScreenEscapeClosesFullScreen", true},
            {"PLMFullScreenShouldHideMainWindow", true}, {"PLMFullScreenBlankOutOtherScreens", false},
            {"PLMFullScreenOnlyAutoHidesDock", false}, {"PLMFullScreenOpensInAnotherSpace", false},
            {"PLMFullScreenDisableInsertionPointBlinking", false}, {"PLMFullScreenUseBlockInsertionPoint", true},
            {"PLMFullScreenUseTypewriterModeInNewProjects", true}, {"PLMFullScreenUsesPageLayoutInNewProjects", false},
            {"PLMFullScreenPageLayoutUsesFacingPagesInNewProjects", false}});
    addIntegers(table,
        {{"PLMFullScreenDisplayNumber", -1}, {"PLMFullScreenDefaultTextZoom", 125},
            {"PLMFullScreenDefaultHorizontalPaperPosition", 2}, {"PLMFullScreenDefaultVerticalPaperPosition", 2}});
    addReals(table,
        {{"PLMFullScreenMarginWidth", 50.0}, {"PLMFullScreenMarginHeight", 50.0},
            {"PLMFullScreenDefaultPaperWidth", 850.0}, {"PLMFullScreenDefaultPaperHeight", 1000.0},
            {"PLMFullScreenDefaultBackgroundFade", 1.0}});
}

void addItemsAndEditingDefaults(QVariantMap& table, const PLMPreferencesEnvironment& environment)
{
    // A prefix test, so regional forms such as en_GB count as English too. It decides just the
    // live character count at the end.
    const bool english = environment.language.startsWith(QLatin1String("en"));
    addBooleans(table,
        {{"PLMTreatDocumentsWithChildrenAsGroups", false}, {"PLMIncludeEnclosingGroupInCombinedPlumenings", true},
            {"PLMToggleEditorRegardlessDuringSearch", true}, {"PLMCollapseAutoExpandedItems", false},
            {"PLMAlwaysCreateNewItemsAsSiblings", false}, {"PLMAlwaysSetTitleOfNewItems", false},
            {"PLMCreateNewItemsOnReturn", true}, {"PLMReturnEndsEditingInCorkboardAndOutliner", true},
            {"PLMSelectionAffectsOtherEditorWhenLockedInPlace", true},
            {"PLMSpaceOpensQuickReferenceInCorkboardAndOutliner", false}, {"PLMCreateBackLinkBookmarks", true},
            {"PLMImageLinksCreateBackLinkBookmarks", true}, {"PLMBinderImageDraggingCreatesLinks", false},
            {"PLMOptionDragCreatesDuplicates", false}, {"PLMAutomaticallyLoadWebPageBookmarks", false},
            {"PLMAllowNavigationInWebPages", false}, {"PLMOpenCommentsInPopovers", false},
            {"PLMSnapshotsPlayShutterSound", true}, {"PLMSnapshotsShowNotification", false},
            {"PLMDeleteDraggedText", true}, {"PLMAllowDraggingAnimations", false}});
    addIntegers(table,
        {{"PLMClickedPlumenerLinksOpenMode", 1}, {"PLMNewPlumenerLinksOpenMode", 2},
            {"PLMBookmarksDoubleClickOpenMode", 2}});
    addReals(table, {{"PLMQuickTimeBacktrackAmount", 3.0}});
    addTexts(table, {{"PLMMediaTimeStampFormat", "HH:mm:ss"}});

    // The last entry follows the language by prefix: es and es_MX both turn Spanish dialogue on.
    addBooleans(table,
        {{"PLMEnableSmartCopyPaste", true}, {"PLMRemoveSearchHighlightsOnEdit", false},
            {"PLMDisableInsertionPointBlinking", false}, {"PLMUseBlockInsertionPoint", false},
            {"PLMHighlightCurrentLine", false}, {"PLMUseHyphenation", false},
            {"PLMAvoidWidowsAndOrphansInPageView", false}, {"PLMUsesScreenFonts", false},
            {"PLMTypewriterScrollingAlwaysJumpsToScrollLine", false}, {"PLMShowLiveWordCount", true},
            {"PLMShowLivePageCount", true}, {"PLMEditorUsesFixedWidth", true}, {"PLMEditorCenterFixedWidth", true},
            {"PLMWrapToPageInNewProjects", false}, {"PLMUseFacingPagesInNewProjects", false},
            {"PLMDrawShadowAroundPages", true}, {"PLMCenterPagesHorizontally", true},
            {"PLMShowPageMarginGuides", false}, {"PLMPageLayoutUsesCompilePageLayoutSettings", false},
            {"JXLinguisticFocusUsesSpanishDialogue", environment.language.startsWith(QLatin1String("es"))}});
    addReals(table,
        {{"PLMBlockInsertionPointWidth", 2.0}, {"PLMEditorTextMarginWidth", 20.0}, {"PLMEditorTextMarginHeight", 20.0},
            {"PLMQuickReferenceTextMarginWidth", 20.0}, {"PLMQuickReferenceTextMarginHeight", 20.0},
            {"PLMDesiredEditorWidth", 620.0}, {"PLMPageLayoutPageSpacing", 20.0}});
    // PLMShowLiveCharacterCount is a number, unlike the boolean PLMShowLiveWordCount above: 0 for
    // English, 1 for any other language.
    addIntegers(table,
        {{"PLMDefaultTextZoom", 100}, {"PLMRulerUnits", 1}, {"PLMTypewriterScrollingPosition", 2},
            {"PLMShowLiveCharacterCount", english ? 0 : 1}});
}

void addTextFormattingDefaults(QVariantMap& table, const PLMPreferencesEnvironment& environment)
{
    // Found once and used twice: for new editor text and, resized to 12, for footnotes, so the two
    // default to the same family.
    const QFont editor = editorFont(environment);
    table.insert(PLMEditorTextAttributes, PLMPreferenceValues::attributesValue(editorTextAttributes(editor)));
    table.insert(PLMDefaultWritingDirection, -1);
    table.insert(QStringLiteral("PLMNotesFont"), font(userFont(), true));
    table.insert(QStringLiteral("PLMCommentsFont"), font(userFont(12)));
    table.insert(QStringLiteral("PLMFootnotesFont"), font(platform::FontManager::convertFontToSize(editor, 12)));
    const QString language = environment.language;
    // JXFootnoteMarkersBeforePunctuation looks for the whole language code in its list, not for a
    // prefix: fr turns it on, while en and fr_CA leave it off.
    addBooleans(table,
        {{"PLMUsesCustomFootnotesFont", false}, {"PLMInspectorFootnotesUseFootnotesFont", false},
            {"PLMUnderlineLinks", true}, {"PLMShowInvisiblesWhenSelecting", true},
            {"PLMOverrideAnnotationTextColor", true},
            {"JXFootnoteMarkersBeforePunctuation",
                QStringList {QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("ru"), QStringLiteral("uk")}
                    .contains(language)}});

    table.insert(QStringLiteral("PLMEditPlumeningsTitleFont"), font(plumeningsTitleFont(environment)));
    addBooleans(table,
        {{"PLMCenterEditPlumeningsTitles", true}, {"PLMUnderlineEditPlumeningsTitles", false},
            {"PLMEditPlumeningsTitlesUseBackgroundColor", false}, {"PLMPlumeningsDoNotShowSeparatorsAboveTitles", true},
            {"PLMPlumeningsDisplayPageBreakBeforeFolders", true}, {"PLMPlumeningsDisplayPageBreakBeforeFiles", false}});
    addIntegers(table, {{"PLMPlumeningsSeparatorType", 1}, {"PLMPlumeningsScriptSeparatorType", 1}});
    addReals(table, {{"PLMPlumeningsTitleSizeReductionPerLevel", 2.0}, {"PLMPlumeningsTitlesMinimumSize", 14.0}});

    addBooleans(table,
        {{"PLMConvertFormatConvertFontOnly", false}, {"PLMConvertFormatPreserveFontSize", false},
            {"PLMConvertFormatPreserveAlignment", false}, {"PLMConvertFormatPreserveTabsAndIndents", false},
            {"PLMConvertFormatPreserveLineSpacing", false}, {"PLMConvertFormatRemoveStyles", false}});

    // These four start from the environment's switches and not from constants, so their defaults
    // can differ between users. They are read when the table is built and do not follow a later
    // change until it is built again.
    table.insert(QStringLiteral("PLMSmartQuotes"), environment.automaticQuoteSubstitution);
    table.insert(QStringLiteral("PLMSmartHyphens"), environment.automaticDashSubstitution);
    table.insert(QStringLiteral("PLMCorrectSpellingAsYouType"), environment.automaticSpellingCorrection);
    table.insert(QStringLiteral("PLMEnableSymbolAndTextSubstitution"), environment.automaticTextReplacement);
    addBooleans(table,
        {{"PLMDisableSmartQuotesInScriptMode", false}, {"PLMDisableSmartHyphensAndEllipsesInScriptMode", true},
            {"PLMAutoCapitalizeSentences", true}, {"PLMAutoCapitalizeI", language.startsWith(QLatin1String("en"))},
            {"PLMSuperscriptOrdinals", true}, {"PLMEnableSpellCheckingByDefault", true},
            {"PLMEnableGrammarCheckingByDefault", false}, {"PLMSuggestCompletionsAsYouType", true},
            {"PLMSuggestCompletionsInScriptModeOnly", true}, {"PLMSuggestCompletionsFromProjectListOnly", true},
            {"PLMShowScriptElementsListOnDoubleReturn", true}, {"PLMEnableSmartLinks", true},
            {"PLMEnableSmartPlumenerLinks", false}, {"PLMEnableAutomaticDataDetection", false}});
    table.insert(QStringLiteral("PLMSymbolAndTextSubstitutions"), symbolAndTextSubstitutions());
}

void addImportExportDefaults(QVariantMap& table)
{
    addBooleans(table,
        {{"JXAsposeUsesSystemJavaVersion", false}, {"PLMRTFImportMatchingStyles", true},
            {"PLMConvertWebArchivesToText", false}, {"PLMOPMLImportAsMainText", false},
            {"PLMCreateFolderForOPMLItems", false}, {"PLMPlainTextSyncConvertsBracketsToInlineNotes", true},
            {"PLMNodewickImportUsesFirstLinesAsTitles", false}});
    addIntegers(
        table, {{"PLMHTMLConversion", 0}, {"PLMOPMLNotesImportType", 1}, {"PLMPlainTextImportUsesCustomFont", 0}});
    table.insert(QStringLiteral("PLMPlainTextImportFont"), font(userFixedPitchFont(), true));
    table.insert(QStringLiteral("PLMImportableTextTypes"), importableTextTypes());

    addBooleans(table,
        {{"PLMExportDOCAsDisguisedRTF", true}, {"PLMRTFDoNotExportStyles", false},
            {"PLMHTMLExportPreservesWhitespace", true}, {"PLMEbookExportMergesCSSFiles", true},
            {"JXRTFExportNisusImageFilenames", true}, {"JXMarkdownConversionSupportsUnderline", true},
            {"PLMExportOPMLEntireBinder", false}, {"AddTXTExtensionToPlainTextFiles", true}});
    addIntegers(table,
        {{"PLMHTMLExportDocumentType", 0}, {"PLMHTMLExportStyling", 0}, {"PLMMultiMarkdownExportLanguage", 2},
            {"JXRTFConvertPDFToPNGResolution", 150}, {"PLMExportOPMLNotesType", 0}});
    addReals(table, {{"JXJPEGCompressionFactor", 0.5}});

    addBooleans(table,
        {{"PLMSyncCreatesCollection", true}, {"PLMAutoShowSyncCollection", false},
            {"PLMSyncTakesSnapshotsOfChangedDocuments", false}, {"PLMRTFDoNotSyncStyles", false}});
    addIntegers(table, {{"PLMSyncCheckForChangesInterval", 60}});

    addBooleans(table,
        {{"PLMEnableAutomaticBackup", true}, {"PLMBackUpOnProjectOpen", false}, {"PLMBackUpOnProjectClose", true},
            {"PLMBackUpBeforeMobileSync", true}, {"PLMBackUpOnManualSave", false},
            {"PLMCompressBackupsAsZipFiles", true}, {"PLMUseDateInBackupFileNames", false},
            {"PLMEnableAutomaticBackupTrimming", true}});
    addIntegers(table, {{"PLMNumberOfBackupsToKeep", 5}});
    // Passing true makes building the table create the backup folder on disk, even when the caller
    // just wants to read the defaults.
    table.insert(QStringLiteral("PLMAutomaticBackupPath"), PLMPreferences::defaultBackupFolderPath(true));
}

// The macOS setting for bringing an app's windows back after it quits; initializedDefaults turns
// it off.
const QString QuitAlwaysKeepsWindows = QStringLiteral("NSQuitAlwaysKeepsWindows");
// Marks the one-time removal of saved insertion point colours as done. The text is a stored key:
// changing it would run the removal again and discard anything saved under those colour keys
// since.
const QString InsertionPointsCleanedUp = QStringLiteral("U14");

} // namespace plmdefaultpreferences

using namespace plmdefaultpreferences;

// PLMTextLinkColor becomes PLMTextLinkColorLight. The Light and Dark endings are part of the
// stored key names, so changing one cuts users off from the values they have saved.
QString PLMLightAppearanceKey(const QString& key)
{
    return key + QStringLiteral("Light");
}

QString PLMDarkAppearanceKey(const QString& key)
{
    return key + QStringLiteral("Dark");
}

// Fills in the language and the font lookup. The four substitution switches are not set here, so
// they keep what the struct gives them at construction.
PLMPreferencesEnvironment PLMPreferencesEnvironment::current()
{
    PLMPreferencesEnvironment environment;
    // Uses the spell checker's language, which need not be the language of the program's
    // interface.
    environment.language = platform::SpellChecker::shared().language();
    environment.fontWithName
        = [](const QString& name, double size) { return platform::FontManager::fontWithName(name, size); };
    return environment;
}

void PLMPreferences::setDefaultLightColor_darkColor_forKey_inDefaultColors(
    const QVariant& lightColor, const QVariant& darkColor, const QString& key, QVariantMap& defaultColors)
{
    // Encodes a QColor and passes everything else on as it is. The rows of appearanceColors are
    // already encoded or are system colour references, so they must go through untouched.
    const auto stored = [](const QVariant& color) {
        return color.metaType().id() == QMetaType::QColor
            ? QVariant(platform::UserDefaults::encodeColor(color.value<QColor>()))
            : color;
    };
    defaultColors.insert(PLMLightAppearanceKey(key), stored(lightColor));
    defaultColors.insert(PLMDarkAppearanceKey(key), stored(darkColor));
}

// Stores both values exactly as given. A QColor passed here would go in unencoded, so colours
// belong in the function above.
void PLMPreferences::setDefaultLightValue_darkValue_forKey_inInitialDefaults(
    const QVariant& lightValue, const QVariant& darkValue, const QString& key, QVariantMap& initialDefaults)
{
    initialDefaults.insert(PLMLightAppearanceKey(key), lightValue);
    initialDefaults.insert(PLMDarkAppearanceKey(key), darkValue);
}

// Yields two entries for each pair and none under the base key: PLMTextBackgroundColor gives white
// under PLMTextBackgroundColorLight and grey(0.18) under PLMTextBackgroundColorDark.
QVariantMap PLMPreferences::defaultDynamicAppearanceColors()
{
    QVariantMap colors;
    for (const ColorPair& pair : appearanceColors()) {
        setDefaultLightColor_darkColor_forKey_inDefaultColors(
            pair.light, pair.dark, QString::fromLatin1(pair.key), colors);
    }
    return colors;
}

// Adds the colours that have one value whatever the appearance, so they are stored under a plain
// key with no ending. The three dark mode text colours start white; the five revision colours are
// fixed here.
QVariantMap PLMPreferences::defaultColors()
{
    QVariantMap colors = defaultDynamicAppearanceColors();
    for (const char* key : {"PLMDarkModeTextColor", "PLMDarkModeInspectorTextColor", "PLMDarkModeScratchpadTextColor"})
        colors.insert(QString::fromLatin1(key), white);
    colors.insert(QStringLiteral("PLMFirstRevisionColor"), rgb(0.986, 0.0, 0.091));
    colors.insert(QStringLiteral("PLMSecondRevisionColor"), rgb(0.061, 0.5, 0.84));
    colors.insert(QStringLiteral("PLMThirdRevisionColor"), rgb(0.187, 0.59, 0.01));
    colors.insert(QStringLiteral("PLMFourthRevisionColor"), rgb(0.855, 0.399, 0.026));
    colors.insert(QStringLiteral("PLMFifthRevisionColor"), rgb(0.501, 0.132, 0.685));
    return colors;
}

// The switches for what a theme takes in. initializeDefaultPreferences registers all of them as
// true; they are not part of initializedDefaults, so a caller of that function does not see them.
const QStringList& PLMPreferences::themeIncludeKeys()
{
    static const QStringList keys {QStringLiteral("PLMPreferencesThemeIncludesMainColors"),
        QStringLiteral("PLMPreferencesThemeIncludesFullScreen"),
        QStringLiteral("PLMPreferencesThemeIncludesBinderFont"),
        QStringLiteral("PLMPreferencesThemeIncludesOutlinerFonts"),
        QStringLiteral("PLMPreferencesThemeIncludesCorkboardFonts"),
        QStringLiteral("PLMPreferencesThemeIncludesHeaderBarFont"),
        QStringLiteral("PLMPreferencesThemeIncludesPlumeningsTitles")};
    return keys;
}

// Makes the backup folder itself only when create is true. With an application support folder the
// result is its localized Backups subfolder; without one it is a folder named Plumener Backups,
// also localized, in the home folder.
QString PLMPreferences::defaultBackupFolderPath(bool create)
{
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(false);
    const QString path = support.isEmpty() ? QDir(QDir::homePath()).filePath(platform::localized("Plumener Backups"))
                                           : QDir(support).filePath(platform::localized("Backups"));
    // mkdir makes the last folder of the path and not its parents, and it reports false when the
    // folder is already there. The result is not looked at, so the path is returned either way.
    if (create)
        QDir().mkdir(path);
    return path;
}

// Uses the running system's environment; the overload taking one lets the caller choose the
// language, fonts and typing switches.
QVariantMap PLMPreferences::initializedDefaults()
{
    return initializedDefaults(PLMPreferencesEnvironment::current());
}

// Building the table has side effects: it writes QuitAlwaysKeepsWindows to the standard defaults
// and, through the backup path, asks for a folder to be created. fontWithName must be set in the
// environment, since the font defaults rely on it.
QVariantMap PLMPreferences::initializedDefaults(const PLMPreferencesEnvironment& environment)
{
    QVariantMap table;
    table.insert(QuitAlwaysKeepsWindows, false);
    // Written outright as well as listed in the table, because a registered default gives way to
    // any value already set, for instance a system-wide one.
    platform::UserDefaults::standard().setBool(QuitAlwaysKeepsWindows, false);
    addGeneralDefaults(table);
    addBinderAndOutlinerDefaults(table, environment);
    addCorkboardDefaults(table);
    addCompositionDefaults(table);
    addItemsAndEditingDefaults(table, environment);
    addTextFormattingDefaults(table, environment);
    addImportExportDefaults(table);
    // Merges the whole colour map in. It comes last, so a colour would replace an entry an earlier
    // helper had put under the same key.
    table.insert(defaultColors());
    return table;
}

void PLMPreferences::initializeDefaultPreferences()
{
    initializeDefaultPreferences(PLMPreferencesEnvironment::current());
}

// Meant for launch, before anything reads a preference: until registerDefaults has run, a key the
// user never set has no default behind it.
void PLMPreferences::initializeDefaultPreferences(const PLMPreferencesEnvironment& environment)
{
    // Runs before this table is registered, so at launch what it reads is not yet answered by the
    // new defaults.
    cachePre_10_14_LightModeColorPreferencesIfNecessary();
    QVariantMap table = initializedDefaults(environment);
    // The controller gets the table before the theme switches are added below. Moving that loop up
    // would make them part of its initial values.
    platform::UserDefaultsController::shared().setInitialValues(table);
    for (const QString& key : themeIncludeKeys())
        table.insert(key, true);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.registerDefaults(table);
    // The marker is not in the table, so it reads as false until the first launch sets it, and the
    // removal happens once per user. It drops values saved under the plain keys; the Light and
    // Dark defaults of both colours stay registered.
    if (!defaults.boolForKey(InsertionPointsCleanedUp)) {
        defaults.setBool(InsertionPointsCleanedUp, true);
        defaults.removeObject(QStringLiteral("PLMInsertionPointColor"));
        defaults.removeObject(QStringLiteral("PLMFullScreenInsertionPointColor"));
    }
    // Comes last so that it works from the registered defaults and after the old insertion point
    // colours are gone.
    updatePreferencesForCurrentAppearance();
}
