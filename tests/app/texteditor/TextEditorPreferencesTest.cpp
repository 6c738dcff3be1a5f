// The text editor and the preferences: each observed key runs its own update and nothing else, colours are
// worked out by place, appearance and the light-editor option, and the composition window's scrollers.
#include "app/document/PLMMainDocument.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/controls/JXMonochromeScroller.h"
#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using Effect = PLMTextEditorPreferenceEffect;

namespace {

// Sets preferences for one test and takes them away after it.
struct DefaultsGuard {
    // May hold a key more than once, as each write adds it.
    QStringList keys;
    void set(const QString& key, const QVariant& value)
    {
        keys.append(key);
        platform::UserDefaults::standard().setObject(key, value);
    }
    void setColor(const QString& key, const QColor& color)
    {
        keys.append(key);
        platform::UserDefaults::standard().setColor(key, color);
    }
    ~DefaultsGuard()
    {
        for (const QString& key : keys)
            platform::UserDefaults::standard().removeObject(key);
    }
};

// Makes the program believe in a dark or light desktop while it lives. The destructor takes the
// pretence away but sends no palette event, so editors that are still alive are not told of it.
struct DarkAppearance {
    explicit DarkAppearance(bool dark) { set(dark); }
    ~DarkAppearance() { platform::NamedColorCatalog::setDarkAppearanceTest(nullptr); }
    void set(bool dark)
    {
        // The value is captured by copy, so the answer stays the same until the next call of
        // set().
        platform::NamedColorCatalog::setDarkAppearanceTest([dark] { return dark; });
        // What the desktop's switch of appearance sends.
        QEvent event(QEvent::ApplicationPaletteChange);
        // sendEvent delivers before it returns, so a test can check the editor right after set(),
        // and the event may live on the stack.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    }
};

// Levels run from 0 to 255; anything beyond gives an invalid colour.
QColor grey(int level)
{
    return QColor(level, level, level);
}

// The keys with the updates their changes run, as the editor must dispatch them.
QList<QPair<QStringList, QList<Effect>>> expectedDispatch()
{
    using E = Effect;
    auto keys = [](std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* name : names)
            list.append(QString::fromLatin1(name));
        return list;
    };
    // The order counts twice. The keys read from top to bottom must equal the list the editor
    // observes, and the effects within a row must run in the order given. An empty row means the
    // key is observed but has nothing to update in the state the test sets up.
    return {
        {keys({"PLMRulerUnits"}), {E::RulerUnits}},
        {keys({"PLMPageLayoutPageSpacing", "PLMPageLayoutUsesCompilePageLayoutSettings"}), {E::PageSizeAfterDelay}},
        {keys({"PLMEditorTextAttributes"}), {E::TextAndFootnoteFormatting}},
        {keys({"PLMCommentsFont"}), {E::TextPreferences}},
        {keys({"PLMUsesCustomFootnotesFont", "PLMFootnotesFont", "PLMInspectorFootnotesUseFootnotesFont"}),
            {E::TextAndFootnoteFormatting}},
        {keys({"PLMDefaultWritingDirection"}), {E::WritingDirection}},
        {keys({"PLMDisableSmartQuotesInScriptMode", "PLMDisableSmartHyphensAndEllipsesInScriptMode",
             "PLMSuggestCompletionsAsYouType", "PLMSuggestCompletionsInScriptModeOnly"}),
            {E::SubstitutionSettings}},
        {keys({"PLMCenterPagesHorizontally", "PLMDrawShadowAroundPages"}), {E::ScrollViewShadowAndCentering}},
        {keys({"PLMAvoidWidowsAndOrphansInPageView"}), {E::WidowsAndOrphans}},
        {keys({"PLMFirstRevisionColor", "PLMSecondRevisionColor", "PLMThirdRevisionColor", "PLMFourthRevisionColor",
             "PLMFifthRevisionColor"}),
            {E::RevisionColors}},
        {keys({"PLMInsertionPointColor", "PLMInvisibleCharactersColor", "PLMCurrentLineHighlightColor"}),
            {E::TextPreferences}},
        {keys({"PLMEditorUsesFixedWidth", "PLMEditorCenterFixedWidth", "PLMDesiredEditorWidth"}),
            {E::ScrollViewShadowAndCentering, E::FixedWidthSetting}},
        {keys({"PLMEditorTextMarginWidth", "PLMEditorTextMarginHeight", "PLMQuickReferenceTextMarginWidth",
             "PLMQuickReferenceTextMarginHeight", "PLMFullScreenMarginWidth", "PLMFullScreenMarginHeight"}),
            {E::MarginsOrPageSize}},
        {keys({"PLMFullScreenPaperColor", "PLMFullScreenScrollerType"}), {E::ScrollerType}},
        {keys({"PLMFullScreenInsertionPointColor", "PLMFullScreenOverrideTextColor", "PLMFullScreenTextColor",
             "PLMFullScreenTextOverrideType", "PLMFullScreenOverrideInspectorTextColor",
             "PLMFullScreenInspectorTextColor", "PLMFullScreenInspectorTextOverrideType",
             "PLMFullScreenInspectorUsesDarkAppearance", "PLMFullScreenSelectionColor",
             "PLMFullScreenCurrentLineHighlightColor"}),
            {E::TextPreferences}},
        // Page view only (the editor shows continuous text here).
        {keys({"PLMTextBackgroundColor", "PLMQuickReferencePaperColor"}), {}},
        {keys({"PLMTextSelectionColor", "PLMQuickReferenceCurrentLineHighlightColor", "PLMTextLinkColor",
             "PLMUnderlineLinks"}),
            {E::TextPreferences}},
        {keys({"PLMFootnoteCommentsBackgroundColor"}), {E::FootnoteCommentsBackgroundColor}},
        {keys({"PLMHideMarkupHidesCommentHighlights", "PLMHideMarkupHidesFootnoteHighlights", "PLMHideMarkupHidesLinks",
             "PLMHideMarkupHidesStyleBoxHighlights", "PLMHideMarkupHidesPreserveFormatting"}),
            {E::Markup}},
        {keys({"PLMPlumeningsSeparatorType", "PLMPlumeningsScriptSeparatorType"}), {E::PlumeningsSeparators}},
        {keys({"PLMSnapshotComparisonOldTextColor", "PLMSnapshotComparisonNewTextColor"}), {E::SnapshotCompare}},
        // Only in a dark window while the editor keeps no light look: not here.
        {keys({"PLMDarkModeShouldOverrideTextColor", "PLMDarkModeTextColor", "PLMDarkModeTextOverrideType",
             "PLMDarkModeShouldOverrideInspectorTextColor", "PLMDarkModeInspectorTextColor",
             "PLMDarkModeInspectorTextOverrideType"}),
            {}},
        {keys({"PLMMainEditorUsesLightAppearanceInDarkMode"}), {E::DarkModeOptions}},
    };
}

// Qt's comparison of two empty lists of plain values hands memcmp a null pointer; vectors compare safely.
std::vector<Effect> inOrder(const QList<Effect>& effects)
{
    return {effects.begin(), effects.end()};
}

// Records each update the editor runs, in order, so a test can clear the list, change one
// preference and compare. The editor starts without a project.
class TextEditorPreferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.setPreferenceEffectObserver([this](Effect effect) { effects.append(effect); });
    }
    // A value different from the key's current one.
    void change(const QString& key)
    {
        ++counter;
        // The name decides the type of the value. PLMTextLinkColor gets a colour;
        // PLMFullScreenOverrideTextColor contains "Color" too, but its "Override" marks it as a
        // switch or type and it gets a number. The numbers start at 1, so a switch written this
        // way is turned on.
        if (key.contains(QLatin1String("Color")) && !key.contains(QLatin1String("Override")))
            guard.setColor(key, grey(counter % 250));
        else
            guard.set(key, qint64(counter));
    }
    PLMTextEditorController editor;
    QList<Effect> effects;
    // Declared after the editor and the effects list, so its destructor runs while both exist:
    // removing the keys may still set off updates that the observer records.
    DefaultsGuard guard;
    int counter = 0;
};

TEST_F(TextEditorPreferences, EachObservedKeyRunsItsUpdateAndNothingElse)
{
    // Local to the test and so gone before the fixture's editor, which is why the test ends by
    // detaching it.
    PLMMainDocument document;
    editor.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Editor);
    QStringList order;
    for (const auto& [keys, expected] : expectedDispatch()) {
        for (const QString& key : keys) {
            SCOPED_TRACE(key.toStdString());
            order.append(key);
            // Drops whatever attaching the project or the previous key has run, so the comparison
            // covers this one change.
            effects.clear();
            change(key);
            EXPECT_EQ(inOrder(effects), inOrder(expected));
        }
    }
    // Compares the table with the editor's own list, order included, so a key added to one and not
    // to the other fails here even if its update is right.
    EXPECT_EQ(PLMTextEditorController::preferencesToObserve(), order);
    EXPECT_EQ(order.size(), 68);

    // Keys of bindings and keys of nobody set the views but run no update.
    for (const QString& key : {QStringLiteral("PLMHighlightCurrentLine"), QStringLiteral("PLMSomeOtherPreference"),
             PLMLightAppearanceKey(QStringLiteral("PLMTextSelectionColor"))}) {
        effects.clear();
        // The last of the three is the light variant of a key that does run an update in the
        // table; it stays silent because the editor is not using the light colours.
        change(key);
        EXPECT_TRUE(effects.isEmpty()) << key.toStdString();
    }

    // The project's settings arrive as its change notifications.
    const QList<QPair<QString, QList<Effect>>> keyPaths {{QStringLiteral("showsInvisibles"), {Effect::ShowsInvisibles}},
        {QStringLiteral("hidesMarkup"), {Effect::Markup}}, {QStringLiteral("printInfo"), {Effect::PageSize}},
        {QStringLiteral("revisionMode"), {Effect::RevisionColors}},
        {QStringLiteral("usesVerticalTextLayout"), {Effect::LayoutOrientation}},
        {QStringLiteral("fullScreenBackgroundImageInfo"), {Effect::ScrollerType}},
        {QStringLiteral("automaticQuoteSubstitutionEnabled"), {Effect::SubstitutionSettings}},
        {QStringLiteral("automaticDashSubstitutionEnabled"), {Effect::SubstitutionSettings}},
        {QStringLiteral("editPlumeningsShowsTitles"), {}}};
    // The notification is posted by hand with only the key path, so the dispatch is tested apart
    // from the setters that would send it. The last path has an empty list: it is a project option
    // without an update of its own.
    for (const auto& [keyPath, expected] : keyPaths) {
        effects.clear();
        platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
            document.notificationObject(), {{PLMDocumentTextDisplayOptionKey, keyPath}});
        EXPECT_EQ(inOrder(effects), inOrder(expected)) << keyPath.toStdString();
    }
    // Another project's changes are not this editor's.
    PLMMainDocument other;
    effects.clear();
    // The same call on the editor's own project follows and does run an update, which shows that
    // the silence here comes from the sender and not from the option.
    PLMTextDisplayToggles::of(other).setShowsInvisibles(true);
    EXPECT_TRUE(effects.isEmpty());
    PLMTextDisplayToggles::of(document).setShowsInvisibles(true);
    EXPECT_EQ(effects, QList<Effect> {Effect::ShowsInvisibles});
    EXPECT_TRUE(editor.layoutManager()->showsInvisibles());
    // The menu's project options reach the text view.
    const bool quotes = editor.textView()->isAutomaticQuoteSubstitutionEnabled();
    effects.clear();
    // The result is compared with the state read before the command, so the check does not depend
    // on whether smart quotes start on or off.
    ASSERT_TRUE(document.commands().perform(platform::CommandId {u"toggleSmartQuotesForDocument"}, nullptr));
    EXPECT_EQ(effects, QList<Effect> {Effect::SubstitutionSettings});
    EXPECT_NE(editor.textView()->isAutomaticQuoteSubstitutionEnabled(), quotes);
    const bool spelling = editor.textView()->isContinuousSpellCheckingEnabled();
    effects.clear();
    document.commands().perform(platform::CommandId {u"toggleContinuousSpellCheckingForDocument"}, nullptr);
    // Spell checking reaches the view without any recorded update, unlike the quotes above.
    EXPECT_TRUE(effects.isEmpty());
    EXPECT_NE(editor.textView()->isContinuousSpellCheckingEnabled(), spelling);
    // Detaches the editor from the project before the local project is destroyed.
    editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
}

TEST_F(TextEditorPreferences, LightKeysAndDarkModeKeysFollowTheAppearance)
{
    // The appearance is in place before the editor is set up, so it works out its colours for a
    // dark desktop from the start.
    DarkAppearance appearance(true);
    guard.set(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), false);
    editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
    ASSERT_FALSE(editor.usesLightSuffixInColorAppearancePreferences());
    const QStringList lightKeys = PLMTextEditorController::lightEditorPreferencesToObserve();
    // The list of expected updates below is matched to these keys by position, so a different
    // number has to stop the test here.
    ASSERT_EQ(lightKeys.size(), 7);
    // Dark without the light look: the dark-mode colours count, the light keys do not.
    effects.clear();
    change(QStringLiteral("PLMDarkModeTextColor"));
    EXPECT_EQ(effects, QList<Effect> {Effect::TextPreferences});
    effects.clear();
    // The second key is used because it does run an update once the light look is on; the first
    // would stay silent in both states and prove nothing.
    change(lightKeys.at(1));
    EXPECT_TRUE(effects.isEmpty());

    effects.clear();
    // change() writes a positive number, which turns the option from the false set above to true.
    change(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"));
    EXPECT_EQ(effects, QList<Effect> {Effect::DarkModeOptions});
    ASSERT_TRUE(editor.usesLightSuffixInColorAppearancePreferences());
    EXPECT_EQ(editor.textBackgroundPreferencesKey(), QStringLiteral("PLMTextBackgroundColorLight"));
    // A light palette for the text and its rulers.
    EXPECT_TRUE(editor.textScrollView()->testAttribute(Qt::WA_SetPalette));
    // The application still counts as dark here, so the white base can only come from a palette of
    // the editor's own.
    EXPECT_EQ(editor.textView()->palette().color(QPalette::Base), QColor(Qt::white));
    const QList<QList<Effect>> expected {{}, {Effect::TextPreferences}, {Effect::TextPreferences},
        {Effect::TextPreferences}, {Effect::TextPreferences}, {Effect::TextPreferences},
        {Effect::FootnoteCommentsBackgroundColor}};
    for (qsizetype i = 0; i < lightKeys.size(); ++i) {
        effects.clear();
        change(lightKeys.at(i));
        EXPECT_EQ(inOrder(effects), inOrder(expected.at(i))) << lightKeys.at(i).toStdString();
    }
    // With the light look the dark-mode text colours leave the editor alone.
    effects.clear();
    // The same change ran an update at the start of the test; the light look alone makes the
    // difference.
    change(QStringLiteral("PLMDarkModeTextColor"));
    EXPECT_TRUE(effects.isEmpty());

    // Back to light: the light keys are no longer heard, the palette is the window's again.
    appearance.set(false);
    EXPECT_FALSE(editor.usesLightSuffixInColorAppearancePreferences());
    EXPECT_EQ(editor.textBackgroundPreferencesKey(), PLMTextBackgroundColor);
    // Qt sets this attribute on a widget with a palette of its own, so a cleared one means the
    // scroll view inherits again.
    EXPECT_FALSE(editor.textScrollView()->testAttribute(Qt::WA_SetPalette));
    effects.clear();
    // This key ran an update in the loop above, so its silence shows that the editor has stopped
    // listening to the light keys.
    change(lightKeys.at(1));
    EXPECT_TRUE(effects.isEmpty());
}

// Each change asks for a delayed page size update at once, but the update itself waits for the
// event loop. Three changes in a row are thus recorded as three requests and a single PageSize.
TEST_F(TextEditorPreferences, PageSpacingChangesInOnePassUpdateThePageSizeOnce)
{
    for (int i = 0; i < 3; ++i)
        change(QStringLiteral("PLMPageLayoutPageSpacing"));
    EXPECT_EQ(effects.count(Effect::PageSizeAfterDelay), 3);
    EXPECT_EQ(effects.count(Effect::PageSize), 0);
    // Several passes, so that a second or third page size update would have time to show up and
    // fail the count.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(effects.count(Effect::PageSize), 1);
}

// The colours every place takes, by place, appearance and the light-editor option.
TEST_F(TextEditorPreferences, ColoursByPlaceAppearanceAndLightEditorOption)
{
    // Each place gets a colour of its own, and the override types alternate between 1 and 2, so a
    // place that reads its neighbour's setting shows a wrong colour or type.
    const QColor darkText(230, 220, 200), inspectorDarkText(200, 210, 230), compositionText(20, 200, 20),
        compositionInspectorText(220, 40, 40);
    guard.set(QStringLiteral("PLMDarkModeShouldOverrideTextColor"), true);
    guard.setColor(QStringLiteral("PLMDarkModeTextColor"), darkText);
    guard.set(QStringLiteral("PLMDarkModeTextOverrideType"), 2);
    guard.set(QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor"), true);
    guard.setColor(QStringLiteral("PLMDarkModeInspectorTextColor"), inspectorDarkText);
    guard.set(QStringLiteral("PLMDarkModeInspectorTextOverrideType"), 1);
    guard.set(QStringLiteral("PLMFullScreenOverrideTextColor"), true);
    guard.setColor(QStringLiteral("PLMFullScreenTextColor"), compositionText);
    guard.set(QStringLiteral("PLMFullScreenTextOverrideType"), 1);
    guard.set(QStringLiteral("PLMFullScreenInspectorUsesDarkAppearance"), true);
    guard.set(QStringLiteral("PLMFullScreenOverrideInspectorTextColor"), true);
    guard.setColor(QStringLiteral("PLMFullScreenInspectorTextColor"), compositionInspectorText);
    guard.set(QStringLiteral("PLMFullScreenInspectorTextOverrideType"), 2);
    // Plain colours are darkish greys, light ones reddish, composition ones bluish.
    struct Keyed {
        // The name without its "PLM" prefix; the loop below builds the full keys from it.
        const char* key;
        // An invalid composition colour means that there is no composition key for this row.
        QColor plain, light, composition;
    };
    // pick() and the composition checks use these rows by index: 0 invisibles, 1 selection, 2
    // insertion point, 3 current line, 4 links. A new row belongs at the end.
    const QList<Keyed> keyed {{"InvisibleCharactersColor", grey(10), QColor(110, 0, 0), QColor()},
        {"TextSelectionColor", grey(20), QColor(120, 0, 0), QColor(0, 0, 120)},
        {"InsertionPointColor", grey(30), QColor(130, 0, 0), QColor(0, 0, 130)},
        {"CurrentLineHighlightColor", grey(40), QColor(140, 0, 0), QColor(0, 0, 140)},
        {"TextLinkColor", grey(50), QColor(150, 0, 0), QColor()}};
    for (const Keyed& k : keyed) {
        const QString key = QStringLiteral("PLM") + QString::fromLatin1(k.key);
        guard.setColor(key, k.plain);
        guard.setColor(key + QStringLiteral("Light"), k.light);
        // "TextSelectionColor" gives PLMTextSelectionColor, PLMTextSelectionColorLight and, with
        // "Text" taken out, PLMFullScreenSelectionColor.
        if (k.composition.isValid())
            guard.setColor(QStringLiteral("PLMFullScreen") + QString::fromLatin1(k.key).remove(QStringLiteral("Text")),
                k.composition);
    }
    const QColor quickReferenceLine(0, 90, 0);
    guard.setColor(QStringLiteral("PLMQuickReferenceCurrentLineHighlightColor"), quickReferenceLine);
    guard.set(QStringLiteral("PLMUnderlineLinks"), true);

    using T = PLMTextEditorInterfaceType;
    // Six places, two appearances and two states of the option make 24 cases, each with a new
    // editor and project.
    for (unsigned typeValue = 0; typeValue <= 5; ++typeValue) {
        for (const bool dark : {false, true}) {
            for (const bool lightOption : {false, true}) {
                const T type = T(typeValue);
                SCOPED_TRACE(
                    testing::Message() << "type " << typeValue << " dark " << dark << " light " << lightOption);
                // Comes before the editor, so the editor is created under this appearance and is
                // destroyed before the override is lifted.
                DarkAppearance appearance(dark);
                // Written past the guard, as it changes in each round; the line after the loops
                // removes it.
                platform::UserDefaults::standard().setBool(
                    QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), lightOption);
                PLMTextEditorController place;
                PLMMainDocument document;
                place.setMainDocument_interfaceType(&document, type);
                // The light colours need all three: a place that follows the option, a dark
                // desktop and the option itself. A quick reference in the dark with the option on
                // still takes the plain keys.
                const bool suffix = (type == T::Editor || type == T::Copyholder) && dark && lightOption;
                EXPECT_EQ(place.usesLightSuffixInColorAppearancePreferences(), suffix);
                // Stays invalid, with type 0, where no override applies, such as the editor on a
                // light desktop.
                QColor override;
                unsigned overrideType = 0;
                // Composition and its bookmark preview override in either appearance, the ordinary
                // bookmark preview only in the dark. The remaining places override in the dark
                // unless they show the light look: with dark and the option on, the editor has no
                // override, while the quick reference has the dark text colour with type 2.
                if (type == T::Composition) {
                    override = compositionText;
                    overrideType = 1;
                } else if (type == T::BookmarkPreview) {
                    if (dark) {
                        override = inspectorDarkText;
                        overrideType = 1;
                    }
                } else if (type == T::CompositionBookmarkPreview) {
                    override = compositionInspectorText;
                    overrideType = 2;
                } else if (dark && !suffix) {
                    override = darkText;
                    overrideType = 2;
                }
                EXPECT_EQ(place.textColor(), override);
                EXPECT_EQ(place.textColorOverrideType(), overrideType);
                EXPECT_EQ(place.layoutManager()->overrideTextColor(), override);
                EXPECT_EQ(place.layoutManager()->textColorOverrideType(), overrideType);
                // Footnote borders follow the overriding text colour and are black without one.
                EXPECT_EQ(
                    place.layoutManager()->footnoteBorderColor(), override.isValid() ? override : QColor(Qt::black));

                // Gives the colour expected of a place without a key of its own: the light one
                // where the light look applies, otherwise the plain one.
                auto pick = [&](int index) { return suffix ? keyed.at(index).light : keyed.at(index).plain; };
                QColor invisibles = pick(0);
                // Composition has no key for invisibles, so they take its text colour at 40
                // percent opacity.
                if (type == T::Composition) {
                    invisibles = compositionText;
                    invisibles.setAlphaF(0.4);
                }
                EXPECT_EQ(place.layoutManager()->invisiblesColor(), invisibles);
                ZRTTextView& view = *place.textView();
                EXPECT_EQ(view.selectedTextAttributes().value(platform::BackgroundColorAttributeName).value<QColor>(),
                    type == T::Composition ? keyed.at(1).composition : pick(1));
                EXPECT_EQ(view.insertionPointColor(), type == T::Composition ? keyed.at(2).composition : pick(2));
                // The quick reference has its own key for the line highlight only; its selection
                // and insertion point use the shared ones.
                const QColor line = type == T::Composition ? keyed.at(3).composition
                    : type == T::QuickReference            ? quickReferenceLine
                                                           : pick(3);
                EXPECT_EQ(view.currentLineHighlightColor(), line);
                const platform::Attributes link = view.linkTextAttributes();
                // Only override type 2 reaches the links. Composition, with type 1, keeps the link
                // colour grey(50), while its bookmark preview, with type 2, shows links in (220,
                // 40, 40).
                const QColor linkColor = override.isValid() && overrideType == 2 ? override : pick(4);
                EXPECT_EQ(link.value(platform::ForegroundColorAttributeName).value<QColor>(), linkColor);
                EXPECT_EQ(link.value(platform::UnderlineColorAttributeName).value<QColor>(), linkColor);
                EXPECT_EQ(link.value(platform::UnderlineStyleAttributeName).toInt(), platform::UnderlineStyle::Single);
                EXPECT_TRUE(link.contains(platform::CursorAttributeName));
                // The project is declared after the editor and so destroyed first; the editor has
                // to let go of it before the round ends.
                place.setMainDocument_interfaceType(nullptr, type);
            }
        }
    }
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"));
}

TEST_F(TextEditorPreferences, RevisionColourHiddenLinksAndComparedSnapshot)
{
    DarkAppearance appearance(true);
    // With the light look off on a dark desktop the dark-mode text colour applies, and its type 2
    // is what the link and snapshot checks below rely on.
    guard.set(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"), false);
    guard.set(QStringLiteral("PLMDarkModeShouldOverrideTextColor"), true);
    guard.setColor(QStringLiteral("PLMDarkModeTextColor"), QColor(240, 240, 200));
    guard.set(QStringLiteral("PLMDarkModeTextOverrideType"), 2);
    // A known insertion point colour, so the end of revision mode can be seen to bring back this
    // one and not some default.
    guard.setColor(QStringLiteral("PLMInsertionPointColor"), grey(30));
    guard.setColor(QStringLiteral("PLMSecondRevisionColor"), QColor(0, 0, 255));
    guard.set(QStringLiteral("PLMHideMarkupHidesLinks"), true);
    PLMMainDocument document;
    editor.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Editor);

    // The revision colour wins over the caret colour, and typing takes it; leaving revision mode gives both back.
    PLMProjectDisplayPort::of(document).textDisplayOptions().revisionMode = 2;
    // The option was written directly into the project's display options, so the change is
    // announced by hand. Mode 2 selects the second revision colour, the blue set above.
    platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
        document.notificationObject(), {{PLMDocumentTextDisplayOptionKey, QStringLiteral("revisionMode")}});
    EXPECT_EQ(editor.textView()->insertionPointColor(), QColor(0, 0, 255));
    EXPECT_EQ(editor.textView()->typingAttributes().value(platform::ForegroundColorAttributeName).value<QColor>(),
        QColor(0, 0, 255));
    PLMProjectDisplayPort::of(document).textDisplayOptions().revisionMode = 0;
    // Calls the editor's handler directly this time, without a notification, and must have the
    // same effect.
    editor.projectKeyPathDidChange(QStringLiteral("revisionMode"));
    EXPECT_EQ(editor.textView()->insertionPointColor(), grey(30));
    EXPECT_FALSE(editor.textView()->typingAttributes().contains(platform::UnderlineColorAttributeName));

    // Hidden markup with hidden links: only the pointing hand is left.
    EXPECT_TRUE(editor.textView()->linkTextAttributes().contains(platform::ForegroundColorAttributeName));
    // The links lose their look only because PLMHideMarkupHidesLinks was turned on above.
    PLMTextDisplayToggles::of(document).setHidesMarkup(true);
    EXPECT_EQ(editor.textView()->linkTextAttributes().keys(), QStringList {platform::CursorAttributeName});
    PLMTextDisplayToggles::of(document).setHidesMarkup(false);
    EXPECT_EQ(editor.textView()->linkTextAttributes().value(platform::ForegroundColorAttributeName).value<QColor>(),
        QColor(240, 240, 200));

    // A compared snapshot forces override type 1; the stored type comes back after it.
    editor.setShowingComparedSnapshot(true);
    EXPECT_EQ(editor.layoutManager()->textColorOverrideType(), 1u);
    // A preference change refreshes the colours while the snapshot is shown; the forced type has
    // to survive that and not fall back to the stored 2.
    change(QStringLiteral("PLMDarkModeTextColor"));
    EXPECT_EQ(editor.layoutManager()->textColorOverrideType(), 1u);
    editor.setShowingComparedSnapshot(false);
    EXPECT_EQ(editor.layoutManager()->textColorOverrideType(), 2u);

    // The compared snapshot's old and new runs take the comparison colours, on a change and only while shown.
    auto compared = std::make_shared<JXTextStorage>(platform::AttributedString(QStringLiteral("old new same")));
    // In "old new same" characters 0 to 2 are marked as old and 4 to 6 as new. The rest stays
    // unmarked, so it has to keep its look.
    compared->addAttribute(JXChangedTextAttributeName, QStringLiteral("OldText"), platform::Range(0, 3));
    compared->addAttribute(JXChangedTextAttributeName, QStringLiteral("NewText"), platform::Range(4, 3));
    // The snapshot's text hangs on the editor's layout manager, beside which the editor is told
    // separately whether a comparison is being shown.
    compared->addLayoutManager(editor.sharedLayoutManager());
    // No comparison is shown yet, so the change must leave the marked text uncoloured.
    change(QStringLiteral("PLMSnapshotComparisonOldTextColor"));
    EXPECT_FALSE(compared->attribute(platform::ForegroundColorAttributeName, 0).isValid());
    editor.setShowingComparedSnapshot(true);
    guard.setColor(QStringLiteral("PLMSnapshotComparisonOldTextColor"), QColor(200, 0, 0));
    guard.setColor(QStringLiteral("PLMSnapshotComparisonNewTextColor"), QColor(0, 0, 200));
    // Index 1 lies in "old", 5 in "new" and 9 in "same"; the last must stay without a colour.
    EXPECT_EQ(compared->attribute(platform::ForegroundColorAttributeName, 1).value<QColor>(), QColor(200, 0, 0));
    EXPECT_EQ(compared->attribute(platform::UnderlineColorAttributeName, 5).value<QColor>(), QColor(0, 0, 200));
    EXPECT_FALSE(compared->attribute(platform::ForegroundColorAttributeName, 9).isValid());
    editor.setShowingComparedSnapshot(false);
    // The snapshot's storage is local to this test while the editor lives on, so the two are
    // parted here.
    compared->removeLayoutManager(editor.layoutManager());

    // Hidden markup hides each kind of highlight its key names.
    guard.set(QStringLiteral("PLMHideMarkupHidesCommentHighlights"), true);
    guard.set(QStringLiteral("PLMHideMarkupHidesFootnoteHighlights"), false);
    // Hiding the markup does not hide both kinds of highlight: with the comment key on and the
    // footnote key off, only the comments lose theirs.
    PLMTextDisplayToggles::of(document).setHidesMarkup(true);
    EXPECT_FALSE(editor.layoutManager()->showsCommentHighlights());
    EXPECT_TRUE(editor.layoutManager()->showsFootnoteHighlights());
    PLMTextDisplayToggles::of(document).setHidesMarkup(false);
    EXPECT_TRUE(editor.layoutManager()->showsCommentHighlights());

    // Joined-text dividers: the script type in script mode.
    guard.set(QStringLiteral("PLMPlumeningsSeparatorType"), 3);
    // The two types differ, so the divider shows which key was used: 3 in text mode 0 and 1 in
    // script mode 1.
    guard.set(QStringLiteral("PLMPlumeningsScriptSeparatorType"), 1);
    EXPECT_EQ(editor.layoutManager()->plumeningsDividerType(), 3u);
    editor.setTextMode(1);
    EXPECT_EQ(editor.layoutManager()->plumeningsDividerType(), 1u);
    editor.setTextMode(0);
    editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
}

TEST_F(TextEditorPreferences, BindingsReachTheTextView)
{
    // One row per bound preference: the value to write and a reader that answers true once the
    // view has it. For values of false the reader negates, so a single EXPECT_TRUE serves all
    // rows.
    struct Case {
        const char* key;
        bool value;
        std::function<bool(ZRTTextView&)> read;
    };
    const QList<Case> cases {
        {"PLMHighlightCurrentLine", true, [](ZRTTextView& v) { return v.highlightsCurrentLine(); }},
        {"PLMSuperscriptOrdinals", true, [](ZRTTextView& v) { return v.superscriptsOrdinals(); }},
        {"PLMUseBlockInsertionPoint", true, [](ZRTTextView& v) { return v.usesBlockInsertionPoint(); }},
        {"PLMAutoCapitalizeSentences", false, [](ZRTTextView& v) { return !v.autoCapitalizesSentences(); }},
        {"PLMEnableSmartCopyPaste", false, [](ZRTTextView& v) { return !v.smartInsertDeleteEnabled(); }},
        {"PLMEnableSmartLinks", true, [](ZRTTextView& v) { return v.isAutomaticLinkDetectionEnabled(); }},
        {"PLMCorrectSpellingAsYouType", true, [](ZRTTextView& v) { return v.isAutomaticSpellingCorrectionEnabled(); }},
    };
    // These preferences belong to no project, so the editor gets only its place and a null
    // project.
    editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
    for (const Case& c : cases) {
        guard.set(QString::fromLatin1(c.key), c.value);
        EXPECT_TRUE(c.read(*editor.textView())) << c.key;
    }
    // The bookmark previews never highlight the current line by preference.
    PLMTextEditorController preview;
    preview.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::BookmarkPreview);
    // Starts from a known state, so a highlight found at the end could only have come from the
    // preference.
    preview.textView()->setHighlightsCurrentLine(false);
    // The loop above has left this key at true. Writing false first makes the next write a real
    // change, which a listening preview would follow.
    guard.set(QStringLiteral("PLMHighlightCurrentLine"), false);
    guard.set(QStringLiteral("PLMHighlightCurrentLine"), true);
    EXPECT_FALSE(preview.textView()->highlightsCurrentLine());
}

TEST_F(TextEditorPreferences, CompositionScrollersByType)
{
    PLMTextEditorController composition;
    // The monochrome scrollers the scroll view holds now.
    const auto monochrome = [&composition] {
        QList<JXMonochromeScroller*> scrollers;
        PLMTextEditorScrollView* scroll = composition.textScrollView();
        for (QScrollBar* bar : {scroll->verticalScrollBar(), scroll->horizontalScrollBar()})
            if (auto* scroller = qobject_cast<JXMonochromeScroller*>(bar))
                scrollers << scroller;
        return scrollers;
    };
    // The paper is dark so that the knob colour can be checked: on grey(20) it has to come out
    // white.
    guard.setColor(QStringLiteral("PLMFullScreenPaperColor"), grey(20));
    guard.set(QStringLiteral("PLMFullScreenOverrideTextColor"), false);
    guard.set(QStringLiteral("PLMFullScreenScrollerType"), 2);
    // Set before the project is created; with horizontal text the scroller to expect is the
    // vertical one.
    guard.set(QStringLiteral("PLMUsesVerticalTextLayout"), false);
    PLMMainDocument document;
    composition.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Composition);
    // Type 2: no scrollers at all.
    EXPECT_FALSE(composition.textScrollView()->hasVerticalScroller());
    EXPECT_FALSE(composition.textScrollView()->hasHorizontalScroller());
    EXPECT_TRUE(monochrome().isEmpty());
    // Type 0: one minimalist vertical monochrome scroller on the paper colour, with a light knob.
    guard.set(QStringLiteral("PLMFullScreenScrollerType"), 0);
    // Fetched again after each change of type, since a change may replace the scrollers and leave
    // older pointers behind.
    QList<JXMonochromeScroller*> made = monochrome();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.at(0)->orientation(), Qt::Vertical);
    EXPECT_EQ(made.at(0)->backgroundColor(), grey(20));
    EXPECT_EQ(made.at(0)->foregroundColor(), QColor(Qt::white));
    EXPECT_TRUE(made.at(0)->usesMinimalistAppearance());
    EXPECT_EQ(made.at(0)->autohidingMode(), 0U);
    EXPECT_TRUE(composition.textScrollView()->hasVerticalScroller());
    // Type 3: hides when the pointer leaves, and the scroll view hides them too.
    guard.set(QStringLiteral("PLMFullScreenScrollerType"), 3);
    made = monochrome();
    ASSERT_EQ(made.size(), 1);
    // Mode 2 hides the scroller when the pointer leaves; type 0 above gave mode 0, which keeps it
    // in place.
    EXPECT_EQ(made.at(0)->autohidingMode(), 2U);
    EXPECT_TRUE(composition.textScrollView()->autohidesScrollers());
    // Type 4: the standard scrollers.
    guard.set(QStringLiteral("PLMFullScreenScrollerType"), 4);
    EXPECT_TRUE(monochrome().isEmpty());
    EXPECT_TRUE(composition.textScrollView()->hasVerticalScroller());
    EXPECT_TRUE(composition.textScrollView()->autohidesScrollers());
    // The project was created after the composition editor and is destroyed before it, so it is
    // detached first.
    composition.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Composition);
}

TEST_F(TextEditorPreferences, ShadowCentringAndFixedWidthColumn)
{
    // The fixture's editor has no text of its own; forty short lines give it something to lay out
    // in the column and on pages.
    auto storage = std::make_shared<JXTextStorage>(platform::AttributedString(QStringLiteral("Words.\n").repeated(40)));
    storage->addLayoutManager(editor.sharedLayoutManager());
    editor.textScrollView()->resize(800, 500);
    editor.textScrollView()->show();
    guard.set(QStringLiteral("PLMUsesVerticalTextLayout"), false);
    PLMMainDocument document;
    editor.setMainDocument_interfaceType(&document, PLMTextEditorInterfaceType::Editor);
    PLMTextEditorScrollView& scroll = *editor.textScrollView();
    // A fixed-width column is centred when so set, and never scrolls sideways.
    guard.set(PLMDesiredEditorWidth, 500);
    guard.set(PLMEditorCenterFixedWidth, true);
    // Centring needs this and the centre preference together. Written last, it must apply the
    // width and the centring stored before it.
    guard.set(PLMEditorUsesFixedWidth, true);
    EXPECT_TRUE(scroll.centersContent());
    EXPECT_FALSE(scroll.hasHorizontalScroller());
    guard.set(PLMEditorCenterFixedWidth, false);
    EXPECT_FALSE(scroll.centersContent());
    // Around the column lies the fixed-width background, except around a snapshot.
    guard.setColor(PLMTextBackgroundColor, grey(250));
    // Three different greys tell the backgrounds apart: 250 for the text, 200 around the column
    // and 230 for a snapshot.
    guard.setColor(QStringLiteral("PLMFixedWidthBackgroundColor"), grey(200));
    guard.setColor(QStringLiteral("PLMSnapshotBackgroundColor"), grey(230));
    EXPECT_EQ(scroll.backgroundColor(), grey(200));
    EXPECT_EQ(editor.textView()->backgroundColor(), grey(250));
    // With another background key the area around the column follows that key as well: 230 in
    // place of 200, though the fixed width is still on. Clearing the key brings the 200 back.
    editor.setTextBackgroundPreferencesKey(QStringLiteral("PLMSnapshotBackgroundColor"));
    EXPECT_EQ(scroll.backgroundColor(), grey(230));
    editor.setTextBackgroundPreferencesKey(QString());
    EXPECT_EQ(scroll.backgroundColor(), grey(200));
    guard.set(PLMEditorCenterFixedWidth, true);
    // The centre preference is on again but counts only for a fixed-width column, so without the
    // column nothing is centred.
    guard.set(PLMEditorUsesFixedWidth, false);
    EXPECT_FALSE(scroll.centersContent());
    // Pages: shadows or page borders, centred unless the user said no.
    editor.setHasMultiplePages(true);
    ASSERT_TRUE(editor.pageLayoutView());
    EXPECT_TRUE(scroll.drawsShadow());
    // Shadow and page borders are alternatives: one is drawn exactly when the other is not, as the
    // change of the preference below shows.
    EXPECT_FALSE(editor.pageLayoutView()->drawsPageBorders());
    EXPECT_TRUE(scroll.centersContent());
    // Pages can be wider than the window, so both scrollers are there, unlike for the fixed-width
    // column.
    EXPECT_TRUE(scroll.hasHorizontalScroller() && scroll.hasVerticalScroller());
    guard.set(QStringLiteral("PLMDrawShadowAroundPages"), false);
    guard.set(QStringLiteral("PLMCenterPagesHorizontally"), false);
    EXPECT_FALSE(scroll.drawsShadow());
    EXPECT_TRUE(editor.pageLayoutView()->drawsPageBorders());
    EXPECT_FALSE(scroll.centersContent());
    editor.setHasMultiplePages(false);
    EXPECT_FALSE(scroll.drawsShadow());
    // The storage is local and the editor outlives it, so the layout manager is taken off before
    // the test ends.
    storage->removeLayoutManager(editor.layoutManager());
    editor.setMainDocument_interfaceType(nullptr, PLMTextEditorInterfaceType::Editor);
}

} // namespace
