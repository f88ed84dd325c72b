#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QObject;

namespace kv {

struct JobDTO;
struct ShiftDTO;

/**
 * The trade flows as the schedule's coordinator opens them: a page to present with its model, made by
 * the trades module (registered in the graph), and the hooks the coordinator follows them by. Kept
 * here so the schedule does not depend on the module that depends on it.
 */
class MyScheduleTradeFlowsProtocol {
public:
    /** The page and the model it receives as `viewModel`; the model lives while the page is presented. */
    struct Flow {
        QUrl page;
        std::unique_ptr<QObject> model;
    };
    /**
     * What the coordinator does when a flow asks: close without a request, close after one, or show the
     * flow's next step in its place (the swap's reason after its candidate).
     */
    struct Hooks {
        std::function<void()> closed;
        std::function<void()> succeeded;
        std::function<void(Flow)> next;
    };

    virtual ~MyScheduleTradeFlowsProtocol();

    [[nodiscard]] virtual Flow releaseFlow(std::shared_ptr<ShiftDTO> shift, QString dayPartName, QString scheduleName,
        QString timeInterval, std::shared_ptr<const JobDTO> job, bool isNewDesign)
        = 0;
    [[nodiscard]] virtual Flow pickupFlow(std::shared_ptr<ShiftDTO> shift, QString title, bool isNewDesign) = 0;
    [[nodiscard]] virtual Flow swapFlow(
        std::shared_ptr<ShiftDTO> shift, std::map<std::int64_t, QString> employeeNames, bool isNewDesign)
        = 0;
    /** Calls `hooks` for the flow's `model` while `context` lives. */
    virtual void follow(QObject *model, QObject *context, Hooks hooks) = 0;
};

} // namespace kv
