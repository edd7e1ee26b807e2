/*
 * The organisation list with three columns and a TfmOrgan editor, which is found again as a child
 * after RegisterList reparents it.
 */
#include "acts/ui/dialogs/SPOrgan.h"

#include "acts/ui/dialogs/Organ.h"

namespace {

const RegisterList::Texts kTexts{"fmSPOrgan", "Справочник организаций", "Новая организация", "Удалить организацию?"};

} // namespace

TfmSPOrgan::TfmSPOrgan(DataSet &ibOrgan, UserInteraction &ui, QWidget *parent)
    : RegisterList(kTexts, ibOrgan, {{"KOD", "Код"}, {"NAME", "Наименование"}, {"TELEFON", "Телефон"}},
                   new TfmOrgan(ui), ui, parent),
      fmOrgan(findChild<TfmOrgan *>())
{
}
