// The preferences that change how the pane's header and its joined text look: header font, the joined
// text's title format, page breaks and separators, label tints and title sizes.
#include "app/editor/PLMDocumentViewController.h"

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

// Besides naming a preference, this constant lends its address as the context that ties the
// appearance observer to its later removal, so both calls must use this same object.
const QString HeaderBarFont = QStringLiteral("PLMHeaderBarFont");
const QString EditorTextAttributes = QStringLiteral("PLMEditorTextAttributes");
const QString PageBreakBeforeFolders = QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFolders");
const QString PageBreakBeforeFiles = QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFiles");
const QString SeparatorType = QStringLiteral("PLMPlumeningsSeparatorType");
const QString ScriptSeparatorType = QStringLiteral("PLMPlumeningsScriptSeparatorType");
const QString TitleSizeReduction = QStringLiteral("PLMPlumeningsTitleSizeReductionPerLevel");
const QString TitlesMinimumSize = QStringLiteral("PLMPlumeningsTitlesMinimumSize");
// The two title colours each have a second key with "Light" appended, which is read instead when
// the writing text editor reports that it uses the light suffix.
const QString TitlesForeground = QStringLiteral("PLMPlumeningTitlesForegroundColor");
const QString TitlesBackground = QStringLiteral("PLMPlumeningTitlesBackgroundColor");

// A change to any key in this list makes preferenceDidChange rebuild the whole title format. A
// preference newly read while building that format must be added here too, or a change to it would
// not reach the titles until something else refreshed them. The list is built on the first call
// and shared by reference afterwards.
const QStringList& titleFormatKeys()
{
    static const QStringList keys {QStringLiteral("PLMDefaultWritingDirection"), TitlesForeground,
        TitlesForeground + QStringLiteral("Light"), TitlesBackground, TitlesBackground + QStringLiteral("Light"),
        QStringLiteral("PLMEditPlumeningsTitleFont"), QStringLiteral("PLMCenterEditPlumeningsTitles"),
        QStringLiteral("PLMUnderlineEditPlumeningsTitles"),
        QStringLiteral("PLMEditPlumeningsTitlesUseBackgroundColor")};
    return keys;
}

// The list serves twice: preferencesToObserve appends it, and observeAppearancePreferences uses it
// as a filter. A key added here is therefore not sent to preferenceDidChange, which has no branch
// for it.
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
    // Asking hasKey first keeps a stored false apart from a missing value: with true as the
    // fallback, a missing key gives true while a stored false stays false.
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return defaults.hasKey(key) ? defaults.boolForKey(key) : registered;
}

// Zero is a meaningful stored value here, so it must not be mistaken for a missing one:
// updatePlumeningsSeparatorLines passes 1 as the fallback and treats 0 as its own case.
qint64 integerPreference(const QString& key, qint64 registered)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return defaults.hasKey(key) ? defaults.integerForKey(key) : registered;
}

} // namespace plmpaneappearance

const QStringList& PLMDocumentViewController::preferencesToObserve()
{
    using namespace plmpaneappearance;
    // The order of the keys does not matter to the dispatch. A key added here, other than a search
    // colour, also needs a branch in preferenceDidChange, because unknown keys fall through there
    // without effect.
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

// Registers the observers first and then runs the updates once, so that the pane starts from the
// stored values instead of waiting for the first change. stopObservingAppearance undoes the
// appearance registration.
void PLMDocumentViewController::observeAppearancePreferences()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : preferencesToObserve()) {
        // The search colours are observed with the search marks.
        if (plmpaneappearance::searchColorKeys().contains(key))
            continue;
        defaults.addObserver(key, this, [this](const QString& changed) { preferenceDidChange(changed); });
    }
    // The project's display options for joined texts.
    if (const void* project = m_mainDocument ? PLMProjectNotificationObject(m_mainDocument) : nullptr) {
        // Observing with the project as the object limits this to the pane's own document; without
        // a main document nothing is registered. The changed option's name travels in the user
        // info, and a missing name becomes an empty string that matches no branch.
        m_observers.push_back(platform::observe(
            PLMDocumentTextDisplayOptionsDidChangeNotification, project, [this](const platform::Notification& n) {
                projectDisplayOptionDidChange(n.userInfo.value(PLMDocumentTextDisplayOptionKey).toString());
            }));
    }
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(
        this, &plmpaneappearance::HeaderBarFont, [this] { updateEditorAppearanceForDarkMode(); });
    // These three calls cope with a pane that has no joined text yet: the first returns at once,
    // the second still sets up the layout manager, and the header font does not depend on it.
    updatePlumeningsSeparatorLines();
    updateEditPlumeningsTitleFormat();
    updateHeaderFont();
}

// Sends each key to the narrowest refresh that covers it, from a plain redraw up to a rebuilt
// title format. The layout manager is null without a text editor, so the branches that use it test
// it first.
void PLMDocumentViewController::preferenceDidChange(const QString& key)
{
    using namespace plmpaneappearance;
    const std::shared_ptr<JXLayoutManager> layout = m_textEditor ? m_textEditor->layoutManager() : nullptr;
    if (key == HeaderBarFont) {
        updateHeaderFont();
    } else if (key == EditorTextAttributes) {
        updateAggregatedSeparatorAttributes();
    } else if (key == PageBreakBeforeFolders || key == PageBreakBeforeFiles) {
        updateAggregatedPageBreakSeparators();
    } else if (titleFormatKeys().contains(key)) {
        updateEditPlumeningsTitleFormat();
    } else if (key == PLMLabelTintOpacity) {
        // Mode 1 is the joined text. The tint's opacity changes only how existing text is drawn,
        // so invalidating the display of the whole range is enough and no attributes are rebuilt.
        if (editorViewMode() == 1 && layout && layout->textStorage())
            layout->invalidateDisplayForCharacterRange(platform::Range(0, layout->textStorage()->length()));
    } else if (key == TitleSizeReduction || key == TitlesMinimumSize) {
        // Only the sizes depend on these two keys, so the title attributes already handed to the
        // storage are kept.
        refreshTitleSizesInPlumenings();
    } else if (key == PLMPlumeningsDoNotShowSeparatorsAboveTitles) {
        if (editorViewMode() == 1 && layout && m_aggregateTextStorage)
            layout->invalidateDisplayForCharacterRange(platform::Range(0, m_aggregateTextStorage->length()));
    } else if (key == SeparatorType || key == ScriptSeparatorType) {
        updatePlumeningsSeparatorLines();
    } else if (key == QLatin1String("PLMMainEditorUsesLightAppearanceInDarkMode")) {
        updateEditorAppearanceForDarkMode();
    }
}

void PLMDocumentViewController::projectDisplayOptionDidChange(const QString& key)
{
    // The storage learns whether titles show before the page breaks and typing attributes are
    // brought up to date. Those two steps also run without a joined text, since the page break
    // update checks for one itself.
    if (key == QLatin1String("editPlumeningsShowsTitles")) {
        if (m_aggregateTextStorage && m_mainDocument)
            m_aggregateTextStorage->setShowsTitles(
                PLMProjectDisplayPort::of(m_mainDocument)->editPlumeningsShowsTitles());
        updateAggregatedPageBreakSeparators();
        if (PLMTextEditorController* text = writingTextEditor())
            text->updateTypingAttributesForAggregatedText();
    } else if (key == QLatin1String("onlyShowsPlumeningsTitlesGroups")) {
        updatePlumeningsShowTitlesForGroupsOnly();
    }
}

void PLMDocumentViewController::updatePlumeningsShowTitlesForGroupsOnly()
{
    // Which titles show is decided per item as the components are made: the joined text is made again.
    const JXBaseTextView* first = firstTextView();
    // The joined storage can exist while the first text view shows another text, so the storage
    // pointers are compared; otherwise the reload would run for a text that is not on show.
    if (m_aggregateTextStorage && first && first->textStorage() == m_aggregateTextStorage.get())
        reloadTextForEditPlumenings();
}

void PLMDocumentViewController::updateEditorAppearanceForDarkMode()
{
    // The text editor sets the light look on its own text area (it hears of the change first); the colours
    // the pane reads under the light keys follow it.
    updateEditPlumeningsTitleFormat();
}

void PLMDocumentViewController::stopObservingAppearance()
{
    // The context has to be the same address that observeAppearancePreferences passed. Only the
    // appearance observation ends here; the entries in m_observers are left alone.
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, &plmpaneappearance::HeaderBarFont);
}

void PLMDocumentViewController::updateHeaderFont()
{
    // Without a usable font for the key the header keeps the font it has.
    if (const std::optional<QFont> font
        = PLMPreferenceValues::fontForKey(platform::UserDefaults::standard(), plmpaneappearance::HeaderBarFont))
        m_headerView->setFont(*font);
}

// Collects the title look from the preferences without changing the pane;
// updateEditPlumeningsTitleFormat hands the result to the storage. Colour, font and underline are
// left out when not set, whereas the paragraph style is always included.
platform::Attributes PLMDocumentViewController::editPlumeningsTitleAttributes() const
{
    using namespace plmpaneappearance;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const PLMTextEditorController* text = writingTextEditor();
    // Without a writing text editor this is false, and the keys without the suffix are read.
    const bool light = text && text->usesLightSuffixInColorAppearancePreferences();
    platform::Attributes attributes;
    const QString foregroundKey = light ? TitlesForeground + QStringLiteral("Light") : TitlesForeground;
    if (const QColor color = defaults.colorForKey(foregroundKey); color.isValid())
        attributes.insert(platform::ForegroundColorAttributeName, color);
    // The text editor's own title font wins, then a stored preference, and if neither exists the
    // font attribute is omitted.
    std::optional<QFont> font = text ? text->plumeningsTitleFont() : std::nullopt;
    // A stored font only: without one the aggregate's own title font applies.
    if (!font && defaults.persistentDomain().contains(QStringLiteral("PLMEditPlumeningsTitleFont")))
        font = PLMPreferenceValues::fontForKey(defaults, QStringLiteral("PLMEditPlumeningsTitleFont"));
    if (font)
        attributes.insert(platform::FontAttributeName, *font);
    if (defaults.boolForKey(QStringLiteral("PLMUnderlineEditPlumeningsTitles")))
        attributes.insert(platform::UnderlineStyleAttributeName, 1);
    platform::ParagraphStyle style;
    // The clamp keeps a stray stored number inside the range cast to the enumeration: 5 becomes 1
    // and -7 becomes -1.
    style.setBaseWritingDirection(platform::WritingDirection(
        std::clamp<qint64>(defaults.integerForKey(QStringLiteral("PLMDefaultWritingDirection")), -1, 1)));
    // Titles are centred unless the user has stored false; in that case the style keeps its
    // default alignment.
    if (boolPreference(QStringLiteral("PLMCenterEditPlumeningsTitles"), true))
        style.setAlignment(platform::TextAlignment::Center);
    style.setParagraphSpacing(6);
    style.setLineHeightMultiple(1.1);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    return attributes;
}

// Works on two objects: the layout manager, which draws the title backgrounds, and the joined
// storage, which holds the title attributes. The first part runs even when there is no joined
// text.
void PLMDocumentViewController::updateEditPlumeningsTitleFormat()
{
    using namespace plmpaneappearance;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const std::shared_ptr<JXLayoutManager> layout
        = m_textEditor ? std::dynamic_pointer_cast<JXLayoutManager>(m_textEditor->layoutManager()) : nullptr;
    if (layout) {
        layout->setDrawsTextComponentTitleBackgrounds(
            defaults.boolForKey(QStringLiteral("PLMEditPlumeningsTitlesUseBackgroundColor")));
        const PLMTextEditorController* text = writingTextEditor();
        const bool light = text && text->usesLightSuffixInColorAppearancePreferences();
        // An invalid colour is not passed on, so the layout manager keeps the title colour it
        // already had.
        if (const QColor color
            = defaults.colorForKey(light ? TitlesBackground + QStringLiteral("Light") : TitlesBackground);
            color.isValid())
            layout->setTextComponentTitleColor(color);
    }
    if (!m_aggregateTextStorage)
        return;
    // The new attributes go in before the sizes are refreshed, so that the refresh works from the
    // current title font.
    m_aggregateTextStorage->setDefaultTitleAttributes(editPlumeningsTitleAttributes());
    refreshTitleSizesInPlumenings();
}

void PLMDocumentViewController::updateAggregatedPageBreakSeparators()
{
    using namespace plmpaneappearance;
    const JXBaseTextView* first = firstTextView();
    // Components are matched to items by index, which makes sense only while the first text view
    // really shows the joined storage.
    if (!m_aggregateTextStorage || !first || first->textStorage() != m_aggregateTextStorage.get())
        return;
    const bool beforeFolders = boolPreference(PageBreakBeforeFolders, true);
    const bool beforeFiles = boolPreference(PageBreakBeforeFiles, false);
    const bool pages = hasMultiplePages();
    const PLMBinderDocumentList items = binderDocumentsAvailableForEditPlumenings();
    // The item list and the components can differ in length, so the shorter one sets the limit:
    // with five items and three components only indexes 0 to 2 are touched.
    const qsizetype count = std::min<qsizetype>(items.size(), m_aggregateTextStorage->components().size());
    for (qsizetype i = 0; i < count; ++i) {
        // The same rule the components were built with.
        const bool group = items.at(i) && items.at(i)->treatAsFolder();
        // With several pages and nothing stored, a folder gets a break and a file does not.
        // Without multiple pages every visited component is set to false, which also clears
        // earlier breaks. A null item counts as a file.
        m_aggregateTextStorage->setPageBreakBefore_forComponentAtIndex(
            pages && (group ? beforeFolders : beforeFiles), i);
    }
}

void PLMDocumentViewController::updateAggregatedSeparatorAttributes()
{
    if (!m_aggregateTextStorage)
        return;
    PLMTextEditorController* text = writingTextEditor();
    // In text mode 1 the separators follow the editor's typing attributes; otherwise, or without
    // an editor, they take the default text attributes from the preferences, or an empty set if
    // there are none.
    m_aggregateTextStorage->setSeparatorAttributes(text && text->textMode() == 1
            ? text->defaultTypingAttributes()
            : PLMPreferences::defaultTextAttributes().value_or(platform::Attributes()));
}

void PLMDocumentViewController::updatePlumeningsSeparatorLines()
{
    if (!m_aggregateTextStorage)
        return;
    // Text mode 1 has a separator preference of its own, so the mode must be known before the key
    // is read.
    const QString key = textMode() == 1 ? plmpaneappearance::ScriptSeparatorType : plmpaneappearance::SeparatorType;
    // Only a stored 0 selects single line separators; a missing key counts as 1 and does not.
    m_aggregateTextStorage->setUsesSingleLineSeparators(plmpaneappearance::integerPreference(key, 1) == 0);
}
