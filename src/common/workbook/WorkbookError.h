#pragma once

#include "common/AppError.h"

namespace workbook {

// A workbook that cannot be read. message() is the Russian text for the user,
// naming the file; reason() tells the cases apart for callers and tests.
class WorkbookError : public AppError
{
public:
    enum class Reason {
        Missing,     // no such file
        Unreadable,  // the file cannot be opened (access, a folder)
        NotWorkbook, // neither .xlsx, .ods nor .xls by its content
        Damaged,     // the right kind of file, but broken
        Encrypted,   // protected by a password
        NoSheets,    // holds no worksheet
    };

    WorkbookError(Reason reason, const QString &path);

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

} // namespace workbook
