#pragma once

#include "tldecimal.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv {

/** The last-in, first-out list both calculator steps work on. */
template <class T> class TLCalculatorSimpleStack {
public:
    void push(T item) { m_items.push_back(std::move(item)); }
    /** Removes and gives the last item; none when empty. */
    std::optional<T> pop()
    {
        if (m_items.empty())
            return std::nullopt;
        T item = std::move(m_items.back());
        m_items.pop_back();
        return item;
    }
    [[nodiscard]] std::optional<T> peek() const
    {
        if (m_items.empty())
            return std::nullopt;
        return m_items.back();
    }
    [[nodiscard]] std::size_t size() const { return m_items.size(); }
    [[nodiscard]] bool isEmpty() const { return m_items.empty(); }

private:
    std::vector<T> m_items;
};

/**
 * Tokenizes a calculated control's formula (already upper-cased) and converts it to postfix form.
 * Operands are runs of digits, "." and the column letters "A" to "T" (spaces do not end them); a "-"
 * where an operand is expected starts a negative operand. A new converter per formula.
 */
class TLCalculatorInfixToPostfix {
public:
    /** The tokens separated by single spaces; none on a bracket error. */
    [[nodiscard]] std::optional<QString> parseInfix(const QString &infix) const;
    [[nodiscard]] QStringList tokenize(const QString &text) const;
    [[nodiscard]] static bool hasBalancedBrackets(const QString &text);
    /** 1 for "+" and "-", 2 for "*" and "/", 3 for "^", 0 otherwise. */
    [[nodiscard]] static int precedenceOf(const QString &token);
    [[nodiscard]] static bool precedenceOfIsHigherOrEqualThan(const QString &first, const QString &second);
    /** Appends the pending operand when not empty (and clears it), then the character as a token. */
    static void addNumberAndToken(QString &number, QChar token, QStringList &tokens);
};

/**
 * Evaluates a postfix formula against the task list's variables on exact decimals. Division by zero
 * is not a number, which spreads through every operation and ends as 0; a malformed formula gives none.
 */
class TLCalculatorPostfixCalculator {
public:
    TLCalculatorPostfixCalculator();

    [[nodiscard]] std::optional<TLDecimal> compute(const QString &postfix) const;
    /** None for an operator outside the five. */
    [[nodiscard]] static std::optional<TLDecimal> computeOperator(
        const QString &op, const TLDecimal &first, const TLDecimal &second);

    /** Variable name ("B3") to value. */
    QHash<QString, TLDecimal> variableDictionary;
    const QStringList operators;
    const QString columnNameCharacterSet;
};

/** A formula as the model evaluates it: upper-cased, converted and computed; none when it has no result. */
[[nodiscard]] std::optional<TLDecimal> evaluateTaskListFormula(
    const QString &formula, const QHash<QString, TLDecimal> &variables);

} // namespace kv
