/*
 * Fills the estimate store with a fixed tree of projects (STROYKA), their objects (OBEKT) and
 * their estimates (SMETA). addDemoTree walks demoTree() depth-first and takes each key from its
 * generator just before the insert, so every child row can name its parent's key. All rows go
 * through the one connection and are committed together at the end.
 */
#include "estimates/DemoFolder.h"

#include "common/db/Connection.h"

#include <vector>

namespace {

struct DemoObekt
{
    const char *name;
    std::vector<const char *> estimates;
};

struct DemoStroyka
{
    const char *num;
    const char *name;
    std::vector<DemoObekt> objects;
};

// The tree is a function-local static, built on the first call and shared after that. It holds two
// projects, one with three objects and one with two.
const std::vector<DemoStroyka> &demoTree()
{
    static const std::vector<DemoStroyka> tree{
        {"12/24",
         "Жилой дом по улице Навои, 5",
         {{"Подземная часть", {"Земляные работы", "Фундаменты"}},
          {"Надземная часть", {"Стены и перегородки", "Кровля", "Отделочные работы"}},
          {"Наружные сети", {"Водопровод и канализация"}}}},
        {"07/25",
         "Школа на 600 мест в махалле Истиклол",
         {{"Главный корпус", {"Общестроительные работы", "Электроосвещение"}},
          {"Благоустройство территории", {"Покрытия площадок"}}}},
    };
    return tree;
}

} // namespace

namespace DemoFolder {

void addDemoTree(db::Connection &connection)
{
    db::Connection *smeta = &connection;
    for (const DemoStroyka &s : demoTree()) {
        const int64_t stroyka = smeta->nextId(QStringLiteral("GEN_STROYKA_ID"));
        smeta->execute(QStringLiteral("INSERT INTO STROYKA (KOD, NUM, NAME) VALUES (?, ?, ?)"),
                       {stroyka, QString::fromUtf8(s.num), QString::fromUtf8(s.name)});
        // Object numbers start again at 1 for each project, and estimate numbers start again at 1
        // for each object.
        int objectNumber = 0;
        for (const DemoObekt &o : s.objects) {
            const int64_t obekt = smeta->nextId(QStringLiteral("GEN_OBEKT_ID"));
            smeta->execute(QStringLiteral("INSERT INTO OBEKT (KOD, KOD_STROYKA, NAME) VALUES (?, ?, ?)"),
                           {obekt, stroyka, QString::fromUtf8(o.name)});
            ++objectNumber;
            // The estimate number is pre-incremented inside the argument. The object number was
            // incremented just above it. So the first estimate of a project's second object gets
            // "02-02-01", both parts padded to two digits.
            int estimateNumber = 0;
            // Local estimates are numbered chapter-object-estimate; their acts take the number.
            for (const char *e : o.estimates)
                smeta->execute(QStringLiteral("INSERT INTO SMETA (KOD, KOD_OBEKT, NUM, NAME) VALUES (?, ?, ?, ?)"),
                               {smeta->nextId(QStringLiteral("GEN_SMETA_ID")), obekt,
                                QStringLiteral("02-%1-%2")
                                    .arg(objectNumber, 2, 10, QLatin1Char('0'))
                                    .arg(++estimateNumber, 2, 10, QLatin1Char('0')),
                                QString::fromUtf8(e)});
        }
    }
    // The inserts of the whole tree are committed together only here.
    smeta->commit();
}

} // namespace DemoFolder
