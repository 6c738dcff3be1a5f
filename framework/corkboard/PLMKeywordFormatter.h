#pragma once

#include "framework/AppKitExport.h"
#include "framework/corkboard/PLMKeyword.h"
#include "platform/foundation/Range.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QLineEdit;

// What the keyword formatter needs of a project: its keyword tree and its keyword titles for completion.
class JX_EXPORT PLMKeywordFormatterSource {
public:
    virtual ~PLMKeywordFormatterSource();
    virtual const PLMKeywordList& keywords() const = 0;
    // One title per keyword title ignoring case, in the platform's standard sorted order.
    virtual QStringList allKeywordStrings() const = 0;
};

// Turns keyword identifiers into titles and typed titles back into identifiers, and completes titles while
// they are typed. Object values are integer numbers; the project is not owned.
class JX_EXPORT PLMKeywordFormatter {
public:
    PLMKeywordFormatter();
    ~PLMKeywordFormatter();
    PLMKeywordFormatter(const PLMKeywordFormatter&) = delete;
    PLMKeywordFormatter& operator=(const PLMKeywordFormatter&) = delete;

    PLMKeywordFormatterSource* mainDocument() const { return m_document; }
    void setMainDocument(PLMKeywordFormatterSource* document) { m_document = document; }

    // The title of the keyword with the identifier; nothing when the value is no number or no keyword has it.
    std::optional<QString> stringForObjectValue(const QVariant& value) const;
    // The identifier of the first keyword titled so ignoring case, or -1; never creates a keyword and always
    // reports success.
    bool getObjectValue_forString_errorDescription(QVariant* value, const QString& string, QString* error) const;
    // Completion: false with the partial text replaced by a whole title and the completed part proposed as the
    // selection; true when the typed text stands as it is.
    bool isPartialStringValid_proposedSelectedRange_originalString_originalSelectedRange_errorDescription(
        QString* partialString, platform::Range* proposedSelectedRange, const QString& originalString,
        platform::Range originalSelectedRange, QString* error) const;

    // Completes in the field as the user types (on textEdited); one field at a time.
    void attachToLineEdit(QLineEdit* field);

private:
    void fieldTextEdited(const QString& text);
    void rememberFieldState();

    PLMKeywordFormatterSource* m_document = nullptr;
    QPointer<QLineEdit> m_field;
    QString m_previousText;
    platform::Range m_previousSelection;
    QList<QMetaObject::Connection> m_connections;
};
