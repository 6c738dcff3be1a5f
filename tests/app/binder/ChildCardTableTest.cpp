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

// An item finds its entry through the hash it keeps of its identifier, as its identifier's text does (from a
// file's table or a copy of the text), and again under a new identifier once it is given one.
TEST(ChildCardTable, FindsAnItemsEntryByTheItemAsByItsIdentifier)
{
    const JXBaseNodePointer placed = JXBaseNode::create();
    const JXBaseNodePointer read = JXBaseNode::create();
    PLMChildCardTable table(QVariantMap {{read->uniqueID(), QVariantMap {{PLMCardCoordinateKey, "{3, 4}"}}}});
    EXPECT_EQ(table.storedCoordinate(*read), QPointF(3, 4));
    table.setEntry(*placed, QPointF(1, 2), std::nullopt);
    const QString copy(placed->uniqueID().constData(), placed->uniqueID().size());
    ASSERT_NE(copy.constData(), placed->uniqueID().constData());
    EXPECT_EQ(table.storedCoordinate(copy), QPointF(1, 2));
    EXPECT_EQ(table.storedCoordinate(*placed), QPointF(1, 2));

    const QString old = placed->uniqueID();
    placed->setUniqueID(QStringLiteral("NEW"));
    EXPECT_EQ(placed->uniqueIDHash(), JXBaseNode::hashOfUniqueID(QStringLiteral("NEW")));
    EXPECT_EQ(table.storedCoordinate(*placed), std::nullopt);
    table.setEntry(*placed, QPointF(5, 6), std::nullopt);
    EXPECT_EQ(table.storedCoordinate(QStringLiteral("NEW")), QPointF(5, 6));
    EXPECT_EQ(table.storedCoordinate(old), QPointF(1, 2));
    table.remove(*read);
    // Ordered by identifier, as the file keeps it (a generated identifier starts with a hexadecimal digit).
    EXPECT_EQ(table.variantMap().keys(), QStringList({old, QStringLiteral("NEW")}));
}
