/*
 * Evaluates a formula written as infix text in two steps joined by a string.
 * evaluateTaskListFormula upper-cases the text, the converter splits it into tokens and reorders
 * them to postfix with a stack of waiting operators, and the calculator walks that postfix with a
 * stack of values, looking names up in the dictionary set beforehand. Each step collects
 * complaints in its own notes, which are merged at the end into one debug line. A structural error
 * gives no result, while a value that is not a number travels through the operations and comes out
 * as 0.
 */
#include "tlcalculator.h"

#include "tasklistslog.h"

#include <QSet>

#include <algorithm>

namespace kv {

namespace {

bool isTLCalculatorOperator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^';
}

// Every column of a task list has a letter; a control in any of them can be named.
bool isTLCalculatorColumnLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool isTLCalculatorOperand(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || isTLCalculatorColumnLetter(c);
}

} // namespace

void TLCalculatorNotes::add(const QString &note)
{
    // Later texts only raise the count, so memory stays flat however many characters a formula
    // gets rejected.
    if (m_count == 0)
        m_first = note;
    ++m_count;
}

void TLCalculatorNotes::append(const TLCalculatorNotes &other)
{
    if (other.m_count == 0)
        return;
    // The other's first text is taken over only when there is none here, so the earliest complaint
    // stays in front.
    if (m_count == 0)
        m_first = other.m_first;
    m_count += other.m_count;
}

QString TLCalculatorNotes::summary() const
{
    if (m_count <= 1)
        return m_first;
    // With three notes this gives the first one followed by " (and 2 more)".
    return m_first + QStringLiteral(" (and %1 more)").arg(m_count - 1);
}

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
                // Here the sign becomes part of the operand: "B3*-2+1" splits into B3, *, -2, +
                // and 1.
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
            // The pending operand stays open across a dropped character, so "1_2" reads as 12 and
            // leaves one note.
            notes.add(QStringLiteral("Unsupported character in input expression : %1, discarding.").arg(c));
        }
    }
    // An operand is otherwise stored only when an operator or bracket follows it, so the last one
    // has to be stored here.
    if (!number.isEmpty())
        tokens.append(number);
    return tokens;
}

// Expects upper-cased text, since tokenize drops lower-case letters. The converter is a temporary,
// so its notes are lost and nothing is logged from here.
QStringList TLCalculatorInfixToPostfix::variableNames(const QString &infix)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &token : TLCalculatorInfixToPostfix().tokenize(infix)) {
        if (!std::any_of(token.begin(), token.end(), isTLCalculatorColumnLetter) || seen.contains(token))
            continue;
        seen.insert(token);
        names.append(token);
    }
    return names;
}

bool TLCalculatorInfixToPostfix::hasBalancedBrackets(const QString &text)
{
    // Compares counts, not order: ")1(" passes here and is turned down in parseInfix, when the
    // closing bracket finds the stack empty.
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

// Operands go straight to the output while operators wait on the stack until one of lower or equal
// precedence, a closing bracket or the end releases them. "A1+2*3" becomes "A1 2 3 * +", because *
// outranks the waiting +; "8-3-2" becomes "8 3 - 2 -", which gives 3.
std::optional<QString> TLCalculatorInfixToPostfix::parseInfix(const QString &infix) const
{
    if (!hasBalancedBrackets(infix)) {
        notes.add(QStringLiteral("Unbalanced brackets in expression"));
        return std::nullopt;
    }
    QStringList output;
    TLCalculatorSimpleStack<QString> stack;
    for (const QString &token : tokenize(infix)) {
        // The length test keeps a negative operand such as "-2" from being taken for the minus
        // operator.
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
                    notes.add(QStringLiteral("Error : unbalanced brackets in expression"));
                    return std::nullopt;
                }
                // The opening bracket is dropped here, as postfix needs no brackets.
                if (*top == u"(")
                    break;
                output.append(*top);
            }
        } else {
            output.append(token);
        }
    }
    // With equal counts and each closing bracket matched, no opening bracket can be left, so what
    // remains is operators.
    while (const auto top = stack.pop())
        output.append(*top);
    return output.join(u' ').trimmed();
}

// Both sets have to agree with the characters the converter accepts. An operator known only to the
// converter would end up in TLDecimal::fromString and read as not a number.
TLCalculatorPostfixCalculator::TLCalculatorPostfixCalculator()
    : operators{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"), QStringLiteral("^")}
    , columnNameCharacterSet(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
{
}

std::optional<TLDecimal> TLCalculatorPostfixCalculator::computeOperator(
    const QString &op, const TLDecimal &first, const TLDecimal &second)
{
    // Comes before the test for not a number, so an unknown operator gives none whatever its
    // operands are.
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
        if (second.isZero())
            return TLDecimal::notANumber();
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
    // Relies on the single spaces parseInfix puts between tokens. An empty formula yields one
    // empty token, which reads as not a number and so ends as 0.
    const QStringList tokens = postfix.trimmed().split(u' ');
    for (const QString &token : tokens) {
        if (operators.contains(token)) {
            // The right operand was pushed last and so comes off first: for "8 3 -" second is 3
            // and first is 8.
            const auto second = stack.pop();
            const auto first = stack.pop();
            if (!first || !second) {
                notes.add(QStringLiteral("Not enough operands on stack for given operator"));
                return std::nullopt;
            }
            // Noted here because computeOperator is static and has no notes. A dividend that is
            // already not a number adds no further note.
            if (token == u"/" && second->isZero() && !first->isNaN())
                notes.add(QStringLiteral("Divide by zero !"));
            if (const auto result = computeOperator(token, *first, *second))
                stack.push(*result);
        } else if (std::any_of(
                       token.begin(), token.end(), [this](QChar c) { return columnNameCharacterSet.contains(c); })) {
            const auto found = variableDictionary.constFind(token);
            // A name the list has no value for (another kind of control, one not solved, -A1) would
            // otherwise just leave a value out and may still give a number.
            if (found == variableDictionary.constEnd()) {
                notes.add(QStringLiteral("Unknown variable in expression : %1").arg(token));
                return std::nullopt;
            }
            stack.push(*found);
        } else {
            stack.push(TLDecimal::fromString(token));
        }
    }
    // Operands without an operator between them end here: "2(3)" becomes "2 3" and leaves two
    // values, as no multiplication is implied.
    if (stack.size() != 1) {
        notes.add(QStringLiteral("Error : Invalid RPN expression. Stack contains %1 elements after computing "
                                 "expression, only one should remain.")
                      .arg(stack.size()));
        return std::nullopt;
    }
    const TLDecimal result = *stack.pop();
    // "5/0+1" therefore gives 0 and not 1, since the failed division also spoils the addition.
    return result.isNaN() ? TLDecimal() : result;
}

std::optional<TLDecimal> evaluateTaskListFormula(const QString &formula, const QHash<QString, TLDecimal> &variables)
{
    const TLCalculatorInfixToPostfix converter;
    const auto postfix = converter.parseInfix(formula.toUpper());
    std::optional<TLDecimal> result;
    // The converter's notes go first, matching the order in which the steps ran. They can exist
    // beside a valid result, for instance after a dropped character.
    TLCalculatorNotes notes = converter.notes;
    if (postfix) {
        TLCalculatorPostfixCalculator calculator;
        // The formula was upper-cased, so the keys must be upper case to be found.
        calculator.variableDictionary = variables;
        result = calculator.compute(*postfix);
        notes.append(calculator.notes);
    }
    if (!notes.isEmpty())
        qCDebug(lcTaskLists, "%s", qUtf8Printable(notes.summary()));
    return result;
}

} // namespace kv
