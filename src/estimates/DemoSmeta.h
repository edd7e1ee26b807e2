#pragma once

#include <QString>

class UserInteraction;

namespace db {
class Connection;
}

namespace DemoSmeta {

// Adds to a fresh demo working folder two sample estimate workbooks, one in each
// layout ("Пример сметы.xlsx", "Пример сметы для Kamdor.xlsx"), and a project whose
// two estimates are loaded from them and processed. The estimates are made from
// the demo normative base (DemoNormBase), which the settings must name.
// Throws AppError on failure.
void addDemoSmetas(const QString &workDir, db::Connection &smeta, UserInteraction &ui);

QString plainWorkbookName();
QString preparedWorkbookName();

} // namespace DemoSmeta
