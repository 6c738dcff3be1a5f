/*
 * Turns two fixed tables into the label and status records a new project starts with, and picks a
 * colour for labels added later. Tags are the table positions, so reordering or inserting a row
 * would give existing tags another meaning. The tag -1 record is put in front by hand and has no
 * row in the tables.
 */
#include "PLMDefaultLabelAndStatusLists.h"

#include "platform/foundation/Localized.h"

namespace {

struct DefaultLabel {
    const char* name;
    double red;
    double green;
    double blue;
};

// Tags 0 to 5 in order.
constexpr DefaultLabel kDefaultLabels[] = {
    {"Red", 1.0, 0.76, 0.78},
    {"Orange", 1.0, 0.83, 0.71},
    {"Yellow", 1.0, 0.91, 0.71},
    {"Green", 0.76, 0.95, 0.75},
    {"Blue", 0.75, 0.91, 0.98},
    {"Purple", 0.97, 0.82, 1.0},
};

constexpr const char* kDefaultStatuses[]
    = {"To Do", "In Progress", "First Draft", "Revised Draft", "Final Draft", "Done"};

QColor defaultLabelColor(const DefaultLabel& label)
{
    return QColor::fromRgbF(float(label.red), float(label.green), float(label.blue), 1.0f);
}

} // namespace

QVariantList PLMDefaultLabelList()
{
    QVariantList list {QVariantMap {{PLMLabelTag, qint64(-1)}, {PLMLabelName, platform::localized("No Label")}}};
    qint64 tag = 0;
    for (const DefaultLabel& label : kDefaultLabels) {
        list.append(QVariantMap {{PLMLabelTag, tag++}, {PLMLabelName, platform::localized(label.name)},
            {PLMLabelColor, defaultLabelColor(label)}});
    }
    return list;
}

QVariantList PLMDefaultStatusList()
{
    QVariantList list {QVariantMap {{PLMStatusTag, qint64(-1)}, {PLMStatusName, platform::localized("No Status")}}};
    qint64 tag = 0;
    for (const char* name : kDefaultStatuses)
        list.append(QVariantMap {{PLMStatusTag, tag++}, {PLMStatusName, platform::localized(name)}});
    return list;
}

QColor PLMDefaultLabelColorForTag(quint64 count)
{
    // Position in the default list, "No Label" being position 0; count - 1 wraps for an empty list.
    const quint64 position = ((count - 1) % 6) + 1;
    // Count 1, with just "No Label" present, gives 0 % 6, position 1 and Red; count 7 gives 6 % 6
    // and Red again. The divisor has to match the number of rows in kDefaultLabels.
    return defaultLabelColor(kDefaultLabels[position - 1]);
}
