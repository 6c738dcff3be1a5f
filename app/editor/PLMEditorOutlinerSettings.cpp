// The outliner's settings as one dictionary (what the window layouts store and apply), showing only some
// columns, and keeping the outliner's column layout and expanded rows saved as they change. The outliner is
// reached through its controller's interface.

#include "app/editor/PLMEditorOutlinerSettings.h"
#include "app/binder/PLMArchiveValues.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMProjectUIStatesPort.h"

namespace plmpaneoutliner {

// currentOutlinerSettings writes these keys and loadOutlinerSettings looks for the same ones. If a
// string is changed, values stored under the old one count as missing.
const QString widthsKey = QStringLiteral("PLMOutlinerColumnWidths");
const QString orderKey = QStringLiteral("PLMOutlinerColumnOrder");
const QString titlesOnlyKey = QStringLiteral("PLMOutlinerShowsTitlesOnly");
const QString hidesIconsKey = QStringLiteral("PLMOutlinerHidesIcons");
const QString showsNumbersKey = QStringLiteral("PLMOutlinerShowsNumbers");
const QString keywordChipsKey = QStringLiteral("PLMOutlinerShowsKeywordsAsChips");
const QString fixedHeightKey = QStringLiteral("PLMOutlinerUsesFixedHeightRows");
const QString paddingColumn = QStringLiteral("padding");
const QString titleColumn = QStringLiteral("title");
// Used only when the centring column and the title are the exact set asked for.
constexpr double centredTitleWidth = 600;

} // namespace plmpaneoutliner

PLMEditorOutlinerSettings::PLMEditorOutlinerSettings(PLMEditorSubviewOwner& pane, Hooks hooks)
    : m_pane(pane)
    , m_hooks(std::move(hooks))
{
}

// Gives an empty dictionary when there is no outliner, and loadOutlinerSettings ignores an empty
// one, so applying such a result changes nothing.
QVariantMap PLMEditorOutlinerSettings::currentOutlinerSettings() const
{
    using namespace plmpaneoutliner;
    if (!m_pane.outliner())
        return {};
    const QStringList order = m_pane.outliner()->visibleColumnIdentifiers();
    QVariantMap settings;
    // The width of a lone column is left out because it follows the view. Applying these settings
    // later then leaves the widths as they are.
    if (order.size() > 1) {
        QVariantMap widths;
        for (const QString& identifier : order)
            widths.insert(identifier, m_pane.outliner()->columnWidth(identifier));
        settings.insert(widthsKey, widths);
    }
    settings.insert(orderKey, order);
    const PLMOutlinerDisplayOptions options = m_pane.outliner()->displayOptions();
    settings.insert(titlesOnlyKey, options.titlesOnly);
    settings.insert(hidesIconsKey, options.hidesIcons);
    settings.insert(showsNumbersKey, options.showsNumbers);
    settings.insert(keywordChipsKey, options.showsKeywordsAsColorChips);
    settings.insert(fixedHeightKey, options.usesFixedHeightRows);
    return settings;
}

void PLMEditorOutlinerSettings::loadOutlinerSettings(const QVariantMap& settings)
{
    using namespace plmpaneoutliner;
    if (!m_pane.outliner() || settings.isEmpty())
        return;
    // Settings come from layout files: values of the wrong kind count as missing.
    PLMOutlinerDisplayOptions options = m_pane.outliner()->displayOptions();
    // A missing or unusable value keeps the option as the outliner has it now, so a partial
    // dictionary changes only what it names.
    const auto flag = [&settings](const QString& key, bool fallback) {
        return PLMArchiveValues::boolValue(settings.value(key)).value_or(fallback);
    };
    options.titlesOnly = flag(titlesOnlyKey, options.titlesOnly);
    options.hidesIcons = flag(hidesIconsKey, options.hidesIcons);
    options.showsNumbers = flag(showsNumbersKey, options.showsNumbers);
    options.showsKeywordsAsColorChips = flag(keywordChipsKey, options.showsKeywordsAsColorChips);
    options.usesFixedHeightRows = flag(fixedHeightKey, options.usesFixedHeightRows);
    m_pane.outliner()->setDisplayOptions(options);

    const std::optional<QStringList> order = PLMArchiveValues::stringListValue(settings.value(orderKey));
    // While this is set, saveVisibleOutlinerColumnsState returns at once. Otherwise a column
    // notification sent during the steps below could save a half-applied layout.
    m_isRestoringOutlinerSettings = true;
    if (order) {
        const QStringList visible = m_pane.outliner()->visibleColumnIdentifiers();
        // Goes through the outliner's own columns and not the stored list, so a stored identifier
        // the outliner does not have is never added. With "title" and "label" shown and "title"
        // and "status" stored, "label" goes and "status" comes.
        for (const QString& identifier : m_pane.outliner()->allColumnIdentifiers()) {
            if (order->contains(identifier) && !visible.contains(identifier))
                m_pane.outliner()->addColumn(identifier);
            else if (!order->contains(identifier) && visible.contains(identifier))
                m_pane.outliner()->removeColumn(identifier);
        }
    }
    // Comes after the columns have been added, so that a width meets a column that is there.
    // Widths of zero or less are skipped.
    if (const std::optional<QVariantMap> widths = PLMArchiveValues::mapValue(settings.value(widthsKey))) {
        for (auto it = widths->cbegin(); it != widths->cend(); ++it) {
            if (const std::optional<double> width = PLMArchiveValues::doubleValue(it.value()); width && *width > 0)
                m_pane.outliner()->setColumnWidth(it.key(), *width);
        }
    }
    // Adding columns does not bring them into the stored order, so the order is set once the right
    // ones are shown.
    if (order)
        m_pane.outliner()->setColumnOrder(*order);
    m_pane.outliner()->columnsDidChange(true);
    // Must be cleared before the save, which would otherwise do nothing. The result is then saved
    // once, as a whole.
    m_isRestoringOutlinerSettings = false;
    saveVisibleOutlinerColumnsState();
}

// Adds the missing columns first and removes the others afterwards, so the outliner is not left
// without columns in between. With "title" and "label" shown, asking for "padding" and "title"
// adds "padding", removes "label" and moves "padding" to the front.
void PLMEditorOutlinerSettings::showOnlyColumnsWithIdentifiers(const QStringList& identifiers)
{
    using namespace plmpaneoutliner;
    if (!m_pane.outliner() || identifiers.isEmpty())
        return;
    m_isRestoringOutlinerSettings = true;
    for (const QString& identifier : identifiers) {
        if (!m_pane.outliner()->visibleColumnIdentifiers().contains(identifier))
            m_pane.outliner()->addColumn(identifier);
    }
    for (const QString& identifier : m_pane.outliner()->visibleColumnIdentifiers()) {
        // Asked anew before each removal: the last column stays, even if it is not among those
        // wanted.
        if (m_pane.outliner()->visibleColumnIdentifiers().size() <= 1)
            break;
        if (!identifiers.contains(identifier))
            m_pane.outliner()->removeColumn(identifier);
    }
    QStringList order = m_pane.outliner()->visibleColumnIdentifiers();
    // An index above 0 means the column is shown but not first; it is -1 when absent and 0 when
    // already in place.
    if (identifiers.contains(paddingColumn) && order.indexOf(paddingColumn) > 0) {
        order.removeAll(paddingColumn);
        order.prepend(paddingColumn);
        m_pane.outliner()->setColumnOrder(order);
    }
    // The comparison includes the order, so the same two identifiers the other way round do not
    // set this width.
    if (identifiers == QStringList {paddingColumn, titleColumn})
        m_pane.outliner()->setColumnWidth(titleColumn, centredTitleWidth);
    m_pane.outliner()->columnsDidChange(false);
    // Cleared first, as in loadOutlinerSettings, because the save checks it.
    m_isRestoringOutlinerSettings = false;
    saveVisibleOutlinerColumnsState();
}

void PLMEditorOutlinerSettings::showCenteredTitleAndSynopsisColumnOnly()
{
    showOnlyColumnsWithIdentifiers({plmpaneoutliner::paddingColumn, plmpaneoutliner::titleColumn});
}

void PLMEditorOutlinerSettings::saveVisibleOutlinerColumnsState()
{
    // Asks the hook, which gives null while no outliner is made; in that case the saved state
    // stays untouched.
    PLMGroupViewController* const madeOutliner = m_hooks.outlinerIfMade();
    if (!madeOutliner || m_isRestoringOutlinerSettings)
        return;
    QVariantMap widths;
    const QStringList order = madeOutliner->visibleColumnIdentifiers();
    for (const QString& identifier : order)
        widths.insert(identifier, madeOutliner->columnWidth(identifier));
    // A single column's width is the view's, not the user's: the widths of several columns are kept.
    if (m_pane.mainDocument() && !m_pane.autosaveName().isEmpty() && order.size() > 1)
        PLMProjectUIStatesPort::of(m_pane.mainDocument())
            ->setUIElementState_forKey(widths, m_hooks.outlinerColumnWidthsAutosaveName());
    // The order is kept even for a single column or a pane without an autosave name. Only the
    // widths depend on those conditions.
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->outlinerOrderedColumnIdentifiers = order;
}

void PLMEditorOutlinerSettings::outlinerColumnsStateDidChange(const platform::Notification& notification)
{
    // The notification names a view as its sender. Only this pane's own outline view counts, so
    // changes in another pane's outliner are not saved here.
    PLMGroupViewController* const madeOutliner = m_hooks.outlinerIfMade();
    if (!madeOutliner || notification.object != static_cast<const void*>(madeOutliner->view()))
        return;
    saveVisibleOutlinerColumnsState();
}

void PLMEditorOutlinerSettings::outlinerStateDidChange(const platform::Notification& notification)
{
    // Skipped as well while the outliner restores its expanded rows, since a state taken halfway
    // would replace the full list being restored.
    PLMGroupViewController* const madeOutliner = m_hooks.outlinerIfMade();
    if (!madeOutliner || notification.object != static_cast<const void*>(madeOutliner->view())
        || madeOutliner->isRestoringExpandedState())
        return;
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->outlinerExpandedDocumentIdentifiers = madeOutliner->expandedState();
}
