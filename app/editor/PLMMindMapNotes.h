#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

// Notes of the mind-mapping program dragged flat with their places ("com.quorvane.mindweft.flatPboardType":
// a property list of "Notes" and "DragOffset"), as far as a board reads them: a text note's plain string, a
// picture note's bytes and file name (its last path component only), and each note's place in points. The
// archived text beside the string is another program's and is never read.
struct PLM_EXPORT PLMMindMapNote {
    QString text;
    QByteArray imageData;
    QString imageName;
    QPointF position;
    bool isText() const { return !text.isEmpty(); }
    bool isPicture() const { return !isText() && !imageData.isEmpty() && !imageName.isEmpty(); }
};

struct PLM_EXPORT PLMMindMapNotes {
    QList<PLMMindMapNote> notes;
    QPointF dragOffset;

    inline static const QString pasteboardType = QStringLiteral("com.quorvane.mindweft.flatPboardType");
    // Notes with neither text nor a whole picture are left out; data of another shape reads as no notes.
    static PLMMindMapNotes fromData(const QByteArray& data);
};
