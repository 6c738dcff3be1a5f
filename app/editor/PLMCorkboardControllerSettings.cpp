// The corkboard's layout settings and look: cards across, spacing, card width, size to fit, height ratio and
// keyword chips in their stores, the settings a window layout keeps, the option controls, zoom, the card
// theme, stamp, background and grid, and the reaction to preference changes.

#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMCorkboardController.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/corkboard/JXCorkboardPattern.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"

#include <QFormLayout>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace plmcorkboardsettings {

// Spacing and width used when the project holds no usable value for this pane.
constexpr double defaultSpacing = 30;
constexpr double defaultCardWidth = 300;
// Limits shared by the stored width, the zoom commands and the width slider, so that the three
// agree on the range.
constexpr double minimumCardWidth = 100;
constexpr double maximumCardWidth = 750;

// The suffixes are appended to the pane's autosave name, so panes with different names keep
// separate spacing and width in the project's interface states.
const QString spacingSuffix = QStringLiteral(".interCardSpacing");
const QString widthSuffix = QStringLiteral(".cardWidth");

// The ratio is the card height for a width of five. Positions 2 and 3 stand for themselves, 4 for
// anything between 3 and 4, and from there on the position is one ahead: 3.333 gives 4, 4 gives 5,
// 5 gives 6. changeCardRatio is the way back, and the two must be changed together.
int sliderPositionForRatio(double ratio)
{
    if (ratio <= 3)
        return int(std::floor(ratio));
    if (ratio < 4)
        return 4;
    return int(std::floor(ratio)) + 1;
}

void selectItemWithTag(QComboBox* popUp, qint64 tag)
{
    // The popups do not exist until the options panel is made, while settings are applied before
    // that too.
    if (!popUp)
        return;
    const int index = popUp->findData(QVariant::fromValue(tag));
    // A tag that is not in the list leaves the popup as it was, rather than blank.
    if (index >= 0)
        popUp->setCurrentIndex(index);
}

} // namespace plmcorkboardsettings

using namespace plmcorkboardsettings;

// --- The view's arrangement and geometry, as the pane asks them ---------------------------------------------------

unsigned PLMCorkboardController::arrangement() const
{
    // Without a view the answer is 0, the plain board.
    return m_view ? unsigned(m_view->corkboardArrangement()) : 0;
}

void PLMCorkboardController::setArrangement(unsigned arrangement)
{
    // An unchanged arrangement returns early, which saves loading the background again.
    if (!m_view || unsigned(m_view->corkboardArrangement()) == arrangement)
        return;
    // Values above 2 are taken as 2. The controls and the background both depend on the
    // arrangement, so they are brought up to date after the view has changed.
    m_view->setCorkboardArrangement(int(std::min(arrangement, 2u)));
    updateCorkboardOptionButtons();
    updateCorkboardBackground();
}

bool PLMCorkboardController::threadedViewUsesColumns() const
{
    return m_view && m_view->threadedViewUsesColumns();
}

void PLMCorkboardController::setThreadedViewUsesColumns(bool columns)
{
    if (m_view)
        m_view->setThreadedViewUsesColumns(columns);
}

unsigned PLMCorkboardController::multipleSectionsMode() const
{
    return m_view ? unsigned(m_view->multipleSectionsMode()) : 0;
}

void PLMCorkboardController::setMultipleSectionsMode(unsigned mode)
{
    if (m_view)
        m_view->setMultipleSectionsMode(int(std::min(mode, 2u)));
    updateCorkboardOptionButtons();
}

qint64 PLMCorkboardController::indexCardsAcross() const
{
    // The count the view has worked out for itself is not reported: automatic is -1, the same
    // value the stored setting and the popup use.
    return m_view ? (m_view->autoCalculatesCardsAcross() ? -1 : qint64(m_view->cardsAcross())) : -1;
}

void PLMCorkboardController::setIndexCardsAcross(qint64 across)
{
    // The setters here do not touch the view. They store the value and let
    // applyCurrentSettingsToCorkboard read it back, so the view gets the same value now as when
    // the layout is restored.
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->corkboardCardsAcross = across;
    applyCurrentSettingsToCorkboard(nullptr);
}

void PLMCorkboardController::setNumberOfIndexCardKeywordColors(qint64 count)
{
    m_numberOfIndexCardKeywordColors = count;
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->corkboardNumberOfKeywordChips = count;
    applyCurrentSettingsToCorkboard(nullptr);
}

QList<qsizetype> PLMCorkboardController::cardIndexesSortedInCoordinateOrder(int code) const
{
    return m_view ? m_view->cardIndexesSortedInCoordinateOrder(code) : QList<qsizetype>();
}

QRectF PLMCorkboardController::visibleRect() const
{
    if (!m_view)
        return {};
    // The visible region is in the view's own coordinates and may have several parts; the
    // rectangle encloses them.
    return QRectF(m_view->visibleRegion().boundingRect());
}

double PLMCorkboardController::fixedSizeCardWidth() const
{
    return m_view ? m_view->fixedSizeCardWidth() : 0;
}

bool PLMCorkboardController::cardsUseRightToLeftDirection() const
{
    return m_view && m_view->cardsUseRightToLeftDirection();
}

qsizetype PLMCorkboardController::cardsAcross() const
{
    // At least 1, also without a view, so a caller can divide by it or step by rows.
    return m_view ? std::max<qsizetype>(1, m_view->cardsAcross()) : 1;
}

QPointF PLMCorkboardController::contextualMenuPosition() const
{
    return m_view ? m_view->contextualMenuPosition() : QPointF();
}

qsizetype PLMCorkboardController::threadAtPoint(QPointF point) const
{
    return m_view ? m_view->threadAtPoint(point) : -1;
}

qsizetype PLMCorkboardController::indexForNewCardOnThreadForClickAtPoint(QPointF point) const
{
    return m_view ? m_view->indexForNewCardOnThreadForClickAtPoint(point) : -1;
}

qsizetype PLMCorkboardController::indexOfSectionForContextualMenu() const
{
    if (!m_view)
        return -1;
    const qsizetype section = m_view->indexOfSectionForContextualMenu();
    // The view's NotFound becomes -1, so that callers have one value to test both for no view and
    // for no section.
    return section == JXCorkboardView::NotFound ? -1 : section;
}

qsizetype PLMCorkboardController::sectionIndexForCardIndex_cardOffset(qsizetype cardIndex, qsizetype* cardOffset) const
{
    if (!m_view) {
        // The offset is written without a view as well, so a caller does not read an unset
        // variable. It may be null if the caller has no use for it.
        if (cardOffset)
            *cardOffset = 0;
        return -1;
    }
    return m_view->sectionIndexForCardIndex_cardOffset(cardIndex, cardOffset);
}

// --- Stored values -------------------------------------------------------------------------------------------------

double PLMCorkboardController::storedSpacing() const
{
    PLMProjectPort* document = mainDocument();
    const QString name = m_pane.autosaveName();
    const QVariant value = document && !name.isEmpty()
        ? PLMProjectUIStatesPort::of(document)->UIStateForKey(name + spacingSuffix)
        : QVariant();
    bool ok = false;
    const double spacing = value.toDouble(&ok);
    // Layout files and old states may hold anything: the view divides by what it gets.
    return ok && std::isfinite(spacing) ? std::max(0.0, spacing) : defaultSpacing;
}

double PLMCorkboardController::storedCardWidth() const
{
    PLMProjectPort* document = mainDocument();
    const QString name = m_pane.autosaveName();
    const QVariant value = document && !name.isEmpty()
        ? PLMProjectUIStatesPort::of(document)->UIStateForKey(name + widthSuffix)
        : QVariant();
    // Only a finite number counts and it is held between 100 and 750: a stored 900 gives 750 and a
    // stored 20 gives 100. Text that is no number, or a missing value, gives 300.
    bool ok = false;
    const double width = value.toDouble(&ok);
    return ok && std::isfinite(width) ? std::clamp(width, minimumCardWidth, maximumCardWidth) : defaultCardWidth;
}

void PLMCorkboardController::storeEditorValue(const QString& suffix, const QVariant& value)
{
    PLMProjectPort* document = mainDocument();
    const QString name = m_pane.autosaveName();
    // Without a project or an autosave name there is nowhere to keep the value, and it is dropped
    // silently. What is stored is not checked here; storedSpacing and storedCardWidth do that.
    if (document && !name.isEmpty())
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(value, name + suffix);
}

void PLMCorkboardController::setCardSpacing(double spacing)
{
    storeEditorValue(spacingSuffix, spacing);
    applyCurrentSettingsToCorkboard(nullptr);
}

double PLMCorkboardController::cardSpacing() const
{
    // This is the spacing in use on the board, while storedSpacing is the one kept in the project.
    return m_view ? m_view->interCardSpacing() : defaultSpacing;
}

void PLMCorkboardController::setCardWidth(double width)
{
    storeEditorValue(widthSuffix, width);
    applyCurrentSettingsToCorkboard(nullptr);
}

void PLMCorkboardController::setCardsFitWidth(bool fit)
{
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->corkboardSizesCardsToFit = fit;
    applyCurrentSettingsToCorkboard(nullptr);
}

bool PLMCorkboardController::cardsFitWidth() const
{
    return m_view && m_view->sizesCardsToFitWidth();
}

void PLMCorkboardController::changeCardRatio(int position)
{
    // Turns a slider position into a ratio, the reverse of sliderPositionForRatio: 3 gives 3, 4
    // gives 3.333, 5 gives 4 and 6 gives 5.
    const double ratio = position < 4 ? double(position) : position == 4 ? 3.333 : double(position - 1);
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->corkboardCardHeightRatioByFive = ratio;
    applyCurrentSettingsToCorkboard(nullptr);
}

// --- Applying --------------------------------------------------------------------------------------------------------

void PLMCorkboardController::applyCurrentSettingsToCorkboard(const void* sender)
{
    // The one place where stored settings and preferences reach the view. The values are read
    // first, then handed to the view, then shown in the controls, and the board is reloaded at the
    // end. The sender only decides whether the controls are set.
    if (!m_view)
        return;
    const PLMEditorUIStates* states = m_pane.editorStates();
    // A pane without editor states gets the same defaults that loadCorkboardSettings uses for
    // missing keys: automatic count, size to fit, 3.333 and five chips.
    const qint64 across = states ? states->corkboardCardsAcross : -1;
    const bool fit = states ? states->corkboardSizesCardsToFit : true;
    const double storedRatio = states ? states->corkboardCardHeightRatioByFive : 3.333;
    m_numberOfIndexCardKeywordColors = states ? states->corkboardNumberOfKeywordChips : 5;
    const double spacing = storedSpacing();
    const double width = storedCardWidth();
    // The ratio may come from a layout file, so values that are not finite become 3.333 and low
    // ones are raised to 2, the lowest slider position.
    const double ratio = std::isfinite(storedRatio) ? std::max(2.0, storedRatio) : 3.333;

    PLMProjectPort* document = mainDocument();
    // A stored 0 is passed on as automatic, since a board cannot have no cards across.
    m_view->setCardsAcross(across == 0 ? -1 : qsizetype(across));
    m_view->setSizesCardsToFitWidth(fit);
    m_view->setShowsLabels(
        document && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showLabelsInCorkboards());
    m_view->setInterCardSpacing(spacing);
    m_view->setFixedSizeCardWidth(width);
    // The view wants height divided by width: 3.333 / 5 is about 0.667, so a card 300 wide is
    // about 200 high.
    m_view->setIndexCardHeightRatio(ratio / 5.0);
    m_view->setShowsCardNumbers(
        document && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showCardNumbersInCorkboards());
    m_view->setCardNumbersRestartAtSections(document
        && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().corkboardCardNumbersRestartAtSections());
    m_view->setSnapsToGrid(
        document && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().corkboardSnapsToGrid());
    m_view->setDrawsBlankCardsAsGhosts(document
        && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().corkboardDrawsBlankCardsAsGhosts());
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    m_view->setTextTitleAttributes({{platform::FontAttributeName, PLMPreferences::defaultIndexCardsTitleFont()}});
    m_view->setImageTitleAttributes({{platform::FontAttributeName, PLMPreferences::defaultPhotographsTitleFont()}});
    m_view->setTextAttributes({{platform::FontAttributeName, PLMPreferences::defaultIndexCardsTextFont()}});
    const QColor cardColor = defaults.colorForKey(QStringLiteral("PLMIndexCardsBackgroundColor"));
    // With no valid colour stored, the view keeps the card colour it has.
    if (cardColor.isValid())
        m_view->setCardColor(cardColor);
    // A stored false must win over a fallback of true, so the key is looked up before its value is
    // read.
    const auto flag = [&](const char* key, bool fallback) {
        const QString name = QString::fromLatin1(key);
        return defaults.objectForKey(name).isValid() ? defaults.boolForKey(name) : fallback;
    };
    m_view->setUsesTwoLineTitles(flag("PLMIndexCardsUseDoubleTitleHeight", false));
    m_view->setTitlesShrinkToFit(flag("PLMIndexCardTitlesShrinkToFit", false));
    m_view->setCardsUseRightToLeftDirection(flag("PLMArrangeIndexCardsFromRightToLeft", false));
    m_view->setReturnEndsEditing(flag("PLMReturnEndsEditingInCorkboardAndOutliner", true));
    m_view->setImagesUseIndexCardProportions(flag("PLMCorkboardImagesUseIndexCardHeight", false));
    m_view->setHasDropShadows(flag("PLMCorkboardDrawsShadows", true));
    m_view->setUsesCompactThreadedView(flag("PLMCorkboardUsesCompactLabelThreads", true));
    const QString themeKey = QStringLiteral("PLMIndexCardTheme");
    setIndexCardType(defaults.objectForKey(themeKey).isValid() ? defaults.integerForKey(themeKey) : 3);

    const int position = sliderPositionForRatio(ratio);
    // The preference observers pass this as the sender, as the settings they react to have no
    // control in the panel. Other callers pass null and get the controls set.
    if (sender != this) {
        // Setting a slider or the check box emits its signal at once. Without the flag a stored
        // spacing of 12.6 would come back from the slider as 13, be saved over the exact value and
        // start this method again.
        m_updatingControls = true;
        // The list ends at 11, so a higher count is shown as 11 while the view still gets the real
        // one.
        selectItemWithTag(m_cardsAcrossPopUp, std::min<qint64>(across, 11));
        selectItemWithTag(m_keywordChipCountPopUp, m_numberOfIndexCardKeywordColors);
        if (m_cardSpacingSlider)
            m_cardSpacingSlider->setValue(int(std::lround(spacing)));
        if (m_cardWidthSlider)
            m_cardWidthSlider->setValue(int(std::lround(width)));
        if (m_cardRatioSlider)
            m_cardRatioSlider->setValue(position);
        if (m_sizeToFitButton)
            m_sizeToFitButton->setChecked(fit);
        m_updatingControls = false;
    }
    // Position 4 is written as 6 x 4, the whole-number form of 5 x 3.333. The others use the ratio
    // itself: 4 gives 5 x 4.
    if (m_cardRatioTextField)
        m_cardRatioTextField->setText(position == 4 ? platform::localized("6 x 4")
                                                    : platform::localized("5 x %1").arg(qint64(std::floor(ratio))));
    reload();
    // Which controls are enabled depends on what the view reports, so this has to follow the
    // changes made to it above.
    updateCorkboardOptionButtons();
}

void PLMCorkboardController::restoreCorkboardOptions()
{
    applyCurrentSettingsToCorkboard(nullptr);
    updateCorkboardOptionButtons();
}

QVariantMap PLMCorkboardController::corkboardSettings() const
{
    // The keys must match those read by loadCorkboardSettings. Spacing and width are the checked
    // values, while those from the editor states go in as stored.
    const PLMEditorUIStates* states = m_pane.editorStates();
    PLMProjectPort* document = mainDocument();
    return {
        {QStringLiteral("PLMCorkboardCardsAcross"), states ? states->corkboardCardsAcross : -1},
        {QStringLiteral("PLMCorkboardInterCardSpacing"), storedSpacing()},
        {QStringLiteral("PLMCorkboardCardWidth"), storedCardWidth()},
        {QStringLiteral("PLMCorkboardSizeCardsToFit"), states ? states->corkboardSizesCardsToFit : true},
        {QStringLiteral("PLMCorkboardCardHeightRatio"), states ? states->corkboardCardHeightRatioByFive : 3.333},
        {QStringLiteral("PLMCorkboardKeywordChips"), states ? states->corkboardNumberOfKeywordChips : 5},
        {QStringLiteral("PLMCorkboardShowCardNumbers"),
            document
                && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showCardNumbersInCorkboards()},
        {QStringLiteral("PLMCorkboardArrangeByLabel"), arrangement() == 2 ? 1 : 0},
    };
}

void PLMCorkboardController::loadCorkboardSettings(const QVariantMap& settings)
{
    // An empty map means no saved layout and leaves the board as it is. In a map with contents, a
    // missing count, chip number, fit or ratio falls back to its default.
    if (settings.isEmpty())
        return;
    if (PLMEditorUIStates* states = m_pane.editorStates()) {
        states->corkboardCardsAcross = settings.value(QStringLiteral("PLMCorkboardCardsAcross"), -1).toLongLong();
        states->corkboardNumberOfKeywordChips
            = settings.value(QStringLiteral("PLMCorkboardKeywordChips"), 5).toLongLong();
        states->corkboardSizesCardsToFit = settings.value(QStringLiteral("PLMCorkboardSizeCardsToFit"), true).toBool();
        states->corkboardCardHeightRatioByFive
            = settings.value(QStringLiteral("PLMCorkboardCardHeightRatio"), 3.333).toDouble();
    }
    // The values go in as they are; reading clamps them.
    storeEditorValue(spacingSuffix, settings.value(QStringLiteral("PLMCorkboardInterCardSpacing")));
    storeEditorValue(widthSuffix, settings.value(QStringLiteral("PLMCorkboardCardWidth")));
    if (PLMProjectPort* document = mainDocument())
        PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().setShowCardNumbersInCorkboards(
            settings.value(QStringLiteral("PLMCorkboardShowCardNumbers")).toBool());
    const bool byLabel = settings.value(QStringLiteral("PLMCorkboardArrangeByLabel")).toLongLong() == 1;
    // The pane offers only a toggle, so it is called just when the wanted state differs from the
    // present one; an unconditional call would flip a board that was already right.
    if (byLabel != (arrangement() == 2))
        m_pane.toggleArrangeCorkboardByLabel();
    // Comes last, once the values and the arrangement are in place, so that the view and the
    // controls are set from the final state.
    applyCurrentSettingsToCorkboard(nullptr);
}

// --- Zoom
// --------------------------------------------------------------------------------------------------------------

bool PLMCorkboardController::canZoomIn() const
{
    // A disabled width slider means that the width has no effect in the present layout, so zooming
    // is refused too. Before the options panel exists there is no slider, and only the limit
    // counts.
    return m_view && (!m_cardWidthSlider || m_cardWidthSlider->isEnabled())
        && m_view->fixedSizeCardWidth() < maximumCardWidth;
}

bool PLMCorkboardController::canZoomOut() const
{
    return m_view && (!m_cardWidthSlider || m_cardWidthSlider->isEnabled())
        && m_view->fixedSizeCardWidth() > minimumCardWidth;
}

void PLMCorkboardController::zoomIn()
{
    if (!canZoomIn())
        return;
    const double width = m_view->fixedSizeCardWidth();
    // Goes up to the next multiple of 25, not by a flat 25: 310 becomes 325, 325 becomes 350, and
    // 740 stops at 750.
    const double zoomed = std::min(maximumCardWidth, width - double(qint64(width) % 25) + 25);
    // Unlike setCardWidth this does not apply the width itself: it stores it and posts the
    // settings notification for the project. The value must be stored before the post, so that
    // observers read the new one.
    storeEditorValue(widthSuffix, zoomed);
    if (PLMProjectPort* document = mainDocument())
        platform::NotificationCenter::defaultCenter().post(
            PLMCorkboardSettingsDidChangeNotification, PLMProjectNotificationObject(document));
}

void PLMCorkboardController::zoomOut()
{
    if (!canZoomOut())
        return;
    const double width = m_view->fixedSizeCardWidth();
    const qint64 rest = qint64(width) % 25;
    // Goes down to the multiple of 25 below, or a full step when already on one: 310 becomes 300,
    // 300 becomes 275. The result is held at 100.
    const double zoomed = std::max(minimumCardWidth, rest >= 1 ? width - double(rest) : width - 25);
    storeEditorValue(widthSuffix, zoomed);
    if (PLMProjectPort* document = mainDocument())
        platform::NotificationCenter::defaultCenter().post(
            PLMCorkboardSettingsDidChangeNotification, PLMProjectNotificationObject(document));
}

// --- Option controls -----------------------------------------------------------------------------------------------

void PLMCorkboardController::makeOptionsPanel()
{
    // The panel is a popup window without a parent, so no other widget deletes it. The controls
    // and the form belong to the panel and go with it.
    m_optionsPanel = new QWidget(nullptr, Qt::Popup);
    m_optionsPanel->setObjectName(QStringLiteral("corkboardOptionsPanel"));
    auto* form = new QFormLayout(m_optionsPanel);
    m_cardsAcrossPopUp = new QComboBox(m_optionsPanel);
    m_cardsAcrossPopUp->setObjectName(QStringLiteral("cardsAcrossPopUp"));
    // The item data, not the row, is what gets stored. The tags must match the stored values for
    // selectItemWithTag to find them again.
    m_cardsAcrossPopUp->addItem(platform::localized("Auto"), QVariant::fromValue(qint64(-1)));
    for (qint64 across = 1; across <= 11; ++across)
        m_cardsAcrossPopUp->addItem(QString::number(across), QVariant::fromValue(across));
    form->addRow(platform::localized("Cards across:"), m_cardsAcrossPopUp);
    m_keywordChipCountPopUp = new QComboBox(m_optionsPanel);
    m_keywordChipCountPopUp->setObjectName(QStringLiteral("keywordChipCountPopUp"));
    for (qint64 chips = 0; chips <= 5; ++chips)
        m_keywordChipCountPopUp->addItem(QString::number(chips), QVariant::fromValue(chips));
    // All is stored as -1, because 0 already means no chips.
    m_keywordChipCountPopUp->addItem(platform::localized("All"), QVariant::fromValue(qint64(-1)));
    form->addRow(platform::localized("Keyword chips:"), m_keywordChipCountPopUp);
    m_cardSpacingSlider = new QSlider(Qt::Horizontal, m_optionsPanel);
    m_cardSpacingSlider->setObjectName(QStringLiteral("cardSpacingSlider"));
    m_cardSpacingSlider->setRange(0, 100);
    form->addRow(platform::localized("Spacing:"), m_cardSpacingSlider);
    m_cardWidthSlider = new QSlider(Qt::Horizontal, m_optionsPanel);
    m_cardWidthSlider->setObjectName(QStringLiteral("cardWidthSlider"));
    // The range comes from the same constants as the check on reading, so a width chosen here is
    // applied as it is.
    m_cardWidthSlider->setRange(int(minimumCardWidth), int(maximumCardWidth));
    form->addRow(platform::localized("Card width:"), m_cardWidthSlider);
    m_cardRatioSlider = new QSlider(Qt::Horizontal, m_optionsPanel);
    m_cardRatioSlider->setObjectName(QStringLiteral("cardRatioSlider"));
    // These are positions, not ratios: 2 to 6 cover the ratios 2, 3, 3.333, 4 and 5.
    m_cardRatioSlider->setRange(2, 6);
    m_cardRatioTextField = new QLabel(m_optionsPanel);
    m_cardRatioTextField->setObjectName(QStringLiteral("cardRatioTextField"));
    form->addRow(m_cardRatioTextField, m_cardRatioSlider);
    m_sizeToFitButton = new QCheckBox(platform::localized("Size cards to fit"), m_optionsPanel);
    m_sizeToFitButton->setObjectName(QStringLiteral("sizeToFitButton"));
    form->addRow(m_sizeToFitButton);

    // QComboBox emits activated only for a choice by the user, so the popups need no
    // m_updatingControls test. The control is also the context object, which ends the connection
    // when the control is destroyed.
    m_connections.push_back(QObject::connect(m_cardsAcrossPopUp, &QComboBox::activated, m_cardsAcrossPopUp,
        [this](int index) { setIndexCardsAcross(m_cardsAcrossPopUp->itemData(index).toLongLong()); }));
    m_connections.push_back(
        QObject::connect(m_keywordChipCountPopUp, &QComboBox::activated, m_keywordChipCountPopUp, [this](int index) {
            setNumberOfIndexCardKeywordColors(m_keywordChipCountPopUp->itemData(index).toLongLong());
        }));
    // valueChanged is also emitted when the code sets the slider, so this and the handlers below
    // test the flag to let only the user's changes through.
    m_connections.push_back(
        QObject::connect(m_cardSpacingSlider, &QSlider::valueChanged, m_cardSpacingSlider, [this](int value) {
            if (!m_updatingControls)
                setCardSpacing(value);
        }));
    m_connections.push_back(
        QObject::connect(m_cardWidthSlider, &QSlider::valueChanged, m_cardWidthSlider, [this](int value) {
            if (!m_updatingControls)
                setCardWidth(value);
        }));
    m_connections.push_back(
        QObject::connect(m_cardRatioSlider, &QSlider::valueChanged, m_cardRatioSlider, [this](int value) {
            if (!m_updatingControls)
                changeCardRatio(value);
        }));
    m_connections.push_back(
        QObject::connect(m_sizeToFitButton, &QCheckBox::toggled, m_sizeToFitButton, [this](bool on) {
            if (!m_updatingControls)
                setCardsFitWidth(on);
        }));
}

void PLMCorkboardController::updateCorkboardOptionButtons()
{
    // The controls are made together in makeOptionsPanel, so the width slider stands for them all
    // in this test.
    if (!m_view || !m_cardWidthSlider)
        return;
    const int arrangement = m_view->corkboardArrangement();
    // Several sections count only if the view really shows more than one and its mode is not 0.
    const bool sections = m_mode == 1 && m_view->isDisplayingMultipleSections() && m_view->multipleSectionsMode() != 0;
    const bool fit = m_view->sizesCardsToFitWidth();
    const bool autoAcross = m_view->autoCalculatesCardsAcross();
    // The width is a free choice except on a plain board that fits a fixed number of cards to its
    // width. With fit on and 4 across, the width follows from the board and the slider is off;
    // with an automatic count it is on again.
    m_cardWidthSlider->setEnabled(!fit || autoAcross || arrangement == 1 || arrangement == 2 || sections);
    // Cards on a freeform board lie where they are put, so spacing between them has no meaning
    // there.
    m_cardSpacingSlider->setEnabled(arrangement != 1);
    const bool across = !sections && arrangement == 0;
    m_cardsAcrossPopUp->setEnabled(across);
    // Fitting needs a fixed number of cards to divide the width by, so the box is off while the
    // count is automatic.
    m_sizeToFitButton->setEnabled(across && !autoAcross);
    m_cardRatioSlider->setEnabled(true);
    m_keywordChipCountPopUp->setEnabled(true);
}

// --- Look ------------------------------------------------------------------------------------------------------------

void PLMCorkboardController::setIndexCardType(qint64 theme)
{
    // The theme is remembered even when it is out of range or there is no view. The test below
    // must stay ahead of the tables, which have entries for 0 to 4 only.
    m_indexCardType = theme;
    if (!m_view || theme < 0 || theme > 4)
        return;
    // One column for each theme, read across the three tables. Theme 3, used when no preference is
    // set, is rounded with a title divider and no lines. A new theme needs an entry in each table
    // and a higher limit above.
    static constexpr bool rounded[] = {false, false, false, true, true};
    static constexpr bool divider[] = {true, true, false, true, true};
    static constexpr bool lines[] = {false, true, false, false, true};
    m_view->setUsesRoundedStyle(rounded[theme]);
    m_view->setDrawsTitleDivider(divider[theme]);
    m_view->setDrawsLines(lines[theme]);
    updateIndexCardLineColors();
}

void PLMCorkboardController::updateIndexCardLineColors()
{
    // Theme 2 draws neither divider nor lines, so it needs no colours for them.
    if (!m_view || m_indexCardType == 2)
        return;
    const bool dark = PLMPreferences::isDarkAppearance();
    m_view->setDividerColor(dark ? QColor::fromRgbF(0.38f, 0.29f, 0.25f) : QColor::fromRgbF(0.97f, 0.79f, 0.74f));
    m_view->setLineColor(dark ? QColor::fromRgbF(1, 1, 1, 0.1f) : QColor::fromRgbF(0, 0, 0, 0.1f));
}

void PLMCorkboardController::updateStatusStampSettings()
{
    if (!m_view)
        return;
    m_view->setStampFont(PLMPreferences::defaultIndexCardsStampFont());
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QColor color = defaults.colorForKey(QStringLiteral("PLMIndexCardsStampColor"));
    if (!color.isValid())
        color = QColor(Qt::red);
    const QString opacityKey = QStringLiteral("PLMIndexCardsStampOpacity");
    // The opacity preference replaces whatever alpha the stored colour has. Unset it is 0.5, so
    // with no preferences at all the stamp is a half-transparent red.
    color.setAlphaF(float(defaults.objectForKey(opacityKey).isValid() ? defaults.doubleForKey(opacityKey) : 0.5));
    m_view->setStampColor(color);
}

void PLMCorkboardController::updateCorkboardBackground()
{
    // The brush is sought in order: the project's own image on a freeform board, then the
    // preferences for the arrangement, then the built-in pattern. A step that fails leaves the
    // brush empty, which passes the search on.
    if (!m_view)
        return;
    const int arrangement = m_view->corkboardArrangement();
    QBrush brush;
    PLMProjectPort* document = mainDocument();
    if (arrangement == 1 && document) {
        const QString path = PLMItemFilesPort::of(document)->freeformCorkboardBackgroundImagePath();
        const QImage image = path.isEmpty() ? QImage() : QImage(path);
        if (!image.isNull())
            brush = QBrush(image);
    }
    if (brush.style() == Qt::NoBrush) {
        // Each arrangement has its own group of preferences, and the group name is the first part
        // of the key. preferencesToObserve builds its keys from the same three names.
        const QString group = arrangement == 1 ? QStringLiteral("PLMCorkboardFreeform")
            : arrangement == 2                 ? QStringLiteral("PLMCorkboardLabelView")
                                               : QStringLiteral("PLMCorkboard");
        const platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // 1 is the pattern and 2 an image; any other type is read as a colour.
        const qint64 type = defaults.integerForKey(group + QStringLiteral("BackgroundType"));
        if (type == 1) {
            brush = JXCorkboardPattern::brush();
        } else if (type == 2) {
            // The stored path; no sandbox bookmarks here.
            const QString path = defaults.stringForKey(group + QStringLiteral("BackgroundImagePath"));
            const QImage image = path.isEmpty() ? QImage() : QImage(path);
            if (!image.isNull())
                brush = QBrush(image);
        } else {
            const QColor color = defaults.colorForKey(group + QStringLiteral("BackgroundColor"));
            if (color.isValid())
                brush = QBrush(color);
        }
    }
    // Catches an image that cannot be read and a colour that is not valid, so the view is not
    // given an empty brush.
    if (brush.style() == Qt::NoBrush)
        brush = JXCorkboardPattern::brush();
    m_view->setBackgroundColor(brush);
}

void PLMCorkboardController::updateFreeformGridSize()
{
    if (!m_view)
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const auto read = [&](const char* key) {
        const QString name = QString::fromLatin1(key);
        // A stored size below 1 is raised to 1, so the grid cannot have a step of zero. Unset it
        // is 20 in each direction.
        return defaults.objectForKey(name).isValid() ? std::max(1.0, defaults.doubleForKey(name)) : 20.0;
    };
    // The small h in the second key is part of the stored name. preferencesToObserve spells it the
    // same way, and a change in one place only would cut the link between them.
    m_view->setGridSize(QSizeF(read("PLMCorkboardGridSizeWidth"), read("PLMCorkboardGridSizeheight")));
}

QStringList PLMCorkboardController::preferencesToObserve()
{
    // These keys share the observer in observePreferences that picks a reaction by name. A key
    // added here without a branch there ends up refreshing the background.
    QStringList keys {QStringLiteral("PLMLabelTintOpacity"), QStringLiteral("PLMIndexCardsBackgroundColor"),
        QStringLiteral("PLMIndexCardsTitleFont"), QStringLiteral("PLMIndexCardsTextFont"),
        QStringLiteral("PLMPhotographsTitleFont"), QStringLiteral("PLMStatusStampFont"),
        QStringLiteral("PLMIndexCardsStampColor"), QStringLiteral("PLMIndexCardsStampOpacity"),
        QStringLiteral("PLMShowsMediaAsPhotos")};
    // Three groups with four keys each, so twelve keys for the backgrounds.
    for (const QString& group : {QStringLiteral("PLMCorkboard"), QStringLiteral("PLMCorkboardFreeform"),
             QStringLiteral("PLMCorkboardLabelView")})
        for (const QString& suffix : {QStringLiteral("BackgroundType"), QStringLiteral("BackgroundColor"),
                 QStringLiteral("BackgroundImagePath"), QStringLiteral("BackgroundImageURLBookmarkData")})
            keys.append(group + suffix);
    keys.append(QStringLiteral("PLMCorkboardGridSizeWidth"));
    keys.append(QStringLiteral("PLMCorkboardGridSizeheight"));
    return keys;
}

void PLMCorkboardController::observePreferences()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : preferencesToObserve()) {
        // The order of the tests matters, because they go from whole names to prefixes and
        // endings. The stamp font also ends in Font and is excluded by name, so that it reaches
        // the stamp branch. Whatever matches nothing is a background key.
        defaults.addObserver(key, this, [this](const QString& changed) {
            if (changed == QLatin1String("PLMLabelTintOpacity")
                || changed == QLatin1String("PLMIndexCardsBackgroundColor")
                || changed == QLatin1String("PLMShowsMediaAsPhotos")) {
                // Pictures in memory are dropped because the media preference decides whether
                // cards show them. The thumbnail records stay, so pictures still wanted are read
                // back from their files without being scaled again.
                m_imagesForCurrentContents.clear();
                applyCurrentSettingsToCorkboard(this);
            } else if (changed.endsWith(QLatin1String("Font")) && changed != QLatin1String("PLMStatusStampFont")) {
                applyCurrentSettingsToCorkboard(this);
            } else if (changed.startsWith(QLatin1String("PLMStatusStamp"))
                || changed.startsWith(QLatin1String("PLMIndexCardsStamp"))) {
                updateStatusStampSettings();
            } else if (changed.startsWith(QLatin1String("PLMCorkboardGridSize"))) {
                updateFreeformGridSize();
            } else {
                updateCorkboardBackground();
            }
        });
    }
    // These settings are read only in applyCurrentSettingsToCorkboard, so their observer needs no
    // choice by name and applies everything. A new flag read there has to be added here to take
    // effect while the board is open.
    for (const char* key : {"PLMIndexCardTheme", "PLMIndexCardsUseDoubleTitleHeight", "PLMIndexCardTitlesShrinkToFit",
             "PLMArrangeIndexCardsFromRightToLeft", "PLMReturnEndsEditingInCorkboardAndOutliner",
             "PLMCorkboardImagesUseIndexCardHeight", "PLMCorkboardDrawsShadows", "PLMCorkboardUsesCompactLabelThreads"})
        defaults.addObserver(
            QString::fromLatin1(key), this, [this](const QString&) { applyCurrentSettingsToCorkboard(this); });
}
