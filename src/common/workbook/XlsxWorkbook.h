#pragma once

#include "common/workbook/Workbook.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace workbook {

class ZipPackage;

// An Office Open XML workbook (.xlsx, .xlsm). Parts are found through the
// package's relationships, whether their targets are relative or absolute.
class XlsxWorkbook : public Workbook
{
public:
    XlsxWorkbook(const QString &path, std::unique_ptr<ZipPackage> package);
    ~XlsxWorkbook() override;

protected:
    void readSheet(int index, SheetGridBuilder &cells) override;

private:
    void loadSharedParts();

    std::unique_ptr<ZipPackage> m_package;
    QStringList m_sheetParts;
    QString m_stylesPart;
    QString m_sharedStringsPart;
    bool m_date1904 = false;
    bool m_sharedPartsLoaded = false;
    QStringList m_sharedStrings;
    std::vector<bool> m_dateStyles;
};

} // namespace workbook
