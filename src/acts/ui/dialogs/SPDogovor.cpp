/*
 * Sets up RegisterList for contracts with five listed columns and a new TfmDogovor as the editor.
 * Because RegisterList reparents that editor to itself, findChild finds it, and the result is kept
 * in fmDogovor.
 */
#include "acts/ui/dialogs/SPDogovor.h"

#include "acts/ui/dialogs/Dogovor.h"

namespace {

const RegisterList::Texts kTexts{"fmSPDogovor", "Справочник договоров", "Создать новый договор", "Удалить договор?"};

} // namespace

TfmSPDogovor::TfmSPDogovor(DataSet &ibDogovor, DataSet &ibOrgan, UserInteraction &ui, QWidget *parent)
    : RegisterList(kTexts, ibDogovor,
                   {{"KOD", "Код"},
                    {"DOG_NUM", "Номер"},
                    {"DOG_DATE", "Дата"},
                    {"STROYKA_NAME", "Наименование стройки"},
                    {"SUMMA", "Сумма"}},
                   new TfmDogovor(ibOrgan, ui), ui, parent),
      fmDogovor(findChild<TfmDogovor *>())
{
}
