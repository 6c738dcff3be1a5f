#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDialog>
#include <QPointer>
#include <QSizeF>
#include <QSpinBox>
#include <QString>

class PLMBinderProjectPort;
class QObject;
namespace platform {
class TextView;
}

// Posted (object: the helper) after a helper's scale changed by the user's hand.
inline const QString PLMTextScaleHelperDidChangeScaleNotification
    = QStringLiteral("PLMTextScaleHelperDidChangeScaleNotification");

// Zooms one text view (notes views, the scratchpad): keeps its scale, steps it through the zoom steps, asks
// for a custom percentage in a window-modal sheet, keeps the text inset the same size on screen, and
// remembers the scale under an autosave name in the project's UI state (or, outside any project, in the user
// defaults). Helpers of one project with one autosave name follow each other. Main thread only.
class PLM_EXPORT PLMTextScaleHelper {
public:
    PLMTextScaleHelper();
    ~PLMTextScaleHelper();
    PLMTextScaleHelper(const PLMTextScaleHelper&) = delete;
    PLMTextScaleHelper& operator=(const PLMTextScaleHelper&) = delete;

    // The project whose UI state keeps the scale; nullptr for a view outside any project. Not owned.
    PLMBinderProjectPort* mainDocument() const { return m_mainDocument; }
    void setMainDocument(PLMBinderProjectPort* document) { m_mainDocument = document; }
    // The zoomed view (not owned); its current inset becomes the on-screen inset. Nothing is rescaled.
    platform::TextView* textView() const { return m_textView; }
    void setTextView(platform::TextView* textView);
    QSizeF textContainerInset() const { return m_textContainerInset; }
    void setTextContainerInset(QSizeF inset);
    // Reads the scale remembered under the name (or the default zoom, stored at once) and applies it
    // without telling other helpers; an empty name gives 1.0.
    QString autosaveName() const { return m_autosaveName; }
    void setAutosaveName(const QString& name);

    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double scale) { setScaleFactor_sendNotifications(scale, true); }
    // With notify the scale is stored under the autosave name and the other helpers are told.
    void setScaleFactor_sendNotifications(double scale, bool notify);

    bool canZoomIn() const;
    bool canZoomOut() const;
    void zoomIn(QObject* sender = nullptr);
    void zoomOut(QObject* sender = nullptr);
    // A menu item, pop-up or control with a tag: 0 or more a percentage; a negative tag opens the sheet.
    void scaleTextView(QObject* sender);
    void scaleTextViewWithTag(qint64 tag);
    // The sheet's buttons: a button's tag is the return code (1 applies); any other sender applies.
    void closeScaleTextSheet(QObject* sender);
    void endScaleTextSheetWithReturnCode(int returnCode);
    QDialog* textScaleSheet() const { return m_textScaleSheet; }
    QSpinBox* textScaleTextField() const { return m_textScaleTextField; }
    // Builds the sheet once; false (a beep and a log line) when it cannot be made.
    bool loadTextScaleSheet();

    void rescaleTextView();
    void sizeTextViewToFitCurrentScale();
    void updateMargins();

private:
    void otherHelperDidChangeScale(const platform::Notification& notification);

    PLMBinderProjectPort* m_mainDocument = nullptr;
    QPointer<platform::TextView> m_textView;
    double m_scaleFactor = 1.0;
    QString m_autosaveName;
    QSizeF m_textContainerInset;
    QPointer<QDialog> m_textScaleSheet;
    QPointer<QSpinBox> m_textScaleTextField;
    platform::ObserverToken m_observation;
};
