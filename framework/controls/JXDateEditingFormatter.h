#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/DateFormatter.h"

#include <optional>

// A date formatter for edited dates: an empty text may stand for no date, and a text its pattern does not
// read is tried as a free-text date ("now", "March 3rd 2021") in its time zone and locale.
class JX_EXPORT JXDateEditingFormatter : public platform::DateFormatter {
public:
    bool allowsNilValues() const { return m_allowsNilValues; }
    void setAllowsNilValues(bool allows) { m_allowsNilValues = allows; }

    // True with the date read (none for an allowed empty text); false with the reason in error.
    bool getObjectValue_forString_errorDescription(
        std::optional<QDateTime>* object, const QString& string, QString* error) const;

private:
    bool m_allowsNilValues = false;
};
