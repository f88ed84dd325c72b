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
 * What went wrong while one formula was read: kept, not logged, so that a formula of a million bad
 * characters still writes one log line (evaluateTaskListFormula writes it).
 */
class TLCalculatorNotes {
public:
    void add(const QString &note);
    /** The first note and how many followed; empty when there is none. */
    [[nodiscard]] QString summary() const;
    [[nodiscard]] bool isEmpty() const { return m_count == 0; }
    void append(const TLCalculatorNotes &other);

private:
    QString m_first;
    qsizetype m_count = 0;
};

/**
 * Tokenizes a calculated control's formula (already upper-cased) and converts it to postfix form.
 * Operands are runs of digits, "." and the column letters "A" to "Z" (spaces do not end them); a "-"
 * where an operand is expected starts a negative operand. A new converter per formula.
 */
class TLCalculatorInfixToPostfix {
public:
    /** What this converter found wrong in its formula. */
    mutable TLCalculatorNotes notes;

    /** The tokens separated by single spaces; none on a bracket error. */
    [[nodiscard]] std::optional<QString> parseInfix(const QString &infix) const;
    /** The tokens; a character outside the formula language is dropped (and noted). */
    [[nodiscard]] QStringList tokenize(const QString &text) const;
    /** The variables a formula names, each once, in order. */
    [[nodiscard]] static QStringList variableNames(const QString &infix);
    [[nodiscard]] static bool hasBalancedBrackets(const QString &text);
    /** 1 for "+" and "-", 2 for "*" and "/", 3 for "^", 0 otherwise. */
    [[nodiscard]] static int precedenceOf(const QString &token);
    [[nodiscard]] static bool precedenceOfIsHigherOrEqualThan(const QString &first, const QString &second);
    /** Appends the pending operand when not empty (and clears it), then the character as a token. */
    static void addNumberAndToken(QString &number, QChar token, QStringList &tokens);
};

/**
 * Evaluates a postfix formula against the task list's variables on exact decimals. Division by zero
 * is not a number, which spreads through every operation and ends as 0; a malformed formula, or one
 * naming a variable the dictionary does not hold, gives none.
 */
class TLCalculatorPostfixCalculator {
public:
    TLCalculatorPostfixCalculator();

    /** What this calculator found wrong in its formula. */
    mutable TLCalculatorNotes notes;

    [[nodiscard]] std::optional<TLDecimal> compute(const QString &postfix) const;
    /** None for an operator outside the five. */
    [[nodiscard]] static std::optional<TLDecimal> computeOperator(
        const QString &op, const TLDecimal &first, const TLDecimal &second);

    /** Variable name ("B3") to value. */
    QHash<QString, TLDecimal> variableDictionary;
    const QStringList operators;
    const QString columnNameCharacterSet;
};

/**
 * A formula as the model evaluates it: upper-cased, converted and computed; none when it has no result.
 * What went wrong is logged in one line.
 */
[[nodiscard]] std::optional<TLDecimal> evaluateTaskListFormula(
    const QString &formula, const QHash<QString, TLDecimal> &variables);

} // namespace kv
