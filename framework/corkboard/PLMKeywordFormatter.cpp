/*
 * Turns the integer identifiers stored in binder items into keyword titles and back, and completes
 * titles inside a line edit as the user types. Lookups go straight to the attached project's
 * keyword tree, so nothing is cached and a missing project simply finds no keyword. For
 * completion, attachToLineEdit connects three field signals. rememberFieldState keeps the text and
 * selection from before an edit, and fieldTextEdited compares the new text with them through the
 * partial string check, then writes the completed title back.
 */
#include "framework/corkboard/PLMKeywordFormatter.h"

#include <QLineEdit>
#include <QSignalBlocker>

PLMKeywordFormatterSource::~PLMKeywordFormatterSource() = default;

PLMKeywordFormatter::PLMKeywordFormatter() = default;

PLMKeywordFormatter::~PLMKeywordFormatter()
{
    // The lambdas capture this while the field is their context object, so a field that outlives
    // the formatter would otherwise call into a destroyed one.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

std::optional<QString> PLMKeywordFormatter::stringForObjectValue(const QVariant& value) const
{
    // The four integer types are accepted as they are; a string such as "12" gives no title,
    // although QVariant could convert it.
    const int type = value.metaType().id();
    if (!m_document
        || (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::UInt
            && type != QMetaType::ULongLong))
        return std::nullopt;
    const PLMKeywordPointer keyword
        = PLMKeyword::keywordWithID_inKeywordsArray(value.toLongLong(), m_document->keywords());
    if (!keyword)
        return std::nullopt;
    return keyword->title();
}

bool PLMKeywordFormatter::getObjectValue_forString_errorDescription(
    QVariant* value, const QString& string, QString* error) const
{
    Q_UNUSED(error);
    if (!value)
        return true;
    const PLMKeywordPointer keyword
        = m_document ? PLMKeyword::firstKeywordWithTitle_inKeywordsArray(string, m_document->keywords()) : nullptr;
    *value = QVariant(qint64(keyword ? keyword->keywordID() : -1));
    return true;
}

bool PLMKeywordFormatter::
    isPartialStringValid_proposedSelectedRange_originalString_originalSelectedRange_errorDescription(
        QString* partialString, platform::Range* proposedSelectedRange, const QString& originalString,
        platform::Range originalSelectedRange, QString* error) const
{
    Q_UNUSED(error);
    if (!partialString)
        return false;
    const QString typed = *partialString;
    QString match;
    if (!typed.isEmpty() && m_document) {
        for (const QString& title : m_document->allKeywordStrings()) {
            if (title.startsWith(typed, Qt::CaseSensitive)) {
                match = title;
                break;
            }
        }
    }
    // What was there before this keystroke, without a selection that replaced its end.
    QString previous = originalString;
    // With "Chapter" in the field and "ter" selected, the range is (4, 3) and the previous text
    // counts as "Chap". Typing "t" gives five characters against four and completes again;
    // deleting the selection leaves four against four, so the deleted end does not come straight
    // back.
    if (originalSelectedRange.length > 0 && originalSelectedRange.location > 0)
        previous = previous.left(originalSelectedRange.location);
    if (match.isEmpty() || typed.size() <= previous.size())
        return true;
    *partialString = match;
    // Typing "Ch" with the match "Chapter" proposes the range (2, 5), the part the user has not
    // typed.
    if (proposedSelectedRange)
        *proposedSelectedRange = platform::Range(typed.size(), match.size() - typed.size());
    return false;
}

void PLMKeywordFormatter::attachToLineEdit(QLineEdit* field)
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    m_field = field;
    if (!field)
        return;
    rememberFieldState();
    // The cursor and selection signals come after textEdited, so the state kept is the one before the edit.
    m_connections << QObject::connect(
        field, &QLineEdit::textEdited, field, [this](const QString& text) { fieldTextEdited(text); });
    m_connections << QObject::connect(
        field, &QLineEdit::cursorPositionChanged, field, [this] { rememberFieldState(); });
    m_connections << QObject::connect(field, &QLineEdit::selectionChanged, field, [this] { rememberFieldState(); });
}

void PLMKeywordFormatter::rememberFieldState()
{
    if (!m_field)
        return;
    m_previousText = m_field->text();
    m_previousSelection = m_field->hasSelectedText()
        ? platform::Range(m_field->selectionStart(), m_field->selectionLength())
        : platform::Range(m_field->cursorPosition(), 0);
}

void PLMKeywordFormatter::fieldTextEdited(const QString& text)
{
    if (!m_field)
        return;
    QString partial = text;
    platform::Range selection;
    const bool valid = isPartialStringValid_proposedSelectedRange_originalString_originalSelectedRange_errorDescription(
        &partial, &selection, m_previousText, m_previousSelection, nullptr);
    if (valid || partial == text)
        return;
    {
        // Without the blocker, setText and setSelection would run the cursor and selection
        // handlers on half-made states. As those handlers stay silent here, the final state is
        // recorded by hand below.
        const QSignalBlocker blocker(m_field);
        m_field->setText(partial);
        // The completed part stays selected, so typing on replaces it; the cursor sits at the typed end.
        m_field->setSelection(int(selection.max()), -int(selection.length));
    }
    rememberFieldState();
}
