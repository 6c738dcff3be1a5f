#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantList>

// Keys of a section type entry.
inline const QString PLMSectionTypeNameKey = QStringLiteral("Name");
inline const QString PLMSectionTypeIdentifierKey = QStringLiteral("Identifier");

// The three section types of a new project, each with a new identifier: "Heading", "Sub-Heading" and
// "Section". The identifiers of "Heading" (the default for folders) and "Section" (the default for texts)
// go to the two outs when given.
PLM_EXPORT QVariantList PLMDefaultSectionTypesWithDefaultGroupType_defaultTextType(
    QString* groupIdentifier, QString* textIdentifier);
