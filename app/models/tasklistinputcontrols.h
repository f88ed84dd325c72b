#pragma once

#include "models/tasklistcontrol.h"

#include <QStringList>

#include <optional>

namespace kv::older {

/** A date: its value under "value" as a "dateValue"; complete with year, month and day. No range test. */
class TaskListDateControlDTO : public TaskListValueControlDTO {
public:
    TaskListDateControlDTO();

    [[nodiscard]] std::optional<double> yearValue() const { return valueAs<TaskListDateValueDTO>().year; }
    [[nodiscard]] std::optional<double> monthValue() const { return valueAs<TaskListDateValueDTO>().month; }
    [[nodiscard]] std::optional<double> dayValue() const { return valueAs<TaskListDateValueDTO>().day; }
    void setYearValue(std::optional<double> year);
    void setMonthValue(std::optional<double> month);
    void setDayValue(std::optional<double> day);
};

/** The not-applicable box: "text" as its caption, its value under "value" as a "booleanValue"; complete when ticked. */
class TaskListNAControlDTO : public TaskListValueControlDTO {
public:
    TaskListNAControlDTO();

    void initWithDictionary(const JSONObject &dictionary) override;

    [[nodiscard]] bool boolValue() const { return valueAs<TaskListBooleanValueDTO>().value.value_or(false); }
    void setBoolValue(bool value);

    std::optional<QString> text;
};

/** Free text: its value under "value" as a "textValue"; complete when not empty. */
class TaskListTextControlDTO : public TaskListValueControlDTO {
public:
    TaskListTextControlDTO();

    [[nodiscard]] std::optional<QString> textValue() const { return valueAs<TaskListTextValueDTO>().text; }
    void setTextValue(std::optional<QString> text);
};

/** A chosen employee: the id as text under "value" ("textValue"), with "firstName" and "lastName". */
class TaskListEmployeeControlDTO : public TaskListValueControlDTO {
public:
    TaskListEmployeeControlDTO();

    void initWithDictionary(const JSONObject &dictionary) override;

    [[nodiscard]] std::optional<QString> employeeID() const { return valueAs<TaskListTextValueDTO>().text; }
    void setEmployeeID(std::optional<QString> employeeID);
    /** The non-empty names joined by a blank. */
    [[nodiscard]] QString fullName() const;

    std::optional<QString> firstName;
    std::optional<QString> lastName;
};

/** A signature or initials: "value" says initials; the signed text under "text" as a "textValue". */
class TaskListSignatureControlDTO : public TaskListValueControlDTO {
public:
    TaskListSignatureControlDTO();

    void initWithDictionary(const JSONObject &dictionary) override;

    [[nodiscard]] std::optional<QString> textValue() const { return valueAs<TaskListTextValueDTO>().text; }
    void setTextValue(std::optional<QString> text);

    /** True: the control takes the user's initials; false: the full signature. */
    bool value = false;
};

/** A check box: ticked or not under "value" ("booleanValue"); a follow-up when the state is not the valid one. */
class TaskListCheckboxControlDTO : public TaskListValueControlDTO {
public:
    TaskListCheckboxControlDTO();

    void initWithDictionary(const JSONObject &dictionary) override;

    [[nodiscard]] bool boolValue() const { return valueAs<TaskListBooleanValueDTO>().value.value_or(false); }
    /** Stores the state (dirty) and calls for a follow-up when the control asks for them and the state is not `validValue`. */
    void setBoolValue(bool value);

    bool triggerFollowUp = false;
    bool validValue = true;
    bool shouldTrigerFollowUp = false;
};

/** A choice among "options" ("textValue" under "value"); a follow-up for a choice outside "validOptions". */
class TaskListSelectControlDTO : public TaskListValueControlDTO {
public:
    TaskListSelectControlDTO();

    void initWithDictionary(const JSONObject &dictionary) override;
    [[nodiscard]] bool isEmpty() const override { return options.isEmpty(); }

    [[nodiscard]] std::optional<QString> textValue() const { return valueAs<TaskListTextValueDTO>().text; }
    /**
     * Stores the choice (dirty) and calls for a follow-up when the control asks for them, a choice is
     * made, and the valid options are given and do not hold it.
     */
    void setTextValue(std::optional<QString> text);
    /** The place of the chosen text among the options; none when nothing is chosen or it is not an option. */
    [[nodiscard]] std::optional<qsizetype> selectedOptionIndex() const;

    QStringList options;
    /** Only when the server sends a list. */
    std::optional<QStringList> validOptions;
    bool triggerFollowUp = false;
    /** 0 a picker field, 1 segments. */
    std::uint64_t displayType = 0;
    bool shouldTrigerFollowUp = false;
};

/** A value computed from other controls by "equation", shown with "precision" fraction digits (4 when absent). */
class TaskListCalculatedControlDTO : public TaskListValueControlDTO {
public:
    TaskListCalculatedControlDTO();

    void initWithDictionary(const JSONObject &dictionary) override;
    /** Never complete while required: only an optional one is. */
    [[nodiscard]] bool isComplete() const override { return optional; }
    [[nodiscard]] bool isEmpty() const override { return !equation; }

    [[nodiscard]] std::optional<double> numberValue() const { return valueAs<TaskListNumberValueDTO>().number; }
    void setNumberValue(std::optional<double> value);
    /**
     * A formula's result as it was worked out: `exact` is its plain decimal text ("-2.675", "." as the
     * mark, no exponent), which the display rounds digit by digit; `nearest` is the number value sent on.
     */
    void setDecimalValue(const QString &exact, double nearest);
    /** The plain decimal text of a formula's result; none for a value set or read as a number. */
    [[nodiscard]] const std::optional<QString> &decimalValue() const { return m_decimal; }
    /**
     * The value with exactly `precision` fraction digits (halves away from zero) and no grouping; a value
     * that is not a number is cleared and shows 0.
     */
    [[nodiscard]] QString displayString();

    std::optional<QString> equation;
    std::uint64_t precision = 4;

private:
    std::optional<QString> m_decimal;
};

} // namespace kv::older
