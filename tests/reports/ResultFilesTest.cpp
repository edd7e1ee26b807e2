/*
 * Checks GetResultFileName, which builds a report's output path from the result folder, the act
 * info and the report kind.
 */
#include "reports/ResultFiles.h"

#include <gtest/gtest.h>

namespace {

ExcelAktInfoRec schoolAct()
{
    ExcelAktInfoRec info;
    info.StrKod = "5", info.StrNum = "12", info.StrName = "Школа";
    info.ObjectKod = "7", info.ObjectNum = "2", info.ObjectName = "Корпус А";
    info.SmetaKod = "30", info.SmetaNum = "1", info.SmetaName = "Фундамент";
    info.AktKod = "41", info.AktNum = "3", info.AktName = "Фундамент - МАРТ 2010";
    return info;
}

} // namespace

TEST(ResultFiles, EveryKindHasItsFolderAndName)
{
    const ExcelAktInfoRec info = schoolAct();
    const QString object = QStringLiteral("R/5_Школа/7_Корпус А/");
    // Act reports go in a <StrKod>_<StrName>/<ObjectKod>_<ObjectName>/ folder and are named by act
    // code, kind tag, act number, estimate name and act name. Object, construction and labour
    // reports sit one level up, and the summary is named by the estimate. Kinds 0 and 9 give an
    // empty path.
    const std::pair<int, QString> kinds[] = {
        {ReportF5, object + "41_F5_3_Фундамент_Фундамент - МАРТ 2010.xls"},
        {ReportF3, object + "41_F3_3_Фундамент_Фундамент - МАРТ 2010.xls"},
        {ReportF3Obekt, "R/5_Школа/7_F3_OB_2_Корпус А.xls"},
        {ReportF3Stroyka, "R/5_Школа/5_F3_STR_12_Школа.xls"},
        {ReportMat, object + "41_MAT_3_Фундамент_Фундамент - МАРТ 2010.xls"},
        {ReportSvod, object + "30_SVOD_1_Фундамент.xls"},
        {ReportMex, object + "41_MEX_3_Фундамент_Фундамент - МАРТ 2010.xls"},
        {ReportTrud, "R/5_Школа/5_TRUD_12_Школа.xls"},
        {0, QString()},
        {9, QString()},
    };
    for (const auto &[kind, path] : kinds)
        EXPECT_EQ(GetResultFileName(QStringLiteral("R"), info, kind), path) << kind;
}

TEST(ResultFiles, LongNamesAreCutAndNoNameLeavesItsFolder)
{
    ExcelAktInfoRec info = schoolAct();
    // "5_" and 57 letters, then a blank as the 60th character.
    info.StrName = QString(57, u'Ш') + QStringLiteral(" корпус 1");
    info.ObjectName = QStringLiteral("../../etc");
    info.AktName = QStringLiteral("МАРТ 2010/11: \"итог\"");
    const QString path = GetResultFileName(QStringLiteral("R"), info, ReportF5);
    const QStringList parts = path.split(u'/');
    ASSERT_EQ(parts.size(), 4) << path.toStdString();
    EXPECT_EQ(parts[1], QStringLiteral("5_") + QString(57, u'Ш')); // cut at 60, no trailing blank
    // Characters such as /, : and " become underscores, so "../../etc" stays a single folder and
    // the act name adds no levels.
    EXPECT_EQ(parts[2], QStringLiteral("7_.._.._etc"));
    EXPECT_EQ(parts[3], QStringLiteral("41_F5_3_Фундамент_МАРТ 2010_11_ _итог_.xls"));
}
