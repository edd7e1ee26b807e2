/*
 * Converts a project's coefficients between IDataType and the KOOF text, and lists, finds and
 * merges them by key. One table of keys and member pointers fixes the order for all of these.
 * ComposeKoof writes the lines in table order and ParseKoof reads them back by position, so
 * reordering the table changes how texts already stored are read.
 */
#include "calc/KoofText.h"

#include "common/RegionalFormat.h"

namespace {

struct KoofLine
{
    const char *key;
    double IDataType::*field;
};

const KoofLine kLines[] = {
    {"SkladMetal", &IDataType::SkladMetal},   {"SkladObo", &IDataType::SkladObo},
    {"SkladMat", &IDataType::SkladMat},       {"TranspMat", &IDataType::TranspMat},
    {"TranspObo", &IDataType::TranspObo},     {"zPPH", &IDataType::zPPH},
    {"zPZP", &IDataType::zPZP},               {"zInsurance", &IDataType::zInsurance},
    {"zRisk", &IDataType::zRisk},             {"zNDS", &IDataType::zNDS},
    {"zPZZ", &IDataType::zPZZ},               {"SkladImport", &IDataType::SkladImport},
    {"SkladKabel", &IDataType::SkladKabel},   {"TranspImport", &IDataType::TranspImport},
    {"TranspMetal", &IDataType::TranspMetal}, {"TranspKabel", &IDataType::TranspKabel},
};

double valueOf(const QString &line)
{
    const int eq = line.indexOf(u'=');
    if (eq < 0)
        return 0;
    // The value is the text after the first '=' up to any next '='. "zNDS=18=x" reads 18, and a
    // line with no '=' gives 0.
    const QString text = line.mid(eq + 1).section(u'=', 0, 0).trimmed();
    bool ok = false;
    const double value = RegionalFormat::current().textToNumber(text, &ok);
    return ok ? value : 0;
}

} // namespace

QStringList KoofKeys()
{
    QStringList keys;
    for (const KoofLine &l : kLines)
        keys << QLatin1String(l.key);
    return keys;
}

double *KoofField(IDataType &koof, const QString &key)
{
    for (const KoofLine &l : kLines)
        if (key == QLatin1String(l.key))
            return &(koof.*l.field);
    return nullptr;
}

IDataType MergeKoofChanges(const IDataType &shown, const IDataType &edited, IDataType stored)
{
    for (const KoofLine &l : kLines)
        if (edited.*l.field != shown.*l.field)
            stored.*l.field = edited.*l.field;
    return stored;
}

QString ComposeKoof(const IDataType &koof)
{
    QString text;
    for (const KoofLine &l : kLines)
        text += QLatin1String(l.key) + u'=' + RegionalFormat::current().numberToText(koof.*l.field) +
                QStringLiteral("\r\n");
    return text;
}

IDataType ParseKoof(const QString &text)
{
    IDataType koof;
    // The text is split on LF and any trailing CR is chopped, so both CR LF and bare LF texts are
    // read.
    const QStringList lines = text.split(u'\n');
    // A text of three lines fills only the first three fields, and lines past the table's length
    // are never looked at.
    const qsizetype count = std::min<qsizetype>(lines.size(), std::size(kLines));
    for (qsizetype i = 0; i < count; ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        koof.*kLines[i].field = valueOf(line);
    }
    return koof;
}
