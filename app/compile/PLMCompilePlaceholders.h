#pragma once

// The placeholders a compile fills in: those that need no binder item (dates and times, names, titles, the
// compile group and the number of items, the formatted date tags, the clean-ups of the finished text) and
// those of an item (its title, numbers, dates, metadata and the titles of its ancestors). It reads the
// compile's options, file type and placeholder environment as they are at each call.

#include "app/PlumenerExport.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMBinderDocument;
class PLMBinderTree;
class PLMCompileDraftProject;
class PLMCompileReplacements;
class PLMProjectPort;
namespace platform {
class AttributedString;
class MutableAttributedString;
struct Range;
} // namespace platform

// Where placeholder values come from besides the project: the locale of dates and numbers (the user's by
// default), the zone of dates (the system's when invalid) and the moment taken as now (the clock when
// invalid).
struct PLMCompilePlaceholderEnvironment {
    QLocale locale;
    QTimeZone timeZone;
    QDateTime now;
};

class PLM_EXPORT PLMCompilePlaceholders {
public:
    using ItemPointer = std::shared_ptr<PLMBinderDocument>;
    using ItemList = QList<ItemPointer>;
    // The compile's state the placeholders read.
    struct Settings {
        const QVariantMap& projectCompileOptions;
        const quint64& compileFileType;
        const PLMCompilePlaceholderEnvironment& placeholderEnvironment;
        // Item UUID to the number of its link target in HTML output.
        const QHash<QString, qint64>& documentLinkIDMap;
        const PLMCompileReplacements& replacements;
        // The project's services: its path when there is no project document.
        const PLMCompileDraftProject& services;
    };
    // What the placeholders ask of the compile they work for.
    struct Hooks {
        // The project; none without one.
        std::function<PLMProjectPort*()> document;
        std::function<PLMBinderTree*()> binder;
        std::function<ItemList()> binderDocumentsToCompile;
        std::function<ItemPointer(const QVariantMap& identifierInfo)> compileGroupForIdentifierInfo;
        std::function<qint64(const ItemPointer& item)> compileLevel;
        std::function<bool()> currentFormatUsesRTFBase;
        // The image tags of the text resolved.
        std::function<void(QString& text, bool removeInvalidTags, bool removeEscapes)> updateImageVariablesInString;
        std::function<void(platform::MutableAttributedString& text, bool removeInvalidTags, bool removeEscapes)>
            updateImageVariablesInText;
    };
    PLMCompilePlaceholders(Settings settings, Hooks hooks);

    // --- Without an item (PLMCompilePlaceholders.cpp) ---
    void replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        QString& text, bool updateImageVariables, bool removeInvalidImageVariables, bool removeEscapes);
    void replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        platform::MutableAttributedString& text, bool updateImageVariables, bool removeInvalidImageVariables,
        bool removeEscapes);
    void replaceVariablesInMutableTextOrString_removeEscapes(QString& text, bool removeEscapes);
    void replaceVariablesInMutableTextOrString_removeEscapes(
        platform::MutableAttributedString& text, bool removeEscapes);
    QString stringByReplacingVariablesInString(const QString& string);
    QString stringByReplacingVariablesInString_binderDocument_updateImageVariables(
        const QString& string, const ItemPointer& item, bool updateImageVariables);
    platform::MutableAttributedString attributedStringWithVariablesReplacedFromAttributedString(
        const platform::AttributedString& text);
    void replaceFormattedDateTag_inText_withDate(const QString& tagName, QString& text, const QDateTime& date) const;
    void replaceFormattedDateTag_inText_withDate(
        const QString& tagName, platform::MutableAttributedString& text, const QDateTime& date) const;
    void removeEscapesFromVariablesInMainText(platform::MutableAttributedString& text) const;
    // The tags only e-books use, removed from the text of any other output.
    static void removeUnusedVariablesFromText(platform::MutableAttributedString& text);
    QString metaDataProjectTitle() const;
    QString metaDataAbbreviatedProjectTitle() const;
    QString metaDataAuthorName() const;
    QString formattedCount(qint64 count) const;

    // --- Of an item (PLMCompilePlaceholdersItems.cpp) ---
    void replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(
        platform::MutableAttributedString& text, const ItemPointer& item, bool updateImageVariables);
    platform::MutableAttributedString
    attributedStringByReplacingBinderDocumentVariablesInAttributedString_forBinderDocument(
        const platform::AttributedString& text, const ItemPointer& item);
    platform::MutableAttributedString
    attributedStringByReplacingBinderDocumentVariablesWithPlaceholdersInAttributedString_updateImageVariables(
        const platform::AttributedString& text, bool updateImageVariables);
    ItemPointer linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink(platform::Range range,
        const platform::AttributedString& text, const ItemPointer& defaultItem, bool* removeLink) const;

private:
    template <typename Text>
    void runEnginePass(Text& text, bool updateImageVariables, bool removeInvalidImageVariables, bool removeEscapesFlag,
        const std::function<void(Text&)>& replacementLists, const std::function<void(Text&)>& imagePass);
    void replaceLevelTitleTags(platform::MutableAttributedString& text, const ItemPointer& item);
    void replaceCustomMetaDataTags(platform::MutableAttributedString& text, const ItemPointer& item);

    Settings m_settings;
    Hooks m_hooks;
};
