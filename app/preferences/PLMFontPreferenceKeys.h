#pragma once

#include <QString>

// The keys of the program's fonts in the preferences, shared by the class operations that read them and the
// preferences window's font properties.
namespace plmfontpreferences {

const QString HeaderBarFont = QStringLiteral("PLMHeaderBarFont");
const QString BinderFont = QStringLiteral("PLMBinderFont");
const QString OutlinerFont = QStringLiteral("PLMOutlinerFont");
const QString OutlinerTitleFont = QStringLiteral("PLMOutlinerTitleFont");
const QString OutlinerSynopsisFont = QStringLiteral("PLMOutlinerSynopsisFont");
const QString IndexCardsTitleFont = QStringLiteral("PLMIndexCardsTitleFont");
const QString PhotographsTitleFont = QStringLiteral("PLMPhotographsTitleFont");
const QString IndexCardsTextFont = QStringLiteral("PLMIndexCardsTextFont");
const QString StatusStampFont = QStringLiteral("PLMStatusStampFont");
const QString NotesFont = QStringLiteral("PLMNotesFont");
const QString CommentsFont = QStringLiteral("PLMCommentsFont");
const QString FootnotesFont = QStringLiteral("PLMFootnotesFont");
const QString EditPlumeningsTitleFont = QStringLiteral("PLMEditPlumeningsTitleFont");
const QString PlainTextImportFont = QStringLiteral("PLMPlainTextImportFont");

} // namespace plmfontpreferences
