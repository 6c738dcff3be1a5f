// The text editor kept in step with the preferences, the project's display options and the appearance:
// every observed key runs its update, colours are read (under their light keys while the editor keeps a
// light look in a dark window), and the scroll view is styled.
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextEditorControllerPrivate.h"

#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferences/PLMPreferences.h"
#include "app/textview/PLMTextView.h"
#include "framework/controls/JXMonochromeScroller.h"
#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMProjectPortTypes.h"
#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QPalette>
#include <QScrollBar>
#include <cstdlib>

using Effect = PLMTextEditorPreferenceEffect;
using platform::Range;

namespace plmtexteditorpreferences {

// Names the deferred page size update. Scheduling in performPageSizeChangeAfterDelay and
// cancelling there and in stopObservingPreferences must use this same string, or a pending update
// would not be found and would still run.
const QString pageSizeAction = QStringLiteral("updatePageSize");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standard();
}

// Keys of the text colour overrides that matter only in a dark look. preferenceDidChange drops a
// change to one of them unless the application is dark and the editor is not using light keys. The
// same six keys stand in effectTable, so a key added to one list belongs in the other too.
const QStringList& darkModeTextKeys()
{
    static const QStringList keys {QStringLiteral("PLMDarkModeShouldOverrideTextColor"),
        QStringLiteral("PLMDarkModeTextColor"), QStringLiteral("PLMDarkModeTextOverrideType"),
        QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor"), QStringLiteral("PLMDarkModeInspectorTextColor"),
        QStringLiteral("PLMDarkModeInspectorTextOverrideType")};
    return keys;
}

// The appearance colours that have light keys, in the order they are observed.
const QStringList& lightBaseKeys()
{
    // The positions carry meaning: effectsForPreferenceKey gives the first key the page view
    // redisplay, the last one the footnote comment background, and those between the general text
    // update. A new colour that needs the general update therefore goes somewhere in the middle.
    static const QStringList keys {QStringLiteral("PLMTextBackgroundColor"),
        QStringLiteral("PLMInvisibleCharactersColor"), QStringLiteral("PLMInsertionPointColor"),
        QStringLiteral("PLMTextSelectionColor"), QStringLiteral("PLMCurrentLineHighlightColor"),
        QStringLiteral("PLMTextLinkColor"), QStringLiteral("PLMFootnoteCommentsBackgroundColor")};
    return keys;
}

// The observed keys with their effects, in their order of observation.
const QList<QPair<QString, QList<Effect>>>& effectTable()
{
    // Built once, at the first call. It is a list rather than a hash because preferencesToObserve
    // takes its order from it. A key should have a single row: a second would be observed twice,
    // while effectsByKey would keep just the later row's effects.
    static const QList<QPair<QString, QList<Effect>>> table = [] {
        QList<QPair<QString, QList<Effect>>> t;
        // Expands one call into a row per key, with the same effects for each, so keys that need
        // the same work are written together.
        auto add = [&t](std::initializer_list<const char*> keys, QList<Effect> effects) {
            for (const char* key : keys)
                t.append({QString::fromLatin1(key), effects});
        };
        add({"PLMRulerUnits"}, {Effect::RulerUnits});
        // These two go through the deferred update, so that changing both in one go lays the pages
        // out once.
        add({"PLMPageLayoutPageSpacing", "PLMPageLayoutUsesCompilePageLayoutSettings"}, {Effect::PageSizeAfterDelay});
        add({"PLMEditorTextAttributes"}, {Effect::TextAndFootnoteFormatting});
        add({"PLMCommentsFont"}, {Effect::TextPreferences});
        add({"PLMUsesCustomFootnotesFont", "PLMFootnotesFont", "PLMInspectorFootnotesUseFootnotesFont"},
            {Effect::TextAndFootnoteFormatting});
        add({"PLMDefaultWritingDirection"}, {Effect::WritingDirection});
        add({"PLMDisableSmartQuotesInScriptMode", "PLMDisableSmartHyphensAndEllipsesInScriptMode",
                "PLMSuggestCompletionsAsYouType", "PLMSuggestCompletionsInScriptModeOnly"},
            {Effect::SubstitutionSettings});
        add({"PLMCenterPagesHorizontally", "PLMDrawShadowAroundPages"}, {Effect::ScrollViewShadowAndCentering});
        add({"PLMAvoidWidowsAndOrphansInPageView"}, {Effect::WidowsAndOrphans});
        add({"PLMFirstRevisionColor", "PLMSecondRevisionColor", "PLMThirdRevisionColor", "PLMFourthRevisionColor",
                "PLMFifthRevisionColor"},
            {Effect::RevisionColors});
        add({"PLMInsertionPointColor", "PLMInvisibleCharactersColor", "PLMCurrentLineHighlightColor"},
            {Effect::TextPreferences});
        // Effects run in the order given: the scroll view's centring and scrollers are settled
        // first, then the fixed width is applied.
        add({"PLMEditorUsesFixedWidth", "PLMEditorCenterFixedWidth", "PLMDesiredEditorWidth"},
            {Effect::ScrollViewShadowAndCentering, Effect::FixedWidthSetting});
        add({"PLMEditorTextMarginWidth", "PLMEditorTextMarginHeight", "PLMQuickReferenceTextMarginWidth",
                "PLMQuickReferenceTextMarginHeight", "PLMFullScreenMarginWidth", "PLMFullScreenMarginHeight"},
            {Effect::MarginsOrPageSize});
        // The paper colour is listed here for the scrollers, which are painted in it. The paper
        // itself is repainted by applyBinding, which observes the same key separately.
        add({"PLMFullScreenPaperColor", "PLMFullScreenScrollerType"}, {Effect::ScrollerType});
        add({"PLMFullScreenInsertionPointColor", "PLMFullScreenOverrideTextColor", "PLMFullScreenTextColor",
                "PLMFullScreenTextOverrideType", "PLMFullScreenOverrideInspectorTextColor",
                "PLMFullScreenInspectorTextColor", "PLMFullScreenInspectorTextOverrideType",
                "PLMFullScreenInspectorUsesDarkAppearance", "PLMFullScreenSelectionColor",
                "PLMFullScreenCurrentLineHighlightColor"},
            {Effect::TextPreferences});
        // preferenceDidChange narrows these further: the first counts just for an editor or
        // copyholder in page view, the second just for a quick reference in page view.
        add({"PLMTextBackgroundColor", "PLMQuickReferencePaperColor"}, {Effect::PageViewRedisplay});
        add({"PLMTextSelectionColor", "PLMQuickReferenceCurrentLineHighlightColor", "PLMTextLinkColor",
                "PLMUnderlineLinks"},
            {Effect::TextPreferences});
        add({"PLMFootnoteCommentsBackgroundColor"}, {Effect::FootnoteCommentsBackgroundColor});
        add({"PLMHideMarkupHidesCommentHighlights", "PLMHideMarkupHidesFootnoteHighlights", "PLMHideMarkupHidesLinks",
                "PLMHideMarkupHidesStyleBoxHighlights", "PLMHideMarkupHidesPreserveFormatting"},
            {Effect::Markup});
        add({"PLMPlumeningsSeparatorType", "PLMPlumeningsScriptSeparatorType"}, {Effect::PlumeningsSeparators});
        add({"PLMSnapshotComparisonOldTextColor", "PLMSnapshotComparisonNewTextColor"}, {Effect::SnapshotCompare});
        add({"PLMDarkModeShouldOverrideTextColor", "PLMDarkModeTextColor", "PLMDarkModeTextOverrideType",
                "PLMDarkModeShouldOverrideInspectorTextColor", "PLMDarkModeInspectorTextColor",
                "PLMDarkModeInspectorTextOverrideType"},
            {Effect::TextPreferences});
        add({"PLMMainEditorUsesLightAppearanceInDarkMode"}, {Effect::DarkModeOptions});
        return t;
    }();
    return table;
}

// The table again as a hash, for looking up one changed key. It is derived from effectTable, so a
// new row there needs no second entry here.
const QHash<QString, QList<Effect>>& effectsByKey()
{
    static const QHash<QString, QList<Effect>> hash = [] {
        QHash<QString, QList<Effect>> h;
        for (const auto& [key, effects] : effectTable())
            h.insert(key, effects);
        return h;
    }();
    return hash;
}

// A binding: the text view takes the key's value at set-up and at every change.
struct Binding {
    // The preference key, which is also what applyBinding matches against the changed key.
    QString key;
    // True where the preference switches something off but the view's setter switches it on. With
    // PLMDisableInsertionPointBlinking stored as true, the setter receives false.
    bool negated = false;
    // Receives the value after the negation has been worked in, so the function passes it straight
    // to the view's setter.
    std::function<void(ZRTTextView&, bool)> apply;
};

// Builds the bindings an interface type uses. Some types read different keys for the same setter,
// so applyBinding must ask with the editor's own type, while startObservingPreferences joins the
// lists of several types to cover the keys of them all.
QList<Binding> bindingsForInterfaceType(PLMTextEditorInterfaceType type)
{
    using T = PLMTextEditorInterfaceType;
    // True for Composition alone. CompositionBookmarkPreview takes the ordinary insertion point
    // keys, not the full screen ones.
    const bool composition = type == T::Composition;
    const bool preview = type == T::BookmarkPreview || type == T::CompositionBookmarkPreview;
    QList<Binding> list {
        {QStringLiteral("PLMEnableSmartCopyPaste"), false,
            [](ZRTTextView& v, bool on) { v.setSmartInsertDeleteEnabled(on); }},
        {composition ? QStringLiteral("PLMFullScreenDisableInsertionPointBlinking")
                     : QStringLiteral("PLMDisableInsertionPointBlinking"),
            true, [](ZRTTextView& v, bool on) { v.setBlinksInsertionPoint(on); }},
        {composition ? QStringLiteral("PLMFullScreenUseBlockInsertionPoint")
                     : QStringLiteral("PLMUseBlockInsertionPoint"),
            false, [](ZRTTextView& v, bool on) { v.setUsesBlockInsertionPoint(on); }},
        {QStringLiteral("PLMTypewriterScrollingAlwaysJumpsToScrollLine"), true,
            [](ZRTTextView& v, bool on) { v.setTypewriterScrollingScrollsInPlaceUponEditRangeChanges(on); }},
        {QStringLiteral("PLMAutoCapitalizeSentences"), false,
            [](ZRTTextView& v, bool on) { v.setAutoCapitalizesSentences(on); }},
        {QStringLiteral("PLMAutoCapitalizeI"), false, [](ZRTTextView& v, bool on) { v.setAutoCapitalizesI(on); }},
        {QStringLiteral("PLMSuperscriptOrdinals"), false,
            [](ZRTTextView& v, bool on) { v.setSuperscriptsOrdinals(on); }},
        {QStringLiteral("PLMEnableSymbolAndTextSubstitution"), false,
            [](ZRTTextView& v, bool on) { v.setAutomaticTextReplacementEnabled(on); }},
        {QStringLiteral("PLMEnableSmartLinks"), false,
            [](ZRTTextView& v, bool on) { v.setAutomaticLinkDetectionEnabled(on); }},
        {QStringLiteral("PLMCorrectSpellingAsYouType"), false,
            [](ZRTTextView& v, bool on) { v.setAutomaticSpellingCorrectionEnabled(on); }},
        {QStringLiteral("PLMEnableAutomaticDataDetection"), false,
            [](ZRTTextView& v, bool on) { v.setAutomaticDataDetectionEnabled(on); }},
    };
    // Both kinds of bookmark preview get no binding for the current line highlight or its border,
    // so changes to those keys leave them alone.
    if (!preview) {
        const QString highlight = composition ? QStringLiteral("PLMFullScreenHighlightCurrentLine")
            : type == T::QuickReference       ? QStringLiteral("PLMQuickReferenceHighlightCurrentLine")
                                              : QStringLiteral("PLMHighlightCurrentLine");
        list.append({highlight, false, [](ZRTTextView& v, bool on) { v.setHighlightsCurrentLine(on); }});
        list.append({QStringLiteral("PLMDrawBorderAroundCurrentLineHighlights"), false,
            [](ZRTTextView& v, bool on) { v.setCurrentLineHighlightHasBorder(on); }});
    }
    return list;
}

// The writing views showing the editor's text: the pages' in page view, else the continuous view.
QList<ZRTTextView*> writingViews(const JXLayoutManager* layoutManager, ZRTTextView* fallback)
{
    // Containers whose text view is absent or of another class are skipped by the cast. If that
    // leaves nothing, the fallback is used, and with no fallback either the list is empty, so
    // callers' loops simply do nothing.
    QList<ZRTTextView*> views;
    if (layoutManager) {
        for (const std::shared_ptr<platform::TextContainer>& container : layoutManager->textContainers()) {
            if (auto* view = dynamic_cast<ZRTTextView*>(container->textView()))
                views.append(view);
        }
    }
    if (views.isEmpty() && fallback)
        views.append(fallback);
    return views;
}

// Fixed light colours for an editor that keeps a light look while the application is dark. They
// are written out because the application's own palette is dark at that moment.
QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(236, 236, 236));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, QColor(236, 236, 236));
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // Black at an alpha of 128 out of 255, about half strength, so a placeholder stays fainter
    // than real text on the white base.
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    return palette;
}

// Uses the HSL lightness, from 0 to 1. A grey of 100 gives about 0.39 and counts as dark enough
// for white on top; a grey of 128 gives about 0.502 and does not. An invalid colour gives false.
bool contrastsWithWhite(const QColor& color)
{
    return color.isValid() && color.lightnessF() < 0.5;
}

// An invalid colour ends up with a black label, because contrastsWithWhite is false for it.
QColor contrastingLabelColor(const QColor& color)
{
    return contrastsWithWhite(color) ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace plmtexteditorpreferences

using namespace plmtexteditorpreferences;

// --- The tables

const QStringList& PLMTextEditorController::preferencesToObserve()
{
    // Taken from effectTable once and kept, so the observed keys and the keys that have effects
    // cannot drift apart.
    static const QStringList keys = [] {
        QStringList list;
        for (const auto& row : effectTable())
            list.append(row.first);
        return list;
    }();
    return keys;
}

// Keeps the order of lightBaseKeys, so an index into this list is also an index into that one.
// effectsForPreferenceKey relies on this.
QStringList PLMTextEditorController::lightEditorPreferencesToObserve()
{
    QStringList keys;
    for (const QString& key : lightBaseKeys())
        keys.append(PLMLightAppearanceKey(key));
    return keys;
}

// Looks in the table first and then among the light keys, which have no rows there. A key known to
// neither gets an empty list, so the caller runs nothing.
QList<PLMTextEditorPreferenceEffect> PLMTextEditorController::effectsForPreferenceKey(const QString& key)
{
    if (const auto found = effectsByKey().constFind(key); found != effectsByKey().constEnd())
        return *found;
    // A light key is recognised by its position. With seven base keys, index 0 is the text
    // background, index 6 the footnote comment background, and 1 to 5 the colours that
    // updateTextPreferences reads. Each light key thus has the same effect as its base key.
    const qsizetype light = lightEditorPreferencesToObserve().indexOf(key);
    if (light < 0)
        return {};
    if (light == 0)
        return {Effect::PageViewRedisplay};
    // The last position is computed from the list's size, so it follows when colours are inserted
    // before the footnote background.
    if (light == lightBaseKeys().size() - 1)
        return {Effect::FootnoteCommentsBackgroundColor};
    return {Effect::TextPreferences};
}

// The counterpart of effectsForPreferenceKey for values held by the project. An unlisted path
// gives an empty list; the hyphenation and spelling paths are not here because
// projectKeyPathDidChange handles them itself.
QList<PLMTextEditorPreferenceEffect> PLMTextEditorController::effectsForProjectKeyPath(const QString& keyPath)
{
    static const QHash<QString, QList<Effect>> table {
        {QStringLiteral("showsInvisibles"), {Effect::ShowsInvisibles}},
        {QStringLiteral("hidesMarkup"), {Effect::Markup}},
        {QStringLiteral("printInfo"), {Effect::PageSize}},
        {QStringLiteral("revisionMode"), {Effect::RevisionColors}},
        {QStringLiteral("usesVerticalTextLayout"), {Effect::LayoutOrientation}},
        {QStringLiteral("fullScreenBackgroundImageInfo"), {Effect::ScrollerType}},
        {QStringLiteral("automaticQuoteSubstitutionEnabled"), {Effect::SubstitutionSettings}},
        {QStringLiteral("automaticDashSubstitutionEnabled"), {Effect::SubstitutionSettings}},
    };
    return table.value(keyPath);
}

// --- Observation

void PLMTextEditorController::startObservingPreferences()
{
    // Registers three groups: the keys with effects, the yes or no bindings, and the remaining
    // keys that applyBinding handles by name. The light keys with effects are added separately,
    // once the light look is in force.
    platform::UserDefaults& store = defaults();
    for (const QString& key : preferencesToObserve())
        store.addObserver(key, this, [this](const QString& changed) { preferenceDidChange(changed); });
    // The keys of three types are observed whatever type this editor has. applyBinding then looks
    // the key up among its own type's bindings, so a key belonging to another type changes
    // nothing. The previews need no list here, since their keys are among the Editor's.
    for (const Binding& binding : bindingsForInterfaceType(PLMTextEditorInterfaceType::Composition)
            + bindingsForInterfaceType(PLMTextEditorInterfaceType::Editor)
            + bindingsForInterfaceType(PLMTextEditorInterfaceType::QuickReference)) {
        // The three lists share most of their keys. Removing the earlier observer first leaves one
        // per key; otherwise a shared key such as PLMAutoCapitalizeI would be applied three times
        // per change. No binding key stands in effectTable, so this takes away none of the
        // observers registered above.
        store.removeObserver(this, binding.key);
        store.addObserver(binding.key, this, [this](const QString& changed) { applyBinding(changed); });
    }
    // Keys with no row in the binding lists, because they carry a number or a colour, or address
    // the layout manager instead of a view. applyBinding has a branch for each kind.
    for (const QString& key :
        {QStringLiteral("PLMBlockInsertionPointWidth"), QStringLiteral("PLMTypewriterScrollingPosition"),
            PLMOverrideAnnotationTextColor, QStringLiteral("PLMFullScreenBackgroundColor"),
            QStringLiteral("PLMQuickReferencePageBackgroundColor"), QStringLiteral("PLMPageBackgroundColor"),
            QStringLiteral("PLMFixedWidthBackgroundColor"), QStringLiteral("PLMSnapshotBackgroundColor"),
            PLMLightAppearanceKey(QStringLiteral("PLMSnapshotBackgroundColor")), PLMFullScreenPaperColor,
            PLMQuickReferencePaperColor, PLMBookmarksPreviewTextBackgroundColor,
            PLMFullScreenBookmarksPreviewTextBackgroundColor, PLMTextBackgroundColor,
            PLMLightAppearanceKey(PLMTextBackgroundColor)}) {
        // The background keys are also in the dispatch table: those observers stay, the bindings join them.
        store.addObserver(key, this, [this](const QString& changed) { applyBinding(changed); });
    }
    // The footer's counts carry the label colour of the appearance they were written in.
    m_appearanceWatcher = std::make_unique<AppearanceWatcher>([this] {
        // Runs before the statistics are rewritten, so the light or dark choice is already settled
        // by then. For the composition types it returns at once, and just the statistics are
        // refreshed.
        updateDarkModeOptions();
        updateStatisticsTextField();
    });
}

// Undoes startObservingPreferences and the light observers as well. Afterwards no preference
// change, appearance change or deferred page size update should reach this editor.
void PLMTextEditorController::stopObservingPreferences()
{
    m_appearanceWatcher.reset();
    // Drops the observers registered for this object, the light ones included, so their tokens are
    // merely cleared below and not removed one by one.
    defaults().removeObservers(this);
    m_observingLightKeys = false;
    m_lightKeyTokens.clear();
    // A page size update may still be waiting from performPageSizeChangeAfterDelay. Its closure
    // holds a bare pointer to this editor, so it must not outlive the editor.
    platform::cancelPreviousPerformRequests(this, pageSizeAction);
}

// Adds the light keys' observers while the light look is in force. Calling it again does nothing,
// because the flag shows they are already there.
void PLMTextEditorController::startObservingLightPreferencesIfNecessary()
{
    if (!m_usesLightSuffix || m_observingLightKeys)
        return;
    m_observingLightKeys = true;
    // The tokens are kept so that exactly these observers can be taken away later. Some of the
    // same keys are also observed for applyBinding.
    for (const QString& key : lightEditorPreferencesToObserve())
        m_lightKeyTokens.push_back(
            defaults().addObserver(key, this, [this](const QString& changed) { preferenceDidChange(changed); }));
}

// Does nothing unless the light observers were added, so
// setUsesLightSuffixInColorAppearancePreferences can call it without checking.
void PLMTextEditorController::stopObservingLightPreferencesIfNecessary()
{
    if (!m_observingLightKeys)
        return;
    m_observingLightKeys = false;
    // Removal goes by token, not by key. The light text background key also has an observer that
    // leads to applyBinding, and removing by key would take that one too.
    for (const quint64 token : m_lightKeyTokens)
        defaults().removeObserver(token);
    m_lightKeyTokens.clear();
}

// Filters out changes that cannot show in this editor as it stands, then runs the key's effects in
// their listed order. A filtered change is not lost: the updates read the stored preferences
// afresh whenever they next run.
void PLMTextEditorController::preferenceDidChange(const QString& key)
{
    using T = PLMTextEditorInterfaceType;
    const bool editorType = m_interfaceType == T::Editor || m_interfaceType == T::Copyholder;
    // The dark mode text colours count just while the application is dark and the editor is not
    // kept light. In every other case a change to them is ignored here.
    if (darkModeTextKeys().contains(key) && !(platform::NamedColorCatalog::usesDarkAppearance() && !m_usesLightSuffix))
        return;
    const bool lightKey = lightEditorPreferencesToObserve().contains(key);
    // A light key counts only while the light observers are in place, which also covers a
    // notification that arrives after the light look has ended.
    if (lightKey && !m_observingLightKeys)
        return;
    // The effect of the paper colours is a redraw of the page view, so without pages, or in
    // another type of editor, there is nothing to do. The colour itself is set through
    // applyBinding, which hears of the same change and has no such filter.
    if (key == PLMTextBackgroundColor || key == PLMLightAppearanceKey(PLMTextBackgroundColor)) {
        if (!m_hasMultiplePages || !editorType)
            return;
    } else if (key == PLMQuickReferencePaperColor) {
        if (!m_hasMultiplePages || m_interfaceType != T::QuickReference)
            return;
    }
    // A key can have several effects. A change to PLMDesiredEditorWidth first updates centring and
    // scrollers, then the fixed width.
    for (const Effect effect : effectsForPreferenceKey(key))
        runPreferenceEffect(effect);
}

// Handles a changed value of the project's. Most paths go through the effect table; hyphenation
// and spelling are dealt with directly, so no preference effect is noted for them.
void PLMTextEditorController::projectKeyPathDidChange(const QString& keyPath)
{
    // The values are read back from the document, so without one there is nothing to apply.
    if (!m_mainDocument)
        return;
    for (const Effect effect : effectsForProjectKeyPath(keyPath))
        runPreferenceEffect(effect);
    // The changed path brings no value with it, so the factor is read again from the project's
    // display options.
    if (keyPath == QLatin1String("hyphenationFactor") && m_layoutManager)
        platform::LayoutHyphenation::setFactor(*m_layoutManager,
            float(PLMProjectDisplayOptionsPort::of(m_mainDocument)->projectDisplayOptions().hyphenationFactor()));
    // Bound through the project: the spelling switches.
    if (keyPath == QLatin1String("continuousSpellCheckingEnabled")
        || keyPath == QLatin1String("grammarCheckingEnabled"))
        setUpTextViewBindings();
}

// Tells the optional observer which effect is about to run. It is called before the update, so the
// observer is told even when the update then finds nothing to do.
void PLMTextEditorController::notePreferenceEffect(PLMTextEditorPreferenceEffect effect)
{
    if (m_preferenceEffectObserver)
        m_preferenceEffectObserver(effect);
}

// The single place where an effect becomes a call. The switch has no default, which lets a
// compiler warn when an effect is added to the enumeration without a case here.
void PLMTextEditorController::runPreferenceEffect(PLMTextEditorPreferenceEffect effect)
{
    notePreferenceEffect(effect);
    switch (effect) {
    case Effect::RulerUnits:
        updateRulerUnits();
        break;
    case Effect::PageSizeAfterDelay:
        performPageSizeChangeAfterDelay();
        break;
    case Effect::PageSize:
        updatePageSize();
        break;
    case Effect::TextAndFootnoteFormatting:
        updateTextAndFootnoteFormatting();
        break;
    case Effect::TextPreferences:
        updateTextPreferences();
        break;
    case Effect::WritingDirection:
        // The writing direction reaches the typing attributes only while the text is empty. In a
        // text with content the attributes at the insertion point stay as they are.
        if (m_layoutManager && m_layoutManager->textStorage() && m_layoutManager->textStorage()->length() == 0
            && m_textView)
            m_textView->setTypingAttributes(defaultTypingAttributes());
        // The page view lays its pages out from right to left when the stored direction is 1, and
        // from left to right for any other value.
        if (m_hasMultiplePages && m_pageLayoutView)
            m_pageLayoutView->setUsesRightToLeftLayout(defaults().integerForKey(PLMDefaultWritingDirection) == 1);
        break;
    case Effect::SubstitutionSettings:
        updateSubstitutionSettings();
        break;
    case Effect::ScrollViewShadowAndCentering:
        updateScrollViewShadowAndCentering();
        break;
    case Effect::WidowsAndOrphans:
        // Turned off explicitly outside page view, so a layout manager that comes back from pages
        // to continuous text does not keep the setting.
        if (m_layoutManager)
            m_layoutManager->setAvoidsWidowsAndOrphans(
                m_hasMultiplePages && defaults().boolForKey(QStringLiteral("PLMAvoidWidowsAndOrphansInPageView")));
        break;
    case Effect::RevisionColors:
        updateRevisionColors();
        break;
    case Effect::FixedWidthSetting:
        updateFixedWidthSetting();
        break;
    case Effect::MarginsOrPageSize:
        updateMarginsOrPageSize();
        break;
    case Effect::ScrollerType:
        updateScrollerType();
        break;
    case Effect::PageViewRedisplay:
        // Asks just for a repaint. The new page colour is put into the view by
        // updateTextBackgroundColor.
        if (m_pageLayoutView)
            m_pageLayoutView->update();
        break;
    case Effect::FootnoteCommentsBackgroundColor:
        updateFootnoteCommentsBackgroundColor();
        break;
    case Effect::Markup:
        updateMarkup();
        break;
    case Effect::PlumeningsSeparators:
        updatePlumeningsSeparators();
        break;
    case Effect::SnapshotCompare:
        reloadSnapshotCompareIfNecessary();
        break;
    case Effect::DarkModeOptions:
        updateDarkModeOptions();
        break;
    case Effect::ShowsInvisibles:
        // Read from the document's display port, since showing invisibles is a choice of the
        // project and not a preference.
        if (m_layoutManager && m_mainDocument)
            m_layoutManager->setShowsInvisibles(PLMProjectDisplayPort::of(m_mainDocument)->showsInvisibles());
        break;
    case Effect::LayoutOrientation:
        updateLayoutOrientation();
        break;
    }
}

// Collects changes that come in quick succession. If spacing and the compile layout switch both
// change before control returns to the event loop, the second call cancels the first and the pages
// are laid out once.
void PLMTextEditorController::performPageSizeChangeAfterDelay()
{
    // The empty argument matches the one passed when scheduling, so that the waiting request is
    // the one cancelled.
    platform::cancelPreviousPerformRequests(this, pageSizeAction, QVariant());
    platform::performAfterDelay(this, pageSizeAction, QVariant(), 0, [this] {
        // runPreferenceEffect has noted only the delayed effect so far. This reports the real page
        // size update at the moment it happens.
        notePreferenceEffect(Effect::PageSize);
        updatePageSize();
    });
}

// --- Bindings

void PLMTextEditorController::applyBinding(const QString& key)
{
    // Goes by the words in the key, so the light variants and the types' own backgrounds share one
    // path. The changed key is not used further: updateTextBackgroundColor works out which colours
    // this editor needs.
    const bool backgroundKey
        = key.contains(QLatin1String("BackgroundColor")) || key.contains(QLatin1String("PaperColor"));
    if (backgroundKey) {
        updateTextBackgroundColor();
        return;
    }
    const QList<ZRTTextView*> views = writingViews(m_layoutManager.get(), m_textView);
    if (key == QLatin1String("PLMBlockInsertionPointWidth")) {
        // There is no test here for an unset key, so setUpTextViewBindings makes it before
        // calling.
        for (ZRTTextView* view : views)
            view->setBlockInsertionPointWidth(defaults().doubleForKey(key));
        return;
    }
    if (key == QLatin1String("PLMTypewriterScrollingPosition")) {
        // Given to the first view alone, unlike the settings around it. A negative number is
        // raised to 0 before the conversion, because -1 as an unsigned 64-bit value would become
        // an enormous position.
        if (!views.isEmpty())
            views.first()->setTypewriterScrollingPosition(quint64(std::max<qint64>(0, defaults().integerForKey(key))));
        return;
    }
    // Whether inline annotations are drawn in their own colour, whatever colour the text is given.
    if (key == PLMOverrideAnnotationTextColor) {
        // An unset preference leaves the layout manager's own setting in place instead of forcing
        // it to false.
        if (m_layoutManager && defaults().hasKey(key))
            m_layoutManager->setOverridesAnnotationTextColor(defaults().boolForKey(key));
        return;
    }
    // Asks for this editor's own type, so a full screen key changes nothing in an ordinary editor
    // even though the change is observed there.
    for (const Binding& binding : bindingsForInterfaceType(m_interfaceType)) {
        // A key with no stored value is skipped, and the view keeps what it was created with.
        if (binding.key != key || !defaults().hasKey(key))
            continue;
        // Comparing with the flag flips the value when negated is set: stored true becomes false
        // and stored false becomes true. Without the flag the value passes unchanged.
        const bool value = defaults().boolForKey(key) != binding.negated;
        for (ZRTTextView* view : views)
            binding.apply(*view, value);
    }
}

// Gives the views their starting values. It may run again at any time, as projectKeyPathDidChange
// does when a spelling switch changes, since each step sets a value and adds no observer.
void PLMTextEditorController::setUpTextViewBindings()
{
    for (const Binding& binding : bindingsForInterfaceType(m_interfaceType))
        applyBinding(binding.key);
    // Tested here because applyBinding would read an unset width as a number and pass it on. The
    // scrolling position below needs the same test.
    if (defaults().hasKey(QStringLiteral("PLMBlockInsertionPointWidth")))
        applyBinding(QStringLiteral("PLMBlockInsertionPointWidth"));
    if (defaults().hasKey(QStringLiteral("PLMTypewriterScrollingPosition")))
        applyBinding(QStringLiteral("PLMTypewriterScrollingPosition"));
    applyBinding(PLMOverrideAnnotationTextColor);
    updateTextBackgroundColor();
    // The spelling and grammar switches belong to the project, so without a document the views
    // keep their own.
    if (m_mainDocument) {
        const PLMProjectDisplayOptions& options
            = PLMProjectDisplayOptionsPort::of(m_mainDocument)->projectDisplayOptions();
        for (ZRTTextView* view : writingViews(m_layoutManager.get(), m_textView)) {
            view->setContinuousSpellCheckingEnabled(options.isContinuousSpellCheckingEnabled());
            view->setGrammarCheckingEnabled(options.isGrammarCheckingEnabled());
        }
    }
}

// Stops following the keys bound for the current interface type. The numeric, annotation and
// background keys stay observed until stopObservingPreferences.
void PLMTextEditorController::removeTextViewBindings()
{
    // Observers are the editor's own and go with it; the views keep the last values.
    for (const Binding& binding : bindingsForInterfaceType(m_interfaceType))
        defaults().removeObserver(this, binding.key);
}

// Brings a view fully up to date in one call. The updates are called directly and not through
// runPreferenceEffect, so the effect observer is not told.
void PLMTextEditorController::applyAllTextViewSettings()
{
    if (m_mainDocument && m_textView)
        m_textView->setAnnotationColor(PLMProjectDisplayPort::of(m_mainDocument)->currentAnnotationColor());
    updateTextPreferences();
    updateSubstitutionSettings();
    updateTextAndFootnoteFormatting();
    updateInspectorFootnoteMarker();
}

// --- Colours

QString PLMTextEditorController::appearanceColorKey(const QString& key) const
{
    return m_usesLightSuffix && lightBaseKeys().contains(key) ? PLMLightAppearanceKey(key) : key;
}

// Callers decide what an invalid colour means: updateTextBackgroundColor falls back to white,
// whereas updateInsertionPointColor leaves the views as they are.
QColor PLMTextEditorController::archivedColor(const QString& key) const
{
    return defaults().colorForKey(key);
}

bool PLMTextEditorController::isDark() const
{
    // An appearance name given to this editor wins over the application's. Any name other than
    // "Dark", in whatever case, counts as light.
    if (!m_appearanceName.isEmpty())
        return m_appearanceName.compare(QLatin1String("Dark"), Qt::CaseInsensitive) == 0;
    return platform::NamedColorCatalog::usesDarkAppearance();
}

// An empty name hands the decision back to the application's appearance. The colours are then
// chosen afresh.
void PLMTextEditorController::setAppearanceName(const QString& name)
{
    m_appearanceName = name;
    updateTextPreferences();
}

QColor PLMTextEditorController::currentRevisionColor() const
{
    static const QStringList keys {QStringLiteral("PLMFirstRevisionColor"), QStringLiteral("PLMSecondRevisionColor"),
        QStringLiteral("PLMThirdRevisionColor"), QStringLiteral("PLMFourthRevisionColor"),
        QStringLiteral("PLMFifthRevisionColor")};
    // The mode counts from 1 and 0 means revisions are off, so mode 3 reads the third key, at
    // index 2. A mode above 5 is treated like 0, which also keeps the index within the list.
    const quint64 mode
        = m_mainDocument ? PLMProjectDisplayPort::of(m_mainDocument)->textDisplayOptions().revisionMode : 0;
    if (mode == 0 || mode > quint64(keys.size()))
        return {};
    return archivedColor(keys.at(qsizetype(mode - 1)));
}

// Chooses the text colour override for this interface type, stores it, and then refreshes whatever
// depends on it. An invalid colour means that no override applies. Types read in the switch are
// kept even then, because colour and override type are separate preferences.
void PLMTextEditorController::updateTextPreferences()
{
    using T = PLMTextEditorInterfaceType;
    const bool dark = isDark();
    QColor color;
    unsigned type = 0;
    switch (m_interfaceType) {
    case T::Composition:
        // The full screen override applies whether the appearance is dark or light. The other
        // types tie theirs to a dark look.
        if (defaults().boolForKey(QStringLiteral("PLMFullScreenOverrideTextColor")))
            color = archivedColor(QStringLiteral("PLMFullScreenTextColor"));
        type = unsigned(defaults().integerForKey(QStringLiteral("PLMFullScreenTextOverrideType")));
        break;
    case T::BookmarkPreview:
        // In a light look the colour stays invalid and the type 0, so the preview shows its text
        // without an override.
        if (dark) {
            if (defaults().boolForKey(QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor")))
                color = archivedColor(QStringLiteral("PLMDarkModeInspectorTextColor"));
            type = unsigned(defaults().integerForKey(QStringLiteral("PLMDarkModeInspectorTextOverrideType")));
        }
        break;
    case T::CompositionBookmarkPreview:
        // Depends on the composition inspector's own dark switch and not on isDark, so that
        // inspector can be dark under a light application.
        if (defaults().boolForKey(QStringLiteral("PLMFullScreenInspectorUsesDarkAppearance"))) {
            if (defaults().boolForKey(QStringLiteral("PLMFullScreenOverrideInspectorTextColor")))
                color = archivedColor(QStringLiteral("PLMFullScreenInspectorTextColor"));
            type = unsigned(defaults().integerForKey(QStringLiteral("PLMFullScreenInspectorTextOverrideType")));
        }
        break;
    case T::Editor:
    case T::QuickReference:
    case T::Copyholder:
        // An editor kept light inside a dark window shows the text's own colours: an override
        // chosen for dark paper would be hard to read on light paper.
        if (dark && !m_usesLightSuffix) {
            if (defaults().boolForKey(QStringLiteral("PLMDarkModeShouldOverrideTextColor")))
                color = archivedColor(QStringLiteral("PLMDarkModeTextColor"));
            type = unsigned(defaults().integerForKey(QStringLiteral("PLMDarkModeTextOverrideType")));
        }
        break;
    }
    // Both members must be set before the updates below: updateLinkAttributes reads the two of
    // them, and updateScrollerType takes its knob colour from m_textColor.
    m_textColor = color;
    m_textColorOverrideType = type;

    if (m_layoutManager) {
        // With an overriding text colour in full screen, the invisible characters take that colour
        // at 40 per cent opacity, so they stay fainter than the text on any paper. Otherwise their
        // own preference is used, and if that is invalid the layout manager keeps its present
        // colour.
        if (m_interfaceType == T::Composition && color.isValid()) {
            QColor invisibles = color;
            invisibles.setAlphaF(0.4);
            m_layoutManager->setInvisiblesColor(invisibles);
        } else if (const QColor invisibles
                   = archivedColor(appearanceColorKey(QStringLiteral("PLMInvisibleCharactersColor")));
                   invisibles.isValid()) {
            m_layoutManager->setInvisiblesColor(invisibles);
        }
    }
    updateCurrentLineHighlightColor();
    updateInsertionPointColor();
    updateLinkAttributes();
    updateFootnoteCommentsBackgroundColor();
    updateLineNumberingRulerColorsIfNecessary();

    const QColor selection = archivedColor(m_interfaceType == T::Composition
            ? QStringLiteral("PLMFullScreenSelectionColor")
            : appearanceColorKey(QStringLiteral("PLMTextSelectionColor")));
    // Stays empty when no selection colour is stored, so the views are given no background for
    // selected text.
    platform::Attributes selected;
    if (selection.isValid())
        selected.insert(platform::BackgroundColorAttributeName, selection);
    for (ZRTTextView* view : writingViews(m_layoutManager.get(), m_textView)) {
        view->setDefaultCommentAttributes(PLMPreferences::defaultInspectorCommentAttributes());
        view->setSelectedTextAttributes(selected);
    }
    if (m_layoutManager) {
        m_layoutManager->setOverrideTextColor(m_textColor);
        // A compared snapshot forces type 1. The member keeps the type from the preferences, which
        // setShowingComparedSnapshot restores when the comparison ends.
        m_layoutManager->setTextColorOverrideType(m_showingComparedSnapshot ? 1 : m_textColorOverrideType);
        m_layoutManager->setFootnoteBorderColor(m_textColor.isValid() ? m_textColor : QColor(Qt::black));
    }
    if (m_interfaceType == T::Composition && m_scrollView && m_scrollView->contentView()) {
        // With an overriding colour the pointer is an I-beam. Without one it is an arrow around
        // pages and an I-beam over continuous text.
        const Qt::CursorShape shape = color.isValid() ? Qt::IBeamCursor
            : m_hasMultiplePages                      ? Qt::ArrowCursor
                                                      : Qt::IBeamCursor;
        m_scrollView->contentView()->setCursor(shape);
        // The scroller knobs may be drawn in the text colour, so the scrollers are rebuilt once
        // that colour is known.
        updateScrollerType();
    }
}

// Picks the highlight colour by interface type and hands it to the first text view. There is no
// test for validity, so an unset colour reaches the view as an invalid one.
void PLMTextEditorController::updateCurrentLineHighlightColor()
{
    using T = PLMTextEditorInterfaceType;
    QColor color;
    if (m_interfaceType == T::QuickReference)
        color = archivedColor(QStringLiteral("PLMQuickReferenceCurrentLineHighlightColor"));
    else if (m_interfaceType == T::Composition) {
        color = archivedColor(QStringLiteral("PLMFullScreenCurrentLineHighlightColor"));
        // The highlight is made translucent only over a background image, so that the picture
        // shows through. Without an image the stored colour is used as it is.
        if (color.isValid() && m_mainDocument
            && !PLMProjectMenusPort::of(m_mainDocument)->fullScreenBackgroundImageInfo().isEmpty())
            color.setAlphaF(m_currentLineHighlightAlpha);
    } else
        color = archivedColor(appearanceColorKey(QStringLiteral("PLMCurrentLineHighlightColor")));
    if (ZRTTextView* view = firstTextView())
        view->setCurrentLineHighlightColor(color);
}

// The value is kept for later updates too. It has no visible effect until a composition editor has
// both a background image and a valid highlight colour.
void PLMTextEditorController::setCurrentLineHighlightAlpha(double alpha)
{
    m_currentLineHighlightAlpha = alpha;
    updateCurrentLineHighlightColor();
}

// An active revision colour comes before the preferences, so the insertion point shows in which
// revision new text will be written.
void PLMTextEditorController::updateInsertionPointColor()
{
    QColor color = currentRevisionColor();
    if (!color.isValid())
        color = archivedColor(m_interfaceType == PLMTextEditorInterfaceType::Composition
                ? QStringLiteral("PLMFullScreenInsertionPointColor")
                : appearanceColorKey(QStringLiteral("PLMInsertionPointColor")));
    // Without any valid colour the views keep the insertion point they have.
    if (!color.isValid())
        return;
    for (ZRTTextView* view : writingViews(m_layoutManager.get(), m_textView)) {
        view->setInsertionPointColor(color);
        view->update();
    }
}

// Builds the attributes from scratch and replaces the views' old ones, so a colour or underline
// that no longer applies disappears by being left out.
void PLMTextEditorController::updateLinkAttributes()
{
    platform::Attributes attributes;
    attributes.insert(platform::CursorAttributeName, QVariant::fromValue(QCursor(Qt::PointingHandCursor)));
    // Links lose their look only when the project hides markup and the preference includes links
    // in that. The pointing hand stays in either case.
    const bool hidden = m_mainDocument && PLMProjectDisplayPort::of(m_mainDocument)->hidesMarkup()
        && defaults().boolForKey(QStringLiteral("PLMHideMarkupHidesLinks"));
    if (!hidden) {
        QColor color = archivedColor(appearanceColorKey(QStringLiteral("PLMTextLinkColor")));
        if (!color.isValid())
            color = JXColorPlmAppKitAdditions::linkTextColor();
        // With override type 2 the links take the text colour as well. With the other types they
        // keep the link colour, even though the text is recoloured.
        if (m_textColor.isValid() && m_textColorOverrideType == 2)
            color = m_textColor;
        attributes.insert(platform::ForegroundColorAttributeName, color);
        attributes.insert(platform::UnderlineColorAttributeName, color);
        attributes.insert(platform::StrikethroughColorAttributeName, color);
        if (defaults().boolForKey(QStringLiteral("PLMUnderlineLinks")))
            attributes.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
    }
    for (ZRTTextView* view : writingViews(m_layoutManager.get(), m_textView))
        view->setLinkTextAttributes(attributes);
}

// Called both for its own key and from updateTextPreferences, so a switch between light and dark
// keys reaches it as well. An invalid colour leaves the layout manager as it is.
void PLMTextEditorController::updateFootnoteCommentsBackgroundColor()
{
    const QColor color = archivedColor(appearanceColorKey(QStringLiteral("PLMFootnoteCommentsBackgroundColor")));
    if (m_layoutManager && color.isValid())
        m_layoutManager->setFootnoteCommentBackgroundColor(color);
}

// Applies the project's choice to hide markup. The links are the views' business and go first; the
// highlights belong to the layout manager.
void PLMTextEditorController::updateMarkup()
{
    updateLinkAttributes();
    if (m_layoutManager) {
        const bool hides = m_mainDocument && PLMProjectDisplayPort::of(m_mainDocument)->hidesMarkup();
        // A kind of markup goes away only if the project hides markup and that kind's preference
        // is on. With hiding on but PLMHideMarkupHidesCommentHighlights off, comment highlights
        // stay visible.
        auto shows = [hides](const char* key) { return !(hides && defaults().boolForKey(QString::fromLatin1(key))); };
        m_layoutManager->setShowsCommentHighlights(shows("PLMHideMarkupHidesCommentHighlights"));
        m_layoutManager->setShowsFootnoteHighlights(shows("PLMHideMarkupHidesFootnoteHighlights"));
        m_layoutManager->setShowsStyleBoxHighlights(shows("PLMHideMarkupHidesStyleBoxHighlights"));
        m_layoutManager->setShowsPreserveFormatting(shows("PLMHideMarkupHidesPreserveFormatting"));
    }
    updateStatisticsTextField();
}

// Changes the colour of text about to be typed; text already written is not touched.
void PLMTextEditorController::updateRevisionColors()
{
    ZRTTextView* view = firstTextView();
    if (!view)
        return;
    // Starts from the present typing attributes, so font and paragraph settings survive and just
    // the three colours change.
    platform::Attributes attributes = view->typingAttributes();
    if (const QColor revision = currentRevisionColor(); revision.isValid()) {
        attributes.insert(platform::ForegroundColorAttributeName, revision);
        attributes.insert(platform::UnderlineColorAttributeName, revision);
        attributes.insert(platform::StrikethroughColorAttributeName, revision);
    } else {
        // Without a revision colour the typing colour returns to the project's default text
        // colour. If the project has none, the attribute is removed, so that the last revision's
        // colour does not carry on into new text.
        const std::optional<platform::Attributes> defaultsOfProject
            = PLMProjectPreferencesController::defaultTextAttributesForMainDocument(m_mainDocument);
        const QVariant foreground
            = defaultsOfProject ? defaultsOfProject->value(platform::ForegroundColorAttributeName) : QVariant();
        if (foreground.isValid())
            attributes.insert(platform::ForegroundColorAttributeName, foreground);
        else
            attributes.remove(platform::ForegroundColorAttributeName);
        attributes.remove(platform::UnderlineColorAttributeName);
        attributes.remove(platform::StrikethroughColorAttributeName);
    }
    view->setTypingAttributes(attributes);
    // The insertion point shows the revision colour too, so it changes together with the typing
    // colour.
    updateInsertionPointColor();
}

// Switches the forced override type on or off. The value chosen must agree with the one
// updateTextPreferences sets, otherwise a later preference change would undo it.
void PLMTextEditorController::setShowingComparedSnapshot(bool showing)
{
    m_showingComparedSnapshot = showing;
    // Only a change redraws: every text the pane leaves passes here, a joined draft of thousands of items too.
    const unsigned type = showing ? 1 : m_textColorOverrideType;
    if (m_layoutManager && m_layoutManager->textColorOverrideType() != type)
        m_layoutManager->setTextColorOverrideType(type);
}

// Recolours the marked changes of a snapshot comparison on display when the preferences for old
// and new text change. Outside a comparison nothing is touched.
void PLMTextEditorController::reloadSnapshotCompareIfNecessary()
{
    platform::TextStorage* storage = m_layoutManager ? m_layoutManager->textStorage() : nullptr;
    if (!m_showingComparedSnapshot || !storage)
        return;
    const QColor oldColor = archivedColor(QStringLiteral("PLMSnapshotComparisonOldTextColor"));
    const QColor newColor = archivedColor(QStringLiteral("PLMSnapshotComparisonNewTextColor"));
    // The ranges are collected first and coloured afterwards, because changing attributes while
    // the storage is being enumerated could disturb the runs being visited.
    QList<QPair<Range, QColor>> runs;
    storage->enumerateAttribute(
        JXChangedTextAttributeName, Range(0, storage->length()), {}, [&](const QVariant& value, Range range, bool&) {
            const QString kind = value.toString();
            // A kind whose colour is invalid is left out, so its text keeps the colour it already
            // has.
            if (kind == QLatin1String("OldText") && oldColor.isValid())
                runs.append({range, oldColor});
            else if (kind == QLatin1String("NewText") && newColor.isValid())
                runs.append({range, newColor});
        });
    // Groups the changes into one edit, so that the layout is told once and not for every run.
    storage->beginEditing();
    for (const auto& [range, color] : runs) {
        storage->addAttribute(platform::ForegroundColorAttributeName, color, range);
        storage->addAttribute(platform::UnderlineColorAttributeName, color, range);
        storage->addAttribute(platform::StrikethroughColorAttributeName, color, range);
    }
    storage->endEditing();
}

// --- Writing options and formatting

void PLMTextEditorController::updateSubstitutionSettings()
{
    const bool script = m_textMode == 1;
    bool quotes = false;
    bool dashes = false;
    // Quotes and dashes are the project's settings. Without a document they stay false here, and
    // the loop below does not pass them on.
    if (m_mainDocument) {
        const PLMProjectDisplayOptions& options
            = PLMProjectDisplayOptionsPort::of(m_mainDocument)->projectDisplayOptions();
        quotes = options.isAutomaticQuoteSubstitutionEnabled()
            && !(script && defaults().boolForKey(QStringLiteral("PLMDisableSmartQuotesInScriptMode")));
        dashes = options.isAutomaticDashSubstitutionEnabled()
            && !(script && defaults().boolForKey(QStringLiteral("PLMDisableSmartHyphensAndEllipsesInScriptMode")));
    }
    // If completions are meant for script mode only and this text is not a script, they are off
    // whatever the other switch says. In the remaining cases PLMSuggestCompletionsAsYouType
    // decides.
    const bool completion = !script && defaults().boolForKey(QStringLiteral("PLMSuggestCompletionsInScriptModeOnly"))
        ? false
        : defaults().boolForKey(QStringLiteral("PLMSuggestCompletionsAsYouType"));
    for (ZRTTextView* view : writingViews(m_layoutManager.get(), m_textView)) {
        if (m_mainDocument) {
            view->setAutomaticQuoteSubstitutionEnabled(quotes);
            view->setAutomaticDashSubstitutionEnabled(dashes);
        }
        view->setAutoCompletionEnabled(completion);
    }
}

void PLMTextEditorController::updateTextAndFootnoteFormatting()
{
    const platform::Attributes typing = defaultTypingAttributes();
    // New defaults reach the typing attributes only in an empty text. Where text exists, typing
    // goes on in its present formatting.
    if (m_layoutManager && m_layoutManager->textStorage() && m_layoutManager->textStorage()->length() == 0
        && m_textView)
        m_textView->setTypingAttributes(typing);
    if (m_layoutManager) {
        // The dividers between text components follow the default text colour. If the defaults
        // name no colour, the dividers keep theirs.
        if (const QColor divider = typing.value(platform::ForegroundColorAttributeName).value<QColor>();
            divider.isValid())
            m_layoutManager->setTextComponentDividerColor(divider);
    }
    const std::optional<QFont> footnotes
        = PLMProjectPreferencesController::defaultFootnotesFontForMainDocument(m_mainDocument);
    // An empty optional means there is no custom font. The view is told so and its stored font is
    // left alone, since the switch decides whether it is used.
    if (ZRTTextView* view = firstTextView()) {
        view->setUsesCustomFootnotesFont(footnotes.has_value());
        if (footnotes)
            view->setFootnotesFont(*footnotes);
    }
}

void PLMTextEditorController::updateInspectorFootnoteMarker()
{
    // Without a marker of the project's the view keeps its own.
    if (!m_mainDocument)
        return;
    if (const QString marker = PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(m_mainDocument);
        !marker.isEmpty()) {
        if (ZRTTextView* view = firstTextView())
            view->setFootnoteMarker(marker);
    }
}

// --- Light suffix and dark mode

void PLMTextEditorController::updateUsesLightSuffixInColorAppearancePreferences()
{
    using T = PLMTextEditorInterfaceType;
    const bool uses = (m_interfaceType == T::Editor || m_interfaceType == T::Copyholder)
        && platform::NamedColorCatalog::usesDarkAppearance()
        && defaults().boolForKey(QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode"));
    setUsesLightSuffixInColorAppearancePreferences(uses);
}

void PLMTextEditorController::setUsesLightSuffixInColorAppearancePreferences(bool uses)
{
    // An unchanged value ends here, so repeated calls neither register observers again nor reset
    // the palette.
    if (uses == m_usesLightSuffix)
        return;
    // The old observers go first, then the flag changes, then new ones are added if wanted. The
    // flag must change before the start, which does nothing while the light look is not in force.
    stopObservingLightPreferencesIfNecessary();
    m_usesLightSuffix = uses;
    startObservingLightPreferencesIfNecessary();
    updateLightPalette();
}

void PLMTextEditorController::updateLightPalette()
{
    if (!m_scrollView)
        return;
    // Children without a palette of their own (the text views, the rulers, the page view) follow.
    m_scrollView->setPalette(m_usesLightSuffix ? lightPalette() : QPalette());
    // Clears the mark of a palette of its own, so the scroll view again follows its parent when
    // the application's colours change.
    if (!m_usesLightSuffix)
        m_scrollView->setAttribute(Qt::WA_SetPalette, false);
}

// Run when the appearance or the light editor preference changes. The composition types leave at
// once, since their colours come from the full screen preferences.
void PLMTextEditorController::updateDarkModeOptions()
{
    using T = PLMTextEditorInterfaceType;
    if (m_interfaceType == T::Composition || m_interfaceType == T::CompositionBookmarkPreview)
        return;
    // Must come first: the choice of background key and the colours read below depend on the flag
    // it sets.
    updateUsesLightSuffixInColorAppearancePreferences();
    const QString snapshot = QStringLiteral("PLMSnapshotBackgroundColor");
    // Only the text background and snapshot background have light and normal variants to swap
    // between. Any other key, such as a quick reference's paper, stays as it is.
    const QString key = m_textBackgroundPreferencesKey;
    if (key == PLMTextBackgroundColor || key == PLMLightAppearanceKey(PLMTextBackgroundColor))
        m_textBackgroundPreferencesKey
            = m_usesLightSuffix ? PLMLightAppearanceKey(PLMTextBackgroundColor) : PLMTextBackgroundColor;
    else if (key == snapshot || key == PLMLightAppearanceKey(snapshot))
        m_textBackgroundPreferencesKey = m_usesLightSuffix ? PLMLightAppearanceKey(snapshot) : snapshot;
    updateScrollViewBackgroundColorBindings();
    updateTextPreferences();
}

// --- Scroll view

void PLMTextEditorController::updateScrollViewBackgroundColorBindings()
{
    updateTextBackgroundColor();
}

// Paints the paper in the views and pages, then chooses the ground around them for the scroll
// view. It reads the preferences itself, so any background change may call it.
void PLMTextEditorController::updateTextBackgroundColor()
{
    using T = PLMTextEditorInterfaceType;
    // An empty key, or a key without a valid colour, gives white paper.
    QColor color = m_textBackgroundPreferencesKey.isEmpty() ? QColor() : archivedColor(m_textBackgroundPreferencesKey);
    if (!color.isValid())
        color = Qt::white;
    for (ZRTTextView* view : writingViews(m_layoutManager.get(), m_textView))
        view->setBackgroundColor(color);
    // In page view the list above holds the pages' views, which need not include the continuous
    // one. Setting it here keeps its colour right for a return to continuous text.
    if (m_textView)
        m_textView->setBackgroundColor(color);
    if (m_pageLayoutView) {
        m_pageLayoutView->setPageBackgroundColor(color);
        m_pageLayoutView->update();
    }
    // A bookmark preview has no separate ground: its scroll view takes the paper colour. Without a
    // scroll view there is nothing more to paint.
    if (!m_scrollView || m_interfaceType == T::BookmarkPreview || m_interfaceType == T::CompositionBookmarkPreview) {
        if (m_scrollView) {
            m_scrollView->setDrawsBackground(true);
            m_scrollView->setBackgroundColor(color);
        }
        return;
    }
    QColor ground;
    if (m_hasMultiplePages) {
        ground = archivedColor(m_interfaceType == T::Composition ? QStringLiteral("PLMFullScreenBackgroundColor")
                : m_interfaceType == T::QuickReference ? QStringLiteral("PLMQuickReferencePageBackgroundColor")
                                                       : QStringLiteral("PLMPageBackgroundColor"));
        // Pages lie on a ground of their own, so that their edges show: a ground that comes out as the paper's
        // colour (the desktop's window colour on a white desktop) gives way to a darker one, or a lighter one
        // under dark paper.
        if (!ground.isValid() || std::abs(ground.lightness() - color.lightness()) < 24) {
            // Lightness runs from 0 to 255. White paper on a ground of 236 differs by 19, below
            // the limit of 24, so the ground is replaced; darker(135) divides the brightness by
            // 1.35 and gives a grey of about 189. A ground of 200 differs by 55 and is kept.
            if (color.lightness() >= 128) {
                ground = color.darker(135);
            } else {
                // Mixes the paper with a quarter of white. QColor's lighter multiplies the
                // brightness and would leave black as black, whereas this turns black into a grey
                // of about 64.
                const QColor paper = color.toRgb();
                ground = QColor::fromRgbF(paper.redF() * 0.75f + 0.25f, paper.greenF() * 0.75f + 0.25f,
                    paper.blueF() * 0.75f + 0.25f, paper.alphaF());
            }
        }
    } else if (defaults().boolForKey(PLMEditorUsesFixedWidth) && !usesVerticalTextLayout()
        && !m_textBackgroundPreferencesKey.contains(QLatin1String("Snapshot"))
        && (m_interfaceType == T::Editor || m_interfaceType == T::Copyholder)) {
        // Reached only for an editor or copyholder with a fixed width, horizontal lines and no
        // snapshot on show. There the space beside the column may have its own colour.
        ground = archivedColor(QStringLiteral("PLMFixedWidthBackgroundColor"));
    }
    // Where no ground was chosen, the area around the text merges with the paper.
    if (!ground.isValid())
        ground = color;
    m_scrollView->setDrawsBackground(true);
    m_scrollView->setBackgroundColor(ground);
    updateLineNumberingRulerColorsIfNecessary();
}

// Settles shadow, centring and scrollers together, because all three depend on whether the text is
// shown in pages, at a fixed width or filling the window.
void PLMTextEditorController::updateScrollViewShadowAndCentering()
{
    using T = PLMTextEditorInterfaceType;
    if (!m_scrollView)
        return;
    // Starts from the present state, so a case that sets neither scroller leaves both as they
    // were.
    bool vertical = m_scrollView->hasVerticalScroller();
    bool horizontal = m_scrollView->hasHorizontalScroller();
    // Both are on unless the user turned them off.
    auto onUnlessOff = [](const QString& key) { return !defaults().hasKey(key) || defaults().boolForKey(key); };
    const bool shadow = onUnlessOff(QStringLiteral("PLMDrawShadowAroundPages"));
    m_scrollView->setDrawsShadow(m_hasMultiplePages && shadow);
    bool centred = false;
    if (m_hasMultiplePages) {
        // Composition centres its pages even when the preference is off. Both scrollers are
        // needed, since a page can be larger than the window in either direction.
        centred = onUnlessOff(QStringLiteral("PLMCenterPagesHorizontally")) || m_interfaceType == T::Composition;
        vertical = horizontal = true;
    } else if ((m_interfaceType == T::Editor || m_interfaceType == T::Copyholder)
        && defaults().boolForKey(PLMEditorUsesFixedWidth) && defaults().doubleForKey(PLMDesiredEditorWidth) > 0
        && !usesVerticalTextLayout()) {
        // Reached with a fixed width above 0 and horizontal lines. The vertical scroller is left
        // as it was.
        centred = defaults().boolForKey(PLMEditorCenterFixedWidth);
        horizontal = false;
    }
    // Done only on a real change, because recentring moves the content. What was visible is noted
    // beforehand and scrolled back into view afterwards.
    if (centred != m_scrollView->centersContent()) {
        if (m_hasMultiplePages && m_pageLayoutView) {
            const QRectF visible = m_pageLayoutView->visibleRect();
            m_scrollView->setCentersContent(centred);
            m_pageLayoutView->scrollRectToVisible(visible);
        } else if (ZRTTextView* view = firstTextView()) {
            // Must be read before centring changes, since the visible range afterwards may be a
            // different one.
            const Range visible = view->visibleCharacterRange();
            m_scrollView->setCentersContent(centred);
            const Range selection = view->selectedRange();
            // Keeps the selection in view if part of it was visible. A bare insertion point has
            // length 0, so its intersection is 0 as well, and the visible range is restored
            // instead.
            view->scrollRangeToVisible(
                platform::intersectionRange(selection, visible).length > 0 ? selection : visible);
        } else
            m_scrollView->setCentersContent(centred);
    }
    // Pages get a border exactly when they have no shadow, so their edges stay recognisable.
    if (m_pageLayoutView)
        m_pageLayoutView->setDrawsPageBorders(!shadow);
    m_scrollView->setHasHorizontalScroller(horizontal);
    m_scrollView->setHasVerticalScroller(vertical);
}

// Rebuilds the scrollers of a composition editor from the preferred type, the paper colours and
// the background image. Other interface types are left alone.
void PLMTextEditorController::updateScrollerType()
{
    if (m_interfaceType != PLMTextEditorInterfaceType::Composition || !m_scrollView)
        return;
    const qint64 type = defaults().integerForKey(QStringLiteral("PLMFullScreenScrollerType"));
    const bool vertical = usesVerticalTextLayout();
    // Pages may need scrolling both ways. Continuous text needs one scroller, along the direction
    // in which its lines follow each other: vertical for horizontal lines, horizontal for vertical
    // ones.
    const bool needsVertical = m_hasMultiplePages || !vertical;
    const bool needsHorizontal = m_hasMultiplePages || vertical;
    const bool backgroundImage
        = m_mainDocument && !PLMProjectMenusPort::of(m_mainDocument)->fullScreenBackgroundImageInfo().isEmpty();
    QColor color = archivedColor(m_hasMultiplePages ? QStringLiteral("PLMFullScreenBackgroundColor")
                                                    : QStringLiteral("PLMFullScreenPaperColor"));
    // For type 0 with continuous text over an image, black stands in for the paper colour, which
    // also makes the knob white through contrastingLabelColor.
    if (type == 0 && backgroundImage && !m_hasMultiplePages)
        color = Qt::black;
    // Reset first, so that a type which does not hide its scrollers does not inherit the setting
    // from the one before. Types 1, 3 and 4 set it again below.
    m_scrollView->setAutohidesScrollers(false);
    // The standard scroll bars first; monochrome ones replace them below.
    m_scrollView->setVerticalScrollBar(new QScrollBar(Qt::Vertical));
    m_scrollView->setHorizontalScrollBar(new QScrollBar(Qt::Horizontal));
    // Puts monochrome scrollers in place for the directions that need one. The other direction
    // keeps the standard bar created above, which stays hidden.
    auto install
        = [&](const PLMMonochromeScrollerSettings& settings, bool verticalKnobGradient, bool horizontalKnobGradient) {
              const auto make = [&settings](Qt::Orientation orientation, bool knobGradient) {
                  // A new scroller for each direction, because a scroll bar is a widget and cannot
                  // serve in two places.
                  auto* scroller = new JXMonochromeScroller(orientation);
                  scroller->setBackgroundColor(settings.backgroundColor);
                  scroller->setForegroundColor(settings.foregroundColor);
                  scroller->setUsesMinimalistAppearance(settings.minimalist);
                  scroller->setAutohidingMode(unsigned(settings.autoHidingMode));
                  scroller->setKnobHasGradient(knobGradient);
                  return scroller;
              };
              if (needsVertical)
                  m_scrollView->setVerticalScrollBar(make(Qt::Vertical, verticalKnobGradient));
              if (needsHorizontal)
                  m_scrollView->setHorizontalScrollBar(make(Qt::Horizontal, horizontalKnobGradient));
          };
    switch (type) {
    case 0: {
        m_scrollView->setScrollersCornerColor(color);
        // Type 0 is minimalist with hiding mode 0, and its knob contrasts with the background
        // regardless of the text colour. Just the horizontal knob has a gradient.
        install({color, contrastingLabelColor(color), true, 0, false}, false, true);
        m_scrollView->setHasVerticalScroller(needsVertical);
        m_scrollView->setHasHorizontalScroller(needsHorizontal);
        break;
    }
    // Types 1 and 3 differ only in the minimalist look, which type 3 has.
    case 1:
    case 3: {
        m_scrollView->setScrollersCornerColor(color);
        // The knob matches the overriding text colour when there is one, and otherwise is black or
        // white, whichever contrasts with the background.
        const QColor foreground = m_textColor.isValid() ? m_textColor : contrastingLabelColor(color);
        // Mode 1 applies to continuous text over a background image, mode 2 to the rest. The
        // scroll view's own hiding below goes by the image alone, with or without pages.
        const int hiding = backgroundImage && !m_hasMultiplePages ? 1 : 2;
        install({color, foreground, type == 3, hiding, false}, false, false);
        m_scrollView->setHasVerticalScroller(needsVertical);
        m_scrollView->setHasHorizontalScroller(needsHorizontal);
        m_scrollView->setAutohidesScrollers(!backgroundImage);
        break;
    }
    // Keeps the standard bars created above and lets them hide themselves. The invalid corner
    // colour clears one left by another type.
    case 4:
        m_scrollView->setScrollersCornerColor(QColor());
        m_scrollView->setHasVerticalScroller(needsVertical);
        m_scrollView->setHasHorizontalScroller(needsHorizontal);
        m_scrollView->setAutohidesScrollers(true);
        // Light knobs on a dark paper, dark ones on a light paper.
        for (QScrollBar* bar : {m_scrollView->verticalScrollBar(), m_scrollView->horizontalScrollBar()})
            bar->setPalette(contrastsWithWhite(color) ? QPalette(QColor(Qt::white), color) : QPalette());
        break;
    // Any other stored number, 2 among them, shows no scrollers at all.
    default:
        m_scrollView->setHasVerticalScroller(false);
        m_scrollView->setHasHorizontalScroller(false);
        break;
    }
}

// Script mode has a separator preference of its own, so the key depends on the text mode, and a
// change to either key runs this update.
void PLMTextEditorController::updatePlumeningsSeparators()
{
    if (!m_layoutManager)
        return;
    const QString key = m_textMode == 1 ? QStringLiteral("PLMPlumeningsScriptSeparatorType")
                                        : QStringLiteral("PLMPlumeningsSeparatorType");
    // A negative number counts as 0. Converted directly, -1 would turn into the largest unsigned
    // value.
    m_layoutManager->setPlumeningsDividerType(unsigned(std::max<qint64>(0, defaults().integerForKey(key))));
}
