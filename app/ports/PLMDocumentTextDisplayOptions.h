#pragma once

#include <QColor>
#include <QtGlobal>

// The project's text display options besides the flags of the metadata model's display options.
struct PLMDocumentTextDisplayOptions {
    bool editPlumeningsShowsTitles = false;
    bool onlyShowsPlumeningsTitlesGroups = false;
    bool showsInvisibles = false;
    bool hidesMarkup = false;
    bool commentsUseTextScale = true;
    double commentsScaleFactor = 1;
    quint64 quickReferenceFloatBehavior = 2;
    quint64 revisionMode = 0;
    QColor currentAnnotationColor;
};
