// The zoom of a text editor: steps, the pop-up and its custom sheet, fitting pages, and applying a factor to
// the text view (or, in page view, to every page).
#include "app/texteditor/PLMTextEditorController.h"

#include "app/commands/PLMViewCommandIds.h"
#include "app/controls/PLMCommandSending.h"
#include "app/texteditor/PLMZoomSteps.h"
#include "app/textview/PLMTextView.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace plmtexteditorzoom {

// Returns the index of the first item whose data equals the tag, or -1 when there is none. The
// validity test matters because an invalid QVariant converts to 0, so without it the separators
// and the untagged first item would match tag 0.
int indexOfTag(const QComboBox& popup, qint64 tag)
{
    for (int i = 0; i < popup.count(); ++i) {
        if (popup.itemData(i).isValid() && popup.itemData(i).toLongLong() == tag)
            return i;
    }
    return -1;
}

} // namespace plmtexteditorzoom

void PLMTextEditorController::buildTextScalePopup()
{
    auto* popup = new QComboBox();
    popup->setObjectName(QStringLiteral("textScalePopup"));
    // The first item always shows the current factor; the rest choose one.
    popup->addItem(QStringLiteral("100%"), QVariant());
    popup->insertSeparator(1);
    // Each item's data is its percentage, which doubles as the tag: choosing 150% arrives in
    // scaleFactorForTag as 150 and becomes 1.5.
    for (int percent : {50, 75, 100, 125, 150, 200, 300, 400})
        popup->addItem(QStringLiteral("%1%").arg(percent), percent);
    popup->insertSeparator(popup->count());
    popup->addItem(platform::localized("Other..."), PLMTextScaleCustomTag);
    // The pane that shows this text answers the command with this editor's scaleTextView; the first item then
    // shows the factor again.
    plmcommandsending::sendOnActivate(popup, plmcommand::scaleTextView);
    // The activated signal comes only from a user's choice, so setCurrentIndex(0) does not trigger
    // this slot again. Keep it connected after sendOnActivate: Qt runs the slots of a signal in
    // connection order, and an earlier reset would hide the chosen item from a later slot that
    // reads the current index.
    QObject::connect(popup, qOverload<int>(&QComboBox::activated), popup, [popup](int index) {
        if (popup->itemData(index).isValid())
            popup->setCurrentIndex(0);
    });
    m_textScalePopup = popup;
}

qint64 PLMTextEditorController::currentTextScaleInPercent() const
{
    return static_cast<qint64>(m_textScaleFactor * 100.0);
}

bool PLMTextEditorController::canZoomIn() const
{
    return m_textScaleFactor < PLMZoomSteps::largest;
}

bool PLMTextEditorController::canZoomOut() const
{
    return m_textScaleFactor > PLMZoomSteps::smallest;
}

void PLMTextEditorController::zoomIn()
{
    // An empty step leaves both the view and the stored settings untouched. Rescaling changes only
    // the live factor, so the setting has to be written here as well.
    if (const std::optional<double> step = PLMZoomSteps::stepIn(m_textScaleFactor)) {
        rescaleTextViewWithNewScaleFactor(*step);
        m_textSettings.textScaleFactor = *step;
        storeTextSettings();
    }
}

void PLMTextEditorController::zoomOut()
{
    if (const std::optional<double> step = PLMZoomSteps::stepOut(m_textScaleFactor)) {
        rescaleTextViewWithNewScaleFactor(*step);
        m_textSettings.textScaleFactor = *step;
        storeTextSettings();
    }
}

void PLMTextEditorController::scaleTextView(QObject* sender)
{
    scaleTextViewWithTag(PLMZoomSteps::tagOfSender(sender));
}

// Applies and stores the factor at once for ordinary tags. The custom tag only opens the sheet;
// the scale then changes when the sheet ends, in endTextScaleSheetWithReturnCode.
void PLMTextEditorController::scaleTextViewWithTag(qint64 tag)
{
    if (tag != PLMTextScaleCustomTag) {
        const double factor = scaleFactorForTag(tag);
        rescaleTextViewWithNewScaleFactor(factor);
        m_textSettings.textScaleFactor = factor;
        storeTextSettings();
        return;
    }
    if (!loadTextScaleSheet())
        return;
    ZRTTextView* view = firstTextView();
    QWidget* window = view ? view->window() : nullptr;
    // QWidget::window() returns the widget itself when it has no enclosing window. In that case,
    // or without a text view, the sheet gets no parent window.
    PLMZoomSteps::openCustomZoomSheet(
        *m_textScaleSheet, *m_textScaleTextField, m_textScaleFactor, window != view ? window : nullptr);
}

// Tags from 0 up are percentages; the fit tags are negative and need the page view. A fit tag
// without pages, or with an empty page size, yields 1.0.
double PLMTextEditorController::scaleFactorForTag(qint64 tag) const
{
    double factor = 1.0;
    if (tag >= 0) {
        factor = double(tag) / 100.0;
    } else if ((tag == PLMTextScaleFitWidthTag || tag == PLMTextScaleFitPageTag) && m_hasMultiplePages
        && m_pageLayoutView && m_scrollView) {
        const QSizeF clip = m_scrollView->contentSize();
        const QSizeF page = m_pageLayoutView->pageSize();
        if (page.width() > 0 && page.height() > 0) {
            const double width = clip.width() / page.width();
            // With a 900 by 600 clip and a 600 by 800 page, the ratios are 1.5 and 0.75: Fit Width
            // gives 1.5, while Fit Page takes the smaller, 0.75, so that the whole page shows.
            factor = tag == PLMTextScaleFitWidthTag ? width : std::min(width, clip.height() / page.height());
        }
    }
    // Rounds to a whole percent, so a fitted ratio of 1.634 becomes 1.63.
    return std::round(factor * 100.0) / 100.0;
}

// Builds the sheet on first use and keeps it for later openings. Its button callback captures this
// controller, so the buttons may be used only while the controller is alive.
bool PLMTextEditorController::loadTextScaleSheet()
{
    if (m_textScaleSheet)
        return true;
    const PLMZoomSteps::CustomZoomSheet made
        = PLMZoomSteps::makeCustomZoomSheet([this](QObject* button) { closeTextScaleSheet(button); });
    m_textScaleSheet = made.sheet;
    m_textScaleTextField = made.field;
    return true;
}

void PLMTextEditorController::closeTextScaleSheet(QObject* sender)
{
    endTextScaleSheetWithReturnCode(PLMZoomSteps::returnCodeOfCustomZoomSheetSender(sender));
}

void PLMTextEditorController::endTextScaleSheetWithReturnCode(int returnCode)
{
    if (!m_textScaleSheet)
        return;
    const std::optional<double> factor
        = PLMZoomSteps::closeCustomZoomSheet(*m_textScaleSheet, *m_textScaleTextField, returnCode);
    // No factor means there is nothing to apply, and the current scale and stored setting stay as
    // they were.
    if (!factor)
        return;
    rescaleTextViewWithNewScaleFactor(*factor);
    m_textSettings.textScaleFactor = *factor;
    storeTextSettings();
}

void PLMTextEditorController::setTextScalePercent(qint64 percent)
{
    const double factor = double(percent) / 100.0;
    rescaleTextViewWithNewScaleFactor(factor);
    // Rescaling ignores a factor of zero or less; the same test here keeps such a value out of the
    // stored settings.
    if (factor > 0) {
        m_textSettings.textScaleFactor = factor;
        storeTextSettings();
    }
}

// The common path for every scale change. It updates the live factor, the view and the pop-up's
// first item, then posts the change notification, but leaves storing the setting to the caller.
// That lets refreshTextViewScale pass through 1.0 without saving it.
void PLMTextEditorController::rescaleTextViewWithNewScaleFactor(double factor)
{
    if (factor <= 0)
        return;
    m_textScaleFactor = factor;
    if (m_hasMultiplePages && m_pageLayoutView) {
        // The page view is magnified as a whole; the page the user was on stays in view.
        const qint64 page = m_pageLayoutView->visiblePageRange().location;
        m_pageLayoutView->setMagnification(factor);
        m_scrollView->tile();
        if (page > 0)
            m_pageLayoutView->scrollToPage(quint64(page));
    } else if (m_textView) {
        // Both ranges are read before scaling, because the new layout changes which characters are
        // visible.
        const platform::Range visible = m_textView->visibleCharacterRange();
        const platform::Range selection = m_textView->selectedRange();
        // A bare insertion point has length 0 and so never intersects with a positive length; the
        // location test covers it.
        const bool selectionVisible = platform::intersectionRange(selection, visible).length > 0
            || visible.containsLocation(selection.location);
        m_textView->setScaleFactor(factor);
        m_textView->update();
        platform::NotificationCenter::defaultCenter().post(platform::ViewFrameDidChangeNotification, m_textView);
        sizeTextViewToFitCurrentScale();
        m_textView->scrollRangeToVisible(selection);
        // If the selection was off screen before, the view goes back to the text the user was
        // reading.
        if (!selectionVisible)
            m_textView->scrollRangeToVisible(visible);
    }
    if (m_textScalePopup)
        m_textScalePopup->setItemText(0, QStringLiteral("%1%").arg(PLMZoomSteps::roundedPercent(factor)));
    platform::NotificationCenter::defaultCenter().post(PLMTextEditorControllerDidChangeTextScaleNotification, this);
}

void PLMTextEditorController::refreshTextViewScale()
{
    // Saved first because the next call overwrites m_textScaleFactor. Going through 1.0 applies
    // the scale afresh, and observers get the change notification for both steps.
    const double factor = m_textScaleFactor;
    rescaleTextViewWithNewScaleFactor(1.0);
    rescaleTextViewWithNewScaleFactor(factor);
    if (m_scrollView)
        m_scrollView->tile();
}

// Applies only to the single continuous view. The fixed width, used for horizontal text alone, is
// settled before the document view is fitted, and margins follow last.
void PLMTextEditorController::sizeTextViewToFitCurrentScale()
{
    if (m_hasMultiplePages || !m_textView || !m_scrollView)
        return;
    if (!usesVerticalTextLayout() && platform::UserDefaults::standard().boolForKey(PLMEditorUsesFixedWidth))
        updateFixedWidthSetting();
    m_scrollView->fitDocumentView();
    updateMarginsOrPageSize();
}

void PLMTextEditorController::updateScaleMenuForCurrentPageSetting()
{
    QComboBox* popup = m_textScalePopup;
    if (!popup)
        return;
    const int fitWidth = plmtexteditorzoom::indexOfTag(*popup, PLMTextScaleFitWidthTag);
    const int fitPage = plmtexteditorzoom::indexOfTag(*popup, PLMTextScaleFitPageTag);
    if (m_hasMultiplePages) {
        // Already present, so repeated calls add no duplicates.
        if (fitWidth >= 0 || fitPage >= 0)
            return;
        // Before the last two items (the separator and the custom item).
        const int count = popup->count();
        // With 12 items, the separator goes in at 10, Fit Width at 11 and Fit Page at 12, which
        // leaves the old separator and the custom item at 13 and 14.
        popup->insertSeparator(count - 2);
        popup->insertItem(count - 1, platform::localized("Fit Width"), PLMTextScaleFitWidthTag);
        popup->insertItem(count, platform::localized("Fit Page"), PLMTextScaleFitPageTag);
    } else if (fitWidth >= 0 && fitPage >= 0) {
        // Removing from the highest index down keeps the lower ones valid; the last call takes out
        // the separator just above the pair.
        popup->removeItem(std::max(fitWidth, fitPage));
        popup->removeItem(std::min(fitWidth, fitPage));
        popup->removeItem(std::min(fitWidth, fitPage) - 1);
    }
}
