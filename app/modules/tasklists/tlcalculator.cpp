#include "tlcalculator.h"

#include "tasklistslog.h"

#include <algorithm>

namespace kv {

namespace {

bool isTLCalculatorOperator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^';
}

bool isTLCalculatorOperand(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || (c >= u'A' && c <= u'T');
}

} // namespace

QStringList TLCalculatorInfixToPostfix::tokenize(const QString &text) const
{
    QStringList tokens;
    QString number;
    bool operandExpected = true;
    for (const QChar c : text) {
        if (c == u'(' || c == u')') {
            addNumberAndToken(number, c, tokens);
            operandExpected = false;
        } else if (c == u'-') {
            if (operandExpected) {
                number.append(c);
                operandExpected = false;
            } else {
                addNumberAndToken(number, c, tokens);
                operandExpected = true;
            }
        } else if (isTLCalculatorOperator(c)) {
            addNumberAndToken(number, c, tokens);
            operandExpected = true;
        } else if (isTLCalculatorOperand(c)) {
            number.append(c);
            operandExpected = false;
        } else if (c != u' ') {
            qCDebug(lcTaskLists, "Unsupported character in input expression : %s, discarding.", qPrintable(QString(c)));
        }
    }
    if (!number.isEmpty())
        tokens.append(number);
    return tokens;
}

bool TLCalculatorInfixToPostfix::hasBalancedBrackets(const QString &text)
{
    return text.count(u'(') == text.count(u')');
}

int TLCalculatorInfixToPostfix::precedenceOf(const QString &token)
{
    if (token == u"+" || token == u"-")
        return 1;
    if (token == u"*" || token == u"/")
        return 2;
    if (token == u"^")
        return 3;
    return 0;
}

bool TLCalculatorInfixToPostfix::precedenceOfIsHigherOrEqualThan(const QString &first, const QString &second)
{
    return precedenceOf(first) >= precedenceOf(second);
}

void TLCalculatorInfixToPostfix::addNumberAndToken(QString &number, QChar token, QStringList &tokens)
{
    if (!number.isEmpty()) {
        tokens.append(number);
        number.clear();
    }
    tokens.append(QString(token));
}

std::optional<QString> TLCalculatorInfixToPostfix::parseInfix(const QString &infix) const
{
    if (!hasBalancedBrackets(infix)) {
        qCDebug(lcTaskLists, "Unbalanced brackets in expression");
        return std::nullopt;
    }
    QStringList output;
    TLCalculatorSimpleStack<QString> stack;
    for (const QString &token : tokenize(infix)) {
        if (token.size() == 1 && isTLCalculatorOperator(token.front())) {
            // Every operator is left-associative: equal precedence leaves the stack first.
            while (const auto top = stack.peek()) {
                if (*top == u"(" || !precedenceOfIsHigherOrEqualThan(*top, token))
                    break;
                output.append(*stack.pop());
            }
            stack.push(token);
        } else if (token == u"(") {
            stack.push(token);
        } else if (token == u")") {
            for (;;) {
                const auto top = stack.pop();
                if (!top) {
                    qCDebug(lcTaskLists, "Error : unbalanced brackets in expression");
                    return std::nullopt;
                }
                if (*top == u"(")
                    break;
                output.append(*top);
            }
        } else {
            output.append(token);
        }
    }
    while (const auto top = stack.pop())
        output.append(*top);
    return output.join(u' ').trimmed();
}

TLCalculatorPostfixCalculator::TLCalculatorPostfixCalculator()
    : operators{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"), QStringLiteral("^")}
    , columnNameCharacterSet(QStringLiteral("ABCDEFGHIJKLMNOPQRST"))
{
}

std::optional<TLDecimal> TLCalculatorPostfixCalculator::computeOperator(
    const QString &op, const TLDecimal &first, const TLDecimal &second)
{
    if (op != u"+" && op != u"-" && op != u"*" && op != u"/" && op != u"^")
        return std::nullopt;
    if (first.isNaN() || second.isNaN())
        return TLDecimal::notANumber();
    if (op == u"+")
        return first + second;
    if (op == u"-")
        return first - second;
    if (op == u"*")
        return first * second;
    if (op == u"/") {
        if (second.isZero()) {
            qCDebug(lcTaskLists, "Divide by zero !");
            return TLDecimal::notANumber();
        }
        return first / second;
    }
    // A negative or vast power cannot be raised: it ends like any other result that is not a number.
    const auto exponent = second.truncatedInteger();
    if (!exponent)
        return TLDecimal::notANumber();
    return first.power(*exponent);
}

std::optional<TLDecimal> TLCalculatorPostfixCalculator::compute(const QString &postfix) const
{
    TLCalculatorSimpleStack<TLDecimal> stack;
    const QStringList tokens = postfix.trimmed().split(u' ');
    for (const QString &token : tokens) {
        if (operators.contains(token)) {
            const auto second = stack.pop();
            const auto first = stack.pop();
            if (!first || !second) {
                qCDebug(lcTaskLists, "Not enough operands on stack for given operator");
                return std::nullopt;
            }
            if (const auto result = computeOperator(token, *first, *second))
                stack.push(*result);
        } else if (std::any_of(
                       token.begin(), token.end(), [this](QChar c) { return columnNameCharacterSet.contains(c); })) {
            const auto found = variableDictionary.constFind(token);
            if (found != variableDictionary.constEnd())
                stack.push(*found);
        } else {
            stack.push(TLDecimal::fromString(token));
        }
    }
    if (stack.size() != 1) {
        qCDebug(lcTaskLists,
            "Error : Invalid RPN expression. Stack contains %lu elements after computing expression, only one "
            "should remain.",
            static_cast<unsigned long>(stack.size()));
        return std::nullopt;
    }
    const TLDecimal result = *stack.pop();
    return result.isNaN() ? TLDecimal() : result;
}

std::optional<TLDecimal> evaluateTaskListFormula(const QString &formula, const QHash<QString, TLDecimal> &variables)
{
    const TLCalculatorInfixToPostfix converter;
    const auto postfix = converter.parseInfix(formula.toUpper());
    if (!postfix)
        return std::nullopt;
    TLCalculatorPostfixCalculator calculator;
    calculator.variableDictionary = variables;
    return calculator.compute(*postfix);
}

} // namespace kv
