#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "platform/appkit/Image.h"

#include <QColor>
#include <QDateTime>
#include <QSizeF>
#include <QVariantList>
#include <limits>

class PLMMetadataProjectPort;
class QWidget;

// Preferences of label tints: the share of the label colour in a tint (for each appearance), and the
// backgrounds of index cards and outliner rows.
inline const QString PLMLabelTintOpacity = QStringLiteral("PLMLabelTintOpacity");
inline const QString PLMIndexCardsBackgroundColor = QStringLiteral("PLMIndexCardsBackgroundColor");
inline const QString PLMOutlinerBackgroundColor = QStringLiteral("PLMOutlinerBackgroundColor");

// The project's label list (name, colour, tag) and status list (name, tag), the project's titles of the two
// fields and the tags new items receive. Items store only tags; the lists translate them into names,
// colours and positions. Every list holds an entry with tag -1 (none); user entries have tags of 0 or more,
// unique within the list after every replacement, and a replacement clears the tags of deleted entries from
// every item. A tag that no entry has reads as "none" everywhere (name, colour, position, tint), never as
// another entry. Part of the project's metadata model; main thread only.
class PLM_EXPORT PLMLabelAndStatusModel {
public:
    // What the name look-ups answer when nothing matches.
    static constexpr qint64 NotFound = std::numeric_limits<qint64>::max();
    // Background types of the tint: index cards, outliner rows.
    enum BackgroundColorType { IndexCardBackground = 0, OutlinerBackground = 1 };

    explicit PLMLabelAndStatusModel(PLMMetadataProjectPort& document);
    PLMLabelAndStatusModel(const PLMLabelAndStatusModel&) = delete;
    PLMLabelAndStatusModel& operator=(const PLMLabelAndStatusModel&) = delete;

    // A new project's lists.
    void setUpLabelAndStatusListsForNewProject();

    // The stored title, or "Label" / "Status" while it is empty. Setting posts the settings notification.
    QString labelTitle() const;
    void setLabelTitle(const QString& title);
    QString statusTitle() const;
    void setStatusTitle(const QString& title);
    // The titles as the project stores them: empty while the fields keep their default names.
    const QString& storedLabelTitle() const { return m_labelTitle; }
    const QString& storedStatusTitle() const { return m_statusTitle; }

    const QVariantList& labelList() const { return m_labelList; }
    const QVariantList& statusList() const { return m_statusList; }
    // Adds the no-entry when the list has none, repairs duplicate tags, clears deleted tags from every item
    // (emptying the undo history and marking the project changed when any item changed) and posts the
    // settings notification.
    void setLabelList(const QVariantList& labels);
    void setStatusList(const QVariantList& statuses);
    // Appends entries with new consecutive tags; labels lacking a name or a colour are skipped.
    void addLabelsToLabelList(const QVariantList& labels);
    void addStatusNamesToStatusList(const QStringList& names);
    // One above the largest tag (at least 0); 1 for an empty list.
    qint64 nextUsableLabelTag() const;
    qint64 nextUsableStatusTag() const;

    qint64 defaultLabelTag() const { return m_defaultLabelTag; }
    void setDefaultLabelTag(qint64 tag) { m_defaultLabelTag = tag; }
    qint64 defaultStatusTag() const { return m_defaultStatusTag; }
    void setDefaultStatusTag(qint64 tag) { m_defaultStatusTag = tag; }

    // Position of the entry with the tag; for a tag no entry has, the position of the no-entry (tag -1);
    // 0 when there is neither.
    qsizetype labelIndexForTag(qint64 tag) const { return labelIndexForTag_inLabelList(tag, m_labelList); }
    static qsizetype labelIndexForTag_inLabelList(qint64 tag, const QVariantList& labels);
    qsizetype statusIndexForTag(qint64 tag) const { return statusIndexForTag_inStatusList(tag, m_statusList); }
    static qsizetype statusIndexForTag_inStatusList(qint64 tag, const QVariantList& statuses);
    // -1 outside the list.
    qint64 labelTagForIndex(qsizetype index) const;
    qint64 statusTagForIndex(qsizetype index) const;
    bool labelTagIsValid(qint64 tag) const;
    bool statusTagIsValid(qint64 tag) const;
    // The name at labelIndexForTag; empty beyond the list or for a missing name.
    QString labelNameForTag(qint64 tag) const;
    QString statusNameForTag(qint64 tag) const;
    // The first entry whose name equals ignoring case; NotFound for a null name or no match.
    qint64 tagForLabelName(const QString& name) const;
    qint64 tagForStatusName(const QString& name) const;
    // This project's tag for the other project's entry of that tag, matched by name; NotFound when none.
    qint64 labelTagMatchingExternalProjectLabelTag_externalLabelList(qint64 tag, const QVariantList& labels) const;
    qint64 statusTagMatchingExternalProjectStatusTag_externalStatusList(qint64 tag, const QVariantList& statuses) const;
    // The entry at labelIndexForTag; empty only for an empty list.
    QVariantMap labelForTag(qint64 tag) const;
    QVariantMap statusForTag(qint64 tag) const;
    // Invalid for the no-label entry.
    QColor labelColorForTag(qint64 tag) const;
    QColor labelColorForBinderDocument(const PLMBinderDocument& item) const;
    // Entries without a name are passed over; invalid when none matches.
    QColor colorForLabelWithTitle_caseSensitive(const QString& title, bool caseSensitive) const;
    // Replaces the colour of the entry at labelIndexForTag (through setLabelList); an invalid colour is ignored.
    void setLabelColor_forTag(const QColor& color, qint64 tag);

    // Colour chips: a circle of the label colour inset by the border, outlined (20 % black) unless the view
    // (else the application) shows the dark appearance; the image "no-label" for an entry without colour.
    static platform::Image iconForLabel_imageSize_borderSize_stroke_view(
        const QVariantMap& label, QSizeF imageSize, QSizeF borderSize, bool stroke, const QWidget* view);
    static platform::Image iconForLabel(const QVariantMap& label);
    // The position must lie within the list.
    platform::Image iconForLabelAtIndex(qsizetype index) const;
    platform::Image iconForLabelAtIndex_inView(qsizetype index, const QWidget* view) const;
    // One empty 16 x 16 image for the whole process.
    static platform::Image blankLabelImage();

    // An item's card, row or title background: the label colour blended into white (black in the dark
    // appearance) by the preference PLMLabelTintOpacity. No item or no label: invalid when allowNil, else the
    // background; a label without colour: the background.
    QColor tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
        const PLMBinderDocument* item, const QColor& backgroundColor, const QWidget* view, bool allowNil) const;
    // The background from the preferences of the type.
    QColor tintedLabelColorForBinderDocument_backgroundColorType_view(
        const PLMBinderDocument* item, BackgroundColorType type, const QWidget* view) const;
    QColor tintedLabelColorForBinderDocument_backgroundColorType(
        const PLMBinderDocument* item, BackgroundColorType type) const;

    // Undoable assignments to items ("Change Label(s)", "Change Status" / "Change Status Settings",
    // "Change Created Date(s)"). One value applies to every item; the roots are skipped; tags are not checked
    // against the lists.
    void setLabels_forBinderDocumentsWithUniqueIDs(const QList<qint64>& tags, const QStringList& uuids);
    void setStatusItems_forBinderDocumentsWithUniqueIDs(const QList<qint64>& tags, const QStringList& uuids);
    void setCreatedDates_forBinderDocumentsWithUniqueIDs(const QList<QDateTime>& dates, const QStringList& uuids);

    // The repairs of a list replacement.
    void fixDuplicateLabels();
    void fixDuplicateStatusItems();
    void trimDeletedLabelsFromAllBinderDocuments();
    void trimDeletedStatusItemsFromAllBinderDocuments();

private:
    enum class ListKind { Labels, Statuses };
    struct ListKeys;
    static const ListKeys& keysOf(ListKind kind);
    QVariantList& list(ListKind kind) { return kind == ListKind::Labels ? m_labelList : m_statusList; }
    const QVariantList& list(ListKind kind) const { return kind == ListKind::Labels ? m_labelList : m_statusList; }
    void replaceList(ListKind kind, const QVariantList& entries);
    void fixDuplicates(ListKind kind);
    void trimDeletedTags(ListKind kind);
    QString nameForTag(ListKind kind, qint64 tag) const;
    qint64 tagForName(ListKind kind, const QString& name) const;
    qint64 tagMatchingExternalTag(ListKind kind, qint64 tag, const QVariantList& external) const;
    void assignTags(ListKind kind, const QList<qint64>& tags, const QStringList& uuids);

    PLMMetadataProjectPort& m_document;
    QString m_labelTitle;
    QString m_statusTitle;
    QVariantList m_labelList;
    QVariantList m_statusList;
    qint64 m_defaultLabelTag = -1;
    qint64 m_defaultStatusTag = -1;
};
