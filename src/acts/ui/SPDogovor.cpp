/*
 * Contract register: a RegisterList over ibDogovor showing KOD, number, date, project name and
 * sum, with a TfmDogovor edit form. fmDogovor is that form, found among the list's children after
 * the base is built.
 */
#include "acts/ui/SPDogovor.h"

#include "acts/ui/Dogovor.h"

namespace {

const RegisterList::Texts kTexts{"fmSPDogovor", "Справочник договоров", "Создать новый договор", "Удалить договор?"};

} // namespace

TfmSPDogovor::TfmSPDogovor(DataSet &ibDogovor, DataSet &ibOrgan, UserInteraction &ui, QWidget *parent)
    : RegisterList(kTexts, ibDogovor,
                   {QStringLiteral("KOD"), QStringLiteral("DOG_NUM"), QStringLiteral("DOG_DATE"),
                    QStringLiteral("STROYKA_NAME"), QStringLiteral("SUMMA")},
                   new TfmDogovor(ibOrgan, ui), ui, parent),
      fmDogovor(findChild<TfmDogovor *>())
{
}
