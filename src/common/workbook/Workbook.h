#pragma once

#include "common/workbook/SheetGrid.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace workbook {

class SheetGridBuilder;

// An open workbook of any of the formats read (.xlsx, .ods, .xls); which one is
// told by the file's content, not by its name. Only worksheets are listed:
// chart sheets hold no cells.
class Workbook
{
public:
    // Throws WorkbookError when the file is missing, no workbook, damaged or encrypted.
    static std::unique_ptr<Workbook> open(const QString &path);

    virtual ~Workbook() = default;

    const QString &path() const { return m_path; }
    const QStringList &sheetNames() const { return m_sheetNames; }

    // Finds a sheet by name without regard to case and makes it the active one;
    // false (the active sheet unchanged) when there is none. The first sheet is active at first.
    bool ActivateSheet(const QString &name);

    // The used area of the active sheet. Throws WorkbookError when its part is damaged.
    SheetGrid readActiveSheet();

protected:
    explicit Workbook(QString path) : m_path(std::move(path)) {}

    virtual void readSheet(int index, SheetGridBuilder &cells) = 0;
    [[noreturn]] void damaged() const;

    QStringList m_sheetNames;

private:
    QString m_path;
    int m_activeSheet = 0;
};

} // namespace workbook
