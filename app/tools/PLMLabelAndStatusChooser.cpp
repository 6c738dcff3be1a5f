/*
 * Works out what a chooser for labels, statuses and icons shows: button positions, the scroll
 * offset and the lists of buttons. updateForSelection stores the current tags, which labelButtons
 * and statusButtons then use to mark the matching entry, so it has to run before them. iconButtons
 * numbers the icons and remembers their identifiers, and identifierForChosenTag turns a chosen
 * number back into an identifier. That lookup uses up the remembered list, so the icon buttons
 * must be built again before the next choice.
 */
#include "app/tools/PLMLabelAndStatusChooser.h"

#include "platform/foundation/Localized.h"

#include <QFileInfo>
#include <QVariantMap>
#include <algorithm>

QList<double> PLMLabelAndStatusChooser::positionsForWidths(const QList<double>& widths, double* rowWidth)
{
    QList<double> positions;
    double x = 0;
    for (double width : widths) {
        positions.append(x);
        x += width + Spacing;
    }
    // The loop adds a gap after the last button too, which is taken off here. Widths of 10 and 20
    // give positions 0 and 10 + Spacing and a row of 30 + Spacing. An empty row is 0, not minus
    // one gap.
    if (rowWidth)
        *rowWidth = widths.isEmpty() ? 0 : x - Spacing;
    return positions;
}

double PLMLabelAndStatusChooser::centredScrollPosition(
    double buttonX, double buttonWidth, double visibleWidth, double rowWidth)
{
    const double x = buttonX - (visibleWidth - buttonWidth) / 2;
    // A 40 wide button at 300 in a 200 wide view gives 220; at 560 in a row of 600 the result 480
    // is cut to 400. The lower limit is applied last, so a row narrower than the view gives 0 and
    // not a negative offset.
    return std::max(0.0, std::min(x, rowWidth - visibleWidth));
}

void PLMLabelAndStatusChooser::updateForSelection(
    bool empty, bool containsRootFolder, qint64 firstLabelTag, qint64 firstStatusTag)
{
    m_enabled = !empty && !containsRootFolder;
    // The tag -1 is also what an entry without a tag gets in tagButtons, so such an entry is the
    // one marked on while the chooser is disabled.
    m_currentLabelTag = m_enabled ? firstLabelTag : -1;
    m_currentStatusTag = m_enabled ? firstStatusTag : -1;
}

namespace {

QList<PLMLabelAndStatusChooser::Button> tagButtons(
    const QVariantList& entries, const QString& nameKey, const QString& tagKey, qint64 current, bool images)
{
    QList<PLMLabelAndStatusChooser::Button> buttons;
    for (const QVariant& value : entries) {
        const QVariantMap entry = value.toMap();
        PLMLabelAndStatusChooser::Button button;
        button.title = entry.value(nameKey).toString();
        button.tag = entry.value(tagKey, -1).toLongLong();
        button.on = button.tag == current;
        button.hasImage = images && button.tag != -1;
        buttons.append(button);
    }
    return buttons;
}

} // namespace

QList<PLMLabelAndStatusChooser::Button> PLMLabelAndStatusChooser::labelButtons(const QVariantList& labels) const
{
    return tagButtons(labels, QStringLiteral("PLMLabelName"), QStringLiteral("PLMLabelTag"), m_currentLabelTag, true);
}

QList<PLMLabelAndStatusChooser::Button> PLMLabelAndStatusChooser::statusButtons(const QVariantList& statuses) const
{
    return tagButtons(
        statuses, QStringLiteral("PLMStatusName"), QStringLiteral("PLMStatusTag"), m_currentStatusTag, false);
}

QList<PLMLabelAndStatusChooser::Button> PLMLabelAndStatusChooser::iconButtons(const QVariantList& iconList,
    const QStringList& recentIdentifiers, const QStringList& unicodeIconNames,
    const std::function<bool(const QString&)>& isUnicodeIconName)
{
    QList<Button> buttons;
    QStringList identifiers;
    const auto addIcon = [&](const QString& title, const QString& identifier, const QString& path) {
        Button button;
        button.title = title;
        button.identifier = identifier;
        button.iconPath = path;
        button.hasImage = true;
        // The tag is the identifier's index, taken before it is appended. The Default button and
        // the headings add no identifier and so do not shift the numbers. An icon listed under
        // both Recent and Icons has two tags that lead to the same identifier.
        button.tag = identifiers.size();
        identifiers.append(identifier);
        buttons.append(button);
    };
    const auto addSection = [&buttons](const char* title) {
        Button label;
        label.title = platform::localized(title);
        label.sectionLabel = true;
        buttons.append(label);
    };
    Button standard;
    standard.title = platform::localized("Default");
    buttons.append(standard);

    bool sections = false;
    if (!recentIdentifiers.isEmpty()) {
        addSection("Recent");
        sections = true;
        for (const QString& recent : recentIdentifiers) {
            bool found = false;
            for (const QVariant& value : iconList) {
                const QVariantMap entry = value.toMap();
                const QString path = entry.value(QStringLiteral("Path")).toString();
                // An entry with a path is matched by file name and only if the file still exists;
                // one without a path is matched by its name.
                if ((!path.isEmpty() && QFileInfo(path).fileName() == recent && QFileInfo::exists(path))
                    || (path.isEmpty() && entry.value(QStringLiteral("Name")).toString() == recent)) {
                    addIcon(entry.value(QStringLiteral("Title")).toString(), recent, path);
                    found = true;
                    break;
                }
            }
            // A recent icon missing from the list is kept only if the caller's test knows it as a
            // Unicode icon. Without a test it is left out.
            if (!found && isUnicodeIconName && isUnicodeIconName(recent))
                addIcon(recent, recent, QString());
        }
    }
    if (!unicodeIconNames.isEmpty()) {
        addSection("Text");
        sections = true;
        for (const QString& name : unicodeIconNames)
            addIcon(name, name, QString());
    }
    // The heading is needed only to set the icons apart from a section above them.
    if (sections)
        addSection("Icons");
    for (const QVariant& value : iconList) {
        const QVariantMap entry = value.toMap();
        const QString path = entry.value(QStringLiteral("Path")).toString();
        addIcon(entry.value(QStringLiteral("Title")).toString(),
            path.isEmpty() ? entry.value(QStringLiteral("Name")).toString() : QFileInfo(path).fileName(), path);
    }
    m_iconIdentifiers = identifiers;
    return buttons;
}

std::optional<QString> PLMLabelAndStatusChooser::identifierForChosenTag(qint64 tag)
{
    // Taking the list out makes each lookup final: a second call with tag 0 finds nothing. A
    // negative tag gives a null string, while a tag past the end gives no value at all, so callers
    // can tell the two apart.
    const QStringList identifiers = std::exchange(m_iconIdentifiers, {});
    if (tag < 0)
        return QString();
    if (tag < identifiers.size())
        return identifiers.at(tag);
    return std::nullopt;
}
