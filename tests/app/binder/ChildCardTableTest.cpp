#include "app/binder/PLMCardInfo.h"
#include "app/binder/PLMChildCardTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A step applied alike to the table and to a plain map kept by the card functions the collections use.
struct Step {
    const char* name;
    std::function<void(PLMChildCardTable&, QVariantMap&)> apply;
};

void place(PLMChildCardTable& table, QVariantMap& map, const QString& uuid, std::optional<QPointF> coordinate,
    std::optional<QDateTime> stamp)
{
    const std::optional<QPointF> stored = table.setEntry(uuid, coordinate, stamp);
    PLMCardInfo::setEntry(map, uuid, coordinate, stamp);
    EXPECT_EQ(stored, PLMCardInfo::storedCoordinate(map, uuid));
}

} // namespace

// Whatever is changed, the table answers each card and gives the file's form as the plain map does; equality
// holds in both of its states (the file's form made, or dropped by a change).
TEST(ChildCardTable, FollowsEveryChangeAsThePlainTableDoes)
{
    const QDateTime early = QDateTime::fromSecsSinceEpoch(42, Qt::UTC);
    const QDateTime late = QDateTime::fromSecsSinceEpoch(4200, Qt::UTC);
    const QVariantMap read {
        {QStringLiteral("C"), QVariantMap {{PLMCardCoordinateKey, QStringLiteral("{1.5, 2}")}}},
        {QStringLiteral("D"), QVariantMap {{PLMCardTimeStampKey, early}, {QStringLiteral("other"), 3}}},
        // A damaged file's entry is kept as it is until a card is placed there.
        {QStringLiteral("E"), 5},
        {QStringLiteral("G"), QVariantMap {{PLMCardTimeStampKey, QStringLiteral("yesterday")}}},
    };
    PLMChildCardTable table(read);
    QVariantMap map = read;
    const QList<Step> steps {
        {"as read", [](auto&, auto&) {}},
        {"new card", [&](auto& t, auto& m) { place(t, m, QStringLiteral("A"), QPointF(1.0 / 3, -2), late); }},
        {"place kept, stamp changed", [&](auto& t, auto& m) { place(t, m, QStringLiteral("C"), {}, late); }},
        {"stamp kept, place given", [&](auto& t, auto& m) { place(t, m, QStringLiteral("D"), QPointF(4, 5), {}); }},
        {"damaged entry placed", [&](auto& t, auto& m) { place(t, m, QStringLiteral("E"), QPointF(), early); }},
        {"removed", [](auto& t, auto& m) { t.remove(QStringLiteral("C")), m.remove(QStringLiteral("C")); }},
        {"missing removed", [](auto& t, auto& m) { t.remove(QStringLiteral("Z")), m.remove(QStringLiteral("Z")); }},
        {"entry without place", [&](auto& t, auto& m) { place(t, m, QStringLiteral("B"), {}, {}); }},
        {"text for a date replaced", [&](auto& t, auto& m) { place(t, m, QStringLiteral("G"), {}, early); }},
        {"not a number", [&](auto& t, auto& m) { place(t, m, QStringLiteral("A"), QPointF(qQNaN(), -qInf()), {}); }},
        {"far and near", [&](auto& t, auto& m) { place(t, m, QStringLiteral("B"), QPointF(1e300, -1e-7), {}); }},
        {"other keys kept", [&](auto& t, auto& m) { place(t, m, QStringLiteral("D"), QPointF(-1, 0.1), late); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(table, map);
        EXPECT_TRUE(table == map);
        QVariantMap other = map;
        other.insert(QStringLiteral("F"), QVariantMap());
        EXPECT_FALSE(table == other);
        for (const QString& uuid : {"A", "B", "C", "D", "E", "G", "Z"}) {
            EXPECT_EQ(table.storedCoordinate(uuid), PLMCardInfo::storedCoordinate(map, uuid)) << uuid.toStdString();
            EXPECT_EQ(table.timeStamp(uuid), PLMCardInfo::timeStamp(map, uuid)) << uuid.toStdString();
            EXPECT_EQ(table.entry(uuid), map.contains(uuid) ? std::optional(map.value(uuid)) : std::nullopt);
        }
        EXPECT_EQ(table.variantMap(), map);
        EXPECT_EQ(table.variantMap().keys(), map.keys());
        EXPECT_EQ(table.isEmpty(), map.isEmpty());
    }
    EXPECT_TRUE(PLMChildCardTable() == QVariantMap());
    EXPECT_TRUE(PLMChildCardTable().isEmpty());
}
