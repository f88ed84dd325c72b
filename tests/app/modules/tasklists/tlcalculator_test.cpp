/*
 * Runs task list formulas through the evaluator and compares each outcome as decimal text, so a
 * rounding slip in the last digit shows. The table of cases shares one set of variables and tells
 * a formula without a result from one that ends as zero. The other tests look at single stages:
 * the log written during evaluation, the conversion to postfix, and the range of the decimal type
 * underneath. The log test swaps the process-wide Qt message handler and collects into one static
 * list, which has to be emptied before each formula.
 */
#include "modules/tasklists/tlcalculator.h"
#include "modules/tasklists/tldecimal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using kv::TLDecimal;

// The name becomes part of the gtest name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct FormulaCase {
    const char *name;
    const char *formula;
    /** The plain decimal text of the result; nullptr when the formula has no result. */
    const char *result;
};

// The table's tests are registered under the prefix "Cases/", which keeps them apart from the
// plain tests of the same suite name below.
class TaskListFormula : public testing::TestWithParam<FormulaCase> {};

TEST_P(TaskListFormula, Evaluates)
{
    const FormulaCase &c = GetParam();
    // B1 and C1 are made from text, not from doubles, so that 0.1 + 0.2 can come out as exactly
    // 0.3. B9 and Z9 are left out on purpose, for the missing-variable cases.
    const QHash<QString, TLDecimal> variables{
        {QStringLiteral("A1"), TLDecimal::fromInteger(3)},
        {QStringLiteral("B1"), TLDecimal::fromString(u"0.1")},
        {QStringLiteral("C1"), TLDecimal::fromString(u"0.2")},
        {QStringLiteral("U2"), TLDecimal::fromInteger(5)},
        {QStringLiteral("Z1"), TLDecimal::fromInteger(4)},
    };
    const auto result = kv::evaluateTaskListFormula(QString::fromUtf8(c.formula), variables);
    // No result differs from a result of zero: "5+" gives none, while "7/0" gives a value that
    // prints as "0".
    if (!c.result) {
        EXPECT_FALSE(result.has_value()) << result->toString().toStdString();
        return;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->toString().toStdString(), std::string(c.result));
}

// Some results worth tracing: "2^3^2" is (2^3)^2 = 64, not 2^9; "2^0.5" cuts the exponent to 0 and
// gives 1; "1,5+1" loses its comma and becomes 15+1 = 16; "3(4)" has no operator to join its two
// values and so has no result.
INSTANTIATE_TEST_SUITE_P(Cases, TaskListFormula,
    testing::Values(FormulaCase{"precedence", "1+2*3", "7"}, FormulaCase{"brackets", "(1+2)*3", "9"},
        FormulaCase{"exactQuotient", "10/4", "2.5"},
        FormulaCase{"thirdKeepsThirtyEightDigits", "1/3", "0.33333333333333333333333333333333333333"},
        FormulaCase{"powerLeftAssociative", "2^3^2", "64"}, FormulaCase{"subtractionLeftAssociative", "8-2-1", "5"},
        FormulaCase{"powerTruncatesExponent", "2^0.5", "1"}, FormulaCase{"negativePowerEndsAsZero", "2^-1", "0"},
        FormulaCase{"minusOfNegative", "5--3", "8"}, FormulaCase{"timesNegative", "2*-3", "-6"},
        FormulaCase{"minusAfterBracketIsSubtraction", "(-5)", nullptr},
        FormulaCase{"negatedVariableNeverMatches", "-A1", nullptr},
        FormulaCase{"spaceDoesNotSplitOperand", "1 2 + 3", "15"}, FormulaCase{"lowerCaseVariables", "a1*2", "6"},
        FormulaCase{"decimalsStayExact", "B1+C1", "0.3"}, FormulaCase{"unbalancedCount", "(1+2", nullptr},
        FormulaCase{"unbalancedOrder", ")1+2(", nullptr}, FormulaCase{"operatorShort", "5+", nullptr},
        FormulaCase{"twoValuesLeft", "3(4)", nullptr}, FormulaCase{"juxtaposedDigits", "3 4", "34"},
        FormulaCase{"emptyIsZero", "", "0"}, FormulaCase{"divideByZero", "7/0", "0"},
        FormulaCase{"notANumberSpreads", "1+7/0", "0"}, FormulaCase{"lastColumns", "Z1+1", "5"},
        FormulaCase{"lastColumnsLowerCase", "u2*z1", "20"}, FormulaCase{"missingLastColumn", "A1+Z9", nullptr},
        FormulaCase{"missingVariable", "A1+B9", nullptr},
        FormulaCase{"missingVariableBesideAValue", "(2)(B9)", nullptr},
        FormulaCase{"unsupportedCharactersDropped", "1,5+1", "16"}, FormulaCase{"twoPointsNotANumber", "1.2.3", "0"},
        FormulaCase{"overflowEndsAsZero", "10^200", "0"}),
    [](const testing::TestParamInfo<FormulaCase> &info) { return std::string(info.param.name); });

// The calculator's log while a formula is evaluated.
QStringList &taskListFormulaLog()
{
    static QStringList lines;
    return lines;
}

// While installed, this handler swallows messages of other categories instead of counting them, so
// unrelated Qt output cannot upset the one-line check. The category may be null and is tested
// before it is compared.
void taskListFormulaLogHandler(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && std::string_view(context.category) == "kelvaro.tasklists")
        taskListFormulaLog() << message;
}

TEST(TaskListFormula, WritesOneLogLinePerFormula)
{
    const QHash<QString, TLDecimal> variables{{QStringLiteral("A1"), TLDecimal::fromInteger(3)}};
    struct LogCase {
        const char *name;
        QString formula;
        /** Part of the one line; empty: no line. */
        QString line;
    };
    // One line stands for all complaints of a formula: of 100,000 commas the first is written and
    // 99,999 are counted. In "1,;+" the comma is written, and the semicolon and the short operator
    // are the "2 more".
    const LogCase cases[] = {
        {"many unsupported characters", QStringLiteral("1") + QString(100'000, u',') + QStringLiteral("+1"),
            QStringLiteral("Unsupported character in input expression : ,, discarding. (and 99999 more)")},
        {"many divisions by zero", QStringLiteral("1/0") + QStringLiteral("+1/0").repeated(1000),
            QStringLiteral("Divide by zero !")},
        {"dropped characters, then a short operator", QStringLiteral("1,;+"), QStringLiteral("(and 2 more)")},
        {"unknown variable", QStringLiteral("A1+X7"), QStringLiteral("Unknown variable in expression : X7")},
        {"fine", QStringLiteral("A1*2"), QString()},
    };
    for (const LogCase &c : cases) {
        taskListFormulaLog().clear();
        const QtMessageHandler previous = qInstallMessageHandler(taskListFormulaLogHandler);
        (void)kv::evaluateTaskListFormula(c.formula, variables);
        // The old handler returns before the checks, so a failing assertion cannot leave the
        // collecting one installed.
        qInstallMessageHandler(previous);
        if (c.line.isEmpty()) {
            EXPECT_TRUE(taskListFormulaLog().isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(taskListFormulaLog().size(), 1) << c.name;
        EXPECT_TRUE(taskListFormulaLog().constFirst().contains(c.line))
            << c.name << ": " << taskListFormulaLog().constFirst().toStdString();
    }
}

TEST(TaskListFormula, ConvertsToPostfix)
{
    const kv::TLCalculatorInfixToPostfix converter;
    EXPECT_EQ(converter.parseInfix(QStringLiteral("(A1 + B1) * 2 - C1 ^ 2")).value_or(QString()),
        QStringLiteral("A1 B1 + 2 * C1 2 ^ -"));
    // The second minus follows an operator and so belongs to the operand: 5 - (-3).
    EXPECT_EQ(converter.tokenize(QStringLiteral("5--3")),
        (QStringList{QStringLiteral("5"), QStringLiteral("-"), QStringLiteral("-3")}));
    // A1 occurs twice but is listed once, and the number 2 is not a name.
    EXPECT_EQ(kv::TLCalculatorInfixToPostfix::variableNames(QStringLiteral("(A1 + Z12) * A1 - 2")),
        (QStringList{QStringLiteral("A1"), QStringLiteral("Z12")}));
}

TEST(TaskListDecimal, KeepsThirtyEightDigitsAndItsRange)
{
    // The 38th digit is rounded, not cut: two thirds end in 7.
    const TLDecimal twoThirds = TLDecimal::fromInteger(2) / TLDecimal::fromInteger(3);
    EXPECT_EQ(twoThirds.toString(), QStringLiteral("0.66666666666666666666666666666666666667"));
    EXPECT_EQ((TLDecimal::fromString(u"99999999999999999999999999999999999999") + TLDecimal::fromInteger(1)).toString(),
        QStringLiteral("100000000000000000000000000000000000000"));
    // The two ends of the range differ: too large a power is not a number, too small a one becomes
    // zero.
    EXPECT_TRUE(TLDecimal::fromInteger(10).power(170).isNaN());
    EXPECT_TRUE((TLDecimal::fromString(u"0.1").power(200)).isZero());
    EXPECT_EQ(TLDecimal::fromString(u"-0.0"), TLDecimal());
    EXPECT_EQ(TLDecimal::fromDouble(0.1 + 0.2).toString(), QStringLiteral("0.30000000000000004"));
    // Truncation goes towards zero; rounding down would give -3.
    EXPECT_EQ(TLDecimal::fromString(u"-2.75").truncatedInteger(), -2);
    EXPECT_TRUE(TLDecimal::fromString(u"-").isNaN());
    EXPECT_TRUE(TLDecimal::fromString(u".").isNaN());
}

} // namespace
