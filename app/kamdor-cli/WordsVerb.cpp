/*
 * Implements the words verb, which prints an amount in words. The typed amount is brought to the
 * regional decimal separator and parsed as Money, then SummaToWords formats it with choices taken
 * from the --dollars and --words flags.
 */
#include "Verb.h"

#include "common/AppError.h"
#include "common/RegionalFormat.h"
#include "reports/SummaToWords.h"

namespace {

// The amount as the user typed it: with a point or with the regional separator.
std::optional<Money> amountOf(QString text)
{
    const QChar separator = RegionalFormat::current().decimalSeparator();
    // A point becomes the regional separator, so 1234.50 parses where the separator is a comma;
    // text already using the comma is left as it is.
    if (separator != u'.')
        text.replace(u'.', separator);
    return Money::fromText(text);
}

int words(const CliArgs &args)
{
    if (args.positional().size() != 1) {
        cliErr() << "Укажите сумму: kamdor-cli words СУММА [--dollars] [--words]\n";
        return 2;
    }
    const std::optional<Money> amount = amountOf(args.positional().front());
    if (!amount) {
        cliErr() << "Неверная сумма: " << args.positional().front() << '\n';
        return 2;
    }
    try {
        // The first argument is true unless --words is given; the second is true only with
        // --dollars.
        cliOut() << SummaToWords(!args.has(QStringLiteral("--words")), args.has(QStringLiteral("--dollars")), *amount)
                 << '\n';
    } catch (const AppError &e) {
        cliErr() << e.message() << '\n';
        return 1;
    }
    return 0;
}

const VerbRegistration registration("words",
                                    "СУММА [--dollars] [--words]   сумма прописью (сум и тийин или доллары и центы; "
                                    "--words: дробная часть словами)",
                                    {QStringLiteral("--dollars"), QStringLiteral("--words")}, words);

} // namespace
