#pragma once

// The numbers a compile writes into its text: hierarchical numbers of the items (counted as the items are
// compiled, carried from one item to the next) and the counter tags numbered across the whole compiled text.
// It keeps the numbering state of one compile.

#include "app/PlumenerExport.h"

#include <QLocale>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMBinderDocument;
class PLMBinderTree;
namespace platform {
class AttributedString;
class MutableAttributedString;
struct Range;
} // namespace platform

class PLM_EXPORT PLMCompileNumbering {
public:
    using ItemPointer = std::shared_ptr<PLMBinderDocument>;
    // What the numbering asks of the compile it works for.
    struct Hooks {
        // The project's binder; none without a project.
        std::function<PLMBinderTree*()> binder;
        std::function<bool()> isCompilingCollection;
        std::function<ItemPointer()> currentCompileGroup;
        // The item's ancestor at the compile level below the top group.
        std::function<ItemPointer(const ItemPointer& item, qint64 level, const ItemPointer& topGroup)> ancestorAtLevel;
        // The locale numbers and number words are written in.
        std::function<QLocale()> locale;
    };
    explicit PLMCompileNumbering(Hooks hooks);

    // --- Hierarchical numbers (PLMCompileNumbering.cpp) ---
    void updateHierarchicalNumbersForBinderDocument_inText_topGroup(
        const ItemPointer& item, platform::MutableAttributedString& text, const ItemPointer& topGroup);
    void checkForHierarchicalNumberingRestartInText_range_changeInLength(
        platform::MutableAttributedString& text, platform::Range range, qsizetype* change);
    static QString alphanumericOutlineStringForNumber_levelIndex(qint64 number, qint64 levelIndex);
    static void fixUpHierarchicalNumberingInListMarkersForText_forHierarchicalTag_andNumberString_numberRange(
        platform::MutableAttributedString& text, const QString& tag, const QString& numberString,
        platform::Range range);
    ItemPointer hierarchicalNumberingTopGroup();

    // --- Counters (PLMCompileNumberingCounters.cpp) ---
    void autoNumberText(platform::MutableAttributedString& text) const;
    platform::AttributedString autoNumberedAttributedStringFromAttributedString(
        const platform::AttributedString& text) const;
    void updateLinkedHierarchicalNumberingInText(platform::MutableAttributedString& text);

    // State kept per compile: item UUID to the hierarchical number written for it, and the numbers of the
    // item numbered last with the kind of tag that numbered it (a restart or another kind starts afresh).
    QVariantMap documentHierarchicalNumberingInfo;
    QVariantMap previousHierarchicalNumberingInfo;
    quint64 previousHierarchicalNumberType = 0;

private:
    Hooks m_hooks;
};
