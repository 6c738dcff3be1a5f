#pragma once

#include "platform/PlatformExport.h"

#include <QMetaType>
#include <QString>
#include <memory>

namespace platform {

// A list that paragraphs belong to (through their paragraph style). One object is shared by all the
// paragraphs of one list; a nested list is a further entry in the paragraph style's list of lists.
//
// The marker format is literal text with at most one placeholder in braces: a number style ("{decimal}.",
// "({lower-roman})", "{decimal-leading-zero}", "{lower-alpha}", "{upper-latin}", "{upper-hexadecimal}",
// "{octal}", "{lower-russian}", "{hebrew}", "{katakana-iroha}", "{cjk-ideographic}" ...) or a bullet
// ("{disc}", "{circle}", "{square}", "{box}", "{check}", "{diamond}", "{hyphen}"), or no placeholder at all.
class PLM_PLATFORM_EXPORT TextList {
public:
    enum Option : unsigned {
        // The marker of an item starts with the marker of the enclosing list's item ("1.2.").
        PrependEnclosingMarker = 1,
    };

    explicit TextList(QString markerFormat = QString(), unsigned listOptions = 0);

    const QString& markerFormat() const { return m_markerFormat; }
    unsigned listOptions() const { return m_listOptions; }
    // The number of the first item (1 unless set).
    qsizetype startingItemNumber() const { return m_startingItemNumber; }
    void setStartingItemNumber(qsizetype number) { m_startingItemNumber = number; }

    // True when the marker counts (a number placeholder), false for bullets and literal markers.
    bool isOrdered() const;

    // The marker of the item with that number: the format with its placeholder replaced. An unknown
    // placeholder stays as it is.
    QString markerForItemNumber(qsizetype itemNumber) const;

    // Same marker format, options and starting number. Paragraph styles compare lists by identity; this
    // compares what two lists look like.
    bool operator==(const TextList& other) const;

private:
    QString m_markerFormat;
    unsigned m_listOptions = 0;
    qsizetype m_startingItemNumber = 1;
};

PLM_PLATFORM_EXPORT size_t qHash(const TextList& list, size_t seed = 0);

} // namespace platform

Q_DECLARE_METATYPE(std::shared_ptr<platform::TextList>)
