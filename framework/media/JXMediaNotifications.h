#pragma once

#include <QString>

// Posted by the PDF view (object: the view as its owner sees it) after every markup step, undo and redo
// included, so the owner can keep the changed document for saving.
inline const QString JXPDFViewAnnotationMarkupDidChangeNotification
    = QStringLiteral("JXPDFViewAnnotationMarkupDidChangeNotification");
// Posted by the PDF view whenever automatic scaling is set, whatever the value.
inline const QString JXPDFViewDidChangeAutoscaleSettingNotification
    = QStringLiteral("JXPDFViewDidChangeAutoscaleSettingNotification");
