/*
 * Turns a dragged property list into plain notes in one pass, keeping no state between calls: the
 * outer map gives the drag offset and the list of notes, and each entry's type is checked before
 * it is read.
 */
#include "app/editor/PLMMindMapNotes.h"

#include "platform/foundation/Geometry.h"
#include "platform/foundation/PropertyList.h"

#include <QVariantMap>

PLMMindMapNotes PLMMindMapNotes::fromData(const QByteArray& data)
{
    PLMMindMapNotes read;
    const std::optional<QVariant> value = platform::readPropertyList(data);
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return read;
    const QVariantMap board = value->toMap();
    read.dragOffset = platform::pointFromString(board.value(QStringLiteral("DragOffset")).toString());
    for (const QVariant& entry : board.value(QStringLiteral("Notes")).toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = entry.toMap();
        PLMMindMapNote note;
        // The type is tested first because toString() would also turn a number into text, and the
        // note would then count as a text note.
        if (map.value(QStringLiteral("String")).typeId() == QMetaType::QString)
            note.text = map.value(QStringLiteral("String")).toString();
        const QVariantMap picture = map.value(QStringLiteral("ImageInfo")).toMap();
        if (picture.value(QStringLiteral("ImageData")).typeId() == QMetaType::QByteArray)
            note.imageData = picture.value(QStringLiteral("ImageData")).toByteArray();
        // Only the last path component names a file: "../../x.png" is "x.png".
        const QString name = picture.value(QStringLiteral("ImageName")).toString();
        // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole name. A name ending in
        // a slash becomes empty, and the note no longer counts as a picture.
        note.imageName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        note.position = platform::pointFromString(map.value(QStringLiteral("Position")).toString());
        if (note.isText() || note.isPicture())
            read.notes.append(note);
    }
    return read;
}
