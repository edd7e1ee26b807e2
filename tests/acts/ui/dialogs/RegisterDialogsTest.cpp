/*
 * These tests check the register dialogs for contracts, organisations, a project's contract,
 * source-data coefficients, a new month and the calendar. They use a main window fixture backed by
 * real database files. Registers seeds one project row before the window starts and adds two
 * organisations after it. Each test sets up whenModal for a dialog type before it triggers the
 * action that opens that dialog, and the callback drives the dialog while it is modal. committed()
 * reads through a new connection to the database file, so each check sees what reached the file.
 */
#include "ui/MainWindowFixture.h"

#include "acts/registers/OrganRegister.h"
#include "acts/AktCalendar.h"
#include "acts/ui/dialogs/AktKoof.h"
#include "acts/ui/dialogs/AktStroykaEdit.h"
#include "acts/ui/dialogs/CreateAktMonth.h"
#include "common/ui/MyCalendar.h"
#include "acts/ui/dialogs/Dogovor.h"
#include "acts/ui/dialogs/Organ.h"
#include "acts/ui/dialogs/SPDogovor.h"
#include "acts/ui/dialogs/SPOrgan.h"
#include "ScopedRegionalFormat.h"
#include "kamdor/ui/MainActions.h"
#include "ui/WhenModal.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Registers
{
    // Members are built in declaration order, so the comma decimal separator is in force before
    // the fixture starts and stays until after it is torn down; it makes typed "1500,25" read as
    // 1500.25.
    ScopedRegionalFormat comma{u','};
    MainWindowFixture f;
    // Keys returned by AddOrgan for the customer and the contractor; fillContract picks them in
    // the combo boxes by item data.
    int zakaz = 0, podr = 0;

    Registers()
    {
        // The project row goes in through fill, before start, so it is present once the window is
        // up.
        f.fill([](ConstructionRows &, db::Connection &c) {
            c.execute("INSERT INTO AKT_STROYKA (KOD, NUM, NAME) VALUES (GEN_ID(GEN_AKT_STROYKA_ID, 1), '5', 'ШКОЛА')");
        });
        f.start();
        zakaz = AddOrgan(*f.dm->ibdbSpuser(), {{"NAME", "ХОКИМИЯТ"}});
        podr = AddOrgan(*f.dm->ibdbSpuser(), {{"NAME", "КУРУВЧИ"}});
        // The organisations were added after start, so the organisation register is opened again
        // to hold both rows.
        f.registers().ibOrgan()->open();
        // Row 0 is the seeded ШКОЛА project, the one the project-edit and coefficient actions work
        // on.
        f.registers().ibAktStroyka()->setCurrentRow(0);
    }
    // Each row becomes its cells joined by '|', and rows are joined by '\n'; a NULL cell reads as
    // empty, as in "ХОКИМИЯТ|", and no rows gives "".
    QString committed(const char *db, const QString &sql) const
    {
        auto c = db::Connection::open({WorkingFolder::baseDir(f.dir.path()) + "/" + db + ".FDB"});
        db::Cursor r = c->query(sql);
        QStringList rows;
        while (r.next()) {
            QStringList cells;
            for (int i = 0; i < r.columnCount(); ++i)
                cells << r.toString(i);
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }
    // Takes a pointer to a MainActions member and returns that action of the running window.
    QAction *action(QAction *MainActions::*member) const { return f.window->actions().*member; }
};

// Fills every field the editor needs but leaves the end date, which the saved row later shows as
// an empty DATE_END.
void fillContract(TfmDogovor *d, int zakaz, int podr)
{
    d->edDogNum->setText("Д-12");
    d->deDogDate->setDate(QDate(2024, 3, 1));
    d->cbZakaz->setCurrentIndex(d->cbZakaz->findData(zakaz));
    d->cbPodr->setCurrentIndex(d->cbPodr->findData(podr));
    d->edSumma->setText("1500,25");
    d->edStroykaName->setText("Школа №5");
}

} // namespace

TEST(RegisterDialogs, ContractEditorSavesANewContractAndCancelDropsIt)
{
    Registers r;
    TfmSPDogovor list(*r.f.registers().ibDogovor(), *r.f.registers().ibOrgan(), r.f.ui);
    QHeaderView *header = list.dbgRegister->horizontalHeader();
    QStringList shown;
    // Walks the header by visual position and maps each one to its logical section, so the check
    // covers the shown order and skips hidden columns.
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            shown << header->model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{"Код", "Номер", "Дата", "Наименование стройки", "Сумма"}));

    // The callback never accepts, so the editor closes without OK and neither the table nor the
    // register gains a row.
    whenModal<TfmDogovor>([](TfmDogovor *d) { d->edDogNum->setText("ОТМЕНА"); });
    list.actNew->trigger();
    EXPECT_EQ(r.committed("SPUSER", "SELECT COUNT(*) FROM DOGOVOR"), "0");
    EXPECT_EQ(r.f.registers().ibDogovor()->recordCount(), 0);

    // Without a customer the contract is not saved and the editor stays open.
    whenModal<TfmDogovor>([&](TfmDogovor *d) {
        // Index -1 clears the customer, so accept refuses and shows the single message checked
        // below.
        d->cbZakaz->setCurrentIndex(-1);
        d->accept();
        EXPECT_TRUE(d->isVisible());
        fillContract(d, r.zakaz, r.podr);
        d->accept();
    });
    list.actNew->trigger();
    EXPECT_EQ(r.f.ui.texts(), QStringList{"Укажите заказчика и подрядчика."});
    // The sum typed with a comma is stored as 1500.25, and the untouched end date is stored empty.
    EXPECT_EQ(r.committed("SPUSER", "SELECT DOG_NUM, DOG_DATE, DATE_END, KOD_ORGAN_ZAKAZ, KOD_ORGAN_PODR, SUMMA, "
                                    "STROYKA_NAME FROM DOGOVOR"),
              QStringLiteral("Д-12|2024-03-01||%1|%2|1500.25|Школа №5").arg(r.zakaz).arg(r.podr));
    // After saving, the list's current row is the new contract.
    EXPECT_EQ(list.currentKod(), r.f.registers().ibDogovor()->integer("KOD"));
}

TEST(RegisterDialogs, OrganisationAddedFromTheContractBecomesItsCustomer)
{
    Registers r;
    TfmSPDogovor list(*r.f.registers().ibDogovor(), *r.f.registers().ibOrgan(), r.f.ui);
    // The organisation callback is set up inside the contract callback, before butZakazNew opens
    // the organisation dialog from the contract editor.
    whenModal<TfmDogovor>([&](TfmDogovor *d) {
        whenModal<TfmOrgan>([](TfmOrgan *o) {
            o->edit("NAME")->setText("НОВЫЙ ЗАКАЗЧИК");
            o->edit("BUHGALTER")->setText("Каримова");
            o->findChild<QPushButton *>("butOk")->click();
        });
        d->butZakazNew->click();
        EXPECT_EQ(d->cbZakaz->currentText(), "НОВЫЙ ЗАКАЗЧИК");
        d->cbPodr->setCurrentIndex(d->cbPodr->findData(r.podr));
        d->accept();
    });
    list.actNew->trigger();
    EXPECT_EQ(r.committed("SPUSER", "SELECT O.NAME, O.BUHGALTER FROM DOGOVOR D JOIN ORGAN O ON O.KOD = D.KOD_ORGAN_ZAKAZ"),
              "НОВЫЙ ЗАКАЗЧИК|Каримова");
}

TEST(RegisterDialogs, ProjectContractChosenInTheDialogIsSavedWithItsOrganisations)
{
    Registers r;
    // The action opens the editor for the current project, ШКОЛА.
    whenModal<TfmAktStroykaEdit>([&](TfmAktStroykaEdit *e) {
        EXPECT_EQ(e->edName->text(), "ШКОЛА");
        whenModal<TfmDogovor>([&](TfmDogovor *d) {
            // A contract begun here carries today's dates and the project's name.
            EXPECT_EQ(d->deDogDate->date(), QDate::currentDate());
            EXPECT_EQ(d->edStroykaName->text(), "ШКОЛА");
            fillContract(d, r.zakaz, r.podr);
            d->accept();
        });
        e->butDogovorNew->click();
        EXPECT_EQ(e->lbDogNum->text(), "Д-12");
        EXPECT_EQ(e->lbZakaz->text(), "ХОКИМИЯТ");
        e->edNum->setText("12");
        e->accept();
    });
    r.action(&MainActions::actDogovorAktStroyka)->trigger();
    // The project stores the contract's key along with that contract's customer and contractor as
    // its own organisations.
    EXPECT_EQ(r.committed("SMETA", "SELECT NUM, KOD_DOGOVOR, KOD_ORGAN_ZAK, KOD_ORGAN_GEN FROM AKT_STROYKA"),
              QStringLiteral("12|%1|%2|%3").arg(r.f.registers().ibDogovor()->integer("KOD")).arg(r.zakaz).arg(r.podr));
    EXPECT_EQ(r.f.registers().ibAktStroyka()->text("NUM"), "12");
}

TEST(RegisterDialogs, SourceDataAreSavedOnOkAndKeptOnCancel)
{
    Registers r;
    whenModal<TfmAktKoof>([](TfmAktKoof *k) {
        EXPECT_EQ(k->edit("SkladMat")->text(), "0");
        EXPECT_EQ(k->focusWidget(), k->edit("SkladMat"));
        k->edit("SkladMat")->setText("2,5");
        k->edit("zNDS")->setText("12");
        // A value that is not a number is saved as 0, as the zRisk=0 check shows.
        k->edit("zRisk")->setText("не число");
        k->findChild<QPushButton *>("butOk")->click();
    });
    r.action(&MainActions::actIDataAktStroyka)->trigger();
    const QString saved = r.committed("SMETA", "SELECT KOOF FROM AKT_STROYKA");
    // KOOF holds key=value lines separated by CRLF, and SkladMat keeps its comma as typed.
    EXPECT_TRUE(saved.startsWith("SkladMetal=0\r\nSkladObo=0\r\nSkladMat=2,5\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nzRisk=0\r\nzNDS=12\r\n")) << saved.toStdString();

    whenModal<TfmAktKoof>([](TfmAktKoof *k) {
        EXPECT_EQ(k->edit("SkladMat")->text(), "2,5");
        k->edit("SkladMat")->setText("99");
        k->findChild<QPushButton *>("butCancel")->click();
    });
    r.action(&MainActions::actIDataAktStroyka)->trigger();
    EXPECT_EQ(r.committed("SMETA", "SELECT KOOF FROM AKT_STROYKA"), saved);

    IDataType koof;
    koof.SkladMat = 1;
    TfmAktKoof dialog;
    // The callback edits without pressing OK, so ShowKoof returns 2 and leaves the passed SkladMat
    // at 1.
    whenModal<TfmAktKoof>([](TfmAktKoof *k) { k->edit("SkladMat")->setText("7"); });
    EXPECT_EQ(dialog.ShowKoof(koof), 2);
    EXPECT_EQ(koof.SkladMat, 1);
}

TEST(RegisterDialogs, OrganisationIsDeletedOnlyWhenConfirmed)
{
    Registers r;
    TfmSPOrgan list(*r.f.registers().ibOrgan(), r.f.ui);
    // Row 0 is ХОКИМИЯТ, the first organisation added.
    r.f.registers().ibOrgan()->setCurrentRow(0);
    // The first answer No keeps the row; only the second delete, answered Yes, removes it, and
    // both ask the question.
    r.f.ui.answer(UserInteraction::Button::No);
    list.actDelete->trigger();
    r.f.ui.answer(UserInteraction::Button::Yes);
    list.actDelete->trigger();
    EXPECT_EQ(r.f.ui.texts(), (QStringList{"Удалить организацию?", "Удалить организацию?"}));
    EXPECT_EQ(r.committed("SPUSER", "SELECT NAME FROM ORGAN"), "КУРУВЧИ");
}

TEST(RegisterDialogs, MonthDialogListsYearsAndMonthsOfTheReferenceBooks)
{
    Registers r;
    // The year goes in after the seeded ones, so it becomes the last item in the combo.
    r.f.dm->ibdbSprav()->execute("INSERT INTO SP_YEAR (KOD, NAME) VALUES (90, '2031')");
    const AktCalendar books = AktCalendar::read(*r.f.dm->ibdbSprav());
    TfmCreateAktMonth month(books);
    EXPECT_EQ(month.windowTitle(), "Новый месяц");
    ASSERT_EQ(month.cbYear->count(), books.yearNames().size());
    EXPECT_EQ(month.cbYear->itemText(0), "2006");
    EXPECT_EQ(month.cbYear->itemText(month.cbYear->count() - 1), "2031");
    ASSERT_EQ(month.cbMonth->count(), 12);
    EXPECT_EQ(month.cbMonth->itemText(0), books.monthNames().front());

    TfmCalendar calendar;
    whenModal<TfmCalendar>([](TfmCalendar *c) {
        c->MonthCalendar->setSelectedDate(QDate(2024, 5, 17));
        c->accept();
    });
    // ShowCalendar moves the dialog to the given point and returns the dialog's result.
    EXPECT_EQ(calendar.ShowCalendar(QPoint(40, 60)), QDialog::Accepted);
    EXPECT_EQ(calendar.MonthCalendar->selectedDate(), QDate(2024, 5, 17));
    EXPECT_EQ(calendar.pos(), QPoint(40, 60));
}

TEST(RegisterDialogs, OrganisationEditedInTheListIsSavedOnOkOnly)
{
    Registers r;
    TfmSPOrgan list(*r.f.registers().ibOrgan(), r.f.ui);
    r.f.registers().ibOrgan()->setCurrentRow(1);
    // Row 1 is КУРУВЧИ. This callback does not accept, so the register keeps the old name.
    whenModal<TfmOrgan>([](TfmOrgan *o) {
        EXPECT_EQ(o->edit("NAME")->text(), "КУРУВЧИ");
        o->edit("NAME")->setText("НЕ СОХРАНЯТЬ");
    });
    list.actEdit->trigger();
    EXPECT_EQ(r.f.registers().ibOrgan()->text("NAME"), "КУРУВЧИ");

    whenModal<TfmOrgan>([](TfmOrgan *o) {
        o->edit("NAME")->setText("ООО КУРУВЧИ");
        o->edit("TELEFON")->setText("71 200-00-00");
        o->accept();
    });
    list.actEdit->trigger();
    EXPECT_EQ(r.committed("SPUSER", "SELECT NAME, TELEFON FROM ORGAN ORDER BY KOD"),
              "ХОКИМИЯТ|\nООО КУРУВЧИ|71 200-00-00");
}
