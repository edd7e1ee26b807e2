/*
 * Builds result file paths as folder/project/object/file.xls. Each folder and file name is joined
 * from a record's key, number and name fields and passed through cutName. The report kind picks
 * which record level names the file and in which folder it lies.
 */
#include "reports/ResultFiles.h"

#include "common/text/TextRoutines.h"

namespace {

constexpr int MaxNameLength = 60;

QString cutName(const QString &name)
{
    // The cut comes after the character replacement and before the trim, so a name cut at a blank
    // does not end with one.
    return TrimBlanksRight(TrimBlanksLeft(SafeFileName(name).left(MaxNameLength)));
}

QString joined(const QStringList &parts)
{
    // The joined string is cut to 60 characters as a whole, so a long early part can push later
    // parts out of the name.
    return cutName(parts.join(u'_'));
}

} // namespace

QString GetResultFileName(const QString &folder, const ExcelAktInfoRec &info, int kind)
{
    const QString projectDir = folder + u'/' + joined({info.StrKod, info.StrName});
    const QString objectDir = projectDir + u'/' + joined({info.ObjectKod, info.ObjectName});
    const QString actName = cutName(info.SmetaName) + u'_' + info.AktName;
    QString dir, code, key, num, name;
    switch (kind) {
    case ReportF5:
        code = QStringLiteral("F5");
        break;
    case ReportF3:
        code = QStringLiteral("F3");
        break;
    case ReportMat:
        code = QStringLiteral("MAT");
        break;
    case ReportMex:
        code = QStringLiteral("MEX");
        break;
    case ReportF3Obekt:
        code = QStringLiteral("F3_OB");
        // An object report lies in the project folder and is named by the object, as the project
        // reports below are named by the project.
        dir = projectDir, key = info.ObjectKod, num = info.ObjectNum, name = info.ObjectName;
        break;
    case ReportF3Stroyka:
    case ReportTrud:
        code = kind == ReportTrud ? QStringLiteral("TRUD") : QStringLiteral("F3_STR");
        dir = projectDir, key = info.StrKod, num = info.StrNum, name = info.StrName;
        break;
    case ReportSvod:
        code = QStringLiteral("SVOD");
        dir = objectDir, key = info.SmetaKod, num = info.SmetaNum, name = info.SmetaName;
        break;
    default:
        return {};
    }
    // Only the act kinds (F5, F3, MAT, MEX) leave `dir` empty, because objectDir always holds at
    // least the folder and a '/'. For example, F5 gives
    // objectDir/AktKod_F5_AktNum_SmetaName_AktName.xls.
    if (dir.isEmpty()) // the kinds of one act
        dir = objectDir, key = info.AktKod, num = info.AktNum, name = actName;
    return dir + u'/' + joined({key, code, num, name}) + QStringLiteral(".xls");
}
