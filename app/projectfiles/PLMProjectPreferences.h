#pragma once

#include "platform/text/Attributes.h"

#include <QFont>
#include <QString>
#include <optional>

// A project's own formatting preferences ("Settings/projectpreferences.xml"). A setting the file does not
// hold is absent, so the preferences pane supplies its default.
struct PLMProjectPreferences {
    // The project's formatting replaces the application's preferences.
    std::optional<bool> overrideFormattingPreferences;
    // Attributes of new text in the project.
    std::optional<platform::Attributes> textAttributes;
    std::optional<bool> useCustomFootnotesFont;
    std::optional<QFont> footnotesFont;
    std::optional<bool> footnotesUseMarker;
    std::optional<QString> footnoteMarker;

    bool isEmpty() const
    {
        return !overrideFormattingPreferences && !textAttributes && !useCustomFootnotesFont && !footnotesFont
            && !footnotesUseMarker && !footnoteMarker;
    }
};
