#include "framework/conversion/JXRTFTagMarkers.h"

#include <QStringList>

namespace rtftagmarkers {

// The beginnings of every tag of the package and extended RTF texts, in the letter case the tags are
// written in (they are matched without regard to case).
const QStringList& markers()
{
    // No marker's text after the first character begins another's, so that tail alone tells which
    // first character to give back. The first characters are "{", "\", "<" and "_"; the protecting
    // loops below test for these before they search the list, so a marker that starts differently
    // needs those tests extended too.
    static const QStringList list {
        QStringLiteral("{\\PLMV_"),
        QStringLiteral("\\END_PLMV_"),
        QStringLiteral("<<<<START_PLMV_CMMT>>>>"),
        QStringLiteral("<<<<END_PLMV_CMMT>>>>"),
        QStringLiteral("<<!ZRT_"),
        QStringLiteral("<<**"),
        QStringLiteral("<$--PLM_"),
        QStringLiteral("<!--PLM_"),
        QStringLiteral("<$Plm"),
        QStringLiteral("<!$Plm"),
        QStringLiteral("_PLMV_TAG>"),
    };
    return list;
}

QString rtfForm(QStringView text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

struct RTFMarker {
    // Two characters long for a brace or a backslash: "{\PLMV_" is split into "\{" and "\\PLMV_".
    QString firstCharacter; // escaped
    QString tail; // escaped
};

const QList<RTFMarker>& rtfMarkers()
{
    static const QList<RTFMarker> list = [] {
        QList<RTFMarker> result;
        for (const QString& marker : markers())
            result.append(RTFMarker {rtfForm(QStringView(marker).left(1)), rtfForm(QStringView(marker).mid(1))});
        return result;
    }();
    return list;
}

// The length test comes first, so a target that would run past the end of the text is no match.
bool matchesAt(const QString& text, qsizetype position, QStringView target)
{
    return text.size() - position >= target.size()
        && QStringView(text).mid(position, target.size()).compare(target, Qt::CaseInsensitive) == 0;
}

// The marker whose tail starts at the position, or null.
const QString* markerWithTailAt(const QString& text, qsizetype position)
{
    for (const QString& marker : markers()) {
        if (matchesAt(text, position, QStringView(marker).mid(1)))
            return &marker;
    }
    return nullptr;
}

// An odd count means that the character at the position is itself escaped; in "\\<" the two
// backslashes form a pair and the "<" stands free.
bool oddBackslashesBefore(const QString& text, qsizetype position)
{
    qsizetype count = 0;
    while (position - count > 0 && text.at(position - count - 1) == u'\\')
        ++count;
    return count % 2 == 1;
}

const QString rtfStandIn = QStringLiteral("{\\uc0\\u57344 }");
const QString writtenStandIn = QStringLiteral("\\u-8192 ");

} // namespace rtftagmarkers

namespace JXRTFTagMarkers {

void protectTagMarkersInRTF(QString& rtf)
{
    // Groups keep the "\uc0" from reaching the characters after the stand-in.
    QString out;
    qsizetype copied = 0;
    for (qsizetype position = 0; position < rtf.size(); ++position) {
        const QChar c = rtf.at(position);
        // A brace needs no test here, since its escaped form starts with a backslash.
        if (c != u'\\' && c != u'<' && c != u'_')
            continue;
        for (const rtftagmarkers::RTFMarker& marker : rtftagmarkers::rtfMarkers()) {
            if (!rtftagmarkers::matchesAt(rtf, position, marker.firstCharacter))
                continue;
            const qsizetype tail = position + marker.firstCharacter.size();
            // A backslash that is the second half of an escaped pair starts nothing, hence the
            // parity test.
            if (!rtftagmarkers::matchesAt(rtf, tail, marker.tail) || rtftagmarkers::oddBackslashesBefore(rtf, position))
                continue;
            out.append(QStringView(rtf).mid(copied, position - copied));
            out.append(rtftagmarkers::rtfStandIn);
            copied = tail;
            // The loop's own step then lands on the tail, which is scanned as well.
            position = tail - 1;
            break;
        }
    }
    // A replacement sets this to at least 1, so 0 means that nothing matched and the RTF stays
    // untouched.
    if (copied == 0)
        return;
    out.append(QStringView(rtf).mid(copied));
    rtf = std::move(out);
}

QString stringByRestoringTagMarkers(const QString& text)
{
    QString restored = text;
    for (qsizetype position = restored.indexOf(QChar(JXTagMarkerStandIn)); position >= 0;
         position = restored.indexOf(QChar(JXTagMarkerStandIn), position + 1)) {
        // One character replaces one, so the length stays the same; restoreTagMarkersInText
        // compares the two strings by position and depends on this.
        if (const QString* marker = rtftagmarkers::markerWithTailAt(restored, position + 1))
            restored[position] = marker->at(0);
    }
    return restored;
}

void restoreTagMarkersInText(platform::MutableAttributedString& text)
{
    const QString& string = text.string();
    if (!string.contains(QChar(JXTagMarkerStandIn)))
        return;
    const QString restored = stringByRestoringTagMarkers(string);
    text.beginEditing();
    for (qsizetype position = 0; position < restored.size(); ++position) {
        // Changing single characters, rather than setting the whole string, leaves the attributes
        // of the rest alone.
        if (text.string().at(position) != restored.at(position))
            text.replaceCharacters(platform::Range(position, 1), QString(restored.at(position)));
    }
    text.endEditing();
}

bool protectTagMarkersInText(platform::MutableAttributedString& text)
{
    bool replaced = false;
    text.beginEditing();
    for (qsizetype position = 0; position < text.length(); ++position) {
        const QChar c = text.string().at(position);
        if (c != u'{' && c != u'\\' && c != u'<' && c != u'_')
            continue;
        for (const QString& marker : rtftagmarkers::markers()) {
            if (rtftagmarkers::matchesAt(text.string(), position, marker)) {
                // One character for one again, so the position and the loop's bound stay valid
                // while the text changes.
                text.replaceCharacters(platform::Range(position, 1), QString(QChar(JXTagMarkerStandIn)));
                replaced = true;
                break;
            }
        }
    }
    text.endEditing();
    return replaced;
}

void restoreTagMarkersInRTF(QString& rtf)
{
    const QString& standIn = rtftagmarkers::writtenStandIn;
    QString out;
    qsizetype copied = 0;
    for (qsizetype position = rtf.indexOf(standIn); position >= 0; position = rtf.indexOf(standIn, position + 1)) {
        if (rtftagmarkers::oddBackslashesBefore(rtf, position))
            continue;
        const qsizetype tail = position + standIn.size();
        for (const rtftagmarkers::RTFMarker& marker : rtftagmarkers::rtfMarkers()) {
            if (!rtftagmarkers::matchesAt(rtf, tail, marker.tail))
                continue;
            out.append(QStringView(rtf).mid(copied, position - copied));
            out.append(marker.firstCharacter);
            copied = tail;
            break;
        }
    }
    if (copied == 0)
        return;
    out.append(QStringView(rtf).mid(copied));
    rtf = std::move(out);
}

} // namespace JXRTFTagMarkers
