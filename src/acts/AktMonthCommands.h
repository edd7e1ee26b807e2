#pragma once

#include "calc/TypesPTO.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}
class UserInteraction;

// The month view's commands on one act. Each runs in one transaction: it commits all
// it wrote or, on a failure, nothing. A command that asks first returns std::nullopt
// when the user says No; otherwise the number of rows it changed.
// Every volume it sets marks the line as entered (STATUS 1) and its resources follow.

// A line of the act: by its number in the estimate (the first line so numbered), or
// by its NAKOP_RAB key. MonthError when none matches.
struct AktLineRef
{
    AktLineRef(int numSmeta) : num(numSmeta) {}
    static AktLineRef byKod(int kodNakopRab)
    {
        AktLineRef ref(0);
        ref.kod = kodNakopRab;
        return ref;
    }
    int num = 0;
    int kod = 0;
};

// The month's volume of a line.
int SetAktVolume(db::Connection &work, int kodAkt, AktLineRef line, double kol);
// F5: the estimate volume.
int CopyEstimateVolume(db::Connection &work, int kodAkt, AktLineRef line);
// F6: the volume still open at the start of the month.
int CopyRemainingVolume(db::Connection &work, int kodAkt, AktLineRef line);
// The month's unit price of a line; its amount and its resources follow.
void SetAktLinePrice(db::Connection &work, int kodAkt, int kodNakopRab, Money price);
// "Проставить остаточные объемы": every line gets its estimate volume less its volume in
// every act, this one included; so a second run sets 0.
std::optional<int> SetRemainingVolumes(db::Connection &work, int kodAkt, UserInteraction &ui);

// "Проставить процент выполненных работ": the percent text with the regional decimal
// separator; a range selects the lines numbered from..to in the estimate ("Выборочно"),
// none all of them ("Ко всем работам"). A text that is no number changes nothing.
struct PercentRange
{
    int from = 0, to = 0;
};
int SetPercentVolumes(db::Connection &work, int kodAkt, const QString &percentText,
                      std::optional<PercentRange> range, UserInteraction &ui);

// A resource's price edited in a line's resource panel; its amount follows.
void SetResourcePrice(db::Connection &work, int kodNakopRes, Money price);
// The resource panel of a line closed after the user changed a price in it: a work item's unit price is taken from its
// resources and the line saved, its amount and its resources' consumption following.
// True when the line was repriced.
bool RepriceFromResources(db::Connection &work, int kodAkt, int kodNakopRab);

// "Утвердить стоимость ресурса для всех работ" from the resource kodr of the line num
// (with its price set to price first, when given).
std::optional<int> ApproveResPrice(db::Connection &work, int kodAkt, int num, const QString &kodr,
                                   std::optional<Money> price, UserInteraction &ui);
// "Пересчетать все работы".
std::optional<int> RecountAllLines(db::Connection &work, int kodAkt, UserInteraction &ui);
// "Не использовать ресурс для расчета" (exclude) and "Использовать ресурс для расчета".
std::optional<int> SetResourceCounted(db::Connection &work, int kodAkt, const QString &kodr, bool counted,
                                      UserInteraction &ui);
// A material's price edited in the material list: its price mark becomes 1.
void SetMaterialPrice(db::Connection &work, int kodNakopMat, Money price);
// "Проставить цены в работы".
std::optional<int> CarryMaterialPrices(db::Connection &work, int kodAkt, UserInteraction &ui);
// The material list rebuilt from the act's lines and resources.
int RebuildMaterials(db::Connection &work, int kodAkt, UserInteraction &ui);
// "Расчет итога" and "Расчитать смету".
int CountAktTotals(db::Connection &work, int kodAkt, const IDataType &koof, UserInteraction &ui);
int CountSmetaTotals(db::Connection &work, int kodAktSmeta, const IDataType &koof, UserInteraction &ui);
// An estimate opened for the first time: without totals rows it gets its five whole rows and
// its totals, in one transaction; one with rows is left as it is.
void CountNewSmetaTotals(db::Connection &work, int kodAktSmeta, const IDataType &koof, UserInteraction &ui);
