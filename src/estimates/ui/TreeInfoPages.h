#pragma once

#include "estimates/SmetaTree.h"

#include <QTabWidget>

class DataSet;
class QLineEdit;

// The information pages "Стройка", "Объект" and "Смета" (pcTreeInfo): the key, number and
// name of the row a dataset of the tree stands on, read-only; the estimate's status too.
class TreeInfoPages : public QTabWidget
{
    Q_OBJECT

public:
    explicit TreeInfoPages(QWidget *parent = nullptr);

    // Follows the datasets' current rows (nullptr: shows nothing).
    void bind(DataSet *stroyka, DataSet *obekt, DataSet *smeta);
    void showPage(TreeLevel level);

private:
    struct Page
    {
        QWidget *sheet = nullptr;
        DataSet *dataSet = nullptr;
        std::vector<std::pair<QString, QLineEdit *>> fields;
    };

    void addPage(Page &page, const char *sheetName, const char *caption, const char *prefix, bool withStatus);
    void follow(Page &page, DataSet *dataSet);
    static void refresh(const Page &page);

    Page m_stroyka, m_obekt, m_smeta;
};
