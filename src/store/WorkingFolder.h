#pragma once

#include <QString>

// The folders and files of a working folder, relative to it.
namespace WorkingFolder {

QString iniPath(const QString &workDir);     // kamdor.ini
QString baseDir(const QString &workDir);     // BASE
QString dataDir(const QString &workDir);     // DATA
QString resultDir(const QString &workDir);   // RESULT
QString savesDir(const QString &workDir);    // SAVES
QString excelDir(const QString &workDir);    // EXCEL
QString setCountIni(const QString &workDir); // INI/SET_COUNT.INI

// Makes a fresh working folder: kamdor.ini, BASE with the three empty stores,
// DATA, RESULT, SAVES, EXCEL, INI. Refuses (db::Error) to overwrite a folder's databases.
void create(const QString &workDir);

} // namespace WorkingFolder
