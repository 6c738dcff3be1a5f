#pragma once

#include "app/PlumenerExport.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMProjectPort;

// Keys of the project's printing options ("Settings/pagesetup.plist"); each text equals its name.
inline const QString PLMPageLayoutTopMarginKey = QStringLiteral("PLMPageLayoutTopMarginKey");
inline const QString PLMPageLayoutBottomMarginKey = QStringLiteral("PLMPageLayoutBottomMarginKey");
inline const QString PLMPageLayoutLeftMarginKey = QStringLiteral("PLMPageLayoutLeftMarginKey");
inline const QString PLMPageLayoutRightMarginKey = QStringLiteral("PLMPageLayoutRightMarginKey");
inline const QString PLMPageLayoutMarginUnitsKey = QStringLiteral("PLMPageLayoutMarginUnitsKey");
inline const QString PLMPageLayoutAvoidsWidowsAndOrphansKey = QStringLiteral("PLMPageLayoutAvoidsWidowsAndOrphansKey");
inline const QString PLMPageLayoutPrintPageNumbersKey = QStringLiteral("PLMPageLayoutPrintPageNumbersKey");
inline const QString PLMPageLayoutPrintFilenameAndDateKey = QStringLiteral("PLMPageLayoutPrintFilenameAndDateKey");
inline const QString PLMPageLayoutRemoveAnnotationsKey = QStringLiteral("PLMPageLayoutRemoveAnnotationsKey");
inline const QString PLMPageLayoutInsertCommentsKey = QStringLiteral("PLMPageLayoutInsertCommentsKey");
inline const QString PLMPageLayoutOverrideFontKey = QStringLiteral("PLMPageLayoutOverrideFontKey");
inline const QString PLMPageLayoutPrintingFontKey = QStringLiteral("PLMPageLayoutPrintingFontKey");
inline const QString PLMPageLayoutPrintTitleKey = QStringLiteral("PLMPageLayoutPrintTitleKey");
inline const QString PLMPageLayoutPrintMetaDataKey = QStringLiteral("PLMPageLayoutPrintMetaDataKey");
inline const QString PLMPageLayoutPrintSynopsisKey = QStringLiteral("PLMPageLayoutPrintSynopsisKey");
inline const QString PLMPageLayoutPrintTextKey = QStringLiteral("PLMPageLayoutPrintTextKey");
inline const QString PLMPageLayoutPrintNotesKey = QStringLiteral("PLMPageLayoutPrintNotesKey");
inline const QString PLMPageLayoutScaleImagesToFitKey = QStringLiteral("PLMPageLayoutScaleImagesToFitKey");
inline const QString PLMPageLayoutPrintWebBackgroundsKey = QStringLiteral("PLMPageLayoutPrintWebBackgroundsKey");
inline const QString PLMPageLayoutIndexCardsPrintTitlesKey = QStringLiteral("PLMPageLayoutIndexCardsPrintTitlesKey");
inline const QString PLMPageLayoutIndexCardsPrintCardNumbersKey
    = QStringLiteral("PLMPageLayoutIndexCardsPrintCardNumbersKey");
inline const QString PLMPageLayoutIndexCardsPrintKeywordsKey
    = QStringLiteral("PLMPageLayoutIndexCardsPrintKeywordsKey");
inline const QString PLMPageLayoutIndexCardsIgnoreTitlesOnlyKey
    = QStringLiteral("PLMPageLayoutIndexCardsIgnoreTitlesOnlyKey");
inline const QString PLMPageLayoutIndexCardsPrintLabelKey = QStringLiteral("PLMPageLayoutIndexCardsPrintLabelKey");
inline const QString PLMPageLayoutIndexCardsPrintCuttingGuideKey
    = QStringLiteral("PLMPageLayoutIndexCardsPrintCuttingGuideKey");
inline const QString PLMPageLayoutIndexCardsForceLandscapeKey
    = QStringLiteral("PLMPageLayoutIndexCardsForceLandscapeKey");
inline const QString PLMPageLayoutIndexCardsEmboldenTitlesKey
    = QStringLiteral("PLMPageLayoutIndexCardsEmboldenTitlesKey");
inline const QString PLMPageLayoutIndexCardsOverrideFontKey = QStringLiteral("PLMPageLayoutIndexCardsOverrideFontKey");
inline const QString PLMPageLayoutIndexCardsFontKey = QStringLiteral("PLMPageLayoutIndexCardsFontKey");
inline const QString PLMPageLayoutOutlinePrintTitlesKey = QStringLiteral("PLMPageLayoutOutlinePrintTitlesKey");
inline const QString PLMPageLayoutOutlinePrintSynopsesKey = QStringLiteral("PLMPageLayoutOutlinePrintSynopsesKey");
inline const QString PLMPageLayoutOutlinePrintLabelAndStatusKey
    = QStringLiteral("PLMPageLayoutOutlinePrintLabelAndStatusKey");
inline const QString PLMPageLayoutOutlinePrintKeywordsKey = QStringLiteral("PLMPageLayoutOutlinePrintKeywordsKey");
inline const QString PLMPageLayoutOutlinePrintCustomMetaDataKey
    = QStringLiteral("PLMPageLayoutOutlinePrintCustomMetaDataKey");
inline const QString PLMPageLayoutOutlineIndentLevelsKey = QStringLiteral("PLMPageLayoutOutlineIndentLevelsKey");
inline const QString PLMPageLayoutOutlinerPrintFilenameKey = QStringLiteral("PLMPageLayoutOutlinerPrintFilenameKey");
inline const QString PLMPageLayoutOutlinePrintWordCountKey = QStringLiteral("PLMPageLayoutOutlinePrintWordCountKey");
inline const QString PLMPageLayoutOutlinePrintCharacterCountKey
    = QStringLiteral("PLMPageLayoutOutlinePrintCharacterCountKey");
inline const QString PLMPageLayoutOutlinePrintTargetsKey = QStringLiteral("PLMPageLayoutOutlinePrintTargetsKey");
inline const QString PLMPageLayoutOutlinePrefixTitlesWithNumberKey
    = QStringLiteral("PLMPageLayoutOutlinePrefixTitlesWithNumberKey");
inline const QString PLMPageLayoutOutlineFontKey = QStringLiteral("PLMPageLayoutOutlineFontKey");

// Posted (object: the project document) after the page setup was accepted and saved.
inline const QString PLMPageLayoutSettingsDidChangeNotification
    = QStringLiteral("PLMPageLayoutSettingsDidChangeNotification");
// The preference that decides widow and orphan control of printed pages.
inline const QString PLMAvoidWidowsAndOrphansInPageView = QStringLiteral("PLMAvoidWidowsAndOrphansInPageView");

// Keys of a font stored in the file: a dictionary of PostScript name, family and size.
inline const QString PLMPageLayoutFontPostScriptNameKey = QStringLiteral("PostScriptName");
inline const QString PLMPageLayoutFontFamilyKey = QStringLiteral("Family");
inline const QString PLMPageLayoutFontSizeKey = QStringLiteral("Size");

// The project's printing options: margins with their unit, what documents, outlines and index cards print,
// and three fonts. The document owns one from its first page setup to its close; everything that prints
// reads the options afresh from the file.
class PLM_EXPORT PLMPageLayoutSettings {
public:
    // The document's settings folder is asked for at each read and write (Save As moves it); the options'
    // changes are announced with the notification object. Options without a document read and write
    // nothing but the defaults.
    PLMPageLayoutSettings(PLMProjectPort* document, const void* notificationObject);

    // Every key with its default, in the order the options are listed. The three fonts default to nothing
    // stored (their fallbacks are the printing font's Courier 12 and the preferences' fonts).
    static QStringList pageLayoutKeys();
    static QVariantMap defaultPageLayoutAttributes();
    // The file's options with the missing keys filled from the defaults (unknown keys stay); the defaults
    // alone when the file is missing or is no dictionary.
    static QVariantMap pageLayoutAttributesAtPath(const QString& path);

    // Stored fonts: a dictionary of "PostScriptName", "Family" and "Size". A value of another form reads as
    // absent.
    static std::optional<QFont> fontFromAttributeValue(const QVariant& value);
    static QVariantMap attributeValueForFont(const QFont& font);
    // The three fonts, stored or their fallback.
    static QFont printingFont(const QVariantMap& attributes);
    static QFont indexCardsFont(const QVariantMap& attributes);
    static QFont outlineFont(const QVariantMap& attributes);
    static QFont defaultPrintingFont();
    // The font of the family at the size (12 for 0 or less); the fallback when no such family exists.
    static QFont fontWithFamily_size_fallback(const QString& family, double size, const QFont& fallback);

    // The suffix of the margin fields for a unit: "cm", "\"", "p", "pt".
    static QString marginUnitSuffix(qint64 unit);
    // A margin of the options in points (72 for a missing value).
    static double marginInPoints(const QVariantMap& attributes, const QString& key);

    // The options being edited (read from the project's file at creation).
    const QVariantMap& pageLayoutAttributes() const { return m_attributes; }
    void setPageLayoutAttributes(const QVariantMap& attributes) { m_attributes = attributes; }
    // Writes the options to the project's file and announces them; false (with an alert) when the file
    // cannot be written, the options then staying for the session.
    bool savePageLayoutAttributes();
    // Reads the options back from the file (the cancelled panel).
    void revertPageLayoutAttributes();

    PLMProjectPort* mainDocument() const { return m_document; }

private:
    QString optionsFilePath() const;

    PLMProjectPort* m_document;
    const void* m_notificationObject;
    QVariantMap m_attributes;
};
