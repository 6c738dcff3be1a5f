/*
 * Applies a zoom factor to a text view, stores it by name and passes it on to matching helpers.
 * Zoom steps, tags and the custom sheet all end in setScaleFactor_sendNotifications, which
 * rescales the view first, then stores the factor and posts the notification. A helper that
 * receives the notification takes over the factor with notify off, so the change is neither stored
 * again nor posted back. Set the project and the text view before the autosave name: the name
 * decides at once where the factor is read from, and setting a view later rescales nothing.
 */
#include "app/texteditor/PLMTextScaleHelper.h"

#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/texteditor/PLMZoomSteps.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextView.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace plmtextscalehelper {

double roundedHalfAway(double value)
{
    return std::round(value);
}

} // namespace plmtextscalehelper

PLMTextScaleHelper::PLMTextScaleHelper()
{
    // The callback captures this, so the observation must not outlive the helper; the destructor
    // drops it first.
    m_observation = platform::observe(PLMTextScaleHelperDidChangeScaleNotification, nullptr,
        [this](const platform::Notification& notification) { otherHelperDidChangeScale(notification); });
}

PLMTextScaleHelper::~PLMTextScaleHelper()
{
    m_observation.reset();
    // The sheet is created without a parent and may never get one, so it is deleted here. If a
    // window it was attached to has already destroyed it, the QPointer is null and the delete does
    // nothing.
    delete m_textScaleSheet.data();
}

void PLMTextScaleHelper::setTextView(platform::TextView* textView)
{
    m_textView = textView;
    // Passing null keeps the last inset.
    if (textView)
        m_textContainerInset = textView->textContainerInset();
}

void PLMTextScaleHelper::setTextContainerInset(QSizeF inset)
{
    m_textContainerInset = inset;
    updateMargins();
}

void PLMTextScaleHelper::setAutosaveName(const QString& name)
{
    m_autosaveName = name;
    double scale = 1.0;
    if (!name.isEmpty()) {
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // With a project only its UI state is consulted for the name; the user defaults hold the
        // factor only when there is none.
        const QVariant stored = m_mainDocument ? m_mainDocument->UIStateForKey(name) : defaults.objectForKey(name);
        if (stored.isValid()) {
            const double value = stored.toDouble();
            // A stored value that is no number converts to 0 and so falls back to 1.0, as do
            // negative ones.
            scale = value > 0 ? value : 1.0;
        } else {
            // The default zoom is a whole percentage: 125 gives 1.25.
            scale = double(defaults.integerForKey(PLMDefaultTextZoom)) / 100.0;
            if (scale <= 0)
                scale = 1.0;
            if (m_mainDocument)
                m_mainDocument->setUIElementState_forKey(scale, name);
            else
                defaults.setDouble(name, scale);
        }
    }
    // The value was just read or has just been stored, so there is nothing to save or announce.
    setScaleFactor_sendNotifications(scale, false);
}

void PLMTextScaleHelper::setScaleFactor_sendNotifications(double scale, bool notify)
{
    m_scaleFactor = scale;
    rescaleTextView();
    if (!notify)
        return;
    if (!m_autosaveName.isEmpty()) {
        if (m_mainDocument)
            m_mainDocument->setUIElementState_forKey(scale, m_autosaveName);
        else
            platform::UserDefaults::standard().setDouble(m_autosaveName, scale);
    }
    platform::NotificationCenter::defaultCenter().post(PLMTextScaleHelperDidChangeScaleNotification, this);
}

void PLMTextScaleHelper::otherHelperDidChangeScale(const platform::Notification& notification)
{
    const auto* other = static_cast<const PLMTextScaleHelper*>(notification.object);
    // Follows only a different helper on a different view, with the same project and the same
    // non-empty name. Helpers without a project do not follow each other, even under one name.
    if (!other || other == this || (m_textView && other->m_textView == m_textView) || !m_mainDocument
        || m_autosaveName.isEmpty() || other->m_autosaveName.isEmpty() || other->m_mainDocument != m_mainDocument
        || other->m_autosaveName != m_autosaveName)
        return;
    setScaleFactor_sendNotifications(other->m_scaleFactor, false);
}

bool PLMTextScaleHelper::canZoomIn() const
{
    return m_scaleFactor < PLMZoomSteps::largest;
}

bool PLMTextScaleHelper::canZoomOut() const
{
    return m_scaleFactor > PLMZoomSteps::smallest;
}

void PLMTextScaleHelper::zoomIn(QObject*)
{
    if (const std::optional<double> step = PLMZoomSteps::stepIn(m_scaleFactor))
        setScaleFactor(*step);
}

void PLMTextScaleHelper::zoomOut(QObject*)
{
    if (const std::optional<double> step = PLMZoomSteps::stepOut(m_scaleFactor))
        setScaleFactor(*step);
}

void PLMTextScaleHelper::scaleTextView(QObject* sender)
{
    scaleTextViewWithTag(PLMZoomSteps::tagOfSender(sender));
}

void PLMTextScaleHelper::scaleTextViewWithTag(qint64 tag)
{
    // A tag of 150 gives the factor 1.5.
    if (tag >= 0) {
        setScaleFactor(double(tag) / 100.0);
        return;
    }
    if (!loadTextScaleSheet())
        return;
    // The sheet is opened without waiting for an answer; the factor arrives later through
    // closeScaleTextSheet.
    PLMZoomSteps::openCustomZoomSheet(
        *m_textScaleSheet, *m_textScaleTextField, m_scaleFactor, m_textView ? m_textView->window() : nullptr);
}

void PLMTextScaleHelper::closeScaleTextSheet(QObject* sender)
{
    endScaleTextSheetWithReturnCode(PLMZoomSteps::returnCodeOfCustomZoomSheetSender(sender));
}

void PLMTextScaleHelper::endScaleTextSheetWithReturnCode(int returnCode)
{
    if (!m_textScaleSheet)
        return;
    if (const std::optional<double> factor
        = PLMZoomSteps::closeCustomZoomSheet(*m_textScaleSheet, *m_textScaleTextField, returnCode))
        setScaleFactor(*factor);
}

bool PLMTextScaleHelper::loadTextScaleSheet()
{
    // The sheet becomes a child of the window it is opened over and is destroyed with it. The
    // QPointer is then null, and the next request builds a new sheet.
    if (m_textScaleSheet)
        return true;
    const PLMZoomSteps::CustomZoomSheet made
        = PLMZoomSteps::makeCustomZoomSheet([this](QObject* button) { closeScaleTextSheet(button); });
    m_textScaleSheet = made.sheet;
    m_textScaleTextField = made.field;
    if (!m_textScaleSheet) {
        platform::beep();
        qWarning().noquote() << "** Error in PLMTextScaleHelper: could not load text scale sheet.";
        return false;
    }
    return true;
}

void PLMTextScaleHelper::rescaleTextView()
{
    platform::TextView* view = m_textView;
    if (!view || m_scaleFactor <= 0)
        return;
    // Both ranges must be taken before the scale changes, since rescaling alters which characters
    // are in view.
    const platform::Range visible = view->visibleCharacterRange();
    const platform::Range selection = view->selectedRange();
    // An empty selection has no length to intersect, so a bare insertion point is tested by its
    // location.
    const bool selectionVisible
        = platform::intersectionRange(selection, visible).length > 0 || visible.containsLocation(selection.location);
    view->setScaleFactor(m_scaleFactor);
    view->update();
    platform::NotificationCenter::defaultCenter().post(platform::ViewFrameDidChangeNotification, view);
    sizeTextViewToFitCurrentScale();
    view->scrollRangeToVisible(selection);
    // When the selection was off screen, this second scroll brings back the text the user was
    // looking at.
    if (!selectionVisible)
        view->scrollRangeToVisible(visible);
}

void PLMTextScaleHelper::sizeTextViewToFitCurrentScale()
{
    platform::TextView* view = m_textView;
    if (!view)
        return;
    view->sizeToFit();
    if (platform::ScrollView* scrollView = platform::enclosingScrollView(view)) {
        const QRectF document = scrollView->contentView() ? scrollView->contentView()->documentVisibleRect() : QRectF();
        // Short text would leave the view smaller than the visible area, so it is stretched to
        // fill it. The height is rounded up: 300.4 becomes 301.
        if (document.height() > view->height())
            view->setFrameSize(QSize(view->width(), int(std::ceil(document.height()))));
    }
    updateMargins();
}

void PLMTextScaleHelper::updateMargins()
{
    if (!m_textView || m_scaleFactor <= 0)
        return;
    // The inset is divided by the scale because the view enlarges it again: 10 at scale 2 is set
    // as 5, and at scale 4 as 3 (2.5 rounded away from zero).
    m_textView->setTextContainerInset(
        QSizeF(plmtextscalehelper::roundedHalfAway(m_textContainerInset.width() / m_scaleFactor),
            plmtextscalehelper::roundedHalfAway(m_textContainerInset.height() / m_scaleFactor)));
}
