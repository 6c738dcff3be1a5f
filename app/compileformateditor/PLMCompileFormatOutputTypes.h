#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// What the format editor offers for each output type: the panes listed, the flags the panes' controls follow,
// the groups of the allowed-types popover and the rules for changing a format's supported types. Plain
// values only, so that the rules can be checked without a window.
class PLM_EXPORT PLMCompileFormatOutputTypes {
public:
    // The outside tools some output types need, found on this computer or not.
    struct Tools {
        bool multiMarkdownPDF = true;
        bool pandoc = true;
        bool multiMarkdownConverter = true;
    };
    // What the compile engine and the program answer for the shown type.
    struct TypeTraits {
        bool fullRichTextOptions = false;
        bool advancedCustomDocx = false;
        bool pandocSyntax = false;
        bool sandboxed = false;
    };
    struct Pane {
        QString title;
        QString identifier;
        QString icon;
        bool operator==(const Pane&) const = default;
    };

    // Every type a format may support (no legacy e-books).
    static const QList<quint64>& fullList();
    // Every type shown in the editor's type controls, legacy e-books included, in menu order.
    static const QList<quint64>& templateTypes();
    static QString checkBoxKey(quint64 type);
    static QString title(quint64 type);
    // The group of the allowed-types popover a type belongs to (itself alone when it has none).
    static QList<quint64> fileTypesInSameGroupAsFileType(quint64 type);

    static QVariantMap uiStateFlags(quint64 type, const TypeTraits& traits);
    // The panes of the type, in order; title links are listed when some layout has a title prefix or suffix.
    static QList<Pane> paneList(quint64 type, const TypeTraits& traits, bool hasTitleAffixes);
    // The pane that stays selected after the list changed: the same, its tables counterpart, else the first.
    static QString reselectedPane(const QString& previous, const QList<Pane>& panes);

    // The stored list as numbers (empty: every type of the full list).
    static QList<quint64> supportedTypes(const QVariantMap& options);
    static QList<quint64> supportedTypesExcludingUnavailable(const QList<quint64>& types, const Tools& tools);
    // A check box of the popover changed: the list to store (empty for exactly the full list), or nothing when
    // no producible type would be left.
    static std::optional<QVariantList> changedSupportedTypes(
        const QVariantMap& options, quint64 type, bool on, bool wholeGroup, const Tools& tools);
    // The items of the type pop-up, in menu order, with separators between groups.
    struct MenuEntry {
        quint64 type = compileOutputTypeCode(PLMCompileOutputType::Print);
        bool separator = false;
        bool operator==(const MenuEntry&) const = default;
    };
    static QList<MenuEntry> typeMenu(const QVariantMap& options, const Tools& tools);
};
