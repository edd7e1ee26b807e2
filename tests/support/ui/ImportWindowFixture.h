#pragma once

#include "ui/MainWindowFixture.h"
#include "NormBaseFixture.h"
#include "ui/WhenModal.h"

#include "estimates/ConstructionTree.h"
#include "common/IniFile.h"
#include "estimates/SmetaWorkbookWriter.h"
#include "common/normbase/NormBaseSettings.h"
#include "estimates/ui/ExcelToGrid.h"
#include "estimates/ui/LoadSmetaTabs.h"
#include "estimates/ui/SmetaTreeController.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

// The main window on a working folder with one estimate, a normative base in the folder
// BaseNorm named by kamdor.ini, and estimate workbooks written on demand.
struct ImportWindowFixture : MainWindowFixture
{
    int kod = 0;

    ImportWindowFixture()
    {
        NormBaseWriter::write(dir.file("BaseNorm"), smallNormBase());
        IniFile ini(WorkingFolder::iniPath(dir.path()));
        ini.writeString(QStringLiteral("CONFIG"), NormBaseSettings::DirKey, QStringLiteral("BaseNorm"));
        ini.sync();
        fill([this](ConstructionRows &rows, db::Connection &) {
            kod = rows.smeta(rows.obekt(rows.stroyka("Стройка"), "Объект"), "Смета");
        });
    }

    // Starts the window with the estimate selected.
    void startOnEstimate()
    {
        start();
        ASSERT_TRUE(window->treeController().selectNode(TreeLevel::Smeta, kod));
    }

    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }
    QTabWidget *pcSmetaView() const { return window->findChild<QTabWidget *>("pcSmetaView"); }

    // The status text of an estimate's node.
    QString treeStatus(int smeta) const
    {
        SmetaTreeModel &tree = window->constructionTree()->mtbSmetaTree();
        const QModelIndex node = tree.find(TreeLevel::Smeta, smeta);
        return tree.data(tree.index(node.row(), SmetaTreeModel::ColStatusName, node.parent())).toString();
    }

    // Two items: E1-1-1 is a rate of the normative base, Х-999 is in no book. Each has a resource.
    static ParsedSmeta sample()
    {
        ParsedSmeta s;
        const auto item = [&s](const char *code, const char *name, const char *resource) {
            LoadItemRec i;
            i.NUM = int(s.items.size()) + 1;
            i.KODE = QString::fromUtf8(code);
            i.NAME = QString::fromUtf8(name);
            i.KODI = QStringLiteral("м3");
            i.KOL = 2;
            i.PRICE = Money::fromDouble(10);
            i.SUMMA = Money::fromDouble(20);
            LoadResRec r;
            r.NUM = 1;
            r.KODR = QStringLiteral("021950");
            r.NAME = QString::fromUtf8(resource);
            r.KODI = QStringLiteral("чел.-ч");
            r.NORMAR = 1.5;
            r.RASHOD = 3;
            r.PRICE = Money::fromDouble(4);
            r.SUMMA = Money::fromDouble(12);
            i.resources.push_back(r);
            s.items.push_back(i);
            ++s.resourceCount;
        };
        item("E1-1-1", "Разработка грунта", "Затраты труда");
        item("Х-999", "Работа без расценки", "Затраты труда");
        s.itog.SUMMA = QStringLiteral("40");
        return s;
    }

    QString workbook(const QString &name, SmetaLayout layout) const
    {
        const QString path = dir.file(name);
        WriteSmetaWorkbook(path, QStringLiteral("Проверка"), sample(), layout);
        return path;
    }

    // Triggers a load command with the file chosen and the preview closed with "Ок" or
    // "Отмена"; returns the number of sheet rows the preview showed (0 when it was not shown).
    int load(const char *command, const QString &file, bool acceptPreview)
    {
        ui.chooseFile(file);
        auto shownRows = std::make_shared<int>(0);
        whenModal<TfmExcelToGrid>([acceptPreview, shownRows](TfmExcelToGrid *preview) {
            *shownRows = preview->maxRow();
            (acceptPreview ? preview->butOk : preview->butCancel)->click();
        });
        action(command)->trigger();
        return *shownRows;
    }
};
