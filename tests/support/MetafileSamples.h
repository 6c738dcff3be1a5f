#pragma once

// Small Windows metafiles made here, as word processors write pictures: a WMF as RTF carries it (the metafile
// header without the placeable header) and an EMF, each a rectangle filled with one colour over the whole
// picture, so that the drawing's colour shows it was drawn.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QtEndian>

#include <initializer_list>

namespace metafilesamples {

inline void appendWord(QByteArray& data, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    data.append(bytes, 2);
}

inline void appendLong(QByteArray& data, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    data.append(bytes, 4);
}

inline quint32 colorRef(const QColor& color)
{
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

// A WMF of width by height logical units filled with the colour, and the text's bytes written at its middle
// when there is one.
inline QByteArray windowsMetafile(int width, int height, const QColor& fill, const QByteArray& text = {})
{
    QByteArray records;
    const auto record = [&records](quint16 function, std::initializer_list<quint16> parameters) {
        appendLong(records, quint32(3 + parameters.size()));
        appendWord(records, function);
        for (quint16 parameter : parameters)
            appendWord(records, parameter);
    };
    record(0x0103, {8}); // SetMapMode: anisotropic
    record(0x020B, {0, 0}); // SetWindowOrg
    record(0x020C, {quint16(height), quint16(width)}); // SetWindowExt
    const quint32 color = colorRef(fill);
    record(0x02FC, {0, quint16(color & 0xFFFF), quint16(color >> 16), 0}); // CreateBrushIndirect: solid
    record(0x012D, {0}); // SelectObject
    record(0x041B, {quint16(height), quint16(width), 0, 0}); // Rectangle: bottom, right, top, left
    if (!text.isEmpty()) {
        QByteArray padded = text;
        if (padded.size() % 2)
            padded.append('\0');
        QList<quint16> words {quint16(text.size())};
        for (qsizetype at = 0; at < padded.size(); at += 2)
            words << quint16(uchar(padded.at(at)) | uchar(padded.at(at + 1)) << 8);
        words << quint16(height / 2) << quint16(width / 4);
        appendLong(records, quint32(3 + words.size()));
        appendWord(records, 0x0521); // TextOut: count, bytes, y, x
        for (quint16 word : words)
            appendWord(records, word);
    }
    record(0x0000, {}); // end of file
    QByteArray data;
    appendWord(data, 1); // in memory
    appendWord(data, 9); // header words
    appendWord(data, 0x0300);
    appendLong(data, quint32((18 + records.size()) / 2));
    appendWord(data, 1); // objects
    appendLong(data, quint32(text.size() / 2 + 8)); // the longest record, in words
    appendWord(data, 0);
    return data + records;
}

// An EMF of width by height device pixels (96 to the inch) filled with the colour.
inline QByteArray enhancedMetafile(int width, int height, const QColor& fill)
{
    QByteArray records;
    appendLong(records, 39); // EMR_CREATEBRUSHINDIRECT
    appendLong(records, 24);
    appendLong(records, 1);
    appendLong(records, 0); // solid
    appendLong(records, colorRef(fill));
    appendLong(records, 0);
    appendLong(records, 37); // EMR_SELECTOBJECT
    appendLong(records, 12);
    appendLong(records, 1);
    appendLong(records, 43); // EMR_RECTANGLE
    appendLong(records, 24);
    for (quint32 side : {0u, 0u, quint32(width), quint32(height)})
        appendLong(records, side);
    appendLong(records, 14); // EMR_EOF
    appendLong(records, 20);
    appendLong(records, 0);
    appendLong(records, 16);
    appendLong(records, 20);
    QByteArray header;
    appendLong(header, 1); // EMR_HEADER
    appendLong(header, 88);
    for (quint32 side : {0u, 0u, quint32(width - 1), quint32(height - 1)})
        appendLong(header, side); // bounds, pixels
    for (quint32 side : {0u, 0u, quint32(width * 2540 / 96), quint32(height * 2540 / 96)})
        appendLong(header, side); // frame, hundredths of a millimetre
    header.append(" EMF", 4);
    appendLong(header, 0x10000);
    appendLong(header, quint32(88 + records.size()));
    appendLong(header, 5); // records
    appendWord(header, 2); // handles
    appendWord(header, 0);
    appendLong(header, 0); // no description
    appendLong(header, 0);
    appendLong(header, 0); // no palette
    appendLong(header, 1024); // the reference device, pixels
    appendLong(header, 768);
    appendLong(header, 271); // and millimetres (96 pixels to the inch)
    appendLong(header, 203);
    return header + records;
}

// Hexadecimal text of the data, as an RTF picture group carries it.
inline QByteArray hexadecimal(const QByteArray& data)
{
    return data.toHex();
}

} // namespace metafilesamples
