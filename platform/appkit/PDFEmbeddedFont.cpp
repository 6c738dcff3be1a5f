/*
 * Puts a font face into a PDF, cut down to the glyphs marked in m_used. A face is loaded either as
 * its raw TrueType tables or, where those are missing, as Qt outlines, and m_fromOutlines decides
 * from then on which way its program and character map are built. Text codes are glyph numbers in
 * the written font, so subsetting empties unused glyphs but never renumbers them.
 * objectsNumberedFrom() draws the rest together: subset name, widths, descriptor, program and the
 * map back to Unicode. Glyphs must be marked, and outline faces measured with outlineAdvance(),
 * before it runs, because it reads both as they stand.
 */
#include "platform/appkit/PDFEmbeddedFont.h"

#include "platform/appkit/PDFSyntax.h"
#include "platform/text/FontCoverage.h"

#include <QCryptographicHash>
#include <QPainterPath>

#include <array>

#include <algorithm>
#include <cmath>

namespace platform {

using pdfsyntax::appendNumber;
using pdfsyntax::compressedStreamObject;
using pdfsyntax::hex4;
using pdfsyntax::reference;

namespace {

// Font tables are big-endian. A read that would leave the table gives 0 instead, so parsers below
// can follow offsets taken from the font itself and simply see zeros past the end.
quint16 u16(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    return quint16((uchar(data[at]) << 8) | uchar(data[at + 1]));
}

// The same 16 bits taken as two's complement: 0xFFFE reads as -2.
qint16 s16(const QByteArray& data, qsizetype at)
{
    return qint16(u16(data, at));
}

// The halves are bounds-checked separately, so a value cut off in its middle keeps its upper half
// and gets 0 for the lower.
quint32 u32(const QByteArray& data, qsizetype at)
{
    return (quint32(u16(data, at)) << 16) | u16(data, at + 2);
}

// Overwrites in place and, unlike the readers, checks no bounds: the caller must know that both
// bytes exist.
void put16(QByteArray& data, qsizetype at, quint16 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value & 0xff);
}

void put32(QByteArray& data, qsizetype at, quint32 value)
{
    put16(data, at, quint16(value >> 16));
    put16(data, at + 2, quint16(value & 0xffff));
}

void append16(QByteArray& data, quint16 value)
{
    data.append(char(value >> 8));
    data.append(char(value & 0xff));
}

void append32(QByteArray& data, quint32 value)
{
    append16(data, quint16(value >> 16));
    append16(data, quint16(value & 0xffff));
}

// Packs a table tag into the number a font directory stores, so "head" becomes 0x68656164. Four
// characters are read regardless, which is why short tags are written with a trailing space, as in
// "cvt ".
constexpr quint32 tagOf(const char* tag)
{
    return (quint32(uchar(tag[0])) << 24) | (quint32(uchar(tag[1])) << 16) | (quint32(uchar(tag[2])) << 8)
        | quint32(uchar(tag[3]));
}

// The sfnt table checksum: big-endian 32-bit words added up modulo 2^32, a short last word being
// filled with zeros. The bytes 00 00 00 01 02 give 0x00000001 + 0x02000000 = 0x02000001.
quint32 checksumOf(const QByteArray& data)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (at + k < data.size() ? uchar(data[at + k]) : 0u);
        sum += word;
    }
    return sum;
}

// The code points the character map sends to each glyph: the Windows Unicode subtables (full repertoire
// first, then the basic plane), each glyph taking the lowest code point that reaches it.
void reverseCharacterMap(const QByteArray& cmap, const std::vector<bool>& wanted, std::vector<char32_t>& out)
{
    const int count = u16(cmap, 2);
    qsizetype full = -1;
    qsizetype basic = -1;
    // Picks the subtables by format as well as by platform, since only formats 12 and 4 are parsed
    // below. Of several format 4 tables the first one is kept; of several format 12 tables the
    // last.
    for (int k = 0; k < count; ++k) {
        const qsizetype record = 4 + 8 * k;
        const quint16 platformID = u16(cmap, record);
        const quint16 encodingID = u16(cmap, record + 2);
        const qsizetype offset = qsizetype(u32(cmap, record + 4));
        if (offset <= 0 || offset >= cmap.size())
            continue;
        const quint16 format = u16(cmap, offset);
        if (format == 12 && ((platformID == 3 && encodingID == 10) || platformID == 0))
            full = offset;
        else if (format == 4 && ((platformID == 3 && (encodingID == 1 || encodingID == 0)) || platformID == 0)
            && basic < 0)
            basic = offset;
    }
    // Ignores glyphs that are not wanted or lie past the glyph count, so a damaged map cannot
    // write outside the output. In out, 0 means "no character yet", and for that reason code point
    // 0 is never recorded.
    auto take = [&](char32_t code, quint32 glyph) {
        if (glyph < wanted.size() && wanted[glyph] && (out[glyph] == 0 || code < out[glyph]) && code != 0)
            out[glyph] = code;
    };
    // Format 12: a 16-byte header, then 12-byte groups of first code, last code and first glyph.
    // The loop also stops at the table's end, so an overlong group count does no harm.
    if (full >= 0) {
        const quint32 groups = u32(cmap, full + 12);
        for (quint32 g = 0; g < groups && full + 16 + qsizetype(g + 1) * 12 <= cmap.size(); ++g) {
            const qsizetype at = full + 16 + qsizetype(g) * 12;
            const quint32 first = u32(cmap, at);
            // Capped at the last Unicode code point, which bounds the inner loop whatever the font
            // says. Within a group glyphs rise with the codes: a group starting at 0x41 with glyph
            // 36 sends 0x43 to glyph 38.
            const quint32 last = std::min<quint32>(u32(cmap, at + 4), 0x10ffff);
            const quint32 glyph = u32(cmap, at + 8);
            for (quint32 code = first; code <= last && code - first < 0x110000; ++code)
                take(char32_t(code), glyph + (code - first));
        }
        return;
    }
    if (basic < 0)
        return;
    // Format 4 stores the segment count doubled, then four parallel arrays with two bytes of
    // padding after the first. With three segments and the subtable at 100, the arrays begin at
    // 114, 122, 128 and 134.
    const int segments = u16(cmap, basic + 6) / 2;
    const qsizetype ends = basic + 14;
    const qsizetype starts = ends + 2 * segments + 2;
    const qsizetype deltas = starts + 2 * segments;
    const qsizetype rangeOffsets = deltas + 2 * segments;
    for (int s = 0; s < segments; ++s) {
        const quint16 last = u16(cmap, ends + 2 * s);
        const quint16 first = u16(cmap, starts + 2 * s);
        const qint16 delta = s16(cmap, deltas + 2 * s);
        const quint16 rangeOffset = u16(cmap, rangeOffsets + 2 * s);
        // The counter is wider than the 16-bit segment bounds so that it cannot wrap. Code 0xffff
        // belongs to the closing segment of the table and stands for no character.
        for (quint32 code = first; code <= last && code != 0xffff; ++code) {
            quint32 glyph = 0;
            if (rangeOffset == 0) {
                // Glyph numbers wrap modulo 65536, which is how a negative delta works: code 0x41
                // (65) with delta -29 gives glyph 36.
                glyph = (code + quint32(quint16(delta))) & 0xffff;
            } else {
                // A non-zero range offset counts in bytes from its own place in the array, hence
                // the position of the entry itself in the sum. A 0 found there means a missing
                // glyph and must not have the delta added.
                const qsizetype at = rangeOffsets + 2 * s + rangeOffset + 2 * qsizetype(code - first);
                glyph = u16(cmap, at);
                if (glyph != 0)
                    glyph = (glyph + quint32(quint16(delta))) & 0xffff;
            }
            take(char32_t(code), glyph);
        }
    }
}

} // namespace

// Gives nothing when the face may not or cannot be embedded, and an outline face when it has no
// TrueType glyph data. The size checks made here are what later lets subsetProgram() read and
// patch the stored tables without repeating them.
std::optional<PDFEmbeddedFont> PDFEmbeddedFont::fromRawFont(const QRawFont& font)
{
    if (FontCoverage::isStandInForNoFont(font))
        return std::nullopt;
    PDFEmbeddedFont face;
    // What a composite font's program needs (its character map is not used: the codes are glyphs), the
    // hinting programs where the face has them, and the face's names and metrics for the descriptor.
    // A face whose licence allows no embedding but as a bitmap, or only for previews and printing with
    // restrictions, is left to Qt's engine, which draws its glyphs as shapes.
    const QByteArray os2 = font.fontTable("OS/2");
    if (os2.size() >= 10) {
        // The embedding permissions of the OS/2 table. The low four bits must equal 2 exactly to
        // refuse the face, so 0x0008 passes, while 0x0200, the bitmap-only bit, refuses it alone.
        // A face whose table is missing or too short is not held back here.
        const quint16 embedding = u16(os2, 8);
        if ((embedding & 0x000f) == 0x0002 || (embedding & 0x0200) != 0)
            return std::nullopt;
    }
    // Colour and bitmap glyphs (emoji faces) have no outlines to embed: Qt's engine draws them.
    for (const char* tag : {"CBDT", "sbix", "COLR", "SVG ", "EBDT"}) {
        if (!font.fontTable(tag).isEmpty())
            return std::nullopt;
    }
    // Typically a face with PostScript outlines, or one whose tables Qt cannot hand out. It is
    // still embedded, with its TrueType program built from the drawn shapes.
    if (font.fontTable("glyf").isEmpty() || font.fontTable("head").isEmpty())
        return fromOutlines(font);
    static const char* const tags[] = {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cvt ", "fpgm", "prep"};
    for (const char* tag : tags) {
        QByteArray data = font.fontTable(tag);
        // The three hinting tables are optional and just left out; any other missing table makes
        // the program unusable, so the face is given up.
        if (data.isEmpty() && (qstrcmp(tag, "cvt ") == 0 || qstrcmp(tag, "fpgm") == 0 || qstrcmp(tag, "prep") == 0))
            continue;
        if (data.isEmpty())
            return std::nullopt;
        face.m_tables.push_back({tagOf(tag), std::move(data)});
    }
    const QByteArray head = face.table("head");
    const QByteArray hhea = face.table("hhea");
    const QByteArray maxp = face.table("maxp");
    const QByteArray hmtx = face.table("hmtx");
    // The sizes cover the fixed fields read below, and the number at offset 12 is the constant
    // that a valid head table carries.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || u32(head, 12) != 0x5F0F3CF5)
        return std::nullopt;
    // The lower bound keeps the divisions by this value from meeting zero.
    face.m_unitsPerEm = std::max<int>(16, u16(head, 18));
    face.m_longOffsets = s16(head, 50) != 0;
    const int glyphs = u16(maxp, 4);
    // The number of full width entries in hmtx, kept between 1 and the glyph count so that the
    // lookup of the last entry below always has one to find.
    const int metrics = std::clamp<int>(u16(hhea, 34), 1, std::max(1, glyphs));
    face.m_metricCount = metrics;
    if (hmtx.size() < 4 * metrics)
        return std::nullopt;
    const QByteArray loca = face.table("loca");
    // loca holds one offset more than there are glyphs, because a glyph ends where the next
    // begins. Short offsets take two bytes, long ones four: 100 glyphs need 202 or 404 bytes.
    if (loca.size() < (face.m_longOffsets ? 4 : 2) * (glyphs + 1))
        return std::nullopt;
    const double scale = 1000.0 / face.m_unitsPerEm;
    // Widths to a hundredth of a thousandth, as the font's width array says them.
    auto rounded = [](double value) { return std::round(value * 100) / 100; };
    face.m_advances.resize(size_t(glyphs));
    // Glyphs past the last full entry share its width, as in fixed-pitch faces with a single
    // entry. An advance of 1229 in a 2048-unit em is 600.0977 thousandths, stored as 600.1.
    for (int g = 0; g < glyphs; ++g)
        face.m_advances[size_t(g)] = rounded(u16(hmtx, 4 * std::min(g, metrics - 1)) * scale);
    face.m_defaultAdvance = face.m_advances.empty() ? 0 : face.m_advances.back();
    face.m_used.assign(size_t(glyphs), false);
    // Glyph 0 is the one shown for missing characters and belongs in any subset, used by text or
    // not.
    if (glyphs > 0)
        face.m_used[0] = true;
    face.m_box[0] = s16(head, 36) * scale;
    face.m_box[1] = s16(head, 38) * scale;
    face.m_box[2] = s16(head, 40) * scale;
    face.m_box[3] = s16(head, 42) * scale;
    face.m_ascent = s16(hhea, 4) * scale;
    face.m_descent = s16(hhea, 6) * scale;
    face.m_capHeight = face.m_ascent;
    if (os2.size() >= 64) {
        face.m_weightClass = u16(os2, 4);
        // Bit 0 marks italic and bit 9 oblique; either makes the face italic here. The style bits
        // of head are joined in further down, so one table saying so is enough.
        face.m_italic = (u16(os2, 62) & 0x0201) != 0;
        if (u16(os2, 0) >= 2 && os2.size() >= 90)
            face.m_capHeight = s16(os2, 88) * scale;
    } else {
        face.m_weightClass = (u16(head, 44) & 1) ? 700 : 400;
    }
    face.m_italic = face.m_italic || (u16(head, 44) & 2) != 0;
    // Kept outside m_tables because it must not go into the subset; only charactersOfUsedGlyphs()
    // reads it.
    face.m_cmap = font.fontTable("cmap");
    const QByteArray post = font.fontTable("post");
    if (post.size() >= 8)
        face.m_italicAngle = double(qint32(u32(post, 4))) / 65536.0;
    // The name pages see: the face's PostScript name where its naming table has one.
    const QByteArray name = font.fontTable("name");
    const int names = u16(name, 2);
    const qsizetype strings = u16(name, 4);
    for (int k = 0; k < names && face.m_postScriptName.isEmpty(); ++k) {
        const qsizetype record = 6 + 12 * k;
        // Name number 6 is the PostScript name. The loop ends at the first record that yields any
        // text, and records pointing past the table are passed over.
        if (u16(name, record + 6) != 6)
            continue;
        const quint16 platformID = u16(name, record);
        const qsizetype length = u16(name, record + 8);
        const qsizetype at = strings + u16(name, record + 10);
        if (at + length > name.size())
            continue;
        const bool wide = platformID == 3 || platformID == 0;
        // Windows and Unicode records are big-endian UTF-16, so for these plain names every second
        // byte, starting at the second, is the character.
        for (qsizetype i = wide ? 1 : 0; i < length; i += wide ? 2 : 1)
            face.m_postScriptName.append(name[at + i]);
    }
    if (face.m_postScriptName.isEmpty())
        face.m_postScriptName = (font.familyName() + u'-' + font.styleName()).toLatin1();
    // The name is written straight after a slash in the PDF, where a space, bracket or slash would
    // end it early. Only letters, digits and hyphens are kept, and at most 100 of them.
    QByteArray safe;
    for (const char c : std::as_const(face.m_postScriptName)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            safe.append(c);
    }
    face.m_postScriptName = safe.isEmpty() ? QByteArray("Font") : safe.left(100);
    return face;
}

QByteArray PDFEmbeddedFont::table(const char* tag) const
{
    const quint32 wanted = tagOf(tag);
    for (const Table& table : m_tables)
        if (table.tag == wanted)
            return table.data;
    return QByteArray();
}

// Assembles a font file: header, directory, then the tables padded to four bytes. The directory
// must be sorted by tag because readers may search it by halving. A head table passed in must have
// its checksum adjustment set to 0, as the final sum relies on that.
QByteArray PDFEmbeddedFont::sfntOf(std::vector<Table> tables)
{
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const int count = int(tables.size());
    int power = 1;
    int log = 0;
    // Finds the largest power of two not above the table count, for the header's search fields.
    // Nine tables give 8 and 3, written as 128, 3 and 16.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    append32(out, 0x00010000);
    append16(out, quint16(count));
    append16(out, quint16(power * 16));
    append16(out, quint16(log));
    append16(out, quint16(count * 16 - power * 16));
    qsizetype offset = 12 + 16 * count;
    for (const Table& t : tables) {
        append32(out, t.tag);
        append32(out, checksumOf(t.data));
        append32(out, quint32(offset));
        append32(out, quint32(t.data.size()));
        // Advances by the padded size, matching the zeros appended in the second loop; the
        // directory entry keeps the true length. A 54-byte table moves the next one on by 56.
        offset += (t.data.size() + 3) / 4 * 4;
    }
    qsizetype headAt = -1;
    for (const Table& t : tables) {
        if (t.tag == tagOf("head"))
            headAt = out.size();
        out.append(t.data);
        while (out.size() % 4 != 0)
            out.append('\0');
    }
    // The adjustment makes the whole file sum to the fixed value 0xB1B0AFBA. It can only be worked
    // out once everything is in place, and it goes in last because it changes the sum.
    if (headAt >= 0)
        put32(out, headAt + 8, 0xB1B0AFBAu - checksumOf(out));
    return out;
}

// Rebuilds glyf and loca with the used glyphs and the parts they are composed of. Glyph numbers
// stay the same; a glyph left out simply gets two equal offsets, which means an empty outline.
QByteArray PDFEmbeddedFont::subsetProgram() const
{
    if (m_fromOutlines)
        return programFromOutlines();
    const QByteArray loca = table("loca");
    const QByteArray glyf = table("glyf");
    const qsizetype glyphs = qsizetype(m_used.size());
    auto offsetOf = [&](qsizetype g) -> qsizetype {
        return m_longOffsets ? qsizetype(u32(loca, 4 * g)) : 2 * qsizetype(u16(loca, 2 * g));
    };
    // A glyph made of others keeps them.
    std::vector<bool> kept = m_used;
    std::vector<qsizetype> pending;
    for (qsizetype g = 0; g < glyphs; ++g)
        if (kept[size_t(g)])
            pending.push_back(g);
    // Works through a stack, so that parts made of further parts are followed too. A glyph is
    // pushed only when first marked, which ends the walk even if glyphs refer to each other in a
    // circle.
    while (!pending.empty()) {
        const qsizetype g = pending.back();
        pending.pop_back();
        const qsizetype start = offsetOf(g);
        const qsizetype end = offsetOf(g + 1);
        // A negative contour count marks a composite glyph. Simple glyphs, empty ones and any
        // reaching past the table have no parts to follow.
        if (end - start < 10 || end > glyf.size() || s16(glyf, start) >= 0)
            continue;
        qsizetype at = start + 10;
        for (int guard = 0; guard < 1024 && at + 4 <= end; ++guard) {
            const quint16 flags = u16(glyf, at);
            const quint16 component = u16(glyf, at + 2);
            if (component < glyphs && !kept[component]) {
                kept[component] = true;
                pending.push_back(component);
            }
            // Component records vary in length: four bytes, then two or four of arguments, then
            // none, two, four or eight of scaling. Flags 0x0029 make 4 + 4 + 2 = 10 bytes, with
            // another record following because of 0x0020.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020))
                break;
        }
    }
    QByteArray newGlyf;
    QByteArray newLoca;
    newLoca.reserve(4 * (glyphs + 1));
    for (qsizetype g = 0; g < glyphs; ++g) {
        // Written before the glyph's data, so it is the glyph's start and also the previous
        // glyph's end. The extra offset after the loop closes the last glyph.
        append32(newLoca, quint32(newGlyf.size()));
        const qsizetype start = offsetOf(g);
        const qsizetype end = std::min(offsetOf(g + 1), glyf.size());
        if (kept[size_t(g)] && end > start && start >= 0) {
            newGlyf.append(glyf.constData() + start, end - start);
            while (newGlyf.size() % 4 != 0)
                newGlyf.append('\0');
        }
    }
    append32(newLoca, quint32(newGlyf.size()));

    std::vector<Table> tables;
    for (const Table& t : m_tables) {
        if (t.tag == tagOf("glyf"))
            tables.push_back({t.tag, newGlyf});
        else if (t.tag == tagOf("loca"))
            tables.push_back({t.tag, newLoca});
        else if (t.tag == tagOf("hmtx")) {
            // The metrics of glyphs left out say nothing: zeros, which compress to almost nothing.
            QByteArray hmtx = t.data;
            const qsizetype metrics = m_metricCount;
            for (qsizetype g = 0; g < glyphs; ++g) {
                if (kept[size_t(g)])
                    continue;
                // The first entries hold advance and left bearing in four bytes, the rest only a
                // bearing in two. With three full entries, glyph 5 lies at 12 + 2 * 2 = 16.
                const qsizetype at = g < metrics ? 4 * g : 4 * metrics + 2 * (g - metrics);
                const qsizetype width = g < metrics ? 4 : 2;
                if (at + width <= hmtx.size())
                    std::fill(hmtx.begin() + at, hmtx.begin() + at + width, '\0');
            }
            tables.push_back({t.tag, hmtx});
        } else if (t.tag == tagOf("head")) {
            QByteArray head = t.data;
            // The old adjustment has to be cleared before sfntOf() sums the table. The offset
            // format is set to long since the new loca has four-byte entries even where the face
            // had short ones.
            put32(head, 8, 0);
            put16(head, 50, 1);
            tables.push_back({t.tag, head});
        } else
            tables.push_back(t);
    }
    return sfntOf(std::move(tables));
}

// Pairs of glyph and character in rising glyph order, for searching and copying text. Glyph 0 and
// glyphs that no character reaches are left out, so such text shows but has no Unicode value.
std::vector<std::pair<quint32, char32_t>> PDFEmbeddedFont::charactersOfUsedGlyphs() const
{
    std::vector<char32_t> codes(m_used.size(), 0);
    // The character map is read only here, once per file.
    if (m_fromOutlines) {
        // Every character of the basic plane asked at once, as the face's own map answers it.
        QList<QChar> characters;
        characters.reserve(0x10000);
        // Surrogates are skipped as they are no characters by themselves, which also keeps one
        // answer per entry asked. Because codes rise, the first character that reaches a glyph is
        // the lowest.
        for (char32_t code = 0x20; code < 0x10000; ++code)
            if (code < 0xd800 || code > 0xdfff)
                characters.append(QChar(char16_t(code)));
        std::vector<quint32> glyphs(size_t(characters.size()), 0);
        int count = int(glyphs.size());
        if (m_outlines.glyphIndexesForChars(characters.constData(), int(characters.size()), glyphs.data(), &count)) {
            for (int k = 0; k < std::min<int>(count, int(characters.size())); ++k) {
                const quint32 glyph = glyphs[size_t(k)];
                if (glyph != 0 && glyph < m_used.size() && m_used[glyph] && codes[glyph] == 0)
                    codes[glyph] = char32_t(characters[k].unicode());
            }
        }
    } else {
        reverseCharacterMap(m_cmap, m_used, codes);
    }
    std::vector<std::pair<quint32, char32_t>> out;
    for (size_t g = 1; g < codes.size(); ++g)
        if (m_used[g] && codes[g] != 0)
            out.emplace_back(quint32(g), codes[g]);
    return out;
}

QByteArray PDFEmbeddedFont::baseFontName() const
{
    // Six capitals naming the subset, from the glyphs it holds: parts of one book printed apart give their
    // subsets of one face different names.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(m_postScriptName);
    // One bit per glyph: glyph 10 sets bit 2 of byte 1. The name therefore changes with each glyph
    // newly marked, and the PDF objects that carry it must be built from the same set.
    QByteArray bits(qsizetype((m_used.size() + 7) / 8), '\0');
    for (size_t g = 0; g < m_used.size(); ++g)
        if (m_used[g])
            bits[qsizetype(g / 8)] = char(uchar(bits[qsizetype(g / 8)]) | (1u << (g % 8)));
    hash.addData(bits);
    const QByteArray digest = hash.result();
    QByteArray tag;
    for (int k = 0; k < 6; ++k)
        tag.append(char('A' + uchar(digest[k]) % 26));
    return tag + '+' + m_postScriptName;
}

// Five objects in a fixed order, which the references inside them count on: from 10 on they are
// the font (10), its glyph font (11), descriptor (12), program (13) and Unicode map (14). Moving
// or adding one means changing those sums.
std::vector<QByteArray> PDFEmbeddedFont::objectsNumberedFrom(int firstNumber) const
{
    const QByteArray name = '/' + baseFontName();
    std::vector<QByteArray> objects;
    objects.push_back("<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts ["
        + reference(firstNumber + 1) + "] /ToUnicode " + reference(firstNumber + 4) + " >>");

    // Runs of neighbouring used glyphs share one bracket: glyphs 3, 4 and 7 come out as "3 [500
    // 600 ] 7 [250 ] ". Glyphs that are merely parts of others are not listed, as no text code
    // names them. An unmeasured width (NaN) is written as 0.
    QByteArray widths = "[";
    for (size_t g = 0; g < m_used.size();) {
        if (!m_used[g]) {
            ++g;
            continue;
        }
        widths += QByteArray::number(qulonglong(g)) + " [";
        for (; g < m_used.size() && m_used[g]; ++g) {
            appendNumber(widths, g < m_advances.size() && !std::isnan(m_advances[g]) ? m_advances[g] : 0.0);
            widths += ' ';
        }
        widths += "] ";
    }
    widths += ']';
    objects.push_back("<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name
        + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
        + reference(firstNumber + 2) + " /CIDToGIDMap /Identity /DW 0 /W " + widths + " >>");

    QByteArray descriptor = "<< /Type /FontDescriptor /FontName " + name + " /Flags "
        + QByteArray::number(4 | (m_italic ? 64 : 0)) + " /FontBBox [";
    for (const double value : m_box) {
        appendNumber(descriptor, value);
        descriptor += ' ';
    }
    descriptor += "] /ItalicAngle ";
    appendNumber(descriptor, m_italicAngle);
    descriptor += " /Ascent ";
    appendNumber(descriptor, m_ascent);
    descriptor += " /Descent ";
    appendNumber(descriptor, m_descent);
    descriptor += " /CapHeight ";
    appendNumber(descriptor, m_capHeight);
    descriptor += " /StemV " + QByteArray(m_weightClass >= 600 ? "120" : "80") + " /FontFile2 "
        + reference(firstNumber + 3) + " >>";
    objects.push_back(descriptor);

    const QByteArray program = subsetProgram();
    objects.push_back(compressedStreamObject(program, -1, " /Length1 " + QByteArray::number(program.size())));

    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    const std::vector<std::pair<quint32, char32_t>> characters = charactersOfUsedGlyphs();
    // A bfchar block may hold at most 100 entries, so 250 characters are written as blocks of 100,
    // 100 and 50.
    for (size_t k = 0; k < characters.size(); k += 100) {
        const size_t end = std::min(characters.size(), k + 100);
        map += QByteArray::number(qulonglong(end - k)) + " beginbfchar\n";
        for (size_t i = k; i < end; ++i) {
            const auto [glyph, code] = characters[i];
            map += '<' + hex4(glyph) + "> <";
            // The map takes UTF-16, so characters above the basic plane become a surrogate pair:
            // for U+1F600, v is 0xF600 and the result is D83D DE00.
            if (code > 0xffff) {
                const char32_t v = code - 0x10000;
                map += hex4(0xd800 + (v >> 10)) + hex4(0xdc00 + (v & 0x3ff));
            } else {
                map += hex4(code);
            }
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    objects.push_back(compressedStreamObject(map));
    return objects;
}

// Makes a face from what Qt can draw and measure. The advances start empty and only glyph 0 is
// marked, as no glyph count is read here.
PDFEmbeddedFont PDFEmbeddedFont::fromOutlines(const QRawFont& font)
{
    PDFEmbeddedFont face;
    face.m_fromOutlines = true;
    face.m_unitsPerEm = font.unitsPerEm() >= 16 ? int(std::lround(font.unitsPerEm())) : 1000;
    face.m_outlines = font;
    // At a pixel size of one em in font units, a pixel equals a font unit, so outlines and metrics
    // come out in the units of the program built later.
    face.m_outlines.setPixelSize(face.m_unitsPerEm);
    const double scale = 1000.0 / face.m_unitsPerEm;
    face.m_ascent = face.m_outlines.ascent() * scale;
    // Qt gives the descent as a positive distance below the baseline, whereas PDF and TrueType
    // want it negative.
    face.m_descent = -face.m_outlines.descent() * scale;
    face.m_capHeight = face.m_outlines.capHeight() > 0 ? face.m_outlines.capHeight() * scale : face.m_ascent;
    face.m_box[1] = face.m_descent;
    face.m_box[2] = face.m_outlines.maxCharWidth() * scale;
    face.m_box[3] = face.m_ascent;
    // Without the face's tables its style is read from its name, which Qt reads from the face.
    const QString style = font.styleName().toLower();
    // "Bold" counts as 700 only without "semi" or "demi" beside it; "SemiBold" falls through to
    // the second test and gets 600.
    if (style.contains(QLatin1String("black")) || style.contains(QLatin1String("heavy"))
        || (style.contains(QLatin1String("bold")) && !style.contains(QLatin1String("semi"))
            && !style.contains(QLatin1String("demi"))))
        face.m_weightClass = 700;
    else if (style.contains(QLatin1String("semibold")) || style.contains(QLatin1String("demi")))
        face.m_weightClass = 600;
    face.m_italic = style.contains(QLatin1String("italic")) || style.contains(QLatin1String("oblique"));
    QByteArray name;
    const QString fullName = font.familyName() + u'-' + font.styleName();
    for (const QChar c : fullName) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-')
            name.append(char(c.unicode()));
    }
    face.m_postScriptName = name.isEmpty() ? QByteArray("Font") : name.left(100);
    face.m_used.assign(1, true);
    return face;
}

// Measures one glyph and stores its width in thousandths of an em for the writers. A used glyph
// never measured here would be written with width 0. Glyphs beyond 16 bits cannot be coded in the
// font and get the default width.
double PDFEmbeddedFont::outlineAdvance(quint32 glyph)
{
    if (!m_fromOutlines || glyph >= 0x10000)
        return m_defaultAdvance;
    if (glyph >= m_advances.size())
        m_advances.resize(glyph + 1, std::nan(""));
    QPointF advance;
    m_outlines.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
    m_advances[glyph] = std::round(advance.x() * 1000.0 / m_unitsPerEm * 100) / 100;
    return m_advances[glyph];
}

namespace {

// One glyph's outline as TrueType contours: points in font units (y up), on or off the curve; each cubic
// curve as two quadratic ones.
struct Contours {
    std::vector<QPoint> points;
    std::vector<bool> onCurve;
    // Index of each contour's last point, counted through the whole glyph and not from the
    // contour's start, as the glyph format wants it.
    std::vector<quint16> ends;
};

// Finishes the contour that began at start. TrueType contours close by themselves, so a last point
// repeating the first is dropped. What then has fewer than three points is removed entirely; that
// also covers the call made before the first contour, when there is nothing yet.
void closeContour(Contours& glyph, size_t start)
{
    if (glyph.points.size() > start + 1 && glyph.onCurve.back() && glyph.points.back() == glyph.points[start]) {
        glyph.points.pop_back();
        glyph.onCurve.pop_back();
    }
    if (glyph.points.size() < start + 3) {
        glyph.points.resize(start);
        glyph.onCurve.resize(start);
        return;
    }
    glyph.ends.push_back(quint16(glyph.points.size() - 1));
}

Contours contoursOf(const QPainterPath& path)
{
    Contours glyph;
    size_t start = 0;
    QPointF current;
    auto add = [&](QPointF point, bool on) {
        // Qt's y axis points down and the font's up, hence the sign; coordinates are rounded to
        // whole font units.
        glyph.points.emplace_back(int(std::lround(point.x())), int(std::lround(-point.y())));
        glyph.onCurve.push_back(on);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            closeContour(glyph, start);
            start = glyph.points.size();
            add(element, true);
            current = element;
        } else if (element.isLineTo()) {
            add(element, true);
            current = element;
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF c1 = element;
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            // A curve takes up three path elements, its two control points and its end, so the two
            // extra ones are skipped here.
            i += 2;
            // Halved (de Casteljau), each half as the quadratic through its ends and its middle: a few font
            // units off at most, a hundredth of a point at text sizes.
            std::vector<std::array<QPointF, 4>> pieces {{current, c1, c2, end}};
            for (int round = 0; round < 1; ++round) {
                std::vector<std::array<QPointF, 4>> halves;
                for (const auto& p : pieces) {
                    const QPointF a = (p[0] + p[1]) / 2, b = (p[1] + p[2]) / 2, c = (p[2] + p[3]) / 2;
                    const QPointF d = (a + b) / 2, e = (b + c) / 2, m = (d + e) / 2;
                    halves.push_back({p[0], a, d, m});
                    halves.push_back({m, e, c, p[3]});
                }
                pieces = std::move(halves);
            }
            for (const auto& p : pieces) {
                // For a cubic that is really a quadratic this gives back its exact control point.
                // One coordinate running 0, 0, 8, 8 is split at 4, and its halves get the controls
                // 0.5 and 7.5 before rounding.
                add((3 * (p[1] + p[2]) - p[0] - p[3]) / 4, false);
                add(p[3], true);
            }
            current = end;
        }
    }
    closeContour(glyph, start);
    return glyph;
}

} // namespace

// Builds a whole TrueType font from the outlines, with the seven tables below and no hinting.
// Unused glyphs keep their numbers but have neither outline nor width.
QByteArray PDFEmbeddedFont::programFromOutlines() const
{
    const qsizetype glyphs = qsizetype(m_used.size());
    QByteArray glyf;
    QByteArray loca;
    QByteArray hmtx;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool any = false;
    int maxPoints = 0;
    int maxContours = 0;
    int maxAdvance = 0;
    for (qsizetype g = 0; g < glyphs; ++g) {
        append32(loca, quint32(glyf.size()));
        const int advance = g < qsizetype(m_advances.size()) && !std::isnan(m_advances[size_t(g)])
            ? int(std::lround(m_advances[size_t(g)] * m_unitsPerEm / 1000.0))
            : 0;
        maxAdvance = std::max(maxAdvance, advance);
        int left = 0;
        if (m_used[size_t(g)]) {
            const Contours glyph = contoursOf(m_outlines.pathForGlyph(quint32(g)));
            if (!glyph.ends.empty()) {
                int gx0 = glyph.points[0].x(), gy0 = glyph.points[0].y(), gx1 = gx0, gy1 = gy0;
                for (const QPoint& point : glyph.points) {
                    gx0 = std::min(gx0, point.x());
                    gy0 = std::min(gy0, point.y());
                    gx1 = std::max(gx1, point.x());
                    gy1 = std::max(gy1, point.y());
                }
                left = gx0;
                // The first outline replaces the starting zeros; otherwise the face's box would
                // always take in the origin.
                xMin = any ? std::min(xMin, gx0) : gx0;
                yMin = any ? std::min(yMin, gy0) : gy0;
                xMax = any ? std::max(xMax, gx1) : gx1;
                yMax = any ? std::max(yMax, gy1) : gy1;
                any = true;
                maxPoints = std::max(maxPoints, int(glyph.points.size()));
                maxContours = std::max(maxContours, int(glyph.ends.size()));
                append16(glyf, quint16(glyph.ends.size()));
                append16(glyf, quint16(qint16(gx0)));
                append16(glyf, quint16(qint16(gy0)));
                append16(glyf, quint16(qint16(gx1)));
                append16(glyf, quint16(qint16(gy1)));
                for (const quint16 end : glyph.ends)
                    append16(glyf, end);
                append16(glyf, 0); // no instructions
                // Each step in a byte where it is short, in none where it is nought.
                QByteArray xs;
                QByteArray ys;
                // Coordinates are stored as steps from the point before, across contour ends as
                // well, the first one from the origin.
                QPoint last(0, 0);
                for (size_t k = 0; k < glyph.points.size(); ++k) {
                    const int dx = glyph.points[k].x() - last.x();
                    const int dy = glyph.points[k].y() - last.y();
                    last = glyph.points[k];
                    uchar flag = glyph.onCurve[k] ? 0x01 : 0x00;
                    if (dx == 0) {
                        flag |= 0x10;
                    } else if (std::abs(dx) < 256) {
                        // For a one-byte step the sign sits in the flag: +5 gives 0x12 and -5
                        // gives 0x02, both with the byte 5. Without the short bit, 0x10 means "no
                        // step", and a step of 300 takes two signed bytes and neither bit.
                        flag |= 0x02 | (dx > 0 ? 0x10 : 0x00);
                        xs.append(char(std::abs(dx)));
                    } else {
                        append16(xs, quint16(qint16(dx)));
                    }
                    if (dy == 0) {
                        flag |= 0x20;
                    } else if (std::abs(dy) < 256) {
                        flag |= 0x04 | (dy > 0 ? 0x20 : 0x00);
                        ys.append(char(std::abs(dy)));
                    } else {
                        append16(ys, quint16(qint16(dy)));
                    }
                    // Flags go directly into the glyph while x and y steps are gathered apart,
                    // because the format wants all flags first, then all x, then all y.
                    glyf.append(char(flag));
                }
                glyf.append(xs);
                glyf.append(ys);
                while (glyf.size() % 4 != 0)
                    glyf.append('\0');
            }
        }
        // Each glyph gets a full four-byte entry, which is why hhea states the glyph count as its
        // number of metrics further down.
        append16(hmtx, quint16(std::max(0, advance)));
        append16(hmtx, quint16(qint16(left)));
    }
    append32(loca, quint32(glyf.size()));

    QByteArray head;
    append32(head, 0x00010000);
    append32(head, 0x00010000);
    append32(head, 0); // checksum adjustment, set below
    append32(head, 0x5F0F3CF5);
    append16(head, 0x000B);
    append16(head, quint16(m_unitsPerEm));
    for (int k = 0; k < 4; ++k)
        append32(head, 0); // created and modified
    append16(head, quint16(qint16(xMin)));
    append16(head, quint16(qint16(yMin)));
    append16(head, quint16(qint16(xMax)));
    append16(head, quint16(qint16(yMax)));
    // The style bits know only bold and italic, so a weight of 600 is not marked bold.
    append16(head, quint16((m_weightClass >= 700 ? 1 : 0) | (m_italic ? 2 : 0)));
    append16(head, 8);
    append16(head, 2);
    append16(head, 1); // long offsets
    append16(head, 0);

    // Ascent and descent are held in thousandths of an em, while the tables take font units.
    const double units = m_unitsPerEm / 1000.0;
    QByteArray hhea;
    append32(hhea, 0x00010000);
    append16(hhea, quint16(qint16(std::lround(m_ascent * units))));
    append16(hhea, quint16(qint16(std::lround(m_descent * units))));
    append16(hhea, 0);
    append16(hhea, quint16(maxAdvance));
    append16(hhea, quint16(qint16(xMin)));
    append16(hhea, 0);
    append16(hhea, quint16(qint16(xMax)));
    append16(hhea, 1);
    append16(hhea, 0);
    append16(hhea, 0);
    for (int k = 0; k < 5; ++k)
        append16(hhea, 0);
    append16(hhea, quint16(glyphs));

    // The limits a reader sets aside memory by. Only points and contours are counted, since there
    // are no composite glyphs and no instructions; the fields for those stay 0.
    QByteArray maxp;
    append32(maxp, 0x00010000);
    append16(maxp, quint16(glyphs));
    append16(maxp, quint16(maxPoints));
    append16(maxp, quint16(maxContours));
    append16(maxp, 0);
    append16(maxp, 0);
    append16(maxp, 2);
    for (int k = 0; k < 8; ++k)
        append16(maxp, 0);

    QByteArray post;
    // Version 3 of this table carries no glyph names; they are not needed where codes are glyph
    // numbers.
    append32(post, 0x00030000);
    append32(post, quint32(qint32(std::lround(m_italicAngle * 65536))));
    for (int k = 0; k < 6; ++k)
        append32(post, 0);

    std::vector<Table> tables {{tagOf("glyf"), glyf}, {tagOf("head"), head}, {tagOf("hhea"), hhea},
        {tagOf("hmtx"), hmtx}, {tagOf("loca"), loca}, {tagOf("maxp"), maxp}, {tagOf("post"), post}};
    return sfntOf(std::move(tables));
}

} // namespace platform
