// The preferences that change how the pane's header and its joined text look: header font, the joined
// text's title format, page breaks and separators, label tints and title sizes.
#include "app/editor/PLMPaneAppearance.h"

#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMPanePlumenings.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"

#include "app/editor/PLMPaneTextEditor.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

namespace plmpaneappearance {

// These keys serve both the observed list and the dispatch in preferenceDidChange. The address of
// HeaderBarFont also serves as the context of the effective appearance observer, so adding and
// removing that observer must name this same object; a copy with equal text would have another
// address.
const QString HeaderBarFont = QStringLiteral("PLMHeaderBarFont");
const QString EditorTextAttributes = QStringLiteral("PLMEditorTextAttributes");
const QString PageBreakBeforeFolders = QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFolders");
const QString PageBreakBeforeFiles = QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFiles");
const QString SeparatorType = QStringLiteral("PLMPlumeningsSeparatorType");
const QString ScriptSeparatorType = QStringLiteral("PLMPlumeningsScriptSeparatorType");
const QString TitleSizeReduction = QStringLiteral("PLMPlumeningsTitleSizeReductionPerLevel");
const QString TitlesMinimumSize = QStringLiteral("PLMPlumeningsTitlesMinimumSize");
// The base names of the two colour pairs. The variant for the light look is found by appending
// "Light", so a renamed key changes both of its variants.
const QString TitlesForeground = QStringLiteral("PLMPlumeningTitlesForegroundColor");
const QString TitlesBackground = QStringLiteral("PLMPlumeningTitlesBackgroundColor");

// Used twice: preferencesToObserve adds these keys to its list, and preferenceDidChange sends them
// all to updateEditPlumeningsTitleFormat. A preference newly read by that method or by
// editPlumeningsTitleAttributes belongs here too, or changing it has no effect until something
// else refreshes the titles.
const QStringList& titleFormatKeys()
{
    static const QStringList keys {QStringLiteral("PLMDefaultWritingDirection"), TitlesForeground,
        TitlesForeground + QStringLiteral("Light"), TitlesBackground, TitlesBackground + QStringLiteral("Light"),
        QStringLiteral("PLMEditPlumeningsTitleFont"), QStringLiteral("PLMCenterEditPlumeningsTitles"),
        QStringLiteral("PLMUnderlineEditPlumeningsTitles"),
        QStringLiteral("PLMEditPlumeningsTitlesUseBackgroundColor")};
    return keys;
}

// Kept apart so that observeAppearancePreferences can leave these keys out while
// preferencesToObserve still lists them.
const QStringList& searchColorKeys()
{
    static const QStringList keys {QStringLiteral("PLMSearchHighlightColor"),
        QStringLiteral("PLMSearchHighlightColorLight"), QStringLiteral("PLMSearchUnderlineColor"),
        QStringLiteral("PLMSearchUnderlineColorLight")};
    return keys;
}

// The stored value, else the value the preferences register for the key.
bool boolPreference(const QString& key, bool registered)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return defaults.hasKey(key) ? defaults.boolForKey(key) : registered;
}

// Asking hasKey first keeps a stored 0 apart from a missing value. With a registered value of 1, a
// stored 0 gives 0 and a missing key gives 1.
qint64 integerPreference(const QString& key, qint64 registered)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return defaults.hasKey(key) ? defaults.integerForKey(key) : registered;
}

} // namespace plmpaneappearance

// Construction registers nothing and changes nothing on screen; observeAppearancePreferences does
// both.
PLMPaneAppearance::PLMPaneAppearance(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings, Hooks hooks)
    : m_pane(pane)
    , m_plumenings(plumenings)
    , m_hooks(std::move(hooks))
{
}

PLMPaneAppearance::~PLMPaneAppearance()
{
    // The observers' callbacks capture this object, so they have to be gone before it is.
    stopObservingAppearance();
}

// Each key here needs a branch in preferenceDidChange, directly or through titleFormatKeys, except
// the search colours, which observeAppearancePreferences skips.
const QStringList& PLMPaneAppearance::preferencesToObserve()
{
    using namespace plmpaneappearance;
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QStringList keys = [] {
        QStringList list {HeaderBarFont};
        list += titleFormatKeys();
        list += {PageBreakBeforeFolders, PageBreakBeforeFiles, EditorTextAttributes, PLMLabelTintOpacity,
            PLMPlumeningsDoNotShowSeparatorsAboveTitles, TitleSizeReduction, TitlesMinimumSize, SeparatorType,
            ScriptSeparatorType};
        list += searchColorKeys();
        list += QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
        return list;
    }();
    return keys;
}

// Registers three kinds of observers, then applies the current values. stopObservingAppearance is
// its counterpart and has to cover any registration added here.
void PLMPaneAppearance::observeAppearancePreferences()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : preferencesToObserve()) {
        // The search colours are observed with the search marks.
        if (plmpaneappearance::searchColorKeys().contains(key))
            continue;
        // Passing this object as the receiver lets stopObservingAppearance drop all the preference
        // observers in one call, with no list of keys to keep.
        defaults.addObserver(key, this, [this](const QString& changed) { preferenceDidChange(changed); });
    }
    // The project's display options for joined texts.
    if (const void* project = m_pane.mainDocument() ? PLMProjectNotificationObject(m_pane.mainDocument()) : nullptr) {
        // Set up only when the pane has a main document that yields a notification object. The
        // member holds the registration, and assigning an empty value to it ends it.
        m_displayOptionsObserver = platform::observe(
            PLMDocumentTextDisplayOptionsDidChangeNotification, project, [this](const platform::Notification& n) {
                projectDisplayOptionDidChange(n.userInfo.value(PLMDocumentTextDisplayOptionKey).toString());
            });
    }
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(
        this, &plmpaneappearance::HeaderBarFont, [this] { updateEditorAppearanceForDarkMode(); });
    // Brings the separators, titles and header in line with the stored values now instead of at
    // the first change. Page breaks and separator attributes are not applied here.
    updatePlumeningsSeparatorLines();
    updateEditPlumeningsTitleFormat();
    updateHeaderFont();
}

// Turns a changed key into the narrowest update that covers it. Values are not passed along: each
// update reads the preferences again, so it can also be called without a change.
void PLMPaneAppearance::preferenceDidChange(const QString& key)
{
    using namespace plmpaneappearance;
    // Null when the pane has no text editor controller; the branches that redraw text check for
    // it.
    const std::shared_ptr<JXLayoutManager> layout
        = m_pane.textEditorController() ? m_pane.textEditorController()->layoutManager() : nullptr;
    if (key == HeaderBarFont) {
        updateHeaderFont();
    } else if (key == EditorTextAttributes) {
        updateAggregatedSeparatorAttributes();
    } else if (key == PageBreakBeforeFolders || key == PageBreakBeforeFiles) {
        updateAggregatedPageBreakSeparators();
    } else if (titleFormatKeys().contains(key)) {
        updateEditPlumeningsTitleFormat();
    } else if (key == PLMLabelTintOpacity) {
        // The tint needs a redraw only, over the whole text from 0 to the storage's length.
        // Outside view mode 1 nothing is done.
        if (m_pane.editorViewMode() == 1 && layout && layout->textStorage())
            layout->invalidateDisplayForCharacterRange(platform::Range(0, layout->textStorage()->length()));
    } else if (key == TitleSizeReduction || key == TitlesMinimumSize) {
        m_plumenings.refreshTitleSizesInPlumenings();
    } else if (key == PLMPlumeningsDoNotShowSeparatorsAboveTitles) {
        if (m_pane.editorViewMode() == 1 && layout && m_hooks.aggregateTextStorage())
            layout->invalidateDisplayForCharacterRange(platform::Range(0, m_hooks.aggregateTextStorage()->length()));
    } else if (key == SeparatorType || key == ScriptSeparatorType) {
        updatePlumeningsSeparatorLines();
    } else if (key == QLatin1String("PLMMainEditorUsesLightAppearanceInDarkMode")) {
        updateEditorAppearanceForDarkMode();
    }
}

// Takes the option's name from the notification and ignores names other than these two.
void PLMPaneAppearance::projectDisplayOptionDidChange(const QString& key)
{
    if (key == QLatin1String("editPlumeningsShowsTitles")) {
        if (m_hooks.aggregateTextStorage() && m_pane.mainDocument())
            m_hooks.aggregateTextStorage()->setShowsTitles(
                PLMProjectDisplayPort::of(m_pane.mainDocument())->editPlumeningsShowsTitles());
        // Called without a check because the method itself returns when no joined text is on
        // display.
        updateAggregatedPageBreakSeparators();
        if (PLMTextEditorController* text = m_pane.writingTextEditor())
            text->updateTypingAttributesForAggregatedText();
    } else if (key == QLatin1String("onlyShowsPlumeningsTitlesGroups")) {
        updatePlumeningsShowTitlesForGroupsOnly();
    }
}

void PLMPaneAppearance::updatePlumeningsShowTitlesForGroupsOnly()
{
    // Which titles show is decided per item as the components are made: the joined text is made again.
    const JXBaseTextView* first = m_pane.firstTextView();
    // The joined text is made again only while the first text view shows that very storage,
    // compared by address; otherwise there is nothing on display to replace.
    if (m_hooks.aggregateTextStorage() && first && first->textStorage() == m_hooks.aggregateTextStorage().get())
        m_plumenings.reloadTextForEditPlumenings();
}

void PLMPaneAppearance::updateEditorAppearanceForDarkMode()
{
    // The text editor sets the light look on its own text area (it hears of the change first); the colours
    // the pane reads under the light keys follow it.
    updateEditPlumeningsTitleFormat();
}

void PLMPaneAppearance::stopObservingAppearance()
{
    platform::UserDefaults::standard().removeObservers(this);
    m_displayOptionsObserver = {};
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, &plmpaneappearance::HeaderBarFont);
}

void PLMPaneAppearance::updateHeaderFont()
{
    // Without a font for the key the header keeps the one it has.
    if (const std::optional<QFont> font
        = PLMPreferenceValues::fontForKey(platform::UserDefaults::standard(), plmpaneappearance::HeaderBarFont))
        m_pane.headerView()->setFont(*font);
}

// Builds the attributes from the preferences on every call. A colour or font that is not set is
// left out rather than filled with a default, while the paragraph style is always present.
platform::Attributes PLMPaneAppearance::editPlumeningsTitleAttributes() const
{
    using namespace plmpaneappearance;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const PLMTextEditorController* text = m_pane.writingTextEditor();
    // Without a writing text editor the keys without the suffix are used.
    const bool light = text && text->usesLightSuffixInColorAppearancePreferences();
    platform::Attributes attributes;
    const QString foregroundKey = light ? TitlesForeground + QStringLiteral("Light") : TitlesForeground;
    if (const QColor color = defaults.colorForKey(foregroundKey); color.isValid())
        attributes.insert(platform::ForegroundColorAttributeName, color);
    // The editor's own title font comes first, then the stored preference, then none.
    std::optional<QFont> font = text ? text->plumeningsTitleFont() : std::nullopt;
    // A stored font only: without one the aggregate's own title font applies.
    if (!font && defaults.persistentDomain().contains(QStringLiteral("PLMEditPlumeningsTitleFont")))
        font = PLMPreferenceValues::fontForKey(defaults, QStringLiteral("PLMEditPlumeningsTitleFont"));
    if (font)
        attributes.insert(platform::FontAttributeName, *font);
    if (defaults.boolForKey(QStringLiteral("PLMUnderlineEditPlumeningsTitles")))
        attributes.insert(platform::UnderlineStyleAttributeName, 1);
    platform::ParagraphStyle style;
    // The stored number is limited to -1 to 1 before the cast, so a stored 5 becomes 1 and the
    // enum gets no value outside that range.
    style.setBaseWritingDirection(platform::WritingDirection(
        std::clamp<qint64>(defaults.integerForKey(QStringLiteral("PLMDefaultWritingDirection")), -1, 1)));
    // Titles are centred until a stored false says otherwise.
    if (boolPreference(QStringLiteral("PLMCenterEditPlumeningsTitles"), true))
        style.setAlignment(platform::TextAlignment::Center);
    style.setParagraphSpacing(6);
    style.setLineHeightMultiple(1.1);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    return attributes;
}

// Works in two independent halves: title backgrounds go to the layout manager, text attributes to
// the aggregate storage. Either may be absent, and a pane without the storage still gets its
// backgrounds updated.
void PLMPaneAppearance::updateEditPlumeningsTitleFormat()
{
    using namespace plmpaneappearance;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const std::shared_ptr<JXLayoutManager> layout = m_pane.textEditorController()
        ? std::dynamic_pointer_cast<JXLayoutManager>(m_pane.textEditorController()->layoutManager())
        : nullptr;
    if (layout) {
        layout->setDrawsTextComponentTitleBackgrounds(
            defaults.boolForKey(QStringLiteral("PLMEditPlumeningsTitlesUseBackgroundColor")));
        const PLMTextEditorController* text = m_pane.writingTextEditor();
        const bool light = text && text->usesLightSuffixInColorAppearancePreferences();
        // An invalid colour is not passed on, so the layout manager keeps its previous title
        // colour.
        if (const QColor color
            = defaults.colorForKey(light ? TitlesBackground + QStringLiteral("Light") : TitlesBackground);
            color.isValid())
            layout->setTextComponentTitleColor(color);
    }
    if (!m_hooks.aggregateTextStorage())
        return;
    // The new attributes go in before the title sizes are refreshed, because they may bring a
    // different title font.
    m_hooks.aggregateTextStorage()->setDefaultTitleAttributes(editPlumeningsTitleAttributes());
    m_plumenings.refreshTitleSizesInPlumenings();
}

void PLMPaneAppearance::updateAggregatedPageBreakSeparators()
{
    using namespace plmpaneappearance;
    const JXBaseTextView* first = m_pane.firstTextView();
    if (!m_hooks.aggregateTextStorage() || !first || first->textStorage() != m_hooks.aggregateTextStorage().get())
        return;
    const bool beforeFolders = boolPreference(PageBreakBeforeFolders, true);
    const bool beforeFiles = boolPreference(PageBreakBeforeFiles, false);
    // Without multiple pages the loop still runs and sets each flag to false, which clears breaks
    // set earlier.
    const bool pages = m_pane.hasMultiplePages();
    const PLMBinderDocumentList items = m_plumenings.binderDocumentsAvailableForEditPlumenings();
    // Items and components are paired by index, and the shorter list sets the limit: with 5 items
    // and 3 components only indexes 0 to 2 are touched.
    const qsizetype count = std::min<qsizetype>(items.size(), m_hooks.aggregateTextStorage()->components().size());
    for (qsizetype i = 0; i < count; ++i) {
        // The same rule the components were built with.
        const bool group = items.at(i) && items.at(i)->treatAsFolder();
        // With nothing stored and multiple pages, a folder gets a break before it and a file does
        // not. A null item counts as a file.
        m_hooks.aggregateTextStorage()->setPageBreakBefore_forComponentAtIndex(
            pages && (group ? beforeFolders : beforeFiles), i);
    }
}

void PLMPaneAppearance::updateAggregatedSeparatorAttributes()
{
    if (!m_hooks.aggregateTextStorage())
        return;
    PLMTextEditorController* text = m_pane.writingTextEditor();
    // In text mode 1 the separators take the editor's typing attributes. In other modes, or
    // without an editor, they take the default text attributes from the preferences, or an empty
    // set if there are none.
    m_hooks.aggregateTextStorage()->setSeparatorAttributes(text && text->textMode() == 1
            ? text->defaultTypingAttributes()
            : PLMPreferences::defaultTextAttributes().value_or(platform::Attributes()));
}

void PLMPaneAppearance::updatePlumeningsSeparatorLines()
{
    if (!m_hooks.aggregateTextStorage())
        return;
    // The text mode picks the key at the time of the call, so a change of mode shows in the
    // separators only after another call.
    const QString key
        = m_hooks.textMode() == 1 ? plmpaneappearance::ScriptSeparatorType : plmpaneappearance::SeparatorType;
    // Only a stored 0 turns single line separators on. A missing key counts as 1 and turns them
    // off, as does any other number.
    m_hooks.aggregateTextStorage()->setUsesSingleLineSeparators(plmpaneappearance::integerPreference(key, 1) == 0);
}
